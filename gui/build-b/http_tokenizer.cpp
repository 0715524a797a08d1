#include "gui/build-b/http_tokenizer.h"

#include "base/text.h"

#include <cstdlib>
#include <string>

HttpdTokenizer HTTPD_tokInit(std::string_view text, std::string_view delimiters)
{
    return {text, delimiters};
}

std::string_view HTTPD_tokNext(HttpdTokenizer& tokenizer, std::size_t most)
{
    const std::string_view start = textAfter(tokenizer.rest, tokenizer.rest.find_first_not_of(tokenizer.delimiters));
    const std::string_view token = textHead(start, std::min(most, start.find_first_of(tokenizer.delimiters)));
    tokenizer.rest = textAfter(start, token.size());
    return token;
}

std::string_view HTTPD_tokNextAll(HttpdTokenizer& tokenizer)
{
    return HTTPD_tokNext(tokenizer, std::string_view::npos);
}

std::optional<long> HTTPD_tokNextNumber(HttpdTokenizer& tokenizer)
{
    constexpr std::size_t kMaxNumberToken = 31;
    const std::string token(HTTPD_tokNext(tokenizer, kMaxNumberToken));
    if (token.empty())
        return std::nullopt;
    return std::strtol(token.c_str(), nullptr, 0);
}
