// Writes a text file: UTF-8, lines ended by LF. Create starts a new file (or
// empties an existing one), Append writes after what the file holds (creating it
// when missing). Shared through TextOutputStreamPtr; closing flushes.
#pragma once

#include <fstream>
#include <memory>

#include <QString>

namespace glyphnote {

class FolderItem;
class TextOutputStream;
using TextOutputStreamPtr = std::shared_ptr<TextOutputStream>;

class TextOutputStream
{
public:
    // Both throw IOException when the file cannot be opened for writing.
    static TextOutputStreamPtr Create(const FolderItem &file);
    static TextOutputStreamPtr Append(const FolderItem &file);

    explicit TextOutputStream(std::ofstream stream);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream &) = delete;
    TextOutputStream &operator=(const TextOutputStream &) = delete;

    // Writes text as is. Throws IOException when the write fails.
    void Write(const QString &text);
    // Writes text and a line feed.
    void WriteLine(const QString &text);
    void Flush();
    // Flushes and closes; throws IOException when the data could not be written.
    void Close();

private:
    std::ofstream m_stream;
};

} // namespace glyphnote
