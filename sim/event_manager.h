// Stands in for the event manager: hands every posted event to every subscriber.
#pragma once

#include "sim/worker.h"

#include <map>

struct PlatformEvent {
    int eventClass;
    std::vector<std::int32_t> words;  ///< the poster's flag is the last
};

class EventManager {
public:
    EventManager();
    ~EventManager() { stop(); }

    void start();
    void stop();

    /// Reports a change of some hardware, and remembers it for the report that each new subscriber gets.
    void reportState(int eventClass, int state);

    /// What was posted, by anyone.
    Journal<PlatformEvent> events;

private:
    void step();
    void welcome(UniqueFd subscriber);
    void hearFrom(int subscriber);
    void distribute(const PlatformEvent& event);

    UniqueFd listener_, queue_;
    std::mutex mutex_;
    std::vector<UniqueFd> subscribers_;
    std::map<int, int> states_;
    Worker worker_;
};
