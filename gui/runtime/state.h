// The flags that several of the program's threads share, and the record of where the GUI thread last was.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

struct GuiFlags {
    std::atomic<bool> docked;
    std::atomic<bool> headset;
    std::atomic<bool> chargerMode;        ///< the charging display owns the screen
    std::atomic<bool> keyUnlockShown;     ///< the card that offers to unlock the keypad was requested
    std::atomic<bool> lockedAtWake;       ///< the keypad was locked when a key last woke the display
    std::atomic<bool> keyHighlightShown;  ///< a navigation key's picture is flashing; keys are ignored meanwhile
    std::atomic<bool> maskedEntry;        ///< the keys go to a masked edit field, so the log must not name them
    std::atomic<int> dialTimeout;         ///< seconds until a special number dialled on a locked keypad is given up
    std::atomic<int> autoLockSeconds;     ///< idle seconds counted towards the automatic keypad lock
};

/// The one set of flags.
GuiFlags& GUI_flags();

/// Whether the keypad is locked.
bool GUI_isKeypadLocked();

/// How long the network statistics have been running. The counters themselves belong to their screen.
struct NetworkStatistics {
    std::uint32_t seconds;
};

/// The network statistics record. For the thread that owns the screen.
NetworkStatistics& GUI_networkStatistics();

/// Places that the GUI thread passes. The numbers appear in the log when it is stuck or its queue is full.
enum class Checkpoint : int {
    Waiting = 0,
    PostBegin = 319,
    PostSending = 464,
    PostSent = 469,
    NavigateBegin = 496,
    NavigateEnd = 498,
    OfferBegin = 501,
    OfferEnd = 503,
    InputBegin = 761,
    RequestRouted = 788,
    Hooks = 810,
    InputEnd = 966,
    BatchBegin = 2617,
    MessageBegin = 2629,
    StatusBarBegin = 2703,
    StatusBarEnd = 2705,
    KeyFilter = 2838,
    BatchEnd = 2934,
};

struct GuiProgress {
    std::atomic<int> lastKind;
    std::atomic<Checkpoint> checkpoint;
    std::atomic<int> lastBrowserKind;
};

/// What the GUI thread last did.
GuiProgress& GUI_progress();
/// Notes that the GUI thread passed a place.
void GUI_checkpoint(Checkpoint place);
/// The last kind, the checkpoint and the last browser kind, as the log shows them.
std::string GUI_describeProgress();
