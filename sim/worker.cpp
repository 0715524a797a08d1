/*
 * Runs a step over and over on its own thread, and opens the UNIX sockets that such steps can
 * serve. An eventfd is polled beside the step's descriptors, so wake() and stop() end a wait
 * early; start() creates it and therefore comes before either wake() or wait().
 */
#include "sim/worker.h"

#include "base/text.h"
#include "platform/platform.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>

void Worker::start(std::function<void()> step)
{
    // Assigning to a thread that is still joinable would terminate the program.
    stop();
    stopping_ = false;
    if (!wakeUp_)
        wakeUp_.reset(required(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), "eventfd"));
    thread_ = std::thread([this, step = std::move(step)] {
        while (!stopping_)
            step();
        busy_ = false;
    });
}

void Worker::stop()
{
    if (!thread_.joinable())
        return;
    // Set before the wake, so that the loop sees it once the step returns. The step itself must
    // not call this, as a thread cannot join itself.
    stopping_ = true;
    wake();
    thread_.join();
}

void Worker::wake()
{
    eventfd_write(wakeUp_.get(), 1);
}

std::vector<int> Worker::wait(const std::vector<int>& descriptors, int milliseconds)
{
    std::vector<pollfd> watched;
    watched.reserve(descriptors.size() + 1);
    for (const int fd : descriptors)
        watched.push_back({fd, POLLIN, 0});
    watched.push_back({wakeUp_.get(), POLLIN, 0});

    // Idle only while polling; after input or a wake the worker counts as busy until its next
    // wait.
    busy_ = false;
    busy_ = poll(watched.data(), watched.size(), milliseconds) > 0;
    eventfd_t ignored = 0;
    // Resets the wakes, however many came; the descriptor is non-blocking, so this returns at once
    // when there were none.
    eventfd_read(wakeUp_.get(), &ignored);
    watched.pop_back();

    std::vector<int> ready;
    for (const pollfd& entry : watched)
        if (entry.revents)
            ready.push_back(entry.fd);
    return ready;
}

EvqMsgPtr Worker::waitForFrame(const UniqueFd& pipe)
{
    EvqMsg* frame = nullptr;
    if (!wait({pipe.get()}).empty())
        fifoRead(pipe.get(), &frame, FIFO_POLL);
    return EvqMsgPtr(frame);
}

UniqueFd listenAt(const char* path)
{
    UniqueFd listener(required(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket"));
    sockaddr_un address = {AF_UNIX, {}};
    const PlatPath mapped = plat_path(path);
    if (copyText(address.sun_path, mapped.text) != strlen(mapped.text))
        throw std::runtime_error("the root's path is too long for a socket");
    // A socket file left at the path would make bind fail.
    plat_unlink(path);
    required(bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), path);
    required(listen(listener.get(), SOMAXCONN), path);
    return listener;
}

UniqueFd acceptClient(const UniqueFd& listener)
{
    return UniqueFd(accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
}

int required(int result, const char* what)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), what);
    return result;
}
