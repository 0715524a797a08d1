// Lies beside a tool under the name of the system's protected-file library, and says that every file is protected.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL WINAPI SfcIsFileProtected(HANDLE /*rpc*/, const WCHAR* /*path*/)
{
    return TRUE;
}
