// Keyboard shortcuts in the framework's notation: modifiers joined by "+",
// then the key ("Cmd+O", "Cmd+,", "Cmd+Shift+S", "F1"). On Linux "Cmd" is the
// Ctrl key, "Option"/"Alt" is Alt, and the notation's own "Ctrl"/"Control"
// (a key of its own beside "Cmd") is Meta.
#pragma once

#include <QKeySequence>
#include <QString>

namespace glyphnote {

// The key sequence a notation stands for; an empty sequence when the notation
// is empty or names no key (an unknown modifier, or a second key).
QKeySequence keySequenceFromNotation(const QString &notation);

} // namespace glyphnote
