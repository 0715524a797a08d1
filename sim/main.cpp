// phone-sim: runs gui on a simulated telephone until it is interrupted.
#include "base/build_variant.h"
#include "base/text.h"
#include "platform/host/host.h"
#include "sim/phone.h"
#include "sim/root.h"

#include <csignal>
#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kUsage = R"(Usage: ./run [--second-build] [options] [-- COMMAND...]
  --port N               the port on 127.0.0.1 (default 5183; 0 takes any free one)
  --root DIR             keep the telephone's files in DIR, so that settings and call lists last
  --push-user NAME       who may push objects and take screen shots (default demo)
  --push-password TEXT   (default demo)
  COMMAND                run in place of gui, for example gui under valgrind
)";

struct Options {
    WebSettings web = {.port = 5183};
    std::string root;
    std::vector<std::string> guiCommand;
};

bool setOption(Options& options, std::string_view name, const std::string& value)
{
    if (name == "--port" && parseNumber<std::uint16_t>(value))
        options.web.port = leadingNumber(value);
    else if (name == "--root")
        options.root = value;
    else if (name == "--push-user")
        options.web.pushUser = value;
    else if (name == "--push-password")
        options.web.pushPassword = value;
    else
        return false;
    return true;
}

std::optional<Options> parseOptions(std::span<char*> words)
{
    Options options;
    options.guiCommand = {
        std::filesystem::canonical("/proc/self/exe").replace_filename(kSecondBuild ? "gui-b" : "gui")};
    for (; words.size() >= 2; words = words.subspan(2)) {
        if (textView(words[0]) == "--") {
            options.guiCommand.assign(words.begin() + 1, words.end());
            return options;
        }
        if (!setOption(options, words[0], words[1]))
            return std::nullopt;
    }
    return words.empty() ? std::optional(options) : std::nullopt;
}

void fillEmptyCallLists()
{
    if (fileExists(std::string("/etc/") + SIG3GUI_FileName[CALL_LIST_PLACED]))
        return;
    CallSignalling::logCall(CALL_LIST_MISSED, "Front Desk", "2000");
    CallSignalling::logCall(CALL_LIST_RECEIVED, "Mateo Ruiz", "2117", 95);
    CallSignalling::logCall(CALL_LIST_RECEIVED, "Ada Lindqvist", "5550142", 312);
    CallSignalling::logCall(CALL_LIST_PLACED, "Workshop", "2250", 48);
}

int simulate(const Options& options, const sigset_t& endings)
{
    SimRoot root(options.root);
    Phone phone(options.web);
    fillEmptyCallLists();
    phone.boot(options.guiCommand);
    std::cout << "The telephone is at " << phone.web.url() << "/ (Ctrl-C ends it)" << std::endl;

    for (const timespec pause = {0, 100'000'000}; sigtimedwait(&endings, nullptr, &pause) < 0;) {
        if (phone.init.exits.count(&InitProcess::Exit::asked, false) == 0)
            continue;
        const int status = phone.init.exits.all().back().status;
        std::cerr << "gui ended by itself (" << (status < 0 ? strsignal(-status) : "status " + std::to_string(status))
                  << "); see " << root.folder() << kGuiOutputPath << " and " << root.folder() << kHostLogFile << "\n";
        root.keep();
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
try {
    const std::optional<Options> options = parseOptions(std::span(argv, argc).subspan(1));
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    // Blocked before any thread exists, so that only simulate() ever sees them.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&endings, signal);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);
    return simulate(*options, endings);
} catch (const std::exception& failure) {
    std::cerr << "The simulator cannot run: " << failure.what() << "\n";
    return EXIT_FAILURE;
}
