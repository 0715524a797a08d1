// Just as much of the Win32 interface as the four tools use, so that they build and run on a development machine.
// machine.h holds the computer that these calls act on.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI

using BOOL = int;
using BYTE = std::uint8_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using REGSAM = DWORD;
using WCHAR = char16_t;
using FARPROC = void (*)();
using HANDLE = void*;
using HKEY = struct HostHandle*;
using HMODULE = struct HostHandle*;
using SC_HANDLE = struct HostHandle*;

constexpr DWORD MAX_PATH = 260;
constexpr LONG ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5, ERROR_FILENAME_EXCED_RANGE = 206,
               ERROR_MORE_DATA = 234, ERROR_SERVICE_DOES_NOT_EXIST = 1060;
constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100, FORMAT_MESSAGE_IGNORE_INSERTS = 0x200,
                FORMAT_MESSAGE_FROM_SYSTEM = 0x1000, LANG_USER_DEFAULT = 0x400;
constexpr DWORD HEAP_ZERO_MEMORY = 8, CP_ACP = 0, VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize, dwPlatformId;
};

BOOL GetVersionExA(OSVERSIONINFOA* version);
DWORD GetLastError();
void SetLastError(DWORD error);
DWORD FormatMessageA(DWORD flags, const void* source, DWORD code, DWORD language, char* out, DWORD size,
                     void* arguments);
void* LocalFree(void* block);
HANDLE GetProcessHeap();
void* HeapAlloc(HANDLE heap, DWORD flags, std::size_t size);
BOOL HeapFree(HANDLE heap, DWORD flags, void* block);
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
HMODULE LoadLibraryA(const char* name);
FARPROC GetProcAddress(HMODULE library, const char* name);
BOOL FreeLibrary(HMODULE library);
int MultiByteToWideChar(unsigned codePage, DWORD flags, const char* text, int length, WCHAR* out, int size);

// Files, profiles and the registry.
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF, FILE_ATTRIBUTE_DIRECTORY = 0x10, MOVEFILE_DELAY_UNTIL_REBOOT = 4;
constexpr DWORD KEY_READ = 0x20019, KEY_WRITE = 0x20006, REG_OPTION_NON_VOLATILE = 0;
constexpr HKEY HKEY_LOCAL_MACHINE = nullptr;

DWORD GetFileAttributesA(const char* path);
DWORD GetFullPathNameA(const char* path, DWORD size, char* out, char** namePart);
DWORD GetShortPathNameA(const char* path, char* out, DWORD size);
DWORD GetWindowsDirectoryA(char* out, DWORD size);
DWORD GetSystemDirectoryA(char* out, DWORD size);
BOOL MoveFileExA(const char* from, const char* to, DWORD flags);
DWORD GetPrivateProfileSectionA(const char* section, char* out, DWORD size, const char* file);
BOOL WritePrivateProfileSectionA(const char* section, const char* lines, const char* file);
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file);
LONG RegCreateKeyExA(HKEY parent, const char* path, DWORD reserved, char* type, DWORD options, REGSAM access,
                     void* security, HKEY* key, DWORD* disposition);
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* out, DWORD* size);
LONG RegDeleteValueA(HKEY key, const char* name);
LONG RegCloseKey(HKEY key);

// Services.
constexpr DWORD GENERIC_READ = 0x80000000, SC_MANAGER_CONNECT = 1;
constexpr DWORD SERVICE_QUERY_STATUS = 4, SERVICE_ENUMERATE_DEPENDENTS = 8, SERVICE_START = 0x10, SERVICE_STOP = 0x20,
                SERVICE_ALL_ACCESS = 0xF01FF;
constexpr DWORD SERVICE_STOPPED = 1, SERVICE_START_PENDING = 2, SERVICE_STOP_PENDING = 3, SERVICE_RUNNING = 4;
constexpr DWORD SERVICE_CONTROL_STOP = 1, SERVICE_ACTIVE = 1;

struct SERVICE_STATUS {
    DWORD dwCurrentState;
};

struct ENUM_SERVICE_STATUSA {
    const char* lpServiceName;
};

SC_HANDLE OpenSCManagerA(const char* machine, const char* database, DWORD access);
SC_HANDLE OpenServiceA(SC_HANDLE manager, const char* name, DWORD access);
BOOL GetServiceKeyNameA(SC_HANDLE manager, const char* displayName, char* out, DWORD* size);
BOOL QueryServiceStatus(SC_HANDLE service, SERVICE_STATUS* status);
BOOL StartServiceA(SC_HANDLE service, DWORD count, const char** arguments);
BOOL ControlService(SC_HANDLE service, DWORD control, SERVICE_STATUS* status);
BOOL EnumDependentServicesA(SC_HANDLE service, DWORD state, ENUM_SERVICE_STATUSA* out, DWORD size, DWORD* needed,
                            DWORD* count);
BOOL CloseServiceHandle(SC_HANDLE handle);
