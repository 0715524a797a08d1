// The fuzz targets: each feeds one kind of outside input to the code that takes it on the telephone.
//
// An input is a series of sections with kSectionBreak between them, so that seeds can be written as text. A target
// fails by ending the process: through a sanitizer, or through require(). No target runs the thread that connects, so
// no input reaches the network.
#pragma once

#include "base/text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

constexpr std::string_view kSectionBreak = "\n%%\n";

/// Takes the first section off an input.
inline std::string_view takeSection(std::string_view& input)
{
    return takeUntil(input, kSectionBreak);
}

/// Takes the first byte off an input; 0 when there is none.
inline std::uint8_t takeByte(std::string_view& input)
{
    const std::uint8_t byte = input.empty() ? 0 : input.front();
    input = textAfter(input, 1);
    return byte;
}

/// Ends the process when a promise of the code under test is broken.
inline void require(bool kept, const char* promise)
{
    if (kept)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

/// A card, the parameters for its references, then a session (see session.h).
void fuzzCards(std::string_view input);

/// An XML object as a fetched page, then a session.
void fuzzObjects(std::string_view input);

/// An HTTP reply, then a session. It is parsed whole and in pieces, and answers a request of each application.
void fuzzReplies(std::string_view input);

/// A pushed object or, without a "<", a URI; then a session.
void fuzzPushes(std::string_view input);

/// Frames of the GUI queue: in each section the kind as one byte, then the payload.
void fuzzQueue(std::string_view input);

/// A PNG file, or two bytes for the size of a box and a BMP file.
void fuzzPictures(std::string_view input);

/// A digit that chooses a font, locale, ring-list or call-log file, and its contents.
void fuzzFiles(std::string_view input);

/// A byte that chooses a request to the security daemon, and the reply from its status on.
void fuzzSecurity(std::string_view input);

/// A byte for the size of the pieces, and an HTTP request.
void fuzzRequests(std::string_view input);

/// Starts the target that "--target=NAME" names. It returns in a child process: the parent stays behind to remove the
/// private root, however the child ends.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

/// Runs the target on one input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
