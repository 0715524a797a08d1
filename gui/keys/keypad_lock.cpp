#include "gui/keys/keypad_lock.h"

#include "gui/app_hooks.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "lib5183/call_block.h"
#include "lib5183/config.h"
#include "lib5183/gui_block.h"

#include <string>

void GUI_checkAutoKeypadLock()
{
    const int timeout = SET_globalModeSnapshot().keypadLockTimeout;
    const bool counts = timeout > 0 && BAS_isIdleViewShown() && !GUI_isKeypadLocked() && getBasicView() != 1 &&
                        APP_isPhoneIdle() && SIG3_getRegisterOk();
    if (counts && ++GUI_flags().autoLockSeconds < timeout)
        return;
    GUI_flags().autoLockSeconds = 0;
    if (counts)
        GUI_setKeypadLockState(true);
}

int GUI_setKeypadLockState(bool locked)
{
    const int result = GUI_setKeypadLock(locked ? 1 : 0);
    if (const std::string text = LOC_phrase(locked ? Phrase::KeypadLocked : Phrase::KeypadUnlocked); !text.empty())
        GUI_showNotice(text);
    GUI_requestStatusBar();
    return result;
}
