// The modes of glyphnote-bench; each takes the arguments after its name.
#pragma once

#include <QStringList>

namespace glyphnote::bench {

int runPrimitives(const QStringList &args);
int runIdentify(const QStringList &args);
int runSpeed(const QStringList &args);
// Makes its own application object from the whole command line.
int runRuns(int &argc, char **argv);

} // namespace glyphnote::bench
