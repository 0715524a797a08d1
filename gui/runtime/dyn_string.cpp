#include "gui/runtime/dyn_string.h"

#include "base/text.h"

namespace {

constexpr std::size_t kMaxLength = 65534;

}  // namespace

void STR_assign(DynString& record, std::string_view text)
{
    record.text = std::string(textHead(text, kMaxLength));
}

void STR_append(DynString& record, std::string_view text)
{
    STR_appendBounded(record, text, kMaxLength + 1);
}

void STR_appendBounded(DynString& record, std::string_view text, std::size_t size)
{
    if (!record.text)
        record.text.emplace();
    const std::size_t limit = std::min(size, kMaxLength + 1);
    if (record.text->size() + 1 < limit)
        record.text->append(textHead(text, limit - 1 - record.text->size()));
}

void STR_clear(DynString& record)
{
    record.text.reset();
}

bool STR_isValid(const DynString& record)
{
    return record.text.has_value();
}

bool STR_isEmpty(const DynString& record)
{
    return STR_length(record) == 0;
}

const char* STR_cstr(const DynString& record)
{
    return record.text ? record.text->c_str() : "";
}

std::size_t STR_length(const DynString& record)
{
    return record.text ? record.text->size() : 0;
}

void STR_setChar(DynString& record, std::size_t position, char character)
{
    if (position < STR_length(record))
        (*record.text)[position] = character;
    else
        STR_insertChar(record, position, character);
}

void STR_insertChar(DynString& record, std::size_t position, char character)
{
    if (record.text && position <= record.text->size() && record.text->size() < kMaxLength)
        record.text->insert(position, 1, character);
}

void STR_deleteChar(DynString& record, std::size_t position)
{
    if (position < STR_length(record))
        record.text->erase(position, 1);
}
