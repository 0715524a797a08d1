// Stands in for the init process: runs gui, and restarts or stops it when asked through the queue.
#pragma once

#include "lib5183/init_client.h"
#include "sim/worker.h"

#include <condition_variable>
#include <string>

/// Where gui's standard output and standard error go.
constexpr const char* kGuiOutputPath = "/var/log/gui.out";

class InitProcess {
public:
    InitProcess();
    ~InitProcess();

    /// Starts gui with a command line that is kept for restarts, in place of one that is running.
    void run(std::vector<std::string> command);

    /// Starts gui as after a power-on, unless it is running.
    void powerOn();

    /// Ends gui with SIGTERM and waits for it.
    void powerOff();

    /// gui's process id; 0 while it is not running.
    pid_t guiPid() const { return pid_; }

    /// Whether the user switched the telephone off, and gui runs only for the charging display.
    bool isOffOnCharger() const { return offOnCharger_; }

    /// The numbers of the signals that init was sent.
    std::vector<int> signals() const;

    struct Exit {
        int status;  ///< the exit status, or minus the number of the signal
        bool asked;  ///< whether init had asked gui to end
    };

    Journal<InitCmd> commands;
    Journal<Exit> exits;

private:
    void step();
    void obey(const InitCmd& command);
    void launch();
    void terminate();
    bool reap(bool asked);
    void onWorker(std::function<void()> task);

    int queue_ = -1;
    std::vector<std::string> command_;
    std::atomic<pid_t> pid_ = 0;
    std::atomic<bool> offOnCharger_ = false;
    std::mutex turn_, mutex_;
    std::condition_variable taskDone_;
    std::function<void()> task_;
    Worker worker_;
};
