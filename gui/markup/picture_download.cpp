#include "gui/markup/picture_download.h"

#include "gui/markup/application.h"
#include "gui/markup/browser.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/window.h"
#include "gui/net/http_client.h"
#include "gui/net/http_text.h"
#include "gui/pictures/bmp_decoder.h"
#include "gui/pictures/image_cache.h"
#include "gui/runtime/queue.h"

#include <algorithm>

namespace {

constexpr int kMaxDownloads = 3;
constexpr std::uint16_t kBlack = 0x0000;
constexpr std::uint16_t kWhite = 0xFFFF;

void paint(ImageRecord& image, const BmpPicture& picture)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            IMG_setPixel(image, x, y, picture[y][x] ? kBlack : kWhite);
}

void makeRoomForDownload()
{
    const ImageCacheEntry* oldest = nullptr;
    int downloads = 0;
    for (const ImageCacheEntry* entry = IMG_oldestEntry(); entry; entry = entry->previous) {
        if (entry->origin != ImageOrigin::Download)
            continue;
        ++downloads;
        if (!oldest && entry->name != "LOGO")
            oldest = entry;
    }
    if (downloads >= kMaxDownloads && oldest)
        IMG_freeImage(oldest->image.get());
}

ImageId addPlaceholder(std::string_view url, int width, int height)
{
    const int lines = (std::clamp(height, 0, kBmpMaxBoxHeight) + kTextLineHeight - 1) / kTextLineHeight;
    auto decoder = std::make_shared<BmpDecoder>();
    decoder->boxWidth = std::clamp(width, 0, kBmpMaxBoxWidth);
    decoder->boxHeight = lines * kTextLineHeight;
    auto image = IMG_newImage(decoder->boxWidth, decoder->boxHeight);
    paint(*image, decoder->picture);

    ImageCacheEntry& entry = IMG_addImage(url, std::move(image), ImageOrigin::Download);
    entry.decoder = std::move(decoder);
    return entry.id;
}

/// Runs on the GUI thread, the only one that touches a picture's pixels.
void showProgress(const std::string& url, const std::shared_ptr<BmpDecoder>& decoder)
{
    const auto lock = IMG_lockCache();
    ImageCacheEntry* entry = IMG_findCached(url);
    if (!entry || entry->decoder != decoder)
        return;
    paint(*entry->image, decoder->picture);
    if (!IMG_bmpWantsMore(*decoder))
        entry->decoder.reset();
    GUI_markDirty(WindowId::MainList);
}

}  // namespace

std::uint8_t IMG_requestUrlImage(std::string_view name, int width, int height)
{
    ImageId id = 0;
    if (!IMG_reserveHttpImage(name, width, height, id))
        return id;
    HttpRequestPtr request = HTTP_newRequest(name, kHttpStreaming, IMG_onImageData);
    if (AppRecord* application = GUI_currentApp().get())
        HTTP_addPending(application->pendingRequests, std::move(request));
    return id;
}

bool IMG_reserveHttpImage(std::string_view name, int width, int height, std::uint8_t& id)
{
    const auto lock = IMG_lockCache();
    if (!HTTP_isHttpUrl(name) || IMG_findCached(name)) {
        id = IMG_findByUrl(name).id;
        return false;
    }
    makeRoomForDownload();
    id = addPlaceholder(name, width, height);
    return true;
}

void IMG_onImageData(HttpRequest& request)
{
    const auto lock = IMG_lockCache();
    const ImageCacheEntry* entry = request.state == HttpState::ReadingBody ? IMG_findCached(request.url) : nullptr;
    const std::shared_ptr<BmpDecoder> decoder = entry ? entry->decoder : nullptr;
    if (!decoder) {
        HTTP_freeRequest(request);
        return;
    }
    const int rowsBefore = decoder->rowsEmitted;
    IMG_decodeBmpChunk(*decoder, request.body);
    if (decoder->rowsEmitted != rowsBefore || !IMG_bmpWantsMore(*decoder))
        GUI_runOnGuiThread([url = request.url, decoder] { showProgress(url, decoder); });
    if (!IMG_bmpWantsMore(*decoder))
        HTTP_freeRequest(request);
}
