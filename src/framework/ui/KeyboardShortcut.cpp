/*
 * Parses the framework's shortcut notation by removing known modifier prefixes from the front,
 * ignoring letter case, and then reading what is left as one key in Qt's portable text.
 */
#include "framework/ui/KeyboardShortcut.h"

#include <array>
#include <utility>

namespace glyphnote {

QKeySequence keySequenceFromNotation(const QString &notation)
{
    static const std::array<std::pair<QLatin1String, Qt::KeyboardModifier>, 7> prefixes{{
        {QLatin1String("Cmd+"), Qt::ControlModifier},
        {QLatin1String("Command+"), Qt::ControlModifier},
        {QLatin1String("Shift+"), Qt::ShiftModifier},
        {QLatin1String("Option+"), Qt::AltModifier},
        {QLatin1String("Alt+"), Qt::AltModifier},
        {QLatin1String("Ctrl+"), Qt::MetaModifier},
        {QLatin1String("Control+"), Qt::MetaModifier},
    }};

    QString rest = notation.trimmed();
    Qt::KeyboardModifiers modifiers;
    bool stripped = true;
    // The size check keeps a lone last character as the key: "Cmd++" loses "Cmd+" and stops at
    // "+", while "Shift+" alone is stripped to nothing and gives an empty sequence.
    while (stripped && rest.size() > 1) {
        stripped = false;
        for (const auto &[prefix, modifier] : prefixes) {
            if (rest.startsWith(prefix, Qt::CaseInsensitive)) {
                modifiers |= modifier;
                rest = rest.mid(prefix.size());
                stripped = true;
                break;
            }
        }
    }
    if (rest.isEmpty())
        return QKeySequence();
    // The key alone, in Qt's portable text ("O", ",", "F1", "+").
    const QKeySequence key = QKeySequence::fromString(rest.size() == 1 ? rest.toUpper() : rest,
                                                      QKeySequence::PortableText);
    // Rejects a rest that forms several keys, carries a modifier Qt recognised itself, or names no
    // key; for example "Cmd+Meta+X" leaves "Meta+X", whose Meta modifier fails here.
    if (key.count() != 1 || key[0].keyboardModifiers() != Qt::NoModifier || key[0].key() == Qt::Key_unknown)
        return QKeySequence();
    return QKeySequence(QKeyCombination(modifiers, key[0].key()));
}

} // namespace glyphnote
