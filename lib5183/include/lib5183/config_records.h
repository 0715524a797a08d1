// The records of the telephone's configuration, one for each section of the configuration segment.
//
// They are shared with the configuration manager and every other process, so sizes and offsets are fixed. An IPv4
// address is in network byte order. A text is terminated inside its field, but another process wrote it: read it with
// a bound. Members named `reserved` belong to other processes and are copied as they are.
#pragma once

#include "lib5183/api.h"

enum {
    CFG_PROFILE_COUNT = 4,  ///< WLAN profiles; network profile n holds the addressing of WLAN profile n
    CFG_NO_PROFILE = -1,    ///< StatusInfo::selectedProfile while none is selected
    CFG_WEP_KEY_COUNT = 4,
    CFG_GATEWAY_COUNT = 5,
    CFG_TFTP_SERVER_COUNT = 2,
    CFG_DNS_SERVER_COUNT = 8,
    CFG_CALL_SERVER_COUNT = 5,
    CFG_RING_NAME_COUNT = 7,  ///< the default ring, then the rings of lines 1 to 6
    CFG_RING_NAME_SIZE = 32,
    CFG_SYSLOG_MODULE_COUNT = 17,
    CFG_URL_SIZE = 257,
    CFG_TFTP_STATUS_WORDS = 9,
    CFG_LED_COUNT = 8,
    CFG_MAX_VOLUME = 6,
    CFG_MAX_DOCK_VOLUME = 10,
    CFG_MAX_BRIGHTNESS = 15,
    CFG_MAX_TIMEOUT_SECONDS = 120,  ///< of the screen saver and of the automatic keypad lock
};

/// WlanProfile::radioMode.
typedef enum WlanRadioMode {
    WLAN_RADIO_BG = 0,
    WLAN_RADIO_A = 1,
    WLAN_RADIO_AUTO_BG = 2,
    WLAN_RADIO_AUTO_A = 3,
    WLAN_RADIO_AUTO_RSSI = 4,
} WlanRadioMode;

/// WlanProfile::voicePowerSave.
typedef enum WlanPowerSave { WLAN_POWER_SAVE_UAPSD = 0, WLAN_POWER_SAVE_NONE = 3 } WlanPowerSave;

/// WlanProfile::securityMode and WlanAssociation::securityMode.
typedef enum WlanSecurityMode {
    WLAN_SECURITY_OPEN = 0,
    WLAN_SECURITY_OPEN_WEP = 1,
    WLAN_SECURITY_SHARED_WEP = 2,
    WLAN_SECURITY_PLOV = 3,
    WLAN_SECURITY_EAP_FAST = 4,
    WLAN_SECURITY_AUTO_AKM = 5,
} WlanSecurityMode;

/// The bits of WlanProfile::keyStyle.
enum {
    WLAN_KEY_STYLE_WEP_ASCII = 1,  ///< WEP keys are characters; clear: hexadecimal digits
    WLAN_KEY_STYLE_PSK_HEX = 2,    ///< the pre-shared key is 64 hexadecimal digits; clear: a pass phrase
};

/// WepKey::bits.
enum { WLAN_WEP_40_BITS = 40, WLAN_WEP_128_BITS = 128 };

/// One static WEP key.
typedef struct WepKey {
    int32_t bits;
    char material[40];
} WepKey;

