#include "gui/markup/draw/screen.h"
#include "gui/threads/screen_owner.h"
#include "platform/host/host.h"
#include "tests/support/root_test.h"

#include <cstring>

namespace {

/// The plane and the frame buffer are the process's own, so each test begins with a black plane and no mapping.
class ScreenTest : public RootTest {
protected:
    ScreenTest() { GUI_fillScreen(0); }
    ~ScreenTest() override
    {
        GUI_freezeScreen(false);
        GUI_closeFrameBuffer();
    }
};

std::uint16_t pixelAt(int x, int y)
{
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, &readFile(kFrameBufferDevice).at(sizeof pixel * (y * kScreenWidth + x)), sizeof pixel);
    return pixel;
}

TEST_F(ScreenTest, PixelsOutsideTheScreenDoNotWrapOntoIt)
{
    ASSERT_EQ(GUI_openFrameBuffer(), FrameBufferResult::Mapped);
    for (const auto& [x, y] : {std::pair{176, 0}, {-1, 1}, {0, 220}, {0, -1}, {175, 219}})
        GUI_setPlanePixel(x, y, 0x1234);
    GUI_flushPlaneBuffer();
    EXPECT_EQ(readFile(kFrameBufferDevice), std::string(kFrameBufferBytes - 2, '\0') + "\x34\x12");
}

TEST_F(ScreenTest, AFrozenScreenKeepsItsPicture)
{
    ASSERT_EQ(GUI_openFrameBuffer(), FrameBufferResult::Mapped);
    GUI_fillScreen(1);
    GUI_freezeScreen(true);
    GUI_fillScreen(2);
    EXPECT_EQ(pixelAt(9, 9), 1);
    GUI_freezeScreen(false);
    GUI_flushPlaneBuffer();
    EXPECT_EQ(pixelAt(9, 9), 2);
}

TEST_F(ScreenTest, AMarkerIsNotMadeThroughALink)
{
    linkPath(kGuiMarker, "/etc/nologin");
    GUI_setMarker(kGuiMarker);
    EXPECT_FALSE(fileExists("/etc/nologin"));
}

TEST_F(ScreenTest, TheFirstOwnerFollowsTheMarkersAndThenTheBootReason)
{
    const struct {
        bool guiMarker, chargingMarker;
        int bootReason;
        ScreenOwner owner;
    } cases[] = {{false, false, 0, ScreenOwner::Gui},
                 {false, false, 2, ScreenOwner::Gui},
                 {false, false, 1, ScreenOwner::Charging},
                 {false, true, 0, ScreenOwner::Charging},
                 {true, true, 1, ScreenOwner::Gui}};
    for (const auto& [guiMarker, chargingMarker, bootReason, owner] : cases) {
        if (guiMarker)
            GUI_setMarker(kGuiMarker);
        if (chargingMarker)
            GUI_setMarker(kChargingMarker);
        host_writeRegister(&HostHardware::bootReason, bootReason);
        EXPECT_EQ(GUI_probeFirstOwner(), owner) << guiMarker << chargingMarker << bootReason;
    }
}

}  // namespace
