#pragma once

class QWidget;

// Draws a frame in the highlight colour around `widget` while it has the
// focus: controls whose style shows no focus of its own (a scroll bar, the
// preview) still show the keyboard user where the keys go.
void showFocusCue(QWidget* widget);
