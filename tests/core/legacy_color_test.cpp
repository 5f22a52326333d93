/*
 * Tests legacyColor, which reads a background colour text the way browsers read legacy colour
 * attributes and gives a lowercase #rrggbb string. It handles named colours, three-digit
 * shorthand, and the splitting of long or malformed hex into three parts. Empty text and
 * "Transparent" give no colour.
 */
#include "page/legacy_color.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(LegacyColor, ReadsAsABrowserReadsBgcolor)
{
    const std::pair<const char*, const char*> cases[] = {
        {"FFFFCC", "#ffffcc"},
        {"#ffffcc", "#ffffcc"},
        {"ffffff", "#ffffff"},
        {"red", "#ff0000"},
        {"Navy", "#000080"},
        {"#abc", "#aabbcc"},
        {"abc", "#0a0b0c"},
        {"fc0", "#0f0c00"},
        {"zzz", "#000000"},
        {"   ", "#000000"},
        {" red ", "#ff0000"},
        {"#ab", "#0a0b00"},
        {"1", "#010000"},
        {"12345", "#123450"},
        {"#1234567", "#124570"},
        {"0000ff", "#0000ff"},
        {"000abc", "#000abc"},
        {"#zz", "#000000"},
        {"grey", "#808080"},
        {"#12", "#010200"},
        {"abcdefghijklmnopqrstuvwxyz", "#bc0000"},
        {"00112233445566778899", "#003477"},
        {"a\xF0\x9F\x98\x80"
         "b",
         "#a00b00"},
        {"Canvas", "#ca00a0"},
        {"\xE2\x82\xAC"
         "uro",
         "#000000"},
    };
    // For example, "12345" is padded to six digits as 123450 and split into 12, 34 and 50.
    for (const auto& [text, color] : cases)
        EXPECT_EQ(legacyColor(text), std::optional<std::string>(color)) << text;
}

TEST(LegacyColor, NoColourForEmptyOrTransparent)
{
    EXPECT_EQ(legacyColor(""), std::nullopt);
    EXPECT_EQ(legacyColor("Transparent"), std::nullopt);
}

}  // namespace
}  // namespace tabvane
