#include "gui/apps/xml_services/history.h"

#include "gui/apps/xml_services/encoding.h"
#include "gui/markup/draw/inline_code.h"

namespace {

constexpr std::size_t kMaxLevels = 16;

}  // namespace

void QXX_pushLevel(QxxHistory& history, std::string_view url, std::string_view title)
{
    auto& levels = history.levels;
    if (levels.size() < kMaxLevels && (levels.empty() || levels.back().url != url)) {
        if (history.replace)
            QXX_popLevel(history);
        levels.push_back({std::string(url), std::string(INL_head(title, kQxxMaxLabel))});
    }
    history.replace = false;
}

void QXX_popLevel(QxxHistory& history)
{
    if (!history.levels.empty())
        history.levels.pop_back();
    history.replace = false;
}
