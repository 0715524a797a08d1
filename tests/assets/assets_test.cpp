// Checks the decks, the phrases and the pictures against each other and against the code that names them. Showing
// every card leaves a picture of each in the build folder's screens/.
#include "assets/builtin_document.h"
#include "base/build_variant.h"
#include "gui/fonts/font_driver.h"
#include "gui/markup/deck_store.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/parser/parser.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/pictures/image_cache.h"
#include "gui/runtime/kv_list.h"
#include "lib5183/phrases.h"
#include "tests/assets/sample_requests.h"
#include "tests/support/browser_test.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

/// The first group of every match.
std::vector<std::string> findAll(const std::string& text, const char* pattern)
{
    // The pattern needs a group of its own, since str(1) gives an empty string without one.
    const std::regex expression(pattern);
    std::vector<std::string> found;
    // The iterator keeps pointers to the text and the expression, so both must outlive the loop.
    // That is why the expression is a named local and not a temporary.
    for (std::sregex_iterator match(text.begin(), text.end(), expression), end; match != end; ++match)
        found.push_back(match->str(1));
    return found;
}

// Returns the text from the first start through the next end, both included. The start must occur
// in the text, because remove_prefix takes no count beyond its length.
std::string between(std::string_view text, const std::string& start, std::string_view end)
{
    // Cutting off the front first makes the search for the end skip the end tags of earlier decks
    // or cards.
    text.remove_prefix(text.find(start));
    return std::string(text.substr(0, text.find(end) + end.size()));
}

// The closing quote belongs to the marker, so that an id does not also match a longer one that
// begins with it.
std::string deckText(const std::string& deck)
{
    return between(ASSET_builtinDocument(), "<deck id=\"" + deck + '"', "</deck>");
}

// Searches within one deck, because an id such as editdial occurs in both skclog and qxxml. The
// quote after the id keeps dirkeys from finding dirkeys2.
std::string cardText(const std::string& deck, const std::string& card)
{
    return between(deckText(deck), "<card id=\"" + card + '"', "</card>");
}

/// The document and the string literals of gui's code.
std::string everyText()
{
    std::string text(ASSET_builtinDocument());
    for (const auto& file : std::filesystem::recursive_directory_iterator(PHONE_SOURCE_DIR "/gui")) {
        std::ifstream source(file.path());
        // Directories are visited too, and the condition gives them no lines.
        for (std::string line; file.is_regular_file() && std::getline(source, line);) {
            // find gives npos, the largest value, when nothing is found. A line without a quote
            // therefore drops out, a line with a quote and no comment stays, and a line whose
            // comment starts before its first quote drops out.
            if (line.find('"') < line.find("//"))
                text += line + '\n';
        }
    }
    return text;
}

/// Every name made of one piece from each list.
std::vector<std::string> combine(const std::vector<std::vector<std::string>>& pieces)
{
    // One empty name gives the first list something to extend; with no name at all the result
    // would stay empty.
    std::vector<std::string> names = {""};
    for (const auto& choices : pieces) {
        // Takes the names so far out and leaves the list empty for the longer ones, so the loop
        // does not walk a vector that it grows. The pieces {a, b} and {1, 2} become a, b and then
        // a1, a2, b1, b2.
        for (const std::string& start : std::exchange(names, {})) {
            for (const std::string& choice : choices)
                names.push_back(start + choice);
        }
    }
    return names;
}

// Measures whatever the windows hold at the moment, so the card must have been shown first. A
// width depends on the selected font, hence each font is selected before its text is measured.
void expectTextsToFit()
{
    constexpr int kSoftKeyWidth = 75;
    const ScopedFont font(FontId::Normal);
    EXPECT_LE(WIN_textWidth(WIN_mainList().title), kScreenWidth);
    T2K_SelectFont(FontId::Prompt);
    EXPECT_LE(WIN_textWidth(WIN_mainList().prompt), kScreenWidth - 2);
    T2K_SelectFont(FontId::SoftKey);
    for (int key = 0; key < WIN_softKeyCount(); ++key) {
        // With three or more soft keys, those after the first are measured with a digit and two
        // spaces in front; with one or two, none is.
        const std::string number = key > 0 && WIN_softKeyCount() > 2 ? "9  " : "";
        EXPECT_LE(WIN_textWidth(number + WIN_softKey(key)->text), kSoftKeyWidth) << WIN_softKey(key)->text;
    }
}

