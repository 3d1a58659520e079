/*
 * Builds the deduplicated list of font family names from ATSFontFamilyIteratorMBS and tests names
 * against a bad list, comparing names without regard to case throughout.
 */
#include "engine/identify/FamilyList.h"

#include <algorithm>
#include <utility>

#include "app/settings/AppGlobals.h"
#include "plugins/fonts/ATSFontFamilyIteratorMBS.h"

namespace glyphnote::Identify {

int compareNames(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

void sortFamilyNames(QStringList &names)
{
    // Stable, so names equal but for case keep their iteration order, and removeDuplicateNames
    // keeps the first one iterated.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return compareNames(a, b) < 0; });
}

void removeDuplicateNames(QStringList &names)
{
    QStringList kept;
    kept.reserve(names.size());
    // Only neighbours are compared, so the names must be sorted first. lastKept starts empty, so
    // empty names are dropped too.
    QString lastKept;
    for (const QString &name : std::as_const(names)) {
        if (compareNames(name, lastKept) == 0)
            continue;
        kept << name;
        lastKept = name;
    }
    names = std::move(kept);
}

QStringList iteratedFamilyNames()
{
    QStringList names;
    ATSFontFamilyIteratorMBS iterator;
    while (const ATSFontFamilyMBSPtr family = iterator.NextFontFamily())
        names << QString(family->Name());
    return names;
}

QStringList buildFamilyList()
{
    QStringList names = iteratedFamilyNames();
    AppGlobals::MacFontListChanged = false;
    sortFamilyNames(names);
    removeDuplicateNames(names);
    return names;
}

bool inBadList(const QString &name, const QStringList &list)
{
    return std::any_of(list.cbegin(), list.cend(),
                       [&name](const QString &entry) { return compareNames(name, entry) == 0; });
}

} // namespace glyphnote::Identify
