#include "engine/window/run/ContinueLastRun.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QCheckBox>
#include <QLineEdit>

#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/identify/ResumeListWriter.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"

namespace glyphnote {

namespace {

// The restored run, until the next run takes it.
struct Restored
{
    bool canGoOn = false; // the list told where the run stopped, and its picture came back
    std::weak_ptr<Picture> picture; // not kept alive for this: a picture gone is another picture
    QString character;
    bool symbolMode = false;
    std::optional<QString> lastFinished;
    std::vector<Glyphnote> rows;
};

std::optional<Restored> g_restored;

} // namespace

bool continueLastRun()
{
    g_restored.reset();
    const std::optional<ResumeListFormat::RunMark> mark = std::exchange(Fonts::lastrun, std::nullopt);
    if (Fonts::lastfile.isEmpty() && Fonts::lastletter.isEmpty() && Fonts::fontlist.empty())
        return false;
    MainWindow *main = MainWindow::instance();
    // A picture file that has gone since is named, not asked for: the open
    // dialog would only stand in the way of the saved results.
    const FolderItemPtr file = Fonts::lastfile.isEmpty() ? nullptr : FolderItem::fromPath(Fonts::lastfile);
    const bool pictureGone = file && (!file->Exists() || file->Directory());
    PicturePtr picture;
    if (file && !pictureGone) {
        picture = main->openScan(file);
        main->setScannedpic(picture);
    }
    if (!Fonts::lastletter.isEmpty())
        main->EditField1->setText(Fonts::lastletter);
    // The rows are of the crashed run's mode.
    if (mark)
        main->SymbolModeCB->setChecked(mark->symbolMode);

    MatchList *results = MatchList::instance();
    results->matchChar = Fonts::lastletter;
    for (const Glyphnote &record : Fonts::fontlist)
        results->addFont(record.Name, record.Match);

    // Identify goes on with the run where the list tells where it stopped; an
    // older list does not, and the next run starts afresh.
    g_restored = Restored{mark && picture && !Fonts::lastletter.isEmpty(),
                          picture,
                          Fonts::lastletter,
                          mark && mark->symbolMode,
                          mark ? mark->lastFinished : std::nullopt,
                          Fonts::fontlist};
    if (pictureGone)
        MsgBox(lostPictureMessage(file->AbsolutePath()));
    return true;
}

QString lostPictureMessage(const QString &path)
{
    return QStringLiteral("The picture \u201C%1\u201D that Glyphnote was identifying when it quit cannot be found. "
                          "The results found before then are listed again.")
        .arg(path);
}

bool hasRestoredRun()
{
    return g_restored.has_value();
}

RunStart RunStart::take(const PicturePtr &picture, const QString &character, bool symbolMode)
{
    RunStart start;
    start.m_symbolMode = symbolMode;
    const std::optional<Restored> restored = std::exchange(g_restored, std::nullopt);
    if (!restored)
        return start;
    if (!restored->canGoOn || !picture || restored->picture.lock() != picture || restored->character != character
        || restored->symbolMode != symbolMode) {
        start.m_dropsRestored = true;
        return start;
    }
    start.m_continues = true;
    start.m_lastFinished = restored->lastFinished;
    start.m_rows = restored->rows;
    return start;
}

void RunStart::showResultWindow() const
{
    // The restored results may still wait to be listed, where emptying the
    // list would not reach them: a run afresh gets a new window.
    if (m_dropsRestored && hasImplicitInstance<MatchList>())
        MatchList::instance()->Close();
    const bool wasOpen = hasImplicitInstance<MatchList>();
    MatchList *results = MatchList::instance();
    results->Show();
    if (!m_continues) {
        results->clearList();
    } else if (!wasOpen) {
        // Closed since the results were restored, and with it they were dropped.
        for (const Glyphnote &row : m_rows)
            results->addFont(row.Name, row.Match);
    }
}

void RunStart::startResumeList(ResumeListWriter &writer) const
{
    if (m_continues)
        writer.start(m_symbolMode, m_rows, m_lastFinished);
    else
        writer.start(m_symbolMode);
}

int RunStart::firstFamily(const QStringList &families) const
{
    if (!m_continues || !m_lastFinished)
        return 0;
    const auto after = std::upper_bound(families.cbegin(), families.cend(), *m_lastFinished,
                                        [](const QString &name, const QString &family) {
                                            return Identify::compareNames(name, family) < 0;
                                        });
    return int(after - families.cbegin());
}

} // namespace glyphnote
