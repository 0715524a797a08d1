#include "gui/apps/call_log/call_log_cards.h"

#include "base/text.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/locale/phrase_text.h"
#include "gui/runtime/date_format.h"
#include "lib5183/call_block.h"

namespace {

constexpr std::size_t kMaxRows = 30;
constexpr int kNameWidth = 157;
constexpr int kNumberWidth = 78;

/// Runs while the call block is held, so it only copies.
int SKC_addListEntry(void* context, int, const CallLogEntry* entry, int index)
{
    auto& rows = *static_cast<std::vector<CallRow>*>(context);
    rows.push_back({*entry, index});
    return rows.size() < kMaxRows;
}

std::string entryTimeTemplate()
{
    char time[CALL_TEMPLATE_SIZE] = "";
    char date[CALL_TEMPLATE_SIZE] = "";
    SIG3GUI_getTimeTemplate(time);
    SIG3GUI_getDateTemplate(date);
    return std::string(time).append(" ").append(SKC_withoutYear(date));
}

void addRow(Href& card, const CallListView& view, const CallRow& row, std::size_t position,
            std::string_view timeTemplate)
{
    const std::string suffix = std::to_string(position);
    const CallLogEntry& call = row.call;
    const std::string_view name = fieldView(call.parties[0].name);
    const std::string_view number = fieldView(call.parties[0].number);
    const int listFromOne = view.list + 1;
    const DateTimeFields when = {.minute = call.minute, .hour = call.hour, .day = call.day, .month = call.month};
    card.add("s" + suffix, view.pickPrefix).append(std::to_string(row.index));
    card.add("p" + suffix, APP_formatCallNumber(listFromOne, name, number, kNumberWidth));
    card.add("n" + suffix, APP_formatCallName(listFromOne, name, number, kNameWidth));
    card.add("t" + suffix, "  ").append(WIN_formatDateTime(timeTemplate, when));
}

/// The directory service's URL, under the scheme that opens it as an XML service, and saying who asks.
std::string directoryTarget(std::string_view url)
{
    std::string target = std::string("qxxml").append(textAfter(url, std::strlen("http")));
    target.append(url.find('?') == std::string_view::npos ? "?name=" : ";name=").append(APP_getDeviceName());
    if (const std::string locale = APP_getUserLocaleName(); !locale.empty())
        target.append(";locale=").append(locale);
    return target;
}

}  // namespace

std::vector<CallRow> SKC_readRows(CallListId list)
{
    std::vector<CallRow> rows;
    SIG3GUI_iterateCidList(SKC_addListEntry, &rows, list, 0);
    return rows;
}

Href SKC_directoryMenuCard()
{
    Href card("card=calllogs");
    if (const std::string url = SET_getDirectoriesUrl(); !url.empty())
        card.add("title", LOC_phrase(Phrase::DirectoryServices)).add("url", directoryTarget(url));
    return card;
}

Href SKC_callListCard(const CallListView& view, const std::vector<CallRow>& rows)
{
    Href card("card=calllist");
    card.add("title", LOC_phrase(view.title));
    card.add("pro",
             rows.empty() ? LOC_phrase(Phrase::NoRecords) : LOC_phrase(Phrase::Records, static_cast<int>(rows.size())));
    const std::string timeTemplate = entryTimeTemplate();
    for (std::size_t position = 0; position < rows.size(); ++position)
        addRow(card, view, rows[position], position, timeTemplate);
    return card;
}

std::string_view SKC_withoutYear(std::string_view dateTemplate)
{
    const std::size_t year = dateTemplate.find_first_of("Yy");
    if (year == std::string_view::npos)
        return dateTemplate;
    if (year > 0)
        return textHead(dateTemplate, year - 1);
    const std::string_view rest = textAfter(dateTemplate, 2);
    return rest.empty() ? dateTemplate : rest;
}
