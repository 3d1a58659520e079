// The table of every localizable text constant: its key (module or window name,
// ".", constant name) and its English default in UTF-8. The constant functions
// of Localize, RegGlobals and UpdatesWindowText look their rows up here; tools
// iterate the table to make the translation template.
#pragma once

#include <span>

#include <QString>

namespace glyphnote {

struct TextConstant
{
    const char *key;
    const char *englishDefault; // UTF-8
};

namespace TextConstants {

// Every row, in the order of the text tables (Localize, RegGlobals, UpdatesWindow).
std::span<const TextConstant> all();

// The English default of key; an empty text for a key not in the table.
QString englishDefault(const char *key);

// The text of the constant key: its translation for the user's language, or its
// English default.
QString text(const char *key);

} // namespace TextConstants
} // namespace glyphnote
