/*
 * Checks how pictures named by a URL enter the image cache, with the test in the place of the
 * server. A request gives an id at once and puts a transfer on the client's list; answerNewest
 * feeds that transfer a reply, and settleBrowser lets the result reach the cached pixels.
 */
#include "gui/markup/picture_download.h"

#include "gui/net/http_client.h"
#include "gui/net/http_transfers.h"
#include "gui/pictures/image_cache.h"
#include "tests/support/bmp_file.h"
#include "tests/support/browser_test.h"

#include <string>

namespace {

using PictureDownloadTest = BrowserTest;

/// Plays the server of the newest request.
HttpRequestPtr answerNewest(const std::string& body)
{
    const HttpTransferPtr transfer = HTTP_client().transfers.at(0);
    // No connection is made here, so the state is moved by hand to the point where reply bytes are
    // expected.
    transfer->request->state = HttpState::ReadingHeaders;
    HTTP_onSocketEvent(*transfer, HttpSocketEvent::Data, "HTTP/1.0 200 OK\r\n\r\n" + body);
    settleBrowser();
    return transfer->request;
}

TEST_F(PictureDownloadTest, APictureIsWhiteUntilItArrivesAndIsFetchedOnce)
{
    // The image cache outlives a test, so a test run again asks for a picture that the cache has not seen.
    static int run = 0;
    const std::string url = "http://h/a" + std::to_string(++run);
    const ImageId id = IMG_requestUrlImage(url, 500, 7);
    EXPECT_EQ(IMG_requestUrlImage(url, 500, 7), id);
    EXPECT_EQ(HTTP_client().transfers.size(), 1U);
    const ImageRecord& image = *IMG_imageById(id);
    EXPECT_EQ(std::pair(image.width, image.height), std::pair(192, 20));
    EXPECT_THAT(image.pixels, testing::Each(0xFF));

    // The black reply must overwrite each waiting 0xFF in the same record, and its request must
    // have left the client's list.
    EXPECT_FALSE(HTTP_isQueued(*answerNewest(greyBmp(8, 20, [](int, int) { return 0; }))));
    EXPECT_THAT(image.pixels, testing::Each(0));
}

TEST_F(PictureDownloadTest, AFourthDownloadEvictsOnlyTheLeastRecentlyUsedDownload)
{
    const ImageId file = IMG_requestUrlImage("Services.png");
    const ImageId first = IMG_requestUrlImage("http://h/1", 8, 8);
    IMG_requestUrlImage("http://h/2", 8, 8);
    IMG_requestUrlImage("http://h/3", 8, 8);
    // This lookup makes the first download more recent than the second, so the fourth pushes out
    // the second. The file's picture stays, although it was requested before them all.
    IMG_find(first);
    IMG_requestUrlImage("http://h/4", 8, 8);
    EXPECT_EQ(IMG_findCached("http://h/2"), nullptr);
    EXPECT_TRUE(IMG_find(file) && IMG_find(first) && IMG_findCached("http://h/3"));
}

}  // namespace
