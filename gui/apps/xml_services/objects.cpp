#include "gui/apps/xml_services/objects.h"

#include "base/build_variant.h"
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/encoding.h"
#include "gui/apps/xml_services/object_parse.h"
#include "gui/apps/xml_services/pictures.h"
#include "gui/apps/xml_services/urls.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser.h"
#include "gui/markup/draw/inline_code.h"
#include "gui/markup/parser/parser.h"
#include "gui/markup/picture_download.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/markup/windows/talk_keys.h"

namespace {

void QXX_showSelectKeys()
{
    QXX_post("card=keyssel");
}

void QXX_showUpdateKeys()
{
    QXX_post("card=keysupd");
}

void QXX_showInputKeys()
{
    QXX_post("card=keysinput");
}

void QXX_showDirectoryKeys()
{
    QXX_post("card=keysdir");
}

/// How one kind of object sets the main list up.
struct ObjectLayout {
    Element object;
    std::size_t rows;
    std::uint32_t listFlags;
    void (*showKeys)();
};

constexpr std::size_t kMenuRows = 299;
constexpr std::size_t kGraphicRows = 10;
constexpr std::uint32_t kPictureFlags = ListFlag::kNoHighlight | ListFlag::kNoDelimiters;

constexpr ObjectLayout kLayouts[] = {
    {Element::Menu, kMenuRows, 0, QXX_showSelectKeys},
    {Element::Directory, kMenuRows, 0, QXX_showDirectoryKeys},
    {Element::IconMenu, kCardListLines, 0, QXX_showSelectKeys},
    {Element::IconFileMenu, kCardListLines, 0, QXX_showSelectKeys},
    {Element::GraphicMenu, kGraphicRows, kPictureFlags, QXX_showUpdateKeys},
    {Element::GraphicFileMenu, kGraphicRows, kPictureFlags, QXX_showUpdateKeys},
    {Element::ImageObject, kCardListLines, kPictureFlags, QXX_showUpdateKeys},
    {Element::ImageFile, kCardListLines, kPictureFlags, QXX_showUpdateKeys},
    {Element::TextObject, kCardListLines, ListFlag::kPlainText, QXX_showUpdateKeys},
    {Element::Input, kCardListLines, ListFlag::kNoHighlight, QXX_showInputKeys},
};

const ObjectLayout& layoutOf(Element object)
{
    return *std::ranges::find(kLayouts, object, &ObjectLayout::object);
}

void bindKey(std::string_view key, std::string label, std::string href)
{
    WIN_keyBindings()[GUI_keyNameToIndex(key)] =
        KeyBinding{std::move(label), std::move(href), ItemFlag::kSticky, QXX_runningApp()};
}

/// An object with soft keys of its own keeps them and gets only the hook keys.
void QXX_bindDefaultKeys(void (*showKeys)())
{
    if (WIN_softKeys().keys.empty() && (kSecondBuild || !WIN_hasTalkHrefs())) {
        showKeys();
        return;
    }
    const bool directory = showKeys == QXX_showDirectoryKeys;
    bindKey("KEY_ONHOOK", "ONHOOK", "event=APP_RELEASE_ALL");
    bindKey("KEY_OFFHOOK", "OFFHOOK", directory ? "event=KEY_ACCEPT&amp;reason=offhook" : "event=KEY_OFFHOOK");
    if (!kSecondBuild)
        GUI_markDirty(WindowId::SoftKeys);
}

std::string QXX_titleIcon(std::string_view title)
{
    const ServiceKind kind = QXX_state().serviceKind;
    const char* picture = kind == ServiceKind::Services ? "Services.png"
                          : kind == ServiceKind::Help   ? "Help.png"
                                                        : "Directories.png";
    return std::string(INL_icon(IMG_requestUrlImage(picture)).text()).append(" ").append(title);
}

/// Icons are usually described after the items that show them, so they are put in last.
void insertIcons(const QxxParseScratch& scratch)
{
    for (const auto& [item, index] : scratch.iconUsers)
        if (const ImageId icon = scratch.icons[index])
            WIN_mainList().items[item]->text.insert(0, std::string(INL_picture(icon).text()) + " ");
}

void aimFieldsAt(const std::string& formUrl)
{
    for (const ListItemPtr& field : WIN_mainList().items)
        field->pickHref = QXX_buildUrlEvent(formUrl);
}

}  // namespace

QxxParseScratch& QXX_scratch()
{
    static QxxParseScratch scratch;
    return scratch;
}

void QXX_beginObject(Element object)
{
    QxxState& state = QXX_state();
    QXX_scratch() = {};
    QXX_scratch().object = object;
    QXX_scratch().title = state.history.levels.empty() ? state.title : state.history.levels.back().title;
    state.fetch = 0;
    GUI_setInstructionText(0, {});
    QXX_resetScreen();
    QXX_clearParams();
    QXX_dropPictures();

    ListWindowData& list = WIN_mainList();
    WIN_window(WindowId::MainList).owner = state.app;
    list.backgroundPicture.clear();
    list.lines.resize(layoutOf(object).rows);
    list.flags = layoutOf(object).listFlags;
    if (object == Element::Menu && state.idlePage)
        QXX_addMenuItem(LOC_phrase(Phrase::VoiceMail), "event=DO_CALLVM");
}

void QXX_endObject()
{
    const QxxParseScratch& scratch = QXX_scratch();
    insertIcons(scratch);
    if (scratch.object == Element::Input)
        aimFieldsAt(scratch.formUrl);
    QXX_bindDefaultKeys(layoutOf(scratch.object).showKeys);
    WIN_mainList().title = QXX_titleIcon(scratch.title);
    QXX_resetListState();
}

bool QXX_parseObject(const char* document)
{
    QXX_scratch() = {};
    const bool parsed = BTX_parseDocument(document, QXX_runningApp().parameters(), QXX_documentEncoding());
    return std::exchange(QXX_scratch(), {}).object != Element::Unknown && parsed;
}

void QXX_showTextObject(std::string_view text)
{
    QXX_beginObject(Element::TextObject);
    for (const ElementEvent event : {ElementEvent::Start, ElementEvent::Text, ElementEvent::End})
        QXX_elemTextContent(event, text);
    QXX_endObject();
}

void QXX_resetScreen()
{
    WIN_mainList().textWidth = kWideTextWidth;
    BTX_parseOptions().rawText = false;
    for (const WindowId window : {WindowId::SoftKeys, WindowId::MainList, WindowId::Prompt})
        WIN_resetWindow(window);
    WIN_dropKeyBindings(QXX_runningApp());
    if (!kSecondBuild)
        WIN_clearTalkKeys();
}

void QXX_resetListState()
{
    WindowRecord& window = WIN_window(WindowId::MainList);
    window.refresh = true;
    window.changed = true;
}
