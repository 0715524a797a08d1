// Takes the installer library's place and prints the four arguments that it was called with.
#include <cstdio>
#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI CRunCommands(char** argv, HMODULE library, char* third, int reserved)
{
    printf("first=%s own=%d third=%s reserved=%d\n", argv[1], library == GetModuleHandleA("Gantrel.dll"),
           third ? third : "null", reserved);
    fflush(stdout);
    return 7;
}
