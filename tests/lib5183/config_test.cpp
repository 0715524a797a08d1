#include "lib5183/config.h"

#include "base/build_variant.h"
#include "lib5183/config_segment.h"
#include "tests/support/raw_config_test.h"

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr int kSelectedProfile = 8556 + 36;

/// A section, read and written as bytes.
struct Section {
    int offset;
    std::size_t size;
    int semaphore;
    std::uint32_t event;
    std::function<int(std::string&)> get;
    std::function<int(const std::string&)> set;
};

template <typename Record>
Section section(int offset, std::size_t size, int semaphore, std::uint32_t event, int (*get)(Record*),
                int (*set)(const Record*))
{
    const auto getBytes = [get](std::string& bytes) {
        Record record = {};
        const int result = get(&record);
        bytes = bytesOf(record);
        return result;
    };
    const auto setBytes = [set](const std::string& bytes) {
        const auto record = recordOf<Record>(bytes);
        return set(&record);
    };
    return {offset, size, semaphore, event, getBytes, setBytes};
}

const Section kMisc = section(4, 108, 4, 5, getMiscSettings, setMiscSettings);
const Section kGlobalWlan = section(2976, 8, 1, 27, getGlobalWlanConfig, setGlobalWlanConfig);
const Section kUsb = section(3560, 64, 12, 13, getUSBSettings, setUSBSettings);
const Section kMode = section(3624, 268, 13, 25, getGlobalModeSettings, setGlobalModeSettings);
const Section kSyslog = section(4712, 116, 6, 7, getSyslogSettings, setSyslogSettings);
const Section kTmlx = section(4828, 1064, 3, 4, getTMLXSettings, setTMLXSettings);
const Section kUi = section(5892, 240, 7, 8, getUISettings, setUISettings);
const Section kUrls = section(6132, 2064, 8, 9, getURLSettings, setURLSettings);
const Section kSecurity = section(8196, 152, 9, 10, getSecuritySettings, setSecuritySettings);
const Section kWlan = section(112, 716, 0, 2, getSelectedWlanProfile, setSelectedWlanProfile);
const Section kNetwork = section(2984, 144, 2, 3, getSelectedNetworkProfile, setSelectedNetworkProfile);

using ConfigTest = RawConfigTest;

TEST_F(ConfigTest, EachSectionIsStoredInItsPlaceAndAnnouncedOnlyWhenItChanges)
{
    for (const Section* s :
         {&kMisc, &kGlobalWlan, &kUsb, &kMode, &kSyslog, &kTmlx, &kUi, &kUrls, &kSecurity, &kWlan, &kNetwork}) {
        SCOPED_TRACE(s->offset);
        std::string record(s->size, '\0');
        record.front() = 1;
        record.back() = 'z';
        const std::string expected = peek(0, 8812).replace(s->offset, s->size, record);

        EXPECT_EQ(s->set(record), 1);
        EXPECT_EQ(peek(0, 8812), expected);
        EXPECT_EQ(takeMessages(), wordBytes({1, 16, s->event, s == &kWlan, 0, 0}));
        EXPECT_EQ(semctl(semaphores, s->semaphore, GETPID), getpid()) << "its own lock was used";

        EXPECT_EQ(s->set(record), 1);
        EXPECT_EQ(takeMessages(), "");
        std::string read;
        EXPECT_EQ(s->get(read), 1);
        EXPECT_EQ(read, record);
    }
    EXPECT_EQ(readFile("/etc/syslog.cfg"), peek(4712, 116));
}

TEST_F(ConfigTest, ASectionCanBeStoredAndLockedByItsNumber)
{
    for (const Section* s : {&kMisc, &kGlobalWlan, &kUsb, &kMode, &kSyslog, &kTmlx, &kUi, &kUrls, &kSecurity}) {
        SCOPED_TRACE(s->offset);
        const std::string record(s->size, 'r');
        EXPECT_EQ(setCfgData(record.data(), s->semaphore), 1);
        EXPECT_EQ(peek(s->offset, s->size), record);
        EXPECT_EQ(takeMessages(), wordBytes({1, 16, s->event, 0, 0, 0}));
    }
    EXPECT_EQ(setCfgData("", 5), 1);
    EXPECT_THAT(logText(), HasSubstr("Unknown data type specified 5"));

    cleanup();
    EXPECT_EQ(cfg_lock(7), 1);
    EXPECT_EQ(semctl(semaphores, 7, GETVAL), 0);
    EXPECT_EQ(cfg_unlock(7), 1);
    EXPECT_EQ(semctl(semaphores, 7, GETVAL), 1);
    EXPECT_EQ(cfg_lock(14), 0);
}

