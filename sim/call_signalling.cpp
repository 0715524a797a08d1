/*
 * Plays the call server for a single call. A worker reads key and soft key events from a pipe and
 * handle() maps them to actions, while ring(), hangUp() and setRegistered() act from other
 * threads. All of them work on call_ under mutex_, which the private helpers expect to be held.
 * State changes go through enter(), which updates the shared status and has show() send the
 * matching card to gui. A finished or missed call is written to the call log by end().
 */
#include "sim/call_signalling.h"

#include "base/clock.h"
#include "base/text.h"
#include "lib5183/audio.h"
#include "lib5183/audio_media.h"
#include "lib5183/config_status.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "lib5183/phrases.h"
#include "lib5183/shared_block.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"
#include "sim/factory_settings.h"
#include "sim/root.h"

#include <arpa/inet.h>

namespace {

// An outgoing call has no real far end, so step() connects it after this time.
constexpr int kFarEndAnswersMs = 1500;
constexpr std::uint16_t kServerPort = 5183;
constexpr std::size_t kLongestNumber = 20;

void tellGui(GuiMessageKind kind, const char* text = nullptr)
{
    SendMsgToGuiNamedQ(GUI_QUEUE_PATH, kind, text);
}

// The shown status and the audio process have to change together; the status bar is redrawn last
// so that it picks up the new value.
void setMute(bool muted)
{
    GUI_setMuteStatus(muted);
    AUD_MT_Mute(muted);
    tellGui(GUI_MSG_STATUS_BAR);
}

std::string loggedNumber(int list, int index)
{
    CallLogEntry entry;
    SIG3GUI_getCidFromCidList(list, &entry, index);
    // Copied into a string because the entry it views is local.
    return std::string(fieldView(entry.parties[0].number));
}

CallEvent decode(const EvqMsg& frame)
{
    GuiEventMsg message = {};
    // Copies no more than the frame holds, so a short event leaves the rest zero.
    std::memcpy(&message, frame.payload, std::min(sizeof message, sizeof(std::int32_t) * frame.count));
    // The code is the lowest byte after the shift, and the value is whatever lies above
    // SK_VALUE_SHIFT. The data keeps its full field size, padding included, so handle() reads it
    // through fieldView.
    return {static_cast<std::uint8_t>(message.type >> SK_CODE_SHIFT),
            static_cast<int>(message.type >> SK_VALUE_SHIFT),
            {message.data, sizeof message.data}};
}

}  // namespace

// Fills in the shared variables before start(), so the worker meets a complete state with its
// first event.
CallSignalling::CallSignalling()
{
    initGTMLXVarStruct();
    setCurrentCallState(CALL_STATE_IDLE);
    SIG3_setRegisterOk(true);
    setPrimaryLineNumber(kLineNumber, kLineLabel);
    setMultiLineNumber(0, kLineNumber);
    SIG3GUI_setTimeTemplate("H:i");
    SIG3GUI_setDateTemplate("d M");
    // ntohl turns the network-order address into the host order passed to the setter.
    SIG3GUI_setPrimaryKRV("calls1.example", ntohl(SIM_address("192.0.2.10")), kServerPort);
    SIG3GUI_setStandbyKRV("calls2.example", ntohl(SIM_address("192.0.2.11")), kServerPort);
    start();
}

void CallSignalling::start()
{
    // Makes a repeated start a restart. The pipe is created before the worker that waits on it.
    stop();
    pipe_.reset(required(fifoCreate(SK_QUEUE_PATH), SK_QUEUE_PATH));
    worker_.start([this] { step(); });
}

void CallSignalling::stop()
{
    worker_.stop();
    pipe_.reset();
    plat_unlink(SK_QUEUE_PATH);
}

void CallSignalling::setRegistered(bool registered)
{
    const std::lock_guard lock(mutex_);
    // Set before end(), because the idle screen drawn there depends on it. Either change of
    // registration ends the current call.
    registered_ = registered;
    SIG3_setRegisterOk(registered);
    end();
}

