#include "base/text.h"
#include "lib5183/config.h"
#include "lib5183/config_files.h"
#include "lib5183/src/config_store.h"

namespace {

template <typename Record>
int getCfgData(Record* out, Record CfgSegment::*member, CfgSection section)
{
    return withSection(section, [&](const CfgSegment& segment) { *out = segment.*member; });
}

template <typename Record>
int getProfile(Record* out, Record (CfgSegment::*profiles)[CFG_PROFILE_COUNT], CfgSection section, unsigned index)
{
    return withSection(section, [&](const CfgSegment& segment) {
        const unsigned wanted = index < CFG_PROFILE_COUNT ? index : segment.status.selectedProfile;
        if (wanted < CFG_PROFILE_COUNT)
            *out = (segment.*profiles)[wanted];
    });
}

/// The manufacturing data never changes, and so has no lock.
template <typename Record>
int getConstant(Record* out, Record CfgSegment::*member)
{
    const CfgSegment* segment = configSegment();
    if (segment)
        *out = segment->*member;
    return segment != nullptr;
}

void centreWhenAbove(std::uint16_t& volume, std::uint16_t maximum)
{
    if (volume > maximum)
        volume = maximum / 2;
}

template <typename Element>
int copyElement(void* out, const Element& element)
{
    std::memcpy(out, &element, sizeof element);
    return 1;
}

}  // namespace

int getWlanProfile(WlanProfile* out, int index)
{
    return getProfile(out, &CfgSegment::wlanProfiles, CFG_SECTION_WLAN_PROFILE, index);
}

int getSelectedWlanProfile(WlanProfile* out)
{
    return getWlanProfile(out, CFG_NO_PROFILE);
}

int getNetworkProfile(NetworkProfile* out, int index)
{
    return getProfile(out, &CfgSegment::networkProfiles, CFG_SECTION_NETWORK_PROFILE, index);
}

int getSelectedNetworkProfile(NetworkProfile* out)
{
    return getNetworkProfile(out, CFG_NO_PROFILE);
}

int getTMLXSettings(TMLXSettings* out)
{
    return getCfgData(out, &CfgSegment::tmlx, CFG_SECTION_TMLX);
}

int getMiscSettings(MiscSettings* out)
{
    return getCfgData(out, &CfgSegment::misc, CFG_SECTION_MISC);
}

int getSyslogSettings(SyslogSettings* out)
{
    return getCfgData(out, &CfgSegment::syslog, CFG_SECTION_SYSLOG);
}

int getUISettings(UISettings* out)
{
    return getCfgData(out, &CfgSegment::ui, CFG_SECTION_UI);
}

int getURLSettings(URLSettings* out)
{
    return getCfgData(out, &CfgSegment::urls, CFG_SECTION_URL);
}

int getSecuritySettings(SecuritySettings* out)
{
    return getCfgData(out, &CfgSegment::security, CFG_SECTION_SECURITY);
}

int getGlobalWlanConfig(GlobalWlanConfig* out)
{
    return getCfgData(out, &CfgSegment::globalWlan, CFG_SECTION_GLOBAL_WLAN);
}

int getStatusInfo(StatusInfo* out)
{
    return getCfgData(out, &CfgSegment::status, CFG_SECTION_STATUS);
}

int getUSBSettings(USBSettings* out)
{
    if (!getCfgData(out, &CfgSegment::usb, CFG_SECTION_USB))
        return 0;
    if (out->useStaticAddress)
        return 1;
    NetworkSettings live;
    if (readNetworkConfig(&live, CFG_USB_INTERFACE) != 0)
        return 0;
    out->address = live.address;
    out->subnetMask = live.subnetMask;
    return 1;
}

int getGlobalModeSettings(GlobalModeSettings* out)
{
    if (!getCfgData(out, &CfgSegment::globalMode, CFG_SECTION_GLOBAL_MODE))
        return 0;
    for (std::uint16_t* volume : {&out->ringVolume, &out->speakerVolume, &out->handsetVolume, &out->headsetVolume})
        centreWhenAbove(*volume, CFG_MAX_VOLUME);
    for (std::uint16_t* volume : {&out->dockSpeakerVolume, &out->dockRingVolume})
        centreWhenAbove(*volume, CFG_MAX_DOCK_VOLUME);
    return 1;
}

int getMfgInfo(MfgInfo* out)
{
    return getConstant(out, &CfgSegment::mfgInfo);
}

int getMfgVar(MfgVar* out)
{
    return getConstant(out, &CfgSegment::mfgVar);
}

int getMfgInfoElem(int element, void* out)
{
    MfgVar all;
    if (!getMfgVar(&all))
        return -1;
    if (!(all.present & element))
        return 0;
    switch (element) {
    case MFG_MAC_ADDRESS: return copyElement(out, all.macAddress);
    case MFG_USB_VENDOR_ID: return copyElement(out, all.usbVendorId);
    case MFG_USB_PRODUCT_ID: return copyElement(out, all.usbProductId);
    case MFG_WLAN_REGULATORY: return copyElement(out, all.wlanRegulatory);
    case MFG_EXTRA_0: return copyElement(out, all.extra[0]);
    case MFG_EXTRA_1: return copyElement(out, all.extra[1]);
    case MFG_EXTRA_2: return copyElement(out, all.extra[2]);
    case MFG_TEXT: copyText({static_cast<char*>(out), sizeof all.text}, fieldView(all.text)); return 1;
    default: return 0;
    }
}
