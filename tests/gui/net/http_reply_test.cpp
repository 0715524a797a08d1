/*
 * Checks what the client makes of a server's reply: status, headers, body, cookies and the URL to
 * fetch next. The tests feed text straight to the parser through parsed or withHeaders, without a
 * socket, and then look at the request, its reply head or the cookie jar. A reply without a length
 * stays in ReadingBody, as nothing here plays the closing of the connection. The jar is shared by
 * the whole program, so a test that depends on its contents must start it afresh.
 */
#include "gui/net/http_reply.h"

#include "base/text.h"

#include <gtest/gtest.h>
#include <tuple>
#include <utility>

namespace {

HttpCookieJar jar;
// Relative references and cookies in these tests are taken against this host and port; its empty
// path is the root.
const HttpTarget asked = {"asked", kHttpDefaultPort, ""};

/// The jar is one for every test, and each begins with it empty.
class HttpCookies : public testing::Test {
protected:
    HttpCookies() { jar = {}; }
};

// Runs a reply through a fresh parser in pieces of at most pieceSize bytes, as a socket might
// deliver it. The request is returned as it stands after the last piece, whether or not it has
// finished.
HttpRequest parsed(std::string_view reply, std::size_t room = 100, std::size_t pieceSize = 1549,
                   HttpCompletion completion = nullptr, const HttpTarget& server = asked)
{
    HttpRequest request;
    // The directory and the query are there for the redirect tests: a relative reference must
    // replace "page?q=1" and keep "dir/".
    request.url = "http://asked/dir/page?q=1";
    request.room = room;
    request.completion = completion;
    // The parser is entered as if the request had already been sent.
    request.state = HttpState::ReadingHeaders;
    HttpReplyParser parser;
    for (; !reply.empty(); reply = textAfter(reply, pieceSize))
        HTTP_onResponseData(parser, request, jar, server, textHead(reply, pieceSize));
    return request;
}

HttpRequest withHeaders(const std::string& lines, const std::string& status = "200 OK",
                        const HttpTarget& server = asked)
{
    // The two line ends close the last header and the head itself, so the reply has no body bytes
    // at all.
    return parsed("HTTP/1.1 " + status + "\r\n" + lines + "\r\n\r\n", 100, 1549, nullptr, server);
}

/// The Cookie line that goes with a request for a path of the server that was asked.
std::string cookiesFor(std::string path)
{
    return HTTP_buildCookieHeader(jar, {asked.host, asked.port, std::move(path)});
}

TEST(HttpReply, DoesNotDependOnHowItIsCut)
{
    const std::string_view reply = "HTTP/1.1 200 Very well\r\ncontent-type: text/xml; Charset=utf-8\r\n"
                                   "Set-Cookie: a=1\r\nRefresh: 30\r\nCONTENT-LENGTH: 5\r\n\r\nhello, and more";
    // Every cut from single bytes up to the whole reply is tried, so each line end, header name
    // and number is split at each of its places once.
    for (std::size_t pieceSize = 1; pieceSize <= reply.size(); ++pieceSize) {
        // This test does not use the cookie fixture, so it empties the jar itself; a cookie left
        // by the previous round would hide one that this cut lost.
        jar = {};
        const HttpRequest request = parsed(reply, 100, pieceSize);
        const HttpReplyHead& head = request.reply;
        ASSERT_EQ(std::tie(request.state, head.status, head.reason, head.content, head.utf8, head.refreshSeconds),
                  std::tuple(HttpState::Finished, 200, "Very well", HttpContent::Xml, true, 30));
        // Content-Length is 5, so the text after "hello" is dropped even when it comes in the same
        // piece.
        ASSERT_EQ(request.body, "hello");
        ASSERT_EQ(cookiesFor(""), "Cookie: a=1\r\n");
    }
}

TEST(HttpReply, KnowsTheCharsetThatItsHeaderNames)
{
    // What the header names wins over a document's declaration, so a charset that is not UTF-8 counts too.
    const std::tuple<const char*, bool, bool> types[] = {
        {"text/xml; charset=\"utf-8\"", true, true},
        {"text/xml;charset = UTF-8 ", true, true},
        {"text/xml; q=1; charset=utf-8", true, true},
        {"text/xml; charset=iso-8859-1", true, false},
        {"text/xml; charset=\"utf-8", true, false},
        {"text/xml; x-charset=utf-8", false, false},
        {"text/xml", false, false},
    };
    // A quote that is never closed still names a charset, but not UTF-8, while "x-charset" is
    // another parameter and names none.
    for (const auto& [type, names, utf8] : types) {
        const HttpReplyHead head = withHeaders(std::string("Content-Type: ") + type).reply;
        EXPECT_EQ(std::pair(head.namesCharset, head.utf8), std::pair(names, utf8)) << type;
    }
}

TEST(HttpReply, EndsWithItsLengthOrItsRoom)
{
    // With a length of 0 the reply is complete at the end of its headers, without waiting for a
    // body byte. A negative length counts as none, so the body goes on.
    EXPECT_EQ(withHeaders("Content-Length: 0").state, HttpState::Finished);
    EXPECT_EQ(withHeaders("Content-Length: -5").state, HttpState::ReadingBody);
    // The bare line feeds must end the headers just as well as CR LF does.
    const HttpRequest full = parsed("HTTP/1.0 200 OK\n\n0123456789", 5);
    EXPECT_EQ(full.state, HttpState::Finished);
    EXPECT_EQ(full.body, "0123");  // the fifth byte is the terminator's
    // A reply that does not begin with a status line is treated as a 404.
    EXPECT_EQ(parsed("Server: no status line\r\n\r\n").reply.status, 404);
    // A line of 100,000 characters must not swallow the header after it.
    EXPECT_EQ(withHeaders("X: " + std::string(100000, 'x') + "\r\nRefresh: 7").reply.refreshSeconds, 7);
}

// The completion is a plain function, so the pieces are gathered here; a user of it must clear it
// first.
std::string streamed;

// When streaming, the completion is called with each piece in the body, so the pieces have to be
// joined to compare them with the whole.
void keepPiece(HttpRequest& request)
{
    streamed += request.body;
}

// A server may send chunks even to an HTTP/1.0 client, and a compressed file as it lies on its disk. Neither the sizes
// of chunks nor compressed bytes may pass for the document or the picture.
TEST(HttpReply, ACodedBodyIsNeitherKeptNorStreamed)
{
    const std::string chunks = "5\r\nhello\r\n0\r\n\r\n";
    // The flag says whether the reply is refused. The coding names are matched without regard to
    // case, "identity" and an empty value count as no coding, and chunked is found behind another
    // coding too.
    const std::pair<std::string, bool> cases[] = {
        {"Transfer-Encoding: chunked", true},   {"Transfer-Encoding: gzip, Chunked", true},
        {"Transfer-Encoding: identity", false}, {"Content-Encoding: gzip", true},
        {"content-encoding:deflate", true},     {"Content-Encoding: x-compress", true},
        {"Content-Encoding: Identity", false},  {"Content-Encoding:", false},
    };
    for (const auto& [coding, refused] : cases) {
        const std::string reply = "HTTP/1.1 200 OK\r\n" + coding + "\r\n\r\n" + chunks;
        // Pieces of 7 bytes split the header lines and the chunks. A refused reply is Finished at
        // once with an empty body; the others keep the bytes as they came, chunk sizes included,
        // as nothing declared them.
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
    const std::string page = "http://asked/dir/page?q=1";
    const std::string far = "http://far/" + std::string(309, 'x');  // 320 characters, as many as are taken
    const struct {
        std::string status, line, url;
        int seconds;
        bool located;
    } cases[] = {
        {"302 Found", "Location:  http://next/a", "http://next/a", 0, true},
        {"301 Moved", "Location: /text.xml", "http://asked/text.xml", 0, true},
        {"303 See", "Location: text.xml?a=b", "http://asked/dir/text.xml?a=b", 0, true},
        {"307 Moved", "Location: ../x", "http://asked/x", 0, true},
        {"302 Found", "Location: //other:81/x", "http://other:81/x", 0, true},
        {"302 Found", "Location: " + far, far, 0, true},
        {"302 Found", "Location: " + far + "y", page, 0, false},
        {"302 Found", "Location: ", page, 0, false},
        {"302 Found", "X-No-Location: 1", page, 0, false},
        {"200 OK", "Location: http://next/a", page, 0, false},
        {"200 OK", "Refresh: 30; url=next/b?c=1", "http://next/b?c=1", 30, false},
        {"200 OK", "Refresh: 30; url=/next", "http://asked/next", 30, false},
        {"200 OK", "Refresh: 5;HTTP://next/", "HTTP://next/", 5, false},
        {"200 OK", "Refresh: 5; url=" + far + "y", page, 0, false},
        {"200 OK", "Refresh: 99999999999", page, 65535, false},
    };
    // The page's own URL in a case means that the line named no usable one. Location counts only
    // with a redirect status, an overlong Refresh URL cancels its seconds too, and a huge delay is
    // held to 65535.
    for (const auto& c : cases) {
        const HttpRequest request = withHeaders(c.line, c.status);
        EXPECT_EQ(std::tie(request.url, request.reply.refreshSeconds, request.reply.located),
                  std::tie(c.url, c.seconds, c.located))
            << c.line;
    }
}

// Steps above the root are dropped, a fragment is left off, and a reference of only a query keeps
// the path of its base. A scheme has to begin with a letter: "c:d/e" is taken as a complete URL,
// while "1x:y" is a file name beside the base.
TEST(HttpUrl, AReferenceIsTakenAgainstTheUrlThatGotIt)
{
    const struct {
        const char *base, *reference, *url;
    } cases[] = {
        {"http://h:8080/a/b?c=1", "/x", "http://h:8080/x"},
        {"http://h:8080/a/b?c=1", "x?y=2", "http://h:8080/a/x?y=2"},
        {"http://h/a/b/c", "../../x", "http://h/x"},
        {"http://h/a/b/c", "../../../../x/./y/", "http://h/x/y/"},
        {"http://h/a/", "./", "http://h/a/"},
        {"http://h/a/b", "..", "http://h/"},
        {"http://h", "x", "http://h/x"},
        {"http://h?q", "x", "http://h/x"},
        {"http://h/a/b?c=1", "?d=2", "http://h/a/b?d=2"},
        {"http://h/a#top", "#end", "http://h/a"},
        {"http://h/a", "b#end", "http://h/b"},
        {"http://h/a", "//g/x", "http://g/x"},
        {"http://h/a", "HTTP://g/x", "HTTP://g/x"},
        {"http://h/a", "https://g/x", "https://g/x"},
        {"http://h/a", "Dial:911", "Dial:911"},
        {"http://h/a/b", "c:d/e", "c:d/e"},
        {"http://h/a/b", "1x:y", "http://h/a/1x:y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTTP_resolveUrl(c.base, c.reference), c.url) << c.base << " + " << c.reference;
}

// The date of expiry is compared with the reply's own Date header, not with the telephone's clock.
// Equal times already count as expired, one second later does not, and "-1" counts as past. The
// overlong date must be survived without passing for an expired one.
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
    // Without a Date header there is nothing to compare with, so even "-1" does not expire the
    // reply.
    EXPECT_FALSE(withHeaders("Expires: -1").reply.expired);
    // Seconds since 1970 in UTC: 12,478 days of 86,400 seconds.
    EXPECT_EQ(HTTP_parseHttpDate("Mon, 01 Mar 2004 00:00:00 GMT"), 1078099200);
}

// A cookie replaces one of the same name and path and keeps its place in the line. "all=1" has no
// path and is replaced by "all=2; path=/", so a missing path means the root. A text without an
// equals sign is not stored.
TEST_F(HttpCookies, GoWithTheirPathsAndReplaceTheirLikes)
{
    for (const std::string line : {"all=1", "shop=old; Path=/shop", "shop=new; path=/shop; HttpOnly", "shop=x; path=/x",
                                   "all=2; path=/", "no value"})
        withHeaders("Set-Cookie: " + line);
    // The cookie for /x has the same name as the one for /shop but is kept apart, and its path
    // does not match here.
    EXPECT_EQ(cookiesFor("shop/cart"), "Cookie: all=2; shop=new\r\n");
    EXPECT_EQ(cookiesFor("other"), "Cookie: all=2\r\n");
}

// Three cookies share one name and differ only in the host or port that set them, so none may
// replace or accompany another. Host names are compared without regard to case, and a server with
// no cookies gets an empty string, not a bare header.
TEST_F(HttpCookies, GoBackOnlyToTheServerThatSetThem)
{
    const HttpTarget otherPort = {asked.host, 8080, ""}, otherHost = {"elsewhere", asked.port, ""};
    withHeaders("Set-Cookie: id=asked");
    withHeaders("Set-Cookie: id=port", "200 OK", otherPort);
    withHeaders("Set-Cookie: id=host; path=/", "200 OK", otherHost);
    EXPECT_EQ(cookiesFor("page"), "Cookie: id=asked\r\n");
    EXPECT_EQ(HTTP_buildCookieHeader(jar, {"ASKED", asked.port, "page"}), "Cookie: id=asked\r\n");
    EXPECT_EQ(HTTP_buildCookieHeader(jar, otherPort), "Cookie: id=port\r\n");
    EXPECT_EQ(HTTP_buildCookieHeader(jar, otherHost), "Cookie: id=host\r\n");
    EXPECT_EQ(HTTP_buildCookieHeader(jar, {"third", asked.port, "page"}), "");
}

TEST_F(HttpCookies, StayWithinTheJarAndTheLine)
{
    jar = {};
    const std::string value(47, 'v');
    // The values of a, b and c are 50 characters long and are stored cut to 47, without "cut".
    for (const char name : std::string_view("abcdefghi"))
        withHeaders(std::string("Set-Cookie: ") + name + "=" + (name <= 'c' ? value + "cut" : ""));
    // The line has 126 characters with its line end. A third long cookie does not fit and is
    // skipped, yet the short ones after it still go in, until another "; h=" would make 130.
    EXPECT_EQ(cookiesFor(""), "Cookie: a=" + value + "; b=" + value + "; d=; e=; f=; g=\r\n");
    // The jar is full, so a new name is turned away rather than pushing out an older cookie.
    EXPECT_FALSE(HTTP_storeCookie(jar, {"i", "1", "", true, asked.host, asked.port}));
}

// The path comes without its leading slash, and a query directly after the host belongs to it.
// Port 65616 is 65536 + 80: it must give 0, not wrap round to 80.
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
        // A URL that is refused becomes an empty target, so it shows as a failed comparison with
        // its text instead of ending the run.
        const HttpTarget target = HTTP_parseUrl(c.url).value_or(HttpTarget{});
        EXPECT_EQ(std::tie(target.host, target.port, target.path), std::tie(c.host, c.port, c.path)) << c.url;
    }
    EXPECT_FALSE(HTTP_parseUrl("https://h/"));
}

}  // namespace
