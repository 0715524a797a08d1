// Tendrel: starts a service, or stops it after all that depend on it, within one time limit.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <windows.h>

namespace {

/// The workers' results, which are the exit codes too.
enum Result { kDone, kRequestFailed, kFirstQueryFailed, kAlreadyStopped, kTimedOut, kAlreadyRunning };
constexpr int kExitUsage = 1, kExitNoManager = 1, kExitNoService = 2;

constexpr DWORD kDefaultLimitMs = 60'000, kPollMs = 5000;

/// Half the range of the tick count, so that a wait notices the limit before the count wraps.
constexpr long long kLongestLimitSeconds = 0x7FFFFFFF / 1000;

constexpr DWORD kControlAccess = SERVICE_QUERY_STATUS | SERVICE_START | SERVICE_STOP;

struct CloseService {
    void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using ServiceHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, CloseService>;

struct FreeHeap {
    void operator()(void* block) const { HeapFree(GetProcessHeap(), 0, block); }
};

struct Deadline {
    DWORD limitMs;
    DWORD start = GetTickCount();
};

bool hasPassed(const Deadline& deadline)
{
    return GetTickCount() - deadline.start > deadline.limitMs;
}

void ReportApiError(const char* function, DWORD code)
{
    char* message = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, LANG_USER_DEFAULT, reinterpret_cast<char*>(&message), 0, nullptr);
    printf("%s failed:\n    error code = %u\n    message    = %s\n", function, static_cast<unsigned>(code),
           message ? message : "");
    LocalFree(message);
}

/// Waits out a change that is already under way. With kDone, `status` says where it led.
Result awaitPending(SC_HANDLE service, SERVICE_STATUS& status, DWORD pending, DWORD wanted, const Deadline& deadline)
{
    while (status.dwCurrentState == pending) {
        Sleep(kPollMs);
        if (!QueryServiceStatus(service, &status))
            return kFirstQueryFailed;
        if (status.dwCurrentState != wanted && hasPassed(deadline))
            return kTimedOut;
    }
    return kDone;
}

/// Waits for the outcome of a request of ours.
Result awaitState(SC_HANDLE service, SERVICE_STATUS status, DWORD wanted, const Deadline& deadline)
{
    while (status.dwCurrentState != wanted) {
        Sleep(kPollMs);
        if (!QueryServiceStatus(service, &status))
            return kRequestFailed;
        if (status.dwCurrentState != wanted && hasPassed(deadline))
            return kTimedOut;
    }
    return kDone;
}

Result stopAndWait(SC_HANDLE service, const Deadline& deadline)
{
    SERVICE_STATUS status = {};
    if (!ControlService(service, SERVICE_CONTROL_STOP, &status))
        return kRequestFailed;
    return awaitState(service, status, SERVICE_STOPPED, deadline);
}

Result stopDependents(SC_HANDLE manager, SC_HANDLE service, const Deadline& deadline)
{
    DWORD size = 0, count = 0;
    if (EnumDependentServicesA(service, SERVICE_ACTIVE, nullptr, 0, &size, &count))
        return kDone;
    if (GetLastError() != ERROR_MORE_DATA)
        return kRequestFailed;
    const std::unique_ptr<ENUM_SERVICE_STATUSA, FreeHeap> list(
        static_cast<ENUM_SERVICE_STATUSA*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size)));
    if (!list || !EnumDependentServicesA(service, SERVICE_ACTIVE, list.get(), size, &size, &count))
        return kRequestFailed;

    for (const ENUM_SERVICE_STATUSA& entry : std::span(list.get(), count)) {
        printf("\t%s - stopping dependant service.\n", entry.lpServiceName);
        const ServiceHandle dependent(OpenServiceA(manager, entry.lpServiceName, kControlAccess));
        if (const Result result = dependent ? stopAndWait(dependent.get(), deadline) : kRequestFailed)
            return result;
    }
    return kDone;
}

/// What a worker asks of a service: the state it wants, the state of a change towards it under way, and the result
/// when the service is there already.
struct Change {
    DWORD wanted;
    DWORD pending;
    Result already;
};

constexpr Change kStart = {SERVICE_RUNNING, SERVICE_START_PENDING, kAlreadyRunning};
constexpr Change kStop = {SERVICE_STOPPED, SERVICE_STOP_PENDING, kAlreadyStopped};

/// Where a service stands before it is asked: the worker's result when there is nothing to ask, because the service
/// is in the wanted state or a change under way led there or failed. Otherwise nothing, with `status` read.
std::optional<Result> settle(SC_HANDLE service, SERVICE_STATUS& status, const Change& change, const Deadline& deadline)
{
    if (!QueryServiceStatus(service, &status))
        return kFirstQueryFailed;
    if (status.dwCurrentState == change.wanted)
        return change.already;
    const Result pending = awaitPending(service, status, change.pending, change.wanted, deadline);
    if (pending != kDone || status.dwCurrentState == change.wanted)
        return pending;
    return std::nullopt;
}

Result StartServiceWithTimeout(SC_HANDLE /*manager*/, SC_HANDLE service, DWORD limitMs)
{
    const Deadline deadline = {limitMs};
    SERVICE_STATUS status = {};
    if (const std::optional<Result> settled = settle(service, status, kStart, deadline))
        return *settled;
    return StartServiceA(service, 0, nullptr) ? awaitState(service, status, SERVICE_RUNNING, deadline) : kRequestFailed;
}

Result StopServiceWithDependents(SC_HANDLE manager, SC_HANDLE service, bool withDependents, DWORD limitMs)
{
    const Deadline deadline = {limitMs};
    SERVICE_STATUS status = {};
    if (const std::optional<Result> settled = settle(service, status, kStop, deadline))
        return *settled;
    const Result dependents = withDependents ? stopDependents(manager, service, deadline) : kDone;
    return dependents == kDone ? stopAndWait(service, deadline) : dependents;
}

DWORD limitMsOf(const char* operand)
{
    char* end = nullptr;
    const long long seconds = strtoll(operand, &end, 10);
    return end == operand || seconds < 0 ? kDefaultLimitMs
                                         : static_cast<DWORD>(std::min(seconds, kLongestLimitSeconds) * 1000);
}

Result act(SC_HANDLE manager, SC_HANDLE service, const char* name, bool start, DWORD limitMs)
{
    const char* doing = start ? "starting" : "stopping";
    printf("%s - %s.\n", name, doing);
    const Result result = start ? StartServiceWithTimeout(manager, service, limitMs)
                                : StopServiceWithDependents(manager, service, true, limitMs);
    if (result == kDone)
        printf("%s - %s.\n", name, start ? "started" : "stopped");
    else
        printf("%s - error %s service:%d", name, doing, result);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view action = argc > 3 ? argv[3] : "STOP";
    if (argc < 2 || (action != "START" && action != "STOP")) {
        printf("usage: %s \"<ServiceName>\" [Timeout] [START/STOP]\n", argv[0]);
        return kExitUsage;
    }
    const ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) {
        ReportApiError("OpenSCManager()", GetLastError());
        return kExitNoManager;
    }
    const ServiceHandle service(OpenServiceA(manager.get(), argv[1], kControlAccess | SERVICE_ENUMERATE_DEPENDENTS));
    if (!service) {
        ReportApiError("OpenService()", GetLastError());
        return kExitNoService;
    }
    return act(manager.get(), service.get(), argv[1], action == "START",
               argc > 2 ? limitMsOf(argv[2]) : kDefaultLimitMs);
}
