#include "gui/markup/dispatch.h"

#include "gui/markup/application.h"
#include "gui/markup/navigation.h"
#include "gui/runtime/pool.h"
#include "gui/runtime/state.h"

#include <new>

namespace {

struct MessageHook {
    MessageHook* next;
    MessageHookCallback callback;
    void* user;
};
static_assert(sizeof(MessageHook) <= kSmallRecordSize);

MessageHook* newestHook = nullptr;

KeyValueList* registry()
{
    static KeyValueList* const dispatchers = KVL_create(GUI_samePointer, GUI_keepKey, GUI_keepValue);
    return dispatchers;
}

}  // namespace

void GUI_registerDispatcher(AppDispatcher dispatcher)
{
    void* item = reinterpret_cast<void*>(dispatcher);
    if (!KVL_findNode(registry(), item))
        KVL_pushFront(registry(), item);
}

void GUI_unregisterDispatcher(AppDispatcher dispatcher)
{
    KVL_remove(registry(), reinterpret_cast<void*>(dispatcher));
}

void GUI_offerToDispatchers(KeyValueList* request)
{
    KeyValueNode* iterator = KVL_iterBegin(registry());
    for (bool taken = false; !taken && !KVL_iterAtEnd(iterator);) {
        const auto dispatcher = reinterpret_cast<AppDispatcher>(KVL_iterValue(iterator));
        KVL_iterNext(iterator);  // before the call, so that a dispatcher may unregister itself
        taken = dispatcher(request);
    }
    KVL_iterEnd(iterator);
}

void GUI_routeRequest(KeyValueList* request)
{
    if (KVL_get(request, "event")) {
        GUI_checkpoint(Checkpoint::OfferBegin);
        GUI_offerToDispatchers(request);
        GUI_checkpoint(Checkpoint::OfferEnd);
    } else {
        GUI_checkpoint(Checkpoint::NavigateBegin);
        GUI_navigate(request);
        GUI_checkpoint(Checkpoint::NavigateEnd);
    }
}

const char* GUI_eventFor(const KeyValueList* request, std::string_view application)
{
    return KVL_text(request, "href") == application ? KVL_get(request, "event") : nullptr;
}

void GUI_addMessageHook(MessageHookCallback callback, void* user)
{
    for (const MessageHook* hook = newestHook; hook; hook = hook->next) {
        if (hook->callback == callback)
            return;
    }
    if (void* record = GUI_poolAlloc())
        newestHook = new (record) MessageHook{newestHook, callback, user};
}

bool GUI_offerToHooks(int kind, std::uint32_t data)
{
    for (const MessageHook* hook = newestHook; hook; hook = hook->next) {
        if (hook->callback(hook->user, kind, data))
            return true;
    }
    return false;
}
