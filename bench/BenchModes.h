// The modes of glyphnote-bench; each takes the arguments after its name.
#pragma once

#include <QStringList>

#include "framework/core/Picture.h"

namespace glyphnote::bench {

int runPrimitives(const QStringList &args);
int runIdentify(const QStringList &args);
int runSpeed(const QStringList &args);
// Makes its own application object from the whole command line.
int runRuns(int &argc, char **argv);

// text in family as the run scores it for a w x h picture: a picture that
// family matches perfectly.
PicturePtr preparedLike(const QString &family, const QString &text, int w, int h);

} // namespace glyphnote::bench
