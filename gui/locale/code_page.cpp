#include "gui/locale/code_page.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/locale/locale.h"
#include "lib5183/gui_block.h"
#include "lib5183/text_conversion.h"
#include "lib5183/utilities.h"

#include <array>
#include <atomic>
#include <optional>

namespace {

struct CodePage {
    std::string_view name;
    GuiLanguage language;
    bool hasReverseTable;  ///< the second build has none of these code pages
};

constexpr CodePage kLatin1 = {"", GUI_LANGUAGE_LATIN1, false};
constexpr std::array<CodePage, 4> kCodePages = {{
    {"Shift_JIS", GUI_LANGUAGE_KATAKANA, false},
    {"ISO-8859-2", GUI_LANGUAGE_ISO8859_2, true},
    {"Windows-1251", GUI_LANGUAGE_WINDOWS1251, true},
    {"Windows-1253", GUI_LANGUAGE_WINDOWS1253, true},
}};

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char kMissingCharacter = ' ';  ///< what a character that the code page lacks becomes, as its undefined bytes
constexpr std::size_t kSlotCount = 256;
constexpr std::size_t kHomeModulus = 253;
constexpr std::size_t kLongProbes = 3;
constexpr std::size_t kLongStep = 64;

/// The upper half of a code page, hashed by code point. At most half of the slots are in use.
struct ReverseSlot {
    char byte = 0;
    char16_t codePoint = 0;  ///< 0 in an empty slot
};
using ReverseTable = std::array<ReverseSlot, kSlotCount>;

std::atomic<const ReverseTable*> reverseTable = nullptr;

/// The slot that holds a code point, or else the empty one where it would go.
std::size_t findSlot(const ReverseTable& table, char16_t codePoint)
{
    std::size_t slot = codePoint % kHomeModulus;
    for (std::size_t probes = 0; table[slot].codePoint != codePoint && table[slot].codePoint != 0; ++probes)
        slot = (slot + (probes < kLongProbes ? kLongStep : 1)) % kSlotCount;
    return slot;
}

/// Derived from the library's forward table, so that the two directions cannot disagree.
ReverseTable makeReverseTable(const CodePage& page)
{
    ReverseTable table;
    for (unsigned byte = kFirstNonAscii; page.hasReverseTable && byte <= UINT8_MAX; ++byte) {
        const auto codePoint = static_cast<char16_t>(WIN_editCodePoint(page.language, static_cast<char>(byte)));
        if (codePoint >= kFirstNonAscii)
            table[findSlot(table, codePoint)] = {static_cast<char>(byte), codePoint};
    }
    return table;
}

const ReverseTable* reverseTableOf(const CodePage& page)
{
    static const auto kTables = [] {
        std::array<ReverseTable, kCodePages.size()> tables;
        std::ranges::transform(kCodePages, tables.begin(), makeReverseTable);
        return tables;
    }();
    return page.hasReverseTable ? &kTables[&page - kCodePages.data()] : nullptr;
}

const CodePage& codePageNamed(std::string_view name)
{
    const auto* found = std::ranges::find_if(kCodePages, [&](const CodePage& page) {
        return equalsNoCase(page.name, name) && !(kSecondBuild && page.hasReverseTable);
    });
    return found == kCodePages.end() ? kLatin1 : *found;
}

std::optional<char> lookUp(const ReverseTable& table, char32_t codePoint)
{
    if (codePoint > UINT16_MAX)  // a slot holds 16 bits, and the low ones would find another character
        return std::nullopt;
    const ReverseSlot& slot = table[findSlot(table, static_cast<char16_t>(codePoint))];
    return slot.codePoint != 0 ? std::optional(slot.byte) : std::nullopt;
}

/// For a code page without a table (Latin-1 and the katakana): the byte whose character it is. The low bits of any
/// other character would be another character.
std::optional<char> findByte(char32_t codePoint)
{
    if (codePoint < kFirstNonAscii)
        return static_cast<char>(codePoint);
    const int language = GUI_getLanguage();
    for (unsigned byte = kFirstNonAscii; byte <= UINT8_MAX; ++byte)
        if (WIN_editCodePoint(language, static_cast<char>(byte)) == codePoint)
            return static_cast<char>(byte);
    return std::nullopt;
}

}  // namespace

void LOC_selectCodePage(std::string_view characterSet)
{
    const CodePage& page = codePageNamed(characterSet);
    reverseTable = reverseTableOf(page);
    GUI_setLanguage(page.language);
}

std::string LOC_toUtf8(std::string_view text, std::size_t size)
{
    const int language = GUI_getLanguage();
    std::string converted;
    for (const char byte : text) {
        if (converted.size() + UTF8_CHAR_SIZE > size)
            break;
        char character[UTF8_CHAR_SIZE];
        converted.append(character, ConvertChar2UTF8(language, static_cast<unsigned char>(byte), character));
    }
    return converted;
}

char LOC_toCodePage(char32_t codePoint)
{
    return codePoint < kFirstNonAscii ? static_cast<char>(codePoint) : LOC_reverseLookup(codePoint);
}

char LOC_reverseLookup(char32_t codePoint)
{
    const ReverseTable* table = reverseTable;
    const std::optional<char> byte = table ? lookUp(*table, codePoint) : findByte(codePoint);
    if (byte)
        return *byte;
    nprintf("%x Not found!\n", static_cast<unsigned>(codePoint));
    return kMissingCharacter;
}

void LOC_upperString(std::string& text)
{
    std::ranges::transform(text, text.begin(), LOC_toUpper);
}

char32_t WIN_editCodePoint(int language, char byte)
{
    char text[UTF8_CHAR_SIZE];
    ConvertChar2UTF8(language, static_cast<unsigned char>(byte), text);
    std::uint32_t codePoint = 0;
    GUI_decodeUTF8(&codePoint, text);
    return codePoint;
}
