// phone-sim: runs gui on a simulated telephone until it is interrupted.
#include "base/build_variant.h"
#include "base/text.h"
#include "platform/host/host.h"
#include "sim/phone.h"
#include "sim/root.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kProgramName = kSecondBuild ? "phone-sim-b" : "phone-sim";
constexpr int kUsageMistake = 2;

/// Ends every line about a mistake, since ./run holds the help: it answers before anything is built.
constexpr std::string_view kSeeHelp = "; ./run --help lists the options";

// takeOption lets only these names through to setOption, whose last branch takes whatever is left.
// A name added here needs its own branch there, or its value is stored as the push password.
constexpr std::array<std::string_view, 8> kOptionsWithValues = {
    "--port",     "--root",        "--push-user", "--push-password", "--services-url", "--directories-url",
    "--idle-url", "--idle-timeout"};

/// An empty one takes the simulator's own page again (or, for the idle URL, none).
constexpr std::array<std::string_view, 3> kUrlOptions = {"--services-url", "--directories-url", "--idle-url"};
constexpr std::string_view kUrlScheme = "http://";

struct Options {
    WebSettings web = {.port = 5183};
    SimUrlChoices urls;
    std::string root;
    std::vector<std::string> guiCommand;
};

/// A command line as read: its options, or the one line that says what is wrong with it.
struct CommandLine {
    Options options;
    std::string mistake;
};

// Shows an empty word as a pair of quotes, so that a message does not break off after "not".
std::string quoted(std::string_view word)
{
    return word.empty() ? std::string("\"\"") : std::string(word);
}

/// Takes a URL for the settings; returns what is wrong with it, or nothing.
std::string setUrl(SimUrlChoices& urls, std::string_view name, std::string_view value)
{
    if (!value.empty() && !value.starts_with(kUrlScheme))
        return std::string(name) + " takes an http:// URL, not " + quoted(value);
    // The longest URL that passes is one character short of CFG_URL_SIZE, which leaves room for a
    // terminating null.
    if (value.size() >= CFG_URL_SIZE)
        return std::string(name) + " takes a URL of up to " + std::to_string(CFG_URL_SIZE - 1) + " characters";
    // setOption has checked the name against kUrlOptions, so the last case can only be --idle-url.
    // This is a reference, so the assignment below changes urls itself.
    std::optional<std::string>& url = name == "--services-url"      ? urls.services
                                      : name == "--directories-url" ? urls.directories
                                                                    : urls.idle;
    // An empty value also fills the optional, which keeps "given as empty" apart from "not given".
    url = value;
    return {};
}

/// Takes the value of a known option; returns what is wrong with it, or nothing.
std::string setOption(Options& options, std::string_view name, std::string_view value)
{
    // URL options go first because they may be empty, which the chain below refuses for the text
    // options.
    if (std::ranges::find(kUrlOptions, name) != kUrlOptions.end())
        return setUrl(options.urls, name, value);
    if (name == "--idle-timeout") {
        const std::optional<std::uint16_t> seconds = parseNumber<std::uint16_t>(value);
        if (!seconds)
            return "--idle-timeout takes a number of seconds from 0 to 65535, not " + quoted(value);
        options.urls.idleTimeout = *seconds;
    } else if (name == "--port") {
        const std::optional<std::uint16_t> port = parseNumber<std::uint16_t>(value);
        if (!port)
            return "--port takes a number from 0 to 65535, not " + quoted(value);
        options.web.port = *port;
    } else if (value.empty()) {
        // Without this check, an empty --root would look like no --root at all, and SimRoot would
        // make a temporary folder.
        return std::string(name) + " needs a value";
    } else if (name == "--root") {
        options.root = value;
    } else if (name == "--push-user") {
        options.web.pushUser = value;
    } else {
        options.web.pushPassword = value;
    }
    return {};
}

/// Reads one option at the front of `words`, taking its value from "--name=value" or from the next word.
std::string takeOption(Options& options, std::span<char*>& words)
{
    const std::string_view word = words.front();
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    // `words` is the caller's own span, so dropping the word here is what moves the loop in
    // readCommandLine on.
    words = words.subspan(1);
    if (!word.starts_with('-'))
        return "unexpected word " + quoted(word) + "; a command to run in place of gui goes after --";
    if (std::ranges::find(kOptionsWithValues, name) == kOptionsWithValues.end())
        return "unknown option " + std::string(name);
    // "--port=" goes on to setOption with an empty value, while a bare "--port" as the last word
    // is caught below.
    if (equals != std::string_view::npos)
        return setOption(options, name, word.substr(equals + 1));
    if (words.empty())
        return std::string(name) + " needs a value";
    const std::string_view value = words.front();
    words = words.subspan(1);
    return setOption(options, name, value);
}

