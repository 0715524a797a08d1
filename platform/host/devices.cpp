// The telephone's devices on a development machine: requests read and write the registers of HostHardware.
#include "platform/devices.h"

#include "base/scope.h"
#include "base/text.h"
#include "platform/host/host.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <syslog.h>
#include <utility>

namespace {

using Word = std::int32_t;

off_t offsetOf(HostRegister which)
{
    static const HostHardware kLayout = {};
    return reinterpret_cast<const char*>(&(kLayout.*which)) - reinterpret_cast<const char*>(&kLayout);
}

int refuse()
{
    errno = ENOTTY;
    return -1;
}

int answer(Word* out, HostRegister which)
{
    *out = host_readRegister(which);
    return 0;
}

int journal(const char* device, unsigned long request, const Word* words, int count)
{
    char line[128];
    int length = snprintf(line, sizeof line, "%s %lu", device, request);
    for (const Word word : std::span(words, count))
        length += snprintf(line + length, sizeof line - length, " %d", word);
    line[length++] = '\n';
    host_append(kHostDeviceJournal, line, length);
    return 0;
}

int displayRequest(unsigned long request, const Word* words)
{
    if (request == kDisplayPanelOff || request == kDisplayPanelOn)
        host_writeRegister(&HostHardware::panelOff, request == kDisplayPanelOff);
    else if (request == kDisplayBacklightOff || request == kDisplayBacklightOn)
        host_writeRegister(&HostHardware::backlightOff, request == kDisplayBacklightOff);
    else if (request == kDisplayBrightness)
        host_writeRegister(&HostHardware::brightness, *words);
    else
        return refuse();
    return journal(kFrameBufferDevice, request, words, request == kDisplayBrightness ? 1 : 0);
}

int powerRequest(unsigned long request, Word* words)
{
    switch (request) {
    case kPowerGetBootFlag: return answer(words, &HostHardware::bootFlag);
    case kPowerGetConnections: return answer(words, &HostHardware::connections);
    case kPowerGetCharging: return answer(words, &HostHardware::charging);
    case kPowerLed: return journal(kPowerDevice, request, words, 4);
    case kPowerSetBootFlag: host_writeRegister(&HostHardware::bootFlag, *words); break;
    case kPowerVibrator: host_writeRegister(&HostHardware::vibrator, *words); break;
    case kPowerChargeCurrent:
    case kPowerChargeLimit:
    case kPowerWlanMode: break;
    default:
        if (request < kPowerFirstControl || request > kPowerLastControl)
            return refuse();
    }
    return journal(kPowerDevice, request, words, 1);
}

int readClock(clockid_t clock, Word offset, Word* words)
{
    timespec now = {};
    clock_gettime(clock, &now);
    words[0] = static_cast<Word>(now.tv_sec + offset);
    words[1] = static_cast<Word>(now.tv_nsec / 1000);
    return 0;
}

int clockRequest(unsigned long request, Word* words)
{
    switch (request) {
    case kClockReadSystem: return readClock(CLOCK_MONOTONIC, 0, words);
    case kClockReadWall: return readClock(CLOCK_REALTIME, host_readRegister(&HostHardware::wallClockOffset), words);
    case kClockSetWall:
        host_writeRegister(&HostHardware::wallClockOffset, static_cast<Word>(words[0] - time(nullptr)));
        return 0;
    default: return refuse();
    }
}

/// The path under which a descriptor was opened, even when its file was removed since.
std::string_view pathOf(int fd, PlatPath& path)
{
    char link[32];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path.text, sizeof path.text);
    std::string_view target(path.text, length > 0 ? static_cast<std::size_t>(length) : 0);
    return takeUntil(target, " (deleted)");
}

enum class Device { None, Clock, Power, FrameBuffer, Dsp, Cookie, Flash };

/// The device at a path of the root that lies at `root` on this machine. A file of another root, which a process
/// may still hold open, is none.
Device deviceAt(std::string_view path, std::string_view root)
{
    constexpr std::pair<const char*, Device> kPaths[] = {
        {kClockEntry, Device::Clock}, {kPowerDevice, Device::Power},  {kFrameBufferDevice, Device::FrameBuffer},
        {kDspDevice, Device::Dsp},    {kCookieEntry, Device::Cookie}, {kFlashEntry, Device::Flash},
    };
    if (root.empty() || !path.starts_with(root))
        return Device::None;
    path.remove_prefix(root.size());
    const auto known = std::ranges::find(kPaths, path, [](const auto& entry) { return std::string_view(entry.first); });
    return known == std::end(kPaths) ? Device::None : known->second;
}

/// A file that a descriptor was asked for before. A renamed or removed file has another identity, for its change time.
struct KnownFile {
    dev_t device;
    ino_t inode;
    timespec changed;
    Device kind;
};

bool isSameFile(const KnownFile& known, const struct stat& file)
{
    return known.device == file.st_dev && known.inode == file.st_ino && known.changed.tv_sec == file.st_ctim.tv_sec &&
           known.changed.tv_nsec == file.st_ctim.tv_nsec;
}

/// The device that a descriptor is open on. The clock is asked on every key, and fstat confirms the last answer far
/// more cheaply than /proc names the path again. Each thread keeps its own answers, so that no lock is taken.
Device deviceOf(int fd)
{
    constexpr std::size_t kRemembered = 4;
    thread_local std::array<KnownFile, kRemembered> remembered = {};
    thread_local std::size_t next = 0;
    thread_local PlatPath root = {}, realRoot = {};  // the root that the answers are about, as given and as it lies
    if (const PlatPath now = plat_path("/"); std::strcmp(now.text, root.text) != 0) {
        root = now;
        remembered = {};
        const MallocPtr<char> resolved(realpath(root.text, nullptr));
        copyText(realRoot.text, textView(resolved.get()));
    }
    struct stat file = {};
    if (fstat(fd, &file) != 0)
        return Device::None;
    for (const KnownFile& known : remembered) {
        if (isSameFile(known, file))
            return known.kind;
    }
    PlatPath buffer;
    const Device kind = deviceAt(pathOf(fd, buffer), realRoot.text);
    remembered[next++ % kRemembered] = {file.st_dev, file.st_ino, file.st_ctim, kind};
    return kind;
}

}  // namespace

std::int32_t host_readRegister(HostRegister which)
{
    const UniqueFd file(plat_open(kHostHardwareFile, O_RDONLY));
    Word value = 0;
    return file && pread(file.get(), &value, sizeof value, offsetOf(which)) == sizeof value ? value : 0;
}

void host_writeRegister(HostRegister which, std::int32_t value)
{
    const UniqueFd file(plat_open(kHostHardwareFile, O_WRONLY | O_CREAT, 0644));
    if (!file || pwrite(file.get(), &value, sizeof value, offsetOf(which)) != sizeof value)
        plat_log(LOG_ERR, "cannot write %s: %m", kHostHardwareFile);
}

int plat_ioctl(int fd, unsigned long request, void* argument)
{
    auto* words = static_cast<Word*>(argument);
    switch (deviceOf(fd)) {
    case Device::Clock: return clockRequest(request, words);
    case Device::Power: return powerRequest(request, words);
    case Device::FrameBuffer: return displayRequest(request, words);
    case Device::Dsp: return host_dspRequest(fd, request, argument);
    case Device::Cookie: return request == kCookieReadBootReason ? answer(words, &HostHardware::bootReason) : refuse();
    case Device::Flash:
        return request == kFlashProtect || request == kFlashUnprotect ? journal(kFlashEntry, request, words, 0)
                                                                      : refuse();
    case Device::None: break;
    }
    return refuse();
}
