// Page setup and the start of a print job. A PrinterSetup holds the printer
// with the user's page choices for the whole run (AppGlobals::ps keeps one);
// OpenPrinterDialog asks for the job through the dialog host and hands back a
// Graphics that draws on the printed pages in points. Relies on
// framework/ui/DialogHost for both dialogs.
#pragma once

#include <memory>

class QPrinter;
class QWidget;

namespace glyphnote {

class Graphics;

class PrinterSetup
{
public:
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup &) = delete;
    PrinterSetup &operator=(const PrinterSetup &) = delete;

    // Shows the page-setup dialog; true when the user confirmed it.
    bool PageSetupDialog();

    // The printable area and the whole page, in points.
    int Width() const;
    int Height() const;
    int PageWidth() const;
    int PageHeight() const;

    QPrinter &printer() { return *m_printer; }
    const std::shared_ptr<QPrinter> &sharedPrinter() const { return m_printer; }

private:
    std::shared_ptr<QPrinter> m_printer;
};

// Shows the print dialog for setup (a fresh setup when nil) and starts the job.
// The result draws on the printable area of the pages, one unit a point, with
// Width and Height the area's size; NextPage starts a new page; the job is
// finished and handed to the printer when the last reference is released.
// nullptr when the user cancels or the printer cannot start the job.
std::shared_ptr<Graphics> OpenPrinterDialog(const std::shared_ptr<PrinterSetup> &setup, QWidget *parent = nullptr);

// Printer units per point at a printer resolution in dots per inch.
double pointScale(int dotsPerInch);

} // namespace glyphnote
