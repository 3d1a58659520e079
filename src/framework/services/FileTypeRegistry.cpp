/*
 * Keeps file types in a function-local map keyed by name, each paired with a number from a
 * process-wide counter, so that a registration can be checked or removed only while it is still
 * the current one. Type-name lists and extension lists are both split at ';' and trimmed;
 * extensionsOf joins the extensions of the named types, and nameFiltersOf and matches build on it.
 */
#include "framework/services/FileTypeRegistry.h"

#include <map>

#include "framework/ui/OpenDialog.h"

namespace glyphnote::FileTypeRegistry {

namespace {

struct Registration
{
    Entry entry;
    std::uint64_t number = 0;
};

// A function-local static, so the map is built on first use, whatever order static objects are set
// up in.
std::map<QString, Registration> &registry()
{
    static std::map<QString, Registration> types;
    return types;
}

// Numbers start at 1, so 0 stays free to mean no registration in FileType and any registration in
// remove.
std::uint64_t nextNumber()
{
    static std::uint64_t number = 0;
    return ++number;
}

QStringList typeNamesIn(const QString &typeNames)
{
    QStringList result;
    const QStringList parts = typeNames.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

} // namespace

std::uint64_t add(const Entry &entry)
{
    // Runs once, on the first add, so OpenDialog turns its filter's type names into patterns
    // through nameFiltersOf.
    static const bool resolverInstalled = [] {
        OpenDialog::setFileTypeResolver(&nameFiltersOf);
        return true;
    }();
    Q_UNUSED(resolverInstalled);
    const std::uint64_t number = nextNumber();
    // Assigning replaces an older entry of the same name together with its number, so isCurrent
    // for the older registration turns false.
    registry()[entry.name] = Registration{entry, number};
    return number;
}

bool remove(const QString &name, std::uint64_t registration)
{
    const auto it = registry().find(name);
    // A registration number of 0 removes whatever is entered under the name.
    if (it == registry().end() || (registration != 0 && it->second.number != registration))
        return false;
    registry().erase(it);
    return true;
}

bool isCurrent(const QString &name, std::uint64_t registration)
{
    const auto it = registry().find(name);
    return it != registry().end() && it->second.number == registration;
}

std::optional<Entry> find(const QString &name)
{
    const auto it = registry().find(name);
    if (it == registry().end())
        return std::nullopt;
    return it->second.entry;
}

QStringList names()
{
    QStringList result;
    for (const auto &[name, registration] : registry())
        result << name;
    return result;
}

QStringList splitExtensions(const QString &extensions)
{
    QStringList result;
    const QStringList parts = extensions.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        QString extension = part.trimmed().toLower();
        // A lone point gives no extension. For example, ".BMP; gif;;." yields ".bmp" and ".gif".
        if (extension.isEmpty() || extension == QLatin1String("."))
            continue;
        if (!extension.startsWith(QLatin1Char('.')))
            extension.prepend(QLatin1Char('.'));
        result << extension;
    }
    return result;
}

QStringList extensionsOf(const QString &typeNames)
{
    QStringList result;
    const QStringList names = typeNamesIn(typeNames);
    for (const QString &name : names) {
        const std::optional<Entry> entry = find(name);
        if (!entry)
            continue;
        const QStringList extensions = splitExtensions(entry->extensions);
        for (const QString &extension : extensions) {
            // Repeats are dropped across types as well, keeping the first position, so two types
            // sharing an extension list it once.
            if (!result.contains(extension))
                result << extension;
        }
    }
    return result;
}

QStringList nameFiltersOf(const QString &typeNames)
{
    QStringList filters;
    const QStringList extensions = extensionsOf(typeNames);
    for (const QString &extension : extensions)
        filters << QLatin1Char('*') + extension;
    return filters;
}

bool matches(const QString &typeNames, const QString &path)
{
    // Only the last path component is compared, and only '/' separates components.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString fileName = slash < 0 ? path : path.mid(slash + 1);
    const QStringList extensions = extensionsOf(typeNames);
    for (const QString &extension : extensions) {
        // The name must be longer than the extension: a file named ".png" does not match ".png",
        // but "a.PNG" does.
        if (fileName.size() > extension.size() && fileName.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace glyphnote::FileTypeRegistry
