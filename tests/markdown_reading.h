#pragma once

#include "temp_dir.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Markdown read back by a real reader: cmark-gfm with its table extension,
// raw HTML kept (a cell's <br> is a line break). None when cmark-gfm is not
// installed.
inline std::optional<std::string> readMarkdown(const std::string& markdown)
{
    if (std::system("command -v cmark-gfm >/dev/null 2>&1") != 0)
        return std::nullopt;
    const TempDir dir;
    const std::string file = dir.write("table.md", markdown);
    const std::string command = "cmark-gfm --unsafe -e table '" + file + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string html;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        html.append(buffer, n);
    ::pclose(pipe);
    return html;
}

// The text a cell's HTML stands for: emphasis dropped, a <br> a line feed,
// the character references read. Any other tag stays as written, so that a
// cell that became markup does not compare equal.
inline std::string cellText(std::string_view html)
{
    std::string text;
    for (std::size_t i = 0; i < html.size();) {
        bool matched = false;
        for (const auto& [from, to] : std::vector<std::pair<std::string_view, std::string_view>>{{"<br />", "\n"},
                                                                                                 {"<br>", "\n"},
                                                                                                 {"<strong>", ""},
                                                                                                 {"</strong>", ""},
                                                                                                 {"<em>", ""},
                                                                                                 {"</em>", ""},
                                                                                                 {"&amp;", "&"},
                                                                                                 {"&lt;", "<"},
                                                                                                 {"&gt;", ">"},
                                                                                                 {"&quot;", "\""}}) {
            if (html.substr(i).starts_with(from)) {
                text += to;
                i += from.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            text += html[i++];
    }
    return text;
}

// The cells of the tables in `html`, row by row, as cellText gives them.
inline std::vector<std::vector<std::string>> cellsOfTables(const std::string& html)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at)) {
        const std::size_t rowEnd = html.find("</tr>", at);
        std::vector<std::string>& row = rows.emplace_back();
        for (std::size_t cell = html.find("<t", at + 4); cell < rowEnd; cell = html.find("<t", cell)) {
            const std::size_t open = html.find('>', cell) + 1;
            const std::size_t close = html.find(html.compare(cell, 3, "<th") == 0 ? "</th>" : "</td>", open);
            row.push_back(cellText(std::string_view(html).substr(open, close - open)));
            cell = close + 5;
        }
        at = rowEnd;
    }
    return rows;
}
