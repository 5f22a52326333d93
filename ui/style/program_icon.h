#pragma once

#include <QPixmap>
#include <QString>

class QPainter;

// The program's picture: a small table under a vane. The window, the About
// dialog and the installed icons all show this one picture, on a transparent
// background.
QPixmap programPicture(int width, int height);

// Draws the picture into [0, width] x [0, height] of `painter`.
void paintProgramPicture(QPainter& painter, qreal width, qreal height);

// The same picture as an SVG document, for the scalable icon.
QString programPictureSvg(int width, int height);
