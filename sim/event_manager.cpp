/*
 * Collects events from a queue and from reportState, and sends them to all subscribers connected
 * to a socket. The worker's step accepts subscribers, reads their registration and takes posted
 * events off the queue; both sources meet in distribute. The mutex guards the subscribers and the
 * remembered states, since reportState may be called from other threads.
 */
#include "sim/event_manager.h"

#include "base/text.h"
#include "lib5183/device_control.h"
#include "lib5183/event_manager.h"
#include "platform/platform.h"
#include "sim/wlan_manager.h"

#include <sys/socket.h>

namespace {

constexpr std::int32_t kChange = 0, kInitialReport = 1;

// A frame is the class, the number of words and the words. The send does not wait, so a subscriber
// whose buffer is full misses the event instead of holding up the others.
void sendEvent(int subscriber, const PlatformEvent& event)
{
    std::vector<std::int32_t> frame = {event.eventClass, static_cast<std::int32_t>(event.words.size())};
    std::ranges::copy(event.words, std::back_inserter(frame));
    send(subscriber, frame.data(), std::span(frame).size_bytes(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

EventManager::EventManager()
{
    initGEvmgrVarStruct();
    start();
}

void EventManager::start()
{
    stop();
    listener_ = listenAt(EVMGR_SOCKET_PATH);
    queue_.reset(required(fifoCreate(EVMGR_QUEUE_PATH), EVMGR_QUEUE_PATH));
    worker_.start([this] { step(); });
}

// states_ is kept, so those who subscribe after a restart still get their initial reports.
void EventManager::stop()
{
    worker_.stop();
    listener_.reset();
    queue_.reset();
    plat_unlink(EVMGR_QUEUE_PATH);
    const std::lock_guard lock(mutex_);
    subscribers_.clear();
}

void EventManager::reportState(int eventClass, int state)
{
    std::unique_lock lock(mutex_);
    const auto [entry, isNew] = states_.try_emplace(eventClass, state);
    // For a new class the old and new values are equal, hence isNew. Reports of 2, 2 and 3 send
    // the first and the third.
    const bool changed = std::exchange(entry->second, state) != state;
    // distribute locks the same mutex, so it must be free by then.
    lock.unlock();
    if (changed || isNew)
        distribute({eventClass, {state, kChange}});
}

void EventManager::step()
{
    std::vector<int> watched = {listener_.get(), queue_.get()};
    // Needs no lock, since only the worker changes subscribers_ while it runs.
    std::ranges::transform(subscribers_, std::back_inserter(watched), &UniqueFd::get);
    for (const int fd : worker_.wait(watched, -1)) {
        if (fd == listener_.get()) {
            welcome(acceptClient(listener_));
        } else if (fd != queue_.get()) {
            hearFrom(fd);
        } else if (EvqMsg* frame = nullptr; fifoRead(fd, &frame, FIFO_POLL) == 0) {
            const EvqMsgPtr posted(frame);
            distribute({posted->type, {posted->payload, posted->payload + posted->count}});
        }
    }
}

void EventManager::welcome(UniqueFd subscriber)
{
    // Held from the reports until the subscriber is listed, so a change is either in the initial
    // report or sent to it later.
    const std::lock_guard lock(mutex_);
    for (const auto& [eventClass, state] : states_)
        if (eventClass != EVMGR_CLASS_CHARGING)  // has no initial report: it would be announced as a change
            sendEvent(subscriber.get(), {eventClass, {state, kInitialReport}});
    subscribers_.push_back(std::move(subscriber));
}

void EventManager::hearFrom(int subscriber)
{
    // One byte is left unread, so the text stays terminated.
    char text[sizeof EVMGR_REGISTER] = {};
    const ssize_t length = recv(subscriber, text, sizeof text - 1, MSG_DONTWAIT);
    const std::lock_guard lock(mutex_);
    // Zero means that the subscriber closed the connection; it is dropped, as after an error.
    if (length <= 0) {
        std::erase_if(subscribers_, [&](const UniqueFd& fd) { return fd.get() == subscriber; });
    } else if (fieldView(text) == EVMGR_REGISTER) {
        PlatformEvent acknowledgement = {EVMGR_CLASS_CONFIG, std::vector<std::int32_t>(EVMGR_ACK_WORDS)};
        std::memcpy(acknowledgement.words.data(), EVMGR_REGISTER_ACK, sizeof EVMGR_REGISTER_ACK);
        sendEvent(subscriber, acknowledgement);
    }
}

void EventManager::distribute(const PlatformEvent& event)
{
    events.add(event);
    // Answered before the lock is taken, so an answer that leads back to reportState cannot block
    // on it.
    if (event.eventClass == EVMGR_CLASS_WLAN_REQUEST && !event.words.empty())
        SIM_answerWlanRequest(event.words[0]);
    const std::lock_guard lock(mutex_);
    for (const UniqueFd& subscriber : subscribers_)
        sendEvent(subscriber.get(), event);
}
