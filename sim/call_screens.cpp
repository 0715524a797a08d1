/*
 * Builds the markup of the cards that show a call, the line list and the idle screen. Small
 * helpers produce soft keys, the timer and the body, card() wraps them in the common frame, and
 * the SIM_ functions choose the parts from the state of the call. Nothing is stored or sent here;
 * the caller posts the returned string.
 */
#include "sim/call_screens.h"

#include "base/clock.h"
#include "base/format.h"

namespace {

/// Any text as markup: a caller chooses his own name.
std::string escaped(const std::string& text)
{
    std::string markup;
    // The four characters become numeric references, so "A&B" turns into "A&#38;B" and cannot open
    // a tag or an entity.
    for (const char c : text)
        markup += c == '&' || c == '<' || c == '>' || c == '_' ? formatText("&#%d;", c) : std::string(1, c);
    return markup;
}

// The label goes in as it is, so a caller must pass it already escaped, as the delete key does
// with "&lt;&lt;".
std::string softKey(const char* label, const char* event)
{
    return formatText(R"(<item onpick="event=%s">%s</item>)", event, label);
}

// None of the parts is escaped here. Text from outside has to go through escaped() first.
std::string card(const char* title, const char* prompt, const std::string& body, const std::string& softKeys)
{
    return formatText(R"(<card><timer value="0"/><window width="wide" delimit="no"><title>)"
                      R"(<icon id="Calls.png"/> %s</title>)"
                      "<prompt>%s</prompt>%s</window><keybindings>%s</keybindings></card>",
                      title, prompt, body.c_str(), softKeys.c_str());
}

std::string timer(const Call& call)
{
    // Only the starting value, counted from when the call entered its state: 125 seconds give
    // 2:05. There are no hours, so 3,700 seconds give 61:40.
    const auto seconds = static_cast<int>((monotonicMs() - call.sinceMs) / 1000);
    return formatText(R"(<br/>&@70;<calltimer callid="1" value="%d:%02d"/>)", seconds / 60, seconds % 60);
}

/// An emblem, with the other party's name and number below it.
std::string party(const Call& call, const char* emblem)
{
    // Without a name the whole line is left out, so the number moves up.
    const std::string name = call.name.empty() ? "" : "&@10;" + escaped(call.name) + "<br/>";
    return formatText(R"(<br/>&@10;<icon id="%s"/>)", emblem) +
           (call.state == CALL_STATE_CONNECTED ? timer(call) : "<br/>") + "<br/><br/>" + name + "&@10;" +
           escaped(call.number) + "<br/>";
}

/// The number being typed, in large digits while they fit on a line.
std::string typedNumber(const Call& call)
{
    constexpr std::size_t kLargeDigits = 11;
    const std::string number = escaped(call.number);
    // The length is taken from the raw number, because an escaped character is several characters
    // of markup but one on the screen.
    return "<br/><br/><br/>" +
           (call.number.size() > kLargeDigits ? number : R"(&@10;<font code="1">)" + number + "</font>") + "<br/>";
}

}  // namespace

std::string SIM_callCard(const Call& call)
{
    const std::string endCall = softKey("EndCall", "DROP");
    switch (call.state) {
    case CALL_STATE_RINGING:
        return card("Incoming call", "Ringing", party(call, "call_incoming.png"),
                    softKey("Answer", "ANSWER") + softKey("Reject", "DROP"));
    case CALL_STATE_RING_OUT: return card("Calling", "Ringing out", party(call, "call_outgoing.png"), endCall);
    case CALL_STATE_CONNECTED: return card("In call", "Connected", party(call, "call_connected.png"), endCall);
    // Covers a number typed while idle as well as the off-hook state.
    default:
        return card("New call", "Enter number", typedNumber(call),
                    softKey("Dial", "DIAL") + softKey("&lt;&lt;", "KEY_DELETE"));
    }
}

std::string SIM_lineCard()
{
    const std::string line =
        formatText(R"(<item type="menu" onpick="event=NEW">%s %s</item>)", kLineNumber, kLineLabel);
    return card("Lines", "Select a line", line, softKey("NewCall", "NEW") + softKey("Home", "HOME"));
}

// Without registration there are no soft keys, since neither a redial nor a new call could go out.
std::string SIM_idleCard(bool registered)
{
    const std::string keys = registered ? softKey("Redial", "REDIAL") + softKey("NewCall", "NEW") : "";
    return R"(<card><timer value="0"/><window width="wide"/><keybindings>)" + keys + "</keybindings></card>";
}
