// One line of a window's line buffer: text with inline codes, of bounded length and always terminated.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class TextLine {
public:
    static constexpr std::size_t kCapacity = 107;

    std::string_view view() const { return {bytes_.data(), length_}; }
    const char* c_str() const { return bytes_.data(); }
    bool empty() const { return length_ == 0; }

    /// Appends the whole of `piece`, or nothing when it does not fit: a code or a character is never split.
    bool append(std::string_view piece)
    {
        if (piece.size() > kCapacity - length_)
            return false;
        piece.copy(bytes_.data() + length_, piece.size());
        setLength(length_ + piece.size());
        return true;
    }

    /// Keeps the first `length` bytes.
    void truncate(std::size_t length)
    {
        if (length < length_)
            setLength(length);
    }

    void clear() { setLength(0); }

private:
    void setLength(std::size_t length)
    {
        length_ = static_cast<std::uint8_t>(length);
        bytes_[length] = '\0';
    }

    std::array<char, kCapacity + 1> bytes_ = {};
    std::uint8_t length_ = 0;
};
