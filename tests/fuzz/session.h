// The browser with its applications, as the targets drive it: no threads, no peers, and the fuzzer as every server.
#pragma once

#include <string_view>

/// Brings the browser to the idle screen, starting it the first time.
void beginSession();

/// Handles the queued messages. Markup can keep the queue busy for ever, so a long run of them is cut off.
void settleSession();

/// Gives a reply to every HTTP request in flight, and closes its connection.
void answerRequests(std::string_view reply);

/// Goes on with sections that are in turn keys and an HTTP reply. The keys are 0-9, * and #; u, d, l and r for the
/// arrows; s for select; [ and ] for the soft keys; o and h for off-hook and on-hook; + and - for the volume. T stands
/// for a second and t for a tenth.
void playSession(std::string_view input);
