// The URLs of service pages: how they travel inside requests, and how a form's fields are added to them.
#pragma once

#include "gui/apps/glue/streams.h"
#include "gui/net/http_text.h"
#include "gui/runtime/kv_list.h"

/// The parameter that tells which item of the main list was picked.
constexpr const char* kQxxItemParameter = "xMLiD";

/// A form's fields are kept among the application's parameters under this prefix, so that a field named "href",
/// "event" or "url" reaches the server and nothing else.
constexpr std::string_view kQxxFieldPrefix = "field.";

/// The request that opens a URL. The URL stays one value, and whole.
std::string QXX_buildUrlEvent(std::string_view url);

/// Whether a URL is longer than a page may name: 295 characters, an "&" counting as five. A page's link that long is
/// not opened at all, for any shorter one would ask the server for another page.
bool QXX_isUrlTooLong(std::string_view url);

/// A request that ends in an outside value, which is cut so that the whole has at most 79 characters.
std::string QXX_shortRequest(std::string_view start, std::string_view value);

/// A URL as it is fetched: "&" for every ";" of its query, and the fields among `parameters` (may be null) added.
std::string QXX_buildPageUrl(std::string_view url, const KeyValueList* parameters);

/// What a stream URI asks for.
struct StreamUri {
    StreamDirection direction;
    std::string_view address;  ///< The text after the scheme.
};

/// Reads "RTPRx:", "RTPMRx:", "RTPTx:" and "RTPMTx:" URIs; nothing for any other.
std::optional<StreamUri> QXX_parseStreamUri(std::string_view uri, bool anyCase);
