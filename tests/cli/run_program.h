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

// How the shell starts the program: `prefix` runs first in the same shell
// (ulimit, say); `stdoutTo`, when set, replaces the capture of standard
// output (">>log", ">&-"), `stdinFrom` the standard input ("<file", or
// "<&0" to keep what a pipe in `prefix` hands over).
struct ShellSetup {
    std::string prefix = {};
    std::string stdoutTo = {};
    std::string launcher = {};  // put before the program (setpriv ...)
    std::string stdinFrom = {};  // standard input; empty: /dev/null
};

// Runs `program` with `args` and collects its exit status and output; a
// program ended by a signal has status 128 + the signal's number.
inline ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                                const ShellSetup& setup = {})
{
    TempDir capture;
    std::string command = setup.prefix + " exec " + setup.launcher + " " + shellQuoted(program);
    for (const std::string& arg : args)
        command += " " + shellQuoted(arg);
    command += setup.stdoutTo.empty() ? " >" + shellQuoted(capture.path("out")) : " " + setup.stdoutTo;
    command +=
        " 2>" + shellQuoted(capture.path("err")) + " " + (setup.stdinFrom.empty() ? "</dev/null" : setup.stdinFrom);
    const int raw = std::system(command.c_str());
    ProgramResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    result.out = readFile(capture.path("out"));
    result.err = readFile(capture.path("err"));
    return result;
}
