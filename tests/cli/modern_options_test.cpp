/*
 * Checks the HTML that --format modern writes and how its options combine with the classic page,
 * markdown, look files and the locale. Each test writes a small table into a TempDir, runs
 * convert() on it and searches standard output for exact fragments, CRLF line ends included. The
 * refusal tests require status 2, the hint line, and no output file created for a refused command
 * line. The locale test runs the converter under env command lines, so the language taken from
 * LC_ALL, LC_MESSAGES and LANG can be checked.
 */
#include "cli/options.h"
#include "converter.h"

#include <gtest/gtest.h>

namespace {

// Column 3 holds 7 and '12 %', and both end up right-aligned under --numbers-right in the first
// test.
const std::string kPrices = "Name;Price;Stock\r\nPear;2,10;7\r\nFig;1.234,56;12 %\r\n";

TEST(ModernOptions, ModernPageWithEveryOption)
{
    TempDir dir;
    const auto result =
        convert({dir.write("prices.skv", kPrices), "--format", "modern", "--header", "--striped", "--caption",
                 "Prices & stock", "--class", "prices", "--lang", "en", "--numbers-right"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The page starts with a doctype and an html element that carries the --lang value.
    EXPECT_TRUE(result.out.starts_with("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n")) << result.out;
    // The caption's id is the --class value with '-caption' appended, and each header cell gets
    // scope="col" and a class cN for its 1-based column.
    EXPECT_NE(
        result.out.find(
            "<table class=\"prices\">\r\n<caption id=\"prices-caption\">Prices &amp; stock</caption>\r\n<thead>\r\n"
            "<tr><th scope=\"col\" class=\"c1\">Name<th scope=\"col\" class=\"c2\">Price"),
        std::string::npos);
    // With --header the first input row goes into thead, so Pear is the first body row and gets
    // the 'odd' class from --striped.
    EXPECT_NE(result.out.find("<tr class=\"odd\"><td class=\"c1\">Pear"), std::string::npos);
    // Price and Stock are right-aligned by --numbers-right while Name stays left; alignment is
    // carried as CSS rules on the cN classes.
    EXPECT_NE(result.out.find(".c2{text-align:right;"), std::string::npos);
    EXPECT_NE(result.out.find(".c3{text-align:right;"), std::string::npos);
    EXPECT_NE(result.out.find(".c1{text-align:left;"), std::string::npos);
}

TEST(ModernOptions, FragmentIsTheStyleAndTheTable)
{
    TempDir dir;
    const auto result = convert({dir.write("prices.skv", kPrices), "--format", "modern", "--fragment"});
    ASSERT_EQ(result.status, 0) << result.err;
    // A fragment has no doctype or html element: it begins with the style block and ends after the
    // div that wraps the table.
    EXPECT_TRUE(result.out.starts_with("<style>\r\n")) << result.out;
    EXPECT_TRUE(result.out.ends_with("</tbody>\r\n</table>\r\n</div>\r\n")) << result.out;
    // In a fragment the column classes carry a 'tabvane-' prefix, unlike the bare c1 of the whole
    // page in the first test.
    EXPECT_NE(result.out.find("<td class=\"tabvane-c1\">Pear"), std::string::npos);
}

// The email-safe form: each row carries what all columns share, each cell
// what its column adds; no style block.
TEST(ModernOptions, InlineStylesPutTheLookOnTheElements)
{
    TempDir dir;
    const auto result = convert({dir.write("prices.skv", kPrices), "--format", "modern", "--inline-styles", "--border",
                                 "--column", "1:bold", "--bgcolor", "FFFFCC"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find("<style>"), std::string::npos) << result.out;
    // The colour is lower-cased with a '#' in front and given both as the legacy bgcolor attribute
    // and as CSS.
    EXPECT_NE(result.out.find("<body bgcolor=\"#ffffcc\" style=\"background-color:#ffffcc\">\r\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("<table class=\"tabvane\" cellpadding=\"1\" cellspacing=\"2\" border=\"1\" "
                              "align=\"center\" style=\"margin-left:auto;margin-right:auto;border:1px outset gray\">"),
              std::string::npos);
    // The row's style holds the alignment and font shared by all columns, and column 1's cell adds
    // only the bold its --column edit asked for; the quotes around the font name come out as
    // &quot;.
    EXPECT_NE(result.out.find("<tr style=\"text-align:left;font-family:&quot;Arial&quot;;font-size:medium\">"
                              "<td class=\"c1\" style=\"font-weight:bold\">Pear"),
              std::string::npos)
        << result.out;
}

TEST(ModernOptions, NumbersRightOnTheClassicPageAndColumnWins)
{
    TempDir dir;
    const auto result = convert({dir.write("prices.skv", kPrices), "--numbers-right", "--column", "3:left"});
    ASSERT_EQ(result.status, 0) << result.err;
    // On the classic page --numbers-right sets ALIGN="RIGHT" on the Price cell, --column 3:left
    // overrides it for Stock, and the text column keeps LEFT.
    EXPECT_NE(result.out.find("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"+0\" FACE=\"Arial\">2,10</FONT></TD>"),
              std::string::npos);
    EXPECT_NE(result.out.find("<TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">7</FONT></TD>"), std::string::npos);
    EXPECT_NE(result.out.find("<TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">Pear</FONT></TD>"),
              std::string::npos);
}

TEST(ModernOptions, ClassicIsTheDefaultAndUnchanged)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    const auto plain = convert({input});
    const auto classic = convert({input, "--format", "classic"});
    ASSERT_EQ(classic.status, 0) << classic.err;
    // Naming the classic format must give the same bytes as leaving the format out.
    EXPECT_EQ(classic.out, plain.out);
    EXPECT_TRUE(plain.out.starts_with("<HTML>\r\n"));
}

TEST(ModernOptions, ModernOnlyOptionsWithTheClassicPageAreAUsageError)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    const std::string output = dir.path("out.htm");
    // Refused with status 2: modern-only options on the classic page, whether the format is given
    // or left at the default; --sticky and --interactive without --header; --interactive with
    // markdown or with --inline-styles; a class name starting with a digit; a language tag with an
    // underscore; and an unknown format. --header before or after --format classic is refused
    // alike.
    const std::vector<std::vector<std::string>> bad = {{"--header"},
                                                       {"--striped"},
                                                       {"--fragment"},
                                                       {"--caption", "x"},
                                                       {"--class", "x"},
                                                       {"--lang", "en"},
                                                       {"--inline-styles"},
                                                       {"--sticky"},
                                                       {"--sticky-column"},
                                                       {"--row-header"},
                                                       {"--links"},
                                                       {"--interactive"},
                                                       {"--format", "modern", "--sticky"},
                                                       {"--format", "modern", "--interactive"},
                                                       {"--format", "markdown", "--header", "--interactive"},
                                                       {"--format", "modern", "--header", "--interactive",
                                                        "--inline-styles"},
                                                       {"--format", "classic", "--header"},
                                                       {"--header", "--format", "classic"},
                                                       {"--format", "modern", "--class", "2x"},
                                                       {"--format", "modern", "--lang", "en_US"},
                                                       {"--format", "fancy"}};
    for (std::vector<std::string> args : bad) {
        // Only the first one or two arguments label the case in a failure message; the input and
        // -o are added after this, so they are not shown.
        const std::string shown = args.front() + (args.size() > 1 ? " " + args[1] : "");
        args.insert(args.begin(), input);
        // The -o target lets the loop check that a refused command line creates no file at all.
        args.insert(args.end(), {"-o", output});
        const auto result = convert(args);
        EXPECT_EQ(result.status, 2) << shown;
        EXPECT_NE(result.err.find("Try 'tabvane-convert --help'."), std::string::npos) << shown;
        EXPECT_FALSE(std::filesystem::exists(output)) << shown;
    }
    // These two checks pin the message text for a modern-only option and for an option that needs
    // --header.
    EXPECT_NE(convert({input, "--striped"}).err.find("--striped needs --format modern"), std::string::npos);
    EXPECT_NE(convert({input, "--format", "modern", "--sticky"}).err.find("--sticky needs --header"),
              std::string::npos);
}

TEST(ModernOptions, InteractiveNeedsAHeaderRowAndNoEmailForm)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    // --interactive has the same header requirement as --sticky.
    EXPECT_NE(convert({input, "--format", "modern", "--interactive"}).err.find("--interactive needs --header"),
              std::string::npos);
    const auto mail = convert({input, "--format", "modern", "--header", "--inline-styles", "--interactive"});
    EXPECT_EQ(mail.status, 2);
    EXPECT_NE(mail.err.find("--interactive cannot go with --inline-styles: email programs drop scripts"),
              std::string::npos)
        << mail.err;
    // A look that asks for it without a header row is refused alike.
    const std::string look = dir.write("sortable.tvlook", R"({"tabvane-look": 2, "format": "modern",
                                                              "interactive": true})");
    // The look's "interactive" is checked against the whole command line, so a --header given
    // beside the look meets the requirement.
    EXPECT_EQ(convert({input, "--look", look}).status, 2);
    EXPECT_EQ(convert({input, "--look", look, "--header"}).status, 0);
}

TEST(ModernOptions, InteractiveWritesTheScriptOnlyWhenAsked)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    // Both runs fix --lang, so the two pages can differ only by what --interactive adds.
    const auto plain = convert({input, "--format", "modern", "--header", "--lang", "en"});
    const auto sortable = convert({input, "--format", "modern", "--header", "--lang", "en", "--interactive"});
    ASSERT_EQ(sortable.status, 0) << sortable.err;
    EXPECT_EQ(plain.out.find("<script"), std::string::npos);
    // The script comes right after the div that wraps the table and adds at most 8 KiB to the
    // page.
    EXPECT_NE(sortable.out.find("</div>\r\n<script>\r\n"), std::string::npos);
    EXPECT_LE(sortable.out.size() - plain.out.size(), 8u * 1024);
    // The table itself is the same, row for row.
    const auto table = [](const std::string& page) {
        // Takes the text from '<table' up to, but not including, '</table>', so the rows and cells
        // of the two pages are compared on their own.
        return page.substr(page.find("<table"), page.find("</table>") - page.find("<table"));
    };
    EXPECT_EQ(table(sortable.out), table(plain.out));
}

TEST(ModernOptions, StickyRowHeaderAndLinks)
{
    TempDir dir;
    const std::string input = dir.write("sites.skv", "Name;Site\r\nPear;https://pear.example/\r\n");
    const auto result =
        convert({input, "--format", "modern", "--header", "--sticky", "--sticky-column", "--row-header", "--links"});
    ASSERT_EQ(result.status, 0) << result.err;
    // --row-header turns each row's first cell into a th with scope="row", and --links turns a
    // cell holding a URL into an anchor with the URL as its text.
    EXPECT_NE(result.out.find("<tr><th scope=\"row\" class=\"c1\">Pear<td class=\"c2\"><a "
                              "href=\"https://pear.example/\">https://pear.example/</a></tr>"),
              std::string::npos)
        << result.out;
    // --sticky pins the header cells to the top; --sticky-column pins the first cell of every row,
    // in head and body, to the left edge.
    EXPECT_NE(result.out.find("table.tabvane>thead>tr>th{position:sticky;top:0"), std::string::npos);
    EXPECT_NE(result.out.find("table.tabvane>*>tr>:first-child{position:sticky;left:0}"), std::string::npos);
}

// A page states its language: the one asked for, else the locale's.
TEST(ModernOptions, LanguageFollowsTheLocale)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    struct Case {
        std::string environment;
        std::vector<std::string> options;
        std::string html;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG; the codeset is dropped and the
    // underscore becomes a hyphen, so sv_SE.UTF-8 gives sv-SE. The C and C.UTF-8 locales and an
    // environment with none of the three all give "en", and --lang overrides the locale.
    const Case cases[] = {
        {"env -u LC_ALL -u LC_MESSAGES LANG=sv_SE.UTF-8", {}, "<html lang=\"sv-SE\">"},
        {"env LC_ALL=de_AT.UTF-8 LANG=sv_SE.UTF-8", {}, "<html lang=\"de-AT\">"},
        {"env -u LC_ALL LC_MESSAGES=pt_BR LANG=sv_SE", {}, "<html lang=\"pt-BR\">"},
        {"env LC_ALL=C", {}, "<html lang=\"en\">"},
        {"env -u LC_ALL -u LC_MESSAGES -u LANG", {}, "<html lang=\"en\">"},
        {"env LC_ALL=C.UTF-8", {}, "<html lang=\"en\">"},
        {"env LANG=sv_SE.UTF-8", {"--lang", "fi"}, "<html lang=\"fi\">"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {input, "--format", "modern"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ShellSetup setup;
        // The launcher here is an env command that sets or unsets the locale variables for this
        // one run.
        setup.launcher = c.environment;
        const auto result = convert(args, setup);
        ASSERT_EQ(result.status, 0) << c.environment << result.err;
        EXPECT_NE(result.out.find(c.html + "\r\n"), std::string::npos) << c.environment;
    }
    // The classic page stays as it always was.
    ShellSetup swedish;
    swedish.launcher = "env LANG=sv_SE.UTF-8";
    // The classic page ignores the locale: a Swedish LANG gives the same bytes as the default
    // environment.
    EXPECT_EQ(convert({input}, swedish).out, convert({input}).out);
}

}  // namespace
