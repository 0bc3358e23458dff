#pragma once

#include "GdkKeys.h"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitJavascriptResult WebKitJavascriptResult;

// Alt+Left and Alt+Right (back, forward) in a WebKitGTK page.
//
// WebKit takes a default action on the arrow keys whatever the modifiers (it
// scrolls), so the view reports them consumed even when the page's script
// left them alone, and they would never reach the shortcuts. A script in a
// world of its own (the page's scripts cannot see it, nor call anything of
// ours) tells instead, once each such key's dispatch is over, whether the
// page prevented it.
namespace AltArrows {

// Alt+Left or Alt+Right: reported by the watch, not by the view.
bool isAltArrow(const QtKeyPress &press);

// From now on each Alt+Left or Alt+Right the page's script left alone is
// told to `handler` (void (WebKitUserContentManager *, WebKitJavascriptResult *,
// gpointer data)), connected on the view's content manager with `data`.
void watch(WebKitWebView *view, void (*handler)(), void *data);

// The key a message of the watch tells (key 0 for anything else).
QtKeyPress keyOf(WebKitJavascriptResult *message);

} // namespace AltArrows
