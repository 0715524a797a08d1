// Tarnwick: has Windows move or delete a file at the next boot, and lists and clears what is pending.
//
// The NT family keeps that list in the registry; Windows 95, 98 and Me keep it in wininit.ini.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <windows.h>

namespace {

enum ExitCode {
    kDone = 0,
    kUsage = 1,
    kNoSource = 2,
    kDirectoryOntoFile = 5,
    kDirectoryOntoDirectory = 6,
    kOtherDrive = 7,
    kRefused = 8,
    kNotCleared = 9,
    kWildcard = 10,
    kProtected = 11,
};

constexpr const char* kSessionManagerKey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kPendingValue = "PendingFileRenameOperations";
constexpr const char* kIniFile = "wininit.ini";
constexpr const char* kIniSection = "rename";

/// The "\??\" before each path in the registry.
constexpr std::size_t kNtPrefixLength = 4;

/// The most that Windows 95 keeps in one section of a profile.
constexpr DWORD kLargestSection = 32'767;

struct Operation {
    bool deleting;
    std::string source, destination;
    std::string backup;  ///< where the file that is now at the destination goes
};

std::string upperCase(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
    return text;
}

bool IsWin9xKernel()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    return version.dwPlatformId != VER_PLATFORM_WIN32_NT;
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::string& path)
{
    return PathExists(path) && (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

/// The system's own library of that name, from the system folder: by its bare name Windows would also take one that
/// lies beside this program or in the working folder. None when the folder is not known.
HMODULE loadSystemLibrary(const char* name)
{
    char folder[MAX_PATH] = {};
    const DWORD length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    return LoadLibraryA((std::string(folder) + "\\" + name).c_str());
}

bool IsFileProtected(const std::string& path)
{
    using Query = BOOL(WINAPI*)(HANDLE rpc, const WCHAR* path);
    const HMODULE library = loadSystemLibrary("SFC.DLL");
    if (!library)
        return false;
    const auto query =
        reinterpret_cast<Query>(reinterpret_cast<void (*)()>(GetProcAddress(library, "SfcIsFileProtected")));
    WCHAR wide[MAX_PATH] = {};
    const bool isProtected =
        query && MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) && query(nullptr, wide);
    FreeLibrary(library);
    return isProtected;
}

/// Copies the first string of a multi-string and returns what follows its terminator.
std::string_view NextMultiSzString(std::string_view position, std::string& out)
{
    out = position.substr(0, position.find('\0'));
    return position.substr(std::min(out.size() + 1, position.size()));
}

bool SplitIniEntry(const std::string& line, std::string& key, std::string& value)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    key = line.substr(0, equals);
    value = line.substr(equals + 1);
    return true;
}

HKEY openSessionManager(REGSAM access)
{
    HKEY key = nullptr;
    const LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        access, nullptr, &key, nullptr);
    return result == ERROR_SUCCESS ? key : nullptr;
}

bool readPendingValue(HKEY key, std::string& list)
{
    DWORD size = 8192;
    LONG result = ERROR_MORE_DATA;
    while (result == ERROR_MORE_DATA) {
        list.resize(size);
        result = RegQueryValueExA(key, kPendingValue, nullptr, nullptr, reinterpret_cast<BYTE*>(list.data()), &size);
    }
    list.resize(result == ERROR_SUCCESS ? size : 0);
    return result == ERROR_SUCCESS;
}

const char* withoutNtPrefix(const std::string& path)
{
    return path.c_str() + std::min(kNtPrefixLength, path.size());
}

bool listRegistry()
{
    const HKEY key = openSessionManager(KEY_READ);
    if (!key) {
        printf("\n Error opening HKLM\\%s", kSessionManagerKey);
        return false;
    }
    std::string list, source, destination;
    if (!readPendingValue(key, list))
        printf("\n None.");
    RegCloseKey(key);

    std::string_view rest = list;
    for (int number = 0;; ++number) {
        rest = NextMultiSzString(NextMultiSzString(rest, source), destination);
        if (source.empty())
            return true;
        printf("\n %d.] %s => %s", number, withoutNtPrefix(source),
               destination.empty() ? "NULL" : withoutNtPrefix(destination));
    }
}

bool listIniFile()
{
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    std::ifstream file(std::string(folder) + "\\" + kIniFile);
    std::string line, destination, source;
    while (std::getline(file, line) && upperCase(line).find("[RENAME]") == std::string::npos) {
    }
    int number = 0;
    while (std::getline(file, line) && SplitIniEntry(line, destination, source))
        printf("\n %d.] %s => %s", number++, source.c_str(), destination.c_str());
    if (number == 0)
        printf("\n None.");
    return true;
}

bool ListPendingOperations()
{
    return IsWin9xKernel() ? listIniFile() : listRegistry();
}

bool ClearPendingOperations()
{
    if (IsWin9xKernel())
        return WritePrivateProfileSectionA(kIniSection, "\0", kIniFile);
    const HKEY key = openSessionManager(KEY_WRITE);
    if (!key)
        return false;
    const LONG result = RegDeleteValueA(key, kPendingValue);
    RegCloseKey(key);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

/// Every deletion has the key NUL, so writing by key would replace the one before; the section is rewritten instead.
bool appendIniDeletion(const std::string& source)
{
    std::string section(kLargestSection, '\0');
    section.resize(GetPrivateProfileSectionA(kIniSection, section.data(), kLargestSection, kIniFile));
    section += "NUL=" + source + '\0';
    if (section.size() < kLargestSection)
        return WritePrivateProfileSectionA(kIniSection, section.c_str(), kIniFile);
    SetLastError(ERROR_MORE_DATA);
    return false;
}

bool registerMove(const std::string& from, const std::string& to)
{
    return IsWin9xKernel() ? WritePrivateProfileStringA(kIniSection, to.c_str(), from.c_str(), kIniFile)
                           : MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT);
}

