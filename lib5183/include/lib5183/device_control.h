// The telephone's power hardware: charger, battery level, accessories, vibrator, LED and display power.
//
// Unless it says otherwise, a function returns 0 or a DeviceError.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

typedef enum DeviceError {
    DEVICE_ERR_OPEN = -7,
    DEVICE_ERR_IOCTL = -8,
    DEVICE_ERR_CLOSE = -9,
    DEVICE_ERR_COMMAND = -10,
    DEVICE_ERR_VALUE = -11
} DeviceError;

/// What getGPIOStat is asked about, and its answers.
typedef enum GpioKind { GPIO_CHARGER = 0, GPIO_USB = 1, GPIO_DOCK = 2, GPIO_HEADSET = 3 } GpioKind;
enum { GPIO_USB_PRESENT = 3, GPIO_USB_ABSENT = 2, GPIO_DOCK_PRESENT = 0, GPIO_DOCK_ABSENT = 1 };

typedef enum ChargingStatus {
    CHARGING_STATUS_FULL = 2,
    CHARGING_STATUS_CHARGING = 7,
    CHARGING_STATUS_FAULT = 8,
    CHARGING_STATUS_PAUSED = 9,
    CHARGING_STATUS_NO_BATTERY = 10
} ChargingStatus;

enum { BATTERY_LEVEL_MAX = 5 };

/// The commands of devicePowerCtrl.
enum { DEVICE_POWER_VIBRATOR = 21, DEVICE_POWER_FIRST = 23, DEVICE_POWER_LAST = 30 };

/// The LEDs and modes of dm_led_ctrl.
enum { DM_LED_FIRST = 0x2000060, DM_LED_SECOND = 0x2000061 };
enum { DM_LED_OFF = 0, DM_LED_ON = 1 };

/// The boot environment flag, and its two values.
enum { ENV_BOOT_FLAG = 0x1000009A, ENV_FLAG_SET = 0x10000090, ENV_FLAG_CLEAR = 0x10000091 };

/// The items of lcmPowerCtrl.
enum { LCM_PANEL_POWER = 0x400036, LCM_BACKLIGHT_POWER = 0x100000B1, LCM_BACKLIGHT_LEVEL = 0x100000B3 };

/// The keys of GEvmgrVar's memory and semaphore come from this folder and these project characters.
#define GEVMGRVAR_KEY_PATH "/var/tmp"
enum { GEVMGRVAR_SHM_PROJECT = 'H', GEVMGRVAR_SEM_PROJECT = 'E' };

/// The event manager's shared block.
typedef struct GEvmgrVar {
    int32_t gpio[GPIO_HEADSET + 1];  ///< by GpioKind
    int32_t batteryLevel;
} GEvmgrVar;
static_assert(sizeof(GEvmgrVar) == 20 && offsetof(GEvmgrVar, batteryLevel) == 16, "GEvmgrVar layout");

/// Create and remove the block: the result of init_shstruct or rm_shstruct, or -1 when it has no keys.
int initGEvmgrVarStruct(void);
int rmGEvmgrVarStruct(void);

/// Issues one request to the power-management device.
int tps_ioctl(int command, void* argument);

/// Issues one request to the frame buffer.
int fb_ioctl(int command, void* argument);

/// 1 while external power is connected, else 0.
int IsBatteryChargerConeccted(void);

/// The state of a GpioKind (0 or 1 for the charger and the headset); -1 when it is not known.
int getGPIOStat(int kind);

/// Stores the state of a GpioKind in GEvmgrVar. Returns 0 or -1.
int setGPIOStat(int kind, int state);

/// The battery level, 0 to BATTERY_LEVEL_MAX; -1 when it cannot be read.
int getBatteryLevel(void);

/// Stores the battery level in GEvmgrVar. Returns 0 or -1.
int setBatteryLevel(int level);

/// The ChargingStatus; 0 when it cannot be read.
int getChargingStatus(void);

/// Sets the power mode of the WLAN chip.
int setWlanPowerMode(int mode);

/// Switches the vibrator or one of the power controls.
int devicePowerCtrl(int command, int value);

/// Hands three words to the vibrator.
int vibratorCtrl(int a, int b, int c);

/// Switches an LED off or on; with an off time it blinks.
int dm_led_ctrl(int led, int mode, int onTime, int offTime);

/// Writes the boot environment flag: ENV_FLAG_SET or ENV_FLAG_CLEAR.
int putEnvVariable(int value);

/// Reads ENV_BOOT_FLAG: ENV_FLAG_SET, ENV_FLAG_CLEAR or DEVICE_ERR_VALUE.
int getEnvVariable(int variable);

/// Switches the panel or the backlight (0 or 1), or sets the backlight's level.
int lcmPowerCtrl(int item, int value);

LIB5183_END_DECLS
