/*
 * Translations come from one process-wide catalogue, loaded lazily on the first LocalizedString
 * call and kept afterwards, even when no catalogue file was found.
 * reloadLocalizedStringsForTesting resets it to the unloaded state, so the next lookup loads it
 * again.
 */
#include "framework/core/LocalizedString.h"

#include <memory>

#include <QLocale>
#include <QTranslator>

#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"

namespace glyphnote {

namespace {

struct Catalogue
{
    bool loaded = false;
    std::unique_ptr<QTranslator> translator; // nullptr when none was found
};

Catalogue &catalogue()
{
    static Catalogue instance;
    return instance;
}

void loadCatalogue(Catalogue &c)
{
    // Set before the load is tried, so a missing catalogue is looked for only once and not again
    // on every lookup.
    c.loaded = true;
    const FolderItemPtr folder = SpecialFolder::ApplicationFolder()
                                     ->Child(QStringLiteral("Resources"))
                                     ->Child(QStringLiteral("translations"));
    auto translator = std::make_unique<QTranslator>();
    // Tries each of the user's languages, most specific first (de_DE, then de).
    if (translator->load(QLocale(), QStringLiteral("glyphnote"), QStringLiteral("_"), folder->AbsolutePath(),
                         QStringLiteral(".qm")))
        c.translator = std::move(translator);
}

} // namespace

QString LocalizedString(const QString &key, const QString &englishDefault)
{
    Catalogue &c = catalogue();
    if (!c.loaded)
        loadCatalogue(c);
    if (!c.translator)
        return englishDefault;
    const QString translated = c.translator->translate(kTranslationContext, key.toUtf8().constData());
    // An empty result means the key is not in the catalogue, so the English default is used.
    return translated.isEmpty() ? englishDefault : translated;
}

void reloadLocalizedStringsForTesting()
{
    catalogue() = Catalogue();
}

} // namespace glyphnote