void CallSignalling::ring(const std::string& name, const std::string& number)
{
    const std::lock_guard lock(mutex_);
    // A second call is refused silently. Digits typed while idle do not count as a call and are
    // overwritten.
    if (call_.state != CALL_STATE_IDLE || !registered_)
        return;
    // The state stays idle for the moment; enter() sets it together with the start time.
    call_ = {CALL_STATE_IDLE, true, name, number, 0};
    AUD_Ring_Start(0, "chime.raw");
    enter(CALL_STATE_RINGING);
    tellGui(GUI_MSG_WAKE);
    tellGui(GUI_MSG_RELEASE);
}

void CallSignalling::hangUp()
{
    const std::lock_guard lock(mutex_);
    end();
}

// Takes no lock and does not touch call_, so end() can use it while holding the mutex.
void CallSignalling::logCall(int list, const std::string& name, const std::string& number, int seconds)
{
    const time_t now = lib_getCurrTimeAndDate(nullptr);
    tm local = {};
    localtime_r(&now, &local);

    CallLogEntry entry = {};
    copyText(entry.parties[0].name, name);
    copyText(entry.parties[0].number, number);
    // tm counts months from 0, the log from 1.
    entry.month = local.tm_mon + 1;
    entry.day = local.tm_mday;
    entry.hour = local.tm_hour;
    entry.minute = local.tm_min;
    entry.duration = seconds;
    SIG3GUI_addToCidList(list, &entry);
    SIG3GUI_updateCidListToFlash();
}

Call CallSignalling::call()
{
    const std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can read it after the lock is gone.
    return call_;
}

void CallSignalling::step()
{
    // Waits without the lock, or the other threads could not ring or hang up in the meantime.
    const EvqMsgPtr frame = worker_.waitForFrame(pipe_);
    const std::lock_guard lock(mutex_);
    if (frame && (frame->type & UINT8_MAX) == SK_FRAME_GUI_EVENT) {
        const CallEvent event = decode(*frame);
        handle(event);
        // Added after handling, so whoever finds the event in the journal can rely on its effect.
        events.add(event);
    }
    // Checked on each pass, whether or not a frame came.
    if (call_.state == CALL_STATE_RING_OUT && monotonicMs() - call_.sinceMs > kFarEndAnswersMs)
        enter(CALL_STATE_CONNECTED);
}

void CallSignalling::handle(const CallEvent& event)
{
    switch (event.code) {
    case SK_CODE_KEY_DIGIT:
    case SK_CODE_DIGIT: return onDigit(static_cast<char>(event.value));
    case SK_CODE_KEY_OFFHOOK:
    case SK_CODE_ANSWER:
    case SK_CODE_ANYKEY:
    case SK_CODE_NEW:
    case SK_CODE_DIAL: return onOffHook();
    // The hook key toggles: it ends a connected call and otherwise acts like lifting the handset.
    case SK_CODE_KEY_HEADHOOK: return call_.state == CALL_STATE_CONNECTED ? end() : onOffHook();
    case SK_CODE_KEY_ONHOOK:
    case SK_CODE_DROP:
    case SK_CODE_HOME:
    case SK_CODE_TIMEOUT: return end();
    case SK_CODE_DIAL_NUMBER:
    case SK_CODE_AUTODIAL: return dial(std::string(fieldView(event.data)));
    case SK_CODE_REDIAL: return dial(loggedNumber(CALL_LIST_PLACED, CALL_INDEX_NEWEST));
    case SK_CODE_MISSED_CID: return dial(loggedNumber(CALL_LIST_MISSED, event.value));
    case SK_CODE_PLACED_CID: return dial(loggedNumber(CALL_LIST_PLACED, event.value));
    case SK_CODE_RECEIVED_CID: return dial(loggedNumber(CALL_LIST_RECEIVED, event.value));
    case SK_CODE_CALLVM: return dial("7000");
    // Toggles during a connected call; in any other state it just unmutes.
    case SK_CODE_KEY_MUTE: return setMute(call_.state == CALL_STATE_CONNECTED && GUI_getMuteStatus() == 0);
    case SK_CODE_KEY_DELETE:
        // pop_back on an empty string is undefined, hence the last test.
        if (!call_.incoming && call_.state <= CALL_STATE_IDLE && !call_.number.empty())
            call_.number.pop_back();
        return show();
    case SK_CODE_BASIC_KEY_RIGHT: lineView_ = true; return show();
    case SK_CODE_CLEAR_NEW_MISSED_CALLS: newMissedCalls_ = 0; return show();
    case SK_CODE_GUIREFRESH:
    case SK_CODE_GUIBKGREFRESH: return show();
    default: return;
    }
}

