/*
 * Wraps one high-resolution QPrinter for page setup and page sizes, and turns a confirmed print
 * dialog into a Graphics that draws in points. The printer is shared, and the returned Graphics'
 * deleter holds it, so the job can outlive the setup.
 */
#include "framework/services/PrinterSetup.h"

#include <QPainter>
#include <QPrinter>

#include "framework/core/Conversion.h"
#include "framework/core/Graphics.h"
#include "framework/ui/DialogHost.h"

namespace glyphnote {

PrinterSetup::PrinterSetup()
    : m_printer(std::make_shared<QPrinter>(QPrinter::HighResolution))
{
}

PrinterSetup::~PrinterSetup() = default;

bool PrinterSetup::PageSetupDialog()
{
    return DialogHost::current().pageSetup(*m_printer);
}

int PrinterSetup::Width() const
{
    // QPrinter::Point gives the rectangle in points whatever the printer's resolution.
    return toInt32(m_printer->pageRect(QPrinter::Point).width());
}

int PrinterSetup::Height() const
{
    return toInt32(m_printer->pageRect(QPrinter::Point).height());
}

int PrinterSetup::PageWidth() const
{
    return toInt32(m_printer->paperRect(QPrinter::Point).width());
}

int PrinterSetup::PageHeight() const
{
    return toInt32(m_printer->paperRect(QPrinter::Point).height());
}

double pointScale(int dotsPerInch)
{
    // At 1200 dpi this gives 1200 / 72 ≈ 16.67 device dots per point; a resolution of zero or less
    // falls back to 1.0, so the scale never becomes zero.
    return dotsPerInch > 0 ? dotsPerInch / 72.0 : 1.0;
}

std::shared_ptr<Graphics> OpenPrinterDialog(const std::shared_ptr<PrinterSetup> &setup, QWidget *parent)
{
    const std::shared_ptr<PrinterSetup> used = setup ? setup : std::make_shared<PrinterSetup>();
    const std::shared_ptr<QPrinter> printer = used->sharedPrinter();
    if (!DialogHost::current().printDialog(*printer, parent))
        return nullptr;

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get()))
        return nullptr;
    // The painter starts at the printable area's corner; scaled, one unit is a point.
    const double scale = pointScale(printer->resolution());
    painter->scale(scale, scale);

    // Released from the unique_ptr so that the deleter below, not this scope, ends and deletes the
    // painter, after the Graphics is gone.
    QPainter *rawPainter = painter.release();
    auto *graphics = new Graphics(rawPainter, used->Width(), used->Height());
    graphics->setNextPageHandler([printer] { printer->newPage(); });
    // Releasing the Graphics ends the job; the printer stays alive until then,
    // even when the setup that held it goes first.
    return std::shared_ptr<Graphics>(graphics, [rawPainter, printer](Graphics *g) {
        delete g;
        rawPainter->end();
        delete rawPainter;
    });
}

} // namespace glyphnote
