#include "lib5183/call_events.h"

#include "base/scope.h"
#include "base/text.h"
#include "lib5183/fifo.h"
#include "lib5183/src/audio_request.h"
#include "platform/platform.h"

#include <syslog.h>

namespace {

constexpr std::string_view kSoftKeyPrefix = "QXSK_";
constexpr std::size_t kInstanceDigits = 2;
constexpr unsigned kMaxInstance = 24;
constexpr uint32_t kOldAudioFrameKind = 20;
constexpr const char* kRebootCodePath = "/etc/tmlxrebootcode";

struct CodedEvent {
    int code;
    int value;
};

/// Takes the call instance off the end of a soft key's name; 0 for any other name.
int takeInstance(std::string_view& name)
{
    if (!name.starts_with(kSoftKeyPrefix))
        return 0;
    const unsigned instance = parseNumber<unsigned>(textAfter(name, name.size() - kInstanceDigits)).value_or(0);
    name.remove_suffix(kInstanceDigits);
    return instance <= kMaxInstance ? static_cast<int>(instance) : 0;
}

const GuiEventEntry* findEvent(std::string_view name)
{
    for (const GuiEventEntry* row = guiEventTable; row->code != 0; ++row) {
        if (name.starts_with(row->name))
            return row;
    }
    return nullptr;
}

/// What is sent for a row's code, given the rest of the event's name.
CodedEvent encode(int code, std::string_view argument, int instance)
{
    if (code >= SK_CODE_KEY_0 && code <= SK_CODE_KEY_9)
        return {SK_CODE_KEY_DIGIT, '0' + code - SK_CODE_KEY_0};
    switch (code) {
    case SK_CODE_SPDIAL:
    case SK_CODE_MISSED_CID:
    case SK_CODE_PLACED_CID:
    case SK_CODE_RECEIVED_CID:
    case SK_CODE_LINE:
    case SK_CODE_DPARK:
    case SK_CODE_LCD_STATE: return {code, leadingNumber(argument)};
    case SK_CODE_DIGIT: return {code, argument.empty() ? 0 : static_cast<unsigned char>(argument[0])};
    case SK_CODE_KEY_STAR: return {SK_CODE_KEY_DIGIT, '*'};
    case SK_CODE_KEY_POUND: return {SK_CODE_KEY_DIGIT, '#'};
    case SK_CODE_STAR: return {SK_CODE_DIGIT, '*'};
    case SK_CODE_POUND: return {SK_CODE_DIGIT, '#'};
    default: return {code, instance};
    }
}

/// The bytes of the caller's data that an event carries.
std::string_view carriedData(int code, const char* data)
{
    if (data && (code == SK_CODE_AUTODIAL || code == SK_CODE_DIAL_NUMBER))
        return fieldView({data, SK_EVENT_DATA_SIZE});
    if (data && (code == SK_CODE_SENDUSERDATA || code == SK_CODE_USERDATA_RESP))
        return {data, SK_EVENT_DATA_SIZE};
    return {};
}

template <typename Payload>
void sendFrame(const char* path, uint32_t type, const Payload& payload)
{
    constexpr std::size_t kWordSize = sizeof(int32_t);
    fifoNameSend(path, static_cast<int>(type), sizeof payload / kWordSize, &payload, 0);
}

}  // namespace

int SK_handleEvent(const char* name, const char* data)
{
    std::string_view event = name ? name : "";
    const int instance = takeInstance(event);
    const GuiEventEntry* row = findEvent(event);
    if (!row) {
        plat_log(LOG_INFO, "GUI Unknown Event = %.*s\n", static_cast<int>(event.size()), event.data());
        return 0;
    }
    plat_log(LOG_INFO, "GUI Event = %.*s\n", static_cast<int>(event.size()), event.data());
    const CodedEvent coded = encode(row->code, textAfter(event, std::strlen(row->name)), instance);
    GuiEventMsg message = {};
    message.type = static_cast<uint32_t>(coded.value) << SK_VALUE_SHIFT |
                   static_cast<uint32_t>(coded.code) << SK_CODE_SHIFT | SK_FRAME_GUI_EVENT;
    std::ranges::copy(carriedData(coded.code, data), message.data);
    sendFrame(SK_QUEUE_PATH, message.type, message);
    return 1;
}

int SK_Notify_LCD_State_Change(int state)
{
    char name[32];
    std::snprintf(name, sizeof name, "LCD_STATE%d", state);
    return SK_handleEvent(name, nullptr);
}

int PostTspecResponse(int first, int second)
{
    const int32_t words[6] = {SK_FRAME_TSPEC_ANSWER, first, second};
    sendFrame(SK_QUEUE_PATH, SK_FRAME_TSPEC_ANSWER, words);
    return 1;
}

int AUD_handleEvent_old(const char* name, int a, int b, int c)
{
    const AudEventEntry* request = findAudioRequest(textView(name));
    if (!request)
        return 0;
    std::printf("GUI/AUD Event = %s: %d %d %d\n", name, a, b, c);
    const uint32_t type = (static_cast<uint32_t>(request->code) << SK_CODE_SHIFT) + kOldAudioFrameKind;
    const uint32_t words[10] = {type, static_cast<uint32_t>(a),
                                static_cast<uint16_t>(b) | static_cast<uint32_t>(c) << 16};
    sendFrame(AUD_REQUEST_PIPE, type, words);
    return 1;
}

int SIG3_LastError(int reading, int code)
{
    const UniqueFd file(plat_open(kRebootCodePath, O_RDWR | O_CREAT, 0644));
    if (!file)
        return -1;
    int32_t stored = 0;
    const ssize_t bytesRead = reading ? read(file.get(), &stored, sizeof stored) : 0;
    const bool failed = !reading && write(file.get(), &code, sizeof code) != sizeof code;
    plat_log(LOG_DEBUG, "TMLXrebootcode[%d:%d:%d:%d]\n", reading, code, static_cast<int>(bytesRead), stored);
    return failed ? -1 : stored;
}
