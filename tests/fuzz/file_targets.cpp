// The targets that read files: pictures, the font, the locale, the ring lists and the call logs.
#include "base/format.h"
#include "gui/apps/glue/ring_lists.h"
#include "gui/fonts/font_container.h"
#include "gui/fonts/font_driver.h"
#include "gui/locale/locale.h"
#include "gui/markup/browser.h"
#include "gui/pictures/bmp_decoder.h"
#include "gui/pictures/image_cache.h"
#include "gui/program/commands.h"
#include "lib5183/call_block.h"
#include "lib5183/call_lists.h"
#include "lib5183/shared_block.h"
#include "platform/platform.h"
#include "tests/fuzz/session.h"
#include "tests/fuzz/targets.h"
#include "tests/support/locale_files.h"

#include <arpa/inet.h>
#include <fstream>
#include <sys/shm.h>
#include <zlib.h>

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

/// Without this, nearly every changed file would be refused at its first chunk.
std::string withPngChecksums(std::string_view input)
{
    constexpr std::size_t kWord = sizeof(std::uint32_t);
    std::string file(input);
    for (std::size_t chunk = kPngSignature.size(); file.size() - chunk >= 3 * kWord;) {
        std::uint32_t length = 0;
        std::memcpy(&length, &file[chunk], kWord);
        length = ntohl(length);
        if (length > file.size() - chunk - 3 * kWord)
            break;
        const std::uint32_t sum = htonl(crc32(0, reinterpret_cast<const Bytef*>(&file[chunk + kWord]), kWord + length));
        std::memcpy(&file[chunk + 2 * kWord + length], &sum, kWord);
        chunk += 3 * kWord + length;
    }
    return file;
}

void showPng(std::string_view input)
{
    constexpr const char* kPath = "/var/tmp/fuzz.png";
    writeFile(kPath, withPngChecksums(input));
    GUI_showIdleCard(R"(<card><window><image href="/var/tmp/fuzz.png" align="Center"/></window></card>)");
    settleSession();
    IMG_freeImage(BMP_GetImageMapByURL(kPath));
}

BmpPicture decodeBmp(std::string_view input, std::size_t pieceSize)
{
    BmpDecoder decoder;
    decoder.boxWidth = 1 + takeByte(input) % kBmpMaxBoxWidth;
    decoder.boxHeight = 1 + takeByte(input) % kBmpMaxBoxHeight;
    for (; !input.empty(); input = textAfter(input, pieceSize))
        IMG_decodeBmpChunk(decoder, textHead(input, pieceSize));
    return decoder.picture;
}

void drawInEveryFont()
{
    GUI_showIdleCard(R"(<card><window><title>AB __Settings;</title><font code="1">AB</font><font code="2">AB</font>
        <prompt>AB</prompt></window><keybindings><item onpick="event=A">AB</item></keybindings></card>)");
    settleSession();
}

void useFont(std::string_view font)
{
    const std::vector<std::uint8_t> bytes(font.begin(), font.end());
    const FontContainerHeader header = {{}, static_cast<std::uint32_t>(bytes.size()), FNT_checksum(bytes)};
    writeFile(kLocaleFontPath, std::string(bytesOf(header)).append(font));
    if (FNT_loadFontFile(kLocaleFontPath) == 0)
        drawInEveryFont();
}

void useFontContainer(std::string_view container)
{
    writeFile(kLocaleFontPath, container);
    FNT_loadFontFile(kLocaleFontPath);
}

/// The phrases, the dictionary and the keypad maps, a section each; then a session, which begins in an edit field.
void useLocale(std::string_view input)
{
    for (const char* path : {kPhraseFile, kDictionaryFile, kKeypadFile})
        writeFile(path, takeSection(input));
    GUI_loadLanguageFiles();
    QXX_acceptPushedObject("<NorvoIPPhoneInput><URL>http://127.0.0.1/</URL><InputItem><QueryStringParam>q"
                           "</QueryStringParam><InputFlags>A</InputFlags></InputItem></NorvoIPPhoneInput>",
                           false);
    playSession(input);
}

/// The ring list and the distinctive ring list, a section each; then a session, which begins where the ring of a line
/// is chosen from the list.
void useRingLists(std::string_view input)
{
    writeFile("/var/tmp/Ringlist.xml", takeSection(input));
    writeFile("/var/tmp/DistinctiveRingList.xml", takeSection(input));
    RING_loadRingLists();
    require(RING_ringList().size() <= kMaxRings, "the ring list keeps to its size");
    GUI_postHref(nullptr, "event=APP_REQUEST&amp;target=settings");
    settleSession();
    GUI_postHref(GUI_currentApp(), "event=SEL_RINGTONE&amp;line=1");
    playSession(input);
}

/// Only making the call block anew reads the call logs, and its creator stays attached. Without this, every input would
/// keep a segment, until the machine had none left for anybody.
void detachCallBlock()
{
    const std::string name = formatText("/SYSV%08x", static_cast<unsigned>(plat_fixedKey(GTMLXVAR_KEY)));
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        void* address = nullptr;
        if (line.find(name) != line.npos && std::sscanf(line.c_str(), "%p", &address) == 1)
            shmdt(address);
    }
}

/// The file of missed calls, then a session, which begins in the call-log application.
void useCallLog(std::string_view input)
{
    writeFile(std::string("/etc/") + SIG3GUI_FileName[CALL_LIST_MISSED], takeSection(input));
    detachCallBlock();
    require(initGTMLXVarStruct() == 1, "the call block can be made");
    SIG3_setRegisterOk(1);  // A new block says that the telephone is not registered, and then the log does not open.
    require(SIG3GUI_getCountFromCidList(CALL_LIST_MISSED) <= CALL_LIST_CAPACITY, "a call list keeps to its size");
    GUI_postHref(nullptr, "event=APP_REQUEST&amp;target=skclog");
    playSession(input);
    SIG3GUI_updateCidListToFlash();
}

}  // namespace

void fuzzPictures(std::string_view input)
{
    beginSession();
    if (input.starts_with(kPngSignature))
        showPng(input);
    else
        require(decodeBmp(input, input.size()) == decodeBmp(input, 5), "a picture is the same however it is cut");
}

void fuzzFiles(std::string_view input)
{
    constexpr void (*kUses[])(std::string_view) = {useFont, useFontContainer, useLocale, useRingLists, useCallLog};
    beginSession();
    const auto use = kUses[static_cast<std::uint8_t>(takeByte(input) - '0') % std::size(kUses)];
    use(input);
}
