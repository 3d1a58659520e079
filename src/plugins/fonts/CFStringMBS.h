// A family name as the font plug-in hands it out; converts to QString, which is
// what every caller wants. A plain value, copied freely.
#pragma once

#include <utility>

#include <QString>

namespace glyphnote {

class CFStringMBS
{
public:
    CFStringMBS() = default;
    explicit CFStringMBS(QString text)
        : m_text(std::move(text))
    {
    }

    QString toQString() const { return m_text; }
    operator QString() const { return m_text; }

private:
    QString m_text;
};

} // namespace glyphnote