// A running timer counts, and so does a soft key with both a label and a request. A label without
// a request does not.
bool hasWayOut()
{
    const auto isLabelled = [](const ListItemPtr& key) { return !key->text.empty() && !key->pickHref.empty(); };
    return WIN_cardTimer().seconds > 0 || std::ranges::any_of(WIN_softKeys().keys, isLabelled);
}

/// Cards that call signalling replaces, or after which their application posts a key card.
const std::set<std::string> kLeftByOthers = {
    "basic/init",      "basic/noip",          "basic/invalid",         "basic/idle",
    "skclog/calllist", "settings/LISTSELECT", "settings/CTLFILE_MENU", "settings/SETTINGS_RINGTYPE"};

// A deck's id and the number of different card ids it must hold.
struct Deck {
    const char* id;
    std::size_t cards;
};

/// Shows a card on an empty screen, with its sample request, followed by the key card that its highlighted line asks
/// for.
void show(const std::string& deck, const std::string& card)
{
    // Clears the timer, the window and the keys of the card before, which hasWayOut could
    // otherwise mistake for those of this card.
    showCard(R"(<timer value="0"/><window/><keybindings/>)");
    const auto sample = kSampleRequests.find(deck + '/' + card);
    const KvlPtr parameters(KVL_createStringList());
    const std::string query = sample == kSampleRequests.end() ? "" : sample->second;
    KVL_parseQuery(query, parameters.get());
    // Drops the events that are already waiting, so that the loop below sees those of this card.
    takeEvents();
    EXPECT_TRUE(BTX_parseDocument(BTX_findCard(deck, card), parameters.get()));
    GUI_afterCardShown();
    settleBrowser();
    for (const std::string& event : takeEvents()) {
        // An event that begins with HILITE_VAL and contains &keys=dirkeys leads to the request
        // card=dirkeys. Other events match nothing and post nothing.
        for (const std::string& keys : findAll(event, "^HILITE_VAL.*&keys=(\\w+)"))
            postRequest("card=" + keys);
    }
}

class DeckTest : public BrowserTest, public testing::WithParamInterface<Deck> {};

TEST_P(DeckTest, EveryCardShows)
{
    const std::string deck = GetParam().id;
    const std::vector<std::string> cards = findAll(deckText(deck), "<card id=\"(\\w+)\"");
    // The set counts a repeated id once, so a duplicate cannot stand in for a lost card.
    ASSERT_EQ(std::set(cards.begin(), cards.end()).size(), GetParam().cards);
    for (const std::string& card : cards) {
        ASSERT_NE(BTX_findCard(deck, card), nullptr) << card;
        BTX_storeCard("test", card, cardText(deck, card));
    }
    // A reference counts after a quote or a semicolon, as in "card=dirkeys" or &amp;card=dirkeys,
    // and its card must be in the same deck.
    for (const std::string& card : findAll(deckText(deck), "[\";]card=(\\w+)"))
        EXPECT_THAT(cards, Contains(card));

    for (const std::string& card : cards) {
        SCOPED_TRACE(card);
        show(deck, card);
        // The prefix differs between the builds, so that neither overwrites the pictures of the
        // other.
        dumpScreen((kSecondBuild ? "card-b." : "card.") + deck + '.' + card);
        expectTextsToFit();
        // Cards without a window, such as those that only set keys, need no way out.
        const bool isScreen = cardText(deck, card).find("<window") != std::string::npos;
        EXPECT_TRUE(!isScreen || hasWayOut() || kLeftByOthers.contains(deck + '/' + card));
    }
    EXPECT_THAT(logText(), Not(HasSubstr("Can not open")));
}

