#pragma once

#include "run_program.h"

#include <string>
#include <vector>

// tabvane-convert as built (TABVANE_CONVERT), run as a shell runs it.
inline ProgramResult convert(const std::vector<std::string>& args, const ShellSetup& setup = {})
{
    return runProgram(TABVANE_CONVERT, args, setup);
}

// The text of every cell of a classic page, each followed by "|".
inline std::string cellsOf(const std::string& document)
{
    std::string cells;
    for (auto end = document.find("</FONT></TD>"); end != std::string::npos;
         end = document.find("</FONT></TD>", end + 1)) {
        const auto start = document.rfind("\">", end) + 2;
        cells += document.substr(start, end - start) + "|";
    }
    return cells;
}
