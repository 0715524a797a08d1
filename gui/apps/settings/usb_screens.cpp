// The addressing of the USB network interface. Edits go into the settings cache; Save writes it.
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/value_input.h"

namespace {

constexpr SettingTag kRows[] = {
    {Tag::UsbDhcp, "USBDHCP", "usbdhcp", RowFlag::kYesNo},
    {Tag::UsbAddress, "USBIP", "usbip", RowFlag::kStaticAddress},
    {Tag::UsbMask, "USBMASK", "usbmask", RowFlag::kStaticAddress},
};

constexpr InputKind kInput = {Screen::UsbInput, "USBVALIDATE", "netcfginputkeys"};

bool usesDhcp()
{
    return !SET_cache().usb.useStaticAddress;
}

std::string_view rowKeys(const SettingTag& row)
{
    if (!SET_state().unlocked)
        return "noeditkeys";
    if (row.flags & RowFlag::kYesNo)
        return usesDhcp() ? "nokeysSave" : "yeskeysSave";
    return "editkeys";
}

void store(Tag tag, std::string_view text)
{
    SET_changeCache([&](SettingsCache& cache) {
        if (tag == Tag::UsbDhcp)
            cache.usb.useStaticAddress = text == "0";
        else if (tag == Tag::UsbAddress)
            cache.usb.address = SET_hostAddress(text);
        else
            cache.usb.subnetMask = SET_parseDottedQuad(text).value_or(0);
    });
}

}  // namespace

void SET_showUsb()
{
    if (!SET_requireAccess())
        return;
    Href card("card=USBCONFIG_MENU");
    card.add("src", "usb").add("usbkeys", SET_state().unlocked ? "usbsavekeys" : "usbeditkeys");
    card.add("lock", SET_lockIcon()).add("en", SET_enabledText(usesDhcp()));
    for (const SettingTag& row : kRows) {
        card.add(std::string(row.variable) + "keys", rowKeys(row));
        card.add(row.entity, row.flags & RowFlag::kYesNo ? SET_yesNoText(usesDhcp()) : SET_tagText(row.tag));
    }
    SET_present(Screen::Usb, card);
}

void SET_saveUsb()
{
    if (SET_requireUnlocked())
        setUSBSettings(&SET_cache().usb);
}

void SET_leaveUsb(bool save)
{
    if (save)
        SET_saveUsb();
    SET_returnTo(SET_showMainMenu);
}

void SET_dropUsbEdits()
{
    SET_changeCache([](SettingsCache& cache) { getUSBSettings(&cache.usb); });
    SET_showUsb();
}

void SET_editUsbRow(Request request)
{
    const SettingTag* row = SET_findRow(kRows, request);
    if (!SET_requireUnlocked() || !row)
        return;
    if (row->flags & RowFlag::kYesNo) {
        store(row->tag, usesDhcp() ? "0" : "1");
        SET_showAgain(SET_showUsb);
    } else {
        SET_showInput(kInput, *row, SET_tagText(row->tag));
    }
}

void SET_validateUsbRow(Request request)
{
    const SettingTag* row = SET_findRow(kRows, request);
    const std::optional<std::string> text = SET_typedValue(request);
    if (!row || !text || !SET_requireUnlocked())
        return;
    if ((row->flags & RowFlag::kStaticAddress) && !SET_isDottedQuad(*text)) {
        SET_showInvalid(Phrase::InvalidInputValue);
        return;
    }
    store(row->tag, *text);
    SET_returnTo(SET_showUsb);
}
