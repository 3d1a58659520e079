// A label that sets its width to its text's width when it opens (no margin),
// then raises Open for its owner. Its window calls Event_Open as the control's
// Open event; a later change of text does not resize it.
#pragma once

#include <functional>

#include <QLabel>

namespace glyphnote {

class StaticText_AutoResize : public QLabel
{
    Q_OBJECT

public:
    explicit StaticText_AutoResize(QWidget *parent = nullptr);

    void setTextStyle(const QString &family, float size);
    QString TextFont = QStringLiteral("System");
    float TextSize = 12.0f;

    // Raised after the new width is set.
    std::function<void()> Open;

    void Event_Open();
};

} // namespace glyphnote
