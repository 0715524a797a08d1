// What the telephone finds out about itself: its firmware, its boot loader and its place on the network.
#include "base/scope.h"
#include "base/text.h"
#include "lib5183/config_files.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdarg>
#include <sys/wait.h>
#include <syslog.h>

namespace {

constexpr char kDefaultBootVersion[] = "ZU-V200-00060501.OZO";
constexpr std::size_t kLoadLineSize = 128;

/// The next line without its leading white space and its line end; empty at the end of the file too.
std::string_view nextLine(FILE* file, std::span<char, kLoadLineSize> buffer)
{
    const std::string_view line = textView(fgets(buffer.data(), kLoadLineSize, file));
    const std::string_view text = textAfter(line, line.find_first_not_of(" \t\r\n\v\f"));
    return textHead(text, text.find_first_of("\r\n"));
}

std::optional<std::string_view> bracketed(std::string_view line)
{
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']', open);
    return close != std::string_view::npos ? std::optional(textAfter(textHead(line, close), open + 1)) : std::nullopt;
}

/// Bounded formatting that returns the length of what it wrote, never more than size - 1: unlike snprintf, which
/// tells how long the text would have been, so that adding it up would run past the end.
int my_snprintf(char* out, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

int my_snprintf(char* out, std::size_t size, const char* format, ...)
{
    if (size == 0)
        return 0;
    va_list arguments;
    va_start(arguments, format);
    const int wanted = vsnprintf(out, size, format, arguments);
    va_end(arguments);
    return std::clamp(wanted, 0, static_cast<int>(size - 1));
}

int textWidth(std::string_view text)
{
    return static_cast<int>(text.size());
}

std::size_t readLoadInfo(FILE* history, std::span<char> out, bool all)
{
    char buffer[kLoadLineSize];
    std::size_t length = 0;
    out[0] = '\0';
    bool named = false;
    for (std::string_view line; (all || !named) && !(line = nextLine(history, buffer)).empty();) {
        if (named) {
            length += my_snprintf(&out[length], out.size() - length, "\n%.*s", textWidth(line), line.data());
        } else if (const auto name = bracketed(line)) {
            length = my_snprintf(out.data(), out.size(), "%.*s", textWidth(*name), name->data());
            named = true;
        }
    }
    return length;
}

}  // namespace

int getCurrentLoadInfo(char* out, int size, int all)
{
    if (!out || size <= 0)
        return -1;
    UniqueFile history(plat_fopen(CFG_LOAD_HISTORY_PATH, "re"));
    if (!history)
        history.reset(plat_fopen("/sysroot" CFG_LOAD_HISTORY_PATH, "re"));
    const std::span room(out, size);
    return history ? static_cast<int>(readLoadInfo(history.get(), room, all)) : my_snprintf(out, size, "%s", "unknown");
}

int getBootLoaderInfo(char* out, int size)
{
    char block[CFG_BOOT_VERSION_SIZE] = {};
    const UniqueFd flash(plat_open(CFG_BOOT_BLOCK_PATH, O_RDONLY));
    const bool found = flash && pread(flash.get(), block, sizeof block - 1, CFG_BOOT_VERSION_OFFSET) > 0 &&
                       fieldView(block).starts_with("BL");
    copyText(std::span(out, std::max(size, 0)), found ? block : kDefaultBootVersion);
    return found ? 0 : -1;
}

int getWLANMacAddress(char* out)
{
    plat_log(LOG_INFO, "Trying with interface " CFG_WLAN_INTERFACE "\n");
    std::uint8_t mac[6];
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (plat_hardwareAddress(CFG_WLAN_INTERFACE, mac) == 0) {
            snprintf(out, CFG_MAC_TEXT_SIZE, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                     mac[5]);
            return 0;
        }
    }
    return -1;
}

int isThisAddressDuplicate(const char* interface, const char* address)
{
    const char* const arguments[] = {CFG_ARPING_PATH, "-D",    "-q",   "-c", "4", "-w", "2", "-I",
                                     interface,       address, nullptr};
    plat_log(LOG_DEBUG, "isThisAddressDuplicate(cmd=%s -D -q -c 4 -w 2 -I %s %s)", CFG_ARPING_PATH, interface, address);
    const pid_t child = plat_spawn(CFG_ARPING_PATH, arguments);
    int status = 0;
    if (child < 0 || retryOnSignal([&] { return waitpid(child, &status, 0); }) < 0) {
        plat_log(LOG_ERR, "isThisAddressDuplicate(): %m");
        return 0;
    }
    const int result = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    plat_log(LOG_DEBUG, "cmdReturn=%d", result);
    return result;
}
