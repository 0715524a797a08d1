// What each body of the protocol consists of, as data, so that one printer can dump them all.
#pragma once

#include "secd_common/sec_protocol.h"

#include <span>

/// How a field is shown.
enum class SecFieldKind {
    Number,
    Unsigned,
    Time,
    Flag,          ///< the number, then YES or NO
    Choice,        ///< "yes" for 1, else the field's `other`
    Code,          ///< the number, then its name
    Text,          ///< the field's `other` when it is empty
    Bytes,         ///< the bytes of a SecBytes
    FlaggedBytes,  ///< bytes that count when the word before them is 1
    Secret,        ///< never shown: the label is a remark in its place
};

struct SecField {
    const char* label;
    SecFieldKind kind;
    std::size_t offset;  ///< in the body
    std::size_t size = sizeof(std::int32_t);
    const char* other = "n/a";
    const char* (*name)(int code) = nullptr;
};

struct SecBodyLayout {
    SecurityRequestType type;
    const char* title;
    std::size_t size;
    std::span<const SecField> fields;
};

/// The body of a request of this type; null when it has none.
const SecBodyLayout* secReq_requestLayout(SecurityRequestType type);

/// The body of the reply to it; null when it has none.
const SecBodyLayout* secReq_replyLayout(SecurityRequestType type);
