#pragma once

#include <QRect>
#include <QSize>

// A window's own bounds are given in the screen's device pixels and stay at
// those values whatever the screen's resolution, while Qt places windows in
// device-independent pixels: these convert at the screen's device pixel
// ratio, to the nearest pixel (at fractional ratios a device pixel may be
// off by one).
QRect fromDevicePixels(const QRect &devicePixels, qreal ratio);
QSize fromDevicePixels(const QSize &devicePixels, qreal ratio);
