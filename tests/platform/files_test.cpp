// The telephone's own files in shared folders, and pipes opened by name.
#include "base/scope.h"
#include "platform/platform.h"
#include "tests/support/root_test.h"

#include <functional>
#include <sys/stat.h>

namespace {

using OwnFilesTest = RootTest;

constexpr const char* kPath = "/var/tmp/own";

/// The ways that another process can leave something at a name: a link to a file that exists, a link to one that
/// does not, a second name of a file, and a pipe, whose open would wait for a writer.
const std::function<void()> kStandIns[] = {
    [] { linkPath(kPath, "/etc/kept"); },
    [] { linkPath(kPath, "/etc/made"); },
    [] { ASSERT_EQ(link(plat_path("/etc/kept").text, plat_path(kPath).text), 0); },
    [] { ASSERT_EQ(mkfifo(plat_path(kPath).text, 0666), 0); },
};

TEST_F(OwnFilesTest, OnlyAPlainFileOfOneNameIsOpened)
{
    writeFile("/etc/kept", "secret");
    for (const auto& placeStandIn : kStandIns) {
        plat_unlink(kPath);
        placeStandIn();
        for (const int flags : {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR | O_APPEND})
            EXPECT_FALSE(UniqueFd(plat_openOwn(kPath, flags, 0644))) << flags;
        EXPECT_FALSE(UniqueFile(plat_fopenOwn(kPath, "w")));
    }
    plat_unlink(kPath);
    EXPECT_EQ(readFile("/etc/kept"), "secret");
    EXPECT_FALSE(fileExists("/etc/made"));

    const UniqueFile made(plat_fopenOwn(kPath, "w"));
    ASSERT_TRUE(made);
    EXPECT_EQ(fileMode(kPath), 0644);
    writeFile(kPath, "old");
    const UniqueFd emptied(plat_openOwn(kPath, O_WRONLY | O_TRUNC));
    ASSERT_TRUE(emptied);
    EXPECT_EQ(readFile(kPath), "");
    EXPECT_EQ(fcntl(emptied.get(), F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(OwnFilesTest, OnlyAPipeIsOpenedAsOne)
{
    writeFile("/etc/kept", "secret");
    ASSERT_EQ(mkfifo(plat_path("/var/tmp/pipe").text, 0600), 0);
    EXPECT_TRUE(UniqueFd(plat_openPipe("/var/tmp/pipe", O_RDWR)));
    linkPath(kPath, "/var/tmp/pipe");
    EXPECT_FALSE(UniqueFd(plat_openPipe(kPath, O_RDWR)));
    EXPECT_EQ(errno, ELOOP);
    plat_unlink(kPath);
    writeFile(kPath, "plain");
    EXPECT_FALSE(UniqueFd(plat_openPipe(kPath, O_RDWR)));
    EXPECT_EQ(errno, EPERM);
    EXPECT_FALSE(UniqueFd(plat_openPipe("/var/tmp/missing", O_RDWR)));
}

TEST_F(OwnFilesTest, AReplacedFileIsNewWhateverLayAtItsName)
{
    writeFile("/etc/kept", "secret");
    const UmaskScope mask(0);
    for (const auto& placeStandIn : kStandIns) {
        plat_unlink(kPath);
        placeStandIn();
        ASSERT_EQ(plat_replaceFile(kPath, "new", 3), 0);
        EXPECT_EQ(readFile(kPath), "new");
        EXPECT_EQ(fileMode(kPath), 0644);
    }
    EXPECT_EQ(readFile("/etc/kept"), "secret");
    EXPECT_FALSE(fileExists("/etc/made"));
    EXPECT_EQ(plat_replaceFile("/var/tmp/no/folder", "new", 3), -1);
}

}  // namespace
