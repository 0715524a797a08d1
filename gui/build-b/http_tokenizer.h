// Splits a text into tokens at a set of delimiters, for the HTTP request reader.
#pragma once

#include <optional>
#include <string_view>

struct HttpdTokenizer {
    std::string_view rest;
    std::string_view delimiters;
};

/// A tokenizer at the start of a text.
HttpdTokenizer HTTPD_tokInit(std::string_view text, std::string_view delimiters);

/// The next token, of at most `most` characters; empty when there is none.
std::string_view HTTPD_tokNext(HttpdTokenizer& tokenizer, std::size_t most);

/// The next token, however long.
std::string_view HTTPD_tokNextAll(HttpdTokenizer& tokenizer);

/// The next token as a decimal, hexadecimal ("0x") or octal ("0") number; nothing when there is no token.
std::optional<long> HTTPD_tokNextNumber(HttpdTokenizer& tokenizer);
