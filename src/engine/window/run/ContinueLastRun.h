// Continuing where a crashed run left off. When the user answered Yes to the
// start-up question about the crash log, Fonts::lastfile, Fonts::lastletter,
// Fonts::fontlist and Fonts::lastrun hold the crashed run's picture file,
// character, results, mode and last finished family; continueLastRun reopens
// the picture, puts the character and the mode back and shows the results.
// The next identification run on that picture, character and mode (RunStart)
// goes on with the family after the last finished one, keeping those results;
// any other run starts afresh. UI thread only.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "engine/identify/Glyphnote.h"
#include "framework/core/Picture.h"

namespace glyphnote {

class ResumeListWriter;

// Does nothing (and returns false) when there is nothing to continue. The
// saved results are handed to the result window, whose timer lists them; a
// picture file that cannot be found is named in a message. Called once, after
// the main window has opened.
bool continueLastRun();

// The message naming the crashed run's picture file when it cannot be found.
QString lostPictureMessage(const QString &path);

// True while results that continueLastRun restored wait for the next run.
bool hasRestoredRun();

// How an identification run begins: afresh, or going on with the run that
// continueLastRun restored.
class RunStart
{
public:
    // For a run about to start on picture, character and mode: it goes on
    // with the restored run when all three are those restored (the list told
    // its mode and a picture came back); otherwise it starts afresh. Either
    // way the restored run is forgotten, so only the first run can go on with it.
    static RunStart take(const PicturePtr &picture, const QString &character, bool symbolMode);

    bool continues() const { return m_continues; }
    // Shows the result window: emptied for a run afresh; for a run that goes
    // on, with the restored results (listed again if it was closed since).
    void showResultWindow() const;
    // Starts the run's resume list, with the restored results and last finished
    // family of a run that goes on.
    void startResumeList(ResumeListWriter &writer) const;
    // The position in families (sorted as the run sorts them) of the run's
    // first family: 0, or the first after the last family the restored run
    // finished.
    int firstFamily(const QStringList &families) const;

private:
    bool m_symbolMode = false;
    bool m_continues = false;
    bool m_dropsRestored = false; // a run afresh after results were restored
    std::optional<QString> m_lastFinished;
    std::vector<Glyphnote> m_rows;
};

} // namespace glyphnote
