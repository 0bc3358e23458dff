/*
 * Each span starts where the one before ended: widths {50, 80, 30} in a 200-pixel bar give [0,50),
 * [50,130) and [130,200).
 */
#include "StatusPanelSpans.h"

QList<StatusPanelSpan> statusPanelSpans(const QList<int> &widths, int barWidth)
{
    QList<StatusPanelSpan> spans;
    spans.reserve(widths.size());
    int right = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const int left = right;
        right = i + 1 < widths.size() ? left + widths[i] : qMax(left, barWidth);
        spans.append({left, right});
    }
    return spans;
}
