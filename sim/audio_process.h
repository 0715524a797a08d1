// Stands in for the audio process: answers requests and measures the battery, but makes no sound.
#pragma once

#include "lib5183/audio_protocol.h"
#include "sim/worker.h"

#include <array>
#include <string>

struct AudioFrame {
    int code;                           ///< an AudioRequestCode
    std::array<std::int32_t, 4> words;  ///< the first of the payload; zero where it is shorter
    std::string payload;
};

class AudioProcess {
public:
    /// The answer to a request for the local media port.
    static constexpr std::int32_t kMediaPort = 20480;

    AudioProcess() { start(); }
    ~AudioProcess() { stop(); }

    void start();
    void stop();

    /// Moves the battery to a charge, reporting each step unasked so that the change shows at once. At 0, without a
    /// charger, the telephone shuts down; at 5 it warns.
    void setBatteryPercent(int percent);
    int batteryPercent() const { return percent_; }

    Journal<AudioFrame> requests;

private:
    void step();
    void handle(const EvqMsg& frame);
    void reportBattery();

    std::atomic<int> percent_ = 80, readingsDue_ = 0;
    std::int32_t reading_ = 0;
    UniqueFd pipe_;
    Worker worker_;
};
