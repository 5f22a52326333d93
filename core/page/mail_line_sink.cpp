/*
 * Keeps each line of a page under `limit` bytes, CR LF included, and passes what it accepts on to
 * `next`. Appended bytes collect in a fixed buffer, and overflow and finish feed them one by one
 * to take. take builds the current line and tracks whether it is in text, a tag, a quoted
 * attribute value, a character reference or the title. When the line grows too long, breakLine
 * splits it at a space, which the CR LF replaces. Failing that, it splits between two bytes of
 * text and hides the break inside an HTML comment. `passed` counts every byte handed on.
 */
#include "page/mail_line_sink.h"

#include <algorithm>
#include <cctype>

namespace tabvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";

// A space this far from the end of the line is preferred to a comment.
constexpr std::size_t kSpaceReach = 200;

bool isContinuationByte(char ch)
{
    return (static_cast<unsigned char>(ch) & 0xC0U) == 0x80U;
}

bool isReferenceByte(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '#';
}

}  // namespace

MailLineSink::MailLineSink(Sink& next, std::size_t limit) : next(next), limit(limit)
{
    pos = buffer;
    end = buffer + sizeof buffer;
}

void MailLineSink::overflow(std::size_t)
{
    for (const char* p = buffer; p < pos; ++p)
        take(*p);
    pos = buffer;
}

void MailLineSink::finish()
{
    // The buffer is drained first, then the unfinished last line goes out as it stands, and only
    // after that is `next` finished.
    overflow(0);
    pass(line);
    line.clear();
    next.finish();
}

void MailLineSink::pass(std::string_view bytes)
{
    next.append(bytes);
    passed += bytes.size();
}

void MailLineSink::take(char ch)
{
    if (ch == '\n') {
        line += ch;
        pass(line);
        line.clear();
        lastSpace = lastBetween = std::string::npos;
        return;
    }
    // Where a break may go, before this byte.
    const std::size_t at = line.size();
    switch (mode) {
    case Mode::Text:
        if (ch == ' ')
            lastSpace = at;
        else if (!isContinuationByte(ch) && ch != '\r' && at + kCommentOpen.size() + kCrLf.size() <= limit)
            lastBetween = at;
        break;
    case Mode::Tag:
    // Inside tags, quoted values and the title a comment would turn into markup or text, so only
    // spaces count there; in a reference nothing counts.
    case Mode::Quoted:
    case Mode::Title:
        if (ch == ' ')
            lastSpace = at;
        break;
    case Mode::Reference:
        break;
    }
    // The mode after this byte.
    switch (mode) {
    case Mode::Text:
    case Mode::Title:
        if (ch == '<') {
            mode = Mode::Tag;
            tagName.clear();
            inName = true;
        } else if (ch == '&' && mode == Mode::Text) {
            mode = Mode::Reference;
        }
        break;
    case Mode::Reference:
        if (!isReferenceByte(ch))
            mode = Mode::Text;
        break;
    case Mode::Tag:
        if (ch == '"') {
            mode = Mode::Quoted;
        } else if (ch == '>') {
            // tagName holds at most the first eight bytes of the name, lowercased, so both
            // "<TITLE>" and "</Title>" switch title mode.
            if (tagName == "title")
                inTitle = true;
            else if (tagName == "/title")
                inTitle = false;
            mode = inTitle ? Mode::Title : Mode::Text;
        } else if (inName && (ch == ' ' || ch == '\r')) {
            inName = false;
        } else if (inName && tagName.size() < 8) {
            tagName += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        break;
    case Mode::Quoted:
        if (ch == '"')
            mode = Mode::Tag;
        break;
    }
    line += ch;
    if (line.size() + kCrLf.size() >= limit)
        breakLine();
}

void MailLineSink::breakLine()
{
    // A space wins unless a point between bytes lies later and the space is more than kSpaceReach
    // bytes from the end of the line.
    const bool space =
        lastSpace != std::string::npos &&
        (lastBetween == std::string::npos || lastSpace + kSpaceReach >= line.size() || lastSpace > lastBetween);
    std::string rest;
    if (space && lastSpace > 0) {
        pass(std::string_view(line).substr(0, lastSpace));
        pass(kCrLf);
        rest = line.substr(lastSpace + 1);
    } else if (lastBetween != std::string::npos && lastBetween > 0) {
        pass(std::string_view(line).substr(0, lastBetween));
        pass(kCommentOpen);
        pass(kCrLf);
        // The next line opens with "-->", which closes the comment, so the page reads as if the
        // line were never broken.
        rest = std::string(kCommentClose) + line.substr(lastBetween);
    } else {
        return;  // nowhere to break: the line runs on
    }
    line = std::move(rest);
    lastSpace = lastBetween = std::string::npos;
}

}  // namespace tabvane
