/*
 * Records the command words that arrive on the network queue, and puts a script in the place of
 * arping.
 */
#include "sim/network_daemon.h"

#include "base/format.h"
#include "gui/apps/glue/netd_client.h"
#include "lib5183/config_files.h"
#include "platform/platform.h"
#include "sim/root.h"
#include "sim/worker.h"

#include <sys/msg.h>

NetworkDaemon::NetworkDaemon()
    : queue_(
          required(msgget(plat_fileKey(kNetdKeyPath, NETD_keyId(NetdQueue::Inetd)), IPC_CREAT | 0666), "network queue"))
{
    writeProgram(CFG_ARPING_PATH, formatText("for address; do :; done\n[ \"$address\" != %s ]", kTakenAddress));
    worker_.start([this] { step(); });
}

void NetworkDaemon::step()
{
    for (NetdCommand message = {}; msgrcv(queue_, &message, sizeof message.body, 0, IPC_NOWAIT) > 0;)
        commands.add(static_cast<int>(message.body.command));
    worker_.wait({}, 50);
}
