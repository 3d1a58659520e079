// One font family that the process can use, as the family iterator yields it.
// Holds only the name; a family is selected for drawing by that name.
#pragma once

#include <memory>
#include <utility>

#include <QString>

#include "plugins/fonts/CFStringMBS.h"

namespace glyphnote {

class ATSFontFamilyMBS
{
public:
    explicit ATSFontFamilyMBS(QString name)
        : m_name(std::move(name))
    {
    }

    CFStringMBS Name() const { return CFStringMBS(m_name); }

private:
    QString m_name;
};

using ATSFontFamilyMBSPtr = std::shared_ptr<ATSFontFamilyMBS>;

} // namespace glyphnote
