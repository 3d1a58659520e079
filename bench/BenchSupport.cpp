/*
 * Shared helpers of the bench modes: a glyph rendered, trimmed and squished to w x h the way a
 * family's comparison picture is made, a parser for WxH sizes, and a message-box handler that
 * prints to stderr and answers OK.
 */
#include "BenchSupport.h"

#include <cstdio>

#include <QStringList>

#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Messages.h"

namespace glyphnote::bench {

PicturePtr preparedLike(const QString &family, const QString &text, int w, int h)
{
    return PictureRoutines::squish(
        PictureRoutines::TrimPicture(PictureRoutines::RenderText(w, h, family, text, true, 127, 1.0f)), w, h);
}

bool parseSize(const QString &text, int &w, int &h)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    // "60x80" gives 60 and 80. "60x" and "axb" both fail because a side that is not a number
    // converts to 0, and "1x2x3" fails on its part count.
    if (parts.size() != 2 || parts.at(0).toInt() <= 0 || parts.at(1).toInt() <= 0)
        return false;
    w = parts.at(0).toInt();
    h = parts.at(1).toInt();
    return true;
}

void messagesToStandardError()
{
    setMsgBoxHandler([](const QString &text, int, const QString &) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(kAnswerOk);
    });
}

} // namespace glyphnote::bench
