/*
 * Checks readBackgroundColour, which turns typed text into a BackgroundColour holding either the
 * text to write into the page or a refusal that says why. One table pairs accepted input with the
 * text kept. The other pairs refused input with its exact message and requires the text to be
 * empty.
 */
#include "page/background_colour.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(BackgroundColour, TakesDigitsAndNamesAsTheyFitThePage)
{
    // Surrounding spaces and one leading '#' are dropped and letter case stays as typed. Blank or
    // all-space input is accepted as no colour, with empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"#ffcc00", "ffcc00"},
        {"ffcc00", "ffcc00"},
        {"FFFFCC", "FFFFCC"},
        {"#00FF7f", "00FF7f"},
        {" #ffcc00 ", "ffcc00"},
        {"red", "red"},
        {"Navy", "Navy"},
        {"yellow", "yellow"},
        {"", ""},
        {"  ", ""},
    };
    for (const auto& [typed, written] : cases) {
        const BackgroundColour colour = readBackgroundColour(typed);
        EXPECT_TRUE(colour.accepted()) << typed << ": " << colour.refusal;
        EXPECT_EQ(colour.text, written) << typed;
    }
}

TEST(BackgroundColour, RefusesTheRestSayingWhy)
{
    // The message follows the mistake. All-hex input of the wrong length gives its digit count.
    // Six characters after the '#' with a non-hex one name the first such character. Anything else
    // gets the general refusal. A known name longer than six characters, as "cornflowerblue", is
    // refused but told its six digits.
    const std::pair<const char*, const char*> cases[] = {
        {"#ffcc0", "\"#ffcc0\" has 5 hexadecimal digits; a colour has 6 (#RRGGBB or RRGGBB)"},
        {"#ffcc000", "\"#ffcc000\" has 7 hexadecimal digits; a colour has 6 (#RRGGBB or RRGGBB)"},
        {"1234567", "\"1234567\" has 7 hexadecimal digits; a colour has 6 (#RRGGBB or RRGGBB)"},
        {"abc", "\"abc\" has 3 hexadecimal digits; a colour has 6 (#RRGGBB or RRGGBB)"},
        {"#fc0", "\"#fc0\" has 3 hexadecimal digits; a colour has 6 (#RRGGBB or RRGGBB)"},
        {"ffgg00", "\"ffgg00\" is not a colour: \"g\" is not a hexadecimal digit (0-9, a-f)"},
        {"#12 456", "\"#12 456\" is not a colour: \" \" is not a hexadecimal digit (0-9, a-f)"},
        {"\"><b>", "\"\"><b>\" is neither a colour's six hexadecimal digits (#RRGGBB or RRGGBB) nor a CSS colour name"},
        {"blu", "\"blu\" is neither a colour's six hexadecimal digits (#RRGGBB or RRGGBB) nor a CSS colour name"},
        {"cornflowerblue", "\"cornflowerblue\" is longer than the 6 characters a page's background holds; its digits "
                           "are 6495ed"},
    };
    for (const auto& [typed, reason] : cases) {
        const BackgroundColour colour = readBackgroundColour(typed);
        EXPECT_FALSE(colour.accepted()) << typed;
        EXPECT_EQ(colour.refusal, reason);
        EXPECT_EQ(colour.text, "") << typed;
    }
}

}  // namespace
}  // namespace tabvane
