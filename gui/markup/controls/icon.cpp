#include "gui/markup/controls/icon.h"

#include "gui/markup/controls/backdrop.h"
#include "gui/markup/controls/control_types.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/window.h"
#include "gui/pictures/image_cache.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr int kIconAnimatedBuiltIn = 0;  // a sub-id
constexpr int kSpacerHeight = 9;
constexpr std::uint8_t kBlankFrame[kSpacerHeight * kMaskRowBytes] = {};

struct BuiltInIcon {
    int code;
    std::string_view name;
    int width;
    int height = kSpacerHeight;
    int frames = 0;  ///< 0 for an icon that stands still
    int delay = 0;
    const std::uint8_t* rows = kBlankFrame;  ///< masks, frame after frame
};

constexpr BuiltInIcon kBuiltInIcons[] = {
    {0, "LTSPACE3", 3},      {0, "LTSPACE6", 6},      {0x21, "LTSPACE8", 8},
    {0x22, "LTSPACE16", 16}, {0x23, "LTSPACE32", 32}, {0x24, "LTSPACE20", 20},
};
constexpr int kBuiltInCount = std::size(kBuiltInIcons);

constexpr std::size_t kMaxBlinkingBytes = 42;

// A slot lives while a window's text refers to it or an instance shows it. A text can be replaced before it is ever
// drawn, so its slot cannot wait for an instance to give it back.
struct BlinkingText {
    int period = 0;
    int shown = 0;             ///< instances that show it
    std::uint8_t holders = 0;  ///< a bit for each window whose text refers to it
    char text[kMaxBlinkingBytes + 1] = {};
};
std::array<BlinkingText, 8> blinkingTexts;
static_assert(kWindowCount <= 8, "a bit of BlinkingText::holders for each window");

struct IconState {
    int frame = 0;  ///< of a blinking text: 1 while it shows
    int ticks = 0;
    Backdrop backdrop;
};

/// How an icon moves; it stands still with fewer than two frames.
struct Animation {
    int frames = 0;
    int delay = 0;
};

IconState& stateOf(const ControlInstance& control)
{
    return *static_cast<IconState*>(control.state);
}

bool isStrip(int subId)
{
    return subId >= kIconFrameUnit;
}

const BuiltInIcon* builtInIcon(int id)
{
    return id < kBuiltInCount ? &kBuiltInIcons[id] : nullptr;
}

bool isInUse(const BlinkingText& blinking)
{
    return blinking.shown > 0 || blinking.holders != 0;
}

void freeUnused(BlinkingText& blinking)
{
    if (!isInUse(blinking))
        blinking = {};
}

std::uint8_t holderBit(WindowId window)
{
    return static_cast<std::uint8_t>(1U << static_cast<unsigned>(window));
}

/// The bit of the window whose controls these are; none for lists of no window.
std::uint8_t holderBit(const ControlLists& lists)
{
    const auto& windows = WIN_windows();
    const auto window =
        std::ranges::find_if(windows, [&](const WindowRecord& record) { return &record.controls == &lists; });
    return window == windows.end() ? 0 : holderBit(static_cast<WindowId>(window - windows.begin()));
}

BlinkingText* blinkingText(int id, int subId)
{
    return subId == kIconBlinkingText && id < std::ssize(blinkingTexts) ? &blinkingTexts[id] : nullptr;
}

Animation animationOf(int id, int subId)
{
    if (isStrip(subId))
        return {subId / kIconFrameUnit, subId % kIconFrameUnit};
    if (const BlinkingText* blinking = blinkingText(id, subId))
        return {blinking->period > 0 ? 2 : 0, blinking->period};
    const BuiltInIcon* icon = subId == kIconAnimatedBuiltIn ? builtInIcon(id) : nullptr;
    return icon ? Animation{icon->frames, icon->delay} : Animation{};
}

/// One frame of a picture strip, cut to the row of an item that shows it; empty when the picture is missing.
ImageView stripFrame(const ControlInstance& control, int frame)
{
    const ImageRecord* strip = IMG_imageById(static_cast<ImageId>(control.id));
    if (!strip)
        return {};
    const int width = strip->width / (control.subId / kIconFrameUnit);
    const int rows = control.rowHeight > 0 ? std::min<int>(strip->height, control.rowHeight) : strip->height;
    return IMG_view(*strip, frame * width, 0, width, rows);
}

