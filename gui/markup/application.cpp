/*
 * Keeps the list of running applications, decides which one is current and tells them so through
 * queued events. Outside the list an application is known by its serial number, which is looked up
 * anew at each use, so a reference to a released one finds nothing. Requests, transfers and
 * releases set the current application first and then post APP_INIT or APP_RESUME to it.
 * GUI_initApplications has to run before an application is created, because new records go into
 * the list it makes.
 */
#include "gui/markup/application.h"

#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/windows/window.h"
#include "gui/net/http_client.h"
#include "gui/runtime/pool.h"
#include "gui/runtime/queue.h"
#include "lib5183/gui_messages.h"

#include <atomic>

namespace {

/// Keeps a transfer's whole request within 127 characters.
constexpr std::size_t kMaxActionLength = 99;

struct {
    KeyValueList* list = nullptr;  ///< newest first; changed only under the list lock
    std::uint32_t lastSerial = 0;
    std::atomic<AppRef> current;
} applications;

// The list is a ring, so the walk ends when it is back at the head. The lock is released on
// return; a caller that goes on to read the record must hold the lock itself or be on the thread
// that releases applications.
template <typename Predicate>
AppRecord* findRecord(Predicate matches)
{
    const ListLock lock;
    if (!applications.list)
        return nullptr;
    const KeyValueNode* head = &applications.list->head;
    for (const KeyValueNode* node = head->next; node != head; node = node->next) {
        if (auto* record = static_cast<AppRecord*>(node->value); matches(*record))
            return record;
    }
    return nullptr;
}

AppRef createApp(std::string_view name)
{
    // The serial is raised before use, so the first application gets 1 and 0 stays free to mean no
    // application.
    auto* record = new AppRecord{++applications.lastSerial, {}, KVL_createStringList(), {}};
    STR_assign(record->name, name);
    HTTP_createPendingList(record->pendingRequests);
    const AppRef app = record;
    KVL_pushFront(applications.list, record);
    return app;
}

/// Makes the named application current, creating it when needed, and tells it so. Its name becomes its standing
/// "href", by which its dispatcher knows its requests.
void activate(const std::string& name, Href request, const KeyValueList* forwarded)
{
    const AppRef existing = GUI_findApp(name);
    applications.current = existing ? existing : createApp(name);
    request.addOwn("event", existing ? "APP_RESUME" : "APP_INIT");
    GUI_postHref(GUI_currentApp(), request, "href", name, forwarded);
}

/// A card that is shown after its application has gone would belong to the next one, and so would its keys.
void dropQueuedCards(std::string_view name)
{
    // Requests with an event stay queued; otherwise the APP_EXIT that endApp has just posted would
    // be dropped too.
    GUI_dropObjects(GUI_MSG_PARAMETER_LIST, [name](const void* object) {
        const auto* request = static_cast<const KeyValueList*>(object);
        return KVL_text(request, "href") == name && !KVL_get(request, "event");
    });
}

// The event goes first, while the record still supplies the standing "href" that leads it to the
// right dispatcher.
void endApp(AppRef app)
{
    GUI_postHref(app, "event=APP_EXIT");
    GUI_releaseAppResources(app);
}

}  // namespace

AppRecord* AppRef::get() const
{
    return serial_ == 0 ? nullptr : findRecord([this](const AppRecord& record) { return record.serial == serial_; });
}

KeyValueList* AppRef::parameters() const
{
    // Held across both steps so that the record cannot be removed between finding it and reading
    // it. The search takes the lock again, so the lock must nest.
    const ListLock lock;
    const AppRecord* record = get();
    return record ? record->parameters : nullptr;
}

void GUI_initApplications()
{
    const ListLock lock;
    // The record's address serves as its key, and the value callback frees the record when its
    // entry goes.
    applications.list = KVL_create(GUI_samePointer, GUI_keepKey, GUI_freeAppRecord);
    applications.current = AppRef();
}

AppRef GUI_currentApp()
{
    return applications.current;
}

AppRef GUI_findApp(std::string_view name)
{
    return findRecord([name](const AppRecord& record) { return name == STR_cstr(record.name); });
}

void GUI_requestApp(std::string_view name, KeyValueList* parameters)
{
    // Forwarded entries replace pairs of the same name, so an "event" left in here would overwrite
    // the APP_INIT or APP_RESUME that activate adds.
    const std::string ownName(name);  // `name` is usually the "target" that is about to go
    for (const char* routing : {"href", "target", "event", "simple"})
        KVL_remove(parameters, routing);
    // An application that requests itself is not suspended; it only gets APP_RESUME.
    if (const AppRef current = GUI_currentApp(); current && current != GUI_findApp(ownName))
        GUI_postHref(current, "event=APP_SUSPEND");
    activate(ownName, Href(), parameters);
}

void GUI_transferApp(std::string_view name, std::string_view action)
{
    // Both texts are copied before endApp frees the current record. If that record is the named
    // application, it is not found afterwards and starts afresh with APP_INIT.
    const std::string ownName(name);
    const Href request = Href().add("action", textHead(action, kMaxActionLength));
    if (const AppRef current = GUI_currentApp())
        endApp(current);
    activate(ownName, request, nullptr);
}

void GUI_releaseApp(AppRef app)
{
    if (!app)
        return;
    const bool wasCurrent = app == GUI_currentApp();
    endApp(app);
    // The successor is the newest application, not the one used last: with 1, 2 and 3 created in
    // that order, releasing a current 2 brings up 3. An empty list leaves no current application.
    if (wasCurrent)
        applications.current = static_cast<const AppRecord*>(KVL_frontValue(applications.list));
    GUI_postHref(GUI_currentApp(), "event=APP_RESUME");
}

void GUI_releaseAppResources(AppRef app)
{
    // The record is removed last because the steps before it read its pending list and its name.
    AppRecord* record = app.get();
    if (!record)
        return;
    HTTP_destroyPendingList(record->pendingRequests);
    WIN_forgetOwner(app);
    dropQueuedCards(STR_cstr(record->name));
    KVL_remove(applications.list, record);
}

void GUI_requestHomeApp()
{
    const std::string_view home = BAS_homeAppName();
    GUI_postHref(GUI_currentApp(), Href("event=APP_REQUEST").add("target", home.empty() ? "basic" : home));
}

void GUI_freeAppRecord(void* record)
{
    // Frees the record itself on return, after the calls below have used its members.
    const std::unique_ptr<AppRecord> app(static_cast<AppRecord*>(record));
    GUI_freeListValue(app->parameters);
    HTTP_destroyPendingList(app->pendingRequests);
}

void GUI_freeListValue(void* list)
{
    KVL_destroy(static_cast<KeyValueList*>(list));
}

bool GUI_samePointer(const void* sought, const void* stored)
{
    return KVL_samePointer(sought, stored);
}

void GUI_keepKey(void* /*key*/) {}

void GUI_keepValue(void* /*value*/) {}

void GUI_walkList(const KeyValueList* list)
{
    KeyValueNode* iterator = KVL_iterBegin(list);
    while (!KVL_iterAtEnd(iterator))
        KVL_iterNext(iterator);
    KVL_iterEnd(iterator);
}
