// The program as a user runs it, for tst_crashedrun: it opens a picture file
// (and, when asked, pastes another picture over it), then identifies "A" in
// symbol mode until the test ends it with a fatal signal in the middle of a
// family. The resume list is written at every result.
//   crashedrun_child APPLICATION-FOLDER PICTURE-FILE [PASTED-PICTURE-FILE]
#include <QClipboard>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>

#include "app/MenuBar1.h"
#include "engine/identify/ResumeListWriter.h"
#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/TestApplication.h"
#include "ui/MainWindow.h"

using namespace glyphnote;

int main(int argc, char *argv[])
{
    qputenv("QT_NO_FT_CACHE", "1");
    QStandardPaths::setTestModeEnabled(true);
    if (argc < 3)
        return 2;
    setApplicationFolderForTesting(QString::fromLocal8Bit(argv[1]));
    const QString picture = QString::fromLocal8Bit(argv[2]);
    const QString pasted = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    TestApplication app(argc, argv);
    app.setMenuBar(MenuBar1::instance());
    app.startUp();
    ResumeListWriter::setWriteIntervalMs(0);

    MainWindow *main = MainWindow::instance();
    main->setScannedpic(main->openScan(FolderItem::fromPath(picture)));
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setImage(QImage(pasted));
        main->_EditPaste_Action();
    }
    if (!main->scannedpic())
        return 3;
    main->EditField1->setText(QStringLiteral("A"));
    main->SymbolModeCB->setChecked(true);
    main->_FontRecognize_Action();
    return 4; // the run should not have ended
}
