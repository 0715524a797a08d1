// The parts of the application that only turn one text into another.
#include "gui/apps/xml_services/execute_document.h"
#include "gui/apps/xml_services/history.h"
#include "gui/apps/xml_services/pictures.h"
#include "gui/apps/xml_services/urls.h"

#include <cstring>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

namespace {

TEST(PageUrl, GetsEachFieldOnce)
{
    const struct {
        const char *url, *parameters, *fetched;
    } cases[] = {
        {"http://h/a;b?c=1;d=2", "href=qxxml&event=URL&url=x&xMLiD=3&empty=", "http://h/a;b?c=1&d=2"},
        {"http://h/", "a=1&b=2", "http://h/?a=1&b=2"},
        {"http://h/?pid=12&x=5", "id=1&x=5", "http://h/?pid=12&x=5&id=1"},
        {"http://h/?a=1\x1f"
         "b=2",
         "field.event=party&field.b=2", "http://h/?a=1&b=2&event=party"},
    };
    for (const auto& c : cases) {
        const KvlPtr parameters(KVL_createStringList());
        KVL_parseQuery(c.parameters, parameters.get());
        EXPECT_EQ(QXX_buildPageUrl(c.url, parameters.get()), c.fetched);
    }
}

TEST(PageUrl, LeavesOutAFieldThatDoesNotFit)
{
    const KvlPtr parameters(KVL_createStringList());
    KVL_putCopy(parameters.get(), "big", std::string(20465, 'x'));
    KVL_putCopy(parameters.get(), "a", "1");
    EXPECT_EQ(QXX_buildPageUrl("http://h/", parameters.get()).size(), 20479U);
    EXPECT_EQ(QXX_buildPageUrl("http://hh/", parameters.get()), "http://hh/?a=1");
}

TEST(History, KeepsSixteenDifferentLevelsAndReplacesOnRequest)
{
    QxxHistory history;
    for (int page = 1; page <= 17; ++page)
        for (int twice = 0; twice < 2; ++twice)
            QXX_pushLevel(history, std::to_string(page), "");
    QXX_popLevel(history);
    EXPECT_EQ(history.levels.back().url, "15");
    history.replace = true;
    QXX_pushLevel(history, "instead", "");
    QXX_pushLevel(history, "next", "");
    EXPECT_EQ(history.levels.at(14).url, "instead");
    EXPECT_EQ(history.levels.at(15).url, "next");
}

TEST(ExecuteDocument, GivesEachOfThreeItemsItsOwnPriority)
{
    EXPECT_THAT(QXX_parseExecuteItems(R"(<NorvoIPPhoneExecute><ExecuteItem URL="http://h/?Priority=12&amp;b&c"/>
        <ExecuteItem Priority="1"/><ExecuteItem URL="SoftKey:&lt;&lt;" Priority="2"/><ExecuteItem URL="Dial:4"/>)"),
                ElementsAre(FieldsAre(ExecutePriority::Always, "http://h/?Priority=12&b&c", false),
                            FieldsAre(ExecutePriority::WhenIdle, "", false),
                            FieldsAre(ExecutePriority::OnlyIfIdle, "SoftKey:<<", false)));
}

TEST(ExecuteDocument, DefersOnlyWholeItems)
{
    std::string document;
    EXPECT_TRUE(QXX_addDeferredItem(document, "Play:a&b"));
    EXPECT_FALSE(QXX_addDeferredItem(document, std::string(100, '&')));
    EXPECT_TRUE(QXX_addDeferredItem(document, "Dial:1"));
    EXPECT_EQ(document, "<NorvoIPPhoneExecute>\n<ExecuteItem URL=\"Play:a&amp;b\"/>\n<ExecuteItem URL=\"Dial:1\"/>\n"
                        "</NorvoIPPhoneExecute>");
}

TEST(ExecuteDocument, CutsTheLongUrlsOfAResponseBetweenEntities)
{
    const ExecuteItem items[] = {{{}, std::string(321, '&')}, {{}, "Key:Mute"}, {{}, std::string(321, 'x')}};
    const std::string response = QXX_formatResponse(items);
    EXPECT_THAT(response.size(), testing::AllOf(testing::Gt(500U), testing::Lt(512U)));
    EXPECT_THAT(response, HasSubstr("&amp;\"/>\r\n\t<ResponseItem Status=\"0\" Data=\"Success\" URL=\"Key:Mute\"/>"));
    EXPECT_THAT(response, testing::EndsWith("xx\"/>\r\n</NorvoIPPhoneResponse>\r\n"));
}

TEST(PictureData, BecomesPixels)
{
    const struct {
        QxxPictureShape shape;
        const char* data;
        std::vector<std::uint16_t> pixels;
    } cases[] = {
        {{4, 1, 2}, "F0", {0xFFFF, 0xFFFF, 0x0000, 0x0000}},
        {{2, 2, 2}, "e 4FFFF", {0xFFFF, 0xB576, 0x5ACB, 0x0000}},
        {{3, 3, 1}, "02", {0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
        {{176, 1, 2}, "F0", {}},
        {{0, 1, 2}, "F0", {}},
        {{4, 1, 0}, "F0", {}},
        {{4, 1, 9}, "F0", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint16_t> pixels;
        if (const auto image = QXX_decodePictureData(c.shape, c.data)) {
            pixels.resize(image->pixels.size() / 2);
            std::memcpy(pixels.data(), image->pixels.data(), image->pixels.size());
        }
        EXPECT_EQ(pixels, c.pixels) << c.data;
    }
}

}  // namespace
