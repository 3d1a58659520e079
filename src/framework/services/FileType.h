// A named file type: a name, the file-name extensions that belong to it and the
// old four-character type and creator codes. Register() enters it in the
// process's file-type registry (FileTypeRegistry), where dialogs and drop
// targets find it by name; the object withdraws its entry when it is released.
// The registry keeps the values as they were at Register(): set every field
// first, then register.
#pragma once

#include <cstdint>

#include <QString>

namespace glyphnote {

class FileType
{
public:
    FileType() = default;
    ~FileType();
    FileType(const FileType &) = delete;
    FileType &operator=(const FileType &) = delete;

    QString Name;
    QString Extensions; // each with its leading point, separated by ";": ".bmp;.gif"
    QString MacType;    // kept for completeness; files on this system carry no type codes
    QString MacCreator;

    // Enters the type under Name, replacing any type registered under that name.
    void Register();
    // Removes this object's entry, if it is still the registered one.
    void Withdraw();
    bool IsRegistered() const;

private:
    QString m_registeredName;
    std::uint64_t m_registration = 0;
};

} // namespace glyphnote
