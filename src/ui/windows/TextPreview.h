// The text preview: a small floating window where the user types a line of text
// and sees it drawn by TextCanvas1 in the font of the selected result. The
// result window sets TextCanvas1->TextFont and repaints the preview whenever it
// renders a selection; it never opens the preview itself. One implicit instance.
#pragma once

#include <QString>

#include "framework/ui/Window.h"

class QLabel;
class QLineEdit;

namespace glyphnote {

class TextCanvas;

class TextPreview : public Window
{
    Q_OBJECT

public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 85;

    // The open preview, or a new one ("test" in the system font).
    static TextPreview *instance();

    TextPreview();

    void EditField1_TextChange();
    QString TextCanvas1_GetText() const;

    QLineEdit *EditField1 = nullptr;
    QLabel *StaticText1 = nullptr;
    TextCanvas *TextCanvas1 = nullptr;
};

} // namespace glyphnote
