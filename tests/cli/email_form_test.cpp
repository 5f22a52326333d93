/*
 * Runs the converter's email form (--inline-styles) on tables of long cells. It checks that every
 * CRLF line stays within the 998-character mail limit, and that only the larger page gets the size
 * warning, with its size rounded up to whole KB. The page with a style block keeps its long lines
 * and gets no warning.
 */
#include "converter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A table whose email form is `cells` cells of 10,000 characters.
std::string longCells(int rows)
{
    std::string text = "Name;Note\r\n";
    for (int r = 0; r < rows; ++r)
        text += "Pear;" + std::string(10'000, 'x') + " " + std::string(3'000, 'y') + "\r\n";
    return text;
}

// Splits only at CRLF. The last line may lack one, so its end is the page size, and `from` then
// jumps past the size and the loop stops. For "ab\r\nc" it returns 2.
std::size_t longestLine(const std::string& page)
{
    std::size_t longest = 0;
    for (std::size_t from = 0; from < page.size();) {
        const std::size_t end = std::min(page.find("\r\n", from), page.size());
        longest = std::max(longest, end - from);
        from = end + 2;
    }
    return longest;
}

TEST(EmailForm, LinesFitMailAndALargePageIsNamed)
{
    TempDir dir;
    struct Case {
        int rows;
        bool clipped;
    };
    for (const Case c : {Case{2, false}, Case{9, true}}) {
        const auto result = convert({dir.write("long.skv", longCells(c.rows)), "--format", "modern", "--inline-styles",
                                     "--border", "--header"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_LE(longestLine(result.out), 998U);
        EXPECT_NE(result.out.find("<!--\r\n-->"), std::string::npos);
        const std::string warning = "tabvane-convert: " + dir.path("long.skv") + ": warning: the page is " +
                                    std::to_string((result.out.size() + 1023) / 1024) +
                                    " KB; a large webmail clips a message past 100 KB\n";
        EXPECT_EQ(result.err, c.clipped ? warning : std::string()) << c.rows;
    }
    // The page with its style block is not sent as mail.
    const auto styled = convert({dir.write("long.skv", longCells(9)), "--format", "modern"});
    EXPECT_EQ(styled.err, "");
    EXPECT_GT(longestLine(styled.out), 998U);
}

}  // namespace
