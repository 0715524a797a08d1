/*
 * Carries out the commands of the GUI queue, passing each known kind to the part of the program
 * that does the work. A payload is used as text in place, or read as a record or number that is
 * absent when the frame does not fit, or names a file that is read and then deleted. Dynamic
 * markup, and a status text that arrives empty, are fetched from the shared GUI block instead.
 * Cards for the idle screen are shown only while no other application covers it.
 */
#include "gui/program/commands.h"

#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/fonts/font_driver.h"
#include "gui/locale/locale.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/controls/key_maps.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/power/display_power.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/threads/held_gui_block.h"
#include "lib5183/audio_media.h"
#include "lib5183/gui_messages.h"
#include "platform/platform.h"

#include <syslog.h>

namespace {

constexpr std::size_t kMaxPushedFileLength = 8191;

/// A text field of the GUI block, which another process may have left unterminated. Nothing without the block.
template <auto Field>
std::optional<std::string> readSharedText()
{
    // The text is copied out while the block is held, so callers never keep a pointer into shared
    // memory.
    const HeldGuiBlock block;
    return block ? std::optional(std::string(fieldView((*block).*Field))) : std::nullopt;
}

/// Call signalling draws on the idle screen only while no other application covers it.
bool isIdleScreenUncovered()
{
    // With no idle application at all, the screen counts as uncovered.
    const AppRef idle = BAS_idleApp();
    return !idle || idle == GUI_currentApp();
}

void postToXmlServices(const char* href)
{
    if (const AppRef services = QXX_runningApp())
        GUI_postHref(services, href);
}

void takeMarkupOrHref(const char* text)
{
    // Text that opens with a card tag is markup to show; anything else is an href to post. While
    // another application covers the idle screen, both are dropped, except an href that begins
    // with the request to go back.
    const bool uncovered = isIdleScreenUncovered();
    if (uncovered && textView(text).starts_with("<card"))
        GUI_showIdleCard(text);
    else if (uncovered || textView(text).starts_with("href=basic&amp;card=back"))
        GUI_postHref(BAS_idleApp(), text);
}

template <auto Field>
void showDynamicMarkup(const char* label)
{
    // Done before the test below, so the prompt text changes even when the markup is not shown.
    GUI_setPromptText("");
    if (!isIdleScreenUncovered())
        return;
    const auto markup = readSharedText<Field>();
    plat_log(LOG_DEBUG, ">>> AUTO(%s), pData=%.80s\n", label, markup ? markup->c_str() : "");
    if (markup)
        GUI_showIdleCard(markup->c_str());
}

void releaseCurrentApp()
{
    // The idle application is exempt: when it is the current one, the command does nothing.
    if (GUI_currentApp() != BAS_idleApp())
        GUI_postHref(GUI_currentApp(), QXX_isInForeground() ? "event=APP_RELEASE_ALL" : "event=APP_RELEASE");
}

void showStatusText(std::string_view text)
{
    // An empty payload stands for the text stored in the GUI block. Without the block, the status
    // text stays as it is.
    if (!text.empty())
        GUI_setStatusText(text);
    else if (const auto stored = readSharedText<&GGuiVar::statusText>())
        GUI_setStatusText(*stored);
}

void changeLanguage()
{
    GUI_loadLanguageFiles();
    // Any result but 0 means that the language's font did not load, so the default font is loaded
    // in its place.
    if (FNT_loadFontFile(kLocaleFontPath) != 0)
        FNT_loadFontFile(kDefaultFontPath);
    APP_requestGuiRefresh();
}

void showPrompt(const EvqMsg& frame)
{
    if (const auto prompt = GUI_frameRecord<PromptMessage>(frame)) {
        GUI_pushPrompt(static_cast<PromptKind>(prompt->kind), prompt->id, prompt->mask, prompt->seconds, prompt->icon,
                       fieldView(prompt->text));
    }
}

void showStatusBar()
{
    GUI_checkpoint(Checkpoint::StatusBarBegin);
    BAS_showStatusBar();
    GUI_checkpoint(Checkpoint::StatusBarEnd);
}

/// A name that GUI_doExtPostCard gives: the prefix, a dot and four digits.
bool isObjectFilePath(std::string_view path)
{
    constexpr std::size_t kDigits = 4;
    constexpr std::string_view kPrefix = GUI_OBJECT_FILE_PREFIX ".";
    if (!path.starts_with(kPrefix))
        return false;
    // The whole rest of the path must be the number: 0042 passes, while 42, 00042 and 00a2 fail.
    // Nothing can follow the digits.
    const std::string_view number = path.substr(kPrefix.size());
    return number.size() == kDigits && std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
}

void acceptPushedFile(const char* path)
{
    // The path comes from a message and its file is deleted below, so any other name is turned
    // away before it is opened.
    if (!isObjectFilePath(textView(path)))
        return;
    // Any process may write to the folder: only the plain file that the library made is read, never a link, a pipe or
    // a device put at the name.
    UniqueFile file(plat_fopenOwn(path, "rb"));
    if (!file)
        return;
    std::string object(kMaxPushedFileLength, '\0');
    // At most 8191 bytes are read, so a longer file is cut there; a shorter one shrinks the string
    // to what was read.
    object.resize(std::fread(object.data(), 1, object.size(), file.get()));
    // The file is closed and deleted before the object is acted on, so it is gone whatever the
    // object leads to.
    file.reset();
    plat_unlink(path);
    QXX_acceptPushedObject(fieldView(object), true);
}

void storeCallStatistics(std::span<const std::uint8_t> payload)
{
    // A payload shorter than the record is dropped; bytes beyond the record are ignored.
    if (payload.size() >= sizeof(AudioStreamStats))
        SET_storeCallStatistics(payload.first(sizeof(AudioStreamStats)));
}

void storeDownload(const EvqMsg& frame)
{
    if (const auto request = GUI_frameData(frame))
        QXX_storeDownloadedImage(*request);
}

}  // namespace

