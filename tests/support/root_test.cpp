/*
 * Helpers for tests that read the telephone's logs, wait for conditions, run children and arrange
 * file rights. Paths of the telephone go through plat_path before the system or std::filesystem
 * sees them. A child from forkChild can give up its rights with dropCapabilities or
 * becomeAnotherUser while the test process keeps its own, and reapChild then brings back the
 * child's result.
 */
#include "tests/support/root_test.h"

#include "base/scope.h"
#include "lib5183/config.h"
#include "lib5183/event_manager.h"
#include "platform/host/host.h"
#include "platform/platform.h"

#include <csignal>
#include <filesystem>
#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>

RootTest::~RootTest()
{
    // This body runs before the root member is destroyed, so the root still exists here.
    unsubscribeFromEventManager(EVMGR_CLASS_ALL);
    unsetenv("PHONE_PATIENCE_PERCENT");  // a test that cut the patience with peers would cut it for the next
    cleanup();
}

std::string logText()
{
    return readFile(kHostLogFile);
}

std::string deviceJournal()
{
    return readFile(kHostDeviceJournal);
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tried before the deadline is checked, so even a limit of zero tries it
    // once. Pauses grow by 1 ms up to 20 ms.
    for (auto pause = 1ms; !condition(); pause = std::min(pause + 1ms, 20ms)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

bool waitForLog(std::string_view text)
{
    return waitFor([&] { return logText().find(text) != std::string::npos; });
}

pid_t forkChild(const std::function<int()>& body)
{
    const pid_t test = getpid();
    const pid_t child = fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (child > 0)
        return child;
    // Linux ties this signal to the thread that forked, so the child also dies when only that
    // thread ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != test)  // the test ended before the request took hold
        _exit(EXIT_FAILURE);
    // _exit skips the destructors and exit handlers copied from the test, which would otherwise
    // clean up under it.
    _exit(body());
}

int reapChild(pid_t child)
{
    int status = 0;
    retryOnSignal([&] { return waitpid(child, &status, 0); });
    // An exit status of 3 gives 3; an end by SIGKILL gives -9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool dropCapabilities()
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(SYS_capset, &header, none) == 0;
}

void openToEveryone(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(plat_path("/").text).parent_path();
    const fs::path mapped = plat_path(folder.c_str()).text;
    // Every folder from the parent up to the mapped root needs the execute bit, or another user
    // could not reach the opened one.
    for (fs::path above = mapped.parent_path(); above.has_relative_path(); above = above.parent_path()) {
        fs::permissions(above, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
        if (above == root)
            break;
    }
    fs::permissions(mapped, fs::perms::all | fs::perms::sticky_bit);
}

bool becomeAnotherUser()
{
    constexpr uid_t kNobody = 65534;
    // The groups go first, since without root's user id the process may no longer change them.
    // Setting the saved ids too leaves no way back.
    return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
           setresuid(kNobody, kNobody, kNobody) == 0;
}

int fileMode(const std::string& path)
{
    struct stat status = {};
    return stat(plat_path(path.c_str()).text, &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

void linkPath(const std::string& link, const std::string& target)
{
    const std::filesystem::path mapped = plat_path(link.c_str()).text;
    std::filesystem::create_directories(mapped.parent_path());
    // Removes a link itself and not what it points to; a folder that is not empty makes this
    // throw.
    std::filesystem::remove(mapped);
    std::filesystem::create_symlink(plat_path(target.c_str()).text, mapped);
}
