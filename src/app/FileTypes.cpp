/*
 * Creates, registers and frees the five module-level file types. _Initialize builds each one
 * through declare, which replaces whatever the pointer held. release deletes every type and sets
 * its pointer to nullptr, so a later _Initialize or release finds nullptr there.
 */
#include "app/FileTypes.h"

#include <initializer_list>

#include <QString>

namespace glyphnote::FileTypes {

namespace {

void declare(FileType *&property, const char *name, const char *extensions, const char *macType,
             const char *macCreator)
{
    // Deleting first means a repeated _Initialize leaves no earlier type behind; deleting nullptr
    // does nothing.
    delete property;
    property = new FileType();
    property->Name = QString::fromLatin1(name);
    property->Extensions = QString::fromLatin1(extensions);
    property->MacType = QString::fromLatin1(macType);
    property->MacCreator = QString::fromLatin1(macCreator);
    // Registered last: the registry keeps the values as they are at this call.
    property->Register();
}

} // namespace

void _Initialize()
{
    declare(pText, "text", "", "TEXT", "R*ch");
    declare(pAny, "Any", "", "", "");
    declare(pPicTypesMac, "PicTypesMac", ".bmp;.gif;.jpg;.pct;.png;.tga;.tif;.pdf", "", "");
    declare(pQuicktimePictures, "Quicktime Pictures", ".bmp;.gif;.jpg;.pct;.png;.tga;.tif", "", "");
    declare(pPictures, "Pictures", ".bmp;.gif;.jpg", "", "");
}

void release()
{
    for (FileType **property : {&pText, &pAny, &pPicTypesMac, &pQuicktimePictures, &pPictures}) {
        delete *property;
        *property = nullptr;
    }
}

} // namespace glyphnote::FileTypes
