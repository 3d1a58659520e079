/*
 * Hands out, one at a time, the family names captured at construction, each wrapped in a new
 * ATSFontFamilyMBS; m_next only moves forward.
 */
#include "plugins/fonts/ATSFontFamilyIteratorMBS.h"

#include "plugins/fonts/FontFamilyNames.h"

namespace glyphnote {

ATSFontFamilyIteratorMBS::ATSFontFamilyIteratorMBS()
    : m_names(FontFamilyNames::usableFamilies())
{
}

ATSFontFamilyMBSPtr ATSFontFamilyIteratorMBS::NextFontFamily()
{
    if (m_next >= m_names.size())
        return nullptr;
    return std::make_shared<ATSFontFamilyMBS>(m_names.at(m_next++));
}

} // namespace glyphnote
