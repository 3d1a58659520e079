// main() of a fuzz target built without libFuzzer: feeds every file of the
// folders named on the command line (the target's corpus and its saved
// crashes) to the entry point, in name order, so ctest replays each of them.
// A folder that does not exist is passed over; the run fails when no input
// was found at all, so a mistyped path cannot pass as an empty replay.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

std::vector<std::filesystem::path> inputsIn(const std::filesystem::path &place)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) {
        files.push_back(place);
        return files;
    }
    if (!std::filesystem::is_directory(place, error))
        return files;
    for (const auto &entry : std::filesystem::directory_iterator(place, error)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int replayed = 0;
    double slowest = 0;
    std::string slowestName;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path &file : inputsIn(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            const auto start = std::chrono::steady_clock::now();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds > slowest) {
                slowest = seconds;
                slowestName = file.filename().string();
            }
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no inputs found in the folders given\n");
        return 1;
    }
    std::fprintf(stderr, "replayed %d inputs; slowest %s (%.3f s)\n", replayed, slowestName.c_str(), slowest);
    return 0;
}
