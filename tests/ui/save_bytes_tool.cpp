// Saves TEXT to PATH as the window's File > Save does, for tests that watch
// what the save asks of the disk.
#include "window/save_file.h"

#include "base/errors.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_bytes_tool PATH TEXT\n");
        return 2;
    }
    try {
        saveBytes(QString::fromLocal8Bit(argv[1]), argv[2]);
    } catch (const tabvane::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
