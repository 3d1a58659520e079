/*
 * Connects fontconfig to Qt's font list. fontFolders copies fontconfig's directory list into Qt
 * strings. reload reinitialises fontconfig, then adds and removes one scalable font file as an
 * application font so that Qt rebuilds its family list. anyFontFile picks that file from
 * fontconfig's own listing. Each fontconfig object these functions create is released before they
 * return.
 */
#include "plugins/fonts/SystemFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

namespace glyphnote::SystemFonts {

namespace {

// A font file fontconfig knows, used only to nudge Qt into rebuilding its list.
QString anyFontFile()
{
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_SCALABLE, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    QString found;
    // Stops at the first entry that has both a file path and a true scalable flag; a null set
    // gives an empty string.
    for (int i = 0; set && i < set->nfont && found.isEmpty(); ++i) {
        FcChar8 *file = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch
            && FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
            found = QFile::decodeName(reinterpret_cast<const char *>(file));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

QStringList fontFolders()
{
    QStringList folders;
    FcStrList *list = FcConfigGetFontDirs(nullptr);
    if (!list)
        return folders;
    while (FcChar8 *dir = FcStrListNext(list))
        folders << QFile::decodeName(reinterpret_cast<const char *>(dir));
    FcStrListDone(list);
    return folders;
}

bool reload()
{
    if (!qGuiApp)
        return false;
    const bool reloaded = FcInitReinitialize() == FcTrue;
    const QString nudge = anyFontFile();
    // With no scalable font file known, Qt is not nudged and only fontconfig's result is returned.
    if (nudge.isEmpty())
        return reloaded;
    const int id = QFontDatabase::addApplicationFont(nudge);
    // A failed add (negative id) leaves nothing to remove, and the nudge never changes the
    // returned value.
    if (id >= 0)
        QFontDatabase::removeApplicationFont(id);
    return reloaded;
}

} // namespace glyphnote::SystemFonts
