// Measures the real gui from outside, on a simulated telephone: how fast it answers a key, how fast it starts, how
// much memory it takes and what it does while idle. Fails when a figure misses its goal. Times need a quiet machine.
#include "base/clock.h"
#include "base/text.h"
#include "lib5183/gui_messages.h"
#include "platform/devices.h"
#include "platform/platform.h"
#include "tests/support/phone_activity.h"
#include "tests/support/phone_text.h"
#include "tests/support/root_test.h"

#include <array>
#include <cstring>
#include <sys/mman.h>
#include <syslog.h>

namespace {

constexpr const char* kGui = PHONE_BINARY_DIR "/bin/gui";
constexpr const char* kTracePath = "/var/log/queue.trace";
constexpr int kTaps = 1000, kStarts = 21;
constexpr std::ptrdiff_t kFirstPixelBelowClock = 43 * std::ptrdiff_t{kDisplayWidth};

constexpr double kLatencyGoal = 5, kStartGoalMs = 100, kMemoryGoalMb = 8;
constexpr int kIdleSeconds = 60;

bool allMet = true;

void report(const char* what, double figure, const char* unit, const char* goal = "", bool met = true)
{
    std::printf("%-42s %9.4g %s%s%s%s\n", what, figure, unit, *goal ? ", goal " : "", goal, met ? "" : "  MISSED");
    std::fflush(stdout);
    allMet = allMet && met;
}

void await(const std::function<bool()>& condition, std::string_view what)
{
    if (!waitFor(condition))
        throw std::runtime_error("waited in vain for " + std::string(what));
}

double percentile(std::vector<double> samples, std::size_t percent)
{
    std::ranges::sort(samples);
    return samples[samples.size() * percent / 100];
}

/// The microseconds from a cause to its effect, which is watched for without sleeping.
double timeUs(const std::function<void()>& cause, const std::function<bool()>& effect)
{
    constexpr std::int64_t kPatienceUs = 20'000'000;
    const std::int64_t start = monotonicUs();
    for (cause(); !effect(); std::this_thread::yield())
        if (monotonicUs() - start > kPatienceUs)
            throw std::runtime_error("the screen did not change");
    return static_cast<double>(monotonicUs() - start);
}

/// The least that a key's road can cost: through a pipe to a thread, through another pipe to another thread, and into
/// memory.
class BareRelay {
public:
    BareRelay()
    {
        required(pipe2(first_.data(), O_CLOEXEC) | pipe2(second_.data(), O_CLOEXEC), "pipe");
        reader_ = std::jthread([this] {
            for (char byte = 0; read(first_[0], &byte, 1) == 1 && write(second_[1], &byte, 1) == 1;) {
            }
            close(second_[1]);
        });
        painter_ = std::jthread([this] {
            for (char byte = 0; read(second_[0], &byte, 1) == 1;)
                arrived_ = true;
        });
    }
    ~BareRelay() { close(first_[1]); }

    double passUs()
    {
        return timeUs([this] { required(static_cast<int>(write(first_[1], "k", 1)), "write"); },
                      [this] { return arrived_ && arrived_.exchange(false); });
    }

private:
    std::array<int, 2> first_{}, second_{};
    std::atomic<bool> arrived_ = false;
    std::jthread reader_, painter_;
};

class Bench {
public:
    Bench()
    {
        // The simulator logs everything, which would put five lines on each key's road.
        phone_.config.edit([](CfgSegment& config) { std::ranges::fill(config.syslog.moduleLevels, LOG_ERR); });
        const UniqueFd device(plat_open(kFrameBufferDevice, O_RDWR));
        pixels_ = static_cast<std::uint16_t*>(
            mmap(nullptr, kFrameBufferBytes, PROT_READ | PROT_WRITE, MAP_SHARED, device.get(), 0));
    }

    void measureStart();
    void measureKeys();
    void measureMemory();
    void measureIdleMinute();

private:
    void awaitText(std::string_view text)
    {
        await([&] { return !findText(SIM_readScreen(), text).empty(); }, text);
        await([&] { return isPhoneAtRest(phone_); }, "rest");
    }

    void press(std::string_view key, std::string_view shown)
    {
        phone_.keypad.tap(*SIM_findKey(key));
        awaitText(shown);
    }

    bool showsBelowClock(const Screen& screen) const
    {
        return std::equal(screen.begin() + kFirstPixelBelowClock, screen.end(), pixels_ + kFirstPixelBelowClock);
    }

    std::uint16_t pixel(std::ptrdiff_t index) const { return std::atomic_ref(pixels_[index]); }

    int countRedraws(std::chrono::seconds time);

