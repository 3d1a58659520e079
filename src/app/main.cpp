#include <QByteArray>
#include <QtGlobal>

#include "app/Startup.h"

int main(int argc, char *argv[])
{
    // Qt's FreeType glyph cache is shared per font file, so a glyph drawn after the
    // interface's own text at another size can come out a few pixels different.
    // Identification must render every glyph the same way every time.
    qputenv("QT_NO_FT_CACHE", QByteArray("1"));
    return glyphnote::_Main(argc, argv);
}
