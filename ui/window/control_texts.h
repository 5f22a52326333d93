#pragma once

class QWidget;

// Gives each control under `window` its tooltip, and the name a screen
// reader says for it, from one table; a control that keeps its tooltip up
// to date itself (the colour field) gets its name only.
void describeControls(QWidget& window);
