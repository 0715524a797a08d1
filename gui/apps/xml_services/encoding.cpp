#include "gui/apps/xml_services/encoding.h"

#include "base/text.h"
#include "gui/locale/locale.h"
#include "gui/markup/draw/inline_code.h"
#include "gui/net/http_text.h"

namespace {

bool documentIsUtf8 = false;

bool declaresUtf8(std::string_view text)
{
    constexpr std::size_t kMaxEncodingName = 39;
    takeUntil(text, "encoding=");
    text = textAfter(text, 1);
    return HTTP_findNoCase(textHead(takeUntil(text, "\""), kMaxEncodingName), "utf-8") != std::string_view::npos;
}

}  // namespace

std::string_view QXX_sniffEncoding(std::string_view text, bool wantBody)
{
    const bool declared = startsWithNoCase(text, "<?xml");
    documentIsUtf8 = declared && declaresUtf8(text);
    return declared && wantBody ? textAfter(text, text.find('<', 1)) : text;
}

void QXX_takeCharset(bool utf8)
{
    documentIsUtf8 = utf8;
}

TextEncoding QXX_documentEncoding()
{
    return documentIsUtf8 ? TextEncoding::Utf8 : TextEncoding::CodePageToUtf8;
}

std::string QXX_plainText(std::string_view text)
{
    return documentIsUtf8 ? INL_fromOutside(text) : LOC_toUtf8(text);
}

std::string QXX_toScreenText(std::string_view text, std::size_t most)
{
    return std::string(INL_head(text, most));
}

std::string QXX_toFieldText(std::string_view text, std::size_t most)
{
    return QXX_utf8ToCodePage(text, most);
}

std::string QXX_toDocumentText(std::string_view text, std::size_t most)
{
    return documentIsUtf8 ? std::string(textHead(text, most)) : QXX_utf8ToCodePage(text, most);
}

std::string QXX_utf8ToCodePage(std::string_view text, std::size_t most)
{
    std::string converted;
    while (!text.empty() && converted.size() < most)
        if (const char byte = LOC_toCodePage(INL_takeUnit(text).character))
            converted += byte;
    return converted;
}
