/*
 * Works the telephone by key taps and judges the outcome from its screen and from the labels and
 * registration state that gui shares. Checks wait through eventually(), which turns a timeout into
 * a result with a message, and require() turns a failed result into an exception for the steps
 * that return nothing. press() settles after each key, so highlight(), pick() and pressSoftKey(),
 * which build on it, give gui time to react before they look again.
 */
#include "tests/support/phone_test.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "lib5183/gui_block.h"
#include "lib5183/shared_block.h"
#include "platform/devices.h"
#include "tests/support/phone_activity.h"
#include "tests/support/phone_text.h"

#include <filesystem>
#include <fstream>

namespace {

// Screen rows of the list, the bottom one excluded: listArea() copies rows 43 to 182. A baseline
// may still be at 183, because letters stand on the row above their baseline.
constexpr int kListTop = 43, kListBottom = 183;
// Bounds the key presses in each direction, so that a list area which changes at every press
// cannot keep highlight() going for ever.
constexpr int kLongestList = 110;

const KeypadKey& keyNamed(std::string_view name)
{
    const KeypadKey* key = SIM_findKey(name);
    return key ? *key : throw std::runtime_error("no key is named " + std::string(name));
}

// An exception ends the whole test, whereas ASSERT_TRUE would only return from the function that
// holds it.
void require(const testing::AssertionResult& result)
{
    if (!result)
        throw std::runtime_error(result.message());
}

testing::AssertionResult eventually(const std::function<bool()>& condition, std::string_view what,
                                    std::string_view text)
{
    return waitFor(condition) ? testing::AssertionSuccess()
                              : testing::AssertionFailure() << what << " \"" << text << '"';
}

std::filesystem::path outputPath(const std::string& name)
{
    std::filesystem::path path = std::filesystem::path(PHONE_BINARY_DIR) / "screens" / name;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

std::string testName()
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name() + (kSecondBuild ? "-b" : "");
    // Parameterized tests have slashes in their names, which would otherwise become folders:
    // "All/Menu.Opens/0" is saved as "All.Menu.Opens.0".
    std::ranges::replace(name, '/', '.');
    return name;
}

Screen listArea()
{
    const Screen screen = SIM_readScreen();
    const std::ptrdiff_t rowLength = kDisplayWidth;
    return {screen.begin() + kListTop * rowLength, screen.begin() + kListBottom * rowLength};
}

}  // namespace

void PhoneTest::TearDown()
{
    // Read before the power goes off, so that the saved picture is the one the test ended with.
    const Screen lastScreen = SIM_readScreen();
    phone.init.powerOff();
    for (const InitProcess::Exit& exit : phone.init.exits.all())
        EXPECT_TRUE(guiMayFail || (exit.asked && exit.status == 0)) << "gui ended with " << exit.status;
    // Asked only after the exits are checked, so that an unclean end of gui alone also leaves a
    // picture and a log.
    if (!HasFailure())
        return;
    std::ofstream(outputPath(testName() + ".png")) << SIM_encodePng(lastScreen, 3);
    std::ofstream(outputPath(testName() + ".log")) << logText();
    std::cerr << "gui's output:\n"
              << readFile(kGuiOutputPath) << "See " << outputPath(testName()).string() << ".{png,log}\n";
}

std::vector<std::string> PhoneTest::guiCommand()
{
    const char* other = getenv("PHONE_GUI_COMMAND");
    std::vector<std::string> words = {PHONE_BINARY_DIR "/bin/gui"};
    if (other) {
        // Words are split at white space and quotes mean nothing. The suffix then goes to the last
        // word: "wrapper bin/gui" runs "bin/gui-b" in the second build.
        std::istringstream line(other);
        words.assign(std::istream_iterator<std::string>(line), {});
    }
    words.back() += kSecondBuild ? "-b" : "";
    return words;
}

void PhoneTest::boot()
{
    phone.boot(guiCommand());
    require(showsIdleScreen());
}

void PhoneTest::settle()
{
    // A gui that sleeps on purpose never settles, and the check that follows says whether that is a fault.
    std::ignore = waitFor([&] { return isPhoneAtRest(phone); }, 10s);
}

void PhoneTest::press(std::string_view keys)
{
    while (!keys.empty()) {
        phone.keypad.tap(keyNamed(takeUntil(keys, " ")));
        settle();
    }
}

void PhoneTest::type(std::string_view digits)
{
    for (const char digit : digits)
        press(digit == '*' ? "star" : digit == '#' ? "pound" : std::string(1, digit));
}

