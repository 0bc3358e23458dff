/*
 * Moves a zoom factor one step along a fixed ascending scale and holds it at either end.
 */
#include "ZoomSteps.h"

#include <array>

namespace {

constexpr std::array<qreal, 17> kZoomSteps{0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                           1.25, 1.5,  1.75, 2.0, 2.5,  3.0, 4.0, 5.0};

} // namespace

qreal nextZoom(qreal current, bool larger)
{
    // The 0.001 margin treats a factor within rounding of a step as that step: 1.0 larger gives
    // 1.1, and 0.95 smaller gives 0.9.
    if (larger) {
        for (qreal step : kZoomSteps)
            if (step > current + 0.001)
                return step;
        return kZoomSteps.back();
    }
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < current - 0.001)
            return *it;
    return kZoomSteps.front();
}
