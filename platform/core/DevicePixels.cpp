/*
 * Divides each coordinate and extent by the ratio, rounding to the nearest (101 at 1.5 gives 67).
 * Ratios of zero or below, and invalid rects or sizes, leave the values unchanged.
 */
#include "DevicePixels.h"

#include <QtMath>

namespace {
int scaled(int pixels, qreal ratio)
{
    return ratio > 0 ? qRound(pixels / ratio) : pixels;
}
} // namespace

QRect fromDevicePixels(const QRect &devicePixels, qreal ratio)
{
    if (!devicePixels.isValid())
        return devicePixels;
    // Position and size are rounded separately.
    return {QPoint(scaled(devicePixels.x(), ratio), scaled(devicePixels.y(), ratio)),
            fromDevicePixels(devicePixels.size(), ratio)};
}

QSize fromDevicePixels(const QSize &devicePixels, qreal ratio)
{
    if (!devicePixels.isValid())
        return devicePixels;
    return {scaled(devicePixels.width(), ratio), scaled(devicePixels.height(), ratio)};
}
