// The identification run: MainWindow::recognize renders the character (or, in
// symbol mode, all 256 codes) in every font family, scores each rendering
// against the current picture through the identification core and hands the
// results to the result window. It runs on the UI thread, lets events through
// every 30 families and at least every quarter of a second (RunEventPoints),
// stops on Ctrl+., a stop request or a quit, keeps the crash log's record and
// the resume list current while it works.

#include <algorithm>
#include <cstdint>
#include <optional>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/settings/AppGlobals.h"
#include "app/settings/Localize.h"
#include "app/settings/RegGlobals.h"
#include "engine/identify/CharacterScore.h"
#include "engine/identify/CrashLog.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/identify/ResumeListWriter.h"
#include "engine/identify/RunText.h"
#include "engine/pictures/PictureRoutines.h"
#include "engine/window/ProgWin.h"
#include "engine/window/run/ContinueLastRun.h"
#include "engine/window/run/FontsActivation.h"
#include "engine/window/run/RunEventPoints.h"
#include "framework/core/Events.h"
#include "framework/core/Messages.h"
#include "framework/core/RuntimeException.h"
#include "framework/ui/Beep.h"
#include "framework/ui/LongOperation.h"
#include "framework/ui/MessageDialog.h"
#include "framework/ui/UserCancelled.h"
#include "ui/MainWindow.h"
#include "ui/MatchListLink.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

namespace glyphnote {

namespace {

// The resume list of the run at work; a run started inside another run's
// event processing puts its own in place and restores the outer one.
ResumeListWriter *g_resumeList = nullptr;

class ResumeListScope
{
public:
    explicit ResumeListScope(ResumeListWriter &writer)
        : m_previous(g_resumeList)
    {
        g_resumeList = &writer;
    }
    ~ResumeListScope() { g_resumeList = m_previous; }
    ResumeListScope(const ResumeListScope &) = delete;
    ResumeListScope &operator=(const ResumeListScope &) = delete;

private:
    ResumeListWriter *m_previous;
};

// The low-contrast question; true when the user chose to continue.
bool continuePastLowContrast()
{
    MessageDialog dialog;
    dialog.Message = Localize::kRecognizeMessage();
    dialog.Explanation = Localize::kRecognizeExplanation();
    dialog.ActionButton.Caption = Localize::kContinue();
    dialog.CancelButton.Caption = RegGlobals::kCancel();
    dialog.CancelButton.Visible = true;
    return dialog.ShowModal() == &dialog.ActionButton;
}

QString pathOf(const FolderItemPtr &file)
{
    return file ? file->AbsolutePath() : QString();
}

// The status line is written for every family, but nothing paints it while
// the run holds the thread between its event points: it is repainted here, a
// few times a second, without letting any other event through.
class StatusRepaint
{
public:
    explicit StatusRepaint(QLabel &label)
        : m_label(label)
    {
        m_sinceRepaint.start();
    }

