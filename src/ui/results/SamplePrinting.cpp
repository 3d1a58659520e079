// MatchList's sample sheets: for each selected row a label line and a sample
// text at 36 points in that font, broken to the page's width, font after font
// down the page, with the web address and the program's version at the foot
// of every page. Page setup is asked once per run (AppGlobals::ps).

#include "ui/results/MatchList.h"

#include "app/settings/AppGlobals.h"
#include "app/settings/Localize.h"
#include "framework/core/Conversion.h"
#include "framework/core/Graphics.h"
#include "framework/services/PrinterSetup.h"
#include "framework/ui/Application.h"
#include "ui/controls/UnavailableFamily.h"
#include "ui/results/MatchListBox.h"
#include "ui/results/ResultRules.h"

namespace glyphnote {

namespace {

QString shortVersion()
{
    const Application *app = Application::instance();
    return app ? app->ShortVersion() : QString();
}

} // namespace

void MatchList::PrintSamples()
{
    QStringList fonts;
    QStringList matches;
    for (int row = 0; row < ListBox1->ListCount(); ++row) {
        if (ListBox1->Selected(row)) {
            fonts << ListBox1->List(row);
            matches << ListBox1->Cell(row, 1);
        }
    }

    if (!AppGlobals::ps) {
        AppGlobals::ps = std::make_shared<PrinterSetup>();
        if (!AppGlobals::ps->PageSetupDialog())
            return;
    }
    const std::shared_ptr<Graphics> job = OpenPrinterDialog(AppGlobals::ps, nullptr);
    if (!job)
        return;
    Graphics &g = *job;

    const QString sample = Results::sampleTextFor(AppGlobals::gSampleType, AppGlobals::gSampleCustomText);
    const int top = printHeader(g) + 36;
    int y = top;
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        const QString &cell = fonts.at(i);
        // A symbol-mode row names "family: character"; the sample is set in the
        // family. A family gone since its run would print in a stand-in face
        // under its name: the notice takes the sample's place, in the label's font.
        QString family = familyOf(cell);
        QString blockText = sample;
        int blockSize = 36;
        if (UnavailableFamily::isUnavailable(family)) {
            family = QStringLiteral("Arial");
            blockText = UnavailableFamily::notice();
            blockSize = 12;
        }
        g.TextSize = blockSize;
        g.TextFont = family;
        const QString text = choptext(g, blockText);
        const int h = g.StringHeight(text, g.Width());
        // A block taller than a page starts on the page it is on when that page
        // holds no sample yet, rather than leaving a page with only its footer.
        if (Results::needsNewPage(g.Height(), y, h) && y != top) {
            g.NextPage();
            y = printHeader(g) + 36;
        }
        const int labelY = y;
        g.TextSize = 12;
        g.TextFont = QStringLiteral("Arial");
        g.DrawString(cell + QStringLiteral(" - ") + matches.at(i) + QLatin1Char(' ') + Localize::kMatch(), 0, y);
        g.TextSize = 36;
        y += g.StringHeight(cell, g.Width());
        g.TextSize = blockSize;
        g.TextFont = family;
        // A block taller than a page goes on over the next pages, each with its
        // footer; a block that fits is one part, drawn where it always was.
        const auto partHeight = [&g](const QString &part) { return g.StringHeight(part, g.Width()); };
        const QStringList parts = Results::pageParts(text, g.Height(), labelY, top, partHeight);
        for (qsizetype part = 0; part < parts.size(); ++part) {
            if (part > 0) {
                g.NextPage();
                y = printHeader(g) + 36;
                g.TextSize = blockSize;
                g.TextFont = family;
            }
            g.DrawString(parts.at(part), 0, y);
        }
        y += parts.size() == 1 ? h : partHeight(parts.last());
    }
}

std::int32_t MatchList::printHeader(Graphics &g)
{
    g.TextSize = 12;
    g.TextFont = QStringLiteral("Arial");
    const std::int32_t h1 = centerString(g, Results::productWebAddress(), g.Height() - 3);
    centerString(g, QStringLiteral("Glyphnote v") + shortVersion(), g.Height() - h1);
    return 0;
}

std::int32_t MatchList::centerString(Graphics &g, const QString &s, std::int32_t y)
{
    const std::int32_t w = toInt32(g.StringWidth(s));
    const std::int32_t x = toInt32((g.Width() - w) / 2.0);
    g.DrawString(s, x, y);
    return g.StringHeight(s, g.Width());
}

QString MatchList::choptext(Graphics &g, const QString &s)
{
    return Results::chopLines(s, g.Width(), [&g](const QString &text) { return toInt32(g.StringWidth(text)); });
}

} // namespace glyphnote
