#include "sim/init_process.h"

#include "base/clock.h"
#include "lib5183/utilities.h"
#include "platform/devices.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "sim/root.h"

#include <csignal>
#include <iterator>
#include <sstream>
#include <sys/msg.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

/// How long gui may take over SIGTERM before it is killed.
constexpr int kGraceMs = 15'000;

[[noreturn]] void becomeGui(char* const argv[], int output, pid_t simulator)
{
    // gui must not outlive a simulator that is killed, nor see the Ctrl-C that is meant for the simulator. A simulator
    // that died before the request took hold sends no signal, so its child looks for itself.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != simulator)
        _exit(EXIT_FAILURE);
    setpgid(0, 0);
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);

    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execvp(argv[0], argv);
    perror(argv[0]);
    _exit(EXIT_FAILURE);
}

/// The markers lie in memory, so a real restart forgets whose turn it was.
void forgetScreenOwner()
{
    plat_unlink("/var/tmp/guistat");
    plat_unlink("/var/tmp/chgstat");
}

}  // namespace

InitProcess::InitProcess()
{
    writeFile(INIT_QUEUE_PATH, {});
    queue_ = required(msgget(plat_fileKey(INIT_QUEUE_PATH, INIT_QUEUE_PROJECT), IPC_CREAT | 0666), "init queue");
    worker_.start([this] { step(); });
}

InitProcess::~InitProcess()
{
    powerOff();
}

void InitProcess::run(std::vector<std::string> command)
{
    onWorker([&] {
        terminate();
        command_ = std::move(command);
        launch();
    });
}

void InitProcess::powerOn()
{
    onWorker([this] {
        if (pid_ != 0 || command_.empty())
            return;
        forgetScreenOwner();
        launch();
    });
}

void InitProcess::powerOff()
{
    onWorker([this] { terminate(); });
}

std::vector<int> InitProcess::signals() const
{
    std::istringstream lines(readFile(kHostInitSignals));
    return {std::istream_iterator<int>(lines), {}};
}

// gui is tied to the life of the thread that started it, so only the worker does.
void InitProcess::onWorker(std::function<void()> task)
{
    const std::lock_guard turn(turn_);
    std::unique_lock lock(mutex_);
    task_ = std::move(task);
    worker_.wake();
    taskDone_.wait(lock, [this] { return !task_; });
}

void InitProcess::step()
{
    worker_.wait({});
    reap(false);
    for (InitCmd command = {}; msgrcv(queue_, &command, INIT_TEXT_SIZE, 0, IPC_NOWAIT) > 0;)
        obey(command);

    const std::lock_guard lock(mutex_);
    if (task_)
        std::exchange(task_, nullptr)();
    taskDone_.notify_all();
}

void InitProcess::obey(const InitCmd& command)
{
    if (command.event == INIT_EVENT_POWER_DOWN_KEY || command.event == INIT_EVENT_POWER_ON_KEY)
        offOnCharger_ = command.event == INIT_EVENT_POWER_DOWN_KEY;
    commands.add(command);  // after the state it changes, so that whoever sees the command sees the state too
    if (command.event != INIT_EVENT_RESTART && command.event != INIT_EVENT_RESET)
        return;

    const bool staysOff = readFile(kCookieEntry) == "bl_action " + std::to_string(INIT_ACTION_POWER_OFF);
    terminate();
    writeFile(kCookieEntry, {});
    forgetScreenOwner();
    if (!staysOff)
        launch();
}

void InitProcess::launch()
{
    std::vector<char*> argv;
    for (std::string& word : command_)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const UniqueFd output(required(plat_open(kGuiOutputPath, O_WRONLY | O_CREAT | O_APPEND, 0644), kGuiOutputPath));

    offOnCharger_ = host_readRegister(&HostHardware::bootReason) == kBootedOnCharger;
    const pid_t simulator = getpid();
    const pid_t child = required(fork(), "fork");
    if (child == 0)
        becomeGui(argv.data(), output.get(), simulator);
    pid_ = child;
}

void InitProcess::terminate()
{
    if (pid_ == 0 || reap(false))
        return;
    kill(pid_, SIGTERM);
    for (const std::int64_t deadline = monotonicMs() + kGraceMs; !reap(true); NU_Sleep_Usec(1000))
        if (monotonicMs() > deadline)
            kill(pid_, SIGKILL);
}

bool InitProcess::reap(bool asked)
{
    int status = 0;
    if (pid_ == 0 || waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    exits.add({WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), asked});
    pid_ = 0;
    return true;
}
