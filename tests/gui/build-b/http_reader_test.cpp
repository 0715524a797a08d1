#include "gui/build-b/http_handler.h"
#include "gui/build-b/http_tokenizer.h"

#include "base/scope.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

namespace {

class HttpReaderTest : public testing::Test {
protected:
    /// A connection whose peer has sent a text and gone.
    HttpdConnection sent(const std::string& text)
    {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        socket_.reset(ends[0]);
        const UniqueFd peer(ends[1]);
        EXPECT_EQ(write(peer.get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
        return HTTPD_openConnection(socket_.get());
    }

private:
    UniqueFd socket_;
};

TEST_F(HttpReaderTest, ReadsLines)
{
    HttpdConnection connection = sent("one\r\n\n" + std::string(450, 'x') + "\nlast");
    for (const std::string& line :
         {std::string("one\r"), {"\r"}, std::string(399, 'x'), std::string(51, 'x'), {"last"}, {}, {}})
        EXPECT_EQ(HTTPD_readLine(connection), line);
}

TEST_F(HttpReaderTest, FindsBasicCredentialsAmongTheHeaders)
{
    const std::pair<std::string, std::optional<PushCredentials>> cases[] = {
        {"Host: h\r\nauthorization: basic YW5uOnM6Mw==\r\n", PushCredentials{"ann", "s:3"}},
        {"Authorization: Basic YW5u\r\nAuthorization: Basic YTpiYw==\r\n", PushCredentials{"a", "bc"}},
        {"Authorization: Basic YTp4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4\r\n",
         PushCredentials{"a", std::string(31, 'x')}},
        {"Host: h\r\n\r\nAuthorization: Basic YTpiYw==\r\n", std::nullopt},
    };
    for (const auto& [headers, credentials] : cases) {
        HttpdConnection connection = sent(headers);
        EXPECT_EQ(HTTPD_readBasicCredentials(connection), credentials) << headers;
    }
}

TEST_F(HttpReaderTest, DecodesAFormBodyWithinItsBounds)
{
    const std::string flood(5000, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"Content-Length: 11\r\n\r\nXML=%3Cx%3Eextra", "XML=<x>"},
        {"\r\na+b\nc", "a+bc"},
        {"\r\nab%zzcd", "ab"},
        {"\r\nab%", "ab"},
        {"Content-Length: 5000\r\n\r\n" + flood, flood.substr(0, 899)},
        {"Content-Length: -1\r\n\r\n" + flood, flood.substr(0, 899)},
    };
    for (const auto& [request, body] : cases) {
        HttpdConnection connection = sent(request);
        EXPECT_EQ(HTTPD_readFormBody(connection), body);
    }
}

TEST(HttpReader, DecodesBase64)
{
    const std::pair<std::string, std::string> cases[] = {{"YW Jj\tZA==YQ", "abcd"},
                                                         {"YWI=", "ab"},
                                                         {"YWJjZA", "abc"},
                                                         {"=YQ", ""},
                                                         {std::string(600, '/'), std::string(399, '\xff')}};
    for (const auto& [text, bytes] : cases) {
        std::string out;
        HTTPD_base64Decode(text, out);
        EXPECT_EQ(out, bytes) << text;
    }
}

TEST_F(HttpReaderTest, ASessionCookieEndsBeforeTheLinesCarriageReturn)
{
    HttpdConnection connection = sent("Cookie: sid=abc\r\nCookie: sid=\r\n");
    EXPECT_EQ(HTTPD_parseSessionCookie(HTTPD_readLine(connection)), "abc");
    EXPECT_EQ(HTTPD_parseSessionCookie(HTTPD_readLine(connection)), "");
}

TEST(HttpReader, TakesOnlyALeadingSessionCookie)
{
    EXPECT_EQ(HTTPD_parseSessionCookie("cookie: sid=abc; other=1"), "abc");
    EXPECT_EQ(HTTPD_parseSessionCookie("Cookie:SID2=" + std::string(40, 'v')), std::string(32, 'v'));
    EXPECT_EQ(HTTPD_parseSessionCookie("cookie: other=1; sid=abc"), std::nullopt);
}

TEST(HttpReader, ReadsNumbersInThreeBases)
{
    HttpdTokenizer tokenizer = HTTPD_tokInit(" 12, 0x1f,,010 ", " ,");
    for (const std::optional<long> number : {std::optional(12L), {31}, {8}, {}})
        EXPECT_EQ(HTTPD_tokNextNumber(tokenizer), number);
}

}  // namespace
