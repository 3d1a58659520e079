#include <QByteArray>
#include <QtGlobal>

#include "app/Startup.h"
#include "framework/ui/TerminationSignals.h"

int main(int argc, char *argv[])
{
    // Qt's FreeType glyph cache is shared per font file, so a glyph drawn after the
    // interface's own text at another size can come out a few pixels different.
    // Identification must render every glyph the same way every time.
    qputenv("QT_NO_FT_CACHE", QByteArray("1"));
    // Ending the desktop session or Ctrl+C in a terminal quits as File > Quit does.
    glyphnote::TerminationSignals::quitOnTermination();
    return glyphnote::_Main(argc, argv);
}
