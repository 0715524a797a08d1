#include "gui/apps/xml_services/pictures.h"

#include "base/text.h"
#include "gui/apps/xml_services/app.h"
#include "gui/markup/browser.h"
#include "gui/markup/draw/inline_code.h"
#include "gui/markup/windows/main_list.h"
#include "gui/net/http_client.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/queue.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr std::size_t kMaxPictures = 12;
constexpr std::size_t kMaxIconFiles = 10;
constexpr std::size_t kIconRoom = 10240 + 1;
constexpr std::size_t kMainPictureRoom = 81920 + 1;
constexpr int kMaxDataWidth = 175;

constexpr std::uint16_t kOneBitColours[] = {0xFFFF, 0x0000};
constexpr std::uint16_t kTwoBitColours[] = {0xFFFF, 0xB576, 0x5ACB, 0x0000};

struct Picture {
    ImageId id = 0;
    HttpRequestPtr download;
};

struct {
    std::vector<Picture> table;
    HttpRequestPtr mainDownload;
} pictures;

/// The bytes of a Data text. Each is written with its four pairs of bits in reverse order.
std::vector<std::uint8_t> dataBytes(std::string_view data)
{
    std::vector<std::uint8_t> bytes;
    bool second = false;
    for (const char& c : data) {
        const auto digit = parseNumber<unsigned>({&c, 1}, 16);
        if (!digit)
            continue;
        const auto swapped = static_cast<std::uint8_t>((*digit & 3) << 2 | *digit >> 2);
        if (second)
            bytes.back() |= swapped << 4;
        else
            bytes.push_back(swapped);
        second = !second;
    }
    return bytes;
}

ImageId addPicture(std::unique_ptr<ImageRecord> image, HttpRequestPtr download = nullptr)
{
    return pictures.table.emplace_back(Picture{IMG_addImage("", std::move(image)).id, std::move(download)}).id;
}

void centreInList(ImageId id, int height)
{
    ListWindowData& list = WIN_mainList();
    const ListGeometry geometry = WIN_listGeometry();
    const int rowHeight = geometry.lineHeight;
    int row = std::max(0, (geometry.visibleLines * rowHeight + rowHeight / 2 - height) / 2 / rowHeight);
    for (int slice = 0; slice * rowHeight < height && row < static_cast<int>(list.lines.size()); ++slice) {
        list.lines[row].clear();
        list.lines[row++].append(INL_picture(id, slice));
    }
    list.lineCount = std::max(list.lineCount, row);
}

HttpRequestPtr startDownload(std::string_view url, std::size_t room)
{
    HttpRequestPtr request = HTTP_newPictureRequest(url, room, QXX_onImageDownload);
    QXX_addPending(request);
    return request;
}

void storeIcon(std::size_t slot, std::string_view file)
{
    const std::string path = "/var/tmp/iconfile" + std::to_string(slot) + ".png";
    ImageCacheEntry* entry = IMG_find(pictures.table[slot].id);
    if (entry && GUI_writeFile(path.c_str(), file))
        entry->image = IMG_loadFile(path);
}

}  // namespace

std::unique_ptr<ImageRecord> QXX_decodePictureData(QxxPictureShape shape, std::string_view data)
{
    if (shape.width == 0 || shape.width > kMaxDataWidth || shape.height == 0 || shape.depth == 0 || shape.depth > 2)
        return nullptr;
    const std::vector<std::uint8_t> bytes = dataBytes(data);
    const std::uint16_t* colours = shape.depth == 1 ? kOneBitColours : kTwoBitColours;
    auto image = IMG_newImage(shape.width, shape.height);
    for (int pixel = 0; pixel < shape.width * shape.height; ++pixel) {
        const auto bit = static_cast<std::size_t>(pixel) * shape.depth;
        const unsigned byte = bit / 8 < bytes.size() ? bytes[bit / 8] : 0;
        const unsigned value = byte >> (8 - shape.depth - bit % 8) & ((1U << shape.depth) - 1);
        IMG_setPixel(*image, pixel % shape.width, pixel / shape.width, colours[value]);
    }
    return image;
}

void QXX_addInlinePicture(QxxParseScratch& scratch, std::string_view data)
{
    const bool icon = QXX_isIconMenu(scratch.object);
    if (pictures.table.size() >= kMaxPictures || (icon && scratch.index >= scratch.icons.size()))
        return;
    auto image = QXX_decodePictureData(scratch.shape, data);
    if (!image)
        return;
    image->alignment = icon ? ImageAlignment::AtPen : ImageAlignment::Centre;
    const ImageId id = addPicture(std::move(image));
    if (icon)
        scratch.icons[scratch.index] = id;
    else
        centreInList(id, scratch.shape.height);
}

void QXX_downloadIcon(QxxParseScratch& scratch)
{
    if (pictures.table.size() < kMaxIconFiles && scratch.index < scratch.icons.size())
        scratch.icons[scratch.index] = addPicture(nullptr, startDownload(scratch.url, kIconRoom));
}

void QXX_downloadMainPicture(std::string_view url)
{
    HTTP_dropPendingRequest(pictures.mainDownload);
    pictures.mainDownload = startDownload(url, kMainPictureRoom);
}

void QXX_onImageDownload(HttpRequest& request)
{
    if (request.state == HttpState::Finished)
        GUI_sendMessage(GUI_MSG_DOWNLOAD_DONE, request.id);
    else
        HTTP_freeRequest(request);
}

void QXX_storeDownloadedImage(std::uint32_t data)
{
    const HttpRequestPtr request = QXX_takePending(data);
    if (!request)
        return;
    const std::string file = std::move(request->body);
    const auto icon = std::ranges::find(pictures.table, request, &Picture::download);
    if (icon != pictures.table.end())
        storeIcon(icon - pictures.table.begin(), file);
    else if (request == pictures.mainDownload && GUI_writeFile(kDownloadedImagePath, file))
        WIN_mainList().backgroundPicture = kDownloadedImagePath;
    GUI_markDirty(WindowId::MainList);
}

void QXX_dropPictures()
{
    for (Picture& picture : pictures.table) {
        HTTP_dropPendingRequest(picture.download);
        IMG_freeImage(IMG_imageById(picture.id));
    }
    pictures.table.clear();
    HTTP_dropPendingRequest(pictures.mainDownload);
}
