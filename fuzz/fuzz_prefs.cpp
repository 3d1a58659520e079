// The preferences reader over arbitrary bytes. Each input is read twice, as a
// block in memory (AppGlobals::readMyPrefs) and as the preferences file
// (RegGlobals::readprefs), and both must give the same settings without an
// exception, and settings the preferences dialog could have made. What was
// read is then saved and read back: a save fails only for a font-folder path
// over 255 bytes (leaving the file as it was), and otherwise the settings come
// back as they went out.
#include <memory>

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include "FuzzSupport.h"
#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "framework/core/BinaryStream.h"
#include "framework/core/Date.h"
#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/SpecialFolder.h"

using namespace glyphnote;
namespace G = glyphnote::AppGlobals;

namespace {

struct Settings
{
    bool hasFolder = false;
    QString folder;
    bool autoReduce = false;
    QDate date; // null when no date is set
    std::int32_t sampleType = 0;
    QString customText;
    std::int32_t threshold = 0;

    static Settings current()
    {
        Settings s;
        s.hasFolder = G::gFontFolder != nullptr;
        s.folder = s.hasFolder ? G::gFontFolder->AbsolutePath() : QString();
        s.autoReduce = G::gAutoReduce;
        s.date = G::gLastUpdateCheck ? G::gLastUpdateCheck->dateTime().date() : QDate();
        s.sampleType = G::gSampleType;
        s.customText = G::gSampleCustomText;
        s.threshold = G::gMatchThreshold;
        return s;
    }

    QString describe() const
    {
        return QStringLiteral("folder=%1 reduce=%2 date=%3 kind=%4 text=%5 threshold=%6")
            .arg(hasFolder ? folder : QStringLiteral("<none>"))
            .arg(autoReduce)
            .arg(date.toString(Qt::ISODate))
            .arg(sampleType)
            .arg(customText.left(40))
            .arg(threshold);
    }
};

bool operator==(const Settings &a, const Settings &b)
{
    return a.hasFolder == b.hasFolder && a.folder == b.folder && a.autoReduce == b.autoReduce && a.date == b.date
        && a.sampleType == b.sampleType && a.customText == b.customText && a.threshold == b.threshold;
}

// Values few fixtures hold, yet ones the dialog could set, so a read that
// stops early is seen and what it keeps is still a valid setting.
void setPreviousSettings()
{
    G::resetToDefaults();
    G::gFontFolder = FolderItem::fromPath(QStringLiteral("/previous"));
    G::gAutoReduce = true;
    G::gLastUpdateCheck = std::make_shared<Date>(2001, 1, 1);
    G::gSampleType = 1;
    G::gSampleCustomText = QStringLiteral("previous");
    G::gMatchThreshold = 99;
}

Settings readFromMemory(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    BinaryStream stream(std::move(buffer));
    setPreviousSettings();
    try {
        G::readMyPrefs(stream);
    } catch (const std::exception &e) {
        fuzz::fail("readMyPrefs threw on a block in memory", QString::fromUtf8(e.what()));
    }
    return Settings::current();
}

Settings readFromFile()
{
    setPreviousSettings();
    try {
        RegGlobals::readprefs();
    } catch (const std::exception &e) {
        fuzz::fail("readprefs threw on a readable file", QString::fromUtf8(e.what()));
    }
    return Settings::current();
}

// The two-digit years of the short date stand for the century nearest today.
bool shortDateKeepsYear(const QDate &date)
{
    return qAbs(date.year() - QDate::currentDate().year()) < 50;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const QString home = fuzz::scratchFolder();
    qputenv("HOME", QFile::encodeName(home));
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    setExecutableFileForTesting(home + QStringLiteral("/Glyphnote"));
    RegGlobals::getPrefFile()->Parent()->CreateAsFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString prefPath = RegGlobals::getPrefFile()->AbsolutePath();

    const Settings fromMemory = readFromMemory(bytes);
    fuzz::writeFile(prefPath, bytes);
    const Settings fromFile = readFromFile();
    fuzz::check(fromMemory == fromFile, "the file and the same bytes in memory read differently",
                fromMemory.describe() + QStringLiteral(" / ") + fromFile.describe());
    fuzz::check((!fromFile.hasFolder || fromFile.folder.startsWith(QLatin1Char('/')))
                    && (fromFile.sampleType >= 0 && fromFile.sampleType <= 2)
                    && (fromFile.threshold >= 0 && fromFile.threshold <= G::kMaxMatchThreshold)
                    && fromFile.customText.toUtf8().size() <= kMaxPStringBytes,
                "a setting read outside what the preferences dialog makes", fromFile.describe());

    const bool pathTooLong = fromFile.hasFolder && fromFile.folder.toUtf8().size() > kMaxPStringBytes;
    try {
        RegGlobals::saveprefs();
    } catch (const IOException &e) {
        fuzz::check(pathTooLong, "saving failed", QString::fromUtf8(e.what()));
        fuzz::check(fuzz::readFile(prefPath) == bytes, "a failed save changed the preferences file");
        return 0;
    }
    fuzz::check(!pathTooLong, "a font-folder path over 255 bytes was saved", fromFile.folder);

    const Settings back = readFromFile();
    fuzz::check(back.hasFolder == fromFile.hasFolder && back.folder == fromFile.folder,
                "the font folder changed on a save and read", fromFile.describe() + QStringLiteral(" / ") + back.describe());
    fuzz::check(back.autoReduce == fromFile.autoReduce && back.sampleType == fromFile.sampleType
                    && back.threshold == fromFile.threshold,
                "a setting changed on a save and read", fromFile.describe() + QStringLiteral(" / ") + back.describe());
    fuzz::check(back.date.isNull() == fromFile.date.isNull()
                    && (fromFile.date.isNull() || !shortDateKeepsYear(fromFile.date) || back.date == fromFile.date),
                "the date of the last check changed on a save and read",
                fromFile.describe() + QStringLiteral(" / ") + back.describe());
    const bool keepsText = fromFile.sampleType == 2;
    fuzz::check(keepsText ? back.customText == fromFile.customText : back.customText.isEmpty(),
                "the custom sample text changed on a save and read",
                fromFile.describe() + QStringLiteral(" / ") + back.describe());
    return 0;
}
