#include "engine/identify/GlyphCoverage.h"

#include <bitset>

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRawFont>

#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Graphics.h"

namespace glyphnote::Identify {

namespace {

constexpr char32_t kTab = 0x09;
constexpr char32_t kSpace = 0x20;

// What one family's face has of codes 0 to 255, at the size last asked for.
// No font is kept: a face held here would outlive the application's fonts.
struct Coverage
{
    int pixelSize = 0;
    std::bitset<256> codes;
};

// The face the rendering draws family with at pixelSize.
QRawFont renderedFace(const QString &family, int pixelSize)
{
    return QRawFont::fromFont(makeFont(family, pixelSize));
}

quint32 glyphOf(const QRawFont &face, char32_t code)
{
    const QList<quint32> glyphs = face.glyphIndexesForString(QString::fromUcs4(&code, 1));
    return glyphs.size() == 1 ? glyphs.first() : 0;
}

bool faceHas(const QRawFont &face, char32_t code)
{
    if (!face.supportsCharacter(code))
        return false;
    // Qt answers a tab that the face does not map with the face's space:
    // that glyph is the space's, which has a row of its own.
    if (code == kTab)
        return glyphOf(face, code) != glyphOf(face, kSpace);
    return true;
}

QHash<QString, Coverage> &cache()
{
    static QHash<QString, Coverage> entries;
    // A change of the fonts (a folder activated or removed, fonts installed)
    // can give a family another face: everything is read anew.
    static QPointer<QGuiApplication> watched;
    if (watched != qGuiApp) {
        entries.clear();
        watched = qGuiApp;
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { entries.clear(); });
    }
    return entries;
}

const Coverage &coverageOf(const QString &family, int pixelSize)
{
    Coverage &entry = cache()[family];
    if (entry.pixelSize != pixelSize) {
        entry.pixelSize = pixelSize;
        entry.codes.reset();
        const QRawFont face = renderedFace(family, pixelSize);
        if (face.isValid()) {
            for (char32_t code = 0; code < entry.codes.size(); ++code)
                entry.codes[code] = faceHas(face, code);
        }
    }
    return entry;
}

} // namespace

bool familyHasGlyphs(const QString &family, const QString &text, std::int32_t height)
{
    if (text.isEmpty())
        return true;
    const int pixelSize = wholePixelSize(PictureRoutines::renderTextSize(height, 1.0f));
    const Coverage &coverage = coverageOf(family, pixelSize);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // Beyond the first 256 codes (a character typed outside symbol mode,
        // once per family and run) the face is asked each time.
        const bool has = code < coverage.codes.size() ? coverage.codes[code]
                                                      : faceHas(renderedFace(family, pixelSize), code);
        if (!has)
            return false;
    }
    return true;
}

} // namespace glyphnote::Identify
