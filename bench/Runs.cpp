// glyphnote-bench runs [--count N] [--size WxH] [--font-folder DIR] [--normal]
// Makes N identification runs in a row, in symbol mode unless --normal, through
// the main window as the Identify button makes them (result window kept open
// between runs), on an 'R' picture, and prints the process's memory after
// each: resident size and the heap in use. What one run leaves behind shows as
// growth from run to run. Last line:
//   runs=N rss_first_mb=M rss_last_mb=M heap_growth_per_run_kb=K
#include "BenchModes.h"
#include "BenchSupport.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

namespace glyphnote::bench {

namespace {

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    const double pages = fields.size() > 1 ? fields.at(1).toDouble() : 0.0;
    return pages * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapInUseMb()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

} // namespace

int runRuns(int &argc, char **argv)
{
    Application app(argc, argv);
    QStringList args = app.arguments().mid(2);
    int count = 30;
    int w = 60;
    int h = 80;
    bool symbolMode = true;
    QString fontFolder;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--normal")) {
            symbolMode = false;
        } else if (arg == QLatin1String("--count") && i + 1 < args.size() && args.at(i + 1).toInt() > 0) {
            count = args.at(++i).toInt();
        } else if (arg == QLatin1String("--font-folder") && i + 1 < args.size()) {
            fontFolder = args.at(++i);
        } else if (arg == QLatin1String("--size") && i + 1 < args.size()) {
            if (!parseSize(args.at(++i), w, h)) {
                std::fprintf(stderr, "--size wants WxH, e.g. 60x80\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: glyphnote-bench runs [--count N] [--size WxH] [--font-folder DIR] [--normal]\n");
            return 2;
        }
    }
    messagesToStandardError();
    // The bad-font list, crash log and resume list of these runs stay out of
    // the bench's own folder.
    QTemporaryDir appFolder;
    setApplicationFolderForTesting(appFolder.path());
    AppGlobals::resetToDefaults();
    if (!fontFolder.isEmpty())
        AppGlobals::gFontFolder = FolderItem::fromPath(fontFolder);

    app.setMenuBar(MenuBar1::instance());
    app.startUp();
    MainWindow *main = MainWindow::instance();
    const QString character = QStringLiteral("R");
    main->setScannedpic(preparedLike(QStringLiteral("Liberation Sans"), character, w, h));
    main->SymbolModeCB->setChecked(symbolMode);

    double firstRss = 0.0;
    double secondHeap = 0.0;
    double lastRss = 0.0;
    double lastHeap = 0.0;
    for (int run = 1; run <= count; ++run) {
        QElapsedTimer timer;
        timer.start();
        main->EditField1->setText(character);
        main->_FontRecognize_Action();
        const qint64 ms = timer.elapsed();
        // What the run handed to later events (deletions, the list's pass).
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lastRss = residentMb();
        lastHeap = heapInUseMb();
        if (run == 1)
            firstRss = lastRss;
        // The first run opens every font and fills the caches: growth counts from the second.
        if (run == 2)
            secondHeap = lastHeap;
        const int rows = MatchList::instance()->ListBox1->ListCount();
        std::printf("run %d rows=%d seconds=%.1f rss_mb=%.1f heap_mb=%.1f\n", run, rows, double(ms) / 1000.0,
                    lastRss, lastHeap);
        std::fflush(stdout);
    }
    const double growthKb = count > 2 ? (lastHeap - secondHeap) * 1024.0 / double(count - 2) : 0.0;
    std::printf("runs=%d rss_first_mb=%.1f rss_last_mb=%.1f heap_growth_per_run_kb=%.0f\n", count, firstRss, lastRss,
                growthKb);
    setApplicationFolderForTesting(QString());
    return 0;
}

} // namespace glyphnote::bench
