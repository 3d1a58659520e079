// The family names the font-family iterator gives, for font tests.
#pragma once

#include <QStringList>

namespace glyphnote::test {

// Every family ATSFontFamilyIteratorMBS returns, in its order.
QStringList iteratedFamilies();

} // namespace glyphnote::test
