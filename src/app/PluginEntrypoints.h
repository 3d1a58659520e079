// The plug-in functions the program declares, bound by their declaration text
// at start-up. The plug-ins export a table of declarations and entry points; the
// program's table names the declarations it uses and gets each entry filled by a
// lookup of its full text. A declaration that no plug-in exports stays unbound
// (entry nullptr); nothing checks that at start-up.
#pragma once

#include <span>

#include <QString>

namespace glyphnote::PluginEntrypoints {

// Any entry point, stored type-erased; callers cast it back to its own type.
using EntryPoint = void (*)();

struct Export
{
    const char *declaration;
    EntryPoint entry;
};

struct Entry
{
    const char *declaration;
    EntryPoint entry = nullptr;
};

// What the font and effects plug-ins export.
std::span<const Export> exports();
// The entry point exported under exactly this declaration text; nullptr when none.
EntryPoint lookup(const QString &declaration);
// The program's declarations, with the entries the last binding filled in.
std::span<Entry> table();
// Fills every entry of table() by lookup.
void bindAll();

} // namespace glyphnote::PluginEntrypoints
