// The boot loader's cookies, the running image and the flash's write protection.
#include "base/scope.h"
#include "base/text.h"
#include "lib5183/utilities.h"
#include "platform/devices.h"
#include "platform/platform.h"

int SetCookie(const char* name, int value)
{
    if (textView(name) != "bl_action" && textView(name) != "vlox_retry_count")
        return -1;
    char text[32];
    const int length = snprintf(text, sizeof text, "%s %d", name, value);
    const UniqueFd entry(plat_open(kCookieEntry, O_WRONLY | O_TRUNC));
    return entry && write(entry.get(), text, length) == length ? 0 : -1;
}

int GetCurrentOsMode()
{
    char target[64] = {};
    if (readlink(plat_path("/dev/root").text, target, sizeof target) < 0)
        return OS_MODE_UNKNOWN;
    if (fieldView(target) == "mtdblock/6")
        return OS_MODE_MAIN;
    if (fieldView(target) == "mtdblock/4")
        return OS_MODE_RECOVERY;

    const std::string_view simulated = textView(getenv("OS_SIM"));
    if (simulated == "VLOX")
        return OS_MODE_SIMULATED_MAIN;
    return simulated == "VLOXR" ? OS_MODE_SIMULATED_RECOVERY : OS_MODE_UNKNOWN;
}

int ProtectMtd(void* region, int protect)
{
    const UniqueFd entry(plat_open(kFlashEntry, O_RDWR));
    return entry ? plat_ioctl(entry.get(), protect ? kFlashProtect : kFlashUnprotect, region) : -1;
}
