#pragma once

#include "page/sink.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tabvane {

// The longest line mail carries, without its CR LF.
inline constexpr std::size_t kMailLineLimit = 998;

// Passes an HTML page on to `next` with no line longer than `limit` bytes
// (CR LF included), breaking only where the break changes nothing a reader
// sees: at a space between attributes or in text (the page's text collapses
// white space, so a line break there reads as the space), and else inside
// a comment put between two characters of a long word (`<!--`, CR LF,
// `-->`), never in a character reference, a UTF-8 character or the title.
// A tag with no space in its first `limit` bytes stays as it is.
class MailLineSink : public Sink {
public:
    explicit MailLineSink(Sink& next, std::size_t limit = kMailLineLimit + 2);
    MailLineSink(const MailLineSink&) = delete;
    MailLineSink& operator=(const MailLineSink&) = delete;

    void finish() override;
    // The bytes passed on so far.
    std::uint64_t written() const { return passed; }

protected:
    void overflow(std::size_t wanted) override;

private:
    enum class Mode : unsigned char { Text, Tag, Quoted, Reference, Title };
    void take(char ch);
    void breakLine();
    void pass(std::string_view bytes);

    Sink& next;
    std::size_t limit;
    char buffer[4096];
    std::string line;  // the current line, not passed on yet
    std::size_t lastSpace = std::string::npos;  // a space in `line` that may become the break
    std::size_t lastBetween = std::string::npos;  // where in `line` a comment may hold the break
    Mode mode = Mode::Text;
    std::string tagName;
    bool inName = false;
    bool inTitle = false;
    std::uint64_t passed = 0;
};

}  // namespace tabvane