TEST_F(ConfigTest, ProfilesGoByIndexOrBySelection)
{
    pokeWord(kSelectedProfile, 2);
    const WlanProfile office = recordOf<WlanProfile>("office");
    EXPECT_EQ(setWlanProfile(&office, 2), 1);
    EXPECT_EQ(peek(112 + 2 * 716, 6), "office");
    EXPECT_EQ(takeMessages(), wordBytes({1, 16, 2, 1, 2, 0}));
    WlanProfile read = {};
    EXPECT_EQ(getWlanProfile(&read, 7), 1);
    EXPECT_STREQ(read.name, "office");

    const NetworkProfile fixed = recordOf<NetworkProfile>("\1");
    EXPECT_EQ(setNetworkProfile(&fixed, 3), 1);
    EXPECT_EQ(peek(2984 + 3 * 144, 1), "\1");
    EXPECT_EQ(takeMessages(), wordBytes({1, 16, 0, 0, 0, 0}));
    EXPECT_EQ(setNetworkProfile(&fixed, 4), 0);
    EXPECT_EQ(setWlanProfile(&office, 4), 0);

    for (const int none : {-1, 4}) {
        pokeWord(kSelectedProfile, none);
        EXPECT_EQ(getSelectedWlanProfile(&read), 1);
        EXPECT_STREQ(read.name, "office");
        EXPECT_EQ(setSelectedWlanProfile(&office), 0);
        EXPECT_EQ(setSelectedNetworkProfile(&fixed), 0);
    }
    EXPECT_EQ(takeMessages(), "");
}

TEST_F(ConfigTest, VolumesOutOfRangeReadAsTheMiddleOfTheirRange)
{
    const std::string stored("\x09\0\x06\0\x07\0\x0A\0\x0C\0", 10);
    poke(3624, stored);
    poke(3624 + 248, "\x07");
    std::string read;
    ASSERT_EQ(kMode.get(read), 1);
    EXPECT_EQ(read.substr(0, 10), std::string("\3\0\6\0\3\0\x0A\0\5\0", 10));
    EXPECT_EQ(read[248], 3);
    EXPECT_EQ(peek(3624, 10), stored);
}

TEST_F(ConfigTest, UsbUnderDhcpShowsTheLiveAddress)
{
    poke(3560, wordBytes({0, 11, 22}));
    std::string read;
    EXPECT_EQ(kUsb.get(read), 0);
    EXPECT_EQ(read.substr(0, 12), wordBytes({0, 11, 22}));
    writeFile("/etc/dhcpc/usb0.cfg", zeroPadded(wordBytes({0, 0, 33, 44}), 364));
    EXPECT_EQ(kUsb.get(read), 1);
    EXPECT_EQ(read.substr(0, 12), wordBytes({0, 33, 44}));
}

TEST_F(ConfigTest, ManufacturingElementsAreChosenByOneBit)
{
    poke(8348 + 24, "SN1");
    MfgInfo info;
    ASSERT_EQ(getMfgInfo(&info), 1);
    EXPECT_STREQ(info.serialNumber, "SN1");

    poke(8504, wordBytes({0x1FF & ~4}) + "mmmmmm..2222444488881616323264640123456789abcdef");
    const std::pair<int, std::string> cases[] = {
        {1, "mmmmmm"}, {2, "2222"},  {4, ""},      {8, "8888"},
        {16, "1616"},  {32, "3232"}, {64, "6464"}, {128, zeroPadded("0123456789abcde", 16)},
        {3, ""},       {256, ""}};
    for (const auto& [bit, expected] : cases) {
        std::string out(20, '-');
        EXPECT_EQ(getMfgInfoElem(bit, out.data()), !expected.empty()) << bit;
        EXPECT_EQ(out, expected + std::string(20 - expected.size(), '-'));
    }
}

TEST_F(ConfigTest, ALockThatIsGoneFailsAndChangesNothing)
{
    std::string read;
    ASSERT_EQ(kMisc.get(read), 1);
    semctl(semaphores, 0, IPC_RMID);
    EXPECT_EQ(kMisc.set("x"), 0);
    EXPECT_EQ(peek(4, 1), zeroPadded("", 1));
    EXPECT_THAT(logText(), HasSubstr("Failed to get cfg token"));

    EXPECT_EQ(cleanup(), 1);
    EXPECT_EQ(kMisc.get(read), 0);
    EXPECT_THAT(logText(), HasSubstr("libcfg semget failed"));
}