void PhoneTest::holdUntil(std::string_view key, const std::function<bool()>& condition)
{
    phone.press(keyNamed(key));
    const testing::AssertionResult held = eventually(condition, "nothing came of holding", key);
    // Released before the result is judged, or a failed wait would leave the key down.
    phone.keypad.release(keyNamed(key));
    require(held);
}

// Goes down until a press leaves the list area unchanged, which marks the end of the list, and
// then up in the same way, so lines above the starting point are found too. `before` is new for
// each direction; if it kept the last screen of the way down, the way up would stop before its
// first press.
void PhoneTest::highlight(std::string_view line)
{
    for (const char* direction : {"down", "up"}) {
        Screen before;
        for (int step = 0; step < kLongestList && before != listArea(); ++step) {
            if (isHighlighted(line))
                return;
            before = listArea();
            press(direction);
        }
    }
    throw std::runtime_error("no line holds \"" + std::string(line) + '"');
}

void PhoneTest::pick(std::string_view line)
{
    highlight(line);
    press("select");
}

void PhoneTest::pressSoftKey(std::string_view label)
{
    std::vector<std::string> labels;
    // Each poll also refreshes `labels`, so after the wait it is the very list in which the label
    // was found.
    const auto isOffered = [&] { return std::ranges::count(labels = softKeys(), label) > 0; };
    require(eventually(isOffered, "no soft key is labelled", label));

    // With the labels Exit, Call and Delete, Exit is the first key, while Delete has index 2: the
    // second key opens the menu and digit 2 picks it. With only two labels the second key acts
    // directly.
    const auto index = std::ranges::find(labels, label) - labels.begin();
    press(index == 0 ? "soft1" : "soft2");
    if (index > 0 && labels.size() > 2)
        press(std::to_string(index));
}

std::vector<std::string> PhoneTest::softKeys()
{
    char text[sizeof(GGuiVar::softKeyLabels)] = {};
    getGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, softKeyLabels), text);
    std::vector<std::string> labels;
    for (std::string_view rest = fieldView(text); !rest.empty();)
        labels.emplace_back(takeUntil(rest, ", "));
    return labels;
}

bool PhoneTest::isShown(std::string_view text)
{
    return !findText(SIM_readScreen(), text).empty();
}

bool PhoneTest::isHighlighted(std::string_view text)
{
    // Soft keys and the prompt line are light on dark as well, so only baselines inside the list
    // count.
    return std::ranges::any_of(findText(SIM_readScreen(), text), [](const ShownText& place) {
        return place.light && place.y > kListTop && place.y <= kListBottom;
    });
}

testing::AssertionResult PhoneTest::shows(std::string_view text)
{
    return eventually([&] { return isShown(text); }, "the screen does not show", text);
}

testing::AssertionResult PhoneTest::stopsShowing(std::string_view text)
{
    return eventually([&] { return !isShown(text); }, "the screen still shows", text);
}

testing::AssertionResult PhoneTest::showsIdleScreen()
{
    // Chosen once, before the wait: a change of registration during the wait does not change the
    // text looked for.
    const char* sign = SIG3_getRegisterOk() ? "Redial" : "Not registered";
    const testing::AssertionResult idle =
        eventually([&] { return SIM_isIdleViewShown() && isShown(sign); }, "no idle screen with", sign);
    if (idle)
        settle();
    return idle;
}

int PhoneTest::pixelsUnlikeTheScreen(const std::string& shot)
{
    constexpr std::size_t kHeaderSize = 54, kPixelSize = 3;
    const Screen screen = SIM_readScreen();
    // The exact size also rules out padding at the ends of rows, which the index below does not
    // allow for.
    if (shot.size() != kHeaderSize + screen.size() * kPixelSize || !shot.starts_with("BM"))
        return static_cast<int>(screen.size());
    int unlike = 0;
    for (int y = 0; y < kDisplayHeight; ++y) {
        for (int x = 0; x < kDisplayWidth; ++x) {
            // The rows are stored bottom up, each pixel as blue, green and red.
            const auto* bgr = reinterpret_cast<const std::uint8_t*>(
                &shot[kHeaderSize + ((kDisplayHeight - 1 - y) * kDisplayWidth + x) * kPixelSize]);
            // Cuts 8-bit channels to 5, 6 and 5 bits as on the display: red 255, green 128 and
            // blue 8 give 0xFC01.
            const auto pixel = static_cast<std::uint16_t>((bgr[2] >> 3) << 11 | (bgr[1] >> 2) << 5 | bgr[0] >> 3);
            unlike += pixel == screen[y * kDisplayWidth + x] ? 0 : 1;
        }
    }
    return unlike;
}

void PhoneTest::saveScreen(const std::string& name)
{
    std::ofstream(outputPath(name + ".png")) << SIM_encodePng(SIM_readScreen(), 3);
}
