// Stands in for libFuzzer in the ordinary builds: runs a target once on every file of a folder.
//
//   fuzzer --target=NAME FOLDER
#include "tests/fuzz/targets.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    require(argc == 3, "the arguments are --target=NAME FOLDER");
    LLVMFuzzerInitialize(&argc, &argv);
    const std::set<fs::path> files(fs::directory_iterator(argv[2]), {});
    for (const fs::path& file : files) {
        std::fprintf(stderr, "%s\n", file.c_str());
        std::ifstream stream(file, std::ios::binary);
        const std::vector<std::uint8_t> input(std::istreambuf_iterator<char>(stream), {});
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    return files.empty() ? EXIT_FAILURE : EXIT_SUCCESS;
}
