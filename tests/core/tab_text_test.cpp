/*
 * Checks tabSeparatedText, which rewrites a table in any dialect as TAB-separated records, each
 * ending in LF. Cells that hold a quote, TAB or line break are quoted with doubled quotes. The
 * test also checks that reading the result back as kTabQuoted changes nothing.
 */
#include "page/tab_text.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

struct TabCase {
    const char* name;
    std::string text;
    Dialect dialect;
    std::string expected;
};

// The table as spreadsheets put it on the clipboard, and back.
TEST(TabText, TableOfCases)
{
    // A final break is added when missing. A CR LF inside a cell becomes LF, and ragged records
    // keep their own cell counts.
    const TabCase cases[] = {
        {"plain", "a;b\r\nc;d\r\n", kSemicolon, "a\tb\nc\td\n"},
        {"no final break", "a;b", kSemicolon, "a\tb\n"},
        {"empty", "", kSemicolon, ""},
        {"quote in a cell", "say \"hi\";x", kSemicolon, "\"say \"\"hi\"\"\"\tx\n"},
        {"TAB in a cell", "\"a\tb\",c", kCommaCsv, "\"a\tb\"\tc\n"},
        {"line break in a cell", "\"two\r\nlines\",c\r\n", kCommaCsv, "\"two\nlines\"\tc\n"},
        {"ragged", "a\tb\tc\r\nd\r\n", kTab, "a\tb\tc\nd\n"},
    };
    for (const TabCase& c : cases) {
        const std::string tab = tabSeparatedText(c.text, c.dialect);
        EXPECT_EQ(tab, c.expected) << c.name;
        // Rewriting the output again must give the output itself, so the form is stable under a
        // round trip.
        EXPECT_EQ(tabSeparatedText(tab, kTabQuoted), tab) << c.name << ": read back as the clipboard's form";
    }
}

}  // namespace
}  // namespace tabvane
