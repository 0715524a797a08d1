/*
 * Owns the configuration segment in shared memory, keeps a copy of it in a file and answers the
 * manager's socket. The constructor fills the segment, raises the semaphores and only then opens
 * the socket. From there a worker runs step, which hands each readable client to serve; that saves
 * a reported change and passes it on as an event, or carries out a reset. Access to the live
 * segment after construction goes through edit, which holds the mutex and one semaphore for each
 * section.
 */
#include "sim/config_manager.h"

#include "lib5183/config.h"
#include "lib5183/event_manager.h"
#include "platform/platform.h"
#include "sim/factory_settings.h"
#include "sim/root.h"

#include <array>
#include <cstring>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/socket.h>

namespace {

constexpr const char* kStorePath = "/etc/configuration.bin";

// semop carries out the whole array or none of it. With -1 the caller therefore sleeps until all
// sections are free and holds none meanwhile, so it cannot deadlock with a process that has one
// section and wants another.
void changeAllLocks(int locks, short change)
{
    std::array<sembuf, CFG_SECTION_COUNT> operations;
    for (unsigned short section = 0; sembuf & operation : operations)
        operation = {section++, change, 0};
    retryOnSignal([&] { return semop(locks, operations.data(), operations.size()); });
}

CfgSegment storedSettings()
{
    CfgSegment settings = SIM_factorySettings();
    const StatusInfo status = settings.status;
    // Only a file of exactly the segment's size is taken; a missing or differently sized one
    // leaves the factory settings.
    if (const std::string stored = readFile(kStorePath); stored.size() == sizeof settings)
        std::memcpy(&settings, stored.data(), sizeof settings);
    // The status in the file is dropped in favour of the factory one.
    settings.status = status;
    return settings;
}

bool receive(int client, void* out, std::size_t size)
{
    // MSG_WAITALL blocks until the full size is there, so a shorter count means that the peer
    // closed or the call failed.
    return size == 0 || recv(client, out, size, MSG_WAITALL) == static_cast<ssize_t>(size);
}

}  // namespace

ConfigManager::ConfigManager(std::string baseUrl, SimUrlChoices urls)
    : baseUrl_(std::move(baseUrl)), urls_(std::move(urls))
{
    const int memory = shmget(plat_fileKey(CFG_KEY_PATH, CFG_SEGMENT_KEY_ID), sizeof(CfgSegment), IPC_CREAT | 0666);
    segment_ = static_cast<CfgSegment*>(shmat(required(memory, "configuration segment"), nullptr, 0));
    *segment_ = storedSettings();
    // save blanks the simulator's own URLs in the file, so each run fills them in again with its
    // own address.
    SIM_pointUrlsAt(segment_->urls, baseUrl_, urls_);

    locks_ = semget(plat_fileKey(CFG_KEY_PATH, CFG_LOCKS_KEY_ID), CFG_SECTION_COUNT, IPC_CREAT | 0666);
    // New semaphores stand at zero on Linux, which edit takes for locked. They must be raised
    // before save, which comes to edit through read and would otherwise wait for ever.
    changeAllLocks(required(locks_, "configuration locks"), +1);
    if (urls_.services || urls_.directories || urls_.idle || urls_.idleTimeout)
        save();  // so that the root holds them for the runs that name none
    start();
}

ConfigManager::~ConfigManager()
{
    stop();
    shmdt(segment_);
    cleanup();  // the library's own attachment would outlive this root
}

void ConfigManager::start()
{
    stop();
    listener_ = listenAt(CFGMGR_SOCKET_PATH);
    worker_.start([this] { step(); });
}

void ConfigManager::stop()
{
    // step uses the listener and clients_ without a lock, so the worker has to stop before they
    // are cleared.
    worker_.stop();
    listener_.reset();
    clients_.clear();
}

CfgSegment ConfigManager::read()
{
    CfgSegment copy = {};
    edit([&](const CfgSegment& segment) { copy = segment; });
    return copy;
}

// The change runs with the mutex and all semaphores held. It must not call read, edit or save,
// since the mutex is not recursive.
void ConfigManager::edit(const std::function<void(CfgSegment&)>& change)
{
    const std::lock_guard lock(mutex_);
    changeAllLocks(locks_, -1);
    change(*segment_);
    changeAllLocks(locks_, +1);
}

void ConfigManager::step()
{
    // The loop runs over a list of descriptors made beforehand, so clients_ may grow and shrink
    // inside it. A client accepted now is first served in a later step.
    std::vector<int> watched = {listener_.get()};
    std::ranges::transform(clients_, std::back_inserter(watched), &UniqueFd::get);
    for (const int fd : worker_.wait(watched, -1)) {
        if (fd == listener_.get())
            clients_.push_back(acceptClient(listener_));
        else if (!serve(fd))
            std::erase_if(clients_, [&](const UniqueFd& client) { return client.get() == fd; });
    }
}

// False makes step drop the client, which closes its socket.
bool ConfigManager::serve(int client)
{
    CfgMgrMsg message = {};
    // The header comes first, because it tells how many payload bytes follow. The length is
    // checked before they are read, as they go straight into message; a negative one turns huge in
    // the cast and is refused too.
    if (!receive(client, &message, offsetof(CfgMgrMsg, payload)) ||
        static_cast<std::size_t>(message.length) > sizeof message.payload ||
        !receive(client, &message.payload, message.length))
        return false;

    if (message.type == CFGMGR_CONFIG_CHANGED || message.type == CFGMGR_NETWORK_CHANGED) {
        // The file is written before the journal entry and the event, so whoever sees either finds
        // the change stored. This kind of message gets no reply.
        save();
        changes.add(message.payload.change);
        sendEventToEvMgr(EVMGR_CLASS_CONFIG, 1, &message.payload.change.event, 0);
        return true;
    }
    // Exports and imports are refused: no screen asks for one.
    if (message.type == CFGMGR_RESET)
        reset(message.payload.resetKind);
    const CfgMgrReply reply = {CFGMGR_RESULT, 0, message.type == CFGMGR_RESET ? 0 : 1};
    return send(client, &reply, sizeof reply, MSG_NOSIGNAL) == sizeof reply;
}

void ConfigManager::reset(int kind)
{
    CfgSegment factory = SIM_factorySettings();
    SIM_pointUrlsAt(factory.urls, baseUrl_, urls_);
    edit([&](CfgSegment& segment) {
        // The live status is carried over, so that it survives even the factory reset, which
        // replaces the whole segment.
        factory.status = segment.status;
        if (kind == CFG_RESET_FACTORY) {
            segment = factory;
        } else if (kind == CFG_RESET_NETWORK) {
            std::ranges::copy(factory.wlanProfiles, segment.wlanProfiles);
            std::ranges::copy(factory.networkProfiles, segment.networkProfiles);
        } else {
            segment.globalMode = factory.globalMode;
        }
    });
    // Stands outside the edit above, because save takes the same locks.
    save();
    resets.add(kind);
}

void ConfigManager::save()
{
    // Works on a copy, so that the URLs blanked for the file stay in the live segment.
    CfgSegment settings = read();
    SIM_forgetOwnUrls(settings.urls, baseUrl_);
    writeFile(kStorePath, bytesOf(settings));
}
