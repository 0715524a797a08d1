// Lays the text of a text object into the rows of the main list.
#include "base/text.h"
#include "gui/apps/xml_services/encoding.h"
#include "gui/apps/xml_services/object_parse.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/parser/parser.h"
#include "gui/markup/windows/main_list.h"

namespace {

constexpr int kMaxTextRows = 97;
constexpr int kMargin = 2;

/// The width of the word that a text begins with; once above `limit`, it is not measured further.
int wordWidth(std::string_view text, int limit)
{
    int width = 0;
    while (!text.empty() && width <= limit) {
        const TextUnit unit = INL_takeUnit(text);
        if (!unit.isCode && unit.character <= ' ')
            break;
        width += WIN_unitWidth(unit);
    }
    return width;
}

/// Moves as much of a line as fits into a row. A word that would fit a row of its own is not split.
void fillRow(TextLine& row, std::string_view& line, int width)
{
    int used = 0;
    bool atWord = false;
    while (!line.empty()) {
        const TextUnit unit = INL_firstUnit(line);
        const int advance = WIN_unitWidth(unit);
        const int word = atWord ? wordWidth(line, width) : 0;
        const int needed = word <= width ? std::max(word, advance) : advance;
        if ((!row.empty() && used + needed > width) || !row.append(textHead(line, unit.size)))
            break;
        used += advance;
        atWord = unit.character == ' ';
        line.remove_prefix(unit.size);
    }
    if (line.starts_with(' '))  // the blank at which the row broke
        line.remove_prefix(1);
}

void layOut(std::string_view text, ListWindowData& list)
{
    const ScopedFont font(FontId::Normal);
    std::string_view line;
    while ((!line.empty() || !text.empty()) && list.lineCount < kMaxTextRows) {
        if (line.empty())
            line = INL_takeLine(text);
        fillRow(list.lines[list.lineCount++], line, list.textWidth - kMargin);
    }
    if (list.lineCount == kMaxTextRows && !(line.empty() && trimmed(text).empty()))
        list.lines[list.lineCount++].append("[ ... ]");
    list.items.resize(list.lineCount);
}

}  // namespace

void QXX_elemTextContent(ElementEvent event, std::string_view text)
{
    BTX_parseOptions().rawText = event != ElementEvent::End;
    if (event != ElementEvent::Text)
        return;
    std::string converted = QXX_toScreenText(textAfter(text, text.find_first_not_of("\r\n")), std::string::npos);
    std::erase(converted, '\r');
    layOut(converted, WIN_mainList());
}
