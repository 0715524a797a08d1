// Draws an edit field: its box, its characters on one scrolling line or in large rows, and the pending key's strip.
#include "gui/markup/controls/edit_state.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/main_list.h"
#include "gui/pictures/image_cache.h"
#include "lib5183/gui_block.h"
#include "lib5183/text_conversion.h"

namespace {

constexpr int kMinRoom = 25;
constexpr int kCursorRoom = 15;          // kept free after the text before the cursor
constexpr int kScrolledCursorRoom = 21;  // the same, with the left mark
constexpr int kTextEndMargin = 7;
constexpr int kRightMarkInset = 4;
constexpr int kBoxMargin = 2;
constexpr int kCursorWidth = 2;
constexpr int kCursorInset = 3;
constexpr int kLargeLineHeight = 30;
constexpr int kLargeRowMargin = 3;
constexpr int kCellPadding = 2;
constexpr int kLinesWithoutStrip = 3;  // at the bottom of the list

/// The characters of a value as they show.
class ShownValue {
public:
    explicit ShownValue(const EditField& field) : field_(field) {}

    std::size_t size() const { return field_.item.value.size(); }

    /// One character as UTF-8; valid until the next call.
    std::string_view at(std::size_t index)
    {
        if (field_.state.pending && index == field_.state.cursor)
            return WIN_editCharUtf8(field_.pendingText(), field_.state.pending->choice);
        if (field_.has(ItemFlag::kMasked))
            return "*";
        // An escape byte is drawn as its character but would not be measured as it, and the next would run into it.
        const auto byte = static_cast<unsigned char>(GUI_unescapeChar(field_.item.value[index]));
        return {character_, ConvertChar2UTF8(language_, byte, character_)};
    }

    int width(std::size_t index) { return WIN_textWidth(at(index)); }

