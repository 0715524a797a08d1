// Everything that would touch the real machine.
//
// Two flavours implement this header and are chosen at link time. The device flavour is literal. The host flavour
// keeps a whole telephone under the folder named by PHONE_ROOT, so that it needs no privileges and many can run side
// by side. Paths given to these functions are always the telephone's own. Failures are reported as the system call
// of the same name reports them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <sys/types.h>

#pragma GCC visibility push(default)
extern "C" {

/// A path on this machine; empty, and so naming nothing, when it did not fit.
struct PlatPath {
    char text[1024];
};

/// Where a path of the telephone lies on this machine.
PlatPath plat_path(const char* path);

/// open, fopen, unlink and rename on paths of the telephone. No helper program inherits a descriptor from plat_open.
/// A file that plat_fopen creates may be written by its owner only (0644 at most).
int plat_open(const char* path, int flags, mode_t mode = 0);
FILE* plat_fopen(const char* path, const char* mode);
int plat_unlink(const char* path);
int plat_rename(const char* from, const char* to);

/// Files of the telephone's own in folders that any process may write to (/var/tmp, /tmp, /var/log). Another process
/// may have put a link at such a name to turn a write onto a file of its choosing, so these never follow one.
///
/// plat_open and plat_fopen for such a file: only a plain file with no other name is opened (errno EPERM for anything
/// else, ELOOP for a symbolic link), and O_TRUNC empties it only once that is known.
int plat_openOwn(const char* path, int flags, mode_t mode = 0);
FILE* plat_fopenOwn(const char* path, const char* mode);

/// Gives such a file new contents, as a file of mode 0644 written under a new name beside it and renamed into place;
/// so whatever lay at the name is replaced and not written through, and a reader never finds half a file. 0 or -1.
int plat_replaceFile(const char* path, const void* bytes, size_t size);

/// Opens a named pipe by its path like plat_open, but never through a symbolic link (ELOOP) and only when what lies
/// there is a pipe (EPERM otherwise). The open never waits for the other end.
int plat_openPipe(const char* path, int flags);

/// Makes a named pipe of a mode and opens it for reading and writing without waiting; -1 when it cannot. It is made
/// aside and takes the place of whatever lay at the name in one step, so no other process can put its own there
/// meanwhile.
int plat_makePipe(const char* path, mode_t mode);

/// Whether anything lies at a path of the telephone.
bool plat_exists(const char* path);

/// The System V key that stands for one of the telephone's fixed keys. A key from plat_fileKey passes unchanged.
key_t plat_fixedKey(key_t key);

/// The System V key of an existing file and a project character, like ftok.
key_t plat_fileKey(const char* path, int project);

/// A request to a device or kernel entry (platform/devices.h).
int plat_ioctl(int fd, unsigned long request, void* argument);

/// Sends a signal to the init process.
int plat_signalInit(int signal);

/// Starts a helper program without a shell and with only the standard descriptors. Returns its process id, for the
/// caller to reap, or -1 when it cannot be executed. A descriptor in `output` becomes its standard output.
pid_t plat_spawn(const char* path, const char* const argv[], int output = -1);

/// Reads the six bytes of a network interface's hardware address. Returns 0 or -1.
int plat_hardwareAddress(const char* interfaceName, std::uint8_t* address);

/// Opens the system log under an identity that outlives the process's logging.
void plat_openLog(const char* identity);

/// Writes to the system log, subject to setlogmask. Understands %m and leaves errno alone.
void plat_log(int priority, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// How long to wait for a peer that is allowed `milliseconds`. The host flavour scales it by PHONE_PATIENCE_PERCENT.
int plat_peerPatienceMs(int milliseconds);
}
#pragma GCC visibility pop