/// How to join one wireless network.
typedef struct WlanProfile {
    char name[64];
    int32_t enabled;
    uint8_t reserved1[8];
    int32_t radioMode;  ///< WlanRadioMode
    int32_t ssidLength;
    char ssid[32];  ///< not terminated when full
    int32_t singleAccessPoint;
    int32_t voicePowerSave;  ///< WlanPowerSave
    int32_t minPhyRate;      ///< bit/s
    float surplusBandwidth;
    uint8_t reserved2[4];
    int32_t securityMode;  ///< WlanSecurityMode
    char userName[64];
    char password[64];
    char passPhrase[65];  ///< a phrase of up to 63 characters, or a key of 64 hexadecimal digits
    uint8_t reserved3[3];
    int32_t keyStyle;     ///< WLAN_KEY_STYLE_* bits
    int32_t transmitKey;  ///< index of the primary WEP key
    uint8_t reserved4[8];
    WepKey wepKeys[CFG_WEP_KEY_COUNT];
    uint8_t reserved5[188];
} WlanProfile;
static_assert(sizeof(WlanProfile) == 716 && offsetof(WlanProfile, radioMode) == 76 &&
                  offsetof(WlanProfile, securityMode) == 136 && offsetof(WlanProfile, passPhrase) == 268 &&
                  offsetof(WlanProfile, keyStyle) == 336 && offsetof(WlanProfile, wepKeys) == 352,
              "shared layout");

/// The addressing that goes with one WLAN profile.
typedef struct NetworkProfile {
    int32_t useStaticAddress;  ///< 0: DHCP
    int32_t useStaticTftp;
    int32_t modifiable;
    uint32_t address;
    uint32_t subnetMask;
    uint32_t gateways[CFG_GATEWAY_COUNT];
    uint32_t tftpServers[CFG_TFTP_SERVER_COUNT];
    uint32_t dnsServers[CFG_DNS_SERVER_COUNT];
    char domainName[64];
} NetworkProfile;
static_assert(sizeof(NetworkProfile) == 144 && offsetof(NetworkProfile, tftpServers) == 40 &&
                  offsetof(NetworkProfile, domainName) == 80,
              "shared layout");

/// The addressing of the USB network interface.
typedef struct USBSettings {
    int32_t useStaticAddress;  ///< 0: DHCP
    uint32_t address;
    uint32_t subnetMask;
    uint32_t gateways[CFG_GATEWAY_COUNT];
    uint32_t dnsServers[CFG_DNS_SERVER_COUNT];
} USBSettings;
static_assert(sizeof(USBSettings) == 64 && offsetof(USBSettings, dnsServers) == 32, "shared layout");

/// The WLAN period and the two regulatory domains; only other processes look inside.
typedef struct GlobalWlanConfig {
    uint8_t reserved[8];
} GlobalWlanConfig;

/// GlobalModeSettings::keypadTone.
typedef enum KeypadTone { KEYPAD_TONE_OFF = 0, KEYPAD_TONE_NORMAL = 1, KEYPAD_TONE_LOUD = 2 } KeypadTone;

/// GlobalModeSettings::alertPattern.
typedef enum AlertPattern {
    ALERT_RING_ONLY = 0,
    ALERT_VIBRATE_ONLY = 1,
    ALERT_VIBRATE_THEN_RING = 2,
    ALERT_SILENT = 3,
    ALERT_VIBRATE_AND_RING = 4,
} AlertPattern;

/// GlobalModeSettings::ringOutput.
typedef enum RingOutput {
    RING_OUTPUT_SPEAKER = 0,
    RING_OUTPUT_HEADSET = 1,
    RING_OUTPUT_SPEAKER_AND_HEADSET = 2,
} RingOutput;

/// The user's own preferences: sounds, display and keypad.
typedef struct GlobalModeSettings {
    uint16_t speakerVolume;
    uint16_t handsetVolume;
    uint16_t headsetVolume;
    uint16_t dockSpeakerVolume;
    uint16_t dockRingVolume;
    uint16_t dockRingType;
    uint16_t brightness;
    uint16_t screenSaverTimeout;  ///< seconds
    uint16_t keypadLockTimeout;   ///< seconds; 0: the keypad never locks by itself
    uint8_t reserved1[2];
    int32_t anyKeyAnswer;
    char ringNames[CFG_RING_NAME_COUNT][CFG_RING_NAME_SIZE];  ///< file names; a line with none uses the default
    uint16_t ringVolume;
    uint16_t keypadTone;    ///< KeypadTone
    uint16_t alertPattern;  ///< AlertPattern
    uint16_t vibrateMode;
    uint16_t silentMode;
    uint8_t reserved2[2];
    int32_t ledIndicatorOff;
    int32_t ringOutput;  ///< RingOutput; the settings screens use only its low byte
} GlobalModeSettings;
static_assert(sizeof(GlobalModeSettings) == 268 && offsetof(GlobalModeSettings, ringNames) == 24 &&
                  offsetof(GlobalModeSettings, ringVolume) == 248 && offsetof(GlobalModeSettings, ringOutput) == 264,
              "shared layout");

