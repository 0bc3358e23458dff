#pragma once

#include <Qt>

// Keyboard routing of the browser host, as pure functions of the key.
//
// The page sees every key first, as in a browser. Only a key the page did
// not consume (no preventDefault, not taken by a field) is then offered to
// the browser's shortcut handling, except Backspace, Enter and the dedicated
// Left and Right arrows (not the keypad ones): those are always plain input
// and never run a shortcut. Keys typed with Alt are offered without
// exceptions.
enum class KeyRoute {
    PageInput,        // plain input only, never a shortcut
    OfferToShortcuts, // runs a shortcut when the page left it unconsumed
};

KeyRoute routeKey(int key, Qt::KeyboardModifiers modifiers);

// The browser's own shortcuts.
enum class BrowserCommand {
    None,
    Reload,               // F5, Ctrl+R
    ReloadBypassingCache, // Ctrl+F5, Ctrl+Shift+R
    Stop,                 // Esc
    Back,                 // Alt+Left
    Forward,              // Alt+Right
    Print,                // Ctrl+P
    Find,                 // Ctrl+F
    ZoomIn,               // Ctrl+plus (or Ctrl+=)
    ZoomOut,              // Ctrl+minus
    ZoomReset,            // Ctrl+0
};

BrowserCommand shortcutCommand(int key, Qt::KeyboardModifiers modifiers);

// The shortcut a key the page did not consume runs (None: nothing runs).
BrowserCommand unhandledKeyCommand(int key, Qt::KeyboardModifiers modifiers);
