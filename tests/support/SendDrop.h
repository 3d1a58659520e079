// Drag and drop for widget tests: the enter event, then the drop when the
// target accepted the enter, as a real drag delivers them.
#pragma once

class QMimeData;
class QWidget;

namespace glyphnote::test {

// Sends data to target at (5, 5) as a copy with the left button.
void sendDrop(QWidget *target, const QMimeData &data);

} // namespace glyphnote::test
