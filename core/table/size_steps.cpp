#include "table/size_steps.h"

#include "table/column_table.h"

#include <array>
#include <cmath>

namespace tabvane {
namespace {

// What a browser shows for each size choice (its font sizes 7 ... 1, as
// cssFontSize names them), in points: 48, 32, 24, 18, 16, 13 and 10 pixels.
constexpr std::array<double, kSizeChoiceCount> kChoicePoints = {36, 24, 18, 13.5, 12, 9.75, 7.5};

}  // namespace

int nearestSizeChoice(double points)
{
    int nearest = kResetSizeIndex;
    for (int i = 0; i < kSizeChoiceCount; ++i) {
        const auto at = [](int index) { return kChoicePoints[static_cast<std::size_t>(index)]; };
        if (std::abs(at(i) - points) < std::abs(at(nearest) - points))
            nearest = i;
    }
    return nearest;
}

}  // namespace tabvane
