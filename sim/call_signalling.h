// Stands in for the call-signalling process: one line and one call at a time, whose far end always answers.
#pragma once

#include "lib5183/call_events.h"
#include "sim/call_screens.h"
#include "sim/worker.h"

struct CallEvent {
    int code;          ///< an SkEventCode
    int value;         ///< a digit's character, a line, or a call instance
    std::string data;  ///< SK_EVENT_DATA_SIZE bytes
};

class CallSignalling {
public:
    CallSignalling();
    ~CallSignalling() { stop(); }

    /// Open and close the pipe; the shared block stays.
    void start();
    void stop();

    void setRegistered(bool registered);

    /// Lets a call come in, unless the line is busy or not registered.
    void ring(const std::string& name, const std::string& number);

    /// The far end gives up or hangs up.
    void hangUp();

    /// Puts a call into a CallListId as if it had just ended.
    static void logCall(int list, const std::string& name, const std::string& number, int seconds = 0);

    Call call();

    /// Whether an event is being acted on.
    bool isBusy() const { return worker_.isBusy(); }

    Journal<CallEvent> events;

private:
    void step();
    void handle(const CallEvent& event);
    void onDigit(char digit);
    void onOffHook();
    void dial(std::string number);
    void end();
    void enter(CallState state);
    void show();

    std::mutex mutex_;
    Call call_;
    bool registered_ = true, lineView_ = false;
    int newMissedCalls_ = 0;
    UniqueFd pipe_;
    Worker worker_;
};

/// Whether gui says that the idle screen is the application on top.
bool SIM_isIdleViewShown();
