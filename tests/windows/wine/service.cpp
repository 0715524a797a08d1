// A service that does nothing but note each of its starts in C:\starts.txt.
#include <fstream>
#include <windows.h>

namespace {

SERVICE_STATUS_HANDLE self;
HANDLE stopWanted;

void report(DWORD state)
{
    SERVICE_STATUS status = {SERVICE_WIN32_OWN_PROCESS, state, SERVICE_ACCEPT_STOP, 0, 0, 0, 0};
    SetServiceStatus(self, &status);
}

void WINAPI onControl(DWORD control)
{
    if (control != SERVICE_CONTROL_STOP)
        return;
    report(SERVICE_STOP_PENDING);
    SetEvent(stopWanted);
}

void WINAPI serve(DWORD, char** argv)
{
    stopWanted = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    self = RegisterServiceCtrlHandlerA(argv[0], onControl);
    std::ofstream("C:\\starts.txt", std::ios::app) << "started\n";
    report(SERVICE_RUNNING);
    WaitForSingleObject(stopWanted, INFINITE);
    report(SERVICE_STOPPED);
}

}  // namespace

int main()
{
    char name[] = "probe";
    const SERVICE_TABLE_ENTRYA services[] = {{name, serve}, {}};
    return StartServiceCtrlDispatcherA(services) ? 0 : 1;
}
