#include "gui/markup/windows/home_keys.h"

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/service_urls.h"
#include "gui/markup/windows/background.h"
#include "gui/markup/windows/main_list.h"
#include "lib5183/call_block.h"

namespace {

constexpr std::string_view kDeviceNameMark = "#DEVICENAME#";

std::string servicesAddress()
{
    return GUI_servicesAddress("locale=" + APP_getUserLocaleName() + ";name=" + APP_getDeviceName() + ";id=4021");
}

/// For no address, navigation says that none is configured.
void openServicePage(std::string_view address, ServiceKind kind)
{
    QXX_setServiceKind(kind);
    GUI_postHref(GUI_currentApp(), Href(kServiceRequest).append(address));
}

}  // namespace

bool WIN_isHomeScreen()
{
    return BAS_isIdleViewShown() && WIN_mainList().lines.empty();
}

void WIN_openHelp()
{
    if (!SIG3_getRegisterOk()) {
        APP_showPhrasePrompt(Phrase::KeyNotActive);
        return;
    }
    WIN_flashNavigationKey(Key::Select);
    openServicePage(servicesAddress(), ServiceKind::Help);
}

void WIN_openTalkService()
{
    std::string address = servicesAddress();
    if (address.empty() || !SIG3_getRegisterOk()) {
        APP_showPhrasePrompt(Phrase::KeyNotActive);
        return;
    }
    if (const std::size_t mark = address.find(kDeviceNameMark); mark != std::string::npos)
        address.replace(mark, kDeviceNameMark.size(), APP_getDeviceName());
    openServicePage(address, ServiceKind::Services);
}
