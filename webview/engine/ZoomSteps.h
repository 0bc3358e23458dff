#pragma once

#include <QtGlobal>

// The zoom factor one step larger or smaller than the present one, on a
// fixed scale from 25 % to 500 %; the ends of the scale stay where they are.
qreal nextZoom(qreal current, bool larger);
