#pragma once

class QGuiApplication;

// The input method's candidate window opens at the caret. Qt's ibus front
// end gives ibus the caret's place on the screen only when the caret moves
// within its window, so a window that moves after it took the focus (the
// window manager placing a new dialog, the skin fitting its frame) would
// leave the candidates where the window was. This tells the input method
// the caret's place again whenever the focused window moves.
void keepInputMethodAtCaret(QGuiApplication *application);
