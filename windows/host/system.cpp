// Errors, memory, time and libraries.
#include "windows/host/machine.h"

#include <cstdlib>
#include <cstring>

HostMachine hostMachine;

bool host_refuses(const char* function)
{
    const bool refused = hostMachine.refusedCalls.contains(function);
    if (refused)
        SetLastError(ERROR_ACCESS_DENIED);
    return refused;
}

HostHandle* host_openHandle(std::string name, DWORD access)
{
    return &hostMachine.handles.emplace_back(HostHandle{std::move(name), access});
}

DWORD host_copyOut(const std::string& text, char* out, DWORD size)
{
    if (text.size() >= size)
        return text.size() + 1;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return text.size();
}

BOOL GetVersionExA(OSVERSIONINFOA* version)
{
    version->dwPlatformId = hostMachine.is9x ? VER_PLATFORM_WIN32_WINDOWS : VER_PLATFORM_WIN32_NT;
    return true;
}

DWORD GetLastError()
{
    return hostMachine.lastError;
}

void SetLastError(DWORD error)
{
    hostMachine.lastError = error;
}

DWORD FormatMessageA(DWORD, const void*, DWORD code, DWORD, char* out, DWORD, void*)
{
    const std::string text = "Error " + std::to_string(code) + ".";
    auto* block = static_cast<char*>(HeapAlloc(nullptr, 0, text.size() + 1));
    std::memcpy(out, &block, sizeof block);
    return host_copyOut(text, block, text.size() + 1);
}

void* LocalFree(void* block)
{
    HeapFree(nullptr, 0, block);
    return nullptr;
}

HANDLE GetProcessHeap()
{
    return &hostMachine;
}

void* HeapAlloc(HANDLE, DWORD, std::size_t size)
{
    if (host_refuses(__func__))
        return nullptr;
    ++hostMachine.blocksInUse;
    return calloc(1, size);
}

BOOL HeapFree(HANDLE, DWORD, void* block)
{
    hostMachine.blocksInUse -= block != nullptr;
    free(block);
    return true;
}

DWORD GetTickCount()
{
    // About to wrap, as it does every 49 days.
    constexpr std::int64_t kMsBeforeWrap = 7000;
    return static_cast<DWORD>(hostMachine.nowMs - kMsBeforeWrap);
}

void Sleep(DWORD milliseconds)
{
    hostMachine.nowMs += milliseconds;
}

HMODULE LoadLibraryA(const char* name)
{
    return hostMachine.libraries.contains(name) ? host_openHandle(name) : nullptr;
}

FARPROC GetProcAddress(HMODULE library, const char* name)
{
    return hostMachine.libraries[library->name][name];
}

BOOL FreeLibrary(HMODULE library)
{
    return ++library->timesClosed == 1;
}

int MultiByteToWideChar(unsigned, DWORD, const char* text, int, WCHAR* out, int size)
{
    const int length = static_cast<int>(strlen(text)) + 1;
    if (length > size)
        return 0;
    std::copy(text, text + length, out);
    return length;
}
