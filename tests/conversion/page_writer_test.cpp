/*
 * Checks writePage, which writes the classic or the modern page for a PageFormat. The classic
 * output must equal documentText for the same settings, columns, input and dialect, even with
 * modern-only options set. The modern page's pageSize must match the length of its written text.
 * Cell spans given to loadBytes must reach only the modern page and must last only until the next
 * load.
 */
#include "conversion/page_writer.h"
#include "document_text.h"
#include "page/modern_writer.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

std::string pageText(const PageFormat& format, const PageSettings& page, const Conversion& conversion)
{
    std::string out;
    // The npos limit lets the string sink take the whole page.
    StringSink sink(out, std::string::npos);
    writePage(format, page, conversion, sink);
    return out;
}

TEST(PageWriter, ClassicStaysTheDefaultAndUnchanged)
{
    const PageSettings fruitPage{"C:\\fruit.skv", "FFFFCC", PageAlign::Center, true};
    Conversion conversion;
    conversion.loadBytes("Name;Price\r\nPear;2,10;new\r\n", "fruit", kSemicolon);
    conversion.columns().reset(2);
    conversion.columns().setBold(1, true);
    PageFormat classic;
    // Neither option may change the classic page, which the comparison with documentText proves.
    classic.header = classic.striped = true;  // options the classic page does not have
    EXPECT_EQ(PageFormat{}.kind, PageKind::Classic);
    EXPECT_EQ(pageText(classic, fruitPage, conversion),
              documentText(fruitPage, conversion.columns(), conversion.input(), conversion.dialect()));
    PageFormat modern;
    modern.kind = PageKind::Modern;
    // pageSize must match the real written length.
    EXPECT_EQ(pageSize(modern, fruitPage, conversion), pageText(modern, fruitPage, conversion).size());
    EXPECT_TRUE(pageText(modern, fruitPage, conversion).starts_with("<!DOCTYPE html>"));
}

TEST(PageWriter, SpansTheMergedCellsOfTheSheetLoadedLast)
{
    Conversion conversion;
    const CellSpans spans = {{0, 0, 1, 2}};
    conversion.loadBytes("Fruit,\nPear,2\n", "book.xlsx", kCommaCsv, spans);
    conversion.columns().reset(2);
    PageFormat modern;
    modern.kind = PageKind::Modern;
    EXPECT_EQ(conversion.spans(), spans);
    // The span given at load makes the first cell span two columns.
    EXPECT_NE(pageText(modern, PageSettings{}, conversion).find("<tr><td class=\"c1\" colspan=\"2\">Fruit</tr>"),
              std::string::npos);
    EXPECT_EQ(pageText(PageFormat{}, PageSettings{}, conversion),
              documentText(PageSettings{}, conversion.columns(), conversion.input(), conversion.dialect()));

    // Loading again without spans clears them, so no colspan is left.
    conversion.loadBytes("Fruit,\nPear,2\n", "book.csv", kCommaCsv);
    EXPECT_EQ(conversion.spans(), CellSpans{});
    EXPECT_EQ(pageText(modern, PageSettings{}, conversion).find("colspan"), std::string::npos);
}

}  // namespace
}  // namespace tabvane
