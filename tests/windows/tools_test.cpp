#include "tests/support/root_test.h"
#include "windows/host/machine.h"

int Tarnwick_main(int argc, char** argv);
int Quillon_main(int argc, char** argv);
int Tendrel_main(int argc, char** argv);
int GantrelRun_main(int argc, char** argv);

namespace {

using namespace std::string_literals;
using testing::EndsWith;
using testing::HasSubstr;
using Words = std::vector<std::string>;

class ToolTest : public RootTest {
protected:
    void SetUp() override { reset(); }

    void reset()
    {
        hostMachine = {};
        hostMachine.windowsDirectory = root.folder() + "/WINDOWS";
        hostMachine.files = {R"(C:\work\new.dll)", R"(C:\app\old.dll)", R"(C:\work\LONGNA~1.DLL)"};
        hostMachine.directories = {R"(C:\app)", R"(C:\work)"};
        hostMachine.services["web"] = {SERVICE_RUNNING, 1200, "Web Server"};
    }

    /// Runs a tool into `output`, and sees that it gave back what it took.
    int run(int (*tool)(int, char**), Words words)
    {
        words.insert(words.begin(), "tool.exe");
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        const int code = tool(static_cast<int>(words.size()), argv.data());
        output = testing::internal::GetCapturedStdout();

        for (const HostHandle& handle : hostMachine.handles)
            EXPECT_EQ(handle.timesClosed, handle.name == "Gantrel.dll" ? 0 : 1) << handle.name;
        EXPECT_EQ(hostMachine.blocksInUse, 0);
        return code;
    }

    std::string listing()
    {
        EXPECT_EQ(run(Tarnwick_main, {}), 1);
        return output.substr(output.find("Pending move operations:") + 24);
    }