    int width(std::size_t first, std::size_t end)
    {
        int sum = 0;
        for (; first < std::min(end, size()); ++first)
            sum += width(first);
        return sum;
    }

private:
    const EditField& field_;
    int language_ = GUI_getLanguage();
    char character_[UTF8_CHAR_SIZE] = {};
};

RegionRecord& listRegion()
{
    return WIN_getRegion(RegionId::List);
}

void drawCharacter(std::string_view character, int x, int y, Colour colour = Colour::MenuText)
{
    WIN_drawText(character, colour, Colour::White, x, y, listRegion());
}

void noteCursor(const EditField& field, int x, int y)
{
    const int left = x - field.control.x;
    const int top = y - field.control.y;
    field.state.cursorBox = {left, top + kCursorInset, left + kCursorWidth, top + WIN_textLineHeight() - kCursorInset};
}

// The strip

int cellWidth(std::string_view keyText, int index)
{
    return WIN_textWidth(WIN_editCharUtf8(keyText, index)) + kCellPadding;
}

int stripLeft(const EditField& field)
{
    int width = 0;
    for (int index = WIN_editCharCount(field.pendingText()); index-- > 0;)
        width += cellWidth(field.pendingText(), index);
    const int end = std::min(listRegion().right, kScreenWidth);
    return width > end ? 1 : std::min<int>(field.control.x, end - width);
}

/// Below the field, which is `height` high; above it near the bottom of the list.
int stripTop(const ControlInstance& control, int height)
{
    const int lastTop = listRegion().bottom - listRegion().top - (kLinesWithoutStrip + 1) * kTextLineHeight;
    return control.y + height > lastTop && control.y >= kTextLineHeight ? control.y - kTextLineHeight
                                                                        : control.y + height;
}

/// Draws the pending key's characters side by side, with the chosen one marked, on a line of their own: what the
/// line held, such as the next field, would otherwise show in pieces beside them.
void WIN_editDrawPending(const EditField& field, int fieldHeight)
{
    if (!field.state.pending)
        return;
    const std::string_view keyText = field.pendingText();
    const int y = stripTop(field.control, fieldHeight);
    WIN_fillRect(Colour::White, Rect{0, y, WIN_regionWidth(listRegion()), y + kTextLineHeight}, listRegion());
    for (int index = 0, x = stripLeft(field); index < WIN_editCharCount(keyText); ++index) {
        const bool chosen = index == field.state.pending->choice;
        const int end = x + cellWidth(keyText, index);
        WIN_fillRect(chosen ? Colour::ForestGreen : Colour::White, Rect{x, y, end, y + kTextLineHeight}, listRegion());
        drawCharacter(WIN_editCharUtf8(keyText, index), x + kCellPadding / 2, y,
                      chosen ? Colour::White : Colour::MenuText);
        x = end;
    }
}

// One line

/// A list that highlights nothing marks its fields with frames; the selected one has its box instead.
void drawFrame(const ControlInstance& control)
{
    if (WIN_mainList().flags & ListFlag::kNoHighlight) {
        WIN_drawRectOutline(Colour::MenuText,
                            {1, control.y, WIN_regionWidth(listRegion()) - kBoxMargin, control.y + kTextLineHeight},
                            listRegion());
    }
}

/// Draws the selected field's box and returns where its right end piece begins.
int drawSelectionBox(const ControlInstance& control)
{
    const ImageRecord& left = *BMP_GetImageMapByURL("set_value_selected_left.png");
    const ImageRecord& middle = *BMP_GetImageMapByURL("set_value_selected_middle.png");
    const ImageRecord& right = *BMP_GetImageMapByURL("set_value_selected_right.png");
    const int leftX = std::max(control.x - kBoxMargin, 0);
    const int rightX = listRegion().right - kBoxMargin - right.width;
    WIN_drawImage(leftX, control.y, &left, listRegion());
    WIN_drawImage(rightX, control.y, &right, listRegion());
    for (int x = leftX + left.width; x < rightX; ++x)
        WIN_drawImage(x, control.y, IMG_view(middle, 0, 0, 1, middle.height), listRegion());
    return rightX;
}

/// The first character to show so that the cursor is in view.
std::size_t firstShown(ShownValue& value, std::size_t cursor, int room)
{
    std::size_t first = 0;
    for (int width = value.width(0, cursor); width > room - (first == 0 ? kCursorRoom : kScrolledCursorRoom); ++first)
        width -= value.width(first);
    return first;
}

/// Returns where the text begins.
int drawLeftMark(const ControlInstance& control)
{
    const ImageRecord* mark = BMP_GetImageMapByURL("tri_left.png");
    WIN_drawImage(control.x - 1, control.y, mark, listRegion());
    return control.x + mark->width;
}

void drawLineText(const EditField& field, int room, int boxEnd)
{
    const int y = field.control.y;
    const int end = listRegion().right - kTextEndMargin;
    ShownValue value(field);
    std::size_t index = firstShown(value, field.state.cursor, room);
    int x = index == 0 ? field.control.x : drawLeftMark(field.control);
    noteCursor(field, x + value.width(index, field.state.cursor), y);
    // The character at the cursor may be the one being chosen, so it shows even where another would not.
    for (; index < value.size() && (x + value.width(index) < end || index <= field.state.cursor); ++index) {
        drawCharacter(value.at(index), x, y);
        x += value.width(index);
    }
    if (index < value.size())
        WIN_drawPicture(boxEnd - kRightMarkInset, y, "tri_right.png", listRegion());
}

void drawSingleLine(const EditField& field, bool selected)
{
    const int room = WIN_regionWidth(listRegion()) - 1 - field.control.x;
    if (room < kMinRoom)
        return;
    if (!selected)
        drawFrame(field.control);
    drawLineText(field, room, selected ? drawSelectionBox(field.control) : listRegion().right);
    WIN_editDrawPending(field, kTextLineHeight);
}

// Large rows

/// A row has a fixed number of characters; where they are too wide for it, they move closer together.
void drawRow(const EditField& field, ShownValue& value, std::size_t first, std::size_t end, int y)
{
    const int left = field.control.x + kLargeRowMargin;
    const int room = std::max(listRegion().right - left - kLargeRowMargin - kCursorWidth, 1);
    const int width = std::max(value.width(first, end), room);
    const auto columnOf = [&](std::size_t index) { return left + value.width(first, index) * room / width; };
    for (std::size_t index = first; index < std::min(end, value.size()); ++index) {
        const int column = columnOf(index);  // first, since measuring overwrites what at() returned
        drawCharacter(value.at(index), column, y);
    }
    const std::size_t cursor = field.state.cursor;
    if (cursor <= end && (cursor > first || first == 0))
        noteCursor(field, columnOf(cursor), y);
}

/// Returns the height of the rows.
int drawRows(const EditField& field)
{
    const ScopedFont font(FontId::Large);
    const auto rowLength = static_cast<std::size_t>(WIN_multiLineRowLength());
    ShownValue value(field);
    WIN_setTextLineHeight(kLargeLineHeight);
    int height = 0;
    for (std::size_t first = 0; first == 0 || first < value.size(); first += rowLength, height += kLargeLineHeight)
        drawRow(field, value, first, first + rowLength, field.control.y + height);
    WIN_setTextLineHeight(kTextLineHeight);
    return height;
}

}  // namespace

void WIN_editPaint(const EditField& field, bool selected)
{
    const ScopedFont font(FontId::Normal);
    field.state.cursorBox = {};
    if (field.has(ItemFlag::kMultiLine))
        WIN_editDrawPending(field, drawRows(field));
    else
        drawSingleLine(field, selected);
}

void WIN_editHighlight(const EditField& field)
{
    const Rect box = field.state.cursorBox;
    const int x = field.control.x;
    const int y = field.control.y;
    if (!field.has(ItemFlag::kReadOnly))
        WIN_invertRect(Rect{x + box.x0, y + box.y0, x + box.x1, y + box.y1}, listRegion());
}
