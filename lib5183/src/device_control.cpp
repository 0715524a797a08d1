#include "lib5183/device_control.h"

#include "base/build_variant.h"
#include "base/scope.h"
#include "lib5183/src/held_block.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <array>
#include <optional>
#include <syslog.h>

namespace {

/// The driver may touch four words, whatever the request.
using PowerWords = std::array<int32_t, 4>;

constexpr int32_t kConnectionBits = 0xF;

enum LedState : int32_t { kLedBlinking = 1, kLedOff = 2, kLedSteady = 3 };

static_assert(+DEVICE_POWER_VIBRATOR == +kPowerVibrator && +DEVICE_POWER_FIRST == +kPowerFirstControl &&
              +DEVICE_POWER_LAST == +kPowerLastControl);

int deviceRequest(const char* path, int command, void* argument)
{
    UniqueFd device(plat_open(path, O_RDWR));
    if (!device)
        return DEVICE_ERR_OPEN;
    if (plat_ioctl(device.get(), static_cast<unsigned>(command), argument) < 0)
        return DEVICE_ERR_IOCTL;
    return close(device.release()) == 0 ? 0 : DEVICE_ERR_CLOSE;
}

int sendPowerWords(int command, PowerWords words)
{
    return tps_ioctl(command, words.data());
}

std::optional<int32_t> readPowerWord(int command)
{
    PowerWords words = {};
    return tps_ioctl(command, words.data()) == 0 ? std::optional(words[0]) : std::nullopt;
}

/// Whether power comes in by way of `source`. lib5183-b wants no other source beside it.
bool isPoweredBy(int32_t connections, int32_t source)
{
    const int32_t wanted = kExternalPower | source;
    return (connections & (kSecondBuild ? kConnectionBits : wanted)) == wanted;
}

int connectionState(int kind)
{
    const std::optional<int32_t> answer = readPowerWord(kPowerGetConnections);
    const int32_t connections = answer.value_or(0) & kConnectionBits;
    if (!kSecondBuild && kind != GPIO_CHARGER)
        plat_log(LOG_INFO, kind == GPIO_USB ? "**** usb stat: %x ***\n" : "**** dock stat: %x ***\n", connections);
    if (!answer)
        return -1;
    if (kind == GPIO_USB)
        return isPoweredBy(connections, kUsbConnected) ? GPIO_USB_PRESENT : GPIO_USB_ABSENT;
    if (kind == GPIO_DOCK)
        return isPoweredBy(connections, kDockConnected) ? GPIO_DOCK_PRESENT : GPIO_DOCK_ABSENT;
    return isPoweredBy(connections, 0);
}

/// GEvmgrVar's keys; a failure is logged on behalf of the caller.
std::optional<BlockId> findEventBlock(int line = __builtin_LINE(), const char* function = __builtin_FUNCTION())
{
    const key_t shmKey = plat_fileKey(GEVMGRVAR_KEY_PATH, GEVMGRVAR_SHM_PROJECT);
    const key_t semKey = plat_fileKey(GEVMGRVAR_KEY_PATH, GEVMGRVAR_SEM_PROJECT);
    if (shmKey != -1 && semKey != -1)
        return BlockId{shmKey, sizeof(GEvmgrVar), semKey};
    plat_log(LOG_DEBUG, "%m@%d [%s:%s]\n", line, function, "libevmgr");
    return std::nullopt;
}

int readEventWord(const std::optional<BlockId>& block, int offset)
{
    int32_t value = 0;
    return block && readBlockField(*block, FIELD_INT, offset, &value) == 0 ? value : -1;
}

int writeEventWord(const std::optional<BlockId>& block, int offset, int value)
{
    return block ? writeBlockNumber(*block, FIELD_INT, offset, value) : -1;
}

int gpioOffset(int kind)
{
    return static_cast<int>(offsetof(GEvmgrVar, gpio) + sizeof(int32_t) * static_cast<unsigned>(kind));
}

int switchDisplay(int value, int offRequest, int onRequest)
{
    return value == 0 || value == 1 ? fb_ioctl(value ? onRequest : offRequest, nullptr) : DEVICE_ERR_COMMAND;
}

}  // namespace

