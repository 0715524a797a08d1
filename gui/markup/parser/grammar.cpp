#include "gui/markup/parser/grammar.h"

#include <array>
#include <span>

namespace {

template <typename Meaning>
struct Keyword {
    std::string_view name;
    Meaning meaning;
};
using Attribute = Keyword<ElementEvent>;
using Child = Keyword<Element>;

namespace attribute {
using Is = ElementEvent;

constexpr Attribute kDeck[] = {{"id", Is::Id}};
constexpr Attribute kCard[] = {
    {"id", Is::Id}, {"href", Is::Href}, {"insicon", Is::InsIcon}, {"instruction", Is::Instruction}};
constexpr Attribute kTimer[] = {{"value", Is::Value}, {"href", Is::Href}};
constexpr Attribute kCallTimer[] = {{"value", Is::Value}, {"callid", Is::CallId}};
constexpr Attribute kSlider[] = {{"id", Is::Id}, {"value", Is::Value}, {"max", Is::Max}};
constexpr Attribute kTopbar[] = {{"name", Is::Name}, {"time", Is::Time}};
constexpr Attribute kImage[] = {{"width", Is::Width}, {"height", Is::Height}, {"align", Is::Align}, {"href", Is::Href}};
constexpr Attribute kIcon[] = {{"id", Is::Id}, {"nframe", Is::NFrame}, {"delay", Is::Delay}};
constexpr Attribute kItem[] = {{"type", Is::Type},   {"name", Is::Name},     {"value", Is::Value},
                               {"flags", Is::Flags}, {"onpick", Is::OnPick}, {"onhilite", Is::OnHilite},
                               {"id", Is::Id},       {"maxlen", Is::MaxLen}, {"hide", Is::Hide}};
constexpr Attribute kWindow[] = {{"width", Is::Width},       {"scroll", Is::Scroll},       {"href", Is::Href},
                                 {"onhilite", Is::OnHilite}, {"height", Is::Height},       {"linemenu", Is::LineMenu},
                                 {"backgnd", Is::Backgnd},   {"highlight", Is::Highlight}, {"delimit", Is::Delimit}};
constexpr Attribute kBackground[] = {{"href", Is::Href}};
constexpr Attribute kFont[] = {{"fore", Is::Fore}, {"back", Is::Back}, {"code", Is::Code}};
constexpr Attribute kDateTime[] = {{"form", Is::Form}, {"value", Is::Value}};
constexpr Attribute kSet[] = {{"name", Is::Name}, {"value", Is::Value}};
}  // namespace attribute

namespace child {
using Is = Element;

constexpr Child kStoreRoot[] = {{"btxml", Is::StoreRoot}, {"deck", Is::StoreRoot}, {"card", Is::StoreRoot}};
constexpr Child kBtxml[] = {{"btxml", Is::Btxml}, {"deck", Is::Deck}, {"card", Is::Card}};
constexpr Child kDeck[] = {{"card", Is::Card},
                           {"NorvoIPPhoneMenu", Is::Menu},
                           {"NorvoIPPhoneIconMenu", Is::IconMenu},
                           {"NorvoIPPhoneIconFileMenu", Is::IconFileMenu},
                           {"NorvoIPPhoneInput", Is::Input},
                           {"NorvoIPPhoneGraphicMenu", Is::GraphicMenu},
                           {"NorvoIPPhoneGraphicFileMenu", Is::GraphicFileMenu},
                           {"NorvoIPPhoneImage", Is::ImageObject},
                           {"NorvoIPPhoneImageFile", Is::ImageFile},
                           {"NorvoIPPhoneText", Is::TextObject},
                           {"NorvoIPPhoneDirectory", Is::Directory}};
constexpr Child kCard[] = {{"timer", Is::Timer},
                           {"topbar", Is::Topbar},
                           {"status", Is::Status},
                           {"window", Is::Window},
                           {"keybindings", Is::Keybindings},
                           {"background", Is::Background},
                           {"update", Is::Update},
                           {"set", Is::Set}};
constexpr Child kStatus[] = {{"icon", Is::Icon}};
constexpr Child kTitle[] = {{"icon", Is::Icon}, {"image", Is::Image},   {"font", Is::Font},
                            {"rj", Is::Rj},     {"date", Is::DateTime}, {"time", Is::DateTime}};
constexpr Child kPrompt[] = {{"icon", Is::Icon}, {"font", Is::Font}};
constexpr Child kItem[] = {{"icon", Is::Icon}, {"font", Is::Font}, {"wrj", Is::Wrj},      {"image", Is::Image},
                           {"br", Is::Br},     {"rj", Is::Rj},     {"date", Is::DateTime}};
constexpr Child kWindow[] = {
    {"item", Is::Item},     {"icon", Is::Icon},     {"frame", Is::Frame},         {"wrj", Is::Wrj},
    {"image", Is::Image},   {"title", Is::Title},   {"prompt", Is::Prompt},       {"br", Is::Br},
    {"rj", Is::Rj},         {"tall", Is::Tall},     {"calltimer", Is::CallTimer}, {"font", Is::Font},
    {"slider", Is::Slider}, {"date", Is::DateTime}, {"time", Is::DateTime}};
constexpr Child kBackground[] = {{"prompt", Is::Prompt}, {"font", Is::Font},    {"icon", Is::Icon},
                                 {"image", Is::Image},   {"br", Is::Br},        {"rj", Is::Rj},
                                 {"date", Is::DateTime}, {"time", Is::DateTime}};
constexpr Child kKeybindings[] = {{"item", Is::Item}};
constexpr Child kUpdate[] = {{"item", Is::Item}, {"slider", Is::Slider}};
constexpr Child kFont[] = {{"br", Is::Br},     {"rj", Is::Rj},         {"calltimer", Is::CallTimer},
                           {"icon", Is::Icon}, {"date", Is::DateTime}, {"time", Is::DateTime}};
constexpr Child kObjectRoot[] = {{"NorvoIPPhoneMenu", Is::Menu},
                                 {"NorvoIPPhoneIconMenu", Is::Menu},
                                 {"NorvoIPPhoneInput", Is::Input},
                                 {"NorvoIPPhoneGraphicMenu", Is::GraphicMenu},
                                 {"NorvoIPPhoneGraphicFileMenu", Is::GraphicFileMenu},
                                 {"NorvoIPPhoneImage", Is::ImageObject},
                                 {"NorvoIPPhoneImageFile", Is::ImageFile},
                                 {"NorvoIPPhoneText", Is::TextObject},
                                 {"NorvoIPPhoneDirectory", Is::Directory}};
constexpr Child kMenu[] = {{"Prompt", Is::ObjectPrompt},
                           {"Title", Is::ObjectTitle},
                           {"MenuItem", Is::MenuItem},
                           {"SoftKeyItem", Is::SoftKeyItem},
                           {"DirectoryEntry", Is::MenuItem}};
constexpr Child kIconMenu[] = {{"Prompt", Is::ObjectPrompt}, {"Title", Is::ObjectTitle},
                               {"MenuItem", Is::MenuItem},   {"DirectoryEntry", Is::MenuItem},
                               {"IconItem", Is::IconItem},   {"SoftKeyItem", Is::SoftKeyItem}};
constexpr Child kIconItem[] = {{"Index", Is::Index}, {"Width", Is::Width}, {"Height", Is::Height},
                               {"Depth", Is::Depth}, {"Data", Is::Data},   {"URL", Is::Url}};
constexpr Child kGraphicMenu[] = {
    {"Prompt", Is::ObjectPrompt}, {"MenuItem", Is::MenuItem},   {"SoftKeyItem", Is::SoftKeyItem},
    {"LocationX", Is::LocationX}, {"LocationY", Is::LocationY}, {"URL", Is::Url},
    {"Width", Is::Width},         {"Height", Is::Height},       {"Depth", Is::Depth},
    {"Data", Is::Data},           {"Title", Is::ObjectTitle}};
constexpr Child kGraphicFileMenu[] = {{"Prompt", Is::ObjectPrompt},     {"MenuItem", Is::MenuItem},
                                      {"SoftKeyItem", Is::SoftKeyItem}, {"LocationX", Is::LocationX},
                                      {"LocationY", Is::LocationY},     {"URL", Is::Url},
                                      {"Title", Is::ObjectTitle}};
constexpr Child kTextObject[] = {{"Title", Is::ObjectTitle},
                                 {"Prompt", Is::ObjectPrompt},
                                 {"Text", Is::TextContent},
                                 {"SoftKeyItem", Is::SoftKeyItem}};
constexpr Child kSoftKeyItem[] = {
    {"Name", Is::Name}, {"URL", Is::Url}, {"URLDown", Is::UrlDown}, {"Position", Is::Position}};
constexpr Child kImageObject[] = {
    {"Title", Is::ObjectTitle},   {"Prompt", Is::ObjectPrompt}, {"LocationX", Is::LocationX},
    {"LocationY", Is::LocationY}, {"Width", Is::Width},         {"Height", Is::Height},
    {"Depth", Is::Depth},         {"Data", Is::Data},           {"SoftKeyItem", Is::SoftKeyItem}};
constexpr Child kImageFile[] = {{"Title", Is::ObjectTitle},
                                {"Prompt", Is::ObjectPrompt},
                                {"LocationX", Is::LocationX},
                                {"LocationY", Is::LocationY},
                                {"URL", Is::Url},
                                {"SoftKeyItem", Is::SoftKeyItem}};
constexpr Child kMenuItem[] = {
    {"Name", Is::Name}, {"URL", Is::Url}, {"Telephone", Is::Telephone}, {"IconIndex", Is::IconIndex}};
constexpr Child kInputItem[] = {{"DisplayName", Is::DisplayName},
                                {"QueryStringParam", Is::QueryStringParam},
                                {"InputFlags", Is::InputFlags},
                                {"DefaultValue", Is::DefaultValue}};
constexpr Child kInput[] = {{"Title", Is::ObjectTitle},
                            {"Prompt", Is::ObjectPrompt},
                            {"URL", Is::Url},
                            {"InputItem", Is::InputItem},
                            {"SoftKeyItem", Is::SoftKeyItem}};
}  // namespace child

struct Rule {
    Element element;
    std::span<const Attribute> attributes;
    std::span<const Child> children;
};

// An element that is not listed has neither attributes nor children.
constexpr Rule kRules[] = {
    {Element::StoreRoot, attribute::kDeck, child::kStoreRoot},
    {Element::Btxml, {}, child::kBtxml},
    {Element::Deck, attribute::kDeck, child::kDeck},
    {Element::Card, attribute::kCard, child::kCard},
    {Element::Status, {}, child::kStatus},
    {Element::Timer, attribute::kTimer, {}},
    {Element::CallTimer, attribute::kCallTimer, {}},
    {Element::Slider, attribute::kSlider, {}},
    {Element::Topbar, attribute::kTopbar, {}},
    {Element::Image, attribute::kImage, {}},
    {Element::Icon, attribute::kIcon, {}},
    {Element::Title, {}, child::kTitle},
    {Element::Prompt, {}, child::kPrompt},
    {Element::Item, attribute::kItem, child::kItem},
    {Element::Window, attribute::kWindow, child::kWindow},
    {Element::Background, attribute::kBackground, child::kBackground},
    {Element::Keybindings, {}, child::kKeybindings},
    {Element::Update, {}, child::kUpdate},
    {Element::Font, attribute::kFont, child::kFont},
    {Element::DateTime, attribute::kDateTime, {}},
    {Element::Set, attribute::kSet, {}},
    {Element::ObjectRoot, {}, child::kObjectRoot},
    {Element::Menu, {}, child::kMenu},
    {Element::IconMenu, {}, child::kIconMenu},
    {Element::IconFileMenu, {}, child::kIconMenu},
    {Element::IconItem, {}, child::kIconItem},
    {Element::Directory, {}, child::kMenu},
    {Element::GraphicMenu, {}, child::kGraphicMenu},
    {Element::GraphicFileMenu, {}, child::kGraphicFileMenu},
    {Element::TextObject, {}, child::kTextObject},
    {Element::SoftKeyItem, {}, child::kSoftKeyItem},
    {Element::ImageObject, {}, child::kImageObject},
    {Element::ImageFile, {}, child::kImageFile},
    {Element::MenuItem, {}, child::kMenuItem},
    {Element::InputItem, {}, child::kInputItem},
    {Element::Input, {}, child::kInput},
};

constexpr auto kRuleOfElement = [] {
    std::array<Rule, kElementCount> rules = {};
    for (const Rule& rule : kRules)
        rules[static_cast<std::size_t>(rule.element)] = rule;
    return rules;
}();

template <typename Meaning>
std::optional<Meaning> find(std::span<const Keyword<Meaning>> keywords, std::string_view name)
{
    for (const Keyword<Meaning>& keyword : keywords) {
        if (keyword.name == name)
            return keyword.meaning;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Element> BTX_lookupKeyword(Element parent, std::string_view name)
{
    return find(kRuleOfElement[static_cast<std::size_t>(parent)].children, name);
}

std::optional<ElementEvent> BTX_lookupAttribute(Element element, std::string_view name)
{
    return find(kRuleOfElement[static_cast<std::size_t>(element)].attributes, name);
}
