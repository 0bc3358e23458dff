/*
 * Converts a GDK keyval and modifier state into a QtKeyPress without calling into GTK. Modifier
 * bits become Qt modifiers first. Letters, digits and F1–F12 are mapped by offset from the first
 * key of their range. A table then maps special keys, marking keypad ones with KeypadModifier.
 */
#include "GdkKeys.h"

#include <gdk/gdkkeysyms.h>

namespace {

// GDK's modifier bits (GdkModifierType), kept here so this file needs no
// GTK at run time.
constexpr unsigned kShift = 1u << 0;
// These bit positions must match GdkModifierType.
constexpr unsigned kControl = 1u << 2;
constexpr unsigned kAlt = 1u << 3;      // Mod1
constexpr unsigned kSuper = 1u << 26;   // GDK_SUPER_MASK
constexpr unsigned kMeta = 1u << 28;    // GDK_META_MASK

struct KeyOf {
    unsigned keyval;
    int key;
    bool keypad;
};

// Each keyval appears once. Keypad entries map to the same Qt key as their main-keyboard twin and
// set the keypad flag.
constexpr KeyOf kKeys[] = {
    {GDK_KEY_BackSpace, Qt::Key_Backspace, false},
    {GDK_KEY_Return, Qt::Key_Return, false},
    {GDK_KEY_KP_Enter, Qt::Key_Enter, true},
    {GDK_KEY_Tab, Qt::Key_Tab, false},
    {GDK_KEY_ISO_Left_Tab, Qt::Key_Backtab, false},
    {GDK_KEY_Escape, Qt::Key_Escape, false},
    {GDK_KEY_Left, Qt::Key_Left, false},
    {GDK_KEY_Right, Qt::Key_Right, false},
    {GDK_KEY_Up, Qt::Key_Up, false},
    {GDK_KEY_Down, Qt::Key_Down, false},
    {GDK_KEY_KP_Left, Qt::Key_Left, true},
    {GDK_KEY_KP_Right, Qt::Key_Right, true},
    {GDK_KEY_KP_Up, Qt::Key_Up, true},
    {GDK_KEY_KP_Down, Qt::Key_Down, true},
    {GDK_KEY_plus, Qt::Key_Plus, false},
    {GDK_KEY_equal, Qt::Key_Equal, false},
    {GDK_KEY_minus, Qt::Key_Minus, false},
    {GDK_KEY_KP_Add, Qt::Key_Plus, true},
    {GDK_KEY_KP_Subtract, Qt::Key_Minus, true},
    {GDK_KEY_KP_0, Qt::Key_0, true},
    {GDK_KEY_KP_Insert, Qt::Key_Insert, true},
};

} // namespace

QtKeyPress qtKeyPress(unsigned keyval, unsigned gdkState)
{
    QtKeyPress press;
    if (gdkState & kShift)
        press.modifiers |= Qt::ShiftModifier;
    if (gdkState & kControl)
        press.modifiers |= Qt::ControlModifier;
    if (gdkState & kAlt)
        press.modifiers |= Qt::AltModifier;
    // Super and Meta both become Qt's MetaModifier.
    if (gdkState & (kSuper | kMeta))
        press.modifiers |= Qt::MetaModifier;

    // Lower and upper case map to the same key, so GDK_KEY_c and GDK_KEY_C both give Key_C; Shift
    // comes only from the state bits.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        press.key = Qt::Key_A + int(keyval - GDK_KEY_a);
    else if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z)
        press.key = Qt::Key_A + int(keyval - GDK_KEY_A);
    else if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
        press.key = Qt::Key_0 + int(keyval - GDK_KEY_0);
    else if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        press.key = Qt::Key_F1 + int(keyval - GDK_KEY_F1);
    // The table is checked after the ranges and a match overrides them. The loop does not stop
    // early, but with unique keyvals at most one entry matches. For example, GDK_KEY_KP_Add gives
    // Key_Plus with KeypadModifier.
    for (const KeyOf &entry : kKeys) {
        if (entry.keyval == keyval) {
            press.key = entry.key;
            if (entry.keypad)
                press.modifiers |= Qt::KeypadModifier;
        }
    }
    return press;
}
