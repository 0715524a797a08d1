#include "gui/markup/elements/text_flow.h"

#include "gui/markup/draw/text.h"

namespace {

/// A text does not start in less room than this.
constexpr int kSmallestUsefulRoom = 4;

TextLine& currentLine(const TextFlow& flow)
{
    return flow.lines[static_cast<std::size_t>(flow.line)];
}

int lineLimit(const TextFlow& flow)
{
    return static_cast<int>(flow.lines.size());
}

int roomLeft(const TextFlow& flow)
{
    return flow.width - WIN_textWidth(currentLine(flow).view()) - 1;
}

void append(TextFlow& flow, std::string_view piece)
{
    while (!currentLine(flow).append(piece))
        WIN_flowNewLine(flow);
}

/// Moves down to a line with room for `width` more pixels, past any that a picture fills.
void moveToRoom(TextFlow& flow, int width)
{
    do
        WIN_flowNewLine(flow);
    while (!currentLine(flow).empty() && roomLeft(flow) <= width);
}

/// Starts a new line with the unfinished word of this one; a word that fills the whole line stays.
void wrapWord(TextFlow& flow, int nextWidth)
{
    const TextLine full = currentLine(flow);
    const std::size_t start = WIN_lastWordStart(full.view());
    const std::string_view word = start > 0 ? full.view().substr(start) : std::string_view();
    currentLine(flow).truncate(full.view().size() - word.size());
    moveToRoom(flow, WIN_textWidth(word) + nextWidth);
    append(flow, word);
}

/// Adds a unit for which the line has no width left.
void appendOverflow(TextFlow& flow, const TextUnit& unit, std::string_view bytes, int width)
{
    if (unit.character == ' ') {
        WIN_flowNewLine(flow);
        return;
    }
    if (unit.isCode)
        moveToRoom(flow, width);
    else
        wrapWord(flow, width);
    append(flow, bytes);
}

/// Adds the first unit of a text and returns the room that is then left.
int flowUnit(TextFlow& flow, std::string_view& text, bool wrap, int room)
{
    const std::string_view rest = text;
    const TextUnit unit = INL_takeUnit(text);
    const std::string_view bytes = rest.substr(0, unit.size);
    const int width = wrap ? WIN_unitWidth(unit) : 0;
    if (unit.character == '\n') {
        WIN_flowNewLine(flow);
    } else if (width > 0 && width >= room && !currentLine(flow).empty()) {
        appendOverflow(flow, unit, bytes, width);
    } else if (currentLine(flow).append(bytes)) {
        return room - width;
    } else {
        append(flow, bytes);
    }
    return wrap ? roomLeft(flow) : room;
}

}  // namespace

void WIN_flowText(TextFlow& flow, std::string_view text, bool wrap)
{
    if (flow.lines.empty() || text.empty())
        return;
    if (wrap && text.front() != '\n' && !INL_startsWithCode(text) && roomLeft(flow) < kSmallestUsefulRoom)
        WIN_flowNewLine(flow);
    int room = wrap ? roomLeft(flow) : flow.width;
    while (!text.empty())
        room = flowUnit(flow, text, wrap, room);
}

void WIN_flowCode(TextFlow& flow, InlineCode code)
{
    if (!flow.lines.empty())
        append(flow, code);
}

void WIN_flowNewLine(TextFlow& flow)
{
    if (flow.line + 1 < lineLimit(flow))
        ++flow.line;
    else if (!flow.lines.empty())
        currentLine(flow).clear();
}

void WIN_flowFreshLine(TextFlow& flow)
{
    while (!flow.lines.empty() && !currentLine(flow).empty())
        WIN_flowNewLine(flow);
}

void WIN_flowPicture(TextFlow& flow, int imageId, int height)
{
    flow.pictureEnd = WIN_flowLineCount(flow);
    if (flow.pictureEnd >= lineLimit(flow))
        return;
    flow.line = flow.pictureEnd;
    for (int slice = 0; slice * WIN_textLineHeight() < height && flow.pictureEnd < lineLimit(flow); ++slice)
        flow.lines[static_cast<std::size_t>(flow.pictureEnd++)].append(INL_picture(imageId, slice));
}

int WIN_flowLineCount(const TextFlow& flow)
{
    if (flow.lines.empty())
        return 0;
    return std::max(flow.line + (currentLine(flow).empty() ? 0 : 1), flow.pictureEnd);
}

std::size_t WIN_lastWordStart(std::string_view text)
{
    std::size_t start = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const TextUnit unit = INL_takeUnit(rest);
        if (!unit.isCode && unit.character < kInlineLead && !isLetterOrDigit(static_cast<char>(unit.character)))
            start = text.size() - rest.size();
    }
    return start;
}
