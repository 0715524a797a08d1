#include "gui/net/http_reply.h"

#include "base/text.h"

#include <gtest/gtest.h>

namespace {

HttpCookieJar jar;

/// The jar is one for every test, and each begins with it empty.
class HttpCookies : public testing::Test {
protected:
    HttpCookies() { jar = {}; }
};

HttpRequest parsed(std::string_view reply, std::size_t room = 100, std::size_t pieceSize = 1549,
                   HttpCompletion completion = nullptr)
{
    HttpRequest request;
    request.url = "http://asked/";
    request.room = room;
    request.completion = completion;
    request.state = HttpState::ReadingHeaders;
    HttpReplyParser parser;
    for (; !reply.empty(); reply = textAfter(reply, pieceSize))
        HTTP_onResponseData(parser, request, jar, textHead(reply, pieceSize));
    return request;
}

HttpRequest withHeaders(const std::string& lines, const std::string& status = "200 OK")
{
    return parsed("HTTP/1.1 " + status + "\r\n" + lines + "\r\n\r\n");
}

TEST(HttpReply, DoesNotDependOnHowItIsCut)
{
    const std::string_view reply = "HTTP/1.1 200 Very well\r\ncontent-type: text/xml; Charset=utf-8\r\n"
                                   "Set-Cookie: a=1\r\nRefresh: 30\r\nCONTENT-LENGTH: 5\r\n\r\nhello, and more";
    for (std::size_t pieceSize = 1; pieceSize <= reply.size(); ++pieceSize) {
        jar = {};
        const HttpRequest request = parsed(reply, 100, pieceSize);
        const HttpReplyHead& head = request.reply;
        ASSERT_EQ(std::tie(request.state, head.status, head.reason, head.content, head.utf8, head.refreshSeconds),
                  std::tuple(HttpState::Finished, 200, "Very well", HttpContent::Xml, true, 30));
        ASSERT_EQ(request.body, "hello");
        ASSERT_EQ(HTTP_buildCookieHeader(jar, ""), "Cookie: a=1\r\n");
    }
}

TEST(HttpReply, KnowsUtf8ByItsCharsetParameterAlone)
{
    const std::pair<const char*, bool> types[] = {
        {"text/xml; charset=\"utf-8\"", true},
        {"text/xml;charset = UTF-8 ", true},
        {"text/xml; q=1; charset=utf-8", true},
        {"text/xml; charset=iso-8859-1", false},
        {"text/xml; charset=\"utf-8", false},
        {"text/xml; x-charset=utf-8", false},
        {"text/xml", false},
    };
    for (const auto& [type, utf8] : types)
        EXPECT_EQ(withHeaders(std::string("Content-Type: ") + type).reply.utf8, utf8) << type;
}

TEST(HttpReply, EndsWithItsLengthOrItsRoom)
{
    EXPECT_EQ(withHeaders("Content-Length: 0").state, HttpState::Finished);
    EXPECT_EQ(withHeaders("Content-Length: -5").state, HttpState::ReadingBody);
    const HttpRequest full = parsed("HTTP/1.0 200 OK\n\n0123456789", 5);
    EXPECT_EQ(full.state, HttpState::Finished);
    EXPECT_EQ(full.body, "0123");  // the fifth byte is the terminator's
    EXPECT_EQ(parsed("Server: no status line\r\n\r\n").reply.status, 404);
    EXPECT_EQ(withHeaders("X: " + std::string(100000, 'x') + "\r\nRefresh: 7").reply.refreshSeconds, 7);
}

std::string streamed;

void keepPiece(HttpRequest& request)
{
    streamed += request.body;
}

// A server may send chunks even to an HTTP/1.0 client. Their sizes must not pass for the document or the picture.
TEST(HttpReply, ACodedBodyIsNeitherKeptNorStreamed)
{
    const std::string chunks = "5\r\nhello\r\n0\r\n\r\n";
    const std::pair<std::string, bool> cases[] = {{"chunked", true}, {"gzip, Chunked", true}, {"identity", false}};
    for (const auto& [coding, refused] : cases) {
        const std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: " + coding + "\r\n\r\n" + chunks;
        const HttpRequest request = parsed(reply, 100, 7);
        EXPECT_EQ(std::tie(request.reply.unreadable, request.state, request.body),
                  std::tuple(refused, refused ? HttpState::Finished : HttpState::ReadingBody, refused ? "" : chunks))
            << coding;
        streamed.clear();
        parsed(reply, kHttpStreaming, 7, keepPiece);
        EXPECT_EQ(streamed, refused ? "" : chunks) << coding;
    }
}

TEST(HttpReply, NamesTheNextUrl)
{
    const struct {
        std::string status, line, url;
        int seconds;
    } cases[] = {
        {"302 Found", "Location:  http://next/a", "http://next/a", 0},
        {"200 OK", "Location: http://next/a", "http://asked/", 0},
        {"307 Moved", "Location: " + std::string(400, 'x'), std::string(320, 'x'), 0},
        {"200 OK", "Refresh: 30; url=next/b?c=1", "http://next/b?c=1", 30},
        {"200 OK", "Refresh: 5;HTTP://next/", "HTTP://next/", 5},
        {"200 OK", "Refresh: 99999999999", "http://asked/", 65535},
    };
    for (const auto& c : cases) {
        const HttpRequest request = withHeaders(c.line, c.status);
        EXPECT_EQ(request.url, c.url);
        EXPECT_EQ(request.reply.refreshSeconds, c.seconds) << c.line;
    }
}

TEST(HttpReply, IsExpiredWhenItsDateHasReachedItsExpiry)
{
    const std::pair<std::string, bool> cases[] = {
        {"Mon, 01 Mar 2004 00:00:00 GMT", true},
        {"Mon, 01 Mar 2004 00:00:01 GMT", false},
        {"-1", true},
        {"Mon, -", false},
        {"Mon, 99999999999 " + std::string(900, 'M') + " 9999 9999:9999:9999", false},
    };
    for (const auto& [expires, expired] : cases)
        EXPECT_EQ(withHeaders("Date: Mon, 01 Mar 2004 00:00:00 GMT\r\nExpires: " + expires).reply.expired, expired)
            << expires;
    EXPECT_FALSE(withHeaders("Expires: -1").reply.expired);
    EXPECT_EQ(HTTP_parseHttpDate("Mon, 01 Mar 2004 00:00:00 GMT"), 1078099200);
}

TEST_F(HttpCookies, GoWithTheirPathsAndReplaceTheirLikes)
{
    for (const std::string line : {"all=1", "shop=old; Path=/shop", "shop=new; path=/shop; HttpOnly", "shop=x; path=/x",
                                   "all=2; path=/", "no value"})
        withHeaders("Set-Cookie: " + line);
    EXPECT_EQ(HTTP_buildCookieHeader(jar, "shop/cart"), "Cookie: all=2; shop=new\r\n");
    EXPECT_EQ(HTTP_buildCookieHeader(jar, "other"), "Cookie: all=2\r\n");
}

TEST_F(HttpCookies, StayWithinTheJarAndTheLine)
{
    jar = {};
    const std::string value(47, 'v');
    for (const char name : std::string_view("abcdefghi"))
        withHeaders(std::string("Set-Cookie: ") + name + "=" + (name <= 'c' ? value + "cut" : ""));
    EXPECT_EQ(HTTP_buildCookieHeader(jar, ""), "Cookie: a=" + value + "; b=" + value + "; d=; e=; f=; g=\r\n");
    EXPECT_FALSE(HTTP_storeCookie(jar, {"i", "1", "", true}));
}

TEST(HttpUrl, IsTakenApart)
{
    const struct {
        const char *url, *host;
        int port;
        const char* path;
    } cases[] = {{"http://10.0.0.1:8080/a/b?c=1", "10.0.0.1", 8080, "a/b?c=1"},
                 {"HTTP://my-host.test", "my-host.test", 80, ""},
                 {"http://h?q=1", "h", 80, "?q=1"},
                 {"http://h:65616/", "h", 0, ""}};
    for (const auto& c : cases) {
        const HttpTarget target = HTTP_parseUrl(c.url).value_or(HttpTarget{});
        EXPECT_EQ(std::tie(target.host, target.port, target.path), std::tie(c.host, c.port, c.path)) << c.url;
    }
    EXPECT_FALSE(HTTP_parseUrl("https://h/"));
}

}  // namespace
