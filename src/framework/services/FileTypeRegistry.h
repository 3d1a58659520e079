// The process's registry of named file types, filled by FileType::Register at
// start-up. Dialog filters and drop targets name a type (or several, separated
// by ";"); the registry answers with its extensions. Extensions match the end of
// a file's name without regard to letter case; a type without extensions
// matches no file. The first registration also makes the registry the resolver
// of OpenDialog's Filter. Single-threaded, like the rest of the program.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

namespace glyphnote::FileTypeRegistry {

struct Entry
{
    QString name;
    QString extensions;
    QString macType;
    QString macCreator;
};

// Enters entry under its name, replacing an older one; returns a number that
// names this registration (for withdrawing exactly it).
std::uint64_t add(const Entry &entry);
// Removes the type of that name; with a registration number, only when that
// registration is still the current one. True when something was removed.
bool remove(const QString &name, std::uint64_t registration = 0);

// True while that registration is the one entered under name.
bool isCurrent(const QString &name, std::uint64_t registration);

std::optional<Entry> find(const QString &name);
QStringList names();

// The extensions of the named types ("PicTypesMac" or "text;Pictures"), in
// lower case, each with its leading point, without repeats. Unknown names add nothing.
QStringList extensionsOf(const QString &typeNames);
// The same as file-dialog patterns: "*.bmp", "*.gif", ... Empty when the types
// have no extensions (a dialog then shows every file).
QStringList nameFiltersOf(const QString &typeNames);
// True when the file name at the end of path ends with one of the extensions of
// the named types (letter case ignored) and has a name before it.
bool matches(const QString &typeNames, const QString &path);

// The extension text of one type split into its entries: trimmed, lower case,
// a leading point added where missing, empty entries dropped.
QStringList splitExtensions(const QString &extensions);

} // namespace glyphnote::FileTypeRegistry
