#pragma once

class QWidget;

// The layouts' font: they name "宋体" and give its character height in
// pixels (their format only knows point sizes).

// Maps "宋体", which Linux does not have, to a Song-style CJK face; called
// once, before any window exists.
void substituteLayoutFontFamily();

// Applies a pixel character height to a widget's font.
void setFontPixelHeight(QWidget *widget, int pixels);
