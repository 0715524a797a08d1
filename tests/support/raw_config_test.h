// A root in which the test plays the configuration manager, by literal keys, offsets and bytes.
#pragma once

#include "platform/unix_address.h"
#include "tests/support/pipe_reader.h"
#include "tests/support/root_test.h"

#include <sys/sem.h>
#include <sys/shm.h>

/// Any bytes, as a record.
template <typename Record>
Record recordOf(const std::string& bytes)
{
    Record record = {};
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

class RawConfigTest : public RootTest {
protected:
    RawConfigTest()
    {
        segment_ = static_cast<char*>(shmat(shmget(plat_fileKey("/tmp", 'y'), 8812, IPC_CREAT | 0666), nullptr, 0));
        semaphores = semget(plat_fileKey("/tmp", 'x'), 14, IPC_CREAT | 0666);
        for (int section = 0; section < 14; ++section)
            semctl(semaphores, section, SETVAL, 1);
        plat_bind(listener.get(), "/var/cfgmgr.sd");
        listen(listener.get(), 4);
    }

    void poke(int offset, const std::string& bytes) { std::ranges::copy(bytes, segment_ + offset); }
    void pokeWord(int offset, std::uint32_t word) { poke(offset, wordBytes({word})); }
    std::string peek(int offset, std::size_t size) const { return {segment_ + offset, size}; }

    /// What the manager has been sent since the last call, on the newest connection.
    std::string takeMessages()
    {
        if (UniqueFd newer(accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK)); newer)
            connection = std::move(newer);
        std::string bytes(4096, '\0');
        bytes.resize(std::max<ssize_t>(read(connection.get(), bytes.data(), bytes.size()), 0));
        return bytes;
    }

    int semaphores;
    UniqueFd listener{socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0)};
    UniqueFd connection;

private:
    char* segment_;
};
