/*
 * Keeps two parallel tables of declaration texts. kExports pairs each text with a function
 * pointer, and g_table lists the program's declarations with empty entries. bindAll fills g_table
 * by calling lookup for each declaration, which compares whole texts against kExports. Callers
 * then read entries through table() and cast them back to their real type. Entries start as
 * nullptr, so binding has to come before any use.
 */
#include "app/PluginEntrypoints.h"

#include <array>
#include <cstdint>

#include "framework/core/FolderItem.h"
#include "plugins/effects/ContrastEffect.h"
#include "plugins/effects/ConvolutionEffect.h"
#include "plugins/effects/EnsurePictureBits.h"
#include "plugins/fonts/ATSFontFamilyIteratorMBS.h"
#include "plugins/fonts/ATSFontFamilyMBS.h"
#include "plugins/fonts/ATSFontNotificationMBS.h"
#include "plugins/fonts/FontActivation.h"

namespace glyphnote::PluginEntrypoints {

namespace {

// Type-erases any function pointer into EntryPoint. The unary plus in the lambdas below first
// turns each captureless lambda into a plain function pointer. A call through an entry is only
// defined once it is cast back to the exact original function type.
template<typename Fn>
EntryPoint erase(Fn fn)
{
    return reinterpret_cast<EntryPoint>(fn);
}

// Members and constructors are exported through plain functions of the same meaning.
const std::array<Export, 11> kExports{{
    {"ATSFontFamilyIteratorMBS.Constructor()",
     erase(+[]() { return ATSFontFamilyIteratorMBS(); })},
    {"ATSFontFamilyIteratorMBS.NextFontFamily() as ATSFontFamilyMBS",
     erase(+[](ATSFontFamilyIteratorMBS &it) { return it.NextFontFamily(); })},
    {"ATSFontFamilyMBS.Name.Get", erase(+[](const ATSFontFamilyMBS &family) { return family.Name(); })},
    {"CFStringMBS.Str.Get", erase(+[](const CFStringMBS &text) { return text.toQString(); })},
    {"ATSFontActivateFileMBS(file as folderitem, OnlyLocal as boolean, Options as integer, byref FontHandle as "
     "integer) as integer",
     erase(&ATSFontActivateFileMBS)},
    {"ATSFontDeactivateMBS(FontHandle as integer, Options as integer) as integer", erase(&ATSFontDeactivateMBS)},
    {"ATSFontNotificationMBS.Create(flags as integer)",
     erase(+[](ATSFontNotificationMBS &watch, std::int32_t flags) { watch.Create(flags); })},
    {"ATSFontNotificationMBS.Changed", erase(+[](ATSFontNotificationMBS &) {})},
    {"EnsurePictureBits(pic as picture, depth as integer) as picture", erase(&EnsurePictureBits)},
    {"ContrastEffect.Apply(source as picture, value as double, mask as picture) as picture",
     erase(+[](const ContrastEffect &effect, const PicturePtr &source, double value, const PicturePtr &mask) {
         return effect.Apply(source, value, mask);
     })},
    {"ConvolutionEffect.Blur(source as picture, mask as picture) as picture",
     erase(+[](const ConvolutionEffect &effect, const PicturePtr &source, const PicturePtr &mask) {
         return effect.Blur(source, mask);
     })},
}};

// Same declarations in the same order as kExports, so after bindAll every entry is found. A text
// that differs by one character, even a space, would stay nullptr.
std::array<Entry, 11> g_table{{
    {"ATSFontFamilyIteratorMBS.Constructor()"},
    {"ATSFontFamilyIteratorMBS.NextFontFamily() as ATSFontFamilyMBS"},
    {"ATSFontFamilyMBS.Name.Get"},
    {"CFStringMBS.Str.Get"},
    {"ATSFontActivateFileMBS(file as folderitem, OnlyLocal as boolean, Options as integer, byref FontHandle as "
     "integer) as integer"},
    {"ATSFontDeactivateMBS(FontHandle as integer, Options as integer) as integer"},
    {"ATSFontNotificationMBS.Create(flags as integer)"},
    {"ATSFontNotificationMBS.Changed"},
    {"EnsurePictureBits(pic as picture, depth as integer) as picture"},
    {"ContrastEffect.Apply(source as picture, value as double, mask as picture) as picture"},
    {"ConvolutionEffect.Blur(source as picture, mask as picture) as picture"},
}};

} // namespace

std::span<const Export> exports()
{
    return kExports;
}

EntryPoint lookup(const QString &declaration)
{
    for (const Export &e : kExports) {
        // Exact, case-sensitive match on the full text. The first match wins; with no match the
        // loop ends and nullptr is returned.
        if (declaration == QLatin1String(e.declaration))
            return e.entry;
    }
    return nullptr;
}

std::span<Entry> table()
{
    return g_table;
}

// Running it again repeats the lookups and overwrites earlier entries with the same results.
void bindAll()
{
    for (Entry &entry : g_table)
        entry.entry = lookup(QString::fromLatin1(entry.declaration));
}

} // namespace glyphnote::PluginEntrypoints
