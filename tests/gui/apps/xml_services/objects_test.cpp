// What objects put into the windows, at and beyond their limits.
#include "base/build_variant.h"
#include "gui/app_hooks.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/pictures/image_cache.h"
#include "tests/support/browser_test.h"
#include "tests/support/xml_objects.h"

using testing::ElementsAre;
using testing::EndsWith;

namespace {

std::string repeated(const std::string& text, int times)
{
    std::string all;
    while (times-- > 0)
        all += text;
    return all;
}

// Follows the cache's chain from the oldest entry and counts only pictures that an application
// brought, so that others in the cache do not disturb the result.
int applicationPictures()
{
    int count = 0;
    for (const ImageCacheEntry* entry = IMG_oldestEntry(); entry; entry = entry->previous)
        count += entry->origin == ImageOrigin::Application;
    return count;
}

class XmlObjectTest : public BrowserTest {
protected:
    // A push is only accepted here; the windows change while the browser settles, so reading the
    // list earlier would show the previous object.
    static void show(const std::string& object)
    {
        QXX_acceptPushedObject(object, false);
        settleBrowser();
    }

    // Copies the text out of the list, because the views refer to lines that the next object
    // replaces.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list.lineCount; ++row)
            texts.emplace_back(list.lines[row].view());
        return texts;
    }

    ListWindowData& list = WIN_mainList();
};

TEST_F(XmlObjectTest, AMenuKeepsLineFeedsAndDropsWhatFindsNoRoom)
{
    // The first item takes rows 0 and 1 and the second row 2, so the third starts at row 3. Its
    // link carries the item's index, counted from 0.
    show(menuObject(menuItem("Two\nrows", "http://h/") + repeated(menuItem("One", "http://h/"), 120)));
    ASSERT_EQ(list.items.size(), 99U);
    EXPECT_EQ(list.items[0]->lastLine, 1);
    EXPECT_EQ(list.items[2]->firstLine, 3);
    EXPECT_THAT(list.items[2]->pickHref, EndsWith("xMLiD=2"));

    show(tag("NorvoIPPhoneIconMenu", repeated(menuItem("a\nb", ""), 60)));
    EXPECT_EQ(list.items.size(), 50U);
    // Forty-nine items of two rows fill rows 0 to 97. The fiftieth starts at row 98 and ends
    // there, without its second row.
    EXPECT_EQ(list.items.back()->lastLine, 98);
}

TEST_F(XmlObjectTest, ATextBreaksBetweenWordsAndEndsAfter97Rows)
{
    // Line breaks before the first word are dropped, while the blank line in the middle stays as
    // an empty row. A word too wide for a row is split where the row ends, so its start still
    // follows "over".
    show(textObject("\r\n\nshort\r\n\r\nThe quick brown fox jumps over " + std::string(20, 'W')));
    EXPECT_THAT(rows(),
                ElementsAre("short", "", "The quick brown fox jumps ", testing::StartsWith("over WW"), testing::_));

    // Exactly 97 lines fit, and the line feed after the last one does not count as more text.
    // Beyond that, row 98 holds the mark for what was cut.
    show(textObject(repeated("line\n", 97)));
    EXPECT_EQ(rows().back(), "line");
    show(textObject(repeated("line\n", 200)));
    EXPECT_EQ(rows().size(), 98U);
    EXPECT_EQ(rows().back(), "[ ... ]");
}

