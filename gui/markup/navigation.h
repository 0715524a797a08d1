// The browser's own dispatcher, asked last: it starts and ends applications, shows stored cards and fetches others.
#pragma once

#include <cstdint>
#include <string_view>

struct HttpRequest;
struct KeyValueList;

/// Carries out a request that has no event, or whose event no application took. Always true.
bool GUI_navigate(KeyValueList* request);

/// Fetches a document with the request's entries (it may be null) as the query, for the application that the request
/// names, else the current one. The answer is shown only while that application is current.
void GUI_fetchDeckHttp(KeyValueList* request, std::string_view url);

/// Fetches and shows the document at a "TFTP://" URL.
void GUI_fetchDeckTftp(std::string_view url);

/// The completion of GUI_fetchDeckHttp: hands the document to the GUI thread.
void GUI_onDeckFetched(HttpRequest& request);

/// Shows a fetched card, or passes a fetched object on to the XML services application.
void GUI_showFetchedDocument(std::uint32_t requestId);

/// The dispatcher of the "ethernet" pseudo-application.
bool GUI_ethernetDispatcher(KeyValueList* request);
