// The main window's two canvases: what they paint and the drop on the picture canvas.
#include "ui/MainWindow.h"

#include "app/settings/AppGlobals.h"
#include "app/settings/Localize.h"
#include "framework/core/Conversion.h"
#include "framework/core/Graphics.h"
#include "framework/services/DragItem.h"
#include "ui/MainWindowGeometry.h"
#include "ui/controls/DoubleBufferCanvas.h"

namespace glyphnote {

namespace {
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
} // namespace

void MainWindow::OriginalCanvas_Open()
{
    OriginalCanvas->AcceptFileDrop(AppGlobals::gPicTypes);
    OriginalCanvas->Refresh(true);
}

void MainWindow::OriginalCanvas_DropObject(DragItem &obj, int)
{
    if (!obj.FolderItemAvailable())
        return;
    // A file that brings no picture leaves the picture and its sample as they were.
    const std::optional<PicturePtr> p = tryOpenScan(obj.FolderItem());
    if (!p)
        return;
    SampleCanvas->BufferPic = nullptr;
    SampleCanvas->Refresh(true);
    setScannedpic(*p);
}

void MainWindow::OriginalCanvas_Paint(Graphics &g)
{
    const int w = g.Width();
    const int h = g.Height();
    g.ForeColor = kWhite;
    g.FillRect(0, 0, w, h);
    g.ForeColor = kBlack;
    g.DrawRect(0, 0, w, h);
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;

    const QString label = Localize::kOriginalText();
    const int tw = toInt32(g.StringWidth(label));
    const int th = g.StringHeight(label, 1000);
    // A label wider than the canvas (a long translation) wraps at the canvas width.
    const int wrap = tw > w ? w : 0;
    g.DrawString(label, MainWindowGeometry::labelLeft(w, tw > w ? w : tw), th, wrap, false);

    const PicturePtr pic = OriginalCanvas->BufferPic;
    if (pic) {
        // White is left out, so the frame shows through around the character.
        pic->Transparent = 1;
        const QPoint at = MainWindowGeometry::originalPicturePosition(w, h, th, pic->Width(), pic->Height());
        g.DrawPicture(pic, at.x(), at.y());
    }
}

void MainWindow::SampleCanvas_Paint(Graphics &g)
{
    const int w = g.Width();
    const int h = g.Height();
    g.ForeColor = kWhite;
    g.FillRect(0, 0, w, h);
    const PicturePtr pic = SampleCanvas->BufferPic;
    if (pic) {
        const QPoint at = MainWindowGeometry::samplePicturePosition(w, h, pic->Width(), pic->Height());
        g.DrawPicture(pic, at.x(), at.y());
    }
    g.ForeColor = kBlack;
    g.DrawRect(0, 0, w, h);
}

} // namespace glyphnote
