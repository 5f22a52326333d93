#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tabvane {

// A page written as its text comes, in pieces: the head is written when the
// writer is made, the rows as the pieces come, and finish() ends the page
// and its sink. A piece is a call through this interface; its cells and
// rows are not.
class PageWriter {
public:
    virtual ~PageWriter() = default;
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    virtual void feed(std::string_view text) = 0;
    virtual void finish() = 0;
    // After finish(): where a quote that never closed opened (RecordScanner).
    virtual std::optional<std::uint64_t> unclosedQuote() const = 0;
    // After finish(): the cells of each summed column that were not numbers
    // and so left out of its total.
    struct LeftOut {
        int column;
        std::uint64_t cells;
    };
    virtual std::vector<LeftOut> leftOutOfTotals() const { return {}; }

protected:
    PageWriter() = default;
};

}  // namespace tabvane
