// The service control manager.
#include "windows/host/machine.h"

#include <algorithm>

namespace {

HostService& serviceNow(const std::string& name)
{
    HostService& service = hostMachine.services.at(name);
    if (hostMachine.nowMs < service.changedAtMs + service.changeMs)
        return service;
    if (service.state == SERVICE_START_PENDING)
        service.state = SERVICE_RUNNING;
    if (service.state == SERVICE_STOP_PENDING)
        service.state = SERVICE_STOPPED;
    return service;
}

bool allows(SC_HANDLE handle, DWORD access, const char* function)
{
    return !host_refuses(function) && handle->timesClosed == 0 && (handle->access & access);
}

bool begin(const std::string& name, DWORD from, DWORD pending)
{
    HostService& service = serviceNow(name);
    if (service.state != from)
        return false;
    service.state = pending;
    service.changedAtMs = hostMachine.nowMs;
    return true;
}

std::vector<ENUM_SERVICE_STATUSA> activeDependents(const std::string& name)
{
    std::vector<ENUM_SERVICE_STATUSA> active;
    for (const std::string& dependent : serviceNow(name).dependents)
        if (serviceNow(dependent).state != SERVICE_STOPPED)
            active.push_back({dependent.c_str()});
    return active;
}

}  // namespace

SC_HANDLE OpenSCManagerA(const char*, const char*, DWORD)
{
    return host_refuses(__func__) ? nullptr : host_openHandle("manager");
}

SC_HANDLE OpenServiceA(SC_HANDLE, const char* name, DWORD access)
{
    if (hostMachine.services.contains(name))
        return host_openHandle(name, access);
    SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
    return nullptr;
}

BOOL GetServiceKeyNameA(SC_HANDLE, const char* displayName, char* out, DWORD* size)
{
    for (const auto& [key, service] : hostMachine.services)
        if (service.displayName == displayName)
            return host_copyOut(key, out, *size) < *size;
    return false;
}

BOOL QueryServiceStatus(SC_HANDLE service, SERVICE_STATUS* status)
{
    if (!allows(service, SERVICE_QUERY_STATUS, __func__))
        return false;
    status->dwCurrentState = serviceNow(service->name).state;
    return true;
}

BOOL StartServiceA(SC_HANDLE service, DWORD, const char**)
{
    return allows(service, SERVICE_START, __func__) && begin(service->name, SERVICE_STOPPED, SERVICE_START_PENDING);
}

BOOL ControlService(SC_HANDLE service, DWORD, SERVICE_STATUS* status)
{
    if (!allows(service, SERVICE_STOP, __func__) || !activeDependents(service->name).empty() ||
        !begin(service->name, SERVICE_RUNNING, SERVICE_STOP_PENDING))
        return false;
    status->dwCurrentState = serviceNow(service->name).state;
    return true;
}

BOOL EnumDependentServicesA(SC_HANDLE service, DWORD, ENUM_SERVICE_STATUSA* out, DWORD size, DWORD* needed,
                            DWORD* count)
{
    if (!allows(service, SERVICE_ENUMERATE_DEPENDENTS, __func__))
        return false;
    const std::vector<ENUM_SERVICE_STATUSA> active = activeDependents(service->name);
    *needed = active.size() * sizeof *out;
    if (*needed > size) {
        SetLastError(ERROR_MORE_DATA);
        return false;
    }
    std::ranges::copy(active, out);
    *count = active.size();
    return true;
}

BOOL CloseServiceHandle(SC_HANDLE handle)
{
    return ++handle->timesClosed == 1;
}