void WIN_iconPaint(const ControlInstance& control)
{
    const int frame = stateOf(control).frame;
    if (isStrip(control.subId)) {
        const auto lock = IMG_lockCache();  // a download may be writing the pixels
        WIN_drawImage(control.x, control.y, stripFrame(control, frame), *control.region);
    } else if (const BlinkingText* blinking = blinkingText(control.id, control.subId)) {
        const ScopedFont keepFont;
        if (frame == 1)
            WIN_drawText(blinking->text, control.foreground, control.background, control.x, control.y, *control.region);
    } else if (const BuiltInIcon* icon = control.subId == kIconBuiltIn ? builtInIcon(control.id) : nullptr) {
        WIN_drawBitmap2Colour(control.x, control.y, control.foreground,
                              icon->rows + std::ptrdiff_t{frame} * icon->height * kMaskRowBytes, icon->height,
                              icon->width, BitmapMode::Mask, *control.region);
    }
}

/// Saves what each new frame has to be painted over; an opaque strip covers its last frame by itself.
void saveBackdrop(const ControlInstance& control)
{
    Backdrop& backdrop = stateOf(control).backdrop;
    if (control.subId == kIconBlinkingText) {
        WIN_saveBackdrop(backdrop, control, WIN_iconMeasure(control.id, control.subId), WIN_textLineHeight());
    } else if (isStrip(control.subId) && WIN_iconIsAnimated(control.id, control.subId)) {
        const ImageView frame = stripFrame(control, 0);
        WIN_saveBackdrop(backdrop, control, frame.width, frame.hasAlpha ? frame.rows : 0);
    }
}

template <typename Predicate>
int findBuiltIn(Predicate matches)
{
    return static_cast<int>(std::ranges::find_if(kBuiltInIcons, matches) - std::begin(kBuiltInIcons));
}

}  // namespace

int WIN_iconRegisterText(std::string_view definition, WindowId holder)
{
    const int period = leadingNumber(takeUntil(definition, ","));
    const std::string_view text = INL_head(definition, kMaxBlinkingBytes);
    auto* slot = std::ranges::find_if(blinkingTexts, [&](const BlinkingText& blinking) {
        return isInUse(blinking) && blinking.period == period && blinking.text == text;
    });
    if (slot == blinkingTexts.end()) {
        slot = std::ranges::find_if_not(blinkingTexts, isInUse);
        if (slot == blinkingTexts.end())
            return 0;
        *slot = {.period = period};
        copyText(slot->text, text);
    }
    slot->holders |= holderBit(holder);
    return static_cast<int>(slot - blinkingTexts.begin());
}

void WIN_iconReleaseTexts(const ControlLists& holder)
{
    const std::uint8_t bit = holderBit(holder);
    for (BlinkingText& blinking : blinkingTexts) {
        blinking.holders &= static_cast<std::uint8_t>(~bit);
        freeUnused(blinking);
    }
}

std::optional<int> WIN_iconFindByName(std::string_view name)
{
    const int index = findBuiltIn([&](const BuiltInIcon& icon) { return icon.name == name; });
    return index < kBuiltInCount ? std::optional(index) : std::nullopt;
}

int WIN_iconFindByCode(int code)
{
    return findBuiltIn([&](const BuiltInIcon& icon) { return icon.code == code; });
}

bool WIN_iconIsAnimated(int id, int subId)
{
    return animationOf(id, subId).frames > 1;
}

void WIN_iconCreate(ControlInstance& control)
{
    control.state = new IconState;
    if (BlinkingText* blinking = blinkingText(control.id, control.subId))
        ++blinking->shown;
}

void WIN_iconReset(ControlInstance& /*control*/) {}

void WIN_iconDraw(ControlInstance& control)
{
    saveBackdrop(control);
    WIN_iconPaint(control);
}

bool WIN_iconEvent(ControlInstance& control, int kind, std::uint32_t /*data*/)
{
    IconState& state = stateOf(control);
    const Animation animation = kind == GUI_MSG_TENTH_TICK ? animationOf(control.id, control.subId) : Animation{};
    if (animation.frames < 2 || ++state.ticks < animation.delay)
        return false;
    state.ticks = 0;
    state.frame = (state.frame + 1) % animation.frames;
    WIN_restoreBackdrop(state.backdrop, control);
    WIN_iconPaint(control);
    return true;
}

void WIN_iconDestroy(ControlInstance& control)
{
    BlinkingText* blinking = blinkingText(control.id, control.subId);
    if (blinking) {
        --blinking->shown;
        freeUnused(*blinking);
    }
    delete &stateOf(control);
}

int WIN_iconMeasure(int id, int subId)
{
    if (isStrip(subId))
        return stripFrame({.id = static_cast<std::uint8_t>(id), .subId = static_cast<std::uint8_t>(subId)}, 0).width;
    if (subId == kIconBlinkingText) {
        const BlinkingText* blinking = blinkingText(id, subId);
        return blinking ? WIN_peekTextWidth(blinking->text) : 0;
    }
    const BuiltInIcon* icon = builtInIcon(id);
    return icon ? icon->width : 0;
}
