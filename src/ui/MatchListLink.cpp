/*
 * Gives the main window access to the result window's implicit instance. Closing, opening and
 * raising check hasImplicitInstance first, so none of them creates a window.
 */
#include "ui/MatchListLink.h"

#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

namespace glyphnote::MatchListLink {

void closeMatchList()
{
    // Asking the accessor would first make a window only to close it again.
    if (hasImplicitInstance<MatchList>())
        MatchList::instance()->Close();
}

QWidget *openMatchList()
{
    return hasImplicitInstance<MatchList>() ? MatchList::instance() : nullptr;
}

void raiseMatchList()
{
    if (hasImplicitInstance<MatchList>() && MatchList::instance()->isVisible())
        MatchList::instance()->raise();
}

void printSamples()
{
    // Unlike the calls above, this goes through the accessor unchecked, which makes a result
    // window when none is open.
    MatchList::instance()->PrintSamples();
}

std::optional<bool> hasSelection(Window *window)
{
    auto *matches = qobject_cast<MatchList *>(window);
    if (!matches)
        return std::nullopt;
    return matches->ListBox1 && matches->ListBox1->SelCount() > 0;
}

bool isResultWindow(const QWidget *window)
{
    return qobject_cast<const MatchList *>(window) != nullptr;
}

} // namespace glyphnote::MatchListLink
