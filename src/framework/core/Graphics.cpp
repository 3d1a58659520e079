#include "framework/core/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include "framework/core/Resampler.h"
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
    // An identification draws in every family in turn, again on every run: a
    // font kept from an earlier call skips matching the family to a font file.
    struct Key
    {
        QString family;
        int pixelSize;
        int style;
        bool operator==(const Key &other) const = default;
    };
    struct Entry
    {
        Key key;
        QFont font;
    };
    static std::vector<Entry> cache;
    constexpr std::size_t kCacheSize = 512;
    const Key key{TextFont, wholePixelSize(TextSize), (Bold ? 1 : 0) | (Italic ? 2 : 0) | (Underline ? 4 : 0)};
    for (const Entry &entry : cache) {
        if (entry.key == key)
            return entry.font;
    }
    if (cache.size() >= kCacheSize)
        cache.clear();
    cache.push_back({key, makeFont(TextFont, key.pixelSize, Bold, Italic, Underline)});
    return cache.back().font;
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

bool Graphics::fillDirectly(int x, int y, int width, int height, Color c)
{
    // A solid rectangle on a picture is whole pixels of one colour: written
    // straight into the rows, without opening a painter.
    if (!m_image)
        return false;
    const QImage::Format format = m_image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_RGB16)
        return false;
    const QRect area = QRect(x, y, width, height) & m_image->rect();
    if (area.isEmpty())
        return true;
    if (area == m_image->rect()) {
        m_image->fill(toQColor(c));
        return true;
    }
    const std::uint32_t word = 0xFF000000u | (c & 0xFFFFFF);
    const auto half = std::uint16_t(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F));
    for (int row = area.top(); row <= area.bottom(); ++row) {
        if (format == QImage::Format_RGB32) {
            auto *line = reinterpret_cast<std::uint32_t *>(m_image->scanLine(row)) + area.left();
            std::fill(line, line + area.width(), word);
        } else {
            auto *line = reinterpret_cast<std::uint16_t *>(m_image->scanLine(row)) + area.left();
            std::fill(line, line + area.width(), half);
        }
    }
    return true;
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
    if (fillDirectly(x, y, width, height, ForeColor))
        return;
    paint([&](QPainter &p) { p.fillRect(x, y, width, height, toQColor(ForeColor)); });
}

void Graphics::ClearRect(int x, int y, int width, int height)
{
    if (fillDirectly(x, y, width, height, RGB(255, 255, 255)))
        return;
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

// image with its white pixels made transparent.
QImage withoutWhite(QImage image)
{
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
        }
    }
    return masked;
}

// The image to draw for p: with Transparent set, its white pixels are made transparent.
QImage drawableImage(const Picture &p)
{
    return p.Transparent == 1 ? withoutWhite(p.image()) : p.image();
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
    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        const QImage image = drawableImage(*p);
        paint([&](QPainter &painter) {
            painter.drawImage(QPoint(x, y), image, QRect(sourceX, sourceY, sourceWidth, sourceHeight));
        });
        return;
    }
    // Scaled drawing averages the source area (see Resampler.h), so a large
    // picture brought down keeps its strokes instead of dropping pixels.
    const QRect sourceRect = QRect(sourceX, sourceY, sourceWidth, sourceHeight) & p->image().rect();
    if (sourceRect.isEmpty())
        return;
    if (p->Transparent == 1) {
        // White is left out after scaling, so only pure white source areas vanish.
        QImage scaled = resampler::scaled(p->image(), sourceRect, destWidth, destHeight);
        paint([&](QPainter &painter) { painter.drawImage(x, y, withoutWhite(std::move(scaled))); });
        return;
    }
    if (m_image && (m_image->format() == QImage::Format_RGB32 || m_image->format() == QImage::Format_RGB16)) {
        resampler::drawScaled(*m_image, x, y, destWidth, destHeight, p->image(), sourceRect);
        return;
    }
    const QImage scaled = resampler::scaled(p->image(), sourceRect, destWidth, destHeight);
    paint([&](QPainter &painter) { painter.drawImage(x, y, scaled); });
}

void Graphics::NextPage()
{
    if (m_nextPage)
        m_nextPage();
}

} // namespace glyphnote