TEST_F(RootTest, WithoutTheSegmentEveryAccessFails)
{
    UISettings settings = recordOf<UISettings>("\7");
    EXPECT_EQ(getUISettings(&settings), 0);
    EXPECT_EQ(settings.backlightOn, 7);
    EXPECT_EQ(setUISettings(&settings), 0);
    EXPECT_EQ(getMfgInfoElem(1, &settings), -1);
    EXPECT_THAT(logText(), HasSubstr("Unable to initialize the shared memory"));
}

/// The smallest record that passes.
std::string validRecord(const Section& s)
{
    std::string record(s.size, '\0');
    if (&s == &kWlan)
        record.replace(124, 4, wordBytes({1'000'000}));
    if (&s == &kSyslog)
        record.replace(0, 3, std::string("\x0A\0\1", 3));
    if (&s == &kSecurity)
        record[0] = 1;
    return record;
}

struct Field {
    const Section* section;
    int offset;
    std::string good;
    std::string bad;
    const char* name;
};

Field number(const Section& s, int offset, std::uint32_t good, std::uint32_t bad, const char* name, int width = 4)
{
    return {&s, offset, wordBytes({good}).substr(0, width), wordBytes({bad}).substr(0, width), name};
}

Field flag(const Section& s, int offset, const char* name)
{
    return number(s, offset, 1, 2, name);
}

Field half(const Section& s, int offset, std::uint32_t most, const char* name)
{
    return number(s, offset, most, most + 1, name, 2);
}

Field text(const Section& s, int offset, std::size_t most, const char* name)
{
    return {&s, offset, std::string(most, '~'), std::string(most + 1, '~'), name};
}

Field address(const Section& s, int offset, const char* name)
{
    return {&s, offset, "\xDF\xFF\xFF\xFF", "\xE0\1\1\1", name};
}

Field url(int offset, const char* name)
{
    return {&kUrls, offset, "http://a", "HTTP://a", name};
}