/// Where logs go and how much each module says. Levels are those of syslog, 0 to 7.
typedef struct SyslogSettings {
    uint16_t fileSize;
    uint16_t fileCount;
    uint16_t destination;
    uint16_t debugTimer;
    uint32_t remoteServer;
    uint8_t reserved[2];
    uint16_t kernelLevel;
    uint16_t kernelConsoleLevel;
    uint16_t moduleLevels[CFG_SYSLOG_MODULE_COUNT];
    char filePath[64];
} SyslogSettings;
static_assert(sizeof(SyslogSettings) == 116 && offsetof(SyslogSettings, moduleLevels) == 18 &&
                  offsetof(SyslogSettings, filePath) == 52,
              "shared layout");

/// TMLXSettings::webAccess.
typedef enum WebAccess { WEB_ACCESS_FULL = 0, WEB_ACCESS_DISABLED = 1, WEB_ACCESS_READ_ONLY = 2 } WebAccess;

/// The call-signalling settings. The fallback router (WMBT) takes over when no call-control server answers.
typedef struct TMLXSettings {
    char serverNames[CFG_CALL_SERVER_COUNT][128];
    uint32_t serverAddresses[CFG_CALL_SERVER_COUNT];
    uint8_t reserved1[40];
    char fallbackName[128];
    uint32_t fallbackAddress;
    uint8_t reserved2[4];
    int32_t fallbackOption;
    uint8_t reserved3[4];
    char mlppIndication[64];
    char preemption[64];
    uint8_t reserved4[4];
    int32_t dscpCallControl;
    int32_t dscpConfiguration;
    int32_t dscpServices;
    char loadInformation[64];
    int32_t gratuitousArp;
    int32_t webAccess;  ///< WebAccess
    int32_t hasAdminPasswordTag;
} TMLXSettings;
static_assert(sizeof(TMLXSettings) == 1064 && offsetof(TMLXSettings, fallbackName) == 700 &&
                  offsetof(TMLXSettings, fallbackAddress) == 828 && offsetof(TMLXSettings, dscpCallControl) == 976 &&
                  offsetof(TMLXSettings, webAccess) == 1056,
              "shared layout");

/// UISettings::settingsAccess.
typedef enum SettingsAccess {
    SETTINGS_ACCESS_HIDDEN = 0,
    SETTINGS_ACCESS_FULL = 1,
    SETTINGS_ACCESS_RESTRICTED = 2,
} SettingsAccess;

/// What the administrator decides about the user interface.
typedef struct UISettings {
    int32_t backlightOn;
    uint8_t reserved1[4];
    int32_t settingsAccess;  ///< SettingsAccess
    int32_t disableSpeaker;
    int32_t disableSpeakerAndHeadset;
    char userLocaleName[33];
    char languageCode[6];
    char userLocaleVersion[33];
    char userLocaleCharset[33];
    char networkLocaleName[33];
    char networkLocaleVersion[33];
    uint8_t reserved2[1];
    int32_t dictionaryEncoding;
    int32_t newDictionaryEncoding;
    int32_t profileLocked[CFG_PROFILE_COUNT];
    char specialNumbers[17];
    uint8_t reserved3[7];
} UISettings;
static_assert(sizeof(UISettings) == 240 && offsetof(UISettings, languageCode) == 53 &&
                  offsetof(UISettings, networkLocaleName) == 125 && offsetof(UISettings, profileLocked) == 200,
              "shared layout");

