#include "sim/root.h"

#include "platform/devices.h"
#include "platform/host/host.h"
#include "platform/platform.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Held locked by the simulator that uses the root, and says which one it is.
constexpr const char* kClaimFile = ".phone-sim";
constexpr mode_t kClaimFileMode = 0644;
constexpr std::size_t kLongestDescription = 200;

fs::path mapped(const std::string& path)
{
    return plat_path(path.c_str()).text;
}

std::string readWhole(int file)
{
    std::string text(kLongestDescription, '\0');
    const ssize_t length = pread(file, text.data(), text.size(), 0);
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

std::string makeTemporaryFolder()
{
    // Always under /tmp: the paths of UNIX sockets must stay short.
    char name[] = "/tmp/phone-XXXXXX";
    if (!mkdtemp(name))
        throw std::system_error(errno, std::generic_category(), "cannot make a folder in /tmp");
    return name;
}

void layOut()
{
    // These are memory on the telephone, and so empty at power-on.
    for (const char* folder : {"/dev", "/proc", "/tmp", "/var"})
        fs::remove_all(mapped(folder));
    for (const char* folder : {"/dev/input", "/etc/dhcpc", "/sbin", "/tmp", "/usr/share", "/var/log", "/var/tmp"})
        fs::create_directories(mapped(folder));

    for (const char* device : {kPowerDevice, kDspDevice, kClockEntry, kCookieEntry, kFlashEntry})
        writeFile(device, {});
    writeFile(kFrameBufferDevice, std::string(kFrameBufferBytes, '\0'));
    writeFile("/sys/class/net/tiwlan0/address", "02:51:83:0a:1b:2c\n");
    mkfifo(mapped(kKeypadDevice).c_str(), 0600);

    fs::remove(mapped("/usr/share/graphics"));
    fs::create_directory_symlink(PHONE_GRAPHICS_DIR, mapped("/usr/share/graphics"));
}

/// Makes a folder the root, or says in a line what keeps it from being one.
void makeFolder(const std::string& folder)
{
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        throw std::runtime_error(folder + " is a file, not a folder; give --root a folder, which is made when missing");
    if (fs::create_directories(folder, error); error)
        throw std::runtime_error("cannot make the folder " + folder + ": " + error.message());
}

/// Lays claim to a folder. Since laying it out deletes things, it must be empty or a telephone's already.
std::string adoptFolder(const std::string& folder)
{
    const fs::path marker = fs::path(folder) / ".phone-root";
    makeFolder(folder);
    if (!fs::is_empty(folder) && !fs::exists(marker))
        throw std::runtime_error(folder +
                                 " is neither empty nor the folder of a simulated telephone; give an empty or new "
                                 "folder to --root");
    std::ofstream(marker).close();
    return fs::canonical(folder);
}

/// Takes a root for this simulator alone, before anything in it is touched. The lock is the kernel's, so it goes with
/// the process that held it: a root left by a simulator that died is free again.
UniqueFd claimFolder(const std::string& folder)
{
    const std::string path = folder + "/" + kClaimFile;
    UniqueFd file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kClaimFileMode));
    if (!file)
        throw std::system_error(errno, std::generic_category(), "cannot open " + path);
    if (flock(file.get(), LOCK_EX | LOCK_NB) == 0)
        return file;
    if (errno != EWOULDBLOCK)
        throw std::system_error(errno, std::generic_category(), "cannot lock " + path);
    const std::string holder = readWhole(file.get());
    throw std::runtime_error(folder + " is in use by the simulator " + (holder.empty() ? "that is starting" : holder) +
                             "; end that one first, or give another --root");
}

/// Says who holds the root, for a simulator that is refused it.
void describeClaim(int file, const std::string& description)
{
    if (ftruncate(file, 0) != 0 || pwrite(file, description.data(), description.size(), 0) < 0)
        throw std::system_error(errno, std::generic_category(), "cannot write " + std::string(kClaimFile));
}

}  // namespace

SimRoot::SimRoot(const std::string& folder, RootUse use)
    : folder_(adoptFolder(folder.empty() ? makeTemporaryFolder() : folder)), temporary_(folder.empty())
{
    if (use == RootUse::Sole) {
        claim_ = claimFolder(folder_);
        describeClaim(claim_.get(), "(process " + std::to_string(getpid()) + ")");
    }
    setenv("PHONE_ROOT", folder_.c_str(), 1);
    host_releaseKeys();
    layOut();
}

void SimRoot::announce(const std::string& url)
{
    if (claim_)
        describeClaim(claim_.get(), "at " + url + "/ (process " + std::to_string(getpid()) + ")");
}

SimRoot::~SimRoot()
{
    host_releaseKeys();
    std::error_code ignored;
    if (temporary_)
        fs::remove_all(folder_, ignored);
}

void writeFile(const std::string& path, std::string_view contents)
{
    fs::create_directories(mapped(path).parent_path());
    std::ofstream(mapped(path), std::ios::binary) << contents;
}

void writeProgram(const std::string& path, const std::string& commands)
{
    writeFile(path, "#!/bin/sh\n" + commands + "\n");
    fs::permissions(mapped(path), fs::perms::owner_exec, fs::perm_options::add);
}

std::string readFile(const std::string& path)
{
    std::ostringstream contents;
    contents << std::ifstream(mapped(path), std::ios::binary).rdbuf();
    return contents.str();
}

bool fileExists(const std::string& path)
{
    return access(mapped(path).c_str(), F_OK) == 0;
}
