// The program's message queues, and above all the GUI queue, through which every thread reaches the screen's owner.
//
// A queue is a named pipe that any process can write, so a data word is never a pointer: an object travels as a
// handle into a table of this module. Everything here may be called from any thread, but a queue has one reader.
#pragma once

#include "base/scope.h"
#include "gui/runtime/keys.h"
#include "lib5183/fifo.h"
#include "lib5183/gui_messages.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>

/// Whether a message kind is a key's down, up or repeat.
constexpr bool isKeyMessage(int kind)
{
    return kind == GUI_MSG_KEY_DOWN || kind == GUI_MSG_KEY_UP || kind == GUI_MSG_KEY_REPEAT;
}

/// A frame's message kind.
int GUI_frameKind(const EvqMsg& frame);
/// A frame's payload.
std::span<const std::uint8_t> GUI_framePayload(const EvqMsg& frame);
/// The data word of a message of GUI_sendQueue; nothing when the frame is too short.
std::optional<std::uint32_t> GUI_frameData(const EvqMsg& frame);

/// The record at the start of a frame's payload; nothing when the frame is too short.
template <typename Record>
std::optional<Record> GUI_frameRecord(const EvqMsg& frame)
{
    const auto payload = GUI_framePayload(frame);
    if (payload.size() < sizeof(Record))
        return std::nullopt;
    Record record;
    std::memcpy(&record, payload.data(), sizeof record);
    return record;
}

/// A queue. Senders and the reader share the lock, so that none of them waits for another; replacing or closing the
/// descriptor takes it alone.
struct GuiQueue {
    std::shared_mutex lock;
    int fd = -1;
};

/// Creates the pipe anew and opens it for its reader.
void GUI_createQueue(GuiQueue& queue, const char* path);
/// Closes a queue; what is sent afterwards is lost.
void GUI_closeQueue(GuiQueue& queue);
/// Sends a kind and a data word. False when the message was lost.
bool GUI_sendQueue(GuiQueue& queue, int kind, std::uint32_t data);
/// Waits for a frame. Null when the read failed or the calling thread must end (gui/threads/threads.h).
EvqMsgPtr GUI_waitForFrame(GuiQueue& queue);
/// A frame that is already waiting, or null.
EvqMsgPtr GUI_pollFrame(GuiQueue& queue);
/// Waits for a message of GUI_sendQueue. False when there is no frame or it is too short.
bool GUI_readQueue(GuiQueue& queue, int& kind, std::uint32_t& data);

/// The GUI queue. It is open while a thread owns the screen.
GuiQueue& GUI_queue();
/// Creates the GUI queue.
void GUI_openGuiQueue();
/// Closes the GUI queue and frees the objects that were still on their way.
void GUI_closeGuiQueue();

/// Sends a message to the GUI queue. False when it was lost.
bool GUI_sendMessage(int kind, std::uint32_t data = 0);
/// Sends a key down and a key up.
void GUI_sendKeyPress(Key key);
/// Asks for the status line to be built again.
void GUI_requestStatusBar();

/// Sends an object (a unique_ptr converts) to the GUI queue. It is let go when the message is lost or discarded.
bool GUI_sendObject(int kind, std::shared_ptr<void> object);
/// Takes the object of a message out of the table. Null when the handle is unknown, used up or of another kind.
std::shared_ptr<void> GUI_takeHandle(int kind, std::uint32_t handle);

/// Frees the queued objects of a kind that a function picks; their messages then come to nothing.
void GUI_dropObjects(int kind, const std::function<bool(const void*)>& isUnwanted);

/// Has the GUI thread run a function, in queue order. The function is destroyed unrun when the message is lost.
bool GUI_runOnGuiThread(std::function<void()> work);
/// The kind of the message that carries such a function. It means nothing to other processes.
constexpr int kGuiMsgWork = 45;
/// Runs the function that a handle stands for.
void GUI_runQueuedWork(std::uint32_t handle);

/// GUI_takeHandle, for the type that messages of this kind carry.
template <typename Object>
std::shared_ptr<Object> GUI_takeObject(int kind, std::uint32_t handle)
{
    return std::static_pointer_cast<Object>(GUI_takeHandle(kind, handle));
}
