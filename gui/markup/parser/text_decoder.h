// Turns markup text into text with inline codes: entities, parameter references, phrase keys and white space. It keeps
// no state, so any thread may decode.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct KeyValueList;

/// What the bytes of 0x80 and above of a text are, and what they become.
enum class TextEncoding {
    Utf8,            ///< characters: one that is broken, or that the telephone does not show, becomes the stand-in
    CodePage,        ///< bytes of the current code page, kept as they are
    CodePageToUtf8,  ///< bytes of the current code page, each turned into its character
};

/// What a decoding depends on.
struct DecodeOptions {
    const KeyValueList* entities = nullptr;  ///< The values of "&name;" references; may be null.
    bool keepLineBreaks = false;
    bool rawText = false;  ///< Blanks and control characters stay as they are.
    /// The text's own characters and character references never become inline codes, whatever the encoding.
    TextEncoding encoding = TextEncoding::Utf8;
};

/// Content ends at a "<"; an attribute's value ends at a double quote, which is consumed.
enum class TextMode { Content, Attribute };

/// Decodes the text at the cursor into `output`, cut to fit and terminated, and moves the cursor past it.
std::string_view BTX_decodeText(const char*& cursor, std::span<char> output, TextMode mode,
                                const DecodeOptions& options);

/// For a text that follows "__": the length of the phrase key, or 0 when there is none.
std::size_t BTX_findPhraseKey(const char* text);

/// Rewrites "<", ">" and every "&" that starts no entity as bytes that the decoder passes on as characters to draw.
void BTX_escapeText(std::string& text);

/// Copies at most `size` - 1 characters and terminates; nothing happens for a null pointer or no room.
char* GUI_copyString(char* destination, const char* source, int size);
