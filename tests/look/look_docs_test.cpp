// The LOOK FILES sections of the README and tabvane-convert(1) name every
// key the reader takes and no other, and their full example is a look.
#include "look/look.h"
#include "look/look_file.h"
#include "look/look_keys.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <string>

namespace tabvane {
namespace {

const std::string kSource = TABVANE_SOURCE_DIR;

std::set<std::string> tableKeys()
{
    std::set<std::string> keys(kLookKeys.begin(), kLookKeys.end());
    for (const std::string_view key : kColumnKeys)
        keys.insert("columns[]." + std::string(key));
    for (const std::string_view key : kNumberKeys)
        keys.insert("columns[].number." + std::string(key));
    return keys;
}

// The keys a look's text holds, named as tableKeys() names them.
std::set<std::string> keysOf(const std::string& text)
{
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    std::set<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.insert(key);
    for (const auto& column : json.value("columns", nlohmann::ordered_json::array())) {
        for (const auto& [key, value] : column.items()) {
            keys.insert("columns[]." + key);
            if (key == "number" && value.is_object()) {
                for (const auto& [numberKey, ignored] : value.items())
                    keys.insert("columns[].number." + numberKey);
            }
        }
    }
    return keys;
}

// The text from `start` up to `end` (or the end of the text).
std::string section(const std::string& text, const std::string& start, const std::string& end)
{
    const auto from = text.find(start);
    if (from == std::string::npos)
        return {};
    return text.substr(from, text.find(end, from + start.size()) - from);
}

std::set<std::string> matches(const std::string& text, const std::string& pattern)
{
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

// Roff's escaped minus signs and quotes as plain text.
std::string plainRoff(const std::string& text)
{
    const std::string unescaped = std::regex_replace(text, std::regex(R"re(\\-)re"), "-");
    return std::regex_replace(unescaped, std::regex(R"re(\\\(dq)re"), "\"");
}

std::string readmeSection()
{
    return section(readFile(kSource + "/README.md"), "\n## Look files\n", "\n## ");
}

std::string manSection()
{
    return plainRoff(section(readFile(kSource + "/packaging/tabvane-convert.1"), "\n.SH LOOK FILES\n", "\n.SH "));
}

TEST(LookDocumentation, TheReadmeNamesEveryKeyAndNoOther)
{
    const std::string text = readmeSection();
    ASSERT_FALSE(text.empty()) << "README.md has no '## Look files' section";
    EXPECT_EQ(matches(text, R"re(\n\| `([a-z\[\].-]+)` \|)re"), tableKeys());
}

TEST(LookDocumentation, TheManPageNamesEveryKeyAndNoOther)
{
    const std::string text = manSection();
    ASSERT_FALSE(text.empty()) << "tabvane-convert.1 has no LOOK FILES section";
    EXPECT_EQ(matches(text, R"re(\n\.TP\n\.B ([a-z\[\].-]+)\n)re"), tableKeys());
}

// What the window and --save-look write is what the documentation names.
TEST(LookDocumentation, TheWrittenKeysAreTheTableKeys)
{
    Look look;
    look.columns = {resetAttributes()};
    look.columns[0].number = NumberFormat{};
    EXPECT_EQ(keysOf(lookText(look)), tableKeys());
}

// The full example is read as a look, names every key, and is the same in
// the README, the man page and examples/.
TEST(LookDocumentation, TheFullExampleIsALookWithEveryKey)
{
    const std::string example = readFile(kSource + "/examples/weekly.tvlook");
    EXPECT_NO_THROW((void)readLook(example, "weekly.tvlook"));
    EXPECT_EQ(keysOf(example), tableKeys());

    std::string indented;
    for (std::size_t at = 0; at < example.size();) {
        const auto end = example.find('\n', at);
        indented += "    " + example.substr(at, end - at + 1);
        at = end + 1;
    }
    EXPECT_NE(readmeSection().find(indented), std::string::npos)
        << "the README's example is not examples/weekly.tvlook";
    EXPECT_NE(manSection().find(".EX\n" + example + ".EE"), std::string::npos)
        << "the man page's example is not examples/weekly.tvlook";
}

}  // namespace
}  // namespace tabvane
