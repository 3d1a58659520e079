#include "framework/core/Graphics.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include "framework/core/RuntimeException.h"

namespace glyphnote {

namespace {

QColor toQColor(Color c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Splits s at line breaks (CR, LF or CR LF).
QStringList splitLines(const QString &s)
{
    QString normalized = s;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized.split(QLatin1Char('\n'));
}

// Breaks one line into pieces no wider than wrapWidth, at word boundaries where
// possible; a word wider than the width stands alone on its line.
QStringList wrapLine(const QString &line, const QFontMetricsF &metrics, int wrapWidth, double scale)
{
    if (wrapWidth <= 0 || metrics.horizontalAdvance(line) * scale <= wrapWidth)
        return {line};
    QStringList pieces;
    QString current;
    const QStringList words = line.split(QLatin1Char(' '));
    for (const QString &word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(candidate) * scale > wrapWidth) {
            pieces << current;
            current = word;
        } else {
            current = candidate;
        }
    }
    pieces << current;
    return pieces;
}

QStringList layoutLines(const QString &s, const QFontMetricsF &metrics, int wrapWidth, double scale)
{
    QStringList lines;
    const QStringList rawLines = splitLines(s);
    for (const QString &line : rawLines)
        lines << wrapLine(line, metrics, wrapWidth, scale);
    return lines;
}

} // namespace

QString systemFontFamily()
{
    static const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

int wholePixelSize(double size)
{
    if (!(size > 0))
        return 12; // a size of 0 stands for the default size
    return std::max(1, int(std::lround(std::min(size, 100000.0))));
}

QFont makeFont(const QString &family, int pixelSize, bool bold, bool italic, bool underline)
{
    QFont font(family == QLatin1String("System") ? systemFontFamily() : family);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    // Pixel sizes are units of the surface: pixels of a picture or a control,
    // points of a page whose painter is scaled to points.
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

Graphics::Graphics(QImage *image)
    : m_image(image)
    , m_width(image->width())
    , m_height(image->height())
{
}

Graphics::Graphics(QPainter *painter, int width, int height)
    : m_painter(painter)
    , m_width(width)
    , m_height(height)
{
}

QFont Graphics::currentFont() const
{
    return makeFont(TextFont, wholePixelSize(TextSize), Bold, Italic, Underline);
}

double Graphics::textScale() const
{
    if (!(TextSize > 0))
        return 1.0;
    return double(TextSize) / wholePixelSize(TextSize);
}

QPaintDevice *Graphics::device() const
{
    return m_image ? static_cast<QPaintDevice *>(m_image) : m_painter->device();
}

template<typename Fn>
void Graphics::paint(Fn &&draw)
{
    if (m_painter) {
        m_painter->save();
        draw(*m_painter);
        m_painter->restore();
        return;
    }
    QPainter painter(m_image);
    draw(painter);
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    paint([&](QPainter &p) { p.fillRect(x, y, width, height, toQColor(ForeColor)); });
}

void Graphics::ClearRect(int x, int y, int width, int height)
{
    paint([&](QPainter &p) { p.fillRect(x, y, width, height, Qt::white); });
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // A one-unit outline inside the rectangle, as four filled strips.
    paint([&](QPainter &p) {
        const QColor c = toQColor(ForeColor);
        p.fillRect(x, y, width, 1, c);
        p.fillRect(x, y + height - 1, width, 1, c);
        p.fillRect(x, y, 1, height, c);
        p.fillRect(x + width - 1, y, 1, height, c);
    });
}

void Graphics::DrawString(const QString &s, int x, int y, int wrapWidth, bool condense)
{
    Q_UNUSED(condense);
    if (s.isEmpty())
        return;
    paint([&](QPainter &p) {
        const QFont font = currentFont();
        const double scale = textScale();
        p.setFont(font);
        p.setPen(toQColor(ForeColor));
        const QFontMetricsF metrics(font, p.device());
        const QStringList lines = layoutLines(s, metrics, wrapWidth, scale);
        p.translate(x, y);
        p.scale(scale, scale);
        double baseline = 0;
        for (const QString &line : lines) {
            p.drawText(QPointF(0, baseline), line);
            baseline += metrics.lineSpacing();
        }
    });
}

double Graphics::StringWidth(const QString &s) const
{
    const QFontMetricsF metrics(currentFont(), device());
    double widest = 0;
    const QStringList lines = splitLines(s);
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * textScale();
}

int Graphics::StringHeight(const QString &s, int wrapWidth) const
{
    const double scale = textScale();
    const QFontMetricsF metrics(currentFont(), device());
    const QStringList lines = layoutLines(s, metrics, wrapWidth, scale);
    // The first line is one font height; each further line adds the line spacing.
    const double height = (metrics.height() + (lines.size() - 1) * metrics.lineSpacing()) * scale;
    return int(std::ceil(height));
}

namespace {

// The image to draw for p: with Transparent set, its white pixels are made transparent.
QImage drawableImage(const Picture &p)
{
    if (p.Transparent != 1)
        return p.image();
    QImage masked = p.image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
        }
    }
    return masked;
}

} // namespace

void Graphics::DrawPicture(const PicturePtr &p, int x, int y)
{
    if (!p)
        throw NilObjectException("DrawPicture");
    const QImage image = drawableImage(*p);
    paint([&](QPainter &painter) { painter.drawImage(x, y, image); });
}

void Graphics::DrawPicture(const PicturePtr &p, int x, int y, int destWidth, int destHeight,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    if (!p)
        throw NilObjectException("DrawPicture");
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const QImage image = drawableImage(*p);
    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        paint([&](QPainter &painter) {
            painter.drawImage(QPoint(x, y), image, QRect(sourceX, sourceY, sourceWidth, sourceHeight));
        });
        return;
    }
    // Scaled drawing averages the source area (QImage's smooth scaling), so a
    // large picture brought down keeps its strokes instead of dropping pixels.
    // Qt averages the source area only for 32-bit images, so a 16-bit one is widened first.
    QImage part = image.copy(sourceX, sourceY, sourceWidth, sourceHeight);
    if (part.format() == QImage::Format_RGB16)
        part = part.convertToFormat(QImage::Format_RGB32);
    const QImage scaled = part.scaled(destWidth, destHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    paint([&](QPainter &painter) { painter.drawImage(x, y, scaled); });
}

void Graphics::NextPage()
{
    if (m_nextPage)
        m_nextPage();
}

} // namespace glyphnote
