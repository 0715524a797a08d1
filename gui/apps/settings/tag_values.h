// Numbered settings values as text, for the screens that list them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// One displayable value. Yes/no values read "1" or "0".
enum class Tag : int {
    MacAddress = 1,
    Dhcp = 15,
    IpAddress = 1025,
    Router = 1026,
    SubnetMask = 1027,
    Dns1 = 1028,
    Dns2 = 1029,
    LoadServer = 1030,
    Tftp1 = 1033,
    Tftp2 = 1034,
    SoftwareVersion = 1036,
    BootVersion = 1037,
    BuildStamp = 1038,
    SerialNumber = 1039,
    ProductId = 1040,
    HardwareValue = 1041,
    CallServer1 = 1042,
    CallServer2 = 1043,
    CallServer3 = 1044,
    CallServer4 = 1045,
    DeviceName = 1046,
    CallServerVersion = 1047,
    AlternateTftp = 1048,
    AlternateDns = 1049,
    AlternateDomain = 1050,
    WlanName = 1052,
    WlanSsid = 1053,
    WepKey1 = 1054,
    WepKey2 = 1055,
    WepKey3 = 1056,
    WepKey4 = 1057,
    WlanUser = 1058,
    WlanPassword = 1059,
    WlanPassPhrase = 1060,
    UsbDhcp = 1061,
    UsbAddress = 1062,
    UsbMask = 1063,
    UsbGateway = 1064,
    UsbDns = 1065,
    UpTime = 1070,
    DhcpReleased = 1080,
    DhcpServer = 1081,
    Domain = 1082,
    HostName = 1083,
    FixedNo = 1084,
    FixedNumber = 1085,
    LoadName = 1086,
    LoadDescription = 1087,
    LinkDiscovery = 1089,
    EraseConfiguration = 1091,  ///< A switch of the network screen; it has no stored value.
    Reserved1 = 1092,
    UserLocale = 1115,
    UserLocaleVersion = 1116,
    NetworkLocale = 1117,
    NetworkLocaleVersion = 1118,
    GratuitousArp = 1119,
    Reserved2 = 1120,
    DscpConfiguration = 1121,
    DscpServices = 1122,
    HandsetOnly = 1123,
    WebAccessLimited = 1124,
    Reserved3 = 1125,
    DeviceIdentifier = 1126,
};

/// The place of a tag in a run of tags, such as the four WEP keys.
constexpr int SET_tagIndex(Tag first, Tag tag)
{
    return static_cast<int>(tag) - static_cast<int>(first);
}

/// The value of a tag, from the settings cache; nothing, and a log line, for a tag without a value.
std::optional<std::string> SET_formatTagValue(Tag tag);

/// The same, with an empty text for a tag without a value.
std::string SET_tagText(Tag tag);

/// A span of seconds as days, hours, minutes and seconds.
std::string SET_formatUpTime(unsigned seconds);

/// An address in network byte order in dotted form; empty for 0.0.0.0.
std::string SET_addressText(std::uint32_t address);
