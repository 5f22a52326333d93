/*
 * Builds the HTML attributes that an email copy of the table carries for mail programs, and
 * darkens a colour to stand in for a translucent shade.
 */
#include "page/mail_attributes.h"

#include <cmath>
#include <string_view>

namespace tabvane {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

std::string mailTableAttributes(const PageSettings& page, const std::optional<std::string>& colour)
{
    std::string out =
        " cellpadding=\"" + std::to_string(kCellPadding) + "\" cellspacing=\"" + std::to_string(kCellSpacing) + "\"";
    if (page.border)
        out += " border=\"1\"";
    if (colour)
        out += bgcolorAttribute(*colour);
    if (page.align == PageAlign::Center)
        out += " align=\"center\"";
    else if (page.align == PageAlign::Right)
        out += " align=\"right\"";
    return out;
}

std::string bgcolorAttribute(std::string_view colour)
{
    return " bgcolor=\"" + std::string(colour) + "\"";
}

std::string shadedColour(std::string_view colour, double alpha)
{
    // Anything other than '#' followed by six characters, such as a colour name, comes back
    // unchanged.
    if (colour.size() != 7 || colour[0] != '#')
        return std::string(colour);
    std::string out = "#";
    for (std::size_t i = 1; i < 7; i += 2) {
        const int channel = std::stoi(std::string(colour.substr(i, 2)), nullptr, 16);
        // Each channel is scaled by 1 - alpha and rounded: "#ff8000" at 0.5 gives 128, 64 and 0,
        // so "#804020". alpha must lie in 0..1 to keep each channel within two digits.
        const auto shaded = static_cast<std::size_t>(std::lround(channel * (1.0 - alpha)));
        out += kHexDigits[shaded / 16];
        out += kHexDigits[shaded % 16];
    }
    return out;
}

}  // namespace tabvane
