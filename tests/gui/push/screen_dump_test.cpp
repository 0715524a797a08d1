#include "gui/push/screen_dump.h"

#include "gui/markup/draw/regions.h"
#include "gui/net/socket_writer.h"
#include "gui/push/picture_reply.h"
#include "tests/support/root_test.h"

#include <sys/socket.h>

namespace {

using testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;
using ScreenDumpTest = RootTest;

TEST_F(ScreenDumpTest, ScreenDumpIsABottomUpBmp)
{
    DrawSurface& screen = *WIN_getRegion(RegionId::Screen).surface;
    *screen.at(0, 0) = 0xF800;
    *screen.at(1, 219) = 0x07FF;
    const Bytes dump = IMG_buildScreenBmp();
    ASSERT_EQ(dump.size(), 116214U);
    const auto at = [&](int offset, int count) { return Bytes(dump.begin() + offset, dump.begin() + offset + count); };
    EXPECT_THAT(at(0, 30), ElementsAre('B', 'M', 0xF6, 0xC5, 1, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 176, 0, 0, 0,
                                       220, 0, 0, 0, 1, 0, 24, 0));
    EXPECT_THAT(at(54, 6), ElementsAre(0, 0, 0, 0xF8, 0xFC, 0));
    EXPECT_THAT(at(54 + 219 * 528, 3), ElementsAre(0, 0, 0xF8));
}

TEST_F(ScreenDumpTest, LogoReplyAnnouncesWhatItSends)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    SocketWriter writer;
    writer.socket = ends[0];
    GUI_SendLogo(writer);
    close(ends[0]);
    std::string reply(4096, '\0');
    reply.resize(std::max<ssize_t>(recv(ends[1], reply.data(), reply.size(), MSG_WAITALL), 0));
    close(ends[1]);
    const std::string logo = readFile("/usr/share/graphics/norvo.png").substr(0, 2048);
    EXPECT_FALSE(logo.empty());
    EXPECT_EQ(reply, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(logo.size()) +
                         "\r\nContent-Type: image/bmp\r\n\r\n" + logo);
}

}  // namespace
