#include "gui/markup/windows/key_bindings.h"

namespace {

KeyBindings bindings;
CardTimer cardTimer;

}  // namespace

KeyBindings& WIN_keyBindings()
{
    return bindings;
}

void BTX_setKeyBinding(std::optional<KeyBinding>& binding, const ListItem& item)
{
    binding = {item.id, item.pickHref, item.flags, item.owner};
}

void WIN_dropKeyBindings(AppRef owner)
{
    for (std::optional<KeyBinding>& binding : bindings) {
        if (binding && binding->owner == owner)
            binding.reset();
    }
}

CardTimer& WIN_cardTimer()
{
    return cardTimer;
}
