// Walks the font families that the process can use, each once: installed
// families and the fonts of any activated folder. The list is taken when the
// iterator is made (FontFamilyNames::usableFamilies); later changes to the
// installed fonts show up in the next iterator. Needs a QGuiApplication.
#pragma once

#include <QStringList>

#include "plugins/fonts/ATSFontFamilyMBS.h"

namespace glyphnote {

class ATSFontFamilyIteratorMBS
{
public:
    ATSFontFamilyIteratorMBS();

    // The next family, or nullptr after the last.
    ATSFontFamilyMBSPtr NextFontFamily();

private:
    QStringList m_names;
    qsizetype m_next = 0;
};

} // namespace glyphnote
