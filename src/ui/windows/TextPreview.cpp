/*
 * Builds the preview window: a label, a one-line field and a TextCanvas below them. The canvas
 * asks for its text through GetText, which returns the field's current text, and each edit of the
 * field calls Refresh, so the drawing follows every keystroke.
 */
#include "ui/windows/TextPreview.h"

#include <QLabel>
#include <QLineEdit>

#include "app/settings/Localize.h"
#include "framework/ui/ControlText.h"
#include "framework/ui/Dispatch.h"
#include "ui/controls/TextCanvas.h"

namespace glyphnote {

TextPreview *TextPreview::instance()
{
    return implicitInstance<TextPreview>();
}

TextPreview::TextPreview()
{
    setObjectName(QStringLiteral("TextPreview"));
    setWindowTitle(Localize::kTextPreview());
    setFrame(Frame::Floating);
    setWindowButtons(true, true, false);
    setContentSize(kWidth, kHeight);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizable(true);

    // Locked left and right, so the field widens with the window; its text starts as "test".
    EditField1 = addControl(new QLineEdit(QStringLiteral("test")), 92, 5, 200, 20,
                            Lock::Left | Lock::Top | Lock::Right);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    setControlFont(EditField1, QStringLiteral("System"), 10);
    connect(EditField1, &QLineEdit::textChanged, this, [this] { runGuarded([this] { EditField1_TextChange(); }); });

    StaticText1 = addControl(new QLabel(QStringLiteral("Preview Text:")), 8, 8, 72, 13);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setTextFormat(Qt::PlainText);
    setControlFont(StaticText1, QStringLiteral("System"), 10);

    // Locked on all four sides, so the canvas grows in both directions with the window.
    TextCanvas1 = addControl(new TextCanvas, 0, 33, 300, 52, Lock::Left | Lock::Top | Lock::Right | Lock::Bottom);
    TextCanvas1->setObjectName(QStringLiteral("TextCanvas1"));
    TextCanvas1->TextFont = QStringLiteral("System");
    TextCanvas1->GetText = [this] { return TextCanvas1_GetText(); };
}

void TextPreview::EditField1_TextChange()
{
    TextCanvas1->Refresh();
}

QString TextPreview::TextCanvas1_GetText() const
{
    return EditField1->text();
}

} // namespace glyphnote
