#pragma once

class QGroupBox;
class QRect;
class QWidget;

// Widens the labels, check boxes and radio buttons under `root` that are too
// narrow for their text in the face this system has; places stay as laid out.
void fitTextControls(QWidget* root);

// Moves the controls under `root` by as little as it takes so that none
// overlaps another and each lies inside its group box's frame, as the
// system's style draws it. Controls that fit stay where they were laid out.
void separateControls(QWidget* root);

// The part of a group box that its frame and title leave free.
QRect groupBoxContents(const QGroupBox& box);
