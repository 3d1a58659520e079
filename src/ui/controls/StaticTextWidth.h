// A label that measures its own text on request; the preferences dialog uses it
// to widen its threshold label to whatever its text needs in the current language.
#pragma once

#include <cstdint>

#include <QLabel>

namespace glyphnote {

class StaticTextWidth : public QLabel
{
    Q_OBJECT

public:
    explicit StaticTextWidth(QWidget *parent = nullptr);

    // Family and size of the label's text (size in points drawn as pixels).
    void setTextStyle(const QString &family, float size);
    QString TextFont = QStringLiteral("System");
    float TextSize = 12.0f;

    // The width in pixels the current text needs; changes nothing.
    std::int32_t TextWidth() const;
};

} // namespace glyphnote
