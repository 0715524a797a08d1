// GantrelRun: hands its command line to the installer library. Callers rely on the exit code being 0, always.
#include <cstdio>
#include <windows.h>

namespace {

using RunCommands = int(WINAPI*)(char** arguments, HMODULE library, char* thirdOperand, int reserved);

}  // namespace

int main(int argc, char** argv)
{
    // The library stays loaded until the process ends.
    const HMODULE library = LoadLibraryA("Gantrel.dll");
    const FARPROC entry = library ? GetProcAddress(library, "CRunCommands") : nullptr;
    if (entry)
        reinterpret_cast<RunCommands>(reinterpret_cast<void (*)()>(entry))(argv, library, argc > 3 ? argv[3] : nullptr,
                                                                           0);
    else
        fprintf(stderr, "GantrelRun: %s\n", library ? "Gantrel.dll has no CRunCommands" : "cannot load Gantrel.dll");
    return 0;
}
