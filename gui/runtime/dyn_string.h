// The text record of things that outlive a card. Unlike a plain string it tells "never set" (not live) from "empty",
// and it holds at most 65,534 characters. It frees itself and may be copied.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct DynString {
    std::optional<std::string> text;
};

/// Makes the record live and gives it the text.
void STR_assign(DynString& record, std::string_view text);
/// Appends; assigns when the record is not live.
void STR_append(DynString& record, std::string_view text);
/// Appends as much as leaves the whole at most `size` - 1 characters long.
void STR_appendBounded(DynString& record, std::string_view text, std::size_t size);
/// Drops the text; the record is no longer live.
void STR_clear(DynString& record);
/// Whether the record is live.
bool STR_isValid(const DynString& record);
/// Whether the record is not live or its text is empty.
bool STR_isEmpty(const DynString& record);
/// The text; empty when the record is not live.
const char* STR_cstr(const DynString& record);
/// The text's length; 0 when the record is not live.
std::size_t STR_length(const DynString& record);
/// Replaces a character; at the length, appends it; beyond, does nothing.
void STR_setChar(DynString& record, std::size_t position, char character);
/// Inserts a character at a position up to the length.
void STR_insertChar(DynString& record, std::size_t position, char character);
/// Removes the character at a position below the length.
void STR_deleteChar(DynString& record, std::size_t position);
