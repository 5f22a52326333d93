/*
 * Tests InputText, which turns raw bytes into records. Any kind of line break ends a record. A
 * byte-order mark either selects UTF-16 decoding into UTF-8 or is dropped. Trailing zero bytes are
 * dropped, and all other bytes are kept as read. Further tests cover the character facts, when the
 * code-page guess callback is asked, and the fixed messages for binary or oversized text.
 */
#include "base/errors.h"
#include "records.h"
#include "text/input_text.h"
#include "text/text_decoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabvane {
using namespace std::string_literals;
namespace {

// The file name t.skv is the one the refusal messages show. The capacity defaults to
// kTextCapacity.
InputText textOf(const std::string& bytes, std::size_t capacity = kTextCapacity)
{
    return InputText(ByteBuffer(bytes), "t.skv", capacity);
}

using Lines = std::vector<std::string>;

struct SplitCase {
    std::string bytes;
    Lines lines;
};

class InputTextLines : public testing::TestWithParam<SplitCase> {};

TEST_P(InputTextLines, HoldTheRecordsOfTheBytes)
{
    EXPECT_EQ(recordsOf(textOf(GetParam().bytes)), GetParam().lines);
}

// A final break ends the last record without opening an empty one, so "a\r\n\r\n" gives "a" and
// "". A lone CR followed by CRLF is two breaks, and so is LF followed by CR: each case leaves an
// empty record between a and b. An odd trailing UTF-16 byte becomes the same three-byte sequence
// as an unpaired surrogate.
INSTANTIATE_TEST_SUITE_P(Texts, InputTextLines,
                         testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                                         SplitCase{"a\r\n\r\n", {"a", ""}}, SplitCase{"\r\n", {""}},
                                         SplitCase{"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
                                         SplitCase{"a\r\r\nb", {"a", "", "b"}}, SplitCase{"a\n\rb", {"a", "", "b"}},
                                         SplitCase{"\n\n\n", {"", "", ""}}, SplitCase{"a;b\0\0\0"s, {"a;b"}},
                                         // byte-order marks: UTF-16 becomes UTF-8, the UTF-8 mark goes
                                         SplitCase{"\xEF\xBB\xBFx;y", {"x;y"}},
                                         SplitCase{"\xFF\xFE"
                                                   "a\0\t\0\xE9\0\r\0\n\0b\0"s,
                                                   {"a\t\xC3\xA9", "b"}},
                                         SplitCase{"\xFE\xFF\0a\0\t\x20\xAC\0\n"s, {"a\t\xE2\x82\xAC"}},
                                         SplitCase{"\xFF\xFE\x3D\xD8\x00\xDE"s,
                                                   {"\xF0\x9F\x98\x80"}},  // surrogate pair
                                         SplitCase{"\xFF\xFE\x3D\xD8"
                                                   "a\0"s,
                                                   {"\xEF\xBF\xBD"
                                                    "a"}},  // unpaired surrogate
                                         SplitCase{"\xFF\xFE"
                                                   "a\0b"s,
                                                   {"a\xEF\xBF\xBD"}},  // odd byte count
                                         SplitCase{"\xFF\xFE"
                                                   "a\0\0\0\0\0"s,
                                                   {"a"}},  // padding after UTF-16
                                         SplitCase{"caf\xE9;\x80\xFF", {"caf\xE9;\x80\xFF"}}));  // other bytes as read

TEST(InputText, StartsWithOneEmptyLine)
{
    // A default InputText holds one empty record, while empty bytes hold none.
    EXPECT_EQ(recordsOf(InputText{}), Lines{""});
}

TEST(InputText, KeepsLongLinesWhole)
{
    const std::string longLine(10'000, 'x');
    // A 10,000-byte line stays one record, with its final LF removed.
    EXPECT_EQ(recordsOf(textOf(longLine + "\n")), Lines{longLine});
}

TEST(InputText, CharacterFactsFollowTheText)
{
    // Bytes above 0x7F set highBytes. utf8 is true only when those bytes form valid UTF-8.
    EXPECT_FALSE(InputText{}.facts().highBytes);
    const InputText utf8 = textOf("caf\xC3\xA9");
    EXPECT_TRUE(utf8.facts().highBytes);
    EXPECT_TRUE(utf8.facts().utf8);
    EXPECT_FALSE(textOf("caf\xE9").facts().utf8);
}

// An 8-bit byte is found wherever it stands, in the blocks the search
// takes at once or in the bytes after them.
TEST(InputText, FindsAnEightBitByteAnywhere)
{
    const std::string ascii(150, 'a');
    EXPECT_FALSE(hasHighBytes(ascii));
    // A single 0x80 is moved through 150 ASCII bytes. The whole text and the suffix starting at
    // that byte must report it, and the prefix ending just before it must not. This shows the
    // search misses no byte at block edges and looks at nothing past the view's end.
    for (std::size_t at = 0; at < ascii.size(); ++at) {
        std::string text = ascii;
        text[at] = '\x80';
        EXPECT_TRUE(hasHighBytes(text)) << "at " << at;
        EXPECT_TRUE(hasHighBytes(std::string_view(text).substr(at))) << "from " << at;
        EXPECT_FALSE(hasHighBytes(std::string_view(text).substr(0, at))) << "before " << at;
    }
}

// The code page is guessed once, for 8-bit text that is not UTF-8 only.
TEST(InputText, AsksForTheCodePageOfEightBitTextOnly)
{
    // Counts the calls; the captureless callback can only reach a static.
    static int asked = 0;
    const CodePageGuess guess = [](std::string_view) {
        ++asked;
        return std::string("koi8-r");
    };
    // 8-bit text that is not UTF-8 is the only case that asks the callback.
    EXPECT_EQ(InputText(ByteBuffer("\xF0\xD2\xC9"), "k.txt", kTextCapacity, guess).codePage(), "koi8-r");
    // Valid UTF-8 and plain ASCII never ask, and keep windows-1252.
    EXPECT_EQ(InputText(ByteBuffer("caf\xC3\xA9"), "u.txt", kTextCapacity, guess).codePage(), "windows-1252");
    EXPECT_EQ(InputText(ByteBuffer("plain"), "a.txt", kTextCapacity, guess).codePage(), "windows-1252");
    // Exactly one call across the three inputs.
    EXPECT_EQ(asked, 1);
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* message;
};

class InputTextRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(InputTextRefuses, WithTheWindowsMessage)
{
    try {
        // A capacity of 64 bytes makes the size cases small.
        textOf(GetParam().bytes, 64);
        FAIL() << "not refused";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), std::string(GetParam().message));
    }
}

std::string wideText()  // 50 bytes of UTF-16 become 75 of UTF-8: over the limit only once decoded
{
    std::string bytes = "\xFF\xFE";
    for (int i = 0; i < 25; ++i)
        bytes += "\xAC\x20"s;
    return bytes;
}

// A zero byte with text after it makes the input not a text file, while trailing zeros are
// dropped. The same holds for a zero code unit in UTF-16. 65 bytes exceeds the 64-byte capacity,
// and that message carries no file name.
INSTANTIATE_TEST_SUITE_P(
    Bytes, InputTextRefuses,
    testing::Values(RefusedCase{"ZeroInside", "a;b\0c;d"s, "Cannot open file t.skv: not a text file"},
                    RefusedCase{"ZeroInsideUtf16",
                                "\xFF\xFE"
                                "a\0\0\0b\0"s,
                                "Cannot open file t.skv: not a text file"},
                    RefusedCase{"OverCapacity", std::string(65, 'x'), "Text exceeds memo capacity"},
                    RefusedCase{"OverCapacityAfterDecoding", wideText(), "Text exceeds memo capacity"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tabvane
