// Reads and writes binary data on a file (or any open QIODevice): 16-bit
// integers big-endian, Booleans as one byte 0/1, texts as UTF-8 with a one-byte
// length. Every failure, a read past the end included, throws IOException.
// Shared through BinaryStreamPtr; the stream owns its device.
#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

class QIODevice;

namespace glyphnote {

class BinaryStream;
class FolderItem;
using BinaryStreamPtr = std::shared_ptr<BinaryStream>;

class BinaryStream
{
public:
    // Opens an existing file, for reading only unless readWrite.
    static BinaryStreamPtr Open(const FolderItem &file, bool readWrite = false);
    // Creates file for reading and writing, emptied; an existing file is
    // replaced only when overwrite is set, otherwise IOException.
    static BinaryStreamPtr Create(const FolderItem &file, bool overwrite);

    // Takes an already open device (a QSaveFile, a QBuffer...).
    explicit BinaryStream(std::unique_ptr<QIODevice> device);
    ~BinaryStream();
    BinaryStream(const BinaryStream &) = delete;
    BinaryStream &operator=(const BinaryStream &) = delete;

    std::int16_t ReadShort();
    void WriteShort(std::int16_t value);
    std::uint8_t ReadByte();
    void WriteByte(std::uint8_t value);
    // Any non-zero byte reads as true.
    bool ReadBoolean();
    void WriteBoolean(bool value);
    // A one-byte length n, then n bytes of UTF-8.
    QString ReadPString();
    // Throws IOException, writing nothing, when the text needs more than 255 bytes.
    void WritePString(const QString &text);
    QByteArray Read(qint64 count);
    void Write(const QByteArray &bytes);

    qint64 Position() const;
    void setPosition(qint64 position);
    qint64 Length() const;
    qint64 bytesLeft() const;
    // True when no byte is left to read (the framework's EOF, a C macro name).
    bool EndOfFile() const;

    void Flush();
    // Flushes and closes; a QSaveFile device is committed, replacing its target.
    void Close();

    QIODevice *device() const { return m_device.get(); }

private:
    QIODevice &openDevice() const;

    std::unique_ptr<QIODevice> m_device;
};

// The largest text WritePString stores.
constexpr int kMaxPStringBytes = 255;

// The longest start of text whose UTF-8 form fits maxBytes, cut between whole
// characters (a surrogate pair is never split).
QString truncatedToUtf8Bytes(const QString &text, int maxBytes);

} // namespace glyphnote
