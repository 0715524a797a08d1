// Cuts markup into tokens. Comments and processing instructions between tokens are skipped.
#pragma once

#include "gui/markup/parser/text_decoder.h"

enum class TokenKind {
    BadCharacter,
    EndOfText,
    TagOpen,
    ClosingTagOpen,
    EmptyTagClose,
    TagClose,
    Equals,
    Value,
    Name,
    Text
};

struct Token {
    TokenKind kind = TokenKind::BadCharacter;
    std::string_view text = {};  ///< Of a value, a name or a text; it lies in the output buffer.
};

/// Reads the token at the cursor and moves past it. Where `content` is expected that is always a text, possibly empty.
Token BTX_nextToken(const char*& cursor, std::span<char> output, bool content, const DecodeOptions& options);
