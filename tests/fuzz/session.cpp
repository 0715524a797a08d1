#include "tests/fuzz/session.h"

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/dispatch.h"
#include "gui/net/http_client.h"
#include "gui/net/http_transfers.h"
#include "gui/program/gui_thread.h"
#include "tests/fuzz/targets.h"
#include "tests/support/browser_test.h"

namespace {

constexpr int kMaxFrames = 60;
constexpr int kMaxApplications = 20;
constexpr int kMaxRounds = 4;
constexpr std::size_t kMaxKeys = 16;

constexpr std::string_view kDialKeys = "0123456789*#";
constexpr std::pair<char, Key> kOtherKeys[] = {
    {'u', Key::Up},     {'d', Key::Down},     {'l', Key::Left},       {'r', Key::Right},
    {'s', Key::Select}, {'[', Key::SoftKey1}, {']', Key::SoftKey2},   {'o', Key::OffHook},
    {'h', Key::OnHook}, {'+', Key::VolumeUp}, {'-', Key::VolumeDown},
};

void start()
{
    setenv("PHONE_PATIENCE_PERCENT", "0", 1);
    startBrowser();
    const AppRef placeholder = GUI_currentApp();
    GUI_beginGuiSession();
    settleSession();
    GUI_releaseApp(placeholder);
}

void press(char letter)
{
    if (const std::size_t code = kDialKeys.find(letter); code != kDialKeys.npos)
        GUI_sendKeyPress(static_cast<Key>(code));
    for (const auto& [name, key] : kOtherKeys) {
        if (name == letter)
            GUI_sendKeyPress(key);
    }
    if (letter == 'T' || letter == 't')
        GUI_sendMessage(letter == 'T' ? GUI_MSG_SECOND_TICK : GUI_MSG_TENTH_TICK);
    settleSession();
}

}  // namespace

void beginSession()
{
    static std::once_flag started;
    std::call_once(started, start);
    HTTP_abortAll();
    HTTP_clearCookies();
    for (int i = 0; i < kMaxApplications && GUI_currentApp() != BAS_idleApp(); ++i) {
        GUI_postHref(GUI_currentApp(), QXX_isInForeground() ? "event=APP_RELEASE_ALL" : "event=APP_RELEASE");
        settleSession();
    }
    if (!BAS_idleApp() || GUI_currentApp() != BAS_idleApp())
        GUI_requestApp("basic", nullptr);
    settleSession();
    takeEvents();
}

void settleSession()
{
    for (int i = 0; i < kMaxFrames; ++i) {
        const EvqMsgPtr frame = GUI_pollFrame(GUI_queue());
        if (!frame)
            return;
        GUI_handleFrame(*frame);
    }
    GUI_closeGuiQueue();
    GUI_openGuiQueue();
}

void answerRequests(std::string_view reply)
{
    for (const HttpTransferPtr& transfer : std::vector(HTTP_client().transfers)) {
        transfer->request->state = HttpState::ReadingHeaders;
        HTTP_onSocketEvent(*transfer, HttpSocketEvent::Data, reply);
        HTTP_onSocketEvent(*transfer, HttpSocketEvent::Closed);
    }
    settleSession();
}

void playSession(std::string_view input)
{
    settleSession();
    for (int round = 0; round < kMaxRounds && !input.empty(); ++round) {
        for (const char letter : textHead(takeSection(input), kMaxKeys))
            press(letter);
        answerRequests(takeSection(input));
    }
}
