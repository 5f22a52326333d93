#pragma once

#include <QPixmap>

// The program's picture: a small table under a vane, drawn at `width` x `height`.
QPixmap programPicture(int width, int height);
