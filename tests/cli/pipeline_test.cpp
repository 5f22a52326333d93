// The converter's roads in and out: comma CSV, standard input and output,
// batches into a folder, code pages, and the option table.
#include "cli/options.h"
#include "converter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The extension ".CSV" in capitals still selects comma splitting. In the expected strings each
// cell ends with "|". A doubled quote inside quotes becomes one quote, written as &quot;, and the
// CRLF inside the quoted cell stays in the cell as <BR>.
TEST(Pipeline, CsvFileIsSplitAtCommasOutsideQuotes)
{
    TempDir dir;
    const std::string input = dir.write("sales.CSV", "Name,Note\r\n\"Pear, green\",\"says \"\"hi\"\"\r\nthen\"\r\n");
    const auto result = convert({input});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(cellsOf(result.out), "Name|Note|Pear, green|says &quot;hi&quot;<BR>then|");
    // --delimiter overrides the extension either way.
    EXPECT_EQ(cellsOf(convert({input, "--delimiter", "tab"}).out),
              "Name,Note|&quot;Pear, green&quot;,&quot;says &quot;&quot;hi&quot;&quot;|then&quot;|");
    // The other way round: an .skv input is split at commas once --delimiter comma says so, and
    // the quotes around "a,b" are taken off.
    const std::string skv = dir.write("t.skv", "\"a,b\",c");
    EXPECT_EQ(cellsOf(convert({skv, "--delimiter", "comma"}).out), "a,b|c|");
}

TEST(Pipeline, StandardInputInAndStandardOutputOut)
{
    TempDir dir;
    const std::string file = dir.write("t.txt", "a\tb\r\nc\td\r\n");
    // The reference page is the file's own page with its title set to "-", because an input read
    // from standard input takes "-" as its title, as the last check confirms.
    const std::string fromFile = convert({file, "--title", "-"}).out;
    // A redirected file, and a real pipe, which cannot be mapped or sized.
    const auto redirected = convert({"-", "-o", "-"}, {.stdinFrom = "<" + shellQuoted(file)});
    EXPECT_EQ(redirected.status, 0) << redirected.err;
    EXPECT_EQ(redirected.out, fromFile);
    // "<&0" keeps the pipe from cat as standard input; with no stdinFrom set, runProgram would
    // connect /dev/null instead.
    const auto piped = convert({"-"}, {.prefix = "cat " + shellQuoted(file) + " |", .stdinFrom = "<&0"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, fromFile);
    EXPECT_NE(piped.out.find("<TITLE>-</TITLE>"), std::string::npos);
    // --delimiter names it instead of finding it.
    const auto csv = convert({"-", "--delimiter", "comma"}, {.prefix = "printf '\"x,y\",z' |", .stdinFrom = "<&0"});
    EXPECT_EQ(cellsOf(csv.out), "x,y|z|");
}

// Three inputs with the middle one missing, run on two jobs. The run ends with status 1 and one
// line for the missing input. Each page that could be made is still written and equals a single
// run with the same --border. Only the last extension is dropped: "b.data.skv" becomes
// "b.data.htm".
TEST(Pipeline, BatchWritesEveryPageAndReportsTheFailingInput)
{
    TempDir dir;
    const std::string a = dir.write("a.csv", "1,2\r\n");
    const std::string b = dir.write("b.data.skv", "1;2;3\r\n");
    const std::string missing = dir.path("missing.txt");
    std::filesystem::create_directory(dir.root / "out");
    const std::string out = dir.path("out");
    const auto result = convert({a, missing, b, "--output-dir", out, "--jobs", "2", "--border"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + missing + ": No such file or directory\n");
    EXPECT_EQ(readFile(out + "/a.htm"), convert({a, "--border"}).out);
    EXPECT_EQ(readFile(out + "/b.data.htm"), convert({b, "--border"}).out);
    // The listing shows that the missing input left no page, not even an empty one.
    EXPECT_EQ(TempDir::listingOf(out), "a.htm b.data.htm ");
}

TEST(Pipeline, OneInputIntoTheOutputFolder)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "x\r\n");
    // With a single input, --output-dir still names the folder: the page goes to a.htm there
    // instead of to standard output.
    const auto result = convert({a, "--output-dir", dir.root.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(dir.path("a.htm")), convert({a}).out);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the scratch folder
    std::string message;
};

class BatchUsage : public testing::TestWithParam<UsageCase> {};

// Each bad combination must end with status 2, and only the first line of standard error is
// compared. The listing shows that nothing was written. The two inputs share the stem "x", which
// the name-clash case needs.
TEST_P(BatchUsage, IsRefusedBeforeAnythingIsWritten)
{
    TempDir dir;
    dir.write("x.csv", "1");
    dir.write("x.skv", "1");
    const std::string message = dir.expand(GetParam().message);
    const auto result = convert(dir.expand(GetParam().args));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "tabvane-convert: " + message);
    EXPECT_EQ(dir.listing(), "x.csv x.skv ");
}

