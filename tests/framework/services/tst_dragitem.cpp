// Drag items from drop data: one file, several files, no file, remote URLs,
// and the check a drop target makes against a file-type set.
#include <memory>

#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "framework/services/DragItem.h"
#include "framework/services/FileType.h"

using namespace glyphnote;

namespace {

// Builds drop data the way a drag source would. The URL list and the text are each set only when
// given, so an empty list leaves no URLs at all in the data.
std::unique_ptr<QMimeData> dropData(const QList<QUrl> &urls, const QString &text = {})
{
    auto data = std::make_unique<QMimeData>();
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!text.isEmpty())
        data->setText(text);
    return data;
}

// The path of each item's file ("-" for an item without one), walking NextItem.
QStringList walk(DragItem &item)
{
    QStringList paths;
    // The do-while visits the current item before the first NextItem. Data without URLs therefore
    // still yields one item, "-".
    do {
        const FolderItemPtr file = item.FolderItem();
        // If FolderItemAvailable and FolderItem disagree, an extra entry is added, which makes the
        // comparison with the expected list fail.
        if (item.FolderItemAvailable() != (file != nullptr))
            paths << QStringLiteral("available but nil, or the other way round");
        paths << (file ? file->AbsolutePath() : QStringLiteral("-"));
    } while (item.NextItem());
    return paths;
}

} // namespace

class TestDragItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemsInDropOrder_data();
    void itemsInDropOrder();
    void outlivesItsDropData();
    void dropTargetAcceptsOnlyItsTypes();
};

void TestDragItem::itemsInDropOrder_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QStringList>("files");

    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/pictures/a.png"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/pictures/b c.gif"));
    QTest::newRow("one-file") << QList<QUrl>{a} << QStringList{"/pictures/a.png"};
    QTest::newRow("several-files") << QList<QUrl>{a, b} << QStringList{"/pictures/a.png", "/pictures/b c.gif"};
    QTest::newRow("no-urls") << QList<QUrl>{} << QStringList{"-"};
    // The web address keeps its place in the order but gives no file, and the local file after it
    // is still reached.
    QTest::newRow("web-address-then-file")
        << QList<QUrl>{QUrl(QStringLiteral("http://example.org/a.png")), a} << QStringList{"-", "/pictures/a.png"};
    // A file URL on another host is not a local file, so it gives none.
    QTest::newRow("file-on-another-host") << QList<QUrl>{QUrl(QStringLiteral("file://server/share/a.png"))}
                                          << QStringList{"-"};
}

void TestDragItem::itemsInDropOrder()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QStringList, files);
    const auto data = dropData(urls, QStringLiteral("dragged text"));
    DragItem item(*data);
    QCOMPARE(walk(item), files);
    QVERIFY(!item.NextItem()); // stays on the last item
    QCOMPARE(item.Text(), QStringLiteral("dragged text"));
}

void TestDragItem::outlivesItsDropData()
{
    auto data = dropData({QUrl::fromLocalFile(QStringLiteral("/pictures/a.png"))});
    DragItem item(*data);
    // The drop data is destroyed before the item is queried, so DragItem must keep what it needs
    // rather than refer back to the data.
    data.reset();
    QVERIFY(item.FolderItemAvailable());
    QCOMPARE(item.FolderItem()->Name(), QStringLiteral("a.png"));
}

void TestDragItem::dropTargetAcceptsOnlyItsTypes()
{
    FileType pictures;
    pictures.Name = QStringLiteral("PicTypesMac");
    pictures.Extensions = QStringLiteral(".bmp;.gif;.jpg;.pct;.png;.tga;.tif;.pdf");
    // The type must be registered before carriesFileOfType can find it by name.
    pictures.Register();

    const QUrl png = QUrl::fromLocalFile(QStringLiteral("/pictures/A.PNG"));
    const QUrl text = QUrl::fromLocalFile(QStringLiteral("/pictures/notes.txt"));
    const QUrl remote(QStringLiteral("http://example.org/a.png"));
    // The upper-case A.PNG still matches .png.
    QVERIFY(DragItem::carriesFileOfType(*dropData({png}), pictures.Name));
    // One matching file is enough, even when it comes after one that does not match.
    QVERIFY(DragItem::carriesFileOfType(*dropData({text, png}), pictures.Name));
    QVERIFY(!DragItem::carriesFileOfType(*dropData({text}), pictures.Name));
    QVERIFY(!DragItem::carriesFileOfType(*dropData({remote}), pictures.Name));
    // Text that names a picture is not a file.
    QVERIFY(!DragItem::carriesFileOfType(*dropData({}, QStringLiteral("a.png")), pictures.Name));
    // A type name that is not registered accepts nothing.
    QVERIFY(!DragItem::carriesFileOfType(*dropData({png}), QStringLiteral("Sounds")));
}

// Nothing here needs a GUI, so no QGuiApplication is created.
QTEST_GUILESS_MAIN(TestDragItem)
#include "tst_dragitem.moc"
