// The main list: title, prompt, text lines and items, with the highlight and the scroll position. Cards and XML
// service objects fill it; its inline controls read it.
#pragma once

#include "gui/markup/windows/list_item.h"
#include "gui/markup/windows/text_line.h"
#include "gui/markup/windows/window.h"

#include <optional>
#include <vector>

constexpr int kMaxListItems = 99;
constexpr int kCardListLines = 99;  ///< The lines that a card's window may fill.
constexpr int kMenuPositionUnit = 256;
constexpr int kNarrowTextWidth = 129;
constexpr int kWideTextWidth = 176;
constexpr int kNumberColumnWidth = 21;  ///< What a numbered item's text leaves free for its number.

/// The background picture that is centred in the list and read afresh for every drawing.
constexpr const char* kDownloadedImagePath = "/var/tmp/imagefile.png";

/// The bits of ListWindowData::flags.
namespace ListFlag {
constexpr std::uint32_t kKeepSelection = 0x20000;
constexpr std::uint32_t kPlainText = 0x40000;
constexpr std::uint32_t kNoHighlight = 0x80000;
constexpr std::uint32_t kNoDelimiters = 0x100000;
}  // namespace ListFlag

/// How the items of type "line" are shown: not at all, or in a narrow or a wide panel at the right edge.
enum class LineMenu : std::uint8_t { None, Icon, Wide };

/// Where the items of type "line" begin.
struct LineItems {
    int firstLine = 0;
    int firstItem = 0;
};

struct ListWindowData {
    /// Its size is the item count. A place may be empty: a page of plain text has an empty one for each line.
    std::vector<ListItemPtr> items;
    /// The line buffer; its size is the line limit. Empty while the list shows no lines.
    std::vector<TextLine> lines;
    int lineCount = 0;  ///< The lines in use.
    int topLine = 0;    ///< The first visible line.
    int tallLine = 0;
    int highlight = 0;     ///< The highlighted item, counted from 1; 0 for none.
    int selected = 0;      ///< The index of the selected item.
    int menuPosition = 0;  ///< The chosen row of the line menu.
    std::uint32_t flags = 0;
    std::optional<LineItems> lineItems;
    LineMenu lineMenu = LineMenu::None;
    int textWidth = kNarrowTextWidth;  ///< The width that text flows into. A reset leaves it alone.
    bool tall = false;
    std::string backgroundPicture;
    std::string title;
    std::string prompt;
    std::string highlightHref;  ///< Posted while no item is highlighted.

    // What lets a reloaded card keep its selection.
    int savedHighlight = 0;
    int savedTopLine = 0;
    std::uint32_t contentHash = 0;

    // An item number being typed.
    int typedNumber = 0;
    int digitCountdown = 0;  ///< Tenths of a second left for its second digit.
};

/// The measures of the list. The line height itself is the drawing layer's.
struct ListGeometry {
    int visibleLines = 7;
    int lineHeight = 20;
    int firstBackgroundLineHeight = 23;
};

/// The main list's data.
ListWindowData& WIN_mainList();

/// The number of items, empty places included.
int WIN_listItemCount();

/// The item with that index, or null.
ListItem* WIN_listItem(int index);

/// The highlighted item, or null.
ListItem* WIN_highlightedItem();

/// The highlighted item's number, counted from 1; 0 when there is none.
int WIN_listHighlight();

/// Whether the item with that index is drawn in the line menu's panel.
bool WIN_isPanelItem(int index);

/// The width of the line menu's panel: 0, 20 or 98 pixels.
int WIN_panelWidth();

/// The characters in one row of a multi-line field: 13, or 12 beside a line menu.
int WIN_multiLineRowLength();

/// The rows that a multi-line field needs for its value.
int WIN_multiLineRows(const ListItem& item);

/// The lines that the list shows at a time.
int WIN_visibleLines();

/// The list's measures.
ListGeometry WIN_listGeometry();

/// Sets the list's measures; with no argument, back to those it starts with.
void WIN_setDefaultListGeometry(const ListGeometry& geometry = {});

/// Sets the line height back to 20 pixels.
void WIN_resetLineHeight();

/// The top of the text line that holds a pixel row of a region.
int WIN_snapToLine(int row, const RegionRecord& region);

/// Highlights and selects the item with that index, and scrolls it into view.
void WIN_selectListItem(int index);

/// Highlights item `position` % kMenuPositionUnit (from 1, capped at the last) and chooses the line menu's row
/// `position` / kMenuPositionUnit.
void WIN_moveListTo(int position);

/// How many lines further the list must scroll so that a multi-line field and the highlight both show.
int WIN_listScrollOffset(const ListWindowData& list);

/// The list's answer to key events posted as requests. True when it took the request.
bool WIN_mainListDispatcher(KeyValueList* request);

/// Counts down the wait for the second digit of an item number, and picks the item when it ends.
void WIN_tickTypedNumber();

/// Posts the highlight href of the highlighted item or, when there is none, of the list.
void WIN_announceHighlight();

/// The window's operations.
void WIN_resetMainList(WindowRecord& window);
void WIN_mainListCardLoaded(WindowRecord& window);
bool WIN_mainListKey(WindowRecord& window, int code, int data);
void WIN_drawMainList(WindowRecord& window);
