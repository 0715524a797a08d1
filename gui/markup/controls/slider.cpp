// The slider control: a vertical scale with a button. The id is the value and the sub-id the maximum.
#include "gui/markup/controls/control_types.h"
#include "gui/markup/draw/primitives.h"
#include "gui/pictures/image_cache.h"

namespace {

constexpr std::string_view kScalePicture = "v_scale.png";
constexpr std::string_view kButtonPicture = "v_button.png";
constexpr int kScaleTop = 10;
constexpr int kMaxValue = 100;

}  // namespace

void WIN_sliderCreate(ControlInstance& /*control*/) {}

void WIN_sliderReset(ControlInstance& /*control*/) {}

void WIN_sliderDraw(ControlInstance& control)
{
    // The value is capped here and not in the id, by which the next drawing has to find the instance again.
    const int maximum = control.subId;
    const int given = std::min<int>(control.id, kMaxValue);
    const int value = given > maximum ? maximum / 2 : given;
    const ImageRecord& scale = *BMP_GetImageMapByURL(kScalePicture);
    const ImageRecord& button = *BMP_GetImageMapByURL(kButtonPicture);
    const int top = control.y + kScaleTop;
    WIN_drawImage(control.x, top, &scale, *control.region);
    if (maximum == 0)
        return;
    const int travel = scale.height - button.height;
    WIN_drawImage(control.x - 2 * (button.width - scale.width) / 3, top + travel - travel * value / maximum, &button,
                  *control.region);
}

bool WIN_sliderEvent(ControlInstance& /*control*/, int /*kind*/, std::uint32_t /*data*/)
{
    return false;
}

void WIN_sliderDestroy(ControlInstance& /*control*/) {}

int WIN_sliderMeasure(int /*id*/, int /*subId*/)
{
    return BMP_GetImageMapByURL(kButtonPicture)->width;
}
