// The text preview window: its layout, the canvas text size following the
// window height, redrawing as the text or the font changes, a family the font
// system lacks, and a fresh start after closing. Fonts: DejaVu Sans and DejaVu
// Sans Mono (fonts-dejavu-core).
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "framework/ui/TestApplication.h"
#include "support/StandInText.h"
#include "ui/controls/TextCanvas.h"
#include "ui/windows/TextPreview.h"

using namespace glyphnote;

namespace {

int blackPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                ++count;
        }
    }
    return count;
}

// The lowest and highest rows holding ink, as the height of the drawn text.
int inkHeight(const QImage &image)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The text the canvas was given at each of its paints. A paint comes only
// when the window system or the program asks for one; grab() would paint
// afresh whether or not anything asked.
class PaintedTexts : public QObject
{
public:
    explicit PaintedTexts(TextCanvas *canvas)
        : m_canvas(canvas)
    {
        canvas->installEventFilter(this);
    }

    QStringList texts;

    QString last() const { return texts.value(texts.size() - 1, QStringLiteral("(no paint)")); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_canvas && event->type() == QEvent::Paint)
            texts << m_canvas->GetText();
        return QObject::eventFilter(watched, event);
    }

private:
    TextCanvas *m_canvas;
};

} // namespace

class TstTextPreview : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void opensWithTestInTheSystemFont();
    void textSizeFollowsTheHeight_data();
    void textSizeFollowsTheHeight();
    void typingRedrawsAndEmptyShowsBackground();
    void fontSetByTheResultWindowIsDrawn();
    void familyNotThereIsNotStoodIn();
    void reopeningStartsAgain();
};

void TstTextPreview::cleanup()
{
    if (hasImplicitInstance<TextPreview>())
        TextPreview::instance()->Close();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TstTextPreview::opensWithTestInTheSystemFont()
{
    TextPreview *preview = TextPreview::instance();
    QCOMPARE(preview->windowTitle(), QStringLiteral("Text Preview"));
    QVERIFY(preview->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(preview->Width(), 300);
    QCOMPARE(preview->Height(), 85);
    QCOMPARE(preview->EditField1->text(), QStringLiteral("test"));
    QCOMPARE(preview->EditField1->geometry(), QRect(92, 5, 200, 20));
    QCOMPARE(preview->StaticText1->text(), QStringLiteral("Preview Text:"));
    QCOMPARE(preview->TextCanvas1->geometry(), QRect(0, 33, 300, 52));
    QCOMPARE(preview->TextCanvas1->TextFont, QStringLiteral("System"));
    QCOMPARE(preview->TextCanvas1_GetText(), QStringLiteral("test"));
    QVERIFY(blackPixels(preview->TextCanvas1->grab().toImage()) > 0);
}

void TstTextPreview::textSizeFollowsTheHeight_data()
{
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("canvasHeight");
    QTest::addColumn<float>("textSize");
    QTest::newRow("laid-out-85") << 85 << 52 << 26.0f;
    QTest::newRow("taller-137") << 137 << 104 << 52.0f;
}

void TstTextPreview::textSizeFollowsTheHeight()
{
    QFETCH(int, windowHeight);
    QFETCH(int, canvasHeight);
    QFETCH(float, textSize);
    TextPreview *preview = TextPreview::instance();
    preview->TextCanvas1->TextFont = QStringLiteral("DejaVu Sans");
    preview->EditField1->setText(QStringLiteral("H"));
    preview->setHeight(windowHeight);
    QTRY_COMPARE(preview->TextCanvas1->height(), canvasHeight);
    QCOMPARE(preview->TextCanvas1->width(), 300);
    QCOMPARE(TextCanvas::textSizeFor(preview->TextCanvas1->height()), textSize);

    // A capital H of DejaVu Sans is about 0.73 of the text size high.
    const int drawn = inkHeight(preview->TextCanvas1->grab().toImage());
    QVERIFY2(std::abs(drawn - 0.729 * textSize) <= 1.5, qPrintable(QString::number(drawn)));
}

void TstTextPreview::typingRedrawsAndEmptyShowsBackground()
{
    TextPreview *preview = TextPreview::instance();
    TextCanvas *canvas = preview->TextCanvas1;
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    const QImage before = canvas->grab().toImage();
    canvas->repaint(); // nothing of the canvas is left to paint
    PaintedTexts painted(canvas);

    // Each change of the text has the canvas painted with it.
    preview->EditField1->selectAll();
    QTest::keyClicks(preview->EditField1, QStringLiteral("Wide words"));
    QCOMPARE(preview->TextCanvas1_GetText(), QStringLiteral("Wide words"));
    QTRY_COMPARE(painted.last(), QStringLiteral("Wide words"));
    QVERIFY(canvas->grab().toImage() != before);

    painted.texts.clear();
    preview->EditField1->clear();
    QTRY_COMPARE(painted.last(), QString());
    const QImage empty = canvas->grab().toImage();
    QCOMPARE(blackPixels(empty), 0);
    QCOMPARE(empty.pixel(150, 26) & 0xFFFFFF, FillColor());
}

void TstTextPreview::fontSetByTheResultWindowIsDrawn()
{
    TextPreview *preview = TextPreview::instance();
    preview->EditField1->setText(QStringLiteral("iiii"));
    preview->TextCanvas1->TextFont = QStringLiteral("DejaVu Sans");
    preview->update();
    const QImage proportional = preview->TextCanvas1->grab().toImage();
    preview->TextCanvas1->TextFont = QStringLiteral("DejaVu Sans Mono");
    preview->update();
    const QImage monospaced = preview->TextCanvas1->grab().toImage();
    QVERIFY(proportional != monospaced);
}

void TstTextPreview::familyNotThereIsNotStoodIn()
{
    // The font system answers a family it lacks with another face; the canvas
    // shows the notice instead, across its width, in place of the text.
    const QString gone = QStringLiteral("Glyphtest Gone");
    TextPreview *preview = TextPreview::instance();
    preview->EditField1->setText(QStringLiteral("iiii"));
    preview->TextCanvas1->TextFont = gone;
    preview->update();
    const QImage shown = preview->TextCanvas1->grab().toImage();

    const QImage standIn = test::standInCanvasImage(gone, QStringLiteral("iiii"), preview->TextCanvas1->size());
    QVERIFY(!standIn.isNull());
    QVERIFY(shown != standIn);
    QVERIFY(blackPixels(shown) > 0);
    // Fitted across: neither end cut off at the canvas's edges.
    QCOMPARE(blackPixels(shown.copy(0, 0, 1, shown.height())), 0);
    QCOMPARE(blackPixels(shown.copy(shown.width() - 1, 0, 1, shown.height())), 0);
}

void TstTextPreview::reopeningStartsAgain()
{
    TextPreview *preview = TextPreview::instance();
    preview->EditField1->setText(QStringLiteral("typed"));
    preview->TextCanvas1->TextFont = QStringLiteral("DejaVu Sans Mono");
    preview->Close();
    QVERIFY(!hasImplicitInstance<TextPreview>());

    preview = TextPreview::instance();
    QCOMPARE(preview->EditField1->text(), QStringLiteral("test"));
    QCOMPARE(preview->TextCanvas1->TextFont, QStringLiteral("System"));
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstTextPreview)
#include "tst_textpreview.moc"
