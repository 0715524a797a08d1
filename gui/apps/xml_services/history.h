// The pages that the user walked through, for the Back key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct QxxLevel {
    std::string url;
    std::string title;  ///< Shown for a page that has no title of its own.
};

struct QxxHistory {
    std::vector<QxxLevel> levels;  ///< At most 16; pages beyond them are not recorded.
    bool replace = false;          ///< The next page takes the place of the top one.
};

/// Records a page, unless it is the top level already.
void QXX_pushLevel(QxxHistory& history, std::string_view url, std::string_view title);

/// Drops the top level, when there is one.
void QXX_popLevel(QxxHistory& history);
