#include "gui/markup/windows/background.h"

#include "gui/app_hooks.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_line.h"
#include "gui/runtime/state.h"
#include "lib5183/call_block.h"
#include "lib5183/gui_messages.h"
#include "lib5183/utilities.h"

namespace {

constexpr int kTitleBarY = 23;
constexpr int kMiddleY = 43;
constexpr int kFlashTicks = 30;  // Of 10 ms.

constexpr int kSlotTextRight = 173;
constexpr int kSlotHeight = 10;

BackgroundLines lines;
SlotItems slots;

std::string_view flashPicture(Key key)
{
    switch (key) {
    case Key::Up: return "highlight_directory.png";
    case Key::Down: return "highlight_settings.png";
    case Key::Left: return "highlight_globe.png";
    case Key::Right: return "highlight_lines.png";
    case Key::Select: return "highlight_help.png";
    default: return {};
    }
}

void tickCardTimer()
{
    CardTimer& timer = WIN_cardTimer();
    if (timer.seconds > 0 && --timer.seconds == 0 && !timer.href.empty())
        GUI_postHref(timer.owner, timer.href);
}

/// A box whose left end is rounded and whose right end is the screen's edge.
void drawSlot(std::string_view text, int y, RegionRecord& region)
{
    const int x = kSlotTextRight - WIN_textWidth(text);
    WIN_fillRect(Colour::White, Rect{x, y, kScreenWidth, y + kSlotHeight}, region);
    WIN_drawHLine(Colour::White, x + 1, y - 1, kScreenWidth, region);
    WIN_drawHLine(Colour::White, x + 1, y + kSlotHeight, kScreenWidth, region);
    WIN_drawVLine(Colour::White, x - 1, y + 1, y + kSlotHeight - 2, region);

    // A text line is twice as high as the box; this puts its baseline in the box's last row.
    constexpr int kBaselineInLine = kTextLineHeight - 4;
    WIN_drawText(text, Colour::MenuText, Colour::White, x + 2, y + kSlotHeight - 1 - kBaselineInLine, region);
}

}  // namespace

BackgroundLines& WIN_backgroundLines()
{
    return lines;
}

SlotItems& WIN_slots()
{
    return slots;
}

void WIN_placeInSlot(ListItemPtr item)
{
    auto* slot = std::ranges::find_if(slots, [&](const ListItemPtr& held) { return held && held->id == item->id; });
    if (slot == slots.end())
        slot = std::ranges::find_if(slots, std::logical_not());
    (slot == slots.end() ? slots.front() : *slot) = std::move(item);
    WIN_window(WindowId::Slots).changed = true;
}

void WIN_flashNavigationKey(Key key)
{
    const std::string_view picture = flashPicture(key);
    if (picture.empty() || (key != Key::Down && !SIG3_getRegisterOk()))
        return;
    WIN_drawPicture(0, kMiddleY, picture, WIN_getRegion(RegionId::Background));
    WIN_composeScreen();
    GUI_flags().keyHighlightShown = true;
    NU_Sleep(kFlashTicks);
    GUI_flags().keyHighlightShown = false;
    GUI_markDirty(WindowId::Background);
}

void WIN_initBackground(WindowRecord& window)
{
    window.reset = WIN_resetBackground;
    window.cardLoaded = WIN_backgroundCardLoaded;
    window.draw = WIN_drawBackground;
    window.key = WIN_backgroundKey;
    window.reset(window);
}

void WIN_resetBackground(WindowRecord& window)
{
    window.refresh = window.changed = true;
    WIN_destroyControls(window.controls);
}

void WIN_backgroundCardLoaded(WindowRecord& window)
{
    window.refresh = false;
}

bool WIN_backgroundKey(WindowRecord& /*window*/, int code, int /*data*/)
{
    if (code == GUI_MSG_SECOND_TICK)
        tickCardTimer();
    else if (BAS_isIdleViewShown() && !WIN_isListLayerShown())
        WIN_flashNavigationKey(static_cast<Key>(code));
    return false;
}

void WIN_drawBackground(WindowRecord& window)
{
    RegionRecord& region = WIN_getRegion(RegionId::Background);
    const ScopedFont font(FontId::Status);
    WIN_beginCardControls(window.controls);
    WIN_drawPicture(0, 0, "statusline.png", region);
    WIN_drawPicture(0, kTitleBarY, "titlebar.png", region);
    WIN_drawPicture(0, kMiddleY, "middle.png", region);

    // Lower lines would paint over the prompt line and the soft keys, which share this surface.
    const ListGeometry geometry = WIN_listGeometry();
    int y = 0;
    for (std::size_t line = 0; line < lines.size() && y < kPromptLineY; ++line) {
        if (!lines[line].empty())
            WIN_drawText(lines[line].view(), Colour::MenuText, Colour::White, 0, y, region);
        y += line == 0 ? geometry.firstBackgroundLineHeight : geometry.lineHeight;
    }
    WIN_drawControls(window.controls);
}

void WIN_initLines(WindowRecord& window)
{
    window.draw = WIN_drawLines;
}

void WIN_drawLines(WindowRecord& window)
{
    const ScopedFont font(FontId::Prompt);
    WIN_beginCardControls(window.controls);
    int y = 1;
    for (const ListItemPtr& slot : slots) {
        if (slot && !slot->text.empty())
            drawSlot(slot->text, y, WIN_getRegion(RegionId::Background));
        y += kSlotHeight + 1;
    }
    WIN_drawControls(window.controls);
}
