#include "gui/net/http_reports.h"

#include "base/build_variant.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/application.h"
#include "gui/markup/deck_store.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/net/http_client.h"
#include "gui/runtime/href.h"

void GUI_showConnectionFailure()
{
    // A page that refreshes itself tries again instead. It does so at the next tick: a refusal comes at once, and
    // posting the href here would retry without a pause. The timer of a covered application retries nothing.
    CardTimer& timer = WIN_cardTimer();
    if (!kSecondBuild && !timer.href.empty() && timer.owner == GUI_currentApp()) {
        timer.seconds = 1;
        return;
    }
    GUI_showStatus(LOC_phrase(Phrase::HostNotFound));
    GUI_postHref(nullptr, "href=qxxml&amp;event=CONNECTFAIL");
}

void GUI_announceConnection()
{
    GUI_postHref(nullptr, "href=qxxml&amp;event=CONNECTOK");
}

void GUI_showFailureCard(const HttpRequestPtr& request, std::string_view card)
{
    const AppRef application = GUI_currentApp();
    if (!HTTP_isAbandoned(*request) && BTX_findCard(KVL_text(application.parameters(), "href"), card))
        GUI_postHref(application, Href().addOwn("card", card));
}