    SimRoot root_;
    Phone phone_;
    std::uint16_t* pixels_;
};

void Bench::measureStart()
{
    phone_.boot({kGui});
    awaitText("Redial");
    const Screen idle = SIM_readScreen();
    std::vector<double> times;
    while (times.size() < kStarts) {
        phone_.init.powerOff();
        times.push_back(timeUs([&] { phone_.boot({kGui}); }, [&] { return showsBelowClock(idle); }) / 1000);
        awaitText("Redial");
    }
    const double median = percentile(times, 50);
    report("start to idle screen, median", median, "ms", "under 100", median < kStartGoalMs);
}

/// Moves a menu's highlight down and up, in turns with the bare relay, and waits for the last pixel that changes.
void Bench::measureKeys()
{
    constexpr auto kPause = 5ms;  // lets every thread fall asleep, and is well within the keypad's debounce time
    press("down", "Phone Settings");
    const Screen upper = SIM_readScreen();
    press("down", "Phone Settings");
    const Screen lower = SIM_readScreen();
    const std::ptrdiff_t last = upper.rend() - std::mismatch(upper.rbegin(), upper.rend(), lower.rbegin()).first - 1;
    if (last < kFirstPixelBelowClock)
        throw std::runtime_error("the highlight did not move");

    BareRelay relay;
    std::vector<double> keyTimes, relayTimes;
    for (int tap = 0; tap < kTaps; ++tap) {
        const KeypadKey& key = *SIM_findKey(tap % 2 == 0 ? "up" : "down");
        const std::uint16_t expected = (tap % 2 == 0 ? upper : lower)[last];
        phone_.keypad.press(key);
        std::this_thread::sleep_for(kPause);
        keyTimes.push_back(timeUs([&] { phone_.keypad.release(key); }, [&] { return pixel(last) == expected; }));
        std::this_thread::sleep_for(kPause);
        relayTimes.push_back(relay.passUs());
    }
    press("onhook", "Redial");

    report("key release to screen, median", percentile(keyTimes, 50), "us");
    report("key release to screen, 99th percentile", percentile(keyTimes, 99), "us");
    report("bare relay, median", percentile(relayTimes, 50), "us");
    report("bare relay, 99th percentile", percentile(relayTimes, 99), "us");
    const double ratio = percentile(keyTimes, 50) / percentile(relayTimes, 50);
    report("the key's median over the relay's", ratio, "times", "at most 5", ratio <= kLatencyGoal);
}

/// After the settings, also a service with a photograph and a call.
void Bench::measureMemory()
{
    press("left", "Choose a service");
    press("6", "Choose a picture");
    press("2", "roof camera");
    press("onhook", "Redial");
    phone_.calls.ring("Ann Lee", "2001");
    awaitText("Ann Lee");
    press("offhook", "Ann Lee");
    press("onhook", "Redial");
    const double megabytes = static_cast<double>(processStatus(phone_.init.guiPid(), "VmHWM")) / 1024;
    report("peak resident memory, libraries included", megabytes, "MB", "under 8", megabytes < kMemoryGoalMb);
}

/// Every redraw copies the whole screen, and so wipes out a mark in the frame buffer even when nothing else changes.
int Bench::countRedraws(std::chrono::seconds time)
{
    const auto mark = static_cast<std::uint16_t>(~pixel(0));
    int redraws = 0;
    for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
        std::atomic_ref(*pixels_).store(mark);
        std::this_thread::sleep_for(10ms);
        redraws += pixel(0) != mark;
    }
    return redraws;
}

/// The kinds of the frames whose bytes a trace shows being read.
std::vector<int> messageKinds(std::string_view trace)
{
    std::string bytes;
    for (takeUntil(trace, "\\x"); !trace.empty(); takeUntil(trace, "\\x"))
        bytes += static_cast<char>(parseNumber<int>(textHead(trace, 2), 16).value_or(0));
    std::vector<int> kinds;
    for (std::size_t at = 0; at + sizeof(EvqMsg) <= bytes.size();) {
        EvqMsg header = {};
        std::memcpy(&header, &bytes[at], sizeof header);
        kinds.push_back(header.type);
        at += sizeof header + header.count * sizeof(std::int32_t);
    }
    return kinds;
}

void Bench::measureIdleMinute()
{
    constexpr auto kStartUp = 12s;  // gui looks at its accessories again after ten seconds
    phone_.boot({"strace", "-D", "-f", "-qq", "-xx", "-s", "65536", "-e", "trace=read", "-P",
                 plat_path(GUI_QUEUE_PATH).text, "-o", plat_path(kTracePath).text, kGui});
    awaitText("Redial");
    std::this_thread::sleep_for(kStartUp);
    const std::size_t before = readFile(kTracePath).size();
    const int redraws = countRedraws(std::chrono::seconds(kIdleSeconds));
    const std::vector<int> kinds = messageKinds(textAfter(readFile(kTracePath), before));

    const auto ticks = std::ranges::count(kinds, GUI_MSG_SECOND_TICK);
    const auto others = std::ssize(kinds) - ticks - std::ranges::count(kinds, GUI_MSG_REDRAW);
    // A tick is a sleep of one second, so a minute may just miss the last.
    report("idle minute: ticks on the queue", static_cast<double>(ticks), "messages", "60",
           std::abs(ticks - kIdleSeconds) <= 1);
    report("idle minute: others, but for redraws", static_cast<double>(others), "messages", "0", others == 0);
    report("idle minute: redraws", redraws, "of the screen", "1, the clock's", redraws <= 1);
}

}  // namespace

int main()
{
    try {
        Bench bench;
        bench.measureStart();
        bench.measureKeys();
        bench.measureMemory();
        bench.measureIdleMinute();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "The benchmark failed: %s.\n", failure.what());
        return EXIT_FAILURE;
    }
    return allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}
