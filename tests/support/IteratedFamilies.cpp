/*
 * Collects each family name the font-family iterator yields.
 */
#include "support/IteratedFamilies.h"

#include "plugins/fonts/ATSFontFamilyIteratorMBS.h"

namespace glyphnote::test {

QStringList iteratedFamilies()
{
    QStringList names;
    ATSFontFamilyIteratorMBS iterator;
    // The loop ends at the first null family pointer.
    while (ATSFontFamilyMBSPtr family = iterator.NextFontFamily())
        names << QString(family->Name());
    return names;
}

} // namespace glyphnote::test
