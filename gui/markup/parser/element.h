// What the parser tells the handler of an element, and the elements it knows.
#pragma once

#include <cstdint>
#include <string_view>

/// The elements. The value is the row in the grammar and in the handler table.
enum class Element : std::uint8_t {
    // Cards.
    StoreRoot,
    Btxml,
    Deck,
    Card,
    Status,
    Timer,
    CallTimer,
    Slider,
    Topbar,
    Image,
    Icon,
    Frame,
    Wrj,
    Title,
    Prompt,
    Br,
    Rj,
    Tall,
    Item,
    Window,
    Background,
    Keybindings,
    Update,
    Font,
    DateTime,
    Set,
    // XML service objects.
    ObjectRoot,
    Menu,
    IconMenu,
    IconFileMenu,
    IconItem,
    IconIndex,
    Index,
    Directory,
    GraphicMenu,
    GraphicFileMenu,
    TextObject,
    SoftKeyItem,
    ImageObject,
    ImageFile,
    ObjectPrompt,
    MenuItem,
    Name,
    Url,
    UrlDown,
    LocationX,
    LocationY,
    Position,
    Width,
    Height,
    Depth,
    Data,
    ObjectTitle,
    TextContent,
    InputItem,
    Input,
    DisplayName,
    QueryStringParam,
    InputFlags,
    DefaultValue,
    Telephone,
    // Any name that is not valid where it stands.
    Unknown
};
constexpr std::size_t kElementCount = static_cast<std::size_t>(Element::Unknown) + 1;

/// An event for a handler: one of the four below, or the attribute whose value was read.
enum class ElementEvent : std::int16_t {
    // Attributes.
    Align,
    Back,
    Backgnd,
    CallId,
    Code,
    Delay,
    Delimit,
    Flags,
    Fore,
    Form,
    Height,
    Hide,
    Highlight,
    Href,
    Id,
    InsIcon,
    Instruction,
    LineMenu,
    Max,
    MaxLen,
    Name,
    NFrame,
    OnHilite,
    OnPick,
    Scroll,
    Time,
    Type,
    Value,
    Width,
    Start = 1199,  ///< The element's name was read.
    End,           ///< The element ended.
    Text,          ///< A run of content, possibly empty.
    TagClosed      ///< The start tag ended.
};

/// Handles one event of one element. The text is terminated, and valid only during the call.
using ElementHandler = void (*)(ElementEvent event, std::string_view text);
