#include "ui/controls/TextCanvas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "framework/core/Conversion.h"
#include "framework/core/Graphics.h"
#include "framework/core/RuntimeException.h"
#include "framework/ui/Dispatch.h"
#include "ui/controls/ClassExtensions.h"
#include "ui/controls/UnavailableFamily.h"

namespace glyphnote {

namespace {
constexpr int kNoticeMargin = 4; // pixels kept clear at either end of the notice
} // namespace

TextCanvas::TextCanvas(QWidget *parent)
    : QWidget(parent)
{
    // Every paint covers the whole control with its buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Fonts activated or removed may change what TextFont draws in.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, qOverload<>(&QWidget::update));
}

void TextCanvas::Refresh()
{
    update();
}

float TextCanvas::textSizeFor(int height)
{
    return float(height * 0.5);
}

void TextCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    // A failed paint goes to the unhandled-exception handler, not through Qt.
    runGuarded([&] { Event_Paint(g); });
}

void TextCanvas::Event_Paint(Graphics &g)
{
    myPaint(g);
}

void TextCanvas::myPaint(Graphics &g)
{
    const PicturePtr buf = NewPicture(width(), height(), 32);
    if (!buf)
        throw NilObjectException("no buffer picture for the text canvas");
    Graphics &bg = buf->graphics();
    ClassExtensions::FillRect(bg, 0, 0, bg.Width(), bg.Height(), FillColor());

    bg.ForeColor = 0x000000;
    bg.TextFont = TextFont;
    bg.TextSize = textSizeFor(height());

    QString s = GetText ? GetText() : QString();
    // A family gone since it was chosen (its font folder unloaded) would come
    // out in a stand-in face: the notice stands there instead, in the system
    // font, made smaller where it would not fit across with a small margin.
    if (UnavailableFamily::isUnavailable(TextFont)) {
        s = UnavailableFamily::notice();
        bg.TextFont = QStringLiteral("System");
        const double wide = bg.StringWidth(s);
        const int room = width() - 2 * kNoticeMargin;
        if (wide > room && room > 0)
            bg.TextSize = float(bg.TextSize * room / wide);
    }
    // "b" whatever the text: capitals and small letters share one baseline.
    const int h = bg.StringHeight(QStringLiteral("b"), 1000);
    const int w = toInt32(bg.StringWidth(s));
    const QPoint origin = textCanvasOrigin(width(), height(), w, h);
    bg.DrawString(s, origin.x(), origin.y(), 0, false);

    g.DrawPicture(buf, 0, 0);
}

QPoint textCanvasOrigin(int width, int height, int textWidth, int textHeight)
{
    const int x = toInt32((width - textWidth) / 2.0);
    const int y = toInt32((height - textHeight) / 2.0 + textHeight);
    return {x, y};
}

Color FillColor()
{
    const QColor c = QApplication::palette().color(QPalette::Window);
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace glyphnote
