#include "gui/markup/browser.h"
#include "gui/markup/deck_store.h"
#include "gui/markup/parser/parser.h"
#include "gui/markup/windows/main_list.h"
#include "tests/support/browser_test.h"

using namespace testing;

namespace {

using ::Key;  // Not the matcher.
using ParserTest = BrowserTest;

// The entity list and the output buffer live only for this call, so the result is copied into a
// string before they go. The list always replaces one given in the options. The capacity includes
// a byte for the terminator: 6 leaves room for five bytes of text.
std::string decode(const std::string& text, DecodeOptions options = {}, std::size_t capacity = 200)
{
    const KvlPtr entities(KVL_createStringList());
    KVL_parseQuery("who=Bob&markup=<b>__Back;", entities.get());
    options.entities = entities.get();
    std::vector<char> output(capacity);
    const char* cursor = text.c_str();
    return std::string(BTX_decodeText(cursor, output, TextMode::Content, options));
}

TEST_F(ParserTest, DecodesReferencesPhrasesAndWhiteSpace)
{
    const std::string longKey = "__" + std::string(48, 'k') + ";";
    // A reference runs to its semicolon; one that meets "<" first is dropped, and the text ends
    // there. Entity values are inserted as they are, so the markup in one is not read again. A
    // line break goes together with the indentation after it. An unknown phrase yields its own
    // key, but an overlong key stays as written, underscores included.
    const std::pair<std::string, std::string> cases[] = {
        {"&amp;&quot;&gt;&lt;&nbsp;&apos;", "&\">< '"},
        {"&#65;&#x41;&#321;&#0;", "AAŁ"},
        {"&@20;", "\x80\x8A\x14\x80"},
        {"Hi &who;&nobody;!", "Hi Bob!"},
        {"&markup;", "<b>__Back;"},
        {"a & b<c;", "a "},
        {"x&#65<y", "x"},
        {"x&@20<y", "x"},
        {"  one\n    two  ", "  onetwo  "},
        {"a\tb\vc\x01\x1F", "a b\nc\x1F"},
        {"__Back; __No such phrase;", "Back No such phrase"},
        {"__a__b;", "__ab"},
        {"__a & b", "__a "},
        {longKey, longKey},
        {"a__b</x>&amp;", "a__b"},
    };
    for (const auto& [source, decoded] : cases)
        EXPECT_EQ(decode(source), decoded) << source;

    // Keeping line breaks still drops the carriage return and the indentation. Raw text changes
    // nothing.
    EXPECT_EQ(decode("one\r\n    two", {.keepLineBreaks = true}), "one\ntwo");
    EXPECT_EQ(decode("one\r\n  \ttwo", {.rawText = true}), "one\r\n  \ttwo");
}

TEST_F(ParserTest, CharactersOfATextNeverBecomeCodes)
{
    const std::string standIn = "\xEF\xBF\xBD";
    // The three refused references are a character beyond four hex digits, a surrogate, and a
    // number too large for 32 bits.
    const std::pair<std::string, std::string> cases[] = {
        // A reference gives its character, also where its low byte would begin a code.
        {"timer:&#128;&#129;&#128;&#128; end", "timer:\u0080\u0081\u0080\u0080 end"},
        {"&#128;&#138;&#100;&#128;", "\u0080\u008A\u0064\u0080"},
        {"&#8364;&#x20AC;&#233;", "€€é"},
        {"&#128512;&#xD800;&#99999999999;", standIn + standIn + standIn},
        // A byte that begins no character costs itself alone; a character of four bytes becomes one stand-in.
        {"\x80\x8A\x64\x80", standIn + standIn + "d" + standIn},
        {"Charset \xE9 \xFC", "Charset " + standIn + " " + standIn},
        {"\xF0\x9F\x98\x80!", standIn + "!"},
        {"\xE2\x82\xAC\xC3\xA9", "€é"},
    };
    for (const auto& [source, decoded] : cases)
        EXPECT_EQ(decode(source), decoded) << source;

    // In a text of the code page, bytes stay as they are, and a reference is the page's byte for its character.
    const DecodeOptions codePage = {.encoding = TextEncoding::CodePage};
    // Character 233 has the byte 0xE9 in the page. The euro sign has none there and becomes a
    // space.
    EXPECT_EQ(decode("\x80\xE9&#233;&#8364;&#65;", codePage), "\x80\xE9\xE9 A");
    // Or each byte becomes its character, and a reference any character.
    EXPECT_EQ(decode("\x80\xE9&#8364;", {.encoding = TextEncoding::CodePageToUtf8}), "\u0080é€");
    // Two bytes are left after "ab" and the terminator, but the euro sign needs three.
    EXPECT_EQ(decode("ab&#8364;", {}, 5), "ab") << "a character is never cut";
}

TEST_F(ParserTest, AFullOutputCutsValuesButNeverACode)
{
    // Five bytes are available: the value is cut to "Bo", while a code of four bytes does not fit
    // behind "abc" and is left out whole.
    EXPECT_EQ(decode("abc&who;", {}, 6), "abcBo");
    EXPECT_EQ(decode("abc&@20;", {}, 6), "abc");
}

TEST_F(ParserTest, EscapingKeepsEntitiesAndHidesMarkup)
{
    std::string text = "<a> & &amp; &#65;";
    BTX_escapeText(text);
    EXPECT_EQ(text, "\x1E"
                    "a\x1D \x1F &amp; &#65;");
}

TEST_F(ParserTest, AcceptsOnlyWellFormedElements)
{
    std::string deep = "<card>";
    // With this many open elements, a parser that recursed without limit could exhaust the stack.
    // The text must be refused like the others.
    for (int i = 0; i < 100'000; ++i)
        deep += "<x>";
    const std::pair<std::string, bool> cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- a --><card <!-- b --> id=\"x\"/>", true},
        {"<card></deck> and the rest is not read <", true},
        {"<card><href a=\"1\"><window>text</window></href></card>", true},
        {"<card>" + std::string(10'000, 'x') + "</card>", true},
        {"<!DOCTYPE card><card/>", false},
        {"<card id=x/>", false},
        {"<card id='x'/>", false},
        {"<card id=\"x/>", false},
        {"<card><window>", false},
        {"<card><window><item><</></item></window></card>", false},
        {deep, false},
        {"", false},
    };
    // The deep text is over 300,000 bytes long, so a failure message shows only the start.
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(BTX_parseDocument(text.c_str(), nullptr), accepted) << text.substr(0, 60);
}

TEST_F(ParserTest, NothingInsideAnUnknownElementTakesEffect)
{
    showCard("<window>kept</window><Window>lost</Window><x><window>lost</window></x>");
    // Names are case-sensitive, so the second window is unknown too, and neither it nor the nested
    // one replaces the first.
    EXPECT_EQ(WIN_mainList().lines.at(0).view(), "kept");
}

TEST_F(ParserTest, ACardCutOffAnywhereLeavesAWorkingBrowser)
{
    const std::string card = R"(<card insicon="12,2,icon_progress.png" instruction="Wait"><set name="a" value="b"/>
        <background><date form="H:i"/></background><window linemenu="icon" highlight="2"><title>&a;</title>
        <item type="input" flags="NT" name="n" value="12"/><item type="line"><image href="middle.png"/>L</item>
        </window><keybindings><item onpick="event=X">X</item></keybindings></card>)";
    // Even the longest piece lacks the final bracket, so no piece is a complete card and none may
    // leave lines behind. The key presses go to whatever the broken card left.
    for (std::size_t length = 0; length < card.size(); ++length) {
        BTX_showCard(card.substr(0, length).c_str(), nullptr);
        tapKeys({Key::Down, Key::Digit1, Key::SoftKey1});
        ASSERT_TRUE(WIN_mainList().lines.empty()) << length;
    }
}

TEST_F(ParserTest, TheStoreFindsCardsByDeckAndId)
{
    EXPECT_THAT(BTX_findCard("settings", "SETTINGS_MENU"), StartsWith("<card id=\"SETTINGS_MENU\""));
    // Both pointers are compared, not the texts: the same id in two decks must lead to two cards.
    EXPECT_THAT(BTX_findCard("qxxml", "init"), AllOf(NotNull(), Ne(BTX_findCard("basic", "init"))));
    EXPECT_THAT(BTX_findCard("basic", "SETTINGS_MENU"), IsNull());
    EXPECT_THAT(BTX_findCard("nowhere", "init"), IsNull());
}

TEST_F(ParserTest, FilingCopiesCardsUnreadAndStopsAtAnError)
{
    std::string document = R"(<btxml><deck id="d"><card id="a">old</card><card id="a"><not = 'parsed'></card>
        <card id="long" href=")" +
                           std::string(100, 'x') + R"("></card></deck><deck id='bad'><card id="b"></card>)";
    // The single quotes around the second deck's id are the error. The cards filed before it stay
    // available.
    EXPECT_FALSE(BTX_parseDeckText(document.c_str()));
    // Overwriting the source shows that the store holds copies of its own.
    std::ranges::fill(document, '#');
    // Of two cards with the same id, the later one counts. Its content is kept as written,
    // although it would not parse.
    EXPECT_STREQ(BTX_findCard("d", "a"), R"(<card id="a"><not = 'parsed'></card>)");
    EXPECT_THAT(BTX_findCard("d", "long"), IsNull());
    EXPECT_THAT(BTX_findCard("bad", "b"), IsNull());
}

}  // namespace
