// The program as a user runs it, for tst_resumedrun: it opens a picture file
// and identifies "A" in symbol mode over the families named (every other one
// is on the bad-font list), and dies of SIGSEGV while the run renders the
// crash family, as a broken font would make it die. The resume list is
// written after every family.
//   resumedrun_child APPLICATION-FOLDER PICTURE-FILE CRASH-FAMILY FAMILY...
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <QCheckBox>
#include <QLineEdit>
#include <QStandardPaths>

#include "app/MenuBar1.h"
#include "engine/identify/CrashLog.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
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
    if (argc < 5)
        return 2;
    setApplicationFolderForTesting(QString::fromLocal8Bit(argv[1]));
    const QString picture = QString::fromLocal8Bit(argv[2]);
    const QByteArray crashRecord = QByteArray(argv[3]) + '\n';
    QStringList chosen;
    for (int i = 4; i < argc; ++i)
        chosen << QString::fromLocal8Bit(argv[i]);

    TestApplication app(argc, argv);
    app.setMenuBar(MenuBar1::instance());
    app.startUp();
    ResumeListWriter::setWriteIntervalMs(0);
    QStringList others = Identify::buildFamilyList();
    for (const QString &family : std::as_const(chosen))
        others.removeAll(family);
    Fonts::badfonts = others;

    MainWindow *main = MainWindow::instance();
    main->setScannedpic(main->openScan(FolderItem::fromPath(picture)));
    if (!main->scannedpic())
        return 3;
    main->EditField1->setText(QStringLiteral("A"));
    main->SymbolModeCB->setChecked(true);

    // The crash: as soon as the crash record names the family, the run is
    // rendering it (a family takes far longer than this look), and the
    // signal ends the process there.
    std::atomic<bool> runEnded{false};
    std::thread crash([&] {
        while (!runEnded.load()) {
            if (CrashLog::armedRecord().startsWith(crashRecord))
                std::raise(SIGSEGV);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    main->_FontRecognize_Action();
    runEnded = true;
    crash.join();
    return 4; // the run should not have ended
}
