// The platform layer on a development machine: paths, the log and the init process, all under PHONE_ROOT.
#include "platform/platform.h"

#include "base/scope.h"
#include "base/text.h"
#include "platform/host/host.h"

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <net/ethernet.h>
#include <sys/stat.h>
#include <syslog.h>

namespace {

std::atomic<const char*> logIdentity = nullptr;

std::string_view rootFolder()
{
    const std::string_view root = textView(getenv("PHONE_ROOT"));
    if (!root.empty())
        return root;
    fprintf(stderr, "%s: PHONE_ROOT must name the folder of a simulated telephone (./run makes one)\n",
            program_invocation_short_name);
    _exit(EXIT_FAILURE);
}

/// Whether the ".." components of a path would climb out of the root.
bool leavesRoot(std::string_view path)
{
    for (int depth = 0; !path.empty();) {
        const std::string_view component = takeUntil(path, "/");
        if (component == ".." && --depth < 0)
            return true;
        if (component != ".." && component != "." && !component.empty())
            ++depth;
    }
    return false;
}

/// The log stays open, since a line goes out on every key. The log of another root, or one that was removed, is opened
/// onto the same descriptor, so that a line that another thread writes meanwhile still lands in a log.
struct {
    Mutex lock;
    PlatPath path;  ///< under the lock
    std::atomic<int> fd = -1;
} keptLog;

int reopenLog(const PlatPath& path)
{
    UniqueFd opened(open(path.text, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (!opened)
        return -1;
    const std::lock_guard lock(keptLog.lock);
    keptLog.path = path;
    if (keptLog.fd < 0)
        keptLog.fd = opened.release();
    else
        dup3(opened.get(), keptLog.fd, O_CLOEXEC);
    return keptLog.fd;
}

bool isKeptLog(int fd, const PlatPath& path)
{
    const std::lock_guard lock(keptLog.lock);
    return fd >= 0 && std::strcmp(keptLog.path.text, path.text) == 0;
}

/// The descriptor of the log of this root; -1 when it cannot be opened.
int logDescriptor()
{
    const PlatPath path = plat_path(kHostLogFile);
    const int kept = keptLog.fd;
    struct stat file = {};
    if (isKeptLog(kept, path) && fstat(kept, &file) == 0 && file.st_nlink > 0)
        return kept;
    return reopenLog(path);
}

}  // namespace

PlatPath plat_path(const char* path)
{
    const std::string_view root = rootFolder();
    const std::string_view inner = textView(path);
    PlatPath mapped;
    mapped.text[0] = '\0';
    if (inner.empty() || root.size() + 1 + inner.size() >= sizeof mapped.text || leavesRoot(inner))
        return mapped;

    std::size_t length = copyText(mapped.text, root);
    if (!inner.starts_with('/'))
        mapped.text[length++] = '/';
    copyText(std::span(mapped.text).subspan(length), inner);
    return mapped;
}

void host_append(const char* path, const char* text, int length)
{
    const UniqueFd file(plat_open(path, O_WRONLY | O_CREAT | O_APPEND, 0644));
    if (file)
        retryOnSignal([&] { return write(file.get(), text, length); });
}

int plat_signalInit(int signal)
{
    char line[16];
    host_append(kHostInitSignals, line, snprintf(line, sizeof line, "%d\n", signal));
    return 0;
}

int plat_hardwareAddress(const char* interfaceName, std::uint8_t* address)
{
    char text[64];
    snprintf(text, sizeof text, "/sys/class/net/%s/address", interfaceName);
    const UniqueFile file(plat_fopen(text, "re"));
    if (!file || !fgets(text, sizeof text, file.get()))
        return -1;
    std::string_view rest = trimmed(text);
    for (std::uint8_t& byte : std::span(address, ETHER_ADDR_LEN))
        byte = parseNumber<std::uint8_t>(takeUntil(rest, ":"), 16).value_or(0);
    return 0;
}

void plat_openLog(const char* identity)
{
    logIdentity = identity;
}

void plat_log(int priority, const char* format, ...)
{
    if (!(setlogmask(0) & LOG_MASK(LOG_PRI(priority))))
        return;
    const int cause = errno;
    const char* identity = logIdentity;
    char line[1200];
    const int start =
        snprintf(line, sizeof line, "%.32s <%d> ", identity ? identity : program_invocation_short_name, priority);
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line + start, sizeof line - start, format, arguments);
    va_end(arguments);

    int length = static_cast<int>(strlen(line));
    while (line[length - 1] == '\n' || line[length - 1] == '\r')
        --length;
    line[length++] = '\n';
    if (const int fd = logDescriptor(); fd >= 0)
        retryOnSignal([&] { return write(fd, line, length); });
    errno = cause;
}

int plat_peerPatienceMs(int milliseconds)
{
    const int percent = parseNumber(textView(getenv("PHONE_PATIENCE_PERCENT"))).value_or(100);
    return static_cast<int>(std::int64_t{milliseconds} * percent / 100);
}
