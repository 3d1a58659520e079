// Reads a text file line by line. Text is UTF-8 (a leading byte-order mark is
// skipped); a line ends at LF, CR LF or CR. Opened through TextInputStream::Open,
// shared through TextInputStreamPtr; the file closes when the last owner lets go.
#pragma once

#include <fstream>
#include <memory>

#include <QString>

namespace glyphnote {

class FolderItem;
class TextInputStream;
using TextInputStreamPtr = std::shared_ptr<TextInputStream>;

class TextInputStream
{
public:
    // Opens file for reading; throws IOException when it cannot be opened
    // (missing, a folder, no permission).
    static TextInputStreamPtr Open(const FolderItem &file);

    explicit TextInputStream(std::ifstream stream);

    // The next line without its line end; "" at the end of the file.
    QString ReadLine();
    // Everything from the current position to the end, line ends kept.
    QString ReadAll();
    // True when no byte is left to read.
    bool EndOfFile() const; // the framework's EOF (a C macro name)
    void Close();

private:
    mutable std::ifstream m_stream;
};

} // namespace glyphnote
