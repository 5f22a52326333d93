#pragma once

namespace tabvane {

// The size choice (kSizeChoices, by index) whose size in a browser is
// nearest to a font of `points` points: the page has its size steps only.
int nearestSizeChoice(double points);

}  // namespace tabvane
