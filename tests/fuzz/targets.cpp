#include "tests/fuzz/targets.h"

#include "lib5183/utilities.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "sim/config_manager.h"
#include "tests/support/root_test.h"

#include <csignal>
#include <filesystem>
#include <sys/prctl.h>

namespace {

using Target = void (*)(std::string_view input);

constexpr std::pair<std::string_view, Target> kTargets[] = {
    {"--target=cards", fuzzCards},   {"--target=objects", fuzzObjects},   {"--target=replies", fuzzReplies},
    {"--target=pushes", fuzzPushes}, {"--target=queue", fuzzQueue},       {"--target=pictures", fuzzPictures},
    {"--target=files", fuzzFiles},   {"--target=security", fuzzSecurity}, {"--target=requests", fuzzRequests},
};

Target target = nullptr;

/// The root only links to the build's pictures, and an input can name a file that is then deleted.
void copyPicturesIntoRoot()
{
    const std::filesystem::path link = plat_path("/usr/share/graphics").text;
    const std::filesystem::path pictures = read_symlink(link);
    remove(link);
    copy(pictures, link);
}

void continueInChildUnderRoot()
{
    static std::optional<SimRoot>& root = *new std::optional<SimRoot>(std::in_place);
    copyPicturesIntoRoot();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        return;
    }
    std::signal(SIGINT, SIG_IGN);
    const bool passed = child > 0 && reapChild(child) == 0;
    root.reset();
    _exit(passed ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace

// These two replace the library's, whose pauses would take most of the fuzzer's time.
int NU_Sleep(int /*ticks*/)
{
    return 0;
}

int NU_Sleep_Usec(int /*microseconds*/)
{
    return 0;
}

int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (const auto& [option, function] : kTargets) {
        if (*argc > 1 && option == (*argv)[1])
            target = function;
    }
    require(target != nullptr, "the first argument is --target=NAME");
    continueInChildUnderRoot();
    static const ConfigManager settings("http://127.0.0.1");
    return 0;
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    plat_unlink(kHostLogFile);
    target({reinterpret_cast<const char*>(data), size});
    return 0;
}
