// Draws the main list: its background, its title, the line menu's panel and the rows.
#include "gui/markup/controls/edit_field.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_line.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/pictures/image_cache.h"
#include "lib5183/utilities.h"

namespace {

constexpr int kRowTextX = 2;
constexpr int kPanelTextX = 1;

/// A row of a multi-line field is this much higher than a text line.
constexpr int kFieldRowExtra = 10;

/// Which of an item's lines a row shows.
enum class RowPart { Only, Upper, Middle, Lower };

struct Row {
    int line = 0;
    int y = 0;
    const ListItem* item = nullptr;
    RowPart part = RowPart::Only;
    bool highlighted = false;
};

/// The picture whose name is the pieces joined.
const ImageRecord* pictureNamed(std::initializer_list<std::string_view> pieces)
{
    TextLine name;
    for (const std::string_view piece : pieces)
        name.append(piece);
    return BMP_GetImageMapByURL(name.view());
}

int heightOf(const ImageRecord* picture)
{
    return picture ? picture->height : 0;
}

void drawDownloadedImage(RegionRecord& region)
{
    const auto image = IMG_loadFile(kDownloadedImagePath);
    const int height = WIN_textLineHeight() * WIN_visibleLines();
    WIN_drawImage((kScreenWidth - image->width) / 2, (height - image->height) / 2, image.get(), region);
}

void drawBackdrop(const ListWindowData& list, RegionRecord& region)
{
    // Always first: a card's own picture may be small, transparent or missing.
    WIN_drawPicture(0, 0, "middle.png", region);
    if (list.backgroundPicture == kDownloadedImagePath)
        drawDownloadedImage(region);
    else if (!list.backgroundPicture.empty())
        WIN_drawPicture(0, 0, list.backgroundPicture, region);
}

void drawTitle(const ListWindowData& list)
{
    RegionRecord& region = WIN_getRegion(RegionId::Title);
    region.left = list.title.empty() ? region.right : 0;
    if (list.title.empty())
        return;
    const ScopedFont font(FontId::Normal);
    region.justifyEdge = WIN_regionWidth(region);
    WIN_drawPicture(0, 0, "titlebar.png", region);
    WIN_drawText(list.title, Colour::White, Colour::White, 0, 0, region);
}

std::string_view lineText(const ListWindowData& list, int line)
{
    return line >= 0 && line < std::ssize(list.lines) ? list.lines[static_cast<std::size_t>(line)].view() : "";
}

void drawPanel(const ListWindowData& list)
{
    RegionRecord& region = WIN_getRegion(RegionId::Panel);
    region.left = region.right - (list.lineItems ? WIN_panelWidth() : 0);
    if (!list.lineItems || region.left == region.right)
        return;
    const bool wide = list.lineMenu == LineMenu::Wide;
    WIN_fillRect(wide ? Colour::LightGray : Colour::DarkGray, std::nullopt, region);
    for (int row = 0; row < WIN_visibleLines(); ++row) {
        const bool chosen = row == list.menuPosition;
        const int y = row * WIN_textLineHeight();
        WIN_drawImage(0, y,
                      pictureNamed({chosen ? "selected_line_" : "non_selected_line_", wide ? "long" : "short",
                                    chosen && wide && WIN_isSoftKeyMenuOpen() ? "2.png" : ".png"}),
                      region);
        WIN_drawText(lineText(list, list.lineItems->firstLine + row), chosen ? Colour::White : Colour::MenuText,
                     Colour::White, kPanelTextX, y, region);
    }
}

RowPart partOf(const ListItem& item, int line)
{
    if (line == item.firstLine)
        return line == item.lastLine ? RowPart::Only : RowPart::Upper;
    return line == item.lastLine ? RowPart::Lower : RowPart::Middle;
}

Row describeRow(const ListWindowData& list, int line, int y)
{
    const auto holder = std::ranges::find_if(
        list.items, [&](const ListItemPtr& item) { return item && item->firstLine <= line && line <= item->lastLine; });
    const bool highlights = !(list.flags & ListFlag::kNoHighlight);
    if (holder == list.items.end())  // On a page of plain text the highlight counts lines.
        return {line, y, nullptr, RowPart::Only, highlights && !WIN_highlightedItem() && list.highlight == line + 1};
    return {line, y, holder->get(), partOf(**holder, line), highlights && holder->get() == WIN_highlightedItem()};
}

const ImageRecord* selectionPicture(const ListWindowData& list, const Row& row)
{
    constexpr std::string_view kCallParts[] = {"1line.png", "upper.png", "middle.png", "lower.png"};
    constexpr std::string_view kListParts[] = {".png", "_upper.png", "_middle.png", "_lower.png"};
    const auto part = static_cast<std::size_t>(row.part);
    const std::string_view dimmed = WIN_isSoftKeyMenuOpen() ? "2" : "";
    if (list.lineMenu == LineMenu::None)
        return row.highlighted ? pictureNamed({"list_selection", dimmed, kListParts[part]}) : nullptr;
    if (list.flags & ListFlag::kNoHighlight)
        return nullptr;
    return pictureNamed({row.highlighted ? "callhighlight" : "callnormal", row.highlighted ? dimmed : "",
                         list.lineMenu == LineMenu::Icon ? "_long_" : "_short_", kCallParts[part]});
}

/// Draws a picture `times` times, each below the last, as far as the region goes. Returns the row below them.
int drawRepeated(int y, const ImageRecord* picture, int times, const RegionRecord& region)
{
    for (; times > 0 && y < region.bottom - region.top; --times) {
        WIN_drawImage(0, y, picture, region);
        y += heightOf(picture);
    }
    return y;
}

/// Returns the frame's height.
int drawFieldFrame(const ListWindowData& list, const Row& row, const RegionRecord& region)
{
    const std::string_view selected =
        row.item == WIN_highlightedItem() && list.lineMenu != LineMenu::Wide ? "_sel" : "";
    const std::string_view full = list.lineMenu == LineMenu::None ? "_full" : "";
    const auto piece = [&](std::string_view name) { return pictureNamed({name, selected, full, ".png"}); };
    const int middleRows = (WIN_textLineHeight() + kFieldRowExtra) * (WIN_multiLineRows(*row.item) - 1);
    int y = drawRepeated(row.y, piece("input_tall_top"), 1, region);
    y = drawRepeated(y, piece("input_tall_mid"), middleRows, region);
    y = drawRepeated(y, piece("input_tall_bot"), 1, region);
    return std::max(y - row.y, WIN_textLineHeight());
}

bool hasSeparator(const ListWindowData& list, const Row& row)
{
    return !(list.flags & ListFlag::kNoDelimiters) && row.item && row.line == row.item->lastLine &&
           row.line + 1 < std::min(list.lineCount, list.topLine + WIN_visibleLines());
}

/// Draws what lies behind a row's text and returns the row's height.
int drawRowGround(const ListWindowData& list, const Row& row, const RegionRecord& region)
{
    const int height = WIN_textLineHeight();
    if (row.item && row.item->flags & ItemFlag::kMultiLine)
        return drawFieldFrame(list, row, region);
    if (const ImageRecord* picture = selectionPicture(list, row))
        drawRepeated(row.y, picture, picture->height == 1 ? height : 1, region);
    else if (hasSeparator(list, row))
        WIN_drawHLine(Colour::LineSeparator, 0, row.y + height - 1, region.right, region);
    return height;
}

void drawRows(const ListWindowData& list, RegionRecord& region)
{
    const int end =
        std::min(list.lineItems ? list.lineItems->firstLine : list.lineCount, list.topLine + WIN_visibleLines());
    region.justifyEdge = WIN_regionWidth(region);
    for (int line = list.topLine, y = 0; line < end && y < region.bottom - region.top; ++line) {
        const Row row = describeRow(list, line, y);
        y += drawRowGround(list, row, region);
        WIN_drawText(lineText(list, line), row.highlighted ? Colour::White : Colour::MenuText, Colour::White, kRowTextX,
                     row.y, region);
    }
}

void drawContents(ListWindowData& list, RegionRecord& region)
{
    drawPanel(list);
    if (list.lineMenu != LineMenu::None && WIN_highlightedItem())
        WIN_selectListItem(list.highlight - 1);
    list.topLine += WIN_listScrollOffset(list);
    drawRows(list, region);
}

}  // namespace

void WIN_drawMainList(WindowRecord& window)
{
    ListWindowData& list = WIN_mainList();
    RegionRecord& region = WIN_getRegion(RegionId::List);
    const ScopedFont font(FontId::Normal);
    WIN_beginCardControls(window.controls);
    if (WIN_isListLayerShown())
        drawBackdrop(list, region);
    drawTitle(list);
    if (!list.lines.empty())
        drawContents(list, region);
    T2K_SelectFont(FontId::Normal);  // A font code in the last row must not reach the items.
    WIN_drawControls(window.controls);
    WIN_editNoteMaskedEntry();
    NU_Relinquish(0);
    WIN_drawSoftKeyArrows();
    WIN_updatePromptLine();
}
