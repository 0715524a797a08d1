/*
 * Passes the screen between two threads through one mutex-guarded owner field: GUI_handScreenTo
 * sets it, and the thread waiting in GUI_takeScreen wakes and swaps the marker files. At start,
 * GUI_probeFirstOwner reads those files back to choose who goes first.
 */
#include "gui/threads/screen_owner.h"

#include "base/scope.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <condition_variable>

namespace {

constexpr mode_t kMarkerMode = 0644;

struct {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<ScreenOwner> owner;  ///< nobody, until the browser has started
} turn;

}  // namespace

bool GUI_hasMarker(const char* path)
{
    // Any process may put something at the name; a pipe there would hold the start until it had a writer.
    return static_cast<bool>(UniqueFd(plat_openOwn(path, O_RDONLY)));
}

void GUI_setMarker(const char* path)
{
    const UniqueFd marker(plat_openOwn(path, O_WRONLY | O_CREAT, kMarkerMode));
}

std::optional<bool> GUI_bootedOnCharger()
{
    const UniqueFd cookie(plat_open(kCookieEntry, O_RDONLY));
    if (!cookie)
        return std::nullopt;
    std::int32_t reason = 0;
    plat_ioctl(cookie.get(), kCookieReadBootReason, &reason);
    return reason == kBootedOnCharger;
}

ScreenOwner GUI_probeFirstOwner()
{
    // This marker wins even when both exist, and the boot reason is then not asked for.
    if (GUI_hasMarker(kGuiMarker))
        return ScreenOwner::Gui;
    const bool charging = GUI_hasMarker(kChargingMarker) || GUI_bootedOnCharger().value_or(false);
    return charging ? ScreenOwner::Charging : ScreenOwner::Gui;
}

void GUI_handScreenTo(ScreenOwner owner)
{
    const std::lock_guard lock(turn.lock);
    turn.owner = owner;
    turn.changed.notify_all();
}

void GUI_takeScreen(ScreenOwner owner)
{
    std::unique_lock lock(turn.lock);
    // The condition is tested before sleeping, so a hand-over that came earlier is not missed.
    turn.changed.wait(lock, [owner] { return turn.owner == owner; });
    // Created before the other is deleted: a process that dies in between leaves both, never
    // neither.
    GUI_setMarker(owner == ScreenOwner::Gui ? kGuiMarker : kChargingMarker);
    plat_unlink(owner == ScreenOwner::Gui ? kChargingMarker : kGuiMarker);
}