/// Where the XML services live.
typedef struct URLSettings {
    char services[CFG_URL_SIZE];
    char directories[CFG_URL_SIZE];
    char authentication[CFG_URL_SIZE];
    char messages[CFG_URL_SIZE];
    char proxyServer[CFG_URL_SIZE];
    char information[CFG_URL_SIZE];
    char idle[CFG_URL_SIZE];
    uint8_t reserved1[1];
    int32_t idleTimeout;  ///< seconds
    char ppt[CFG_URL_SIZE];
    uint8_t reserved2[3];
} URLSettings;
static_assert(sizeof(URLSettings) == 2064 && offsetof(URLSettings, idleTimeout) == 1800, "shared layout");

/// SecuritySettings::deviceMode.
typedef enum DeviceSecurityMode {
    DEVICE_SECURITY_UNKNOWN = 0,
    DEVICE_SECURITY_NON_SECURE = 1,
    DEVICE_SECURITY_AUTHENTICATED = 2,
    DEVICE_SECURITY_ENCRYPTED = 3,
} DeviceSecurityMode;

/// The SecuritySettings::drqsAuthMode in which the user types an authentication string to enrol.
enum { CFG_DRQS_AUTH_BY_STRING = 1 };

/// The security mode, and the certificate-authority proxy (DRQS) that the telephone enrols with.
typedef struct SecuritySettings {
    int32_t deviceMode;  ///< DeviceSecurityMode
    int32_t fallbackSecure;
    int32_t drqsAuthMode;
    int32_t drqsPort;
    char drqsNodeName[129];
    uint8_t reserved[3];
    int32_t configEncrypted;
} SecuritySettings;
static_assert(sizeof(SecuritySettings) == 152 && offsetof(SecuritySettings, configEncrypted) == 148, "shared layout");

/// What fits no other section.
typedef struct MiscSettings {
    char greeting[15];
    char welcome[10];
    uint8_t reserved[3];
    int32_t languageChoice;
    int32_t hvrEnabled;  ///< link-layer discovery
    char adminPassword[64];
    int32_t messageWaitingIndicator;
    int32_t networkLed;
} MiscSettings;
static_assert(sizeof(MiscSettings) == 108 && offsetof(MiscSettings, languageChoice) == 28, "shared layout");

/// The bits of StatusInfo::callFlags.
enum { STATUS_CALL_ACTIVE = 1, STATUS_RTP_OUT = 2, STATUS_RTP_IN = 4, STATUS_VAD = 8 };

/// The bits of StatusInfo::powerSaveBlockers: work during which power management stays off.
enum {
    STATUS_CERT_GENERATION = 1,
    STATUS_FIRMWARE_UPDATE = 2,
    STATUS_DPM_INIT = 4,
    STATUS_PAC_PROVISION = 8,
};

/// WlanAssociation::encryption.
typedef enum WlanEncryption {
    WLAN_ENCRYPTION_NONE = 0,
    WLAN_ENCRYPTION_WEP = 1,
    WLAN_ENCRYPTION_TKIP = 2,
    WLAN_ENCRYPTION_AES = 3,
} WlanEncryption;

/// WlanAssociation::keyManagement.
typedef enum WlanKeyManagement {
    WLAN_AKM_OPEN = 0,
    WLAN_AKM_SHARED = 1,
    WLAN_AKM_AUTO_SWITCH = 2,
    WLAN_AKM_WPA = 3,
    WLAN_AKM_WPA_PSK = 4,
    WLAN_AKM_NONE = 5,
    WLAN_AKM_WPA2 = 6,
    WLAN_AKM_WPA2_PSK = 7,
} WlanKeyManagement;

/// What was agreed with the access point of the selected profile.
typedef struct WlanAssociation {
    int32_t securityMode;   ///< WlanSecurityMode
    int32_t encryption;     ///< WlanEncryption
    int32_t fastRoaming;    ///< above 0 while VZTR key management is in use
    int32_t keyManagement;  ///< WlanKeyManagement
} WlanAssociation;