// NameClash: both inputs would become x.htm. BadCharset: a value with a quote and angle brackets
// is refused rather than placed in the page's label. --jobs accepts 1 to 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchUsage,
    testing::Values(
        UsageCase{"NameClash",
                  {"@/x.csv", "@/x.skv", "--output-dir", "@"},
                  "'@/x.csv' and '@/x.skv' would both write @/x.htm"},
        UsageCase{"OutputWithSeveral", {"@/x.csv", "@/x.skv", "-o", "@/y.htm"}, "several INPUTs need --output-dir"},
        UsageCase{"OutputAndOutputDir",
                  {"@/x.csv", "-o", "@/y.htm", "--output-dir", "@"},
                  "--output and --output-dir cannot go together"},
        UsageCase{"StandardInputIntoAFolder",
                  {"-", "--output-dir", "@"},
                  "standard input ('-') cannot go with --output-dir"},
        UsageCase{"BadJobs", {"@/x.csv", "--jobs", "0"}, "--jobs takes a number from 1 to 256, not '0'"},
        UsageCase{"BadCharset",
                  {"@/x.csv", "--charset", "utf-8\"><script>"},
                  "--charset takes a character set name, not 'utf-8\"><script>'"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// Text after the first "charset=" up to the next double quote, or "" when the page states no
// label.
std::string metaOf(const std::string& document)
{
    const auto at = document.find("charset=");
    return at == std::string::npos ? "" : document.substr(at + 8, document.find('"', at) - at - 8);
}

// Real sentences, saved as spreadsheets on those systems save them.
TEST(Pipeline, LabelsLegacyCodePagesAndKeepsTheBytes)
{
    // "Имя;Город / Иван Петров;Москва / Мария Иванова;Санкт-Петербург" in windows-1251.
    const std::string russian =
        "\xC8\xEC\xFF;\xC3\xEE\xF0\xEE\xE4\r\n\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2;\xCC\xEE\xF1\xEA\xE2\xE0\r\n"
        "\xCC\xE0\xF0\xE8\xFF "
        "\xC8\xE2\xE0\xED\xEE\xE2\xE0;\xD1\xE0\xED\xEA\xF2-\xCF\xE5\xF2\xE5\xF0\xE1\xF3\xF0\xE3\r\n";
    // "Straße;Größe / Müller;Äpfel und Öl für die Küche / François;très bien à côté" in windows-1252.
    const std::string german = "Stra\xDF"
                               "e;Gr\xF6\xDF"
                               "e\r\nM\xFCller;\xC4pfel und \xD6l f\xFCr die K\xFC"
                               "che\r\n"
                               "Fran\xE7ois;tr\xE8s bien \xE0 c\xF4t\xE9\r\n";
    TempDir dir;
    const auto ru = convert({dir.write("ru.skv", russian)});
    EXPECT_EQ(metaOf(ru.out), "windows-1251");
    // The code-page bytes reach the page unchanged inside the cell's FONT element; the page is
    // only labelled, not converted.
    EXPECT_NE(ru.out.find(">\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2</FONT>"), std::string::npos);
    const auto de = convert({dir.write("de.skv", german)});
    const std::string label = metaOf(de.out);
    // Either label passes, whichever one the detection picks for these bytes.
    EXPECT_TRUE(label == "windows-1252" || label == "iso-8859-15") << label;
    EXPECT_NE(de.out.find(">M\xFCller</FONT>"), std::string::npos);
    // Stated by hand, it wins over the guess and over UTF-8.
    EXPECT_EQ(metaOf(convert({dir.write("ru2.skv", russian), "--charset", "koi8-r"}).out), "koi8-r");
    // A stated name beats even valid UTF-8 cells and keeps the case it was given. Unstated, the
    // same bytes are labelled "utf-8" in lower case.
    EXPECT_EQ(metaOf(convert({dir.write("u.skv", "caf\xC3\xA9"), "--charset", "iso-8859-1"}).out), "iso-8859-1");
    EXPECT_EQ(metaOf(convert({dir.write("u2.skv", "caf\xC3\xA9")}).out), "utf-8");
}

// Each long option in the table must appear in the --help output, and also in README.md right
// after a backquote, that is, as inline code. An unreadable README gives empty text, and the
// assertion then stops with one failure instead of one per option.
TEST(Pipeline, HelpAndReadmeNameEveryOption)
{
    const std::string help = convert({"--help"}).out;
    std::ifstream readme(std::string(TABVANE_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << readme.rdbuf();
    ASSERT_FALSE(text.str().empty());
    for (const tabvane::cli::OptionSpec& option : tabvane::cli::optionTable()) {
        const std::string name = std::string("--") + option.longName;
        EXPECT_NE(help.find(name), std::string::npos) << name;
        EXPECT_NE(text.str().find("`" + name), std::string::npos) << name << " is missing from the README";
    }
}

// The man page is written by hand: it has an entry for each option of the
// table, with its short form and its value, and names no option the table
// does not have.
TEST(Pipeline, ManPageDescribesEveryOptionAndNoOther)
{
    std::ifstream page(std::string(TABVANE_SOURCE_DIR) + "/packaging/tabvane-convert.1");
    std::stringstream text;
    text << page.rdbuf();
    // Plain text: roff's escaped minus signs and font changes taken out.
    std::string man = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
    man = std::regex_replace(man, std::regex(R"(\\f[BIPR])"), "");
    ASSERT_FALSE(man.empty());

    std::set<std::string> known;
    for (const tabvane::cli::OptionSpec& option : tabvane::cli::optionTable()) {
        const std::string name = std::string("--") + option.longName;
        known.insert(name);
        // An entry is a tagged paragraph: ".TP", then the line that names it.
        std::string heading;
        // Each "\n.TP\n" starts an entry, and the line after it (start skips the 5 characters) is
        // its heading. The name must be followed by a quote, a space or the line's end, so
        // "--output" does not match a heading of "--output-dir". If several headings match, the
        // last one found is kept.
        for (auto entry = man.find("\n.TP\n"); entry != std::string::npos; entry = man.find("\n.TP\n", entry + 1)) {
            const auto start = entry + 5;
            const std::string line = man.substr(start, man.find('\n', start) - start);
            if (std::regex_search(line, std::regex(name + R"(([" ]|$))")))
                heading = line;
        }
        ASSERT_FALSE(heading.empty()) << name << " has no entry in the man page";
        // A shortName of 0 means the option has no short form.
        if (option.shortName != 0) {
            EXPECT_NE(heading.find(std::string("-") + option.shortName), std::string::npos) << heading;
        }
        if (option.valueName != nullptr) {
            const std::string value(option.valueName);
            // Only the part of valueName before its first '|' or ':' is looked for, so for "a|b"
            // the heading needs just "a".
            EXPECT_NE(heading.find(value.substr(0, value.find_first_of("|:"))), std::string::npos) << heading;
        }
    }
    // Every word in the page of lowercase letters joined by single hyphens after "--" must be an
    // option in the table, so a page entry for a removed option fails here.
    const std::regex mentioned(R"(--[a-z]+(-[a-z]+)*)");
    for (auto it = std::sregex_iterator(man.begin(), man.end(), mentioned); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(known.count(it->str())) << it->str() << " is in the man page but is no option";
}

}  // namespace
