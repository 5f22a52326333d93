/*
 * Checks `ReadAhead`, which keeps calling a reader that fills a buffer and returns how many bytes
 * it wrote, and hands what it reads to a taker through `forEach`. Pieces arrive whole and in
 * order; a reader's failure comes out of `forEach` after the pieces read before it. A taker's
 * failure ends the reading.
 */
#include "workbook/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

using tabvane::workbook::ReadAhead;

namespace {

// Reads `text` a few bytes at a time, as an inflater gives what it has.
ReadAhead::Read readerOf(const std::string& text, std::size_t& at, std::size_t step)
{
    // `at` is held by reference, so each `ReadAhead` needs its own counter starting at 0;
    // returning 0 at the end of the text ends the stream.
    return [&text, &at, step](char* into, std::size_t room) {
        const std::size_t size = std::min({room, step, text.size() - at});
        text.copy(into, size, at);
        at += size;
        return size;
    };
}

TEST(ReadAhead, HandsOnEveryPieceInOrder)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += std::to_string(i) + ',';
    // Steps smaller than, equal to and larger than `kPiece`, so pieces split and join at different
    // places.
    for (const std::size_t step : {std::size_t{1} << 10, ReadAhead::kPiece, std::size_t{3} << 20}) {
        std::size_t at = 0;
        std::string taken;
        ReadAhead ahead(readerOf(text, at, step));
        ahead.forEach([&taken](std::string_view piece) { taken += piece; });
        EXPECT_EQ(taken, text) << step;
    }
}

TEST(ReadAhead, HandsOnWhatWasReadBeforeAFailureThenTheFailure)
{
    int calls = 0;
    ReadAhead ahead([&calls](char* into, std::size_t) -> std::size_t {
        if (++calls == 3)
            throw std::runtime_error("damaged");
        // The first two calls each give one 'x'; the third throws.
        into[0] = 'x';
        return 1;
    });
    std::string taken;
    try {
        ahead.forEach([&taken](std::string_view piece) { taken += piece; });
        FAIL() << "the failure did not reach forEach";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "damaged");
    }
    EXPECT_EQ(taken, "xx");
}

TEST(ReadAhead, StopsReadingWhenTheTakerGivesUp)
{
    // An endless source: only the taker's failure ends it.
    ReadAhead ahead([](char* into, std::size_t room) {
        std::memset(into, 'a', room);
        return room;
    });
    int pieces = 0;
    // Exactly three calls: after the taker throws, `forEach` hands on no more pieces.
    EXPECT_THROW(ahead.forEach([&pieces](std::string_view) {
        if (++pieces == 3)
            throw std::runtime_error("not well-formed");
    }),
                 std::runtime_error);
    EXPECT_EQ(pieces, 3);
}  // ~ReadAhead stops the reader and joins it

}  // namespace
