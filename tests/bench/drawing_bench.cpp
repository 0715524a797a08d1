// Counts the instructions that the browser needs for three everyday steps, through to the frame buffer and with warm
// caches, and fails when one is over its budget. It runs itself under callgrind and leaves a profile of each step in
// the build folder, for callgrind_annotate.
#include "base/text.h"
#include "gui/markup/browser.h"
#include "gui/markup/windows/main_list.h"
#include "tests/support/browser_test.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <valgrind/callgrind.h>

namespace {

constexpr const char* kProfile = PHONE_BINARY_DIR "/drawing_bench.callgrind";
constexpr int kMenuItems = 20;

std::string menuCard(const std::string& title)
{
    std::string card = R"(<window width="wide"><title><icon id="Settings.png"/> )" + title +
                       "</title><prompt>__Select setting;</prompt>";
    for (int item = 1; item <= kMenuItems; ++item) {
        const std::string number = std::to_string(item);
        card += R"(<item type="menu" onpick="event=PICK&amp;amp;sel=)" + number + "\">Menu entry " + number + "</item>";
    }
    return card + R"(</window><keybindings><item onpick="event=KEY_ACCEPT">__Select;</item>)"
                  R"(<item onpick="event=BACK">__Back;</item></keybindings>)";
}

const std::string kMenu = menuCard("Phone Settings");

void showOtherMenu()
{
    showCard(menuCard("Status"));
}

void showMenu()
{
    showCard(kMenu);
}

void showFreshMenu()
{
    showOtherMenu();
    showMenu();
}

/// Leaves the highlight in the last visible row, so that the next step also scrolls.
void showMenuAtLastRow()
{
    showFreshMenu();
    tapKey(Key::Down, WIN_visibleLines() - 1);
}

void redrawEverything()
{
    for (const WindowId window : {WindowId::Background, WindowId::SoftKeys, WindowId::MainList, WindowId::Prompt})
        GUI_markDirty(window);
    settleBrowser();
}

void moveHighlight()
{
    tapKey(Key::Down);
}

struct Step {
    const char* name;
    long budget;
    void (*prepare)();
    void (*run)();
    int highlightAfter;
};

constexpr Step kSteps[] = {
    {"redraw of the whole screen", 600'000, showFreshMenu, redrawEverything, 1},
    {"highlight moved one row", 350'000, showFreshMenu, moveHighlight, 2},
    {"highlight moved one row, scrolling", 350'000, showMenuAtLastRow, moveHighlight, 8},
    {"20-item card parsed, laid out and drawn", 1'600'000, showOtherMenu, showMenu, 1},
};

/// Leaves one profile for each step. False when a step did not do its work.
bool profileSteps()
{
    const SimRoot root;
    startBrowser();
    return std::ranges::all_of(kSteps, [](const Step& step) {
        step.prepare();
        step.run();  // Warms the caches.
        step.prepare();
        CALLGRIND_TOGGLE_COLLECT;
        step.run();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(step.name);
        return WIN_listItemCount() == kMenuItems && WIN_listHighlight() == step.highlightAfter;
    });
}

long instructionsOfDump(int number)
{
    std::ifstream profile(kProfile + ("." + std::to_string(number)));
    constexpr std::string_view kTotals = "totals:";
    for (std::string line; std::getline(profile, line);) {
        if (line.starts_with(kTotals))
            return leadingNumber(textAfter(line, kTotals.size()));
    }
    return 0;
}

bool report()
{
    bool met = true;
    int dump = 0;
    for (const Step& step : kSteps) {
        const long count = instructionsOfDump(++dump);
        const bool withinBudget = count > 0 && count <= step.budget;
        std::printf("%-42s %9ld instructions, budget %9ld%s\n", step.name, count, step.budget,
                    withinBudget ? "" : "  MISSED");
        met = met && withinBudget;
    }
    return met;
}

}  // namespace

int main(int /*argc*/, char* argv[])
{
    if (RUNNING_ON_VALGRIND)
        return profileSteps() ? EXIT_SUCCESS : EXIT_FAILURE;

    const std::string output = std::string("--callgrind-out-file=") + kProfile;
    const int status = reapChild(forkChild([&] {
        return execlp("valgrind", "valgrind", "-q", "--tool=callgrind", "--collect-atstart=no", output.c_str(), argv[0],
                      nullptr);
    }));
    if (status != 0)
        std::fprintf(stderr, "The steps could not be run under valgrind (status %d).\n", status);
    return status == 0 && report() ? EXIT_SUCCESS : EXIT_FAILURE;
}
