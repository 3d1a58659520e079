/*
 * Builds renamed and damaged font files in memory for the font tests. installedFontFile asks
 * fontconfig for an installed family's regular file, and renamedDejaVuSans reads that file and
 * rewrites its family name. The damaging functions take such bytes and return a changed copy; the
 * table-level ones find their target through tableCount and tableRange, which read the sfnt table
 * directory at the front of the font. writeFile then puts the bytes on disk for a test to
 * activate.
 */
#include "FontFixtures.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fontconfig/fontconfig.h>

namespace glyphnote::test {

namespace {

// Puts a zero byte before each ASCII byte, which is how the name table's UTF-16 big-endian strings
// hold ASCII. For example, "Ab" becomes 00 41 00 62.
QByteArray utf16BigEndian(const QByteArray &ascii)
{
    QByteArray out;
    for (const char c : ascii) {
        out.append('\0');
        out.append(c);
    }
    return out;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

int tableCount(const QByteArray &font)
{
    // Fewer than 12 bytes cannot hold the sfnt header, so such data counts as having no tables.
    if (font.size() < 12)
        return 0;
    // The table count is the big-endian 16-bit value at bytes 4 and 5, after the 4-byte version.
    return (quint8(font[4]) << 8) | quint8(font[5]);
}

// Offset and length of a table's data; {0, 0} when the font has no such table.
std::pair<qsizetype, qsizetype> tableRange(const QByteArray &font, const QByteArray &tag)
{
    auto read32 = [&](qsizetype at) {
        return (quint32(quint8(font[at])) << 24) | (quint32(quint8(font[at + 1])) << 16)
            | (quint32(quint8(font[at + 2])) << 8) | quint32(quint8(font[at + 3]));
    };
    for (int i = 0; i < tableCount(font); ++i) {
        // Records start after the 12-byte header and take 16 bytes each: tag, checksum, offset,
        // length.
        const qsizetype record = 12 + 16 * i;
        if (record + 16 > font.size())
            break;
        if (font.mid(record, 4) == tag) {
            const qsizetype offset = read32(record + 8);
            const qsizetype length = read32(record + 12);
            // A matching record whose data would run past the end is skipped and the search goes
            // on, so the returned range always lies inside the font.
            if (offset + length <= font.size())
                return {offset, length};
        }
    }
    return {0, 0};
}

} // namespace

QString installedFontFile(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    // Lists the installed faces that match family, regular weight, roman slant and normal width,
    // asking only for their file paths; the first face listed is used.
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    QString file;
    if (set && set->nfont > 0) {
        FcChar8 *path = nullptr;
        if (FcPatternGetString(set->fonts[0], FC_FILE, 0, &path) == FcResultMatch)
            file = QFile::decodeName(reinterpret_cast<const char *>(path));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}

QByteArray renamedDejaVuSans(const QByteArray &family)
{
    const QByteArray original("DejaVu Sans");
    Q_ASSERT(family.size() == original.size());
    QByteArray font = readFile(installedFontFile(QStringLiteral("DejaVu Sans")));
    // Same length, so every offset in the name table stays right; FreeType does
    // not check table checksums.
    font.replace(original, family);
    // Both the single-byte and the UTF-16 copies of the name are replaced, since name records may
    // hold either form.
    font.replace(utf16BigEndian(original), utf16BigEndian(family));
    return font;
}

QByteArray truncatedAfterTableDirectory(const QByteArray &font)
{
    // Keeps the 12-byte header and every 16-byte record, so the directory points at data that is
    // no longer there.
    return font.left(12 + 16 * tableCount(font));
}

QByteArray truncatedHalfway(const QByteArray &font)
{
    return font.left(font.size() / 2);
}

QByteArray tablesZeroed(const QByteArray &font)
{
    const qsizetype keep = 12 + 16 * tableCount(font);
    QByteArray out = font.left(keep);
    out.append(QByteArray(font.size() - keep, '\0'));
    return out;
}

QByteArray tableScrambled(const QByteArray &font, const QByteArray &tag)
{
    QByteArray out = font;
    const auto [offset, length] = tableRange(font, tag);
    // Seeding from the tag's hash gives a fixed noise sequence for that seed.
    QRandomGenerator generator(quint32(qHash(tag)));
    // An absent tag gives length 0, so the font comes back unchanged.
    for (qsizetype i = 0; i < length; ++i)
        out[offset + i] = char(generator.bounded(256));
    return out;
}

QByteArray tableZeroed(const QByteArray &font, const QByteArray &tag)
{
    QByteArray out = font;
    const auto [offset, length] = tableRange(font, tag);
    for (qsizetype i = 0; i < length; ++i)
        out[offset + i] = '\0';
    return out;
}

QByteArray garbageWithFontMagic(int size)
{
    // Starts with the 4-byte TrueType version so that header sniffing takes the data for a font.
    // The fixed seed makes the noise repeat from run to run.
    QByteArray out("\x00\x01\x00\x00", 4);
    QRandomGenerator generator(20240601);
    while (out.size() < size)
        out.append(char(generator.bounded(256)));
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Succeeds only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace glyphnote::test
