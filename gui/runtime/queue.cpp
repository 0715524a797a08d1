#include "gui/runtime/queue.h"

#include "gui/runtime/state.h"
#include "gui/threads/threads.h"
#include "lib5183/utilities.h"

#include <algorithm>
#include <deque>
#include <poll.h>

namespace {

/// The payload of a message that the program posts to itself.
struct PostedWords {
    std::uint32_t kind;
    std::uint32_t data;
};
constexpr int kPostedWordCount = sizeof(PostedWords) / sizeof(std::uint32_t);
constexpr int kKindMask = 0xFFFF;

struct Parcel {
    std::uint32_t handle;
    int kind;
    std::shared_ptr<void> object;
};

/// The objects on their way through the GUI queue, oldest first. An object is never released under the lock, since its
/// destructor may take others.
struct {
    std::mutex lock;
    std::deque<Parcel> parcels;
    std::uint32_t lastHandle = 0;
} table;

GuiQueue guiQueue;

std::uint32_t addParcel(int kind, std::shared_ptr<void> object)
{
    const std::lock_guard lock(table.lock);
    table.parcels.push_back({++table.lastHandle, kind, std::move(object)});
    return table.lastHandle;
}

std::deque<Parcel> takeAllParcels()
{
    const std::lock_guard lock(table.lock);
    return std::exchange(table.parcels, {});
}

int descriptorOf(GuiQueue& queue)
{
    const std::shared_lock lock(queue.lock);
    return queue.fd;
}

}  // namespace

int GUI_frameKind(const EvqMsg& frame)
{
    return frame.type & kKindMask;
}

std::span<const std::uint8_t> GUI_framePayload(const EvqMsg& frame)
{
    return {reinterpret_cast<const std::uint8_t*>(frame.payload), frame.count * sizeof(std::uint32_t)};
}

std::optional<std::uint32_t> GUI_frameData(const EvqMsg& frame)
{
    const auto words = GUI_frameRecord<PostedWords>(frame);
    return words ? std::optional(words->data) : std::nullopt;
}

void GUI_createQueue(GuiQueue& queue, const char* path)
{
    GUI_closeQueue(queue);
    const std::lock_guard lock(queue.lock);
    queue.fd = fifoCreate(path);
    if (queue.fd < 0)
        nprintf("Failed to create queue %s!\n", path);
    else
        nprintf("Queue created: %s %d\n", path, queue.fd);
}

void GUI_closeQueue(GuiQueue& queue)
{
    const std::lock_guard lock(queue.lock);
    if (queue.fd >= 0)
        fifoClose(std::exchange(queue.fd, -1));
}

bool GUI_sendQueue(GuiQueue& queue, int kind, std::uint32_t data)
{
    const std::shared_lock lock(queue.lock);
    if (queue.fd < 0)
        return false;
    const PostedWords words{static_cast<std::uint32_t>(kind), data};
    const int result = fifoSend(queue.fd, kind & kKindMask, kPostedWordCount, &words, 0);
    if (result != 0)
        nprintf("SendQ failed:%d(%s)\n", result, GUI_describeProgress().c_str());
    return result == 0;
}

EvqMsgPtr GUI_pollFrame(GuiQueue& queue)
{
    const std::shared_lock lock(queue.lock);
    EvqMsg* frame = nullptr;
    if (queue.fd >= 0)
        fifoRead(queue.fd, &frame, FIFO_POLL);
    return EvqMsgPtr(frame);
}

EvqMsgPtr GUI_waitForFrame(GuiQueue& queue)
{
    return GUI_waitForDescriptor(descriptorOf(queue), POLLIN, kWaitForever) ? GUI_pollFrame(queue) : nullptr;
}

bool GUI_readQueue(GuiQueue& queue, int& kind, std::uint32_t& data)
{
    const EvqMsgPtr frame = GUI_waitForFrame(queue);
    const auto word = frame ? GUI_frameData(*frame) : std::nullopt;
    if (!word)
        return false;
    kind = GUI_frameKind(*frame);
    data = *word;
    return true;
}

GuiQueue& GUI_queue()
{
    return guiQueue;
}

void GUI_openGuiQueue()
{
    GUI_createQueue(guiQueue, GUI_QUEUE_PATH);
}

void GUI_closeGuiQueue()
{
    GUI_closeQueue(guiQueue);
    takeAllParcels();
}

bool GUI_sendMessage(int kind, std::uint32_t data)
{
    return GUI_sendQueue(guiQueue, kind, data);
}

void GUI_sendKeyPress(Key key)
{
    GUI_sendMessage(GUI_MSG_KEY_DOWN, keyCode(key));
    GUI_sendMessage(GUI_MSG_KEY_UP, keyCode(key));
}

void GUI_requestStatusBar()
{
    GUI_sendMessage(GUI_MSG_STATUS_BAR);
}

bool GUI_sendObject(int kind, std::shared_ptr<void> object)
{
    const std::uint32_t handle = addParcel(kind, std::move(object));
    const bool sent = GUI_sendMessage(kind, handle);
    if (!sent)
        GUI_takeHandle(kind, handle);
    return sent;
}

std::shared_ptr<void> GUI_takeHandle(int kind, std::uint32_t handle)
{
    const std::lock_guard lock(table.lock);
    const auto parcel = std::ranges::find(table.parcels, handle, &Parcel::handle);
    if (parcel == table.parcels.end() || parcel->kind != kind)
        return nullptr;
    std::shared_ptr<void> object = std::move(parcel->object);
    table.parcels.erase(parcel);
    return object;
}

void GUI_dropObjects(int kind, const std::function<bool(const void*)>& isUnwanted)
{
    std::unique_lock lock(table.lock);
    const std::deque<Parcel> parcels = table.parcels;
    lock.unlock();
    for (const Parcel& parcel : parcels) {
        if (parcel.kind == kind && isUnwanted(parcel.object.get()))
            GUI_takeHandle(kind, parcel.handle);
    }
}

bool GUI_runOnGuiThread(std::function<void()> work)
{
    return GUI_sendObject(kGuiMsgWork, std::make_shared<std::function<void()>>(std::move(work)));
}

void GUI_runQueuedWork(std::uint32_t handle)
{
    if (const auto work = GUI_takeObject<std::function<void()>>(kGuiMsgWork, handle))
        (*work)();
}