    void showNow()
    {
        if (m_sinceRepaint.elapsed() < kIntervalMs)
            return;
        m_label.repaint();
        m_sinceRepaint.restart();
    }

private:
    static constexpr qint64 kIntervalMs = 250;
    QLabel &m_label;
    QElapsedTimer m_sinceRepaint;
};

} // namespace

void MainWindow::recognize()
{
    QStringList fonts;
    int i = 0;
    PicturePtr backup;
    bool setRunning = false;
    std::optional<ResumeListWriter> resumeList;

    try {
        if (!scannedpic()) {
            // The open dialog of a run without a picture closes the result
            // window, whatever it brings; results restored after a crash stay
            // until a picture opens, so a cancelled dialog keeps them.
            if (!hasRestoredRun())
                MatchListLink::closeMatchList();
            const std::optional<PicturePtr> chosen = openScannedImage(nullptr);
            // A picture handed over while the dialog was up stays when the
            // dialog brings none; the run ends all the same, as the user
            // cancelled.
            if (chosen)
                setScannedpic(*chosen);
            if (!chosen || !*chosen) {
                Beep();
                return;
            }
        }
        if (!PictureRoutines::hasPixels(scannedpic())) {
            if (!continuePastLowContrast())
                return;
            backup = PictureRoutines::copyPic(scannedpic());
        }
        if (gRunning)
            return;

        gRunning = true;
        setRunning = true;
        // A quit (or closing the main window) asked for at any moment of the
        // run stops it at its next event point and follows once it has ended.
        // The operation keeps that request: clearing stopBool below does not
        // undo it.
        const LongOperation operation([this] { stopBool = true; });
        const auto finalSteps = [&] {
            if (backup)
                setScannedpic(PictureRoutines::copyPic(backup));
            gRunning = false;
        };

        if (EditField1->text().isEmpty()) {
            MsgBox(Localize::kNeedChar());
            finalSteps();
            return;
        }
        AppGlobals::gFontCount = std::int32_t(QFontDatabase::families().size());
        ProgWin::setStatus(QStringLiteral("Loading Fonts..."));
        if (AppGlobals::gFontFolder) {
            if (!AppGlobals::gFontFolder->Exists()) {
                MsgBox(Localize::kNoFontFolder());
                gRunning = false;
                return;
            }
            // Activation would find no font in it and the run would go on
            // without them: the user is told which folder, as for a missing one.
            if (!AppGlobals::gFontFolder->IsReadable()) {
                MsgBox(Identify::unreadableFontFolderMessage(AppGlobals::gFontFolder->AbsolutePath()));
                gRunning = false;
                return;
            }
            Fonts::Load(AppGlobals::gFontFolder, 0);
            // Loading lets events through: a picture opened there ends the run,
            // and the status line is left as the new picture's intake left it.
            if (!gRunning) {
                statustext->setText(QString());
                return;
            }
        }
        // A quit that came while the fonts loaded: no family is begun.
        if (operation.stopRequested()) {
            finalSteps();
            return;
        }
        ProgWin::setStatus(Localize::kMatchListMatchingFonts());
        stopBool = false;
        RecogBtn->setEnabled(false);
        EditField1->setEnabled(false);
        // Symbol mode decides how every family is rendered and named: it
        // stays as it is until the run has ended.
        SymbolModeCB->setEnabled(false);
        // After a crash the user may go on with the run that crashed, on its
        // picture, character and mode: from the family after the last it
        // finished, its results kept.
        const RunStart start = RunStart::take(scannedpic(), EditField1->text(), SymbolModeCB->isChecked());
        start.showResultWindow();
        // A row selected while the run works shows this run's character.
        MatchList::instance()->matchChar = EditField1->text();

        fonts = Identify::buildFamilyList();
        const int n = int(fonts.size()) - 1;

        CrashLog::install();
        resumeList.emplace(float(AppGlobals::gMatchThreshold));
        start.startResumeList(*resumeList);
        const ResumeListScope resumeScope(*resumeList);

        StatusRepaint status(*statustext);
        RunEventPoints eventPoints;
        // A picture opened or pasted meanwhile cleared the running flag:
        // nothing more of this run belongs to the picture now shown.
        bool superseded = false;
        // A quit asked for meanwhile: the run leaves at once, inside a family
        // too, since nothing of it outlives the quit.
        bool quitting = false;
        const auto letEventsThrough = [&] {
            DoEvents(0);
            eventPoints.passed();
            superseded = !gRunning || !scannedpic();
            quitting = operation.stopRequested();
        };
        for (i = start.firstFamily(fonts); i <= n; ++i) {
            const QString name = fonts.at(i);
            if (UserCancelled())
                stopBool = true;
            statustext->setText(Identify::statusLine(i, n, name));
            status.showNow();
            if (eventPoints.dueBeforeFamily(i))
                letEventsThrough();
            if (superseded || quitting)
                break;
            if (!inBadArray(name)) {
                const QString character = EditField1->text();
                const QString pictureFile = pathOf(m_pictureFile);
                CrashLog::setCurrent(name, pictureFile, character);
                if (SymbolModeCB->isChecked()) {
                    for (int code = 0; code <= 255 && !superseded && !quitting; ++code) {
                        RenderChar(name, Identify::symbolCharacter(code), scannedpic()->Width(),
                                   scannedpic()->Height());
                        if (eventPoints.dueWithinFamily()) {
                            // Events run outside the family's crash record.
                            CrashLog::clearCurrent();
                            letEventsThrough();
                            CrashLog::setCurrent(name, pictureFile, character);
                        }
                    }
                } else {
                    RenderChar(name, character, scannedpic()->Width(), scannedpic()->Height());
                }
                CrashLog::clearCurrent();
            }
            if (superseded)
                break;
            // A quit may have cut the family short: it is not finished.
            if (quitting)
                break;
            resumeList->familyFinished(name);
            if (UserCancelled() || stopBool)
                break;
        }

        if (superseded) {
            // The new picture keeps its proposed character, and its result
            // window stays closed until it is identified in turn.
            resumeList->finish();
            EditField1->setEnabled(true);
            SymbolModeCB->setEnabled(true);
            RecogBtn->setEnabled(!EditField1->text().isEmpty());
            // The proposal could take no focus while the field was disabled.
            focusCharacterField();
            return;
        }

        // A result window the user closed with no result after it stays
        // closed: a new one would be empty, and reopening it would only undo
        // the close.
        if (hasImplicitInstance<MatchList>()) {
            MatchList *results = MatchList::instance();
            results->matchChar = EditField1->text();
            results->ListBox1->setEnabled(true);
            // A short run can end before the list's timer has moved anything: move the
            // pending results now, so that the row selected is the best of the whole run.
            results->Timer1_Action();
            if (results->ListBox1->ListCount() > 0)
                results->ListBox1->setListIndex(0);
        }
        EditField1->setEnabled(true);
        SymbolModeCB->setEnabled(true);
        statustext->setText(Localize::kComplete() + QLatin1Char('!'));
        EditField1->clear();
        focusCharacterField();
        Beep();
        resumeList->finish();
        finalSteps();
    } catch (const std::exception &error) {
        CrashLog::clearCurrent();
        if (resumeList)
            resumeList->finish();
        if (dynamic_cast<const OutOfBoundsException *>(&error)) {
            MsgBox(Localize::kRestartGlyphnote());
        } else if (fonts.isEmpty()) {
            Beep();
        } else {
            const int at = std::clamp(i, 0, int(fonts.size()) - 1);
            MsgBox(QStringLiteral("An error occurred. The last font was ") + fonts.at(at));
        }
        if (setRunning) {
            gRunning = false;
            EditField1->setEnabled(true);
            SymbolModeCB->setEnabled(true);
            RecogBtn->setEnabled(!EditField1->text().isEmpty());
        }
    }
}

void MainWindow::RenderChar(const QString &name, const QString &ch, int width, int height)
{
    try {
        const std::optional<float> percentage = Identify::scoreCharacter(scannedpic(), name, ch, width, height);
        if (!percentage)
            return;
        const QString resultName = Identify::resultName(name, ch, SymbolModeCB->isChecked());
        // A result window the user closed during the run comes back with this
        // result: a new one, holding only what is reported from now on.
        const bool reopened = !hasImplicitInstance<MatchList>();
        MatchList *results = MatchList::instance();
        if (reopened)
            results->matchChar = EditField1->text();
        results->addFont(resultName, *percentage);
        if (g_resumeList)
            g_resumeList->add(resultName, *percentage);
    } catch (const std::exception &) {
        // This family (or code) gives no result; the run goes on with the next.
    }
}

bool MainWindow::inBadArray(const QString &name)
{
    return Identify::inBadList(name, Fonts::badfonts);
}

} // namespace glyphnote
