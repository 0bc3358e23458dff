/*
 * Decides what a key the page did not consume should do. routeKey sorts a key into plain page
 * input or a shortcut candidate. shortcutCommand maps a candidate to a browser command by its
 * exact modifier set. unhandledKeyCommand chains the two, so page-input keys never run a command.
 */
#include "KeyRouting.h"

KeyRoute routeKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Alt is tested first, so Alt+Left reaches shortcutCommand and becomes Back even though plain
    // Left is page input.
    if (modifiers & Qt::AltModifier)
        return KeyRoute::OfferToShortcuts;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyRoute::PageInput;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Keypad arrows carry KeypadModifier and are offered; keypad Left without Alt goes on to
        // shortcutCommand, which finds no command for it.
        return (modifiers & Qt::KeypadModifier) ? KeyRoute::OfferToShortcuts : KeyRoute::PageInput;
    default:
        return KeyRoute::OfferToShortcuts;
    }
}

BrowserCommand shortcutCommand(int key, Qt::KeyboardModifiers modifiers)
{
    // Which physical key block the key came from does not change its meaning.
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The comparisons are exact: Ctrl+Alt+R matches neither ctrl nor ctrlShift and yields None.
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);

    switch (key) {
    case Qt::Key_F5:
        // Shift+F5 matches neither branch and ends as None.
        if (mods == Qt::NoModifier)
            return BrowserCommand::Reload;
        if (ctrl)
            return BrowserCommand::ReloadBypassingCache;
        break;
    case Qt::Key_R:
        if (ctrl)
            return BrowserCommand::Reload;
        if (ctrlShift)
            return BrowserCommand::ReloadBypassingCache;
        break;
    case Qt::Key_Escape:
        if (mods == Qt::NoModifier)
            return BrowserCommand::Stop;
        break;
    case Qt::Key_Left:
        if (mods == Qt::AltModifier)
            return BrowserCommand::Back;
        break;
    case Qt::Key_Right:
        if (mods == Qt::AltModifier)
            return BrowserCommand::Forward;
        break;
    case Qt::Key_P:
        if (ctrl)
            return BrowserCommand::Print;
        break;
    case Qt::Key_F:
        if (ctrl)
            return BrowserCommand::Find;
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // Ctrl+= on the main block, Ctrl+Shift+= gives "+", Ctrl+plus on the keypad.
        if (ctrl || ctrlShift)
            return BrowserCommand::ZoomIn;
        break;
    case Qt::Key_Minus:
        if (ctrl)
            return BrowserCommand::ZoomOut;
        break;
    case Qt::Key_0:
        if (ctrl)
            return BrowserCommand::ZoomReset;
        break;
    default:
        break;
    }
    return BrowserCommand::None;
}

BrowserCommand unhandledKeyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    if (routeKey(key, modifiers) == KeyRoute::PageInput)
        return BrowserCommand::None;
    return shortcutCommand(key, modifiers);
}
