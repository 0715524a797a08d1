#include "sim/root.h"

#include "platform/devices.h"
#include "platform/host/host.h"
#include "platform/platform.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path mapped(const std::string& path)
{
    return plat_path(path.c_str()).text;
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

/// Lays claim to a folder. Since laying it out deletes things, it must be empty or a telephone's already.
std::string adoptFolder(const std::string& folder)
{
    const fs::path marker = fs::path(folder) / ".phone-root";
    fs::create_directories(folder);
    if (!fs::is_empty(folder) && !fs::exists(marker))
        throw std::runtime_error(folder + " is neither empty nor the folder of a simulated telephone");
    std::ofstream(marker).close();
    return fs::canonical(folder);
}

}  // namespace

SimRoot::SimRoot(const std::string& folder)
    : folder_(adoptFolder(folder.empty() ? makeTemporaryFolder() : folder)), temporary_(folder.empty())
{
    setenv("PHONE_ROOT", folder_.c_str(), 1);
    host_releaseKeys();
    layOut();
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
