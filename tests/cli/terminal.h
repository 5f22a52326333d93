#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

// A pseudo-terminal: its far end stands for a person at the keyboard, to
// hand to a program as its standard input.
class Terminal {
public:
    Terminal()
    {
        controller = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (controller < 0 || ::grantpt(controller) != 0 || ::unlockpt(controller) != 0)
            return;
        if (const char* name = ::ptsname(controller))
            path = name;
    }
    ~Terminal()
    {
        if (controller >= 0)
            ::close(controller);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool available() const { return !path.empty(); }

    std::string path;  // the person's end, /dev/pts/N

private:
    int controller = -1;
};
