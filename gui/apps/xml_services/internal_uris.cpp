#include "gui/apps/xml_services/internal_uris.h"

#include "base/text.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/urls.h"
#include "gui/runtime/keys.h"
#include "gui/runtime/queue.h"
#include "lib5183/audio.h"
#include "lib5183/call_events.h"
#include "lib5183/call_lists.h"
#include "lib5183/init_client.h"
#include "lib5183/utilities.h"

namespace {

constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"KeyPad0", Key::Digit0},    {"KeyPad1", Key::Digit1}, {"KeyPad2", Key::Digit2},  {"KeyPad3", Key::Digit3},
    {"KeyPad4", Key::Digit4},    {"KeyPad5", Key::Digit5}, {"KeyPad6", Key::Digit6},  {"KeyPad7", Key::Digit7},
    {"KeyPad8", Key::Digit8},    {"KeyPad9", Key::Digit9}, {"Soft1", Key::SoftKey1},  {"Soft2", Key::SoftKey2},
    {"Soft3", Key::SoftKey3},    {"Soft4", Key::SoftKey4}, {"KeyPadStar", Key::Star}, {"KeyPadPound", Key::Pound},
    {"VolDwn", Key::VolumeDown}, {"VolUp", Key::VolumeUp}, {"Exec", Key::Select},     {"NavUp", Key::Up},
    {"NavDwn", Key::Down},       {"NavRight", Key::Right}, {"NavLeft", Key::Left},    {"OnHook", Key::OnHook},
    {"OffHook", Key::OffHook},   {"PTT", Key::PushToTalk}, {"Mute", Key::Mute},       {"Speaker", Key::Speaker},
};

constexpr std::pair<std::string_view, std::string_view> kSoftKeyWords[] = {
    {"Cancel", "event=BACK"},
    {"Exit", "event=BACK"},
    {"Back", "event=BACK"},
    {"Search", "event=BACK"},
    {"Select", "event=KEY_ACCEPT"},
    {"Submit", "event=KEY_ACCEPT"},
    {"<<", "event=KEY_DELETE"},
    {"Dial", "event=KEY_ACCEPT&amp;reason=dial"},
    {"EditDial", "event=KEY_ACCEPT&amp;reason=edit"},
    {"Update", "event=UPDATE"},
    {"Next", "event=UPDATE"},
};

UriResult pressSoftKey(std::string_view word)
{
    for (const auto& [name, request] : kSoftKeyWords)
        if (startsWithNoCase(word, name))
            QXX_post(request);
    return UriResult::Handled;
}

std::uint32_t takeId(std::string_view& fields)
{
    const std::string_view field = trimmed(takeUntil(fields, ":"));
    return parseNumber<std::uint32_t>(textHead(field, field.find_first_not_of("0123456789"))).value_or(0);
}

/// Sends the text after the last ":" with the first `idCount` of the ids before it. Returns that text.
std::string_view sendIdsAndData(std::string_view text, std::size_t idCount)
{
    const std::size_t lastColon = text.rfind(':');
    const std::string_view data = lastColon == text.npos ? "" : textAfter(text, lastColon + 1);
    std::string_view fields = textHead(text, lastColon);
    UserDataIds ids{};
    for (std::size_t i = 0; i < idCount; ++i)
        ids[i] = takeId(fields);
    APP_sendUserData(ids, data);
    return data;
}

UriResult sendUserData(std::string_view text)
{
    const std::uint32_t id = takeId(text);
    APP_sendUserData({id}, text);
    return UriResult::Handled;
}

UriResult sendUserDataSoftKey(std::string_view text)
{
    QXX_keyCodeByName(takeUntil(text, ":"));
    sendIdsAndData(text, 1);
    return UriResult::Handled;
}

void sendCallData(std::string_view text, bool leave)
{
    constexpr std::string_view kLeavingData[] = {"Dial", "EditDial", "Exit", "Cancel", "Back"};
    const std::string_view data = sendIdsAndData(text, UserDataIds().size());
    if ((leave || std::ranges::count(kLeavingData, data) > 0) && GUI_currentApp() != BAS_idleApp())
        GUI_postHref(GUI_currentApp(), "event=APP_RELEASE_ALL");
}

