// Draws the soft-key row, the indicator in its middle and the pop-up menu.
#include "base/build_variant.h"
#include "gui/app_hooks.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/markup/windows/talk_keys.h"
#include "lib5183/shared_block.h"
#include "platform/platform.h"

#include <syslog.h>

namespace {

constexpr int kIndicatorX = 78;
constexpr int kRightKeyX = 98;
constexpr int kOpenKeyX = 92;
constexpr int kLeftLabelX = 2;
constexpr int kRightLabelX = 100;
constexpr int kLabelBox = 73;
constexpr int kLabelWidth = 75;

constexpr int kMenuTopBorder = 4;
constexpr int kMenuSelectionX = 6;
constexpr int kMenuTextX = 9;

constexpr std::string_view kNoArrows = "softkey_middle.png";
constexpr std::string_view kUp = "softkey_center_up.png";
constexpr std::string_view kDown = "softkey_center_down.png";
constexpr std::string_view kUpDown = "softkey_center_up-down.png";
constexpr std::string_view kLeft = "softkey_center_left.png";
constexpr std::string_view kLeftRight = "softkey_center_left-right.png";
constexpr std::string_view kFourWay = "softkey_center_4way.png";

std::string_view plainListArrows(const ListWindowData& list)
{
    if constexpr (!kSecondBuild) {
        constexpr std::string_view kPageArrows[] = {kDown, kUp, kUpDown};
        if (const int page = SET_getStatsPagePosition(); page >= 0 && page < std::ssize(kPageArrows))
            return kPageArrows[page];
    }
    const bool scrolls = list.lineCount > WIN_visibleLines();
    if (const ListItem* item = WIN_highlightedItem(); item && item->flags & ItemFlag::kNoCursorTicks)
        return scrolls ? kFourWay : kLeftRight;
    if (!scrolls)
        return kNoArrows;
    if (kSecondBuild)
        return kUpDown;
    if (list.topLine == 0)
        return kDown;
    return list.topLine + WIN_visibleLines() < list.lineCount ? kUpDown : kUp;
}

std::string_view arrows(const ListWindowData& list)
{
    if (WIN_isSoftKeyMenuOpen())
        return WIN_softKeyCount() > kSoftKeyMenuPage + 1 ? kUpDown : kNoArrows;
    if (!WIN_isListLayerShown())
        return kFourWay;
    if (!list.lineItems)
        return plainListArrows(list);
    if (list.lineMenu != LineMenu::Icon)
        return kSecondBuild ? kLeftRight : kLeft;
    return list.lineItems->firstLine <= WIN_visibleLines() ? kLeftRight : kFourWay;
}

bool hasFlag(int index, std::uint32_t flag)
{
    const ListItem* key = WIN_softKey(index);
    return key && key->flags & flag;
}

bool looksPressed(int index)
{
    const ListItem* key = WIN_softKey(index);
    const bool repeats = key && !WIN_softKeys().pendingHref.empty() && WIN_isDeleteSoftKey(key->pickHref) &&
                         (index == 0 || WIN_softKeyCount() == 2);
    return repeats || hasFlag(index, ItemFlag::kPressed);
}

/// Whether the right key shows that it has opened the menu.
bool holdsMenuOpen()
{
    return WIN_isSoftKeyMenuOpen() && !hasFlag(1, ItemFlag::kMenuClosing);
}

void drawKeyPictures(const RegionRecord& region)
{
    WIN_drawPicture(0, 0, "softkeyline.png", region);
    WIN_drawPicture(0, 0, looksPressed(0) ? "softkey_pressed.png" : "softkey_idle.png", region);
    if (looksPressed(1))
        WIN_drawPicture(kRightKeyX, 0, "softkey_pressed2.png", region);
    else if (holdsMenuOpen())
        WIN_drawPicture(kOpenKeyX, 0, "softkey_on.png", region);
    else
        WIN_drawPicture(kRightKeyX, 0, "softkey_idle2.png", region);
    WIN_drawSoftKeyArrows();
}

/// Draws a text at the pen; of one that is too wide, two dots and the end.
void drawFitted(std::string_view text, int width, Colour colour, RegionRecord& region)
{
    if (WIN_textWidth(text) > width) {
        WIN_drawTextLine(kLeadingDots, colour, Colour::White, region);
        text = WIN_fittingTail(text, width - WIN_textWidth(kLeadingDots));
    }
    WIN_drawTextLine(text, colour, Colour::White, region);
}

Colour labelColour(int index)
{
    if (WIN_isSoftKeyMenuOpen() && hasFlag(index, ItemFlag::kMenuOpen | ItemFlag::kMenuClosing))
        return Colour::Blue;
    return hasFlag(index, ItemFlag::kSticky) ? Colour::MenuText : Colour::White;
}

void drawLabel(int index, std::string_view label, RegionRecord& region)
{
    const ScopedFont font(FontId::SoftKey);
    region.penX = (index == 0 ? kLeftLabelX : kRightLabelX) + std::max(kLabelBox - WIN_textWidth(label), 0) / 2;
    region.lineY = 0;
    drawFitted(label, kLabelWidth, labelColour(index), region);
}

std::string_view labelOf(int index)
{
    const ListItem* key = WIN_softKey(index);
    return key ? std::string_view(key->text) : "";
}

void drawLabels(RegionRecord& region)
{
    drawLabel(0, labelOf(0), region);
    if (WIN_softKeyCount() <= 2) {
        drawLabel(1, labelOf(1), region);
        return;
    }
    char phrase[GUI_PHRASE_SIZE];
    drawLabel(1, GUI_lookupPhraseByIndex(phraseId(holdsMenuOpen() ? Phrase::Close : Phrase::Options), phrase), region);
}

void drawMenuEntry(int row, int y, RegionRecord& region)
{
    const int index = WIN_firstMenuKey() + row;
    if (!WIN_softKey(index))
        return;
    const bool highlighted = index == WIN_softKeys().menuEntry;
    if (highlighted)
        WIN_drawPicture(kMenuSelectionX, y, "softkeymenu_selection.png", region);

    const ScopedFont font(FontId::SoftKey);
    const Colour colour = highlighted ? Colour::White : Colour::MenuText;
    const char number[] = {static_cast<char>('1' + row), ' ', ' ', '\0'};
    WIN_drawText(number, colour, Colour::White, kMenuTextX, y, region);
    drawFitted(labelOf(index), region.right - region.left - region.penX, colour, region);
}

void drawMenu(RegionRecord& region)
{
    const int rows = WIN_isSoftKeyMenuOpen() ? std::min(WIN_softKeyCount() - 1, kSoftKeyMenuPage) : 0;
    region.top = rows > 0 ? region.bottom - rows * WIN_textLineHeight() - kMenuTopBorder : region.bottom;
    for (int row = 0; row < rows; ++row) {
        const int y = kMenuTopBorder + row * WIN_textLineHeight();
        if (row == 0)
            WIN_drawPicture(0, 0, "softkeymenu_top.png", region);
        else
            WIN_drawPicture(0, y, row == rows - 1 ? "softkeymenu_bottom.png" : "softkeymenu_middle.png", region);
        drawMenuEntry(row, y, region);
    }
}

/// The name under which other processes know a soft key.
const char* publishedName(int index)
{
    const std::string_view label = labelOf(index);
    if (label == "<<" || label == "\x1E\x1E")
        return "EditBack";
    if (label == ">>" || label == "\x1D\x1D")
        return "EditFwd";
    return label.empty() ? "NULL" : WIN_softKey(index)->text.c_str();
}

void publishLabels()
{
    constexpr std::string_view kSeparator = ", ";
    char list[sizeof(GGuiVar::softKeyLabels)] = "";
    std::span<char> rest = list;
    for (int index = 0; index < WIN_softKeyCount(); ++index) {
        const char* name = publishedName(index);
        if (std::strlen(name) + kSeparator.size() >= rest.size()) {
            plat_log(LOG_ERR, "KeyBuffer overflow! %s#%s\n", list, name);
            continue;
        }
        rest = rest.subspan(copyText(rest, name));
        rest = rest.subspan(copyText(rest, kSeparator));
    }
    setGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, softKeyLabels), list);
}

}  // namespace

void WIN_drawSoftKeyArrows()
{
    WIN_drawPicture(kIndicatorX, 0, arrows(WIN_mainList()), WIN_getRegion(RegionId::SoftKeys));
}

void WIN_drawSoftKeys(WindowRecord& window)
{
    RegionRecord& region = WIN_getRegion(RegionId::SoftKeys);
    WIN_beginCardControls(window.controls);
    drawKeyPictures(region);
    WIN_captureTalkKeys();
    publishLabels();
    drawLabels(region);
    drawMenu(WIN_getRegion(RegionId::PopUp));
    WIN_drawControls(window.controls);
}
