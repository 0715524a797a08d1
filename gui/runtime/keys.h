// The logical keys: what the key handler puts in a key message, whichever physical key produced it.
#pragma once

/// A logical key. The numbers travel in GUI messages and choose the key tone; a digit key's number is its digit.
enum class Key : int {
    Digit0 = 0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Star = 10,
    Pound = 11,
    Up = 18,
    Down = 19,
    Left = 20,
    Right = 21,
    VolumeUp = 22,
    VolumeDown = 23,
    SoftKey1 = 24,
    SoftKey2 = 25,
    SoftKey3 = 26,
    SoftKey4 = 27,
    HeadsetHook = 28,
    Select = 29,
    Headset = 30,
    Speaker = 31,
    Mute = 32,
    OnHook = 40,  ///< also the power key
    OffHook = 41,
    Flash = 42,
    HalfHook = 43,
    PushToTalk = 49,
};

/// A key's number. constexpr, so that it serves as a case label where keys and message kinds share a switch.
constexpr int keyCode(Key key)
{
    return static_cast<int>(key);
}

/// Whether a key is one of 0 to 9.
constexpr bool isDigitKey(Key key)
{
    return key >= Key::Digit0 && key <= Key::Digit9;
}

/// Whether a key is one of the twelve dialling keys: a digit, * or #.
constexpr bool isDialKey(Key key)
{
    return key >= Key::Digit0 && key <= Key::Pound;
}

/// Whether a key is volume up or volume down.
constexpr bool isVolumeKey(Key key)
{
    return key == Key::VolumeUp || key == Key::VolumeDown;
}

/// Whether a key is the left or the right soft key.
constexpr bool isSoftKey(Key key)
{
    return key == Key::SoftKey1 || key == Key::SoftKey2;
}
