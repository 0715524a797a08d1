// The browser on the test's own thread: real windows, font, pictures and queue, but no threads and no clock. The
// telephone is registered and idle, and the current application is "test", which takes no request.
//
// The steps are free functions, so that benchmarks and fuzzers can use them under a SimRoot of their own. Each handles
// everything that it causes to be queued, redraws included, before it returns.
#pragma once

#include "gui/markup/draw/regions.h"
#include "gui/runtime/keys.h"
#include "tests/support/root_test.h"

#include <initializer_list>
#include <string>
#include <vector>

/// Starts the browser, or gives the one that a test before left the state of a fresh start.
void startBrowser();

/// Ends what startBrowser began for one test: the test's application, its requests and the queue.
void stopBrowser();

/// Handles the queued messages.
void settleBrowser();

/// Shows a card that holds `content`; `parameters` ("a=1&b=2") fill its references.
void showCard(const std::string& content, std::string_view parameters = {});

/// Posts a request on behalf of the current application.
void postRequest(std::string_view href);

/// Sends keys down and up, or one of the two alone.
void tapKeys(std::initializer_list<Key> keys);
void tapKey(Key key, int times = 1);
void keyDown(Key key);
void keyUp(Key key);

/// Sends ticks of the two clocks.
void tickSeconds(int count = 1);
void tickTenths(int count = 1);

/// The requests with an event since the last call, each as "EVENT&name=value...", without its "href". Those that the
/// windows make of keys, whose events begin with "KEY_", are left out unless `withKeys` is set.
std::vector<std::string> takeEvents(bool withKeys = false);

/// A pixel of the composed screen, and the pixels of a box of it.
Pixel screenPixel(int x, int y);
std::vector<Pixel> screenBox(Rect box);

/// Whether the frame buffer shows a picture's opaque pixels with its corner at (x, y). Text drawn over the picture
/// may hide `hiddenPercent` of them.
bool showsPicture(std::string_view name, int x, int y, int hiddenPercent = 0);

/// Writes the composed screen to screens/NAME.bmp in the build folder.
void dumpScreen(const std::string& name);

class BrowserTest : public RootTest {
protected:
    BrowserTest() { startBrowser(); }
    ~BrowserTest() override { stopBrowser(); }
};
