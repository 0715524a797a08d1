/*
 * Finds the option that stands for a stored number, so that a number without an entry still has a
 * label and a selected line.
 */
#include "gui/apps/settings/option_lists.h"

#include "gui/apps/settings/presentation.h"

int SET_optionIndexOf(OptionList list, int value)
{
    int nearest = 0;
    int nearestValue = 0;
    for (int i = 0; i < std::ssize(list); ++i) {
        if (list[i].value == value)
            return i;
        // In kDisplayTimeouts, 45 gives index 1 (30 seconds), and 5 gives index 0.
        if (list[i].value < value && list[i].value > nearestValue) {
            nearest = i;
            nearestValue = list[i].value;
        }
    }
    return nearest;
}

std::string_view SET_optionLabel(OptionList list, int value)
{
    return list[SET_optionIndexOf(list, value)].label;
}

void SET_appendOptionList(Href& card, OptionList list, int value)
{
    const int selected = SET_optionIndexOf(list, value);
    for (int i = 0; i < std::ssize(list); ++i)
        card.add(SET_entity("i", i), SET_radioIcon(i == selected)).addOwn(SET_entity("n", i), list[i].label);
    // Highlighted lines count from 1.
    card.add("hilite", selected + 1);
}