// Adding or removing a card means changing its deck's count here. The last argument names each
// test after its deck.
INSTANTIATE_TEST_SUITE_P(BuiltIn, DeckTest,
                         testing::Values(Deck{"basic", 16}, Deck{"skclog", 7}, Deck{"settings", 87}, Deck{"volume", 4},
                                         Deck{"qxxml", kSecondBuild ? 11 : 12}),
                         [](const auto& deck) { return deck.param.id; });

/// The requests of the soft keys from the left; an empty place gives "".
std::vector<std::string> softKeyRequests()
{
    std::vector<std::string> requests;
    for (const ListItemPtr& key : WIN_softKeys().keys)
        requests.push_back(key->pickHref);
    return requests;
}

// An unbound key and a binding with an empty request both give "".
std::string bindingOf(std::string_view key)
{
    const std::optional<KeyBinding>& binding = WIN_keyBindings().at(GUI_keyNameToIndex(key));
    return binding ? binding->href : "";
}

using CatalogueTest = BrowserTest;

TEST_F(CatalogueTest, KeysPostWhatTheirCardsPromise)
{
    // The lists are compared whole, so the number of places and their order count as well; a
    // leading "" is an empty leftmost place.
    const std::tuple<const char*, const char*, std::vector<std::string>> cards[] = {
        {"settings", "SETTINGS_MENU", {"", "event=APP_RELEASE"}},
        {"settings", "DEVCONFIG_MENU", {"", "event=BACK"}},
        {"settings", "SETTINGS_STATUS", {"", "event=BACK"}},
        {"settings", "secselkeys", {"", "event=BACK"}},
        {"skclog", "dirkeys", {"event=CLEARCLOG", "event=APP_RELEASE"}},
        {"skclog", "dirkeys2", {"", "event=APP_RELEASE"}},
        {"skclog", "editdial", {"event=KEY_DELETE", "event=EXIT_EDITDIAL"}},
    };
    for (const auto& [deck, card, requests] : cards) {
        show(deck, card);
        EXPECT_EQ(softKeyRequests(), requests) << card;
    }

    show("volume", "volkeys");
    for (const char* key : {"KEY_VOL_UP", "KEY_VOL_DOWN"})
        EXPECT_EQ(bindingOf(key), "event=APP_REQUEST&amp;target=volume");
    show("basic", "init");
    // The address in the target comes from serviceurl in the sample request for basic/init, so the
    // two must change together. The ampersands are expected in their escaped form.
    EXPECT_EQ(bindingOf("KEY_LEFT"),
              "event=APP_REQUEST&amp;simple=true&amp;target=qxxml://pages.example/menu&amp;title=Services");
}

TEST_F(CatalogueTest, StatusCardsLeaveThePromptLineAlone)
{
    // The samples give both cards a status text, Loading and Saved, which must not turn up as the
    // prompt.
    for (const auto& [deck, card] : {std::pair("qxxml", "status"), {"settings", "SETTINGS_NOTIFICATION"}}) {
        show(deck, card);
        EXPECT_EQ(GUI_topPromptText(), "") << card;
    }
}

TEST_F(CatalogueTest, TheDocumentEndsWithItsEndTagTwiceAndIsFiledWhole)
{
    EXPECT_TRUE(ASSET_builtinDocument().ends_with("</btxml>\n</btxml>\n"));
    // Only a pointer is passed, without a length, so the document's text must end with a null
    // byte.
    EXPECT_TRUE(BTX_parseDeckText(ASSET_builtinDocument().data()));
}

