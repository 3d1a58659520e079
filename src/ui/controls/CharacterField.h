// The main window's character field: a line edit that keeps its selection
// when its window becomes the active one. Qt's line edit drops its selection
// a turn of the event loop after its window is activated unless it has the
// focus by then; at start-up the main window may be activated before the
// field takes the focus, or lose the activation again to a window shown over
// it, and the proposed letter would no longer be replaced by the one typed.
// Owned by the main window (a child widget).
#pragma once

#include <QLineEdit>

namespace glyphnote {

class CharacterField : public QLineEdit
{
    Q_OBJECT

public:
    explicit CharacterField(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};

} // namespace glyphnote
