/*
 * Open and Create check the path, open a QFile and hand it to a stream that owns it from then on.
 * Every read, write and position query goes through openDevice, which throws IOException once the
 * device is gone or closed. Read refuses any count beyond bytesLeft, so the typed readers built on
 * it (big-endian shorts, bytes, Booleans, length-prefixed UTF-8 texts) throw instead of returning
 * short data. Close flushes and then either commits a QSaveFile or closes the device.
 * truncatedToUtf8Bytes lets a caller cut a text down to the WritePString limit beforehand.
 */
#include "framework/core/BinaryStream.h"

#include <string>

#include <QFile>
#include <QSaveFile>

#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"

namespace glyphnote {

namespace {

// Quotes the absolute path so an error message shows exactly where the name starts and ends,
// spaces included.
std::string describe(const FolderItem &file)
{
    return "\"" + file.AbsolutePath().toStdString() + "\"";
}

} // namespace

BinaryStreamPtr BinaryStream::Open(const FolderItem &file, bool readWrite)
{
    // Checked before opening so a folder or a missing file gives a clear message rather than
    // QFile's own error text.
    if (file.Directory())
        throw IOException("Cannot open " + describe(file) + ": it is a folder");
    if (!file.Exists())
        throw IOException("Cannot open " + describe(file) + ": it does not exist");
    auto device = std::make_unique<QFile>(file.AbsolutePath());
    if (!device->open(readWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly))
        throw IOException("Cannot open " + describe(file) + ": " + device->errorString().toStdString());
    return std::make_shared<BinaryStream>(std::move(device));
}

BinaryStreamPtr BinaryStream::Create(const FolderItem &file, bool overwrite)
{
    if (file.Directory())
        throw IOException("Cannot create " + describe(file) + ": it is a folder");
    if (!overwrite && file.Exists())
        throw IOException("Cannot create " + describe(file) + ": it already exists");
    auto device = std::make_unique<QFile>(file.AbsolutePath());
    // Opening ReadWrite creates a missing file, and Truncate empties an existing one once
    // overwrite has allowed replacing it.
    if (!device->open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw IOException("Cannot create " + describe(file) + ": " + device->errorString().toStdString());
    return std::make_shared<BinaryStream>(std::move(device));
}

BinaryStream::BinaryStream(std::unique_ptr<QIODevice> device)
    : m_device(std::move(device))
{
}

BinaryStream::~BinaryStream() = default;

QIODevice &BinaryStream::openDevice() const
{
    // Every accessor passes through here, so any use after Close throws instead of touching a
    // closed device.
    if (!m_device || !m_device->isOpen())
        throw IOException("The stream is closed");
    return *m_device;
}

QByteArray BinaryStream::Read(qint64 count)
{
    QIODevice &device = openDevice();
    if (!device.isReadable())
        throw IOException("The stream is open for writing only");
    if (count < 0)
        throw IOException("Cannot read a negative number of bytes");
    // Checked ahead so a short read is reported as reading past the end; Read(4) with 3 bytes left
    // throws without consuming any.
    if (count > bytesLeft())
        throw IOException("Read past the end of the file");
    const QByteArray bytes = device.read(count);
    if (bytes.size() != count)
        throw IOException("Reading the file failed: " + device.errorString().toStdString());
    return bytes;
}

void BinaryStream::Write(const QByteArray &bytes)
{
    QIODevice &device = openDevice();
    if (!device.isWritable())
        throw IOException("The stream is open for reading only");
    if (device.write(bytes) != bytes.size())
        throw IOException("Writing the file failed: " + device.errorString().toStdString());
}

std::int16_t BinaryStream::ReadShort()
{
    const QByteArray b = Read(2);
    // Big-endian: bytes 0x12 0x34 give 0x1234. Each byte passes through uint8_t first so a
    // negative char cannot sign-extend into the high bits.
    return std::int16_t((std::uint16_t(std::uint8_t(b[0])) << 8) | std::uint8_t(b[1]));
}

void BinaryStream::WriteShort(std::int16_t value)
{
    const auto u = std::uint16_t(value);
    // High byte first; -2 (0xFFFE) is written as 0xFF then 0xFE.
    const char bytes[2] = {char(u >> 8), char(u & 0xFF)};
    Write(QByteArray(bytes, 2));
}

std::uint8_t BinaryStream::ReadByte()
{
    return std::uint8_t(Read(1)[0]);
}

void BinaryStream::WriteByte(std::uint8_t value)
{
    Write(QByteArray(1, char(value)));
}

bool BinaryStream::ReadBoolean()
{
    return ReadByte() != 0;
}

void BinaryStream::WriteBoolean(bool value)
{
    WriteByte(value ? 1 : 0);
}

QString BinaryStream::ReadPString()
{
    // The length byte gives 0 to 255; a length larger than what is left makes Read throw before
    // anything is decoded.
    const int length = ReadByte();
    return QString::fromUtf8(Read(length));
}

void BinaryStream::WritePString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters, and is checked before the length byte goes
    // out, so a text that is too long leaves the stream untouched.
    if (bytes.size() > kMaxPStringBytes)
        throw IOException("A text of " + std::to_string(bytes.size()) + " bytes does not fit a one-byte length");
    WriteByte(std::uint8_t(bytes.size()));
    Write(bytes);
}

qint64 BinaryStream::Position() const
{
    return openDevice().pos();
}

void BinaryStream::setPosition(qint64 position)
{
    // A negative position is refused before seek is asked and gets the same message as a failed
    // seek.
    if (position < 0 || !openDevice().seek(position))
        throw IOException("Cannot move to position " + std::to_string(position));
}

qint64 BinaryStream::Length() const
{
    return openDevice().size();
}

qint64 BinaryStream::bytesLeft() const
{
    const QIODevice &device = openDevice();
    // A sequential device has no fixed size, so only the bytes already available count as left.
    return device.isSequential() ? device.bytesAvailable() : device.size() - device.pos();
}

bool BinaryStream::EndOfFile() const
{
    return bytesLeft() <= 0;
}

void BinaryStream::Flush()
{
    QIODevice &device = openDevice();
    // Only file devices are flushed; a device such as a QBuffer is not a QFileDevice and is
    // skipped.
    if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        if (!file->flush())
            throw IOException("Writing the file failed: " + file->errorString().toStdString());
    }
}

