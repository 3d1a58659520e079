// The family list of an identification run and the bad-font test. Every name
// comparison here goes through compareNames, one comparison for sorting,
// removing duplicates and testing the bad-font list, so names that count as
// equal always end up next to each other.
#pragma once

#include <QString>
#include <QStringList>

namespace glyphnote::Identify {

// The standard text comparison: without regard to letter case (Unicode case
// folding), as Qt itself matches family names. <0, 0 or >0.
int compareNames(const QString &a, const QString &b);

// Ascending by compareNames; names that compare equal keep their order.
void sortFamilyNames(QStringList &names);

// One pass from the front keeping the last kept name, which starts empty: a
// name equal to it is dropped, any other is kept and becomes it. Of equal
// neighbours only the first stays; empty names at the head of a sorted list go.
void removeDuplicateNames(QStringList &names);

// Every family the family iterator yields, in its order (no sorting).
QStringList iteratedFamilyNames();

// The run's family list: iteratedFamilyNames, sorted, duplicates removed.
// Clears AppGlobals::MacFontListChanged once the families have been listed.
QStringList buildFamilyList();

// True when name equals an entry of list (first equal entry wins; an empty list
// gives false).
bool inBadList(const QString &name, const QStringList &list);

} // namespace glyphnote::Identify