void GUI_handleCommand(const EvqMsg& frame)
{
    const char* text = reinterpret_cast<const char*>(frame.payload);  // a received frame is always terminated
    switch (GUI_frameKind(frame)) {
    case GUI_MSG_XML_HREF: postToXmlServices(text); break;
    case GUI_MSG_MARKUP_OR_HREF: takeMarkupOrHref(text); break;
    case GUI_MSG_DYNAMIC_CARD: showDynamicMarkup<&GGuiVar::dynamicCard>("CARD_MSG"); break;
    case GUI_MSG_DYNAMIC_KEYS: showDynamicMarkup<&GGuiVar::dynamicKeys>("KEYBIND_MSG"); break;
    case GUI_MSG_WAKE: GUI_setDisplayPower(DisplayPower::On); break;
    case GUI_MSG_RELEASE: releaseCurrentApp(); break;
    case GUI_MSG_STATUS_TEXT: showStatusText(text); break;
    case GUI_MSG_MIC_RESULT: SET_onMicReport(text); break;
    case GUI_MSG_LSC_RESULT: SET_onLscReport(text); break;
    case GUI_MSG_LANGUAGE_CHANGED: changeLanguage(); break;
    case GUI_MSG_PROMPT: showPrompt(frame); break;
    case GUI_MSG_ADDRESS_RELEASED: GUI_showNotice(LOC_phrase(Phrase::DhcpAddressReleased)); break;
    case GUI_MSG_STATUS_BAR: showStatusBar(); break;
    case GUI_MSG_PUSHED_OBJECT_FILE: acceptPushedFile(text); break;
    case GUI_MSG_BATTERY_READING: GUI_takeBatteryReading(frame); break;
    case GUI_MSG_CALL_STATISTICS: storeCallStatistics(GUI_framePayload(frame)); break;
    case GUI_MSG_DOWNLOAD_DONE: storeDownload(frame); break;
    default: break;
    }
}

void GUI_takeBatteryReading(const EvqMsg& frame)
{
    // The charging display calls this too, because it reads the same queue while it owns the
    // screen.
    if (auto value = GUI_frameRecord<std::int32_t>(frame)) {
        BAT_processRawValue(*value);
        BAT_updateBatteryLevel(*value);
    }
}

void GUI_loadLanguageFiles()
{
    LOC_loadLanguage(LanguageFile::Phrases);
    LOC_loadLanguage(LanguageFile::Dictionary);
    LOC_loadKeypadMaps();
}
