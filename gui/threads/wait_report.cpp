#include "gui/threads/wait_report.h"

#include "base/format.h"
#include "base/text.h"
#include "platform/platform.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr std::size_t kNamedLocks = 8;
constexpr std::size_t kPolledShown = 4;
/// Room for a line of the kernel's tables, and for where a descriptor's link points; longer ones are cut.
constexpr std::size_t kProcLineSize = 256;
/// A thread that holds a lock is described too, but not the one that it waits for in turn.
constexpr int kHolderDepth = 1;
/// Where glibc keeps the kernel's id of a mutex's holder: after the lock word and the recursion count.
constexpr std::size_t kMutexOwnerOffset = 2 * sizeof(int);

struct NamedLock {
    std::atomic<const void*> address;
    std::atomic<const char*> name;
};
std::array<NamedLock, kNamedLocks> namedLocks;

/// What the first argument of a system call names.
enum class Subject { None, Descriptor, PollList, Lock, Semaphores };

struct SystemCall {
    long number;
    const char* name;
    Subject subject;
};

constexpr SystemCall kSystemCalls[] = {
    {SYS_read, "read", Subject::Descriptor},
    {SYS_write, "write", Subject::Descriptor},
    {SYS_openat, "openat", Subject::None},
    {SYS_fcntl, "fcntl", Subject::Descriptor},
#ifdef SYS_fcntl64
    {SYS_fcntl64, "fcntl", Subject::Descriptor},
#endif
    {SYS_flock, "flock", Subject::Descriptor},
    {SYS_ioctl, "ioctl", Subject::Descriptor},
    {SYS_connect, "connect", Subject::Descriptor},
    {SYS_accept4, "accept", Subject::Descriptor},
    {SYS_recvfrom, "recvfrom", Subject::Descriptor},
    {SYS_sendto, "sendto", Subject::Descriptor},
    {SYS_ppoll, "poll", Subject::PollList},
#ifdef SYS_poll
    {SYS_poll, "poll", Subject::PollList},
#endif
    {SYS_pselect6, "select", Subject::None},
    {SYS_futex, "futex", Subject::Lock},
#ifdef SYS_semop
    {SYS_semop, "semop", Subject::Semaphores},
#endif
    {SYS_semtimedop, "semtimedop", Subject::Semaphores},
    {SYS_msgrcv, "msgrcv", Subject::None},
    {SYS_clock_nanosleep, "clock_nanosleep", Subject::None},
#ifdef SYS_nanosleep
    {SYS_nanosleep, "nanosleep", Subject::None},
#endif
    {SYS_wait4, "wait4", Subject::None},
};

/// Reads the program's own memory where another thread may have let go of it meanwhile: a failure, not a fault.
template <typename T>
bool readOwnMemory(std::uintptr_t address, T& out)
{
    iovec local = {&out, sizeof out};
    iovec remote = {reinterpret_cast<void*>(address), sizeof out};  // NOLINT(performance-no-int-to-ptr)
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(sizeof out);
}

/// A path of the telephone, from the one that this machine uses for it.
std::string_view telephonePath(std::string_view path)
{
    const PlatPath rootPath = plat_path("/");
    std::string_view root = rootPath.text;
    root.remove_suffix(root.ends_with('/') ? 1 : 0);
    if (!root.empty() && path.starts_with(root) && path.substr(root.size()).starts_with('/'))
        path.remove_prefix(root.size());
    return path;
}

/// The other end of a socket, as "socket to /var/tmp/..." or "socket to 127.0.0.1:80".
std::string socketName(int fd)
{
    sockaddr_storage peer = {};
    socklen_t size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
        return "an unconnected socket";
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_UNIX) {
        const auto& local = reinterpret_cast<const sockaddr_un&>(peer);
        return "socket to " + std::string(telephonePath(fieldView(local.sun_path)));
    }
    if (peer.ss_family == AF_INET) {
        const auto& internet = reinterpret_cast<const sockaddr_in&>(peer);
        inet_ntop(AF_INET, &internet.sin_addr, text, sizeof text);
        return "socket to " + std::string(text) + ':' + std::to_string(ntohs(internet.sin_port));
    }
    return "a socket";
}

