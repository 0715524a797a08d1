#include "gui/markup/windows/prompt_line.h"

#include "gui/app_hooks.h"
#include "gui/markup/browser.h"
#include "gui/markup/controls/icon.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/picture_download.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "lib5183/call_block.h"

namespace {

constexpr int kTextX = 2;
constexpr int kTextXAfterIcon = 18;
constexpr int kStreamIconX = 158;
constexpr int kDialIconGap = 12;
constexpr std::size_t kMaxText = 99;

/// The lowest kind of message that shows in place of the main list's own prompt.
constexpr PromptKind kKindAboveListPrompt{3};

// Codes of built-in icons.
constexpr int kHandsetIconCode = 0x21;
constexpr int kSpeakerIconCode = 0x20;
constexpr int kAltAudioIconCode = 0x1D;
constexpr int kDialIconCode = 0x38;

struct PromptIcon {
    std::string_view picture;
    int frames;
    int delay;
};

constexpr PromptIcon kIcons[] = {
    {"icon_onhook.png", 1, 1},  {"icon_offhook.png", 1, 1},   {"icon_headset.png", 1, 1},
    {"icon_speaker.png", 1, 1}, {"icon_progress.png", 12, 2}, {"StreamingRx.png", 6, 2},
    {"StreamingTx.png", 6, 2},  {"StreamingRxTx.png", 6, 2},  {"icon_sml_warn.png", 1, 1},
};
constexpr int kFirstDrawnIcon = 2;
constexpr int kFirstStreamIcon = 6;

/// Everything that the line's look depends on.
struct Content {
    std::string_view text;
    int icon = 0;
    int streams = 0;
    bool dialPending = false;

    bool operator==(const Content&) const = default;
};

Content drawn;
std::string drawnText;  ///< What drawn.text refers to.

Content currentContent()
{
    const std::string_view number = BAS_pendingDialNumber();
    Content content = {.text = WIN_mainList().prompt, .streams = STRM_streamState(), .dialPending = !number.empty()};
    const Prompt* top = GUI_topPrompt();
    if (top && (content.text.empty() || top->kind >= kKindAboveListPrompt)) {
        content.text = top->text;
        content.icon = top->icon;
    } else if (content.text.empty() && content.dialPending && !QXX_isInForeground() && !SET_isBusy() &&
               SIG3_getRegisterOk()) {
        content.text = number;
    }
    return content;
}

void drawAt(int x, std::string_view text)
{
    WIN_drawText(text, Colour::White, Colour::White, x, kPromptLineY, WIN_getRegion(RegionId::Background));
}

/// False when the number names no icon that is drawn.
bool drawIcon(int x, int number)
{
    const int index = WIN_promptIconIndex(number);
    if (index < 0 || number < kFirstDrawnIcon)
        return false;
    const PromptIcon& icon = kIcons[index];
    drawAt(x, INL_icon(IMG_requestUrlImage(icon.picture), icon.frames, icon.delay));
    return true;
}

/// Returns the width drawn.
int drawMessage(int x, std::string_view text, bool besideStreamIcon)
{
    if (besideStreamIcon && WIN_textWidth(text) > kStreamIconX - x) {
        drawAt(x, kLeadingDots);
        const int dots = WIN_textWidth(kLeadingDots);
        drawAt(x + dots, WIN_fittingTail(text, kStreamIconX - x - dots));
    } else {
        drawAt(x, text);
    }
    return WIN_getRegion(RegionId::Background).penX - x;
}

// Streams and pending dials come and go without telling the window, so it looks once a second.
bool promptKey(WindowRecord& /*window*/, int code, int /*data*/)
{
    if (code == GUI_MSG_SECOND_TICK && currentContent() != drawn)
        GUI_refreshPromptLine();
    return false;
}

}  // namespace

int WIN_promptIconIndex(int icon)
{
    return icon >= 1 && icon <= std::ssize(kIcons) ? icon - 1 : -1;
}

int WIN_audioIconIndex()
{
    if (APP_isSpeakerOrDockActive())
        return WIN_iconFindByCode(kSpeakerIconCode);
    return WIN_iconFindByCode(APP_useAltAudioIcon() ? kAltAudioIconCode : kHandsetIconCode);
}

void WIN_drawPromptLine()
{
    drawn = currentContent();
    drawn.text = drawnText.assign(drawn.text);

    const ScopedFont font(FontId::Prompt);
    const std::string_view text = INL_head(drawn.text, kMaxText);
    WIN_drawPicture(0, kPromptLineY, "promptline.png", WIN_getRegion(RegionId::Background));
    const bool hasIcon = !INL_startsWithCode(text) && drawIcon(kTextX, drawn.icon);
    const int width = drawMessage(hasIcon ? kTextXAfterIcon : kTextX, text, drawn.streams != 0);
    if (drawn.dialPending)
        drawAt(width + kDialIconGap, INL_builtInIcon(WIN_iconFindByCode(kDialIconCode)));
    if (drawn.streams != 0)
        drawIcon(kStreamIconX, kFirstStreamIcon + drawn.streams - 1);
}

void WIN_updatePromptLine()
{
    if (currentContent() != drawn)
        WIN_drawPromptWindow(WIN_window(WindowId::Prompt));
}

void WIN_initPrompt(WindowRecord& window)
{
    window.reset = WIN_resetPrompt;
    window.draw = WIN_drawPromptWindow;
    window.key = promptKey;
    window.reset(window);
}

void WIN_resetPrompt(WindowRecord& window)
{
    window.changed = true;
    WIN_destroyControls(window.controls);
}

void WIN_drawPromptWindow(WindowRecord& window)
{
    // No card resets this window, and an animation that is no longer shown would keep the fast ticker running.
    if (currentContent() != drawn)
        WIN_resetWindow(WindowId::Prompt);
    window.changed = false;
    WIN_beginCardControls(window.controls);
    WIN_drawPromptLine();
    WIN_drawControls(window.controls);
}
