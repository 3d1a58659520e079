// The localized-text lookup behind every text constant. Translations come from
// a Qt catalogue for the user's language (the default QLocale):
// <application folder>/Resources/translations/glyphnote_<language>.qm, with the
// context "Glyphnote" and the constant's key as source text. The catalogue is
// loaded on the first lookup; without one, every key yields its English default.
#pragma once

#include <QString>

namespace glyphnote {

// The translation of key, or englishDefault when there is none.
QString LocalizedString(const QString &key, const QString &englishDefault);

// The translation context used in catalogues.
inline constexpr char kTranslationContext[] = "Glyphnote";

// Forgets the loaded catalogue, so the next lookup loads it anew (for tests that
// change the language or the application folder).
void reloadLocalizedStringsForTesting();

} // namespace glyphnote
