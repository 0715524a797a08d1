// The handler of each element of an object. Most only note their text for the item or the object around them.
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/apps/xml_services/encoding.h"
#include "gui/apps/xml_services/object_parse.h"
#include "gui/apps/xml_services/pictures.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/windows/main_list.h"

namespace {

constexpr std::size_t kMaxName = 191;
constexpr std::size_t kMaxPrompt = 255;
constexpr std::size_t kMaxNumber = 319;
constexpr std::size_t kMaxQueryName = 31;
constexpr std::size_t kMaxInputFlags = 3;

/// The handler of the object element `kObject`.
template <Element kObject>
void objectElement(ElementEvent event, std::string_view)
{
    if (event == ElementEvent::Start)
        QXX_beginObject(kObject);
    else if (event == ElementEvent::End)
        QXX_endObject();
}

/// The handler of an element that only has text, which `kTake` is given.
template <void (*kTake)(QxxParseScratch& scratch, std::string_view text)>
void textElement(ElementEvent event, std::string_view text)
{
    if (event == ElementEvent::Text)
        kTake(QXX_scratch(), text);
}

std::uint8_t byteOf(std::string_view text)
{
    return static_cast<std::uint8_t>(leadingNumber(text));
}

std::uint8_t coordinateOf(std::string_view text)
{
    return trimmed(text).starts_with('-') ? 0 : byteOf(text);
}

void QXX_elemObjectRoot(ElementEvent, std::string_view) {}

void QXX_elemIconItem(ElementEvent event, std::string_view)
{
    QXX_scratch().scope = event == ElementEvent::End ? QxxScope::Object : QxxScope::IconItem;
}

void QXX_elemIconIndex(QxxParseScratch& scratch, std::string_view text)
{
    scratch.iconIndex = leadingNumber(text);
}

void QXX_elemIndex(QxxParseScratch& scratch, std::string_view text)
{
    scratch.index = leadingNumber(text);
}

void QXX_elemTitle(QxxParseScratch& scratch, std::string_view text)
{
    scratch.title = QXX_toScreenText(text, kQxxMaxLabel);
}

void QXX_elemPrompt(QxxParseScratch&, std::string_view text)
{
    WIN_mainList().prompt = QXX_toScreenText(text, kMaxPrompt);
}

void QXX_elemName(QxxParseScratch& scratch, std::string_view text)
{
    scratch.name = QXX_toScreenText(text, kMaxName);
}

void QXX_elemURL(QxxParseScratch& scratch, std::string_view text)
{
    // Whole: a cut URL would name another page or picture.
    scratch.url = QXX_toDocumentText(trimmed(text), std::string::npos);
    if (scratch.scope == QxxScope::IconItem && scratch.object == Element::IconFileMenu)
        QXX_downloadIcon(scratch);
    if (scratch.scope != QxxScope::Object)
        return;
    if (scratch.object == Element::Input)
        scratch.formUrl = scratch.url;
    else if (scratch.object == Element::ImageFile || scratch.object == Element::GraphicFileMenu)
        QXX_downloadMainPicture(scratch.url);
}

void QXX_elemURLDown(QxxParseScratch& scratch, std::string_view text)
{
    scratch.urlDown = QXX_toDocumentText(trimmed(text), std::string::npos);
}

void QXX_elemTelephone(QxxParseScratch& scratch, std::string_view text)
{
    scratch.telephone = textHead(trimmed(text), kMaxNumber);
    scratch.url.clear();
}

void QXX_elemLocationX(QxxParseScratch& scratch, std::string_view text)
{
    scratch.locationX = coordinateOf(text);
}

void QXX_elemLocationY(QxxParseScratch& scratch, std::string_view text)
{
    scratch.locationY = coordinateOf(text);
}

void QXX_elemPosition(QxxParseScratch& scratch, std::string_view text)
{
    scratch.position = byteOf(text);
}

void QXX_elemWidth(QxxParseScratch& scratch, std::string_view text)
{
    scratch.shape.width = byteOf(text);
}

void QXX_elemHeight(QxxParseScratch& scratch, std::string_view text)
{
    scratch.shape.height = byteOf(text);
}

void QXX_elemDepth(QxxParseScratch& scratch, std::string_view text)
{
    scratch.shape.depth = byteOf(text);
}

void QXX_elemData(QxxParseScratch& scratch, std::string_view text)
{
    QXX_addInlinePicture(scratch, text);
}

void QXX_elemDisplayName(QxxParseScratch& scratch, std::string_view text)
{
    scratch.name = QXX_toScreenText(text, kQxxMaxLabel);
}

void QXX_elemQueryStringParam(QxxParseScratch& scratch, std::string_view text)
{
    scratch.queryName = QXX_toDocumentText(text, kMaxQueryName);
}

void QXX_elemInputFlags(QxxParseScratch& scratch, std::string_view text)
{
    scratch.inputFlags = textHead(text, kMaxInputFlags);
}

void QXX_elemDefaultValue(QxxParseScratch& scratch, std::string_view text)
{
    scratch.defaultValue = QXX_toFieldText(text, kQxxMaxLabel);
}

constexpr ElementHandler QXX_elemMenu = objectElement<Element::Menu>;
constexpr ElementHandler QXX_elemIconMenu = objectElement<Element::IconMenu>;
constexpr ElementHandler QXX_elemIconFileMenu = objectElement<Element::IconFileMenu>;
constexpr ElementHandler QXX_elemDirectory = objectElement<Element::Directory>;
constexpr ElementHandler QXX_elemGraphicMenu = objectElement<Element::GraphicMenu>;
constexpr ElementHandler QXX_elemGraphicFileMenu = objectElement<Element::GraphicFileMenu>;
constexpr ElementHandler QXX_elemText = objectElement<Element::TextObject>;
constexpr ElementHandler QXX_elemImage = objectElement<Element::ImageObject>;
constexpr ElementHandler QXX_elemImageFile = objectElement<Element::ImageFile>;
constexpr ElementHandler QXX_elemInput = objectElement<Element::Input>;

constexpr std::pair<Element, ElementHandler> kHandlers[] = {
    {Element::ObjectRoot, QXX_elemObjectRoot},
    {Element::Menu, QXX_elemMenu},
    {Element::IconMenu, QXX_elemIconMenu},
    {Element::IconFileMenu, QXX_elemIconFileMenu},
    {Element::IconItem, QXX_elemIconItem},
    {Element::IconIndex, textElement<QXX_elemIconIndex>},
    {Element::Index, textElement<QXX_elemIndex>},
    {Element::Directory, QXX_elemDirectory},
    {Element::GraphicMenu, QXX_elemGraphicMenu},
    {Element::GraphicFileMenu, QXX_elemGraphicFileMenu},
    {Element::TextObject, QXX_elemText},
    {Element::SoftKeyItem, QXX_elemSoftKeyItem},
    {Element::ImageObject, QXX_elemImage},
    {Element::ImageFile, QXX_elemImageFile},
    {Element::ObjectPrompt, textElement<QXX_elemPrompt>},
    {Element::MenuItem, QXX_elemMenuItem},
    {Element::Name, textElement<QXX_elemName>},
    {Element::Url, textElement<QXX_elemURL>},
    {Element::UrlDown, textElement<QXX_elemURLDown>},
    {Element::LocationX, textElement<QXX_elemLocationX>},
    {Element::LocationY, textElement<QXX_elemLocationY>},
    {Element::Position, textElement<QXX_elemPosition>},
    {Element::Width, textElement<QXX_elemWidth>},
    {Element::Height, textElement<QXX_elemHeight>},
    {Element::Depth, textElement<QXX_elemDepth>},
    {Element::Data, textElement<QXX_elemData>},
    {Element::ObjectTitle, textElement<QXX_elemTitle>},
    {Element::TextContent, QXX_elemTextContent},
    {Element::InputItem, QXX_elemInputItem},
    {Element::Input, QXX_elemInput},
    {Element::DisplayName, textElement<QXX_elemDisplayName>},
    {Element::QueryStringParam, textElement<QXX_elemQueryStringParam>},
    {Element::InputFlags, textElement<QXX_elemInputFlags>},
    {Element::DefaultValue, textElement<QXX_elemDefaultValue>},
    {Element::Telephone, textElement<QXX_elemTelephone>},
};

}  // namespace

void QXX_handleElement(Element element, ElementEvent event, std::string_view text)
{
    const auto* row = std::ranges::find(kHandlers, element, &std::pair<Element, ElementHandler>::first);
    if (row != std::end(kHandlers))
        row->second(event, text);
}