std::vector<Field> validatedFields()
{
    return {
        text(kMisc, 0, 14, "misc greeting msg"),
        {&kMisc, 15, "a b", "a\x80", "misc welcome msg"},
        number(kMisc, 28, 3, 4, "misc language choice"),
        flag(kMisc, 32, "misc hvr enabled"),
        text(kMisc, 36, 63, "misc admin password"),
        flag(kMisc, 100, "misc mwi enabled"),
        flag(kMisc, 104, "misc network led enabled"),
        text(kWlan, 0, 63, "wlan profile name"),
        flag(kWlan, 64, "wlan profile enabled"),
        number(kWlan, 76, 5, 6, "wlan profile ag mode"),
        number(kWlan, 80, 32, 33, "wlan profile ssid ssid length"),
        text(kWlan, 84, 31, "wlan profile ssid ssid"),
        flag(kWlan, 116, "wlan profile single ap"),
        number(kWlan, 120, 4, -1, "wlan profile voice psp"),
        number(kWlan, 124, 54'000'000, 999'999, "wlan profile min phy rate"),
        {&kWlan, 128, std::string(bytesOf(7.8F)), std::string(bytesOf(8.0F)), "wlan profile surplus bandwidth"},
        number(kWlan, 136, 6, 7, "wlan profile wlan security mode"),
        text(kWlan, 140, 63, "wlan profile username"),
        text(kWlan, 204, 63, "wlan profile password"),
        text(kWlan, 268, 63, "wlan profile passphrase"),
        flag(kWlan, 336, "wlan profile static key style"),
        number(kWlan, 340, 4, 5, "wlan profile tx key"),
        flag(kNetwork, 0, "network profile use static dhcp"),
        flag(kNetwork, 4, "network profile use static tftp"),
        flag(kNetwork, 8, "network profile modifiable"),
        number(kNetwork, 12, 1, 0x01000000, "network profile ip"),
        address(kNetwork, 36, "network profile gateway ip"),
        address(kNetwork, 44, "network profile tftp ip"),
        address(kNetwork, 76, "network profile dns ip"),
        text(kNetwork, 80, 63, "network profile domain name"),
        flag(kUsb, 0, "usb use static dhcp"),
        address(kUsb, 4, "usb ip"),
        address(kUsb, 28, "usb gateway ip"),
        address(kUsb, 60, "usb dns ip"),
        half(kMode, 0, 6, "gmode speaker volume"),
        half(kMode, 2, 6, "gmode handset volume"),
        half(kMode, 4, 6, "gmode headset volume"),
        half(kMode, 6, 10, "gmode doc speaker volume"),
        half(kMode, 8, 10, "gmode doc ring volume"),
        half(kMode, 12, 15, "gmode lcd brightness"),
        half(kMode, 14, 120, "gmode screen saver timeout"),
        half(kMode, 16, 120, "gmode auto keypadpad lock timeout"),
        flag(kMode, 20, "gmode any key answer"),
        text(kMode, 216, 31, "gmode ring type"),
        half(kMode, 248, 6, "gmode ring volume"),
        half(kMode, 252, 4, "gmode alert pattern"),
        half(kMode, 254, 1, "gmode vibrate mode"),
        half(kMode, 256, 1, "gmode silent mode"),
        flag(kMode, 260, "gmode LED indicator off"),
        half(kSyslog, 0, 200, "syslog file size"),
        half(kSyslog, 2, 9, "syslog num files"),
        half(kSyslog, 4, 4, "syslog destination"),
        address(kSyslog, 8, "syslog remote addr"),
        half(kSyslog, 14, 7, "syslog kernel level"),
        half(kSyslog, 16, 7, "syslog kernel console level"),
        half(kSyslog, 50, 7, "syslog network svc level"),
        text(kTmlx, 512, 127, "tmlx velmara name"),
        address(kTmlx, 656, "tmlx velmara ip"),
        text(kTmlx, 700, 127, "tmlx wmbt reference name"),
        address(kTmlx, 828, "tmlx wmbt reference ip"),
        number(kTmlx, 836, 2, 3, "tmlx wmbt reference option"),
        text(kTmlx, 844, 63, "tmlx mlpp indication satus"),
        text(kTmlx, 908, 63, "tmlx preemption"),
        number(kTmlx, 976, 255, 256, "tmlx dscp for qx2 device"),
        number(kTmlx, 980, 255, 256, "tmlx dscp for tmlx phone config"),
        number(kTmlx, 984, 255, 256, "tmlx dscp for tmlx phone services"),
        text(kTmlx, 988, 63, "tmlx load information"),
        flag(kTmlx, 1052, "tmlx g enabled garp"),
        number(kTmlx, 1056, 2, 3, "tmlx web access"),
        flag(kTmlx, 1060, "tmlx admin password tag exists"),
        flag(kUi, 0, "ui backlight on"),
        flag(kUi, 8, "ui settings access"),
        flag(kUi, 12, "ui disable speaker"),
        flag(kUi, 16, "ui disable speaker and headset"),
        text(kUi, 20, 32, "ui user locale name"),
        text(kUi, 53, 5, "ui lang code"),
        text(kUi, 59, 32, "ui user locale version"),
        text(kUi, 92, 32, "ui user locale win char set"),
        text(kUi, 125, 32, "ui network locale name"),
        text(kUi, 158, 32, "ui network locale version"),
        flag(kUi, 192, "ui dict encoding"),
        flag(kUi, 196, "ui new dict encoding"),
        flag(kUi, 212, "ui lock wlan profile"),
        text(kUi, 216, 16, "ui special numbers"),
        url(0, "url ser url"),
        url(257, "url dir url"),
        url(514, "url auth url"),
        url(771, "url msg url"),
        url(1028, "url proxy server url"),
        url(1285, "url information url"),
        url(1542, "url idle url"),
        url(1804, "url ppt url"),
        number(kUrls, 1800, 9, -1, "url idle timeout"),
        number(kSecurity, 0, 3, 0, "sec device security mode"),
        flag(kSecurity, 4, "sec wmbt is secure"),
        number(kSecurity, 8, 3, 4, "sec drqs auth mode"),
        text(kSecurity, 16, 128, "sec drqs process node name"),
        flag(kSecurity, 148, "sec is cfg encrypted"),
    };
}

TEST_F(ConfigTest, ABadFieldIsNamedInTheLogAndStoredAllTheSame)
{
    for (const Field& field : validatedFields()) {
        SCOPED_TRACE(field.name);
        const Section& s = *field.section;
        const std::size_t logged = logText().size();
        s.set(validRecord(s).replace(field.offset, field.good.size(), field.good));
        EXPECT_THAT(logText().substr(logged), Not(HasSubstr("validation failed")));

        EXPECT_EQ(s.set(validRecord(s).replace(field.offset, field.bad.size(), field.bad)), 1);
        EXPECT_EQ(peek(s.offset + field.offset, field.bad.size()), field.bad);
        const std::string line = std::string(" settings validation failed: config ") + field.name + "\n";
        EXPECT_EQ(logText().find(line, logged) != std::string::npos, !kSecondBuild);
        takeMessages();
    }
}

}  // namespace