CommandLine readCommandLine(std::span<char*> words)
{
    CommandLine line;
    // The default gui is the one beside this executable, whatever the working directory. Taking
    // "gui-b" for the second build keeps it in step with kProgramName.
    line.options.guiCommand = {
        std::filesystem::canonical("/proc/self/exe").replace_filename(kSecondBuild ? "gui-b" : "gui")};
    // Reading stops at the first mistake, so one line is enough to report it.
    while (!words.empty() && line.mistake.empty()) {
        if (textView(words.front()) != "--") {
            line.mistake = takeOption(line.options, words);
            continue;
        }
        if (words.size() == 1)
            line.mistake = "-- needs the command to run in place of gui after it";
        // Words after "--" are copied as they are, even those that start with a dash. With none,
        // the command is left empty, but the mistake set above keeps main from running it.
        line.options.guiCommand.assign(words.begin() + 1, words.end());
        break;
    }
    if (!line.mistake.empty())
        line.mistake += kSeeHelp;
    return line;
}

void fillEmptyCallLists()
{
    // A folder given with --root keeps its /etc between runs, so the examples must not be added
    // again. The list of placed calls stands for all three.
    if (fileExists(std::string("/etc/") + SIG3GUI_FileName[CALL_LIST_PLACED]))
        return;
    CallSignalling::logCall(CALL_LIST_MISSED, "Front Desk", "2000");
    CallSignalling::logCall(CALL_LIST_RECEIVED, "Mateo Ruiz", "2117", 95);
    CallSignalling::logCall(CALL_LIST_RECEIVED, "Ada Lindqvist", "5550142", 312);
    CallSignalling::logCall(CALL_LIST_PLACED, "Workshop", "2250", 48);
}

int simulate(const Options& options, const sigset_t& endings)
{
    // The root comes before the telephone, whose constructor writes files into it. Locals are
    // destroyed in reverse, so the telephone is also gone before a temporary root is removed.
    SimRoot root(options.root, RootUse::Sole);
    Phone phone(options.web, options.urls);
    root.announce(phone.web.url());
    fillEmptyCallLists();
    phone.boot(options.guiCommand);
    std::cout << "The telephone is at " << phone.web.url() << "/ (Ctrl-C ends it)" << std::endl;

    // Each turn waits up to 100 ms for an ending signal. A timeout returns -1 and runs the body,
    // which looks for a gui that has ended; a signal returns its number, and the loop ends with
    // success.
    for (const timespec pause = {0, 100'000'000}; sigtimedwait(&endings, nullptr, &pause) < 0;) {
        // Exits that init asked for, as in a restart or power-off, do not end the simulator.
        if (phone.init.exits.count(&InitProcess::Exit::asked, false) == 0)
            continue;
        // A negative status holds a signal: -11 is printed as the text for signal 11, while 3 is
        // printed as "status 3".
        const int status = phone.init.exits.all().back().status;
        std::cerr << "gui ended by itself (" << (status < 0 ? strsignal(-status) : "status " + std::to_string(status))
                  << "); see " << root.folder() << kGuiOutputPath << " and " << root.folder() << kHostLogFile << "\n";
        // Otherwise the destructor would delete a temporary root together with the logs just
        // named.
        root.keep();
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
try {
    const CommandLine line = readCommandLine(std::span(argv, argc).subspan(1));
    if (!line.mistake.empty()) {
        std::cerr << kProgramName << ": " << line.mistake << "\n";
        return kUsageMistake;
    }
    // Blocked before any thread exists, so that only simulate() ever sees them.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&endings, signal);
    // Threads started later inherit this mask. A signal that comes during start-up stays pending
    // until sigtimedwait takes it.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);
    return simulate(line.options, endings);
} catch (const std::exception& failure) {
    // By now the stack is unwound, so a telephone and root that were fully built have been taken
    // down.
    std::cerr << "The simulator cannot run: " << failure.what() << "\n";
    return EXIT_FAILURE;
}
