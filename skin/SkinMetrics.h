#pragma once

// Sizes, margins and timings of the skin's frame and controls, in pixels
// unless named otherwise; one place for all of them.
struct SkinMetrics
{
    int borderWidth = 4;    // frame around a window that is not maximised
    int titleHeight = 30;   // title bar, inside the top border
    int resizeBand = 8;     // band along the window's edges that resizes it
    int topCornerGrip = 16; // the top corners resize this far along the top
    int captionButtonWidth = 32;
    int captionButtonHeight = 22;
    int captionButtonGap = 1;
    int captionRightIndent = 6;
    int captionTextIndent = 10; // caption text, from the left edge or the icon
    int captionTextGap = 6;     // between the caption text and the buttons
    int captionFontPixels = 13;
    int iconSize = 16;
    int iconGap = 4;    // between the icon and the caption text
    int checkSize = 15; // check box and radio button marks
    int comboArrowWidth = 20;
    int comboDividerInset = 4; // the line left of the arrow, from top and bottom
    int editMargin = 3;
    int menuItemHeight = 24;
    int menuSeparatorHeight = 7;
    int menuCheckColumn = 26;   // room left of an item's text for check or icon
    int menuArrowColumn = 18;   // room right of it for a sub-menu arrow
    int menuTextGap = 8;        // between the check column and an item's text
    int menuSeparatorInset = 4; // a separator line starts this far past the check column
    int menuHighlightInsetX = 2;
    int menuHighlightInsetY = 1;
    int menuIconInsetX = 5; // an item's icon inside the check column
    int menuIconInsetY = 4;
    int menuItemPadding = 6;   // added to the height of an item's text
    int menuShortcutRoom = 16; // added to an item's width for its shortcut
    int menuFrame = 1;
    int menuHMargin = 2;
    int menuVMargin = 3;
    int buttonContentInset = 5; // a button's content area inside its face
    int buttonShift = 1;        // a pressed button's content moves this far
};

inline constexpr SkinMetrics Metrics{};
