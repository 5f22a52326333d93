#pragma once

#include "page/sink.h"
#include "pane/line_facts.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class CodePageCodec;

// A page written away from the pane, on any thread, ready to go into it:
// its text as the pane holds it, with what the pane needs to know of it.
struct PreparedPage {
    std::string text;  // UTF-8 through `codec`, or the page's own bytes
    const CodePageCodec* codec = nullptr;  // null: held as its bytes
    bool utf8 = true;  // the text reads as UTF-8 (else it is shown as Latin-1)
    LineFacts lines;
};

// Thrown by preparePage once its work is no longer wanted.
class PreparationCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The page is no longer wanted"; }
};

// Writes a page through `write` and prepares it for the pane. Throws
// CapacityError past `capacity` bytes, and PreparationCancelled soon after
// `cancelled` is set.
PreparedPage preparePage(const std::function<void(tabvane::Sink&)>& write, std::size_t capacity,
                         const std::atomic<bool>& cancelled);

// The code page guessed for a page's bytes that state none and do not read
// as UTF-8; null when that is not so or the guess is not a single-byte
// code page.
const CodePageCodec* guessedCodec(std::string_view page);
