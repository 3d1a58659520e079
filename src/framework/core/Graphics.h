// Drawing on a picture, a widget or a printed page, with the framework's state
// model: a fore colour, a text font and a text size that later calls use.
// Coordinates and text sizes are in units of the surface (pixels of a picture,
// points of a page); a text size of s draws text s units high.
// A picture's Graphics opens a QPainter for each call; a Graphics made on a
// painter (a widget's paint event, a print job) draws through that painter.
#pragma once

#include <functional>

#include <QFont>
#include <QString>

#include "framework/core/Picture.h"

class QImage;
class QPaintDevice;
class QPainter;

namespace glyphnote {

class Graphics
{
public:
    explicit Graphics(QImage *image);
    Graphics(QPainter *painter, int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    Color ForeColor = 0;
    QString TextFont = QStringLiteral("System");
    float TextSize = 12.0f;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // Kept for callers that ask for the older drawing path; Qt has one path.
    bool UseOldRenderer = false;

    void FillRect(int x, int y, int width, int height);
    void ClearRect(int x, int y, int width, int height); // fills with white
    void DrawRect(int x, int y, int width, int height);  // one-unit outline

    // Draws text with its baseline at y. Line breaks in s start new lines.
    // A wrapWidth above 0 also wraps at word boundaries within that width.
    // condense is accepted and ignored: text is never squeezed.
    void DrawString(const QString &s, int x, int y, int wrapWidth = 0, bool condense = false);
    double StringWidth(const QString &s) const;
    // Height of s laid out with the given wrap width: lines times line spacing.
    int StringHeight(const QString &s, int wrapWidth) const;

    // Draws the whole of p at (x, y), unscaled.
    void DrawPicture(const PicturePtr &p, int x, int y);
    // Draws the source rectangle of p into the destination rectangle, scaled.
    void DrawPicture(const PicturePtr &p, int x, int y, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight);

    // Starts a new page of a print job; set by the printing layer.
    void NextPage();
    void setNextPageHandler(std::function<void()> handler) { m_nextPage = std::move(handler); }

    // The font that TextFont and the style flags select, at a whole pixel size,
    // and the factor that brings it to TextSize exactly (fractional sizes draw
    // at their size through a scaled painter; metrics scale with it).
    QFont currentFont() const;
    double textScale() const;

private:
    template<typename Fn>
    void paint(Fn &&draw);
    bool fillDirectly(int x, int y, int width, int height, Color c);
    QPaintDevice *device() const;

    QImage *m_image = nullptr;
    QPainter *m_painter = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::function<void()> m_nextPage;
};

// The QFont for a family name, a whole pixel size and style flags. "System"
// names the system UI font. Font merging is off: a family without a character
// draws its own missing-glyph box. Hinting is off, so metrics scale linearly.
QFont makeFont(const QString &family, int pixelSize, bool bold = false, bool italic = false,
               bool underline = false);

// The whole pixel size used to draw text of the given size (fractional sizes are
// drawn from it through a scale of size / wholePixelSize(size)).
int wholePixelSize(double size);

// The family that "System" stands for.
QString systemFontFamily();

} // namespace glyphnote