TEST(Document, DiffersBetweenTheBuilds)
{
    for (const char* card : {"calllistkeys", "norecordkeys", "editdial"})
        EXPECT_THAT(cardText("skclog", card), HasSubstr(kSecondBuild ? "reason=offhk" : "reason=offhook"));
    EXPECT_THAT(cardText("qxxml", "error"), HasSubstr(kSecondBuild ? "&@32;__Not" : "&nbsp;&nbsp;&nbsp;__Not"));

    const std::vector<std::string> primary = {"dir", "ser", "msg", "info", "auth", "pro", "idle", "itime"};
    const std::vector<std::string> second = {"info", "dir", "msg", "ser", "idle", "pro", "auth"};
    // findAll keeps the order of the document, so this checks the order of the entries too. The
    // text <br/>&dir; gives dir.
    EXPECT_EQ(findAll(cardText("settings", "DEV_HTTP_MENU"), "<br/>&(\\w+);"), kSecondBuild ? second : primary);
}

TEST(Phrases, AreDistinctFitTheirFieldAndCoverEveryKey)
{
    std::set<int> ids;
    std::set<std::string> texts;
    // An id of 0 ends the table, so no phrase can use it.
    for (const BuiltinPhrase* phrase = guiPhrases; phrase->id != 0; ++phrase) {
        EXPECT_TRUE(ids.insert(phrase->id).second) << phrase->id;
        EXPECT_TRUE(texts.insert(phrase->text).second) << phrase->text;
        // Strictly less, because the field also has to hold the terminating null.
        EXPECT_LT(std::strlen(phrase->text), sizeof(PhraseEntry::english)) << phrase->text;
    }
    // A use such as __Select; gives the key Select, which must be the exact text of a phrase. The
    // texts must all be collected before this.
    for (const std::string& key : findAll(everyText(), "__([^_;\"\n]+);"))
        EXPECT_TRUE(texts.contains(key)) << key;
}

using PicturesTest = BrowserTest;

TEST_F(PicturesTest, EveryNamedPictureLoads)
{
    const std::vector<std::string> levels = {"0", "1", "2", "3", "4"};
    // These serve as endings for the call pictures and also as names to pass over: a literal
    // "upper.png" yields a bare ending, not a picture of its own.
    const std::set<std::string> pieces = {"1line", "upper", "middle", "lower"};
    // The first series holds names written out in full, the others names put together from pieces.
    // The call pictures alone make 3 x 2 x 4 = 24, from callnormal_long_1line on.
    const std::vector<std::vector<std::string>> series = {
        findAll(everyText(), "\"([A-Za-z][\\w-]+)\\.png\""),
        combine({{"icon_battery", "icon_signal_", "bigcharging_"}, levels}),
        combine({{"list_selection"}, {"", "2"}, {"", "_upper", "_middle", "_lower"}}),
        combine(
            {{"callnormal", "callhighlight", "callhighlight2"}, {"_long_", "_short_"}, {pieces.begin(), pieces.end()}}),
        combine({{"input_tall_"}, {"top", "mid", "bot"}, {"", "_sel"}, {"", "_full"}}),
        combine({{"selected_line_", "non_selected_line_"}, {"short", "long"}}),
        {"selected_line_long2", "norvo"}};
    for (const auto& names : series) {
        for (const std::string& name : names)
            EXPECT_TRUE(pieces.contains(name) || IMG_loadFile(name + ".png")->width > 0) << name;
    }
}

// A strip must be exactly its number of frames times the width of one: icon_progress.png has 12
// frames of 16 pixels and so must be 192 wide. The frame counts also appear in requests, as
// batfrm=4 beside charging_1.png in the sample for basic/back.
TEST_F(PicturesTest, StripsDivideIntoFramesOfTheirIconsWidth)
{
    const int battery = IMG_loadFile("icon_battery0.png")->width;
    const std::tuple<const char*, int, int> strips[] = {
        {"charging_0.png", 5, battery}, {"charging_1.png", 4, battery}, {"charging_2.png", 3, battery},
        {"charging_3.png", 2, battery}, {"icon_progress.png", 12, 16},  {"icon_forwarded.png", 6, 16},
        {"StreamingRx.png", 6, 16},     {"StreamingTx.png", 6, 16},     {"StreamingRxTx.png", 6, 16}};
    for (const auto& [name, frames, width] : strips)
        EXPECT_EQ(IMG_loadFile(name)->width, frames * width) << name;
}

}  // namespace