    std::string output;
};

template <typename Function>
FARPROC exported(Function* function)
{
    return reinterpret_cast<FARPROC>(function);
}

TEST_F(ToolTest, TarnwickQueuesListsAndClearsOnNt)
{
    EXPECT_EQ(listing(), "\n None.\n");
    EXPECT_EQ(run(Tarnwick_main, {"new.dll", "C:/app/", "Kept.dll"}), 0);
    EXPECT_EQ(output,
              "\n Tarnwick v1.01\n Kernel is WinNT\n\n Source: C:\\work\\new.dll\n Destination: C:\\app\\new.dll\n"
              " Move will be completed at system boot.\n");
    EXPECT_EQ(run(Tarnwick_main, {"C:/app", "/d", "x?"}), 0);
    EXPECT_EQ(run(Tarnwick_main, {"new.dll", "/d"}), 1);
    EXPECT_EQ(listing(), "\n 0.] C:\\app\\new.dll => C:\\work\\Kept.dll\n 1.] C:\\work\\new.dll => C:\\app\\new.dll"
                         "\n 2.] C:\\app => NULL\n");
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(run(Tarnwick_main, {"/c"}), 0);
    EXPECT_EQ(listing(), "\n None.\n");
}

TEST_F(ToolTest, TarnwickListsLongAndDamagedValues)
{
    for (int i = 0; i < 600; ++i)
        MoveFileExA(R"(C:\work\new.dll)", nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    EXPECT_THAT(listing(), EndsWith("599.] C:\\work\\new.dll => NULL\n"));
    hostMachine.pendingValue = "ab\0\\??\\cut"s;
    EXPECT_EQ(listing(), "\n 0.]  => cut\n");
}

TEST_F(ToolTest, TarnwickKeepsEveryDeletionOn9x)
{
    hostMachine.is9x = true;
    hostMachine.shortNames[R"(C:\work\long name.dll)"] = R"(C:\work\LONGNA~1.DLL)";
    EXPECT_EQ(run(Tarnwick_main, {"long name.dll", "/D", "x"}), 0);
    EXPECT_EQ(run(Tarnwick_main, {"C:/app/old.dll", "/d", "x"}), 0);
    EXPECT_EQ(run(Tarnwick_main, {"new.dll", "D:/a", "D:/b"}), 0);
    EXPECT_EQ(listing(), "\n 0.] C:\\work\\LONGNA~1.DLL => NUL\n 1.] C:\\app\\old.dll => NUL\n 2.] D:\\a => D:\\b"
                         "\n 3.] C:\\work\\new.dll => D:\\a\n");
    EXPECT_EQ(run(Tarnwick_main, {"/C"}), 0);
    EXPECT_EQ(listing(), "\n None.\n");
}

TEST_F(ToolTest, TarnwickRefusesWithItsCodes)
{
    const std::string deep = "C:\\" + std::string(252, 'd');
    const struct {
        Words words;
        int code;
        const char* message;
        const char* refusedCall = "";
        bool is9x = false;
    } cases[] = {
        {{"gone", "a", "b"}, 2, "Source file C:\\work\\gone does not exist!"},
        {{"C:/app", "new.dll", "b"}, 5, "source is a directory and destination is a file."},
        {{"C:/app", "C:/work", "b"}, 6, "Destination directory already exists."},
        {{"new.dll", "d:/a", "b"}, 7, "must be on the same drive."},
        {{"C:/app", "/d", "x"}, 8, "directory to be deleted. Error code: 5\n", "MoveFileExA"},
        {{"new.dll", "a", "b"}, 8, "file to be moved. Error code: 5\n", "WritePrivateProfileStringA", true},
        {{"new.dll", "/d", "x"}, 8, "file to be deleted. Error code: 5\n", "WritePrivateProfileSectionA", true},
        {{"new.dll", "a", std::string(255, 'b')}, 8, "Error code: 206\n"},
        {{"new.dll", deep, "b"}, 8, "Error code: 206\n"},
        {{"/c"}, 9, ".. Failed!", "RegDeleteValueA"},
        {{}, 1, "Error opening HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager", "RegCreateKeyExA"},
        {{"new.dll", "/d", "*"}, 10, "Wildcards not supported"},
        {{"new.dll", "C:/app/old.dll", "b"}, 11, "protected by NT5's SFP(WFP)."},
    };
    for (const auto& row : cases) {
        reset();
        hostMachine.is9x = row.is9x;
        hostMachine.refusedCalls = {row.refusedCall};
        hostMachine.directories.insert(deep);
        hostMachine.libraries[R"(C:\WINDOWS\system32\SFC.DLL)"]["SfcIsFileProtected"] =
            exported(+[](HANDLE, const WCHAR* path) -> BOOL { return path == u"C:\\app\\old.dll"s; });
        // One of that name beside the tool, or anywhere else on the search path, is not the system's.
        hostMachine.libraries["SFC.DLL"]["SfcIsFileProtected"] =
            exported(+[](HANDLE, const WCHAR*) -> BOOL { return false; });
        EXPECT_EQ(run(Tarnwick_main, row.words), row.code) << row.message;
        EXPECT_THAT(output, HasSubstr(row.message));
        EXPECT_FALSE(hostMachine.pendingValue);
    }
}

TEST_F(ToolTest, QuillonRestartsByDisplayNameAndPauses)
{
    EXPECT_EQ(run(Quillon_main, {"Restart", "Web Server"}), 0);
    EXPECT_EQ(output, "Service 'web' stopping......SERVICE_STOPPED\nService 'web' starting......SERVICE_RUNNING\n"
                      "Quillon is returning with code (0)\n");
    EXPECT_EQ(hostMachine.nowMs, 23'000);
}

TEST_F(ToolTest, QuillonGivesUpAfterItsWait)
{
    for (const auto& [wait, dots] : {std::pair{"2", 4}, {"soon", 120}, {"-5", 120}}) {
        reset();
        hostMachine.services["web"].changeMs = 100'000;
        EXPECT_EQ(run(Quillon_main, {"STOP", "web", wait}), 1);
        EXPECT_EQ(output, "Service 'web' stopping..." + std::string(dots, '.') +
                              "SERVICE_STOP_PENDING\nFailed to perform request type 'STOP' on service 'web'\n"
                              "Quillon is returning with code (1)\n");
        EXPECT_EQ(hostMachine.nowMs, dots * 500 + 21'000);
    }
}

TEST_F(ToolTest, QuillonTellsWhatWentWrong)
{
    hostMachine.refusedCalls = {"ControlService"};
    const std::pair<Words, const char*> cases[] = {
        {{"stop"},
         "Missing service name!\n\nSyntax: Quillon [start|stop|restart] [ServiceNameInQuotes (\")] [Optional"},
        {{"stop", "mail"}, "'mail' was not found\nPlease make sure to use quotes around service name\n\nSyntax"},
        {{"sTop", "web"}, "arguments were:\n\tsTop\n\tweb\nFailed to perform request type 'sTop'"},
        {{"restart", "web"}, "starting...SERVICE_RUNNING\nFailed to perform request type 'restart'"},
    };
    for (const auto& [words, message] : cases) {
        EXPECT_EQ(run(Quillon_main, words), 1);
        EXPECT_THAT(output, HasSubstr(message));
    }
    EXPECT_EQ(run(Quillon_main, {"start", "web"}), 0);
}

TEST_F(ToolTest, TendrelStopsActiveDependentsFirst)
{
    hostMachine.services["web"].dependents = {"shop", "idle", "wiki"};
    hostMachine.services["shop"] = hostMachine.services["wiki"] = {SERVICE_RUNNING, 7000};
    hostMachine.services["idle"] = {SERVICE_STOPPED};
    EXPECT_EQ(run(Tendrel_main, {"web"}), 0);
    EXPECT_EQ(output, "web - stopping.\n\tshop - stopping dependant service.\n\twiki - stopping dependant service.\n"
                      "web - stopped.\n");
    EXPECT_EQ(hostMachine.nowMs, 25'000);
    EXPECT_EQ(run(Tendrel_main, {"web", "10", "START"}), 0);
    EXPECT_EQ(output, "web - starting.\nweb - started.\n");
}

TEST_F(ToolTest, TendrelEndsWithTheCodeOfEachOutcome)
{
    const struct {
        Words words;
        DWORD state;
        int code;
        const char* ending;
        const char* refusedCall = "";
    } cases[] = {
        {{"web", "9", "start"}, SERVICE_RUNNING, 1, "usage: tool.exe \"<ServiceName>\" [Timeout] [START/STOP]\n"},
        {{"web"},
         SERVICE_RUNNING,
         1,
         "OpenSCManager() failed:\n    error code = 5\n    message    = Error 5.\n",
         "OpenSCManagerA"},
        {{"mail"}, SERVICE_RUNNING, 2, "OpenService() failed:\n    error code = 1060\n    message    = Error 1060.\n"},
        {{"web"}, SERVICE_RUNNING, 1, "error stopping service:1", "HeapAlloc"},
        {{"web"}, SERVICE_RUNNING, 1, "error stopping service:1", "ControlService"},
        {{"web"}, SERVICE_RUNNING, 1, "error stopping service:1", "EnumDependentServicesA"},
        {{"web"}, SERVICE_RUNNING, 2, "error stopping service:2", "QueryServiceStatus"},
        {{"web"}, SERVICE_STOPPED, 3, "error stopping service:3"},
        {{"web", "30"}, SERVICE_RUNNING, 4, "error stopping service:4"},
        {{"web", "1"}, SERVICE_STOP_PENDING, 4, "error stopping service:4"},
        {{"web", "4294968"}, SERVICE_RUNNING, 0, "stopped.\n"},
        {{"web", "-1"}, SERVICE_STOP_PENDING, 0, "stopped.\n"},
        {{"web", "x", "START"}, SERVICE_START_PENDING, 0, "started.\n"},
        {{"web", "9", "START"}, SERVICE_STOPPED, 1, "error starting service:1", "StartServiceA"},
        {{"web", "9", "START"}, SERVICE_RUNNING, 5, "error starting service:5"},
    };
    for (const auto& row : cases) {
        reset();
        hostMachine.services["web"] = {row.state, 20'000, "", {"shop"}};
        hostMachine.services["shop"] = {SERVICE_RUNNING, 20'000};
        hostMachine.refusedCalls = {row.refusedCall};
        EXPECT_EQ(run(Tendrel_main, row.words), row.code) << testing::PrintToString(row.words);
        EXPECT_THAT(output, EndsWith(row.ending));
    }
}

TEST_F(ToolTest, GantrelRunCallsTheLibraryOrSaysWhyNot)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(GantrelRun_main, {}), 0);
    hostMachine.libraries["Gantrel.dll"] = {};
    EXPECT_EQ(run(GantrelRun_main, {}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "GantrelRun: cannot load Gantrel.dll\nGantrelRun: Gantrel.dll has no CRunCommands\n");

    hostMachine.libraries["Gantrel.dll"]["CRunCommands"] =
        exported(+[](char** argv, HMODULE self, char* third, int zero) {
            return printf("%s %s %s %d", argv[1], self->name.c_str(), third ? third : "null", zero);
        });
    EXPECT_EQ(run(GantrelRun_main, {"a", "b"}), 0);
    EXPECT_EQ(output, "a Gantrel.dll null 0");
}

}  // namespace
