#include "engine/window/run/ContinueLastRun.h"

#include <QLineEdit>

#include "engine/identify/Fonts.h"
#include "framework/core/FolderItem.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"

namespace glyphnote {

bool continueLastRun()
{
    if (Fonts::lastfile.isEmpty() && Fonts::lastletter.isEmpty() && Fonts::fontlist.empty())
        return false;
    MainWindow *main = MainWindow::instance();
    // A picture file that has gone since is not asked for again: the open
    // dialog would only stand in the way of the saved results.
    const FolderItemPtr file = Fonts::lastfile.isEmpty() ? nullptr : FolderItem::fromPath(Fonts::lastfile);
    if (file && file->Exists() && !file->Directory())
        main->setScannedpic(main->openScan(file));
    if (!Fonts::lastletter.isEmpty())
        main->EditField1->setText(Fonts::lastletter);

    MatchList *results = MatchList::instance();
    results->matchChar = Fonts::lastletter;
    for (const Glyphnote &record : Fonts::fontlist)
        results->addFont(record.Name, record.Match);
    return true;
}

} // namespace glyphnote
