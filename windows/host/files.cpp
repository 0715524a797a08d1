// Paths, wininit.ini and the registry's list of pending moves.
#include "windows/host/machine.h"

#include <algorithm>
#include <fstream>

namespace {

BOOL saveProfile(const char* section, const char* file)
{
    std::ofstream profile(hostMachine.windowsDirectory + "\\" + file);
    profile << "[other]\nkey=value\n[" << section << "]\n";
    for (const std::string& line : hostMachine.renameSection)
        profile << line << '\n';
    return profile.good();
}

}  // namespace

DWORD GetFileAttributesA(const char* path)
{
    std::string name = path;
    if (name.ends_with('\\'))
        name.pop_back();
    if (hostMachine.directories.contains(name))
        return FILE_ATTRIBUTE_DIRECTORY;
    return hostMachine.files.contains(name) ? 0 : INVALID_FILE_ATTRIBUTES;
}

DWORD GetFullPathNameA(const char* path, DWORD size, char* out, char**)
{
    std::string full = path;
    std::ranges::replace(full, '/', '\\');
    return host_copyOut(full.find(':') == 1 ? full : "C:\\work\\" + full, out, size);
}

DWORD GetShortPathNameA(const char* path, char* out, DWORD size)
{
    return hostMachine.shortNames.contains(path) ? host_copyOut(hostMachine.shortNames[path], out, size) : 0;
}

DWORD GetWindowsDirectoryA(char* out, DWORD size)
{
    return host_copyOut(hostMachine.windowsDirectory, out, size);
}

DWORD GetSystemDirectoryA(char* out, DWORD size)
{
    return host_copyOut(hostMachine.systemDirectory, out, size);
}

BOOL MoveFileExA(const char* from, const char* to, DWORD flags)
{
    if (host_refuses(__func__) || hostMachine.is9x || flags != MOVEFILE_DELAY_UNTIL_REBOOT)
        return false;
    const std::string prefix = "\\??\\";
    hostMachine.pendingValue =
        hostMachine.pendingValue.value_or("") + prefix + from + '\0' + (to ? prefix + to : "") + '\0';
    return true;
}

DWORD GetPrivateProfileSectionA(const char*, char* out, DWORD size, const char*)
{
    std::string lines;
    for (const std::string& line : hostMachine.renameSection)
        lines += line + '\0';
    return host_copyOut(lines.substr(0, size - 2), out, size);
}

BOOL WritePrivateProfileSectionA(const char* section, const char* lines, const char* file)
{
    if (host_refuses(__func__))
        return false;
    hostMachine.renameSection.clear();
    for (; *lines; lines += hostMachine.renameSection.back().size() + 1)
        hostMachine.renameSection.emplace_back(lines);
    return saveProfile(section, file);
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file)
{
    if (host_refuses(__func__))
        return false;
    const std::string start = std::string(key) + "=";
    std::erase_if(hostMachine.renameSection, [&](const std::string& line) { return line.starts_with(start); });
    hostMachine.renameSection.push_back(start + value);
    return saveProfile(section, file);
}

LONG RegCreateKeyExA(HKEY, const char* path, DWORD, char*, DWORD, REGSAM access, void*, HKEY* key, DWORD*)
{
    if (host_refuses(__func__))
        return ERROR_ACCESS_DENIED;
    *key = host_openHandle(path, access);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY, const char*, DWORD*, DWORD*, BYTE* out, DWORD* size)
{
    if (!hostMachine.pendingValue)
        return ERROR_FILE_NOT_FOUND;
    const std::string& value = *hostMachine.pendingValue;
    const bool fits = value.size() <= *size;
    if (fits)
        std::ranges::copy(value, out);
    *size = value.size();
    return fits ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

LONG RegDeleteValueA(HKEY key, const char*)
{
    if (host_refuses(__func__) || key->access != KEY_WRITE)
        return ERROR_ACCESS_DENIED;
    const bool existed = hostMachine.pendingValue.has_value();
    hostMachine.pendingValue.reset();
    return existed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY key)
{
    ++key->timesClosed;
    return ERROR_SUCCESS;
}
