#pragma once

class QSplitter;
class QWidget;

// Shows or hides `side`, the second widget of `splitter`, beside the first,
// which keeps its width: the window grows for `side` as far as its screen
// allows (not when maximised), and gives the width back when `side` goes.
// `grown` is what the window grew by for it, kept between the calls.
void showBeside(QSplitter& splitter, QWidget& side, bool on, int& grown);
