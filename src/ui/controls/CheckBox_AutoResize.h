// A check box that sets its width to its caption's width plus 20 pixels (the box
// and its gap) when it opens, then raises Open for its owner. Its window calls
// Event_Open as the control's Open event; a later caption does not resize it.
#pragma once

#include <functional>

#include <QCheckBox>

namespace glyphnote {

class CheckBox_AutoResize : public QCheckBox
{
    Q_OBJECT

public:
    static constexpr int kBoxWidth = 20;

    explicit CheckBox_AutoResize(QWidget *parent = nullptr);

    void setTextStyle(const QString &family, float size);
    QString TextFont = QStringLiteral("System");
    float TextSize = 12.0f;

    // Raised after the new width is set.
    std::function<void()> Open;

    void Event_Open();
};

} // namespace glyphnote
