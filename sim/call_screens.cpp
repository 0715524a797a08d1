#include "sim/call_screens.h"

#include "base/clock.h"
#include "base/format.h"

namespace {

/// Any text as markup: a caller chooses his own name.
std::string escaped(const std::string& text)
{
    std::string markup;
    for (const char c : text)
        markup += c == '&' || c == '<' || c == '>' || c == '_' ? formatText("&#%d;", c) : std::string(1, c);
    return markup;
}

std::string softKey(const char* label, const char* event)
{
    return formatText(R"(<item onpick="event=%s">%s</item>)", event, label);
}

std::string card(const char* title, const char* prompt, const std::string& body, const std::string& softKeys)
{
    return formatText(R"(<card><timer value="0"/><window width="wide" delimit="no"><title> %s</title>)"
                      "<prompt>%s</prompt>%s</window><keybindings>%s</keybindings></card>",
                      title, prompt, body.c_str(), softKeys.c_str());
}

std::string party(const Call& call)
{
    const std::string name = call.name.empty() ? "" : "&@12;" + escaped(call.name) + "<br/>";
    return "<br/>" + name + "&@12;" + escaped(call.number) + "<br/>";
}

std::string timer(const Call& call)
{
    const auto seconds = static_cast<int>((monotonicMs() - call.sinceMs) / 1000);
    return formatText(R"(<br/>&@12;<calltimer callid="1" value="%d:%02d"/>)", seconds / 60, seconds % 60);
}

}  // namespace

std::string SIM_callCard(const Call& call)
{
    const std::string endCall = softKey("EndCall", "DROP");
    switch (call.state) {
    case CALL_STATE_RINGING:
        return card("Incoming call", "Ringing", party(call), softKey("Answer", "ANSWER") + softKey("Reject", "DROP"));
    case CALL_STATE_RING_OUT: return card("Calling", "Ringing out", party(call), endCall);
    case CALL_STATE_CONNECTED: return card("In call", "Connected", party(call) + timer(call), endCall);
    default:
        return card("New call", "Enter number", party(call),
                    softKey("Dial", "DIAL") + softKey("&lt;&lt;", "KEY_DELETE"));
    }
}

std::string SIM_lineCard()
{
    const std::string line =
        formatText(R"(<item type="menu" onpick="event=NEW">%s %s</item>)", kLineNumber, kLineLabel);
    return card("Lines", "Select a line", line, softKey("NewCall", "NEW") + softKey("Home", "HOME"));
}

std::string SIM_idleKeys(bool registered)
{
    const std::string keys = registered ? softKey("Redial", "REDIAL") + softKey("NewCall", "NEW") : "";
    return "<card><keybindings>" + keys + "</keybindings></card>";
}
