#pragma once

class QWidget;

// Widens the labels, check boxes and radio buttons under `root` that are too
// narrow for their text in the face this system has; places stay as laid out.
void fitTextControls(QWidget* root);