UriResult sendUserCallData(std::string_view text)
{
    sendCallData(text, /*leave=*/false);
    return UriResult::Handled;
}

UriResult sendUserCallDataSoftKey(std::string_view text)
{
    const std::string_view key = takeUntil(text, ":");
    const bool leave = key == "Exit" || key == "Cancel";
    if (!leave)
        QXX_keyCodeByName(key);
    sendCallData(text, leave);
    return UriResult::Handled;
}

UriResult doNothing(std::string_view)
{
    return UriResult::Handled;
}

UriResult closeServices(std::string_view)
{
    QXX_releaseApp();
    return UriResult::Handled;
}

UriResult clearCallHistory(std::string_view)
{
    for (const CallListId list : {CALL_LIST_MISSED, CALL_LIST_PLACED, CALL_LIST_RECEIVED})
        APP_clearCallList(list);
    SK_handleEvent("CLEAR_NEW_MISSED_CALLS", nullptr);
    return UriResult::Handled;
}

UriResult restart(std::string_view)
{
    SendRestartEventToInit();
    return UriResult::Handled;
}

UriResult autoDial(std::string_view number)
{
    if (number.empty())
        return UriResult::Handled;
    GUI_postHref(nullptr, QXX_shortRequest("href=basic&amp;event=DO_AUTODIAL&amp;dial=", number));
    return UriResult::Dialled;
}

UriResult dialLine(std::string_view text)
{
    constexpr std::string_view kLineField = "1:";
    return autoDial(textAfter(text, kLineField.size()));
}

UriResult dial(std::string_view text)
{
    return autoDial({std::ranges::find_if(text, isDigit), text.end()});
}

UriResult editDial(std::string_view number)
{
    // The card belongs to the application, so a pushed URI has to start it first.
    if (QXX_runningApp())
        QXX_post(QXX_shortRequest("event=DO_DIAL&amp;reason=edit&amp;call=", number));
    else
        QXX_requestApp(std::string("EditDial:").append(number));
    return UriResult::Handled;
}

UriResult pressKey(std::string_view name)
{
    if (name == "Info" || (name == "Services" && QXX_isInForeground()))
        QXX_releaseApp();
    else
        QXX_keyCodeByName(name);
    return UriResult::Handled;
}

UriResult play(std::string_view name)
{
    const std::string file(name);
    if (APP_isInCall()) {
        AUD_Play_CallWaiting_Tone();
    } else if (file.find('/') == std::string::npos) {  // the name of a ring, not a path to any file
        nprintf("Play %s\n", file.c_str());
        AUD_Ring_Play(file.c_str());
    }
    return UriResult::Handled;
}

struct UriScheme {
    std::string_view prefix;
    UriResult (*handle)(std::string_view rest);
    bool answered = false;
};

constexpr UriScheme kSchemes[] = {
    {"Softkey:", pressSoftKey},
    {"UserData:", sendUserData},
    {"UserDataSoftKey:", sendUserDataSoftKey},
    {"UserCallData:", sendUserCallData},
    {"UserCallDataSoftKey:", sendUserCallDataSoftKey},
    {"User", doNothing},
    {"AppEnable", doNothing, true},
    {"AppDisable", doNothing, true},
    {"Init:AppStatus", doNothing, true},
    {"Init:Services", closeServices, true},
    {"Init:CallHistory", clearCallHistory, true},
    {"Init:Restart", restart},
    {"DialLine:", dialLine},
    {"Dial:", dial},
    {"EditDial:", editDial},
    {"Key:", pressKey, true},
    {"Play:", play, true},
};

}  // namespace

UriResult QXX_handleInternalUri(std::string_view uri, bool answer)
{
    for (const UriScheme& scheme : kSchemes) {
        if (!startsWithNoCase(uri, scheme.prefix))
            continue;
        const UriResult result = scheme.handle(textAfter(uri, scheme.prefix.size()));
        if (answer && scheme.answered)
            APP_sendUserDataResponse(uri);
        return result;
    }
    return UriResult::NotInternal;
}

void QXX_keyCodeByName(std::string_view name)
{
    for (const auto& [keyName, key] : kKeyNames) {
        if (keyName == name) {
            nprintf("URI SK:%s\n", keyName.data());
            GUI_sendKeyPress(key);
        }
    }
}
