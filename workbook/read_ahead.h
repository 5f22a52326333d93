#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace tabvane::workbook {

// Reads on a second thread while the calling thread works on what was read:
// an archive entry inflates while the last piece is parsed, and parsing
// costs several times the inflating. At most a few pieces are held ahead,
// so memory stays small at any size.
class ReadAhead {
public:
    static constexpr std::size_t kPiece = std::size_t{1} << 18;
    static constexpr std::size_t kAhead = 4;

    // Fills up to `room` bytes at `into` and says how many; 0 at the end.
    // Runs on the second thread; what it throws reaches forEach.
    using Read = std::function<std::size_t(char* into, std::size_t room)>;

    explicit ReadAhead(Read read);
    ~ReadAhead();  // stops the reading, whatever forEach left
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Hands each piece to `take` in order, on the calling thread; rethrows
    // the reading's failure after the pieces read before it.
    void forEach(const std::function<void(std::string_view)>& take);

private:
    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    void run();

    Read read;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Piece> full;
    std::vector<Piece> spare;
    bool finished = false;  // the reading ended, by its end or a failure
    bool stopping = false;
    std::exception_ptr failure;
    std::thread worker;  // last: it starts once the above are made
};

}  // namespace tabvane::workbook
