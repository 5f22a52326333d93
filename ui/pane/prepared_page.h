#pragma once

#include "page/sink.h"
#include "pane/document_loader.h"
#include "pane/line_facts.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class CodePageCodec;

// A page written away from the pane, on any thread, ready to be shown in
// it: the document holding its text as the pane holds it (UTF-8 through
// `codec`, or the page's own bytes), with what the pane needs to know of it.
struct PreparedPage {
    DocumentLoader document;
    std::size_t size = 0;  // bytes in the document
    const CodePageCodec* codec = nullptr;  // null: held as its bytes
    bool utf8 = true;  // the text reads as UTF-8 (else it is shown as Latin-1)
    LineFacts lines;
};

// Thrown by preparePage once its work is no longer wanted.
class PreparationCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The page is no longer wanted"; }
};

// Writes a page through `write` into `document` (a new one) and prepares it
// for the pane. Throws CapacityError past `capacity` bytes,
// PreparationCancelled soon after `cancelled` is set, and std::bad_alloc
// when the pane could not take the page.
PreparedPage preparePage(const std::function<void(tabvane::Sink&)>& write, std::size_t capacity,
                         const std::atomic<bool>& cancelled, DocumentLoader document);

// The code page guessed for a page's bytes that state none and do not read
// as UTF-8; null when that is not so or the guess is not a single-byte
// code page.
const CodePageCodec* guessedCodec(std::string_view page);
