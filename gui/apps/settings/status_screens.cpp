// The status menu, the status messages, and what the telephone is made of: firmware versions and model.
#include "base/build_variant.h"
#include "base/clock.h"
#include "base/format.h"
#include "base/scope.h"
#include "base/text.h"
#include "gui/apps/settings/device_state.h"
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/tag_values.h"
#include "gui/locale/locale.h"
#include "gui/locale/phrase_text.h"
#include "gui/runtime/helpers.h"
#include "lib5183/call_block.h"
#include "lib5183/config_files.h"
#include "lib5183/status_messages.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"
#include "platform/wlan_adapter.h"

#include <vector>

namespace {

std::vector<StatusMsgRecord> readStatusMessages()
{
    const UniqueFile file(plat_fopenOwn(STATUS_MSG_PATH, "rb"));
    if (!file)
        return {};
    const FileLock lock(fileno(file.get()), F_RDLCK,
                        monotonicUs() + plat_peerPatienceMs(kFileLockPatienceMs) * kUsPerMs);
    if (!lock)
        return {};
    std::vector<StatusMsgRecord> records(STATUS_MSG_MAX_RECORDS);
    records.resize(fread(records.data(), sizeof records[0], records.size(), file.get()));
    return records;
}

bool usesTwelveHourClock()
{
    char timeTemplate[CALL_TEMPLATE_SIZE] = "";
    return !kSecondBuild && SIG3GUI_getTimeTemplate(timeTemplate) && timeTemplate[0] == 'h';
}

std::string timeOfDay(std::time_t when, bool twelveHour)
{
    constexpr int kNoon = 12;
    LocalTime local = {};
    GUI_fillLocalTime(local, when);
    const int hour = twelveHour ? (local.hour + kNoon - 1) % kNoon + 1 : local.hour;
    const std::string time = formatText("%02d:%02d:%02d", hour, local.minute, local.second);
    return twelveHour ? time + LOC_phrase(local.hour < kNoon ? Phrase::MorningSuffix : Phrase::AfternoonSuffix) : time;
}

std::string bootLoaderVersion()
{
    char version[CFG_BOOT_VERSION_SIZE];
    return getBootLoaderInfo(version, sizeof version) == 0 ? version : "BL-0000060501.BIN";
}

std::string versionText(const std::uint8_t (&parts)[4])
{
    return formatText("%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
}

void appendManufacturingElements(Href& card)
{
    MfgVar elements = {};
    getMfgVar(&elements);
    std::string hostAddress = APP_hexEncode(elements.macAddress);
    LOC_upperString(hostAddress);
    const auto known = [&](const std::string& text) { return elements.present ? text : LOC_phrase(Phrase::Unknown); };
    card.add("wreg", known(formatText("%04X", elements.wlanRegulatory)));
    card.add("uvid", known(formatText("%04X", elements.usbVendorId)));
    card.add("upid", known(formatText("%04X", elements.usbProductId)));
    card.add("uhaddr", known(hostAddress));
}

}  // namespace

void SET_showStatusMenu()
{
    if (SET_requireAccess())
        SET_present(Screen::StatusMenu, "card=SETTINGS_STATUS");
}

void SET_showStatusMessages()
{
    // The stamps are on the system clock, which setting the time does not move.
    const std::time_t clockStart = GUI_currentTime() - lib_getSystemClock(nullptr);
    const bool twelveHour = usesTwelveHourClock();
    Href card("card=STATUSMSG");
    std::size_t number = 0;
    for (const StatusMsgRecord& record : readStatusMessages()) {
        std::string_view text = fieldView(record.text);
        const int stamp = leadingNumber(takeUntil(text, " "));
        card.add(SET_entity("msg", ++number), timeOfDay(clockStart + stamp, twelveHour) + ' ').append(text);
    }
    SET_present(Screen::StatusMessages, card);
}

void SET_clearStatusMessages()
{
    if (!SET_requireAccess())
        return;
    plat_unlink(STATUS_MSG_PATH);
    SET_showStatusMessages();
}

void SET_showFirmwareVersions()
{
    WlanVersions wlan = {};
    plat_wlanVersions(CFG_WLAN_INTERFACE, &wlan);
    Href card("card=FIRMVER");
    card.add("SwVer", SET_tagText(Tag::SoftwareVersion)).add("CurrLoad", SET_tagText(Tag::LoadName));
    card.add("BL", bootLoaderVersion()).add("drv", versionText(wlan.driver)).add("fw", versionText(wlan.firmware));
    SET_present(Screen::FirmwareVersions, card);
}

void SET_showModelInfo()
{
    if (!SET_requireAccess())
        return;
    std::string usbAddress(fieldView(SET_cache().manufacturing.usbDeviceAddress));
    std::erase(usbAddress, ':');
    Href card("card=SETTINGS_MODELINFO");
    card.add("MAC", SET_tagText(Tag::MacAddress)).add("SerialNum", SET_tagText(Tag::SerialNumber));
    card.add("ProductId", SET_tagText(Tag::ProductId)).add("AppLoad", SET_tagText(Tag::LoadName));
    appendManufacturingElements(card.add("udaddr", usbAddress));
    SET_present(Screen::ModelInfo, card);
}
