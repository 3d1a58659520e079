// A canvas that shows one line of text, asked of its owner at every paint
// through GetText, in black, centred, at half the control's height in points,
// in the family named by TextFont, on the system fill colour. It paints through
// a fresh buffer picture each time. Used by the text preview window.
#pragma once

#include <functional>

#include <QPoint>
#include <QString>
#include <QWidget>

#include "framework/core/Picture.h"

namespace glyphnote {

class Graphics;

class TextCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit TextCanvas(QWidget *parent = nullptr);

    // The font family of the shown text ("System": the system font).
    QString TextFont;
    // The owner's answer to "which text?"; none shows only the fill colour.
    std::function<QString()> GetText;

    // Repaints without erasing the background first.
    void Refresh();
    void Event_Paint(Graphics &g);

    // The text size for a control height: Height x 0.5, computed in double.
    static float textSizeFor(int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void myPaint(Graphics &g);
};

// Where the text stands: x centres a text of width textWidth (already an
// integer), y is the baseline under a box of textHeight centred vertically.
QPoint textCanvasOrigin(int width, int height, int textWidth, int textHeight);

// The system's fill colour: the palette's window colour.
Color FillColor();

} // namespace glyphnote
