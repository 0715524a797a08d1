/*
 * Keeps the current screen and posts cards to the browser. SET_present records the new screen and,
 * when it changed or the user is returning, has SET_trackMenuPos remember or restore a highlighted
 * line. SET_returnTo and SET_showAgain choose between the two through the returning flag. The
 * other functions turn states and numbers into the pictures, texts and names that cards use.
 */
#include "gui/apps/settings/presentation.h"

#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/apps/settings/menu_position.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/windows/prompt_stack.h"

namespace {

SettingsAppState state;

}  // namespace

SettingsAppState& SET_state()
{
    return state;
}

bool SET_isShowing(Screen screen)
{
    return state.screen == screen;
}

void SET_post(std::string_view href)
{
    GUI_postHref(GUI_currentApp(), href);
}

void SET_present(Screen screen, std::string_view card, std::string_view keysCard)
{
    SET_post(card);
    if (!keysCard.empty())
        SET_post(Href().add("card", keysCard));
    // The returning flag is tested too, because SET_showAgain puts up the screen that is already
    // current and still needs its line restored.
    if (state.screen.exchange(screen) != screen || state.returning)
        SET_trackMenuPos();
}

void SET_trackMenuPos()
{
    // The new card is only queued, so the main list still holds the screen that is being left.
    if (std::exchange(state.returning, false))
        SET_popMenuPos();
    else
        SET_pushMenuPos();
}

void SET_returnTo(ShowScreen show)
{
    state.returning = true;
    show();
    // Needed when show() put up no screen; the next screen opened would otherwise restore a line
    // instead of remembering one.
    state.returning = false;
}

void SET_showAgain(ShowScreen show)
{
    // Gives SET_returnTo a line of this screen to take off, so that the lines of the menus above
    // stay on the stack.
    SET_pushMenuPos();
    SET_returnTo(show);
}

void SET_showInvalid(Phrase reason)
{
    SET_post(Href("card=NC_INVALID").add("msg", LOC_phrase(reason)));
}

void SET_leave()
{
    // Names the settings application, unlike SET_post, which addresses whichever one is in front.
    GUI_postHref(GUI_findApp(kSettingsAppName), "event=APP_RELEASE");
}

void APP_showPhrasePrompt(Phrase phrase)
{
    GUI_showNotice(LOC_phrase(phrase));
}

std::string SET_entity(std::string_view stem, std::size_t number)
{
    return std::string(stem) + std::to_string(number);
}

const char* SET_radioIcon(bool selected)
{
    return selected ? "icon_radiosel.png" : "icon_radiounsel.png";
}

const char* SET_checkIcon(bool checked)
{
    return checked ? "checked.png" : "unchecked.png";
}

std::string SET_enabledText(bool enabled)
{
    return LOC_phrase(enabled ? Phrase::Enabled : Phrase::Disabled);
}

std::string SET_yesNoText(bool yes)
{
    return LOC_phrase(yes ? Phrase::ValueYes : Phrase::ValueNo);
}

std::optional<int> SET_parseIndex(std::string_view text, std::size_t count)
{
    const std::optional<int> index = parseNumber(text);
    // With a count of 4, "3" gives 3 and "4" gives nothing.
    return index && *index >= 0 && std::cmp_less(*index, count) ? index : std::nullopt;
}
