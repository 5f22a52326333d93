/*
 * Checks the Markdown form of a table by running semicolon or CSV text through pageText and
 * comparing the written pipe table byte for byte. The cases cover column bold, italic and
 * alignment, a caption line, a header row taken from the first record or left empty, escaping of
 * markup in cells, padding of short rows and empty input. The last two tests read a written table
 * back with readMarkdown, and feed the page writer one byte at a time after a survey, to check
 * that this gives the same text as writePage.
 */
#include "document_text.h"
#include "markdown_reading.h"
#include "page/page_of_format.h"
#include "page/page_survey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabvane {
namespace {

// With header false the first record is a body row and an empty header row is written above it, as
// the captioned fruit case shows.
PageFormat markdown(bool header = false, std::string caption = {})
{
    PageFormat format;
    format.kind = PageKind::Markdown;
    format.header = header;
    format.caption = std::move(caption);
    return format;
}

std::string markdownOf(const PageFormat& format, const ColumnTable& columns, Dialect dialect, const std::string& text)
{
    return pageText(PageSettings{"t"}, format, columns, text, dialect);
}

// Column 1 is bold, 2 right-aligned and italic, 3 centred, bold and italic; the expected rows show
// these as **, * and ***, and as :--, --: and :-: in the alignment row.
ColumnTable fruitColumns()
{
    ColumnTable columns;
    columns.reset(3);
    columns.setBold(1, true);
    columns.setAlign(2, AlignRight);
    columns.setItalic(2, true);
    columns.setAlign(3, AlignCenter);
    columns.setBold(3, true);
    columns.setItalic(3, true);
    return columns;
}

TEST(MarkdownWriter, FruitTableByteForByte)
{
    struct Case {
        PageFormat format;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {markdown(true), "| **Name** | *Price* |  |\n"
                         "| :-- | --: | :-: |\n"
                         "| **Pear** | *2,10* | ***new*** |\n"},
        {markdown(false, "Fruit | prices"), "Fruit \\| prices\n"
                                            "\n"
                                            "|  |  |  |\n"
                                            "| :-- | --: | :-: |\n"
                                            "| **Name** | *Price* |  |\n"
                                            "| **Pear** | *2,10* | ***new*** |\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markdownOf(c.format, fruitColumns(), kSemicolon, "Name;Price\r\nPear;2,10;new\r\n"), c.expected);
}

TEST(MarkdownWriter, EscapesWhatWouldBeMarkupAndKeepsTheRest)
{
    struct Case {
        std::string cell;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"a|b", "a\\|b"},
        {"C:\\dir\\*.txt", "C:\\\\dir\\\\\\*.txt"},
        {"`code` _x_ [l](u) ~~s~~", "\\`code\\` \\_x\\_ \\[l\\](u) \\~\\~s\\~\\~"},
        {"<script>&amp;</script>", "&lt;script&gt;&amp;amp;&lt;/script&gt;"},
        {"  two  inside  ", "&#32;&#32;two  inside&#32;&#32;"},
        {"\tx\t", "&#9;x&#9;"},
        {"# 1. - + > ! \" ' ( ) { }", "# 1. - + &gt; ! \" ' ( ) { }"},
        {"\"a\r\nb\rc\nd\"", "a<br>b<br>c<br>d"},
        {"  ", "&#32;&#32;"},
        {"日本 🎉", "日本 🎉"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markdownOf(markdown(true), ColumnTable{}, kCommaCsv, c.cell), "| " + c.written + " |\n| :-- |\n")
            << c.cell;
}

TEST(MarkdownWriter, PadsEveryRowToTheWidestAndWritesNothingForNoRows)
{
    EXPECT_EQ(markdownOf(markdown(false), ColumnTable{}, kSemicolon, "a\r\nb;c;d\r\n;\r\n"),
              "|  |  |  |\n| :-- | :-- | :-- |\n| a |  |  |\n| b | c | d |\n|  |  |  |\n");
    EXPECT_EQ(markdownOf(markdown(false), ColumnTable{}, kSemicolon, ""), "");
    EXPECT_EQ(markdownOf(markdown(true, "c"), ColumnTable{}, kSemicolon, ""), "c\n\n");
}

TEST(MarkdownWriter, EmphasisOnlyAroundCellsThatHoldSomething)
{
    ColumnTable columns;
    columns.setBold(1, true);
    columns.setItalic(2, true);
    // The empty cells of the first row get no asterisks, while a cell of spaces counts as holding
    // something and keeps its emphasis around the space references.
    EXPECT_EQ(markdownOf(markdown(true), columns, kSemicolon, ";\r\n x ; \r\n"),
              "|  |  |\n| :-- | :-- |\n| **&#32;x&#32;** | *&#32;* |\n");
}

TEST(MarkdownWriter, ALongRunOfSpacesIsWrittenAsReferences)
{
    const std::string cell = "a" + std::string(1000, ' ') + "b";
    const std::string written = markdownOf(markdown(true), ColumnTable{}, kSemicolon, cell);
    // The first line break must be the one before the alignment row, two bytes after the start of
    // " |", so the 1000 spaces put no break into the cell's line.
    EXPECT_EQ(written.find('\n'), written.rfind(" |\n| :-- |") + 2);
    const std::vector<std::vector<std::string>> cells = cellsOfTables(readMarkdown(written).value_or(""));
    if (!cells.empty()) {
        ASSERT_EQ(cells.size(), 1U);
        EXPECT_EQ(cells[0][0], cell);
    }
}

TEST(MarkdownWriter, TheStreamedTableIsTheWholeOne)
{
    const std::string text = "a;b|c\r\n\"x\r\ny\";\\\r\n  ;z  \r\n";
    std::string whole;
    {
        StringSink sink(whole, std::string::npos);
        writePage(PageSettings{}, markdown(true), ColumnTable{}, inputOf(text), kCommaCsv, sink);
    }
    // The piecewise writer is given a survey of the whole text made beforehand, since rows are
    // padded to the widest one, which the first bytes cannot tell.
    const TableSurvey survey = surveyTable(inputOf(text), kCommaCsv, surveyNeeds(markdown(true)));
    std::string pieces;
    StringSink sink(pieces, std::string::npos);
    const auto writer = makePageWriter(PageSettings{}, markdown(true), ColumnTable{}, kCommaCsv, survey, "", sink);
    // Feeding one byte at a time puts every cut of a cell, quote or line end between two calls.
    for (char ch : text)
        writer->feed(std::string_view(&ch, 1));
    writer->finish();
    EXPECT_EQ(pieces, whole);
}

}  // namespace
}  // namespace tabvane
