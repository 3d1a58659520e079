/*
 * Ties each FileType object to one registry entry through the number that add returns, so Withdraw
 * and IsRegistered act only on that registration and never on a later one under the same name.
 */
#include "framework/services/FileType.h"

#include "framework/services/FileTypeRegistry.h"

namespace glyphnote {

FileType::~FileType()
{
    Withdraw();
}

void FileType::Register()
{
    Withdraw();
    m_registration = FileTypeRegistry::add({Name, Extensions, MacType, MacCreator});
    m_registeredName = Name;
}

void FileType::Withdraw()
{
    if (m_registration == 0)
        return;
    FileTypeRegistry::remove(m_registeredName, m_registration);
    m_registration = 0;
    m_registeredName.clear();
}

bool FileType::IsRegistered() const
{
    return m_registration != 0 && FileTypeRegistry::isCurrent(m_registeredName, m_registration);
}

} // namespace glyphnote
