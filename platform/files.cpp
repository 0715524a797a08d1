// The calls that both flavours make alike once a path is mapped.
#include "platform/platform.h"

#include "base/scope.h"

#include <cerrno>
#include <fcntl.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

/// What plat_fopen gives a file that it creates, as open's mode; fopen would let anyone write to it.
constexpr mode_t kNewFileMode = 0644;

/// What follows a file's name while its new contents are written; mkstemp fills in the six letters.
constexpr char kTemporarySuffix[] = ".XXXXXX";
/// A pipe is made in a folder of this name beside its own, which only its maker may enter, and then takes its name.
constexpr char kPipeFolderSuffix[] = ".XXXXXX";
constexpr char kMadePipeName[] = "/pipe";

/// The flags of open that stand for an fopen mode, or -1 when it has none.
int openFlags(const char* mode)
{
    int flags = 0;
    switch (mode ? mode[0] : '\0') {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: return -1;
    }
    for (const char* option = mode + 1; *option != '\0'; ++option) {
        if (*option == '+')
            flags = (flags & ~O_ACCMODE) | O_RDWR;
        else if (*option == 'x')
            flags |= O_EXCL;
    }
    return flags;
}

/// A stream over the descriptor that one of the two opens gives for an fopen mode.
FILE* fopenWith(int (*openFile)(const char*, int, mode_t), const char* path, const char* mode)
{
    const int flags = openFlags(mode);
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    UniqueFd fd(openFile(path, flags, kNewFileMode));
    FILE* file = fd ? fdopen(fd.get(), mode) : nullptr;
    if (file)
        fd.release();
    return file;
}

/// Opens without following a link and without waiting for the other end of a pipe, and checks what was opened.
UniqueFd openChecked(const char* path, int flags, mode_t mode, bool (*wanted)(const struct stat&))
{
    UniqueFd fd(plat_open(path, flags | O_NOFOLLOW | O_NONBLOCK, mode));
    struct stat file = {};
    if (!fd || fstat(fd.get(), &file) != 0)
        return {};
    if (!wanted(file)) {
        errno = EPERM;
        return {};
    }
    return fd;
}

bool isPlainFileOfOneName(const struct stat& file)
{
    return S_ISREG(file.st_mode) && file.st_nlink == 1;
}

bool isPipe(const struct stat& file)
{
    return S_ISFIFO(file.st_mode);
}

/// A path and a suffix; false when they do not fit.
bool joinPath(PlatPath& joined, const char* path, const char* suffix)
{
    const int length = snprintf(joined.text, sizeof joined.text, "%s%s", path, suffix);
    if (path[0] != '\0' && length > 0 && length < static_cast<int>(sizeof joined.text))
        return true;
    errno = ENAMETOOLONG;
    return false;
}

