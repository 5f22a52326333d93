/*
 * Checks how a page's character set is stated and read back. statedCharset finds a charset=
 * statement near the start of the page and returns its name in lowercase. readsAsUtf8 follows that
 * statement, or the bytes when there is none. isCharsetName limits which names are accepted.
 * charsetToState picks the name to state from a user's choice, facts about the cells, and facts
 * about the texts around them.
 */
#include "text/page_charset.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

struct StatedCase {
    const char* page;
    const char* stated;
    bool utf8;
};

class StatedCharset : public testing::TestWithParam<StatedCase> {};

TEST_P(StatedCharset, IsReadBackAsThePaneAndThePreviewNeedIt)
{
    EXPECT_EQ(statedCharset(GetParam().page), GetParam().stated);
    EXPECT_EQ(readsAsUtf8(GetParam().page), GetParam().utf8);
}

// The name is returned lowercased but otherwise as written, so utf8 stays utf8. A stated non-UTF-8
// name makes readsAsUtf8 false even over UTF-8 bytes. A stated UTF-8 name makes it true even over
// bytes that are not UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Pages, StatedCharset,
    testing::Values(StatedCase{"<META CONTENT=\"text/html; charset=KOI8-R\">\xF0", "koi8-r", false},
                    StatedCase{"<meta Charset=UTF-8>caf\xE9", "utf-8", true},  // as stated, whatever follows
                    StatedCase{"<META CONTENT=\"text/html; charset=utf8\">", "utf8", true},
                    StatedCase{"charset=windows-1252\"><TITLE>caf\xC3\xA9", "windows-1252", false},
                    StatedCase{"caf\xC3\xA9", "", true},  // no statement: the bytes decide
                    StatedCase{"caf\xE9", "", false},
                    StatedCase{"charset=<x>", "", true}));  // an empty name states nothing

TEST(PageCharset, StatementIsLookedForNearTheStartOnly)
{
    // The statement comes after 5000 spaces, past the stretch that is searched, so no name is
    // found.
    const std::string late = std::string(5000, ' ') + "charset=koi8-r";
    EXPECT_EQ(statedCharset(late), "");
}

TEST(PageCharset, NamesHoldLettersDigitsAndFewSigns)
{
    // The accepted names use dash, underscore, colon and dot. Spaces, quotes, angle brackets and
    // high bytes are refused, and so is a name of 41 letters.
    for (const char* good : {"utf-8", "windows-1251", "ISO_8859-1:1987", "x.y"})
        EXPECT_TRUE(isCharsetName(good)) << good;
    for (const char* bad : {"", "utf 8", "a\"b", "a<b", "caf\xE9"})
        EXPECT_FALSE(isCharsetName(bad)) << bad;
    EXPECT_FALSE(isCharsetName(std::string(41, 'a')));
}

struct StateCase {
    const char* chosen;
    TextFacts cells;
    TextFacts around;  // title, colour, faces
    const char* stated;
};

class CharsetToState : public testing::TestWithParam<StateCase> {};

TEST_P(CharsetToState, FollowsTheCellsThenTheTextsAroundThemUnlessChosen)
{
    // The last argument is the name stated when the chosen outcome is eight-bit text.
    EXPECT_EQ(charsetToState(GetParam().chosen, GetParam().cells, GetParam().around, "windows-1251"),
              GetParam().stated);
}

// The fields are read as high bytes first, then valid UTF-8. ASCII has no high bytes and is valid
// UTF-8. Eight-bit text has high bytes that are not UTF-8.
constexpr TextFacts kAscii{false, true};
constexpr TextFacts kUtf8{true, true};
constexpr TextFacts kEightBit{true, false};

// A chosen name always wins. Otherwise cells with high bytes decide between utf-8 and the fallback
// name. Only all-ASCII cells defer to the texts around them. When everything is ASCII, nothing is
// stated.
INSTANTIATE_TEST_SUITE_P(Facts, CharsetToState,
                         testing::Values(StateCase{"", kAscii, kAscii, ""}, StateCase{"", kUtf8, kAscii, "utf-8"},
                                         StateCase{"", kEightBit, kAscii, "windows-1251"},
                                         StateCase{"", kUtf8, kEightBit, "utf-8"},  // the cells decide
                                         StateCase{"", kEightBit, kUtf8, "windows-1251"},
                                         StateCase{"", kAscii, kUtf8, "utf-8"},  // ASCII cells: the texts around them
                                         StateCase{"", kAscii, kEightBit, "windows-1251"},
                                         StateCase{"koi8-r", kAscii, kAscii, "koi8-r"},
                                         StateCase{"koi8-r", kUtf8, kEightBit, "koi8-r"}));

TEST(PageCharset, FactsOfJoinedTexts)
{
    // Joining facts keeps high bytes if any part has them, and one non-UTF-8 part makes the whole
    // join non-UTF-8. asciiLowercase leaves bytes above 0x7F unchanged.
    const TextFacts joined = TextFacts::of("abc") + TextFacts::of("caf\xE9") + TextFacts::of("caf\xC3\xA9");
    EXPECT_TRUE(joined.highBytes);
    EXPECT_FALSE(joined.utf8);
    EXPECT_EQ(asciiLowercase("KOI8-R \xC9"), "koi8-r \xC9");
}

}  // namespace
}  // namespace tabvane