int initGEvmgrVarStruct(void)
{
    const auto block = findEventBlock();
    return block ? createBlock(*block) : -1;
}

int rmGEvmgrVarStruct(void)
{
    const auto block = findEventBlock();
    return block ? removeBlock(*block) : -1;
}

int tps_ioctl(int command, void* argument)
{
    return deviceRequest(kPowerDevice, command, argument);
}

int fb_ioctl(int command, void* argument)
{
    return deviceRequest(kFrameBufferDevice, command, argument);
}

int IsBatteryChargerConeccted(void)
{
    const int32_t connections = readPowerWord(kPowerGetConnections).value_or(0) & kConnectionBits;
    plat_log(LOG_INFO, "IsBatteryChargerConeccted :connect stat=%x\n", connections);
    return connections & kExternalPower;
}

int getGPIOStat(int kind)
{
    if (kind == GPIO_HEADSET)
        return readEventWord(findEventBlock(), gpioOffset(kind));
    return kind >= GPIO_CHARGER && kind <= GPIO_DOCK ? connectionState(kind) : -1;
}

int setGPIOStat(int kind, int state)
{
    return kind >= GPIO_CHARGER && kind <= GPIO_HEADSET ? writeEventWord(findEventBlock(), gpioOffset(kind), state)
                                                        : -1;
}

int getBatteryLevel(void)
{
    return readEventWord(findEventBlock(), offsetof(GEvmgrVar, batteryLevel));
}

int setBatteryLevel(int level)
{
    return writeEventWord(findEventBlock(), offsetof(GEvmgrVar, batteryLevel), level);
}

int getChargingStatus(void)
{
    return readPowerWord(kPowerGetCharging).value_or(0);
}

int setWlanPowerMode(int mode)
{
    const int result = sendPowerWords(kPowerWlanMode, {mode});
    if (result != 0)
        plat_log(LOG_ERR, "Failed to change WLAN Power Mode[%d]\n", result);
    return result;
}

int devicePowerCtrl(int command, int value)
{
    const bool known =
        command == DEVICE_POWER_VIBRATOR || (command >= DEVICE_POWER_FIRST && command <= DEVICE_POWER_LAST);
    return known ? sendPowerWords(command, {value}) : DEVICE_ERR_COMMAND;
}

int vibratorCtrl(int a, int b, int c)
{
    return sendPowerWords(kPowerVibrator, {a, b, c});
}

int dm_led_ctrl(int led, int mode, int onTime, int offTime)
{
    const int32_t index = led == DM_LED_SECOND ? 1 : 0;
    if (mode == DM_LED_OFF)
        return sendPowerWords(kPowerLed, {index, kLedOff});
    if (mode != DM_LED_ON)
        return 0;
    if (offTime == 0)
        return sendPowerWords(kPowerLed, {index, kLedSteady});
    return sendPowerWords(kPowerLed, {index, kLedBlinking, onTime, offTime});
}

int putEnvVariable(int value)
{
    if (value != ENV_FLAG_SET && value != ENV_FLAG_CLEAR)
        return DEVICE_ERR_VALUE;
    return sendPowerWords(kPowerSetBootFlag, {value == ENV_FLAG_SET ? 1 : 0});
}

int getEnvVariable(int variable)
{
    switch (variable == ENV_BOOT_FLAG ? readPowerWord(kPowerGetBootFlag).value_or(-1) : -1) {
    case 0: return ENV_FLAG_CLEAR;
    case 1: return ENV_FLAG_SET;
    default: return DEVICE_ERR_VALUE;
    }
}

int lcmPowerCtrl(int item, int value)
{
    switch (item) {
    case LCM_PANEL_POWER: return switchDisplay(value, kDisplayPanelOff, kDisplayPanelOn);
    case LCM_BACKLIGHT_POWER: return switchDisplay(value, kDisplayBacklightOff, kDisplayBacklightOn);
    case LCM_BACKLIGHT_LEVEL: return fb_ioctl(kDisplayBrightness, &value);
    default: return DEVICE_ERR_COMMAND;
    }
}
