// The messages that compete for the prompt line. The one of the highest kind shows; a new message replaces those of its
// kind whose ids match its own under its mask. Only the thread that owns the screen may call these functions.
#pragma once

#include "lib5183/gui_messages.h"

#include <cstdint>
#include <string>
#include <string_view>

/// A message's priority. Other processes may use any value.
enum class PromptKind : std::uint8_t {
    CardPrompt = PROMPT_KIND_CARD,
    Status = PROMPT_KIND_STATUS,
    Instruction = PROMPT_KIND_INSTRUCTION,
    Timed = PROMPT_KIND_TIMED,
    Urgent = PROMPT_KIND_RINGER,
};

/// The id and the lifetime of the short notices that answer a key.
constexpr std::uint32_t kNoticePromptId = 0x60001;
constexpr int kNoticeSeconds = 3;

/// A message on the stack.
struct Prompt {
    PromptKind kind = PromptKind::CardPrompt;
    std::uint8_t icon = 0;      ///< 0 for none, else a row of the prompt line's icon table.
    std::uint16_t seconds = 0;  ///< Seconds left; 0 for a message that stays.
    std::uint32_t id = 0;
    std::uint32_t mask = 0;
    std::string text;
};

/// Empties the stack.
void GUI_initPromptStack();

/// Removes the messages that this one replaces and, unless its text is empty or the stack is full, adds it.
void GUI_promptStackPush(Prompt message);

/// Builds a message and pushes it.
void GUI_pushPrompt(PromptKind kind, std::uint32_t id, std::uint32_t mask, int seconds, int icon,
                    std::string_view text);

/// Each sets the message of one kind; an empty text only removes what it would replace.
void GUI_setPromptText(std::string_view text);
void GUI_setStatusText(std::string_view text);
void GUI_setInstructionText(std::uint32_t id, std::string_view text);
void GUI_showTimedPrompt(std::uint32_t id, int seconds, std::string_view text);

/// Shows a text for three seconds in place of the previous notice.
void GUI_showNotice(std::string_view text);

/// Sets and removes the status text.
void GUI_showStatus(std::string_view text);
void GUI_clearStatusText();

/// A hook for status texts; returns its argument.
std::string_view GUI_noteStatusText(std::string_view text);

/// The message that shows, or null.
const Prompt* GUI_topPrompt();

/// Its text; empty when there is none. Valid until the stack changes.
std::string_view GUI_topPromptText();

/// Takes a second off the top message and removes it when its time is up.
void GUI_expirePrompt();

/// Asks for the prompt line to be drawn again.
void GUI_refreshPromptLine();

/// Copies bytes between areas that may overlap; nothing happens when either is null.
void GUI_moveBytes(void* destination, const void* source, std::size_t count);
