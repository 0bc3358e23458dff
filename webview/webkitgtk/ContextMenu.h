#pragma once

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitContextMenu WebKitContextMenu;
typedef struct _WebKitHitTestResult WebKitHitTestResult;
typedef union _GdkEvent GdkEvent;
class WebKitPage;

// The engine's context menu shown as our own Qt menu, in the program's
// language, with find and print added; nothing when the host disables it.
// Handler of the web view's "context-menu" signal: always takes the menu.
int showContextMenu(WebKitWebView *view, WebKitContextMenu *menu, GdkEvent *event,
                    WebKitHitTestResult *hit, WebKitPage *page);
