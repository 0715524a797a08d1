// Who is asked about a request or an input message: the registry of dispatchers and the list of message hooks.
// For the thread that owns the screen.
#pragma once

#include "gui/runtime/kv_list.h"

#include <cstdint>
#include <span>
#include <string_view>

/// Is offered a request and answers whether it took it. Must not keep the list.
using AppDispatcher = bool (*)(KeyValueList* request);

/// Adds a dispatcher, once. The newest is asked first.
void GUI_registerDispatcher(AppDispatcher dispatcher);
/// Removes a dispatcher.
void GUI_unregisterDispatcher(AppDispatcher dispatcher);
/// Offers a request to the dispatchers until one takes it.
void GUI_offerToDispatchers(KeyValueList* request);
/// Offers a request with an event to the dispatchers, and gives any other to navigation. The caller keeps the list.
void GUI_routeRequest(KeyValueList* request);

/// The event of a request that is addressed to the named application; null for any other request.
const char* GUI_eventFor(const KeyValueList* request, std::string_view application);

/// One row of an application's event table.
template <typename Handler>
struct EventHandlerEntry {
    std::string_view event;
    Handler handler;
};

/// The handler of an event in a table (an array of EventHandlerEntry), or null. Names are compared whole.
template <typename Table>
auto GUI_findEventHandler(const Table& table, std::string_view event) -> decltype(table[0].handler)
{
    for (const auto& entry : table) {
        if (entry.event == event)
            return entry.handler;
    }
    return nullptr;
}

/// Sees a browser input message before the windows do and answers whether it consumed it.
using MessageHookCallback = bool (*)(void* user, int kind, std::uint32_t data);

/// Adds a hook, once for each callback. The newest is asked first.
void GUI_addMessageHook(MessageHookCallback callback, void* user);
/// Offers a message to the hooks; true when one consumed it.
bool GUI_offerToHooks(int kind, std::uint32_t data);
