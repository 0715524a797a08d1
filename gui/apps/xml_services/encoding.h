// The encoding of a service document: UTF-8 when it says so, otherwise the telephone's code page.
#pragma once

#include "gui/markup/parser/text_decoder.h"

#include <string>
#include <string_view>

/// The most bytes of a title, of a field's label and of its default value.
constexpr std::size_t kQxxMaxLabel = 95;

/// Notes the encoding that a document declares. Returns the document, after its declaration when `wantBody` is set.
std::string_view QXX_sniffEncoding(std::string_view text, bool wantBody);

/// Takes the document as UTF-8, or in the telephone's code page, whatever it declares: as the charset that its reply
/// named says.
void QXX_takeCharset(bool utf8);

/// How the parser reads the document: whatever its encoding, what it decodes is UTF-8.
TextEncoding QXX_documentEncoding();

/// A reply that is not markup, as UTF-8 that holds no inline code.
std::string QXX_plainText(std::string_view text);

/// A decoded text of the document as the screen needs it: UTF-8, at most `most` bytes.
std::string QXX_toScreenText(std::string_view text, std::size_t most);

/// A decoded text of the document as an edit field needs it: in the code page, at most `most` bytes.
std::string QXX_toFieldText(std::string_view text, std::size_t most);

/// A decoded text of the document in the document's own encoding, as its server expects it back in a URL.
std::string QXX_toDocumentText(std::string_view text, std::size_t most);

/// A UTF-8 text in the current code page, at most `most` bytes.
std::string QXX_utf8ToCodePage(std::string_view text, std::size_t most);
