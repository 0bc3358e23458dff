/*
 * Moves keyboard focus from an embedded view to the neighbouring tab stop of its window. The walk
 * starts at the outermost ancestor whose deepest focus proxy lies in the view. It follows the
 * focus chain in the given direction and focuses the first enabled, visible tab stop outside both
 * the view and that ancestor.
 */
#include "FocusChain.h"

#include <QWidget>

namespace {

QWidget *deepestProxy(QWidget *widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool withinView(const QWidget *view, QWidget *widget)
{
    return widget == view || view->isAncestorOf(widget);
}

} // namespace

bool focusPastView(QWidget *view, bool next)
{
    QWidget *window = view->window();
    QWidget *place = view;
    for (QWidget *p = view->parentWidget(); p && p != window; p = p->parentWidget())
        if (withinView(view, deepestProxy(p)))
            place = p;
    for (QWidget *w = next ? place->nextInFocusChain() : place->previousInFocusChain();
         w && w != place; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        QWidget *target = deepestProxy(w);
        // Widgets in other windows are skipped, and the loop ends without success once it comes
        // back to its starting place.
        if (withinView(view, target) || withinView(place, w) || target->window() != window)
            continue;
        if ((target->focusPolicy() & Qt::TabFocus) && target->isEnabled() &&
            target->isVisibleTo(window)) {
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
