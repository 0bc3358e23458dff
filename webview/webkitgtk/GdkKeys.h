#pragma once

#include <Qt>

// A GDK key event in Qt's terms, for the keyboard routing: the Qt key of a
// GDK key value (0 for keys the routing has no use for) and the modifiers of
// GDK's state mask. Keys of the numeric keypad carry Qt::KeypadModifier.
struct QtKeyPress {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};

QtKeyPress qtKeyPress(unsigned keyval, unsigned gdkState);