/// The live state of the telephone. Each field has its own writer in config_status.h.
typedef struct StatusInfo {
    int32_t tftp[CFG_TFTP_STATUS_WORDS];
    int32_t selectedProfile;  ///< or CFG_NO_PROFILE
    uint32_t callFlags;
    int32_t rtpStreams;
    int32_t dspChannels;
    int32_t uiActive;
    int32_t tosValue;
    int32_t dspActive;
    uint32_t powerSaveBlockers;
    uint32_t loadServer;
    int32_t tspec[2];
    WlanAssociation association;
    int32_t dtimPeriod;
    char accessPointName[64];
    int32_t preserveSyslog;
    int32_t signalStrength;
    int32_t configDecrypt;
    int32_t wlanActiveUntilSeconds;  ///< on the real-time clock
    int32_t wlanActiveUntilNanoseconds;
    int32_t ledFirst[CFG_LED_COUNT];
    int32_t ledSecond[CFG_LED_COUNT];
    int32_t tryRoaming;
} StatusInfo;
static_assert(sizeof(StatusInfo) == 252 && offsetof(StatusInfo, selectedProfile) == 36 &&
                  offsetof(StatusInfo, association) == 80 && offsetof(StatusInfo, preserveSyslog) == 164 &&
                  offsetof(StatusInfo, ledFirst) == 184,
              "shared layout");

/// What the factory wrote about this telephone.
typedef struct MfgInfo {
    char productId[20];
    char versionId[4];
    char serialNumber[12];
    char usbDeviceAddress[52];  ///< with ':' between the bytes
    uint32_t hardware;
    uint8_t reserved[64];
} MfgInfo;
static_assert(sizeof(MfgInfo) == 156 && offsetof(MfgInfo, serialNumber) == 24 && offsetof(MfgInfo, hardware) == 88,
              "shared layout");

/// The bits of MfgVar::present.
typedef enum MfgElement {
    MFG_MAC_ADDRESS = 1,
    MFG_USB_VENDOR_ID = 2,
    MFG_USB_PRODUCT_ID = 4,
    MFG_WLAN_REGULATORY = 8,
    MFG_EXTRA_0 = 16,
    MFG_EXTRA_1 = 32,
    MFG_EXTRA_2 = 64,
    MFG_TEXT = 128,
} MfgElement;

/// The optional manufacturing elements.
typedef struct MfgVar {
    uint32_t present;  ///< MfgElement bits
    uint8_t macAddress[6];
    uint8_t reserved[2];
    uint32_t usbVendorId;
    uint32_t usbProductId;
    uint32_t wlanRegulatory;
    uint32_t extra[3];
    char text[16];
} MfgVar;
static_assert(sizeof(MfgVar) == 52 && offsetof(MfgVar, usbVendorId) == 12, "shared layout");

/// The bit of NetworkSettings::flags that says the TFTP servers come from the network profile.
enum { NETWORK_STATIC_TFTP = 0x10000 };

/// The live addressing of one interface, as the network daemons keep it in a file (config_files.h).
typedef struct NetworkSettings {
    uint8_t reserved1[4];
    uint32_t flags;
    uint32_t address;
    uint32_t subnetMask;
    uint32_t router;
    uint32_t dnsServers[2];
    uint8_t reserved2[24];
    uint32_t dhcpTftpServers[CFG_TFTP_SERVER_COUNT];
    uint32_t bootServer;
    uint32_t staticTftpServers[CFG_TFTP_SERVER_COUNT];
    uint8_t reserved3[4];
    uint32_t dhcpServer;
    uint8_t reserved4[28];
    char domainName[64];
    char hostName[64];
    char tftpServerName[64];
    char bootServerName[64];
} NetworkSettings;
static_assert(sizeof(NetworkSettings) == 364 && offsetof(NetworkSettings, dhcpTftpServers) == 52 &&
                  offsetof(NetworkSettings, dhcpServer) == 76 && offsetof(NetworkSettings, domainName) == 108,
              "shared layout");
