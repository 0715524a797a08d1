// The rows of the network, USB and WLAN screens, and the input card on which a row's value is typed.
#pragma once

#include "gui/apps/settings/presentation.h"
#include "gui/apps/settings/tag_values.h"

#include <span>

/// The bits of SettingTag::flags.
namespace RowFlag {
constexpr unsigned kYesNo = 0x1;
constexpr unsigned kReadOnly = 0x2;
constexpr unsigned kStaticAddress = 0x4;  ///< editable only while DHCP is off
constexpr unsigned kText = 0x8;
constexpr unsigned kAlternateTftp = 0x20;  ///< editable only with the alternate TFTP servers
constexpr unsigned kAlternateDns = 0x40;   ///< editable only with the alternate DNS servers
constexpr unsigned kHexadecimal = 0x80;
constexpr unsigned kMasked = 0x100;
}  // namespace RowFlag

/// One row of a configuration screen.
struct SettingTag {
    Tag tag;
    std::string_view entity;    ///< The card's name for the value, and the "var" of requests about the row.
    std::string_view variable;  ///< With "keys" appended, the card's name for the row's key card. Empty: not editable.
    unsigned flags;
    int maxLength = 0;  ///< 0 leaves the limit to the edit field.
};

/// The row that a request's "var" names, or null.
const SettingTag* SET_findRow(std::span<const SettingTag> table, Request request);

/// What the three kinds of input card differ in.
struct InputKind {
    Screen screen;
    std::string_view event;  ///< posted with "var" and "val" when the input is accepted
    std::string_view keysCard;
};

/// Opens an input card, whose entity "suggest" is the value that its edit field `field` starts with.
void SET_presentInput(Screen screen, const Href& card, std::string_view field, std::string_view value);

/// Notes what the user has typed into the input on the screen, for an application that is about to cover it.
void SET_keepTypedInput();

/// Puts up the input last opened again, with what the user had typed.
void SET_showInputAgain();

/// Opens the input card for a row. A masked row starts empty and its value stays out of the request.
void SET_showInput(const InputKind& kind, const SettingTag& row, std::string_view value);

/// Opens the input card for a plain number.
void SET_showNumberInput(const InputKind& kind, Phrase title, std::string_view variable, int value);

/// The typed text of a request, as the user meant it and at most 64 characters long.
std::optional<std::string> SET_typedValue(Request request);

/// Posts the input card's soft keys.
void SET_onInputHighlighted(Request request);

/// Switches the edit field between letters and digits.
void SET_toggleInputMode(Request request);

/// The address, in network byte order, of a text that is four decimal fields and nothing else.
std::optional<std::uint32_t> SET_parseDottedQuad(std::string_view text);

/// Whether a text is such an address.
bool SET_isDottedQuad(std::string_view text);

/// The address of a host as it is stored: 0 for the broadcast address and for a text that is no address.
std::uint32_t SET_hostAddress(std::string_view text);
