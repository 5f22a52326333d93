/*
 * Tests the email page writer. Every CRLF-separated line must stay within kMailLineLimit bytes
 * while the reader still sees the same page as the modern writer gives. pagesOf writes one table
 * twice: with ModernPageWriter in a single feed, and through makePageWriter in 977-byte pieces.
 * seen removes the differences that line breaking adds so the two can be compared. Separate tests
 * check the writer's own size count and the webmail clipping threshold.
 */
#include "document_text.h"
#include "page/mail_line_sink.h"
#include "page/mail_page_writer.h"
#include "page/modern_writer.h"
#include "page/page_of_format.h"
#include "page/page_survey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabvane {
namespace {

PageFormat emailForm()
{
    // The modern kind with inline styles and a header row.
    PageFormat format;
    format.kind = PageKind::Modern;
    format.inlineStyles = true;
    format.header = true;
    return format;
}

// The page as the modern writer writes it, and as the email form does.
struct Pages {
    std::string unlimited;
    std::string mail;
};

Pages pagesOf(const PageSettings& page, const PageFormat& format, const std::string& text)
{
    ColumnTable columns;
    // Both pages share one column table, with column 2 bold, and one survey made for the format's
    // needs.
    columns.setBold(2, true);
    const TableSurvey survey = surveyTable(inputOf(text), kSemicolon, surveyNeeds(format));
    Pages pages;
    {
        StringSink sink(pages.unlimited, std::string::npos);
        ModernPageWriter writer(page, format, columns, kSemicolon, survey, "utf-8", sink);
        writer.feed(text);
        writer.finish();
    }
    StringSink sink(pages.mail, std::string::npos);
    const auto writer = makePageWriter(page, format, columns, kSemicolon, survey, "utf-8", sink);
    for (std::size_t at = 0; at < text.size(); at += 977)  // pieces that split lines and characters
        writer->feed(std::string_view(text).substr(at, 977));
    writer->finish();
    return pages;
}

std::vector<std::string> linesOf(const std::string& page)
{
    // Splits at CRLF. A final CRLF leaves no empty last line, and text after the last CRLF still
    // counts as a line.
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < page.size();) {
        const std::size_t end = page.find("\r\n", from);
        lines.push_back(page.substr(from, end - from));
        from = end == std::string::npos ? page.size() : end + 2;
    }
    return lines;
}

// What a reader sees is the same: a comment holding a break is nothing,
// and a line break in text or between attributes reads as the space it was.
std::string seen(std::string page)
{
    // First removes each comment that holds only a break (9 bytes). Then every remaining CRLF, on
    // both pages, becomes a space.
    for (std::size_t at; (at = page.find("<!--\r\n-->")) != std::string::npos;)
        page.erase(at, 9);
    for (std::size_t at; (at = page.find("\r\n")) != std::string::npos;)
        page.replace(at, 2, " ");
    return page;
}

TEST(MailLines, NoLineOver998BytesAndNothingSeenChanges)
{
    // 2000 copies of "word " make 10,000 bytes with many places to break.
    const std::string spaced = [] {
        std::string words;
        for (int i = 0; i < 2000; ++i)
            words += "word ";
        return words;
    }();
    struct Case {
        const char* name;
        std::string cell;
    };
    // Every cell is 10,000 bytes or more, far above the line limit. The cells are made of one
    // unbroken word, spaced words, multi-byte characters, characters that need references, or a
    // quoted line break.
    const std::vector<Case> cases = {
        {"one long word", std::string(10'000, 'x')},
        {"words", spaced},
        {"two-byte characters",
         [] {
             std::string text;
             for (int i = 0; i < 5000; ++i)
                 text += "\xc3\xa9";
             return text;
         }()},
        {"four-byte characters",
         [] {
             std::string text;
             for (int i = 0; i < 2500; ++i)
                 text += "\xf0\x9f\x98\x80";
             return text;
         }()},
        {"references",
         [] {
             std::string text;
             for (int i = 0; i < 3000; ++i)
                 text += "<&>\"";
             return text;
         }()},
        {"a line break in the cell", "\"" + std::string(5000, 'y') + "\n" + std::string(5000, 'z') + "\""},
    };
    PageSettings page;
    // The title (4000 bytes) and the caption (3000 bytes) are long too.
    page.title = spaced.substr(0, 4000);
    page.border = true;
    PageFormat format = emailForm();
    format.caption = spaced.substr(0, 3000);
    for (const Case& c : cases) {
        // Each cell appears twice in the second row. A short third row follows.
        const std::string text = "Name;Note;Other\r\nPear;" + c.cell + ";" + c.cell + "\r\n;x\r\n";
        const Pages pages = pagesOf(page, format, text);
        for (const std::string& line : linesOf(pages.mail))
            ASSERT_LE(line.size(), kMailLineLimit) << c.name << ": " << line.substr(0, 80);
        // Breaking lines must change nothing the reader sees.
        EXPECT_EQ(seen(pages.mail), seen(pages.unlimited)) << c.name;
        // Nothing is broken inside the title, where a comment would show.
        const std::size_t title = pages.mail.find("<title>");
        EXPECT_EQ(pages.mail.substr(title, pages.mail.find("</title>") - title).find("<!--"), std::string::npos);
    }
}

TEST(MailLines, APageOfShortLinesIsAsTheModernWriterWritesIt)
{
    const Pages pages = pagesOf(PageSettings{"t"}, emailForm(), "Name;Price\r\nPear;2,10\r\n");
    // When no line is long, the email page must equal the modern writer's byte for byte.
    EXPECT_EQ(pages.mail, pages.unlimited);
}

TEST(MailLines, TheEmailFormKnowsItsSize)
{
    // A single 150,000-byte cell.
    const std::string text = "a;" + std::string(150'000, 'b') + "\r\n";
    const TableSurvey survey = surveyTable(inputOf(text), kSemicolon, surveyNeeds(emailForm()));
    std::string page;
    StringSink sink(page, std::string::npos);
    MailPageWriter writer(PageSettings{}, emailForm(), ColumnTable{}, kSemicolon, survey, "utf-8", sink);
    writer.feed(text);
    writer.finish();
    // pageSize must count exactly the bytes written to the sink.
    EXPECT_EQ(writer.pageSize(), page.size());
    EXPECT_TRUE(clippedByWebmail(page.size()));
    // The threshold is 100 KiB: 102,400 bytes are not clipped and 102,401 are.
    EXPECT_FALSE(clippedByWebmail(100 * 1024));
    EXPECT_TRUE(clippedByWebmail(100 * 1024 + 1));
}

}  // namespace
}  // namespace tabvane
