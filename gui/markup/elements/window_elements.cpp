// The window and background elements, and the children that act on their lines.
#include "gui/markup/draw/text.h"
#include "gui/markup/elements/card_context.h"
#include "gui/markup/elements/handlers.h"
#include "gui/markup/picture_download.h"
#include "gui/markup/windows/background.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/pictures/image_cache.h"

namespace {

constexpr std::size_t kMaxHeadingLength = 63;
constexpr std::size_t kMaxBackgroundName = 74;
constexpr int kMaxPictureLines = 25;
constexpr int kPictureMargin = 2;

struct {
    std::string name;
    int width = 0;
    int height = 0;
    ImageAlignment alignment = ImageAlignment::AtPen;
} picture;

void flowContent(std::string_view text, FontId font, bool wrap)
{
    CardBuildContext& card = BTX_card();
    if (card.pending.empty() && text.empty())
        return;
    const ScopedFont selected(font);
    WIN_flowText(card.flow, card.pending, wrap);
    WIN_flowText(card.flow, text, wrap);
    card.pending.clear();
}

void leaveLines()
{
    BTX_card().flow = {};
    BTX_card().placement = Placement::None;
}

void beginList(ListWindowData& list)
{
    BTX_beginWindow(WindowId::MainList, Placement::Window);
    list.textWidth = kNarrowTextWidth;
    list.lines.resize(kCardListLines);
    BTX_card().flow = {list.lines, list.textWidth};
}

void endList(ListWindowData& list)
{
    list.lineCount = WIN_flowLineCount(BTX_card().flow);
    leaveLines();
    if (list.lineCount == 0)
        list.lines.clear();
    if (list.highlight > 0)
        WIN_moveListTo(list.menuPosition * kMenuPositionUnit + list.highlight);
}

void setHighlight(ListWindowData& list, std::string_view value)
{
    if (value == "no") {
        list.flags |= ListFlag::kNoHighlight;
    } else if (!value.empty()) {
        const int position = std::max(leadingNumber(value), 0);
        list.highlight = list.savedHighlight = position % kMenuPositionUnit;
        list.menuPosition = position / kMenuPositionUnit;
    }
}

LineMenu lineMenuNamed(std::string_view name)
{
    if (name == "wide")
        return LineMenu::Wide;
    return name == "icon" ? LineMenu::Icon : LineMenu::None;
}

void setListAttribute(ListWindowData& list, ElementEvent attribute, std::string_view value)
{
    switch (attribute) {
    case ElementEvent::Width:
        BTX_card().flow.width = list.textWidth = value == "wide" ? kWideTextWidth : kNarrowTextWidth;
        break;
    case ElementEvent::Height: list.tall = value == "tall"; break;
    case ElementEvent::OnHilite: list.highlightHref = value; break;
    case ElementEvent::LineMenu: list.lineMenu = lineMenuNamed(value); break;
    case ElementEvent::Backgnd: list.backgroundPicture = textHead(value, kMaxBackgroundName); break;
    case ElementEvent::Highlight: setHighlight(list, value); break;
    case ElementEvent::Delimit: list.flags |= value == "no" ? ListFlag::kNoDelimiters : 0; break;
    default: break;
    }
}

void beginBackground()
{
    BTX_beginWindow(WindowId::Background, Placement::Window);
    for (TextLine& line : WIN_backgroundLines())
        line.clear();
    BTX_card().inBackground = true;
    BTX_card().flow = {WIN_backgroundLines(), kWideTextWidth};
}

void collectHeading(std::string& heading, ElementEvent event, std::string_view text)
{
    if (event == ElementEvent::Start)
        heading.clear();
    else if (event == ElementEvent::Text)
        BTX_takePending(heading, text, kMaxHeadingLength);
}

ImageAlignment alignmentNamed(std::string_view name)
{
    if (equalsNoCase(name, "Center"))
        return ImageAlignment::Centre;
    return equalsNoCase(name, "Right") ? ImageAlignment::Right : ImageAlignment::AtPen;
}

int cappedSize(std::string_view text, int limit)
{
    return std::max(std::min(leadingNumber(text), limit), 0);
}

void placePicture()
{
    if (picture.name.empty())
        return;
    const ImageId id = IMG_requestUrlImage(picture.name, picture.width, picture.height);
    const auto lock = IMG_lockCache();
    if (ImageRecord* image = IMG_imageById(id)) {
        picture.height = image->height;
        image->alignment = picture.alignment;
    }
    WIN_flowPicture(BTX_card().flow, id, picture.height);
}

}  // namespace

void BTX_onWindow(ElementEvent event, std::string_view text)
{
    ListWindowData& list = WIN_mainList();
    switch (event) {
    case ElementEvent::Start: beginList(list); break;
    case ElementEvent::Text: flowContent(text, FontId::Normal, true); break;
    case ElementEvent::End: endList(list); break;
    default: setListAttribute(list, event, text); break;
    }
}

void BTX_onBackground(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Start: beginBackground(); break;
    case ElementEvent::Text: flowContent(text, FontId::Status, false); break;
    case ElementEvent::End: leaveLines(); break;
    default: break;
    }
}

void BTX_onTitle(ElementEvent event, std::string_view text)
{
    collectHeading(WIN_mainList().title, event, text);
}

void BTX_onPrompt(ElementEvent event, std::string_view text)
{
    collectHeading(WIN_mainList().prompt, event, text);
    if (event == ElementEvent::End && BTX_card().inBackground)
        GUI_setPromptText(WIN_mainList().prompt);
}

void BTX_onFrame(ElementEvent event, std::string_view /*text*/)
{
    if (event == ElementEvent::End)
        WIN_mainList().flags |= ListFlag::kKeepSelection;
}

void BTX_onTall(ElementEvent event, std::string_view /*text*/)
{
    if (event == ElementEvent::End)
        WIN_mainList().tallLine = BTX_card().flow.line + 1;
}

void BTX_onImage(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Start: picture = {}; break;
    case ElementEvent::Width: picture.width = cappedSize(text, BTX_card().flow.width - kPictureMargin); break;
    case ElementEvent::Height: picture.height = cappedSize(text, kMaxPictureLines * WIN_textLineHeight()); break;
    case ElementEvent::Align: picture.alignment = alignmentNamed(text); break;
    case ElementEvent::Href: picture.name = textHead(text, kMaxNameLength); break;
    case ElementEvent::End: placePicture(); break;
    default: break;
    }
}
