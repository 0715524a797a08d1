// Pictures that markup names by URL. Such a picture gets its id at once and fills in, in black and white, while its
// BMP file streams in. The image cache holds at most three of them.
#pragma once

#include "gui/net/http_request.h"

#include <string_view>

/// The id of the picture with this file name or http URL; a new download is scaled to `width` by `height`.
std::uint8_t IMG_requestUrlImage(std::string_view name, int width = 0, int height = 0);

/// Finds, loads or makes room for a picture. True when `id` is a new placeholder that waits for its download.
bool IMG_reserveHttpImage(std::string_view name, int width, int height, std::uint8_t& id);

/// The completion of a picture download: decodes the piece that has arrived.
void IMG_onImageData(HttpRequest& request);
