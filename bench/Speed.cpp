#include "BenchModes.h"

#include <cstdio>

namespace glyphnote::bench {

int runSpeed(const QStringList &args)
{
    (void)args;
    std::fprintf(stderr, "not built yet\n");
    return 1;
}

} // namespace glyphnote::bench
