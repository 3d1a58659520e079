// Shared set-up of the result-window tests: a test application whose menu bar
// is the program's MenuBar1, the one main window kept open for the whole test
// program (closing it quits), and character pictures rendered the way the
// identification run renders them (support/RenderedCharacter.h).
#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include "framework/core/Picture.h"
#include "support/LastRun.h"
#include "support/RenderedCharacter.h"
#include "support/ScriptedDialogHost.h"

namespace glyphnote {

class MainWindow;

namespace test {

// The family the run is rendering now (empty between families), as another
// thread sees it: the crash log's armed record, whose first line names it. The
// run's thread may rewrite the record meanwhile, so it is read until two reads
// agree.
QString familyAtWork();

// The main window with a clean run state: no picture, empty character field,
// symbol mode off, empty status text, 300 wide, no result window open.
MainWindow *cleanMainWindow();

// Closes the result window when one is open and lets its deletion happen.
void closeResultWindow();

// Points the application folder (bad-font list, crash log, resume list) at a
// temporary folder for its lifetime, and starts every setting from its default.
class AppFolderScope
{
public:
    AppFolderScope();
    ~AppFolderScope();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// One case of a test of the identification run: a temporary application
// folder, the scripted dialogs, and the main window in a clean state. Made in
// init(), checked with leftovers() and dropped in cleanup().
struct RunCase
{
    RunCase();
    ~RunCase();
    RunCase(const RunCase &) = delete;
    RunCase &operator=(const RunCase &) = delete;

    // Empty when every queued answer was used, no dialog came unasked and no
    // run is at work; otherwise what was left over.
    QString leftovers();

    AppFolderScope folder;
    ScriptedDialogScope dialogs;
    MainWindow *main = nullptr;
};

} // namespace test
} // namespace glyphnote

// A test main with the application started up and MenuBar1 as its menu bar.
// Qt's FreeType glyph cache is off: with it, a glyph drawn at one size comes out
// slightly differently after the same font file has drawn text at another size
// (the interface's own text), and a family's rendering would no longer match
// the same rendering made earlier exactly.
#define GLYPHNOTE_RESULTS_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        qputenv("QT_NO_FT_CACHE", "1");                                                                                \
        QStandardPaths::setTestModeEnabled(true);                                                                      \
        glyphnote::TestApplication app(argc, argv);                                                                    \
        app.setMenuBar(glyphnote::MenuBar1::instance());                                                               \
        app.startUp();                                                                                                 \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