void CallSignalling::onDigit(char digit)
{
    if (!SIM_isIdleViewShown())  // Digits typed into the call log's number editor arrive here too.
        return;
    // During a call a digit is a tone; before it, the digit extends the number up to
    // kLongestNumber. Other states ignore it.
    if (call_.state == CALL_STATE_CONNECTED) {
        AUD_DTMFTone_Start(digit);
    } else if (registered_ && call_.state <= CALL_STATE_IDLE && call_.number.size() < kLongestNumber) {
        call_.number += digit;
        show();
    }
}

// In order: answers a ringing call, dials what has been typed, or opens an empty number entry.
// During a call the second case is harmless, as dial() refuses it.
void CallSignalling::onOffHook()
{
    if (call_.state == CALL_STATE_RINGING) {
        AUD_Ring_Stop();
        enter(CALL_STATE_CONNECTED);
    } else if (!call_.number.empty()) {
        dial(call_.number);
    } else if (registered_) {
        enter(CALL_STATE_OFF_HOOK);
    }
}

// Taken by value because onOffHook() passes call_.number itself, which is assigned here. An empty
// number, as from an empty log entry, is ignored.
void CallSignalling::dial(std::string number)
{
    if (!registered_ || call_.state > CALL_STATE_IDLE || number.empty())
        return;
    call_.number = std::move(number);
    enter(CALL_STATE_RING_OUT);
}

// Also serves when there is no call: it then clears typed digits and returns to the idle screen.
void CallSignalling::end()
{
    if (call_.state == CALL_STATE_RINGING) {
        AUD_Ring_Stop();
        logCall(CALL_LIST_MISSED, call_.name, call_.number);
        ++newMissedCalls_;
    } else if (call_.state > CALL_STATE_IDLE) {
        // enter() restarts the clock, so for a connected call this is the talking time without the
        // ringing.
        const auto seconds = static_cast<int>((monotonicMs() - call_.sinceMs) / 1000);
        logCall(call_.incoming ? CALL_LIST_RECEIVED : CALL_LIST_PLACED, call_.name, call_.number, seconds);
        setMute(false);
    }
    // Cleared after logging, which still needs the name, number and direction, and before enter()
    // draws the idle screen.
    call_ = {};
    enter(CALL_STATE_IDLE);
}

// The single place where the state changes, which keeps call_, the shared status and the screen in
// agreement. It also leaves the line list.
void CallSignalling::enter(CallState state)
{
    call_.state = state;
    call_.sinceMs = monotonicMs();
    lineView_ = false;
    setCurrentCallState(state);
    setCallStateStatus(state != CALL_STATE_IDLE);
    show();
}

void CallSignalling::show()
{
    // Typed digits count as a call here, so the number entry appears while the state is still
    // idle.
    const bool hasCall = call_.state != CALL_STATE_IDLE || !call_.number.empty();
    setBasicView(hasCall || lineView_);
    tellGui(GUI_MSG_STATUS_BAR);
    if (hasCall || lineView_) {
        postDynamicCard((hasCall ? SIM_callCard(call_) : SIM_lineCard()).c_str(), GUI_MSG_DYNAMIC_CARD);
        return;
    }
    // Declared out here because status may point into it until the text has been sent.
    char missed[GUI_PHRASE_SIZE];
    const char* status = newMissedCalls_ > 0 ? GUI_getMissedCallDisplay(missed, newMissedCalls_) : "Ready";
    tellGui(GUI_MSG_STATUS_TEXT, registered_ ? status : "Not registered");
    // Not doIdle(): gui queues that card behind a dynamic one, so it would wipe a call screen that follows at once.
    postDynamicCard(SIM_idleCard(registered_).c_str(), GUI_MSG_DYNAMIC_CARD);
}

bool SIM_isIdleViewShown()
{
    // Stays 0 if the variable cannot be read, so a failure counts as not shown and onDigit()
    // ignores the digit.
    std::uint8_t idle = 0;
    return getGGuiVarVal(FIELD_BYTE, offsetof(GGuiVar, idleView), &idle) == 0 && idle;
}
