/*
 * Reads UTF-8 text from a file opened in binary mode, so line ends reach ReadLine untranslated and
 * it splits them itself; Open strips a leading byte-order mark before handing the stream to the
 * object.
 */
#include "framework/core/TextInputStream.h"

#include <iterator>
#include <string>
#include <system_error>

#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"

namespace glyphnote {

TextInputStreamPtr TextInputStream::Open(const FolderItem &file)
{
    std::error_code ec;
    // Checked first so that a folder gets its own message rather than the generic open failure.
    if (std::filesystem::is_directory(file.path(), ec))
        throw IOException("Cannot read \"" + file.path().string() + "\": it is a folder");
    std::ifstream stream(file.path(), std::ios::in | std::ios::binary);
    if (!stream.is_open())
        throw IOException("Cannot open \"" + file.path().string() + "\" for reading");
    // Skip a UTF-8 byte-order mark, which some editors write.
    char bom[3] = {};
    stream.read(bom, 3);
    if (stream.gcount() != 3 || bom[0] != '\xEF' || bom[1] != '\xBB' || bom[2] != '\xBF') {
        // A short read (a file under 3 bytes) leaves the stream failed; clear lets seekg rewind to
        // byte 0.
        stream.clear();
        stream.seekg(0);
    }
    return std::make_shared<TextInputStream>(std::move(stream));
}

TextInputStream::TextInputStream(std::ifstream stream)
    : m_stream(std::move(stream))
{
}

QString TextInputStream::ReadLine()
{
    std::string line;
    if (!m_stream.is_open())
        return QString();
    for (;;) {
        const int c = m_stream.get();
        if (c == std::char_traits<char>::eof())
            break;
        if (c == '\n')
            break;
        // A CR followed by LF counts as one line end: "a\r\nb" and "a\rb" both yield "a" then "b".
        if (c == '\r') {
            if (m_stream.peek() == '\n')
                m_stream.get();
            break;
        }
        line.push_back(char(c));
    }
    // Reaching the end is not an error; only a bad stream throws. An empty line and the end of the
    // file both return "", and EndOfFile tells them apart.
    if (m_stream.bad())
        throw IOException("Reading a text file failed");
    return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

QString TextInputStream::ReadAll()
{
    if (!m_stream.is_open())
        return QString();
    const std::string rest((std::istreambuf_iterator<char>(m_stream)), std::istreambuf_iterator<char>());
    if (m_stream.bad())
        throw IOException("Reading a text file failed");
    return QString::fromUtf8(rest.data(), qsizetype(rest.size()));
}

bool TextInputStream::EndOfFile() const
{
    if (!m_stream.is_open())
        return true;
    // peek leaves the position unchanged, which is why the stream member is mutable for this const
    // method.
    return m_stream.peek() == std::char_traits<char>::eof();
}

void TextInputStream::Close()
{
    m_stream.close();
}

} // namespace glyphnote
