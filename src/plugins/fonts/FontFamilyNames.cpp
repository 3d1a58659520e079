#include "plugins/fonts/FontFamilyNames.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>

#include "framework/core/Graphics.h"

namespace glyphnote::FontFamilyNames {

namespace {

struct FamilyCache
{
    bool valid = false;
    QPointer<QGuiApplication> watchedApp; // the application whose signal clears the cache
    QStringList names;
};

FamilyCache &familyCache()
{
    static FamilyCache cache;
    return cache;
}

// Any size serves: the family chosen for a name does not depend on it.
constexpr int kProbePixelSize = 48;

} // namespace

QString withoutFoundry(const QString &qtFamily)
{
    if (!qtFamily.endsWith(QLatin1Char(']')))
        return qtFamily;
    const qsizetype open = qtFamily.lastIndexOf(QLatin1String(" ["));
    if (open <= 0)
        return qtFamily;
    return qtFamily.left(open);
}

QStringList foldFamilies(const QStringList &qtFamilies)
{
    QStringList folded;
    QSet<QString> seen;
    for (const QString &family : qtFamilies) {
        const QString name = withoutFoundry(family);
        const QString key = name.toCaseFolded();
        if (name.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        folded << name;
    }
    return folded;
}

bool selectsItself(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("System"))
        return false; // "System" is the program's own alias for the UI font
    const QFontInfo info(makeFont(name, kProbePixelSize));
    return withoutFoundry(info.family()).compare(name, Qt::CaseInsensitive) == 0;
}

QStringList usableFamilies()
{
    if (!qGuiApp)
        return {};
    FamilyCache &cache = familyCache();
    if (cache.watchedApp != qGuiApp) {
        // Activating or removing fonts, and our refresh after a change on disk,
        // all invalidate Qt's database, which it announces with this signal.
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [] { familyCache().valid = false; });
        cache.watchedApp = qGuiApp;
        cache.valid = false;
    }
    if (!cache.valid) {
        cache.names.clear();
        const QStringList folded = foldFamilies(QFontDatabase::families());
        for (const QString &name : folded) {
            if (selectsItself(name))
                cache.names << name;
        }
        cache.valid = true;
    }
    return cache.names;
}

} // namespace glyphnote::FontFamilyNames
