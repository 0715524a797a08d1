#include "gui/net/http_request_text.h"

#include "base/scope.h"
#include "tests/support/raw_config_test.h"

#include <sys/socket.h>

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr int kLanguageCode = 5892 + 53;
constexpr int kLocaleCharset = 5892 + 92;

/// The text of a request, as its server reads it.
std::string sentText(bool (*send)(int, const HttpTarget&, std::string_view), const std::string& path = "path")
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0)
        return "";
    const UniqueFd own(ends[0]), peer(ends[1]);
    if (!send(own.get(), {"host", kHttpDefaultPort, path}, ""))
        return "";
    std::string text(4096, '\0');
    text.resize(std::max<ssize_t>(read(peer.get(), text.data(), text.size()), 0));
    return text;
}

using HttpRequestTextTest = RawConfigTest;

// The configuration segment is open to every process, and its values are checked only by the functions that set them.
TEST_F(HttpRequestTextTest, AConfiguredValueNeverBeginsAHeaderLine)
{
    poke(kLanguageCode, std::string("pt\nX:\0", 6));
    poke(kLocaleCharset, std::string("ISO-8859-1\r\nX-Injected: 1\rY\0", 28));
    for (const auto send : {HTTP_sendGet, HTTP_sendPost}) {
        const std::string text = sentText(send);
        EXPECT_THAT(text, HasSubstr("\r\nAccept-Language: pt\r\nAccept-Charset: utf-8,ISO-8859-1;q=0.8\r\n"));
        EXPECT_THAT(text, Not(testing::AnyOf(HasSubstr("\nX"), HasSubstr("\rY"))));
    }
}

// Servers answer 400 to a request line with bytes beyond ASCII, or close without a word.
TEST_F(HttpRequestTextTest, ThePathGoesOutInAsciiAndInOneLine)
{
    for (const auto send : {HTTP_sendGet, HTTP_sendPost})
        EXPECT_THAT(sentText(send, "w?w=\xC3\xA9 \x80\xff\x7f\r~%41"),
                    HasSubstr(" /w?w=%c3%a9%20%80%ff%7f%0d~%41 HTTP/1.0\r\n"));
}

}  // namespace
