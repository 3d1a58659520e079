/*
 * Opens a picture for identification and proposes its character. openScannedImage asks for a file
 * when none is given. It checks that the file exists and holds a picture, converts it to 32-bit
 * grayscale thresholded at 128, and clarifies it. Any refusal shows a message and returns nullopt
 * with the current picture untouched. On success tryOpenScan stops a run at work, clears the
 * status line and puts the OCR guess in the character field. openScan falls back to the picture
 * already shown; setScannedpic stores a picture and repaints the original canvas.
 */
#include "engine/window/PictureIntake.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "app/settings/AppGlobals.h"
#include "app/settings/Localize.h"
#include "engine/pictures/ImageClarifier.h"
#include "engine/pictures/OCR.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Messages.h"
#include "framework/ui/OpenDialog.h"
#include "ui/MainWindow.h"
#include "ui/MatchListLink.h"
#include "ui/controls/DoubleBufferCanvas.h"

namespace glyphnote {

QString PictureIntake::proposedCharacter(const QString &letter, double match)
{
    // Example: a match of 0.3 gives the letter; 0.29 gives an empty string.
    return match >= kMinimumGuessScore ? letter : QString();
}

FolderItemPtr PictureIntake::initialPictureFolder()
{
    // When the application folder item is null, or it has no samples folder, the user's home
    // folder is used.
    const FolderItemPtr application = GetFolderItem(QString());
    const FolderItemPtr samples = application ? application->Child(QStringLiteral("samples")) : nullptr;
    if (samples && samples->Directory())
        return samples;
    return FolderItem::fromPath(QDir::homePath());
}

QString PictureIntake::notAPictureMessage()
{
    return QStringLiteral("The file must be a BMP, GIF, JPEG, PDF, PICT, PNG, TGA or TIF file!");
}

QString PictureIntake::tooSmallMessage()
{
    return QStringLiteral("The picture is too small to compare: the character must be at least 30 pixels high, "
                          "drawn with lines at least 3 pixels thick.");
}

QString PictureIntake::missingFileMessage(const QString &path)
{
    return QStringLiteral("The file \u201C%1\u201D cannot be found.").arg(path);
}

void MainWindow::setScannedpic(const PicturePtr &p)
{
    mscannedpic = p;
    OriginalCanvas->BufferPic = p;
    OriginalCanvas->Refresh(true);
}

PicturePtr MainWindow::openScan(const FolderItemPtr &f)
{
    const std::optional<PicturePtr> opened = tryOpenScan(f);
    // Without a new picture the caller gets the one still shown, so assigning the result keeps it.
    return opened ? *opened : scannedpic();
}

std::optional<PicturePtr> MainWindow::tryOpenScan(const FolderItemPtr &f)
{
    const std::optional<PicturePtr> p = openScannedImage(f);
    // Nothing opened, so the running flags and status line are left as they were.
    if (!p)
        return std::nullopt;
    // The new picture replaces the current one: a run still at work stops
    // after its current family.
    gRunning = false;
    stopBool = true;
    statustext->setText(QString());
    if (*p) {
        OCR ocr;
        ocr.Source(*p);
        const QString letter = ocr.Recognize();
        // Below kMinimumGuessScore this is empty, which clears any earlier proposal.
        const QString proposal = PictureIntake::proposedCharacter(letter, ocr.match);
        EditField1->setText(proposal);
        // The whole proposal is selected so that typing replaces it.
        EditField1->setSelection(0, static_cast<int>(proposal.size()));
        EditField1->setFocus();
    }
    return p;
}

std::optional<PicturePtr> MainWindow::openScannedImage(const FolderItemPtr &chosen)
{
    FolderItemPtr f = chosen;
    if (!f) {
        OpenDialog dialog;
        dialog.ActionButtonCaption = Localize::kFileOpen();
        dialog.Filter = AppGlobals::gPicTypes;
        dialog.InitialDirectory = PictureIntake::initialPictureFolder();
        dialog.PromptText = Localize::kPleaseChoosePicture();
        f = dialog.ShowModal();
    }
    if (!f)
        return std::nullopt;
    scannedPicPath = f;
    // Until a picture has opened, nothing of the current one changes: the
    // picture, its results and a run at work on it stay.
    if (!f->Exists()) {
        MsgBox(PictureIntake::missingFileMessage(f->AbsolutePath()));
        return std::nullopt;
    }
    const PicturePtr pic = f->OpenAsPicture();
    if (!pic) {
        MsgBox(PictureIntake::notAPictureMessage());
        return std::nullopt;
    }
    const PicturePtr q = PictureRoutines::SetDepth(pic, 32);
    // Grayscale comes before Threshold so that the cut at 128 applies to one gray level per pixel.
    PictureRoutines::Grayscale(q);
    PictureRoutines::Threshold(q, 128);
    // A character too small for the clean-up (it leaves nothing to compare)
    // is refused like a file without a picture, before anything changes.
    ImageClarifier clarifier;
    const PicturePtr prepared = clarifier.ClarifyImage(q);
    if (!prepared) {
        MsgBox(PictureIntake::tooSmallMessage());
        return std::nullopt;
    }
    // These changes come only after ClarifyImage succeeded, so a refused file leaves the old
    // results shown.
    MatchListLink::closeMatchList();
    SampleCanvas->Refresh(true);
    curFilePath = f;
    // m_pictureFile is the path that the identification run writes into its crash record.
    m_pictureFile = f;
    return prepared;
}

} // namespace glyphnote
