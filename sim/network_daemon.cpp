#include "sim/network_daemon.h"

#include "base/format.h"
#include "lib5183/config_files.h"
#include "platform/platform.h"
#include "sim/root.h"
#include "sim/worker.h"

#include <sys/msg.h>

namespace {

constexpr char kInternetDaemonKey = 'e';

}  // namespace

NetworkDaemon::NetworkDaemon()
    : queue_(required(msgget(plat_fileKey("/tmp", kInternetDaemonKey), IPC_CREAT | 0666), "network queue"))
{
    writeProgram(CFG_ARPING_PATH,
                 formatText("for address; do :; done\n[ \"$address\" != %s ]", kTakenAddress));
    worker_.start([this] { step(); });
}

void NetworkDaemon::step()
{
    struct {
        long sender;
        std::int32_t command;
    } message = {};
    while (msgrcv(queue_, &message, sizeof message.command, 0, IPC_NOWAIT | MSG_NOERROR) > 0)
        commands.add(message.command);
    worker_.wait({}, 50);
}