/// The telephone's own path of an open descriptor, or the other end of a socket.
std::string descriptorName(long fd)
{
    const std::string link = formatText("/proc/self/fd/%ld", fd);
    char target[kProcLineSize] = {};
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return "descriptor " + std::to_string(fd);
    const std::string_view name(target, length);
    if (name.starts_with("socket:"))
        return socketName(static_cast<int>(fd));
    return std::string(telephonePath(name));
}

std::string polledNames(std::uintptr_t list, unsigned long count)
{
    std::string names;
    for (unsigned long index = 0; index < std::min<unsigned long>(count, kPolledShown); ++index) {
        pollfd polled = {};
        if (!readOwnMemory(list + index * sizeof polled, polled))
            break;
        names += (names.empty() ? "" : ", ") + (polled.fd < 0 ? std::string("nothing") : descriptorName(polled.fd));
    }
    return names;
}

/// The key of a semaphore set, from the kernel's table of them: "key semid perms nsems ...".
std::string semaphoresName(long set)
{
    if (FILE* table = fopen("/proc/sysvipc/sem", "re")) {
        char line[kProcLineSize];
        long key = 0, id = -1;
        while (fgets(line, sizeof line, table) && !(sscanf(line, "%ld %ld", &key, &id) == 2 && id == set))
            continue;
        fclose(table);
        if (id == set)
            return formatText("semaphores of key 0x%lx", static_cast<unsigned long>(key) & UINT32_MAX);
    }
    return "semaphores " + std::to_string(set);
}

const char* lockName(std::uintptr_t address)
{
    for (const NamedLock& lock : namedLocks) {
        if (reinterpret_cast<std::uintptr_t>(lock.address.load()) == address)
            return lock.name;
    }
    return nullptr;
}

std::string describeThread(int id, int depth);

/// The lock's name, and the thread that holds it when it is a mutex of one of this process's threads.
std::string lockDescription(std::uintptr_t address, int depth)
{
    const char* name = lockName(address);
    std::string text = name ? name : "a lock";
    int holder = 0;
    if (!readOwnMemory(address + kMutexOwnerOffset, holder) || holder <= 0)
        return text;
    if (const char* thread = GUI_threadNameOfId(holder)) {
        text += std::string(", held by ") + thread;
        if (depth > 0)
            text += ' ' + describeThread(holder, depth - 1);
    }
    return text;
}

std::string subjectOf(const SystemCall& call, const std::array<unsigned long, 2>& arguments, int depth)
{
    switch (call.subject) {
    case Subject::Descriptor: return descriptorName(static_cast<long>(arguments[0]));
    case Subject::PollList: return polledNames(arguments[0], arguments[1]);
    case Subject::Lock: return lockDescription(arguments[0], depth);
    case Subject::Semaphores: return semaphoresName(static_cast<long>(arguments[0]));
    case Subject::None: break;
    }
    return {};
}

/// From the kernel's line "number arguments... stack program-counter", or "running".
std::string describeThread(int id, int depth)
{
    const std::string path = formatText("/proc/self/task/%d/syscall", id);
    char line[kProcLineSize] = {};
    if (FILE* file = fopen(path.c_str(), "re")) {
        [[maybe_unused]] const bool read = fgets(line, sizeof line, file) != nullptr;
        fclose(file);
    }
    long number = 0;
    std::array<unsigned long, 2> arguments = {};
    if (std::string_view(line).starts_with("running"))
        return "running";
    if (sscanf(line, "%ld %lx %lx", &number, &arguments[0], &arguments[1]) < 1)
        return {};
    if (number < 0)
        return "outside a system call";
    const auto* call = std::ranges::find(kSystemCalls, number, &SystemCall::number);
    if (call == std::end(kSystemCalls))
        return "in system call " + std::to_string(number);
    const std::string subject = subjectOf(*call, arguments, depth);
    return std::string("in ") + call->name + (subject.empty() ? "" : " on " + subject);
}

}  // namespace

void GUI_nameLock(const void* lock, const char* name)
{
    for (NamedLock& slot : namedLocks) {
        const void* free = nullptr;
        if (slot.address.compare_exchange_strong(free, lock)) {
            slot.name = name;
            return;
        }
    }
}

std::string GUI_describeWait(GuiThread thread)
{
    const int id = GUI_threadId(thread);
    return id > 0 ? describeThread(id, kHolderDepth) : std::string();
}
