#include "gui/locale/locale.h"
#include "gui/markup/application.h"
#include "gui/runtime/queue.h"
#include "gui/threads/shared_blocks.h"
#include "lib5183/call_block.h"
#include "tests/support/root_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Requests as they leave GUI_postHref, with no browser behind the queue.
class RequestTest : public RootTest {
protected:
    void SetUp() override
    {
        GUI_initApplications();
        GUI_openGuiQueue();
    }

    void TearDown() override { GUI_closeGuiQueue(); }

    /// Takes the queued requests, each as "name=value name=value", and cards as "card:" and their markup.
    static std::vector<std::string> posted()
    {
        std::vector<std::string> texts;
        while (const EvqMsgPtr frame = GUI_pollFrame(GUI_queue())) {
            const std::uint32_t handle = GUI_frameData(*frame).value_or(0);
            if (const auto card = GUI_takeObject<char>(GUI_MSG_CARD_TEXT, handle))
                texts.push_back(std::string("card:") + card.get());
            if (const auto request = GUI_takeObject<KeyValueList>(GUI_MSG_PARAMETER_LIST, handle))
                texts.push_back(describe(request.get()));
        }
        return texts;
    }

    static std::string describe(const KeyValueList* request)
    {
        std::string text;
        for (const auto [name, value] : TextEntries(request))
            text.append(text.empty() ? "" : " ").append(name).append("=").append(value);
        return text;
    }

    static AppRef start(std::string_view name)
    {
        GUI_requestApp(name, nullptr);
        posted();
        return GUI_currentApp();
    }
};

TEST_F(RequestTest, DecodesTheProgramsOwnText)
{
    GUI_createSharedBlocks();
    LOC_loadBuiltinPhrases();
    const std::pair<const char*, const char*> cases[] = {
        {"event=A&amp;title=__Settings;&amp;event=B", "event=B title=Settings"},
        {"url=http://h/?a=1&b=<2>", "url=http://h/?a=1\x1f"
                                    "b=\x1e"
                                    "2\x1d"},
        {"a=&#38;event=X", "a=\x1f"
                           "event=X"},
        {"a=__open&amp;b=2", "a=__open b=2"},
        {" <card><window/></card>", "card: <card><window/></card>"},
    };
    for (const auto& [href, expected] : cases) {
        GUI_postHref(nullptr, href);
        EXPECT_THAT(posted(), ElementsAre(expected)) << href;
    }
}

TEST_F(RequestTest, OutsideTextStaysOneValue)
{
    for (const char* text : {"x&amp;event=DROP", "x&event=DROP", "<card><timer value=\"1\"/></card>", "__Settings;",
                             "____a;b", "&#38;event=DROP", "&href;", "&amp", "a=b", ""}) {
        GUI_postHref(nullptr, Href("event=SHOW").add("name", text).add("count", -2));
        const auto requests = posted();
        EXPECT_THAT(requests, ElementsAre("event=SHOW name=" + GUI_escapeValue(text) + " count=-2"));
        EXPECT_EQ(GUI_unescapeValue(GUI_escapeValue(text)), text);
    }
}

TEST_F(RequestTest, StandingParametersReplaceExtrasWhichReplaceTheHref)
{
    const AppRef app = start("basic");
    const KvlPtr extra(KVL_createStringList());
    KVL_parseQuery("a=extra&b=extra", extra.get());
    GUI_postHref(app, "href=settings&amp;a=own&amp;b=own&amp;c=own", "b", "standing", extra.get());
    GUI_postHref(app, "event=KEPT");
    GUI_postHref(app, "event=REMOVED", "b", "");
    EXPECT_THAT(posted(), ElementsAre("href=basic a=extra b=standing c=own", "event=KEPT href=basic b=standing",
                                      "event=REMOVED href=basic"));
}

TEST_F(RequestTest, APageRequestCarriesParametersOnlyForAForm)
{
    const AppRef app = start("my app");
    GUI_postHref(app, "event=URL", "field",
                 "a b\x1f"
                 "c");
    GUI_setSendAllParameters(true);
    GUI_postHref(app, "event=URL", "url", "http://h/?q=1");
    EXPECT_THAT(posted(),
                ElementsAre("event=URL href=my%20app", "event=URL href=my%20app field=a%20b%26c url=http://h/?q=1"));
}

TEST_F(RequestTest, UrlEncodingKeepsEscapesWholeAndFollowsTheServersCharacterSet)
{
    EXPECT_EQ(GUI_urlEncode("a/b.c-d_e*'()~\xe9"), "a/b.c-d_e*'()%7e%e9");
    EXPECT_EQ(GUI_urlEncode(std::string(253, 'a') + " b"), std::string(253, 'a'));
    initGTMLXVarStruct();
    setUnicodeQX(1);
    EXPECT_EQ(GUI_urlEncode("\xe9"), "%c3%a9");
}

TEST_F(RequestTest, ApplicationsAreSuspendedResumedAndEnded)
{
    const AppRef basic = start("basic");
    const KvlPtr request(KVL_createStringList());
    KVL_parseQuery("event=APP_REQUEST&target=settings&simple=true&href=basic&title=T", request.get());
    GUI_requestApp(KVL_text(request.get(), "target"), request.get());
    EXPECT_THAT(posted(), ElementsAre("event=APP_SUSPEND href=basic", "event=APP_INIT title=T href=settings"));

    GUI_requestApp("settings", nullptr);
    EXPECT_THAT(posted(), ElementsAre("event=APP_RESUME href=settings"));

    GUI_transferApp("volume", "up");
    EXPECT_THAT(posted(), ElementsAre("event=APP_EXIT href=settings", "action=up event=APP_INIT href=volume"));

    GUI_releaseApp(GUI_findApp("volume"));
    EXPECT_THAT(posted(), ElementsAre("event=APP_EXIT href=volume", "event=APP_RESUME href=basic"));

    GUI_releaseApp(basic);
    EXPECT_THAT(posted(), ElementsAre("event=APP_EXIT href=basic", "event=APP_RESUME"));
    EXPECT_FALSE(GUI_currentApp());
}

TEST_F(RequestTest, AReleasedApplicationIsNotMistakenForItsSuccessor)
{
    const AppRef first = start("settings");
    GUI_releaseApp(first);
    const AppRef second = start("settings");

    GUI_releaseApp(first);
    EXPECT_THAT(posted(), IsEmpty());
    GUI_postHref(first, "event=LATE", "name", "value");
    EXPECT_THAT(posted(), ElementsAre("event=LATE"));
    EXPECT_EQ(describe(second.parameters()), "href=settings");
}

}  // namespace
