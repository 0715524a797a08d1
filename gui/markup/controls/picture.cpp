// The picture control: the rows of a cached picture that fall into one text line.
#include "gui/markup/controls/control_types.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/pictures/image_cache.h"

namespace {

int alignedX(const ImageRecord& image, int penX)
{
    switch (image.alignment) {
    case ImageAlignment::Centre: return (kScreenWidth - image.width) / 2;
    case ImageAlignment::Right: return kScreenWidth - image.width;
    default: return penX;
    }
}

}  // namespace

void WIN_imageCreate(ControlInstance& /*control*/) {}

void WIN_imageReset(ControlInstance& /*control*/) {}

void WIN_imageDraw(ControlInstance& control)
{
    const auto lock = IMG_lockCache();  // a download may be writing the pixels
    const ImageRecord* image = IMG_imageById(control.id);
    const int lineHeight = WIN_textLineHeight();
    if (!image || control.y >= kScreenHeight - lineHeight)
        return;
    WIN_drawImage(alignedX(*image, control.x), control.y,
                  IMG_view(*image, 0, lineHeight * control.subId, image->width, lineHeight), *control.region);
}

bool WIN_imageEvent(ControlInstance& /*control*/, int /*kind*/, std::uint32_t /*data*/)
{
    return false;
}

void WIN_imageDestroy(ControlInstance& /*control*/) {}

int WIN_imageMeasure(int id, int /*subId*/)
{
    const ImageRecord* image = IMG_imageById(static_cast<ImageId>(id));
    return image ? image->width : 0;
}
