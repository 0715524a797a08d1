#include "tests/support/browser_test.h"

#include "gui/app_hooks.h"
#include "gui/markup/application.h"
#include "gui/markup/browser.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/talk_keys.h"
#include "gui/markup/windows/window.h"
#include "gui/net/http_transfers.h"
#include "gui/pictures/image_cache.h"
#include "gui/program/gui_thread.h"
#include "gui/push/screen_dump.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/timers.h"
#include "gui/threads/shared_blocks.h"
#include "lib5183/call_block.h"

#include <filesystem>
#include <fstream>

namespace {

std::vector<std::string> events;

bool recordEvent(KeyValueList* request)
{
    std::string event(KVL_text(request, "event"));
    for (const auto [name, value] : TextEntries(request)) {
        if (name != "event" && name != "href")
            event.append("&").append(name).append("=").append(value);
    }
    events.push_back(event);
    return false;
}

void send(int kind, int data, int times)
{
    for (int i = 0; i < times; ++i) {
        GUI_handleMessage(kind, static_cast<std::uint32_t>(data));
        settleBrowser();
    }
}

}  // namespace

void startBrowser()
{
    initGTMLXVarStruct();
    SIG3_setRegisterOk(1);
    setCurrentCallState(CALL_STATE_IDLE);

    // A browser that an earlier test started made the shared blocks in that test's root, which is gone.
    if (GUI_isBrowserStarted())
        GUI_createSharedBlocks();
    GUI_openFrameBuffer();
    GUI_initScreenResources();
    GUI_useManualTicks();
    GUI_startGuiThread();
    GUI_openGuiQueue();
    GUI_requestApp("test", nullptr);
    showCard("");
    GUI_registerDispatcher(recordEvent);
}

void stopBrowser()
{
    GUI_unregisterDispatcher(recordEvent);
    // The applications that the test started end with it and take their keys along. Nothing would bring the idle
    // screen back, so it stays, but gives up what it showed.
    const AppRef idle = BAS_idleApp();
    for (AppRef app = GUI_currentApp(); app && app != idle; app = GUI_currentApp())
        GUI_releaseApp(app);
    GUI_releaseApp(GUI_findApp("test"));  // it may be behind the idle screen
    if (idle) {
        // As when the next test's application comes up over it, so that no test finds itself on the home screen.
        GUI_postHref(idle, "event=APP_SUSPEND");
        settleBrowser();
        WIN_forgetOwner(idle);
    }
    for (WindowRecord& window : WIN_windows())
        window.reset(window);
    GUI_initPromptStack();
    WIN_clearTalkKeys();
    HTTP_abortAll(/*onlyCancelled=*/false);
    GUI_closeGuiQueue();
    events.clear();
}

void settleBrowser()
{
    GUI_handleWaitingMessages();
}

void showCard(const std::string& content, std::string_view parameters)
{
    const KvlPtr list(KVL_createStringList());
    KVL_parseQuery(parameters, list.get());
    BTX_showCard(("<card>" + content + "</card>").c_str(), list.get());
    settleBrowser();
}

void postRequest(std::string_view href)
{
    GUI_postHref(GUI_currentApp(), href);
    settleBrowser();
}

void tapKeys(std::initializer_list<Key> keys)
{
    for (const Key key : keys)
        tapKey(key);
}

void tapKey(Key key, int times)
{
    for (int i = 0; i < times; ++i) {
        keyDown(key);
        keyUp(key);
    }
}

void keyDown(Key key)
{
    send(GUI_MSG_KEY_DOWN, keyCode(key), 1);
}

void keyUp(Key key)
{
    send(GUI_MSG_KEY_UP, keyCode(key), 1);
}

void tickSeconds(int count)
{
    send(GUI_MSG_SECOND_TICK, 0, count);
}

void tickTenths(int count)
{
    send(GUI_MSG_TENTH_TICK, 0, count);
}

std::vector<std::string> takeEvents(bool withKeys)
{
    if (!withKeys)
        std::erase_if(events, [](const std::string& event) { return event.starts_with("KEY_"); });
    return std::exchange(events, {});
}

Pixel screenPixel(int x, int y)
{
    return *WIN_screenSurface().at(x, y);
}

std::vector<Pixel> screenBox(Rect box)
{
    std::vector<Pixel> pixels;
    for (int y = box.y0; y < box.y1; ++y)
        pixels.insert(pixels.end(), WIN_screenSurface().at(box.x0, y), WIN_screenSurface().at(box.x1, y));
    return pixels;
}

bool showsPicture(std::string_view name, int x, int y, int hiddenPercent)
{
    const ImageRecord& image = *BMP_GetImageMapByURL(name);
    const std::string frameBuffer = readFile(kFrameBufferDevice);
    int opaque = 0;
    int hidden = 0;
    for (int row = 0; row < std::min(image.height, kScreenHeight - y); ++row) {
        for (int column = 0; column < std::min(image.width, kScreenWidth - x); ++column) {
            const std::uint8_t* bytes = IMG_view(image, column, row, 1, 1).pixels;
            if (image.hasAlpha && bytes[2] != UINT8_MAX)
                continue;
            ++opaque;
            const std::size_t place = sizeof(Pixel) * ((y + row) * kScreenWidth + x + column);
            hidden += std::memcmp(&frameBuffer.at(place), bytes, sizeof(Pixel)) == 0 ? 0 : 1;
        }
    }
    return opaque > 0 && hidden * 100 <= opaque * hiddenPercent;
}

void dumpScreen(const std::string& name)
{
    const std::filesystem::path folder = PHONE_BINARY_DIR "/screens";
    std::filesystem::create_directories(folder);
    const auto dump = IMG_buildScreenBmp();
    std::ofstream(folder / (name + ".bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(dump.data()), std::ssize(dump));
}
