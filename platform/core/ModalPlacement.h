#pragma once

#include <QPoint>
#include <QSize>

// The top-left corner that centres a window of `outer` size (frame
// included) on a desktop of size `desktop`, relative to the desktop's
// origin: halves truncated towards zero, never above or left of it. Modal
// forms go there, and so does a window the skin re-centres.
QPoint centredModalPosition(const QSize &desktop, const QSize &outer);
