// The texts around an execute object: its items, the document that keeps deferred ones, and the pusher's response.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// What an item does while the telephone is busy. With any other digit it does nothing then.
enum class ExecutePriority : int { Always = 0, WhenIdle = 1, OnlyIfIdle = 2 };

struct ExecuteItem {
    ExecutePriority priority = ExecutePriority::Always;
    std::string url;  ///< With its entities resolved; empty in an unused item.
    bool refused = false;
};

/// The first three ExecuteItem elements of a text.
std::vector<ExecuteItem> QXX_parseExecuteItems(std::string_view text);

/// Adds an item to a document of deferred items, which may be empty; false when it would outgrow its 512 bytes.
bool QXX_addDeferredItem(std::string& document, std::string_view url);

/// The response document, with its URLs cut so that it fits 512 bytes.
std::string QXX_formatResponse(std::span<const ExecuteItem> items);
