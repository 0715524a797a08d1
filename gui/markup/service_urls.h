// The addresses of the configured services, voice-mail and idle pages, the requests that open them, and the copies of
// their URLs by which the XML services application recognises those pages. For any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The request that opens a service page, once its URL without "http://" is appended.
constexpr std::string_view kServiceRequest = "event=APP_REQUEST&amp;simple=true&amp;target=qxxml://";

/// The services URL without its scheme and with `query` added to it; empty when none is configured.
std::string GUI_servicesAddress(std::string_view query);

/// When the message URL is an HTTP URL: remembers it, ends the dialling in progress, and returns the request for it.
std::optional<std::string> GUI_beginVoiceMailRequest();
/// The voice-mail URL last requested, without "http://".
std::string GUI_voiceMailUrl();

/// Requests the idle page, or logs that `configuredUrl` is not an HTTP URL.
void GUI_requestIdlePage(const std::string& configuredUrl);
/// The idle URL last requested, without "http://" and with the locale and device name that were appended.
std::string GUI_idleUrl();
