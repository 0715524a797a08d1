#include "gui/markup/windows/prompt_stack.h"

#include "base/text.h"
#include "gui/markup/browser.h"
#include "lib5183/text_conversion.h"

#include <vector>

namespace {

constexpr std::size_t kMaxPrompts = 20;
constexpr int kTextSize = sizeof(PromptMessage::text);

/// The last message is the one that shows.
std::vector<Prompt> stack;

std::string withPhrasesResolved(std::string_view text)
{
    char buffer[kTextSize + 1];
    copyText(buffer, text);
    return resolveMultiLangName(1, buffer, kTextSize);
}

bool isSame(const Prompt& held, const Prompt& message)
{
    return held.kind == message.kind && held.id == message.id && held.text == message.text;
}

bool isReplacedBy(const Prompt& held, const Prompt& message)
{
    return held.kind == message.kind && ((held.id ^ message.id) & message.mask) == 0 && !isSame(held, message);
}

/// Adds a message below those of higher kinds and the timed ones of its own. True when it went to the top.
bool insert(Prompt message)
{
    const auto above = std::ranges::find_if(stack, [&](const Prompt& held) {
        return held.kind > message.kind || (held.kind == message.kind && held.seconds > 0);
    });
    const bool onTop = above == stack.end();
    stack.insert(above, std::move(message));
    return onTop;
}

}  // namespace

void GUI_initPromptStack()
{
    stack.clear();
    stack.reserve(kMaxPrompts);
}

void GUI_promptStackPush(Prompt message)
{
    if (!message.text.empty())
        message.text = withPhrasesResolved(message.text);
    bool topChanged = !stack.empty() && isReplacedBy(stack.back(), message);
    std::erase_if(stack, [&](const Prompt& held) { return isReplacedBy(held, message); });

    const bool held = std::ranges::any_of(stack, [&](const Prompt& other) { return isSame(other, message); });
    if (!held && !message.text.empty() && stack.size() < kMaxPrompts)
        topChanged |= insert(std::move(message));
    if (topChanged)
        GUI_refreshPromptLine();
}

void GUI_pushPrompt(PromptKind kind, std::uint32_t id, std::uint32_t mask, int seconds, int icon, std::string_view text)
{
    GUI_promptStackPush(
        {kind, static_cast<std::uint8_t>(icon), static_cast<std::uint16_t>(seconds), id, mask, std::string(text)});
}

void GUI_setPromptText(std::string_view text)
{
    GUI_pushPrompt(PromptKind::CardPrompt, 0, PROMPT_MASK_GROUP, 0, 0, text);
}

void GUI_setStatusText(std::string_view text)
{
    GUI_pushPrompt(PromptKind::Status, 0, PROMPT_MASK_GROUP, 0, 0, text);
}

void GUI_setInstructionText(std::uint32_t id, std::string_view text)
{
    GUI_pushPrompt(PromptKind::Instruction, id, PROMPT_MASK_GROUP, 0, 0, text);
}

void GUI_showTimedPrompt(std::uint32_t id, int seconds, std::string_view text)
{
    GUI_pushPrompt(PromptKind::Timed, id, PROMPT_MASK_EXACT, seconds, 0, text);
}

void GUI_showNotice(std::string_view text)
{
    GUI_showTimedPrompt(kNoticePromptId, kNoticeSeconds, text);
}

void GUI_showStatus(std::string_view text)
{
    GUI_setStatusText(text);
}

void GUI_clearStatusText()
{
    GUI_setStatusText({});
}

std::string_view GUI_noteStatusText(std::string_view text)
{
    return text;
}

const Prompt* GUI_topPrompt()
{
    return stack.empty() ? nullptr : &stack.back();
}

std::string_view GUI_topPromptText()
{
    return stack.empty() ? "" : stack.back().text.c_str();
}

void GUI_expirePrompt()
{
    if (!stack.empty() && stack.back().seconds > 0 && --stack.back().seconds == 0) {
        stack.pop_back();
        GUI_refreshPromptLine();
    }
}

void GUI_refreshPromptLine()
{
    GUI_markDirty(WindowId::Prompt);
}

void GUI_moveBytes(void* destination, const void* source, std::size_t count)
{
    if (destination && source)
        std::memmove(destination, source, count);
}
