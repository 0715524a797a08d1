/*
 * Makes the random input of the abuse run from the sample pages and two tables of awkward URIs and
 * texts. Pages are loaded once with the server's URL filled in; object and body then pass copies
 * through the damaging functions, and reply wraps a body in a sound or broken HTTP answer. All
 * choices draw from one generator, so an added, removed or reordered draw changes every later
 * choice of the same seed.
 */
#include "tests/system/abuse_dice.h"

#include "base/text.h"
#include "tests/support/scripted_server.h"
#include "tests/support/xml_objects.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

/// Below every limit at which gui cuts an object short, which might be inside a URL.
constexpr std::size_t kLargestObject = 8000;
// Added as spaces behind a body whose Content-Length counts them.
constexpr std::size_t kOversize = 40'000;

// All but Init:Restart: the run is about one process that lives long.
constexpr const char* kUris[] = {
    "Dial:2000",         "DialLine:1:2002",
    "EditDial:555-0142", "EditDial:",
    "Init:Services",     "Init:CallHistory",
    "Init:AppStatus",    "Play:chime.raw",
    "Key:Soft1",         "Key:Soft3",
    "Key:NavDwn",        "Key:NavLeft",
    "Key:Exec",          "Key:KeyPad2",
    "Key:PTT",           "Key:Services",
    "SoftKey:Back",      "SoftKey:Exit",
    "SoftKey:Select",    "SoftKey:Submit",
    "SoftKey:Update",    "SoftKey:Next",
    "SoftKey:Dial",      "SoftKey:EditDial",
    "SoftKey:&lt;&lt;",  "QueryStringParam:id=1",
    "RTPRx:127.0.0.1:0", "RTPTx:127.0.0.1:4000",
    "RTPRx:Stop",        "RTPTx:Stop",
    "UserData:7:a:b",    "UserCallDataSoftKey:Exit:5:6:e",
    "Nonsense:",         "",
};

// These go into objects without escaping, so entries such as the lone ampersand also break the
// XML.
constexpr const char* kTexts[] = {
    "",   "Ann Lee", "2001", "-1",  "99999999999", "%s%n%d",         "&amp;event=BACK", "&",
    "\"", "__Back;", "\n\n", "255", "&#0;&#9999;", "Zoë Ångström €", "\xff\xfe\xc3",    "\x1b\x01\x7f",
};

std::string samplePage(const std::filesystem::path& file, const std::string& serverUrl)
{
    std::ifstream stream(file, std::ios::binary);
    const std::string page(std::istreambuf_iterator<char>(stream), {});
    // Only XML pages have the placeholder replaced; the bytes of other files stay as they are.
    return file.extension() == ".xml" ? std::regex_replace(page, std::regex(R"(\{\{base\}\})"), serverUrl) : page;
}

/// Each tag with the text that follows it.
std::vector<std::string> splitAtTags(std::string_view object)
{
    std::vector<std::string> pieces;
    // The search starts at 1 to pass the piece's own opening bracket: "<a>b</a>" gives "<a>b" and
    // "</a>". Joined again, the pieces are the whole object.
    for (; !object.empty(); object.remove_prefix(pieces.back().size()))
        pieces.emplace_back(textHead(object, object.find('<', 1)));
    return pieces;
}

}  // namespace

AbuseDice::AbuseDice(unsigned seed, std::string serverUrl, std::string deadUrl)
    : random_(seed), serverUrl_(std::move(serverUrl)), deadUrl_(std::move(deadUrl))
{
    const std::filesystem::directory_iterator folder(PHONE_SOURCE_DIR "/sim/pages");
    // A directory is listed in no fixed order; the set sorts it, so that a seed picks the same
    // pages on each run.
    for (const std::filesystem::path& file : std::set<std::filesystem::path>(begin(folder), end(folder)))
        pages_.push_back({"/pages/" + file.filename().string(), samplePage(file, serverUrl_)});
    pages_.push_back({"/echo", textObject("Received")});
}

std::string AbuseDice::text()
{
    const std::string piece = among(kTexts);
    std::string text = piece;
    // One text in five gets up to 99 further copies of its piece.
    for (int repeats = chance(20) ? below(100) : 0; repeats > 0; --repeats)
        text += piece;
    return text;
}

std::string AbuseDice::object()
{
    if (const Page& page = among(pages_); !page.path.ends_with(".png") && chance(70))
        return damagedObject(page.contents);
    std::string items;
    for (int count = below(5); count > 0; --count) {
        // Drawn in a statement of its own because uri() draws too, and C++ does not fix the order
        // in which arguments are evaluated.
        const int priority = below(3);
        items += executeItem(uri(), priority);
    }
    return damagedObject(executeObject(items));
}

