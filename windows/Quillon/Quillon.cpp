// Quillon: starts, stops or restarts one service, named by its key or display name, and waits for the result.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <windows.h>

namespace {

constexpr int kDefaultWaitSeconds = 60;
constexpr DWORD kPollMs = 500, kLastLookMs = 1000;
constexpr int kPollsPerSecond = 1000 / kPollMs;

/// Keeps the text readable when the program runs in a window of its own.
constexpr DWORD kClosingPauseMs = 20'000;

/// What RestartService answers when the service runs only because it never stopped.
constexpr DWORD kNotRestarted = 0;

void PrintServiceState(DWORD state)
{
    constexpr const char* kNames[] = {"UNKNOWN STATE",         "SERVICE_STOPPED", "SERVICE_START_PENDING",
                                      "SERVICE_STOP_PENDING",  "SERVICE_RUNNING", "SERVICE_CONTINUE_PENDING",
                                      "SERVICE_PAUSE_PENDING", "SERVICE_PAUSED"};
    std::cout << kNames[state < std::size(kNames) ? state : 0] << std::endl;
}

void PrintSyntax(int argc, char** argv)
{
    std::cout << "\n\nSyntax: Quillon [start|stop|restart] [ServiceNameInQuotes (\")] "
                 "[Optional RequestMaxWaitTimeInSeconds (default is 60sec)]\n\n"
                 "Example1: Quillon restart \"IIS Admin Service\"\n"
                 "Example2: Quillon restart \"IIS Admin Service\" 75\n"
                 "\nCommand 'Quillon.exe' arguments were:\n";
    for (int i = 1; i < argc; ++i)
        std::cout << '\t' << argv[i] << '\n';
}

/// A display name is replaced by the key name that it stands for.
SC_HANDLE OpenServiceByName(std::string& name)
{
    const SC_HANDLE manager = OpenSCManagerA(nullptr, "ServicesActive", GENERIC_READ);
    if (!manager)
        return nullptr;
    SC_HANDLE service = name.empty() ? nullptr : OpenServiceA(manager, name.c_str(), SERVICE_ALL_ACCESS);
    char key[MAX_PATH];
    DWORD size = sizeof key;
    if (!service && !name.empty() && GetServiceKeyNameA(manager, name.c_str(), key, &size)) {
        service = OpenServiceA(manager, key, SERVICE_ALL_ACCESS);
        name = key;
    }
    CloseServiceHandle(manager);
    return service;
}

/// Follows a request from the status that it left, and prints and returns the last state seen.
DWORD awaitState(SC_HANDLE service, DWORD wanted, bool accepted, SERVICE_STATUS status, int waitSeconds)
{
    for (int poll = 0; accepted && poll < waitSeconds * kPollsPerSecond && status.dwCurrentState != wanted; ++poll) {
        std::cout << '.' << std::flush;
        Sleep(kPollMs);
        QueryServiceStatus(service, &status);
    }
    if (!accepted || status.dwCurrentState != wanted) {
        Sleep(kLastLookMs);
        QueryServiceStatus(service, &status);
    }
    PrintServiceState(status.dwCurrentState);
    return status.dwCurrentState;
}

DWORD StopServiceAndWait(SC_HANDLE service, const std::string& name, int waitSeconds)
{
    std::cout << "Service '" << name << "' stopping..." << std::flush;
    SERVICE_STATUS status = {};
    const bool accepted = ControlService(service, SERVICE_CONTROL_STOP, &status);
    return awaitState(service, SERVICE_STOPPED, accepted, status, waitSeconds);
}

DWORD StartServiceAndWait(SC_HANDLE service, const std::string& name, int waitSeconds, bool* wasAccepted = nullptr)
{
    std::cout << "Service '" << name << "' starting..." << std::flush;
    SERVICE_STATUS status = {};
    const bool accepted = StartServiceA(service, 0, nullptr);
    if (accepted)
        QueryServiceStatus(service, &status);
    if (wasAccepted)
        *wasAccepted = accepted;
    return awaitState(service, SERVICE_RUNNING, accepted, status, waitSeconds);
}

DWORD RestartService(SC_HANDLE service, const std::string& name, int waitSeconds)
{
    const bool stopped = StopServiceAndWait(service, name, waitSeconds) == SERVICE_STOPPED;
    bool started = false;
    const DWORD state = StartServiceAndWait(service, name, waitSeconds, &started);
    return stopped || started ? state : kNotRestarted;
}

int waitSecondsOf(const char* operand)
{
    const long long seconds = strtoll(operand, nullptr, 10);
    return seconds <= 0 ? kDefaultWaitSeconds
                        : static_cast<int>(std::min<long long>(seconds, INT_MAX / kPollsPerSecond));
}

bool perform(SC_HANDLE service, const std::string& name, int argc, char** argv)
{
    const std::string_view word = argv[1];
    const int waitSeconds = argc > 3 ? waitSecondsOf(argv[3]) : kDefaultWaitSeconds;
    if (word == "restart" || word == "Restart" || word == "RESTART")
        return RestartService(service, name, waitSeconds) == SERVICE_RUNNING;
    if (word == "stop" || word == "Stop" || word == "STOP")
        return StopServiceAndWait(service, name, waitSeconds) == SERVICE_STOPPED;
    if (word == "start" || word == "Start" || word == "START")
        return StartServiceAndWait(service, name, waitSeconds) == SERVICE_RUNNING;
    std::cout << "Unknown request type '" << word << "'";
    PrintSyntax(argc, argv);
    return false;
}

/// The service that the command line names, or null after saying why there is none. `name` becomes its key name.
SC_HANDLE openNamedService(int argc, char** argv, std::string& name)
{
    if (argc < 3) {
        std::cout << "Missing service name!";
        PrintSyntax(argc, argv);
        return nullptr;
    }
    name = argv[2];
    const SC_HANDLE service = OpenServiceByName(name);
    if (!service) {
        std::cout << "The service: '" << name << "' was not found\nPlease make sure to use quotes around service name";
        PrintSyntax(argc, argv);
    }
    return service;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string name;
    bool done = false;
    if (const SC_HANDLE service = openNamedService(argc, argv, name)) {
        done = perform(service, name, argc, argv);
        if (!done)
            std::cout << "Failed to perform request type '" << argv[1] << "' on service '" << name << "'\n";
        CloseServiceHandle(service);
    }
    const int code = done ? EXIT_SUCCESS : EXIT_FAILURE;
    std::cout.flush();
    Sleep(kClosingPauseMs);
    std::cout << "Quillon is returning with code (" << code << ")\n" << std::flush;
    return code;
}
