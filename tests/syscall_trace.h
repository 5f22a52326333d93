#pragma once

#include "cli/run_program.h"

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// What a program asks of the disk, seen with strace: the order of its
// renames and syncs, told as "rename", "sync data" (fsync or fdatasync of a
// file) and "sync folder" (of a descriptor opened as a folder).
class SyscallTrace {
public:
    SyscallTrace()
    {
        if (runProgram("/bin/sh", {"-c", "command -v strace"}).status != 0)
            reason = "strace is not installed";
        else if (runProgram("strace", {"-f", "-o", "/dev/null", "true"}).status != 0)
            reason = "strace cannot trace here (ptrace is not allowed)";
    }

    bool available() const { return reason.empty(); }

    std::vector<std::string> diskCalls(const std::string& program, const std::vector<std::string>& args) const
    {
        TempDir dir;
        const std::string log = dir.path("trace");
        // LeakSanitizer cannot work under a tracer; a sanitized build still
        // finds every other fault.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0";
        std::vector<std::string> traced = {"-f",   "-qq",
                                           "-e",   "trace=openat,fsync,fdatasync,rename,renameat,renameat2",
                                           "-E",   "ASAN_OPTIONS=" + options,
                                           "-o",   log,
                                           program};
        traced.insert(traced.end(), args.begin(), args.end());
        last = runProgram("strace", traced);
        std::vector<std::string> calls;
        std::map<std::string, bool> folders;  // descriptor -> opened as a folder
        std::istringstream lines(readFile(log));
        const std::regex opened(R"(openat\(.*\) = (\d+))");
        const std::regex synced(R"((fsync|fdatasync)\((\d+)\) += 0)");
        std::smatch match;
        for (std::string line; std::getline(lines, line);) {
            if (std::regex_search(line, match, opened))
                folders[match[1]] = line.find("O_DIRECTORY") != std::string::npos;
            else if (std::regex_search(line, match, synced))
                calls.emplace_back(folders[match[2]] ? "sync folder" : "sync data");
            else if (line.find(" rename") != std::string::npos && line.find(" = 0") != std::string::npos)
                calls.emplace_back("rename");
        }
        return calls;
    }

    std::string reason;
    mutable ProgramResult last;  // of the traced program
};