void BinaryStream::Close()
{
    // Closing twice, or closing a stream whose device is already closed, does nothing.
    if (!m_device || !m_device->isOpen())
        return;
    Flush();
    // A file saved through a temporary replaces the real one only here; a
    // stream dropped without Close leaves the old file as it was.
    if (auto *saveFile = qobject_cast<QSaveFile *>(m_device.get())) {
        // commit closes the QSaveFile itself, so close is not called again after it.
        if (!saveFile->commit())
            throw IOException("Saving the file failed: " + saveFile->errorString().toStdString());
        return;
    }
    m_device->close();
}

QString truncatedToUtf8Bytes(const QString &text, int maxBytes)
{
    // Adds the UTF-8 size of each character, worked out from its UTF-16 units, and stops before
    // the first one that would exceed maxBytes. For "aé€" with maxBytes 5 the sizes 1, 2, 3 give
    // totals 1 and 3, then 6 is too many, so "aé" is kept.
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const QChar c = text.at(end);
        qsizetype units = 1;
        qsizetype size;
        // A valid pair is one code point above U+FFFF, four bytes in UTF-8, and both units are
        // kept or dropped together.
        if (c.isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()) {
            units = 2;
            size = 4;
        } else if (c.unicode() < 0x80) {
            size = 1;
        } else if (c.unicode() < 0x800) {
            size = 2;
        } else {
            size = 3; // a lone surrogate becomes the three-byte replacement character
        }
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        end += units;
    }
    return text.left(end);
}

} // namespace glyphnote
