#pragma once

#include <QList>

// Where a status panel lies across the bar, in pixels from the bar's left
// edge: from `left` up to, not including, `right`.
struct StatusPanelSpan
{
    int left = 0;
    int right = 0;
    friend bool operator==(const StatusPanelSpan &, const StatusPanelSpan &) = default;
};

// The spans of panels with the given width settings in a bar `barWidth`
// pixels wide: each panel's right edge is the sum of the widths up to and
// including it; the last panel reaches the right end of the bar whatever its
// own width (and is empty when it begins past that end).
QList<StatusPanelSpan> statusPanelSpans(const QList<int> &widths, int barWidth);
