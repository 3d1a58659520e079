#include "app/Startup.h"

int main(int argc, char *argv[])
{
    return glyphnote::_Main(argc, argv);
}