TEST_F(XmlObjectTest, TextsAreUtf8OnScreenAndInTheCodePageInFields)
{
    const auto form = [](const std::string& text) { return tag("NorvoIPPhoneInput", inputItem(text, "q", "A", text)); };
    // Both objects hold the same letter, once as a single byte without a declaration and once as
    // declared UTF-8, and must end up the same.
    for (const std::string& object :
         {form("\xe9"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + form("\xc3\xa9")}) {
        show(object);
        ASSERT_EQ(list.items.size(), 1U);
        EXPECT_EQ(list.items[0]->text, "\xc3\xa9");
        EXPECT_EQ(list.items[0]->value, "\xe9");
    }
}

TEST_F(XmlObjectTest, ACharacterThatCannotBeShownOrSentBecomesOneStandIn)
{
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string standIn = "\xEF\xBF\xBD";
    // The second build takes no character reference in an object.
    const std::string eAcute = kSecondBuild ? "\xc3\xa9" : "&#233;";
    const std::string euro = kSecondBuild ? "\xe2\x82\xac" : "&#8364;";
    // The label stays UTF-8, whereas the value becomes one byte per character: the letter turns
    // into E9 and the euro sign into a space.
    show(utf8 + tag("NorvoIPPhoneInput", inputItem(eAcute, "q", "A", "\xc3\xa9\xe2\x82\xac")));
    ASSERT_EQ(list.items.size(), 1U);
    EXPECT_EQ(list.items[0]->text, "\xc3\xa9");
    EXPECT_EQ(list.items[0]->value, "\xe9 ") << "Latin-1 has no euro sign";

    const struct {
        std::string object;
        std::string row;
    } texts[] = {
        {utf8 + textObject("Charset \xe9 \xfc, " + euro), "Charset " + standIn + " " + standIn + ", \xe2\x82\xac"},
        {textObject("Euro \x80\x81\x80\x80 end"), "Euro \u0080\u0081\u0080\u0080 end"},
        {textObject("&#128;&#138;&#100;&#128;"), "\u0080\u008a\u0064\u0080"},
        {textObject("&#8364; &#233; \xe9"), "€ é é"},
    };
    // The second build runs only the first two cases, so cases with numeric references must stay
    // behind them.
    for (const auto& [object, row] : std::span(texts).first(kSecondBuild ? 2 : 4)) {
        show(object);
        EXPECT_THAT(rows(), ElementsAre(row)) << object;
    }

    // What goes back to the server is in the document's encoding.
    for (const std::string& declaration : {std::string(), utf8}) {
        const std::string e = declaration.empty() ? "\xe9" : "\xc3\xa9";
        show(declaration + menuObject(menuItem(e, "http://h/?w=" + e)));
        ASSERT_EQ(list.items.size(), 1U);
        EXPECT_THAT(list.items[0]->pickHref, testing::HasSubstr("w=" + e));
    }
}

TEST_F(XmlObjectTest, FieldsGetTheirFlagsAndRows)
{
    std::string fields;
    // An empty or unknown flag gives 3. P adds 0x10 to the kind it comes with: alone it makes
    // 0x13, and with T, whose kind is 2, it makes 0x12.
    for (const char* flags : {"", "P", "N", "TP", "U", "L", "E", "?"})
        fields += inputItem("F", "f", flags);
    show(tag("NorvoIPPhoneInput",
             fields + inputItem(std::string(12, 'W'), "wide", "") + repeated(inputItem("F", "f", ""), 100)));
    std::vector<std::uint32_t> flags;
    for (int field = 0; field < 8; ++field)
        flags.push_back(list.items.at(field)->flags);
    EXPECT_THAT(flags, ElementsAre(3, 0x13, 2, 0x12, 1, 0x80, 0x100, 3));
    // The wide label follows eight fields of one row each, so it starts at row 8. It needs a
    // second row except in the second build.
    EXPECT_EQ(list.items.at(8)->lastLine, kSecondBuild ? 8 : 9);
    EXPECT_EQ(list.lineCount, 99);
}

TEST_F(XmlObjectTest, AGraphicMenuBindsOnlyDigitsAndOnlyWhileItShows)
{
    // Forty items are offered, but only nine get a key.
    show(tag("NorvoIPPhoneGraphicMenu", repeated(menuItem("", "Dial:1"), 40)));
    const auto dialling = [] {
        return std::ranges::count_if(WIN_keyBindings(),
                                     [](const auto& key) { return key && key->href.ends_with("Dial:1"); });
    };
    EXPECT_EQ(dialling(), 9);
    show(textObject("next"));
    EXPECT_EQ(dialling(), 0);
}

TEST_F(XmlObjectTest, IconsBeyondTheirTablesAreDroppedAndTheRestFreedWithTheObject)
{
    std::string content;
    // Only index 9 lies inside the icon table, so just the first of the four items starts with a
    // picture code; the others keep their plain name.
    for (const std::string index : {"9", "10", "-1", "255"})
        content += tag("MenuItem", tag("IconIndex", index) + tag("Name", "n"));
    // Four pixels of two bits make the single byte FF. Of the 45 pictures offered, 12 remain in
    // the cache.
    for (const std::string index : {"10", "-1", "9"})
        content += repeated(tag("IconItem", tag("Index", index) + "<Width>4</Width><Height>1</Height><Depth>2</Depth>" +
                                                tag("Data", "FF")),
                            15);
    show(tag("NorvoIPPhoneIconMenu", content));
    for (std::size_t item = 0; item < 4; ++item)
        EXPECT_EQ(INL_startsWithCode(list.items.at(item)->text), item == 0) << item;
    EXPECT_EQ(applicationPictures(), 12);
    // Going on hook ends the object, and its pictures must leave the cache with it.
    tapKey(Key::OnHook);
    EXPECT_EQ(applicationPictures(), 0);
}

TEST_F(XmlObjectTest, SoftKeysStopAtTwentyAndOnlyTheFirstMayBeBlank)
{
    // The first blank keeps place 0, where the lookup gives null, and the second takes no place.
    // Place 1 then goes to Talk in the second build; in the other, position 255 keeps Talk out of
    // it and the first Key moves up.
    const std::string blank = softKeyItem("", "");
    show(textObject("t", blank + blank + softKeyItem("Talk", "", tag("Position", "255")) +
                             repeated(softKeyItem("Key", ""), 30)));
    EXPECT_EQ(WIN_softKeys().keys.size(), 20U);
    EXPECT_EQ(WIN_softKey(0), nullptr);
    EXPECT_EQ(WIN_softKey(1)->text, kSecondBuild ? "Talk" : "Key");
}

}  // namespace
