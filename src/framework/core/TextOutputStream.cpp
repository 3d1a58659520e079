/*
 * Writes UTF-8 through a binary ofstream, so each LF goes out unchanged; Create truncates and
 * Append adds at the end, both through one opener. Failures surface as IOException from Write,
 * Flush and Close, never from the destructor.
 */
#include "framework/core/TextOutputStream.h"

#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"

namespace glyphnote {

namespace {

TextOutputStreamPtr openForWriting(const FolderItem &file, std::ios::openmode mode)
{
    std::ofstream stream(file.path(), mode | std::ios::out | std::ios::binary);
    if (!stream.is_open())
        throw IOException("Cannot open \"" + file.path().string() + "\" for writing");
    return std::make_shared<TextOutputStream>(std::move(stream));
}

} // namespace

TextOutputStreamPtr TextOutputStream::Create(const FolderItem &file)
{
    return openForWriting(file, std::ios::trunc);
}

TextOutputStreamPtr TextOutputStream::Append(const FolderItem &file)
{
    return openForWriting(file, std::ios::app);
}

TextOutputStream::TextOutputStream(std::ofstream stream)
    : m_stream(std::move(stream))
{
}

TextOutputStream::~TextOutputStream()
{
    // A destructor must not throw; an explicit Close reports failures.
    if (m_stream.is_open())
        m_stream.close();
}

void TextOutputStream::Write(const QString &text)
{
    if (!m_stream.is_open())
        throw IOException("Writing to a closed text file");
    const QByteArray bytes = text.toUtf8();
    m_stream.write(bytes.constData(), std::streamsize(bytes.size()));
    // Checked after every write, so a failed write is reported by the call that made it.
    if (!m_stream)
        throw IOException("Writing a text file failed");
}

void TextOutputStream::WriteLine(const QString &text)
{
    Write(text + QLatin1Char('\n'));
}

void TextOutputStream::Flush()
{
    // Flushing a closed stream does nothing, whereas Write on a closed stream throws.
    if (!m_stream.is_open())
        return;
    m_stream.flush();
    if (!m_stream)
        throw IOException("Writing a text file failed");
}

void TextOutputStream::Close()
{
    if (!m_stream.is_open())
        return;
    m_stream.flush();
    // The state is read before close, which can set failbit itself; either failure throws, and a
    // second Close returns at once.
    const bool ok = bool(m_stream);
    m_stream.close();
    if (!ok || m_stream.fail())
        throw IOException("Writing a text file failed");
}

} // namespace glyphnote