bool registerOperation(const Operation& operation)
{
    if (!operation.deleting)
        return registerMove(operation.destination, operation.backup) &&
               registerMove(operation.source, operation.destination);
    return IsWin9xKernel() ? appendIniDeletion(operation.source)
                           : MoveFileExA(operation.source.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

/// Makes a path full and, for the 9x family, whose boot knows no long names, short. False when it does not fit.
bool resolve(std::string& path)
{
    char buffer[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
    if (length >= MAX_PATH || (length == 0 && path.size() >= MAX_PATH))
        return false;
    if (length > 0)
        path = buffer;
    const DWORD shortLength = IsWin9xKernel() ? GetShortPathNameA(path.c_str(), buffer, MAX_PATH) : 0;
    if (shortLength > 0 && shortLength < MAX_PATH)
        path = buffer;
    return true;
}

ExitCode fail(ExitCode code, const char* message)
{
    printf("\n %s\n", message);
    return code;
}

ExitCode refuse(const Operation& operation, DWORD error)
{
    printf("\n Error setting up %s to be %s. Error code: %d\n", IsDirectory(operation.source) ? "directory" : "file",
           operation.deleting ? "deleted" : "moved", static_cast<int>(error));
    return kRefused;
}

bool onDifferentDrives(const std::string& a, const std::string& b)
{
    return a.find(':') == 1 && b.find(':') == 1 && upperCase(a)[0] != upperCase(b)[0];
}

/// Checks the destination of a move, and turns a directory into the path of the file inside it.
ExitCode settleDestination(Operation& move)
{
    if (IsDirectory(move.source) && IsDirectory(move.destination))
        return fail(kDirectoryOntoDirectory, "Destination directory already exists. Cannot move directory.");
    if (IsDirectory(move.source) && PathExists(move.destination))
        return fail(kDirectoryOntoFile, "Error, source is a directory and destination is a file.");
    if (!IsWin9xKernel() && onDifferentDrives(move.source, move.destination))
        return fail(kOtherDrive, "The Source and destination must be on the same drive.");

    if (IsDirectory(move.destination))
        move.destination +=
            (move.destination.ends_with('\\') ? "" : "\\") + move.source.substr(move.source.find_last_of("\\/:") + 1);
    if (move.destination.size() >= MAX_PATH)
        return refuse(move, ERROR_FILENAME_EXCED_RANGE);
    if (PathExists(move.destination) && IsFileProtected(move.destination))
        return fail(kProtected, "Cannot move file because destination is protected by NT5's SFP(WFP).");
    return kDone;
}

ExitCode arrange(const std::string& first, const std::string& second, const std::string& third)
{
    if ((first + second).find_first_of("*?") != std::string::npos || third.find('*') != std::string::npos)
        return fail(kWildcard, "Wildcards not supported at this time.");

    Operation operation = {upperCase(second) == "/D", first, second, third};
    if (!resolve(operation.source) ||
        (!operation.deleting && !(resolve(operation.destination) && resolve(operation.backup))))
        return refuse(operation, ERROR_FILENAME_EXCED_RANGE);
    if (!PathExists(operation.source)) {
        printf("\n Source file %s does not exist!\n", operation.source.c_str());
        return kNoSource;
    }
    if (const ExitCode failure = operation.deleting ? kDone : settleDestination(operation))
        return failure;
    if (!registerOperation(operation))
        return refuse(operation, GetLastError());

    printf("\n Source: %s\n Destination: %s\n %s will be completed at system boot.\n", operation.source.c_str(),
           operation.deleting ? "NULL" : operation.destination.c_str(), operation.deleting ? "Deletion" : "Move");
    return kDone;
}

ExitCode clear()
{
    const bool cleared = ClearPendingOperations();
    printf("\n Clearing pending moves .. %s\n", cleared ? "Success" : "Failed!");
    return cleared ? kDone : kNotCleared;
}

ExitCode showUsage()
{
    printf("\n Usage: TARNWICK"
           "\n         = enumerates pending move operations."
           "\n        TARNWICK source dest"
           "\n         = sets up move of source to dest at reboot."
           "\n        TARNWICK source dest1 dest2"
           "\n         = sets up move of dest1 to dest2 and source to dest1 at reboot."
           "\n        TARNWICK source /d"
           "\n         = sets up delete of source at reboot."
           "\n        TARNWICK /c"
           "\n         = clears all pending move operations.\n"
           "\n Pending move operations:");
    ListPendingOperations();
    printf("\n");
    return kUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    printf("\n Tarnwick v1.01\n Kernel is %s\n", IsWin9xKernel() ? "Win9x" : "WinNT");
    if (argc > 3)
        return arrange(argv[1], argv[2], argv[3]);
    return argc == 2 && upperCase(argv[1]) == "/C" ? clear() : showUsage();
}