/// Makes and opens a pipe in a folder that no other process may enter.
UniqueFd openMadePipe(const char* made, mode_t mode)
{
    // Mode bits that the umask took away are given back by name, which no other process can reach yet.
    if (mkfifo(made, mode) != 0 || chmod(made, S_IRUSR | S_IWUSR) != 0)
        return {};
    // Nothing reads a pipe's access time, which every frame would otherwise write back to its file system.
    UniqueFd fd(open(made, O_RDWR | O_NONBLOCK | O_NOATIME | O_CLOEXEC));
    if (!fd && errno == EPERM)
        fd.reset(open(made, O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (fd && fchmod(fd.get(), mode) != 0)
        fd.reset();
    return fd;
}

bool writeWhole(int fd, const void* bytes, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t written =
            retryOnSignal([&] { return write(fd, static_cast<const char*>(bytes) + done, size - done); });
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void closeOnExecFrom(int first)
{
    if (close_range(first, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    for (long fd = first, limit = sysconf(_SC_OPEN_MAX); fd < limit; ++fd)
        fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
}

/// Runs in the child of a threaded process, so it makes only calls that are safe in a signal handler.
[[noreturn]] void executeOrReport(const char* program, const char* const argv[], int output, int report)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (output >= 0)
        dup2(output, STDOUT_FILENO);
    closeOnExecFrom(STDERR_FILENO + 1);
    execv(program, const_cast<char* const*>(argv));
    const int cause = errno;
    [[maybe_unused]] const ssize_t written = write(report, &cause, sizeof cause);
    _exit(EXIT_FAILURE);
}

}  // namespace

int plat_open(const char* path, int flags, mode_t mode)
{
    return open(plat_path(path).text, flags | O_CLOEXEC, mode);
}

FILE* plat_fopen(const char* path, const char* mode)
{
    return fopenWith(plat_open, path, mode);
}

int plat_openOwn(const char* path, int flags, mode_t mode)
{
    // Emptied only once it is known to be the telephone's own file.
    UniqueFd fd = openChecked(path, flags & ~O_TRUNC, mode, isPlainFileOfOneName);
    if (!fd || ((flags & O_TRUNC) && ftruncate(fd.get(), 0) != 0))
        return -1;
    if (!(flags & O_NONBLOCK) && fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return -1;
    return fd.release();
}

FILE* plat_fopenOwn(const char* path, const char* mode)
{
    return fopenWith(plat_openOwn, path, mode);
}

int plat_replaceFile(const char* path, const void* bytes, size_t size)
{
    const PlatPath target = plat_path(path);
    PlatPath temporary;
    const int length = snprintf(temporary.text, sizeof temporary.text, "%s%s", target.text, kTemporarySuffix);
    if (target.text[0] == '\0' || length >= static_cast<int>(sizeof temporary.text)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // mkstemp makes a new file, which no link can stand in for, and only its owner may read it until fchmod.
    UniqueFd fd(mkostemp(temporary.text, O_CLOEXEC));
    if (!fd)
        return -1;
    const bool written = fchmod(fd.get(), kNewFileMode) == 0 && writeWhole(fd.get(), bytes, size);
    if (close(fd.release()) == 0 && written && rename(temporary.text, target.text) == 0)
        return 0;
    const int cause = errno;
    unlink(temporary.text);
    errno = cause;
    return -1;
}

int plat_makePipe(const char* path, mode_t mode)
{
    const PlatPath target = plat_path(path);
    PlatPath folder, made;
    if (!joinPath(folder, target.text, kPipeFolderSuffix) || !mkdtemp(folder.text))
        return -1;
    UniqueFd fd(joinPath(made, folder.text, kMadePipeName) ? openMadePipe(made.text, mode) : UniqueFd());
    if (fd && rename(made.text, target.text) != 0)
        fd.reset();
    const int cause = errno;
    unlink(made.text);
    rmdir(folder.text);
    errno = cause;
    return fd.release();
}

int plat_openPipe(const char* path, int flags)
{
    return openChecked(path, flags, 0, isPipe).release();
}

int plat_unlink(const char* path)
{
    return unlink(plat_path(path).text);
}

int plat_rename(const char* from, const char* to)
{
    return rename(plat_path(from).text, plat_path(to).text);
}

bool plat_exists(const char* path)
{
    return access(plat_path(path).text, F_OK) == 0;
}

pid_t plat_spawn(const char* path, const char* const argv[], int output)
{
    const PlatPath program = plat_path(path);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    const UniqueFd reader(ends[0]);
    UniqueFd writer(ends[1]);

    const pid_t child = fork();
    if (child == 0)
        executeOrReport(program.text, argv, output, writer.get());
    writer.reset();

    // A successful exec closes the pipe without a word.
    int cause = 0;
    if (child < 0 || retryOnSignal([&] { return read(reader.get(), &cause, sizeof cause); }) <= 0)
        return child;
    retryOnSignal([&] { return waitpid(child, nullptr, 0); });
    errno = cause;
    return -1;
}