std::vector<std::string> AbuseDice::paths() const
{
    std::vector<std::string> paths;
    std::ranges::transform(pages_, std::back_inserter(paths), &Page::path);
    return paths;
}

std::string AbuseDice::reply(const std::string& path)
{
    constexpr const char* kStatuses[] = {"204 No Content", "302 Found", "404 Not Found", "500", "99999999999", ""};
    std::string contents = body(path);
    std::string headers = path.ends_with(".png") ? "Content-Type: image/png\r\n" : "Content-Type: text/xml\r\n";
    while (chance(30))
        headers += header() + "\r\n";
    // Cases 8 to 15 fall to the default, so about half of the replies are framed correctly, though
    // their contents may be damaged. The others close without a byte, stop before the blank line,
    // promise more than they send, leave out the length, redirect, give an odd status, swell the
    // body or send no head at all.
    switch (below(16)) {
    case 0: return "";
    case 1: return "HTTP/1.0 200 OK\r\n" + headers;
    case 2: return "HTTP/1.0 200 OK\r\nContent-Length: 99999\r\n" + headers + "\r\n" + contents;
    case 3: return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + contents;
    case 4: return "HTTP/1.0 302 Found\r\nLocation: " + uri() + "\r\n\r\n";
    case 5: return "HTTP/1.0 " + std::string(among(kStatuses)) + "\r\n" + headers + "\r\n" + contents;
    case 6: return httpOk(contents + std::string(kOversize, ' '), headers);
    case 7: return contents;
    default: return httpOk(contents, headers);
    }
}

std::string AbuseDice::uri()
{
    if (chance(50))
        return among(kUris);
    // One in ten of these URLs leads to the port that refuses connections.
    const std::string& host = chance(90) ? serverUrl_ : deadUrl_;
    return host + among(pages_).path;
}

std::string AbuseDice::extraSoftKey()
{
    constexpr const char* kPositions[] = {"1", "2", "3", "4", "8", "255", "0"};
    std::string more = tag("Position", among(kPositions));
    if (chance(30))
        more += tag("URLDown", uri());
    const std::string name = chance(80) ? "More" : text();
    return softKeyItem(name, uri(), more);
}

std::string AbuseDice::damagedObject(const std::string& object)
{
    std::vector<std::string> pieces = splitAtTags(object);
    // New keys go before the last piece, normally the closing tag of the whole object. The object
    // must not be empty, or there would be no such place.
    while (chance(40))
        pieces.insert(pieces.end() - 1, extraSoftKey());
    // Stops at one piece, so erasing never empties the list.
    while (pieces.size() > 1 && chance(40)) {
        const auto piece = pieces.begin() + below(pieces.size());
        switch (below(6)) {
        case 0: pieces.erase(piece); break;
        case 1: pieces.erase(piece + 1, pieces.end()); break;
        case 2: *piece += among(pieces); break;
        // Keeps the tag and replaces all the text behind it, so a URL there is exchanged whole and
        // never cut. Without a closing bracket, npos + 1 is 0 and nothing of the piece is kept.
        default: *piece = std::string(textHead(*piece, piece->find('>') + 1)) + text(); break;
        }
    }
    std::string damaged;
    for (const std::string& piece : pieces)
        if (damaged.size() + piece.size() < kLargestObject)
            damaged += piece;
    return damaged;
}

std::string AbuseDice::damagedPicture(std::string picture)
{
    // The flip must come before the cut, which can leave no bytes: below(0) would divide by zero.
    // For the same reason the picture must not be empty on entry.
    if (chance(15))
        picture[below(picture.size())] ^= '\x55';
    if (chance(15))
        picture.resize(below(picture.size()));
    return picture;
}

std::string AbuseDice::header()
{
    switch (below(6)) {
    case 0: return "Refresh: 1";
    case 1: return "Refresh: 1; url=" + uri();
    case 2: return "Expires: Thu, 01 Jan 1998 00:00:00 GMT";
    case 3: return "Set-Cookie: c" + std::to_string(below(1000)) + "=crumb; path=/";
    case 4: return "Content-Length: -1";
    default: return "X-Noise: " + text();
    }
}

std::string AbuseDice::body(const std::string& path)
{
    if (chance(10))
        return object();
    // The path must be one from paths(), as the result of the search is used without a check.
    const std::string& contents = std::ranges::find(pages_, path, &Page::path)->contents;
    return path.ends_with(".png") ? damagedPicture(contents) : damagedObject(contents);
}
