// The far end of a named pipe, for tests that play the process behind it. It reads raw bytes, so that frames are
// checked against literal values and not against the library's own records.
#pragma once

#include "base/scope.h"
#include "platform/platform.h"

#include <cstdint>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

/// The bytes of some 32-bit words.
inline std::string wordBytes(const std::vector<std::uint32_t>& words)
{
    return {reinterpret_cast<const char*>(words.data()), words.size() * sizeof words[0]};
}

/// A text padded with zeros to a size.
inline std::string zeroPadded(std::string text, std::size_t size)
{
    text.resize(size);
    return text;
}

/// The bytes of a frame whose payload is a whole number of words.
inline std::string frameBytes(std::uint32_t type, const std::string& payload = {})
{
    return wordBytes({type, static_cast<std::uint32_t>(payload.size() / 4)}) + payload;
}

class PipeReader {
public:
    explicit PipeReader(const char* path)
    {
        mkfifo(plat_path(path).text, 0600);
        fd_.reset(plat_open(path, O_RDWR | O_NONBLOCK));
    }

    /// Everything that was written since the last call.
    std::string take() const
    {
        std::string bytes;
        char piece[4096];
        for (ssize_t size = 0; (size = read(fd_.get(), piece, sizeof piece)) > 0;)
            bytes.append(piece, size);
        return bytes;
    }

    /// Whether another process holds the lock that a writer takes around each frame.
    bool isBeingWritten() const
    {
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        return fcntl(fd_.get(), F_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
    }

private:
    UniqueFd fd_;
};
