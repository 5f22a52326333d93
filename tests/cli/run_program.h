#pragma once

#include "temp_dir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string shellQuoted(const std::string& arg)
{
    std::string quoted = "'";
    for (char ch : arg) {
        if (ch == '\'')
            quoted += "'\\''";
        else
            quoted += ch;
    }
    return quoted + "'";
}

// Runs `program` with `args` and collects its exit status and output.
inline ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args)
{
    TempDir capture;
    std::string command = shellQuoted(program);
    for (const std::string& arg : args)
        command += " " + shellQuoted(arg);
    command += " >" + shellQuoted(capture.path("out")) + " 2>" + shellQuoted(capture.path("err")) + " </dev/null";
    const int raw = std::system(command.c_str());
    ProgramResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readFile(capture.path("out"));
    result.err = readFile(capture.path("err"));
    return result;
}
