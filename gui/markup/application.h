// Applications and their life cycle, and GUI_postHref, the one way to send a request or an event.
//
// GUI_postHref, GUI_currentApp and copying or comparing an AppRef are for any thread; the rest is for the thread that
// owns the screen.
#pragma once

#include "gui/net/http_request.h"
#include "gui/runtime/dyn_string.h"
#include "gui/runtime/href.h"
#include "gui/runtime/kv_list.h"

#include <cstdint>
#include <string>
#include <string_view>

struct AppRecord {
    std::uint32_t serial;             ///< never reused; what an AppRef remembers
    DynString name;                   ///< the "target" or "href" that addresses the application
    KeyValueList* parameters;         ///< added to every request posted on its behalf
    HttpPendingList pendingRequests;  ///< its HTTP requests, which end with it
    bool hasShownCard = false;        ///< a card of its own has been on the screen since it started
};

/// The way to remember an application: once it is released, the reference reads as "no application".
class AppRef {
public:
    AppRef() = default;
    /// `record` is null or an application that exists.
    AppRef(const AppRecord* record) : serial_(record ? record->serial : 0) {}

    /// The record, or null when there is none or it was released. Not to be kept.
    AppRecord* get() const;
    /// The standing parameters, or null (which every list function accepts). Not to be kept.
    KeyValueList* parameters() const;
    /// Whether the application still exists.
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const AppRef&) const = default;

private:
    std::uint32_t serial_ = 0;
};

/// The application in the foreground, if any.
AppRef GUI_currentApp();
/// The application of that name, if any.
AppRef GUI_findApp(std::string_view name);

/// Queues a request for the GUI thread, or shows `href` as a card when it contains "<card". Build `href` with Href
/// wherever outside text goes into it. The entries of `extra`, then the application's standing parameters, replace
/// pairs of the same name. A `name` is first stored among those parameters, or removed when `value` is empty.
void GUI_postHref(AppRef app, std::string_view href, std::string_view name = {}, std::string_view value = {},
                  const KeyValueList* extra = nullptr);

/// Whether a request with the event "URL" carries all the application's parameters (a form), or only "href".
void GUI_setSendAllParameters(bool all);

/// Brings an application to the foreground, starting it when needed, and forwards the request's other entries to it.
/// Removes "href", "target", "event" and "simple" from `parameters`, which may be null.
void GUI_requestApp(std::string_view name, KeyValueList* parameters);
/// Ends the current application and brings the named one to the foreground with an "action".
void GUI_transferApp(std::string_view name, std::string_view action);
/// Ends an application and resumes the one that is then current.
void GUI_releaseApp(AppRef app);
/// Frees an application with its HTTP requests and the windows, key bindings and slot items it owns.
void GUI_releaseAppResources(AppRef app);
/// Requests the home application.
void GUI_requestHomeApp();

/// Creates the empty application list.
void GUI_initApplications();
/// Releases an AppRecord; the value callback of the application list.
void GUI_freeAppRecord(void* record);
/// Releases a list that is another list's value.
void GUI_freeListValue(void* list);
/// Whether two keys are the same object.
bool GUI_samePointer(const void* sought, const void* stored);
/// Releases nothing; for keys that a list does not own.
void GUI_keepKey(void* key);
/// Releases nothing; for values that a list does not own.
void GUI_keepValue(void* value);
/// Visits every entry of a list and changes nothing.
void GUI_walkList(const KeyValueList* list);
