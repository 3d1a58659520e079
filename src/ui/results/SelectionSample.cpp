// MatchList::RenderSelection: the selected font's glyph of the character,
// scaled to the size of the user's picture, in the main window's sample canvas.

#include "ui/results/MatchList.h"

#include <QCheckBox>

#include "engine/pictures/PictureRoutines.h"
#include "engine/window/ProgWin.h"
#include "framework/core/Graphics.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/Conversion.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/controls/TextCanvas.h"
#include "ui/controls/UnavailableFamily.h"
#include "ui/results/MatchListBox.h"
#include "ui/results/ResultRules.h"
#include "ui/windows/TextPreview.h"

namespace glyphnote {

namespace {

// The widest content area the main window can have with its decorations on
// its screen's available area.
int widestMainContent(const MainWindow &main)
{
    const QMargins decorations = main.decorationMargins();
    return main.availableArea().width() - decorations.left() - decorations.right();
}

} // namespace

void MatchList::RenderSelection()
{
    const int i = ListBox1->ListIndex();
    if (i < 0)
        return;
    QString name = ListBox1->Cell(i, 0);
    MainWindow *main = MainWindow::instance();

    QString ch;
    if (main->SymbolModeCB->isChecked()) {
        const Results::SymbolRow row = Results::splitSymbolRow(name);
        if (row.character.isEmpty())
            return;
        name = row.family;
        ch = row.character;
    } else {
        ch = matchChar;
    }

    for (int w = 0; w < Window::WindowCount(); ++w) {
        if (auto *preview = qobject_cast<TextPreview *>(Window::WindowAt(w))) {
            preview->TextCanvas1->TextFont = name;
            preview->TextCanvas1->Refresh();
            preview->update();
        }
    }

    const PicturePtr scanned = main->scannedpic();
    if (!scanned)
        throw NilObjectException("RenderSelection: there is no character picture");
    const int width = scanned->Width();
    const int height = scanned->Height();
    // A family gone since its run (its font folder unloaded, its fonts
    // removed) would come out in a stand-in face: no sample rather than that,
    // and the status line says why. A row drawn again takes that back.
    if (UnavailableFamily::isUnavailable(name)) {
        main->SampleCanvas->SetPoster(nullptr);
        ProgWin::setStatus(UnavailableFamily::notice());
        return;
    }
    if (ProgWin::S1 == UnavailableFamily::notice())
        ProgWin::setStatus(QString());

    const PicturePtr rendering = PictureRoutines::RenderText(width, height, name, ch, false, 2, 1.0f);
    const PicturePtr trimmed = rendering ? PictureRoutines::TrimPicture(rendering) : nullptr;
    main->update();
    if (!trimmed)
        return;
    const PicturePtr sample = PictureRoutines::squish(trimmed, width, height);
    if (!sample)
        return;

    const int widened = Results::widenedMainWindowWidth(main->Width(), width, widestMainContent(*main));
    if (widened != main->Width()) {
        main->setWidth(widened);
        // Widened to the right, it may now reach past the screen's edge, and
        // the result window beside it may cover the sample.
        main->keepOnScreen();
        keepClearOfWidenedMainWindow();
    }

    const PicturePtr out = NewPicture(sample->Width(), sample->Height(), 32);
    if (!out)
        return;
    Graphics &g = out->graphics();
    g.ForeColor = RGB(255, 255, 255);
    g.FillRect(0, 0, g.Width(), g.Height());
    // The trimmed glyph is 16-bit, so the scaled grey edges differ slightly
    // between channels and a per-channel threshold alone leaves coloured dots;
    // greying first keeps the sample pure black on white.
    PictureRoutines::Grayscale(sample);
    PictureRoutines::Threshold(sample, 128);
    g.DrawPicture(sample, toInt32((out->Width() - sample->Width()) / 2.0),
                  toInt32((out->Height() - sample->Height()) / 2.0));
    main->SampleCanvas->SetPoster(out);
}

} // namespace glyphnote
