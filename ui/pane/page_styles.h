#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

// Colouring of an HTML page as a browser reads it, for the output pane. Pure
// byte work, so that the pane can colour a whole large document in one pass.
namespace page_styles {

enum Style : std::uint8_t {
    Text = 0,
    Tag = 1,  // < > </ and the tag's name
    AttributeName = 2,
    AttributeValue = 3,  // quoted or not, quotes included
    Comment = 4,  // <!-- ... -->, and <! ... > up to its first >
    Entity = 5,  // &amp; and the like
    Hidden = 6,  // the tail of a very long line (not drawn)
    StyleCount = 7
};

// Where a line starts: in text, or inside a construct that an earlier line
// opened (a tag whose attributes go on, a comment).
enum class State : std::uint8_t {
    Text,
    TagName,
    InTag,
    AttributeName,
    AfterAttributeName,
    BeforeValue,
    DoubleQuoted,
    SingleQuoted,
    Unquoted,
    Comment,
    BogusComment,
};

// Writes one style per byte of `text` into `styles`, starting in `state`,
// and gives the state after the last byte. `lineEnd` is called with the
// state after each LF, so that a caller can keep the state at line starts.
template <class LineEnd>
State colour(std::string_view text, State state, std::uint8_t* styles, LineEnd&& lineEnd);

// Where the first line of `chunk` that holds more than `shown` bytes starts
// (a chunk starts a line); npos when none does. Laying out a line costs time
// in proportion to its length every time it is drawn: a line of many
// megabytes would keep the window busy for seconds on every key, so only its
// start is drawn and coloured (its bytes stay as they are).
inline std::size_t findLongLine(std::string_view chunk, std::size_t shown)
{
    for (std::size_t at = 0; at < chunk.size();) {
        const auto lineBreak = chunk.find('\n', at);
        const std::size_t end = lineBreak == std::string_view::npos ? chunk.size() : lineBreak;
        if (end - at > shown)
            return at;
        if (lineBreak == std::string_view::npos)
            return std::string_view::npos;
        at = end + 1;
    }
    return std::string_view::npos;
}

// ---------------------------------------------------------------------------

namespace detail {

inline bool isLetter(unsigned char c)
{
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

inline bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline bool isEntityChar(unsigned char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '#';
}

}  // namespace detail

template <class LineEnd>
State colour(std::string_view text, State state, std::uint8_t* styles, LineEnd&& lineEnd)
{
    using namespace detail;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        // Inside a tag, outside quotes, > ends it.
        if (c == '>' && state != State::Text && state != State::Comment && state != State::BogusComment &&
            state != State::DoubleQuoted && state != State::SingleQuoted) {
            styles[i++] = Tag;
            state = State::Text;
            continue;
        }
        switch (state) {
        case State::Text:
            if (c == '<' && i + 1 < n) {
                const unsigned char next = p[i + 1];
                if (isLetter(next) || (next == '/' && i + 2 < n && isLetter(p[i + 2]))) {
                    styles[i] = Tag;
                    state = State::TagName;
                    break;
                }
                if (next == '!' && i + 3 < n && p[i + 2] == '-' && p[i + 3] == '-') {
                    // <!-- ... -->: the comment's own dashes are not its end.
                    styles[i] = styles[i + 1] = styles[i + 2] = styles[i + 3] = Comment;
                    i += 4;
                    state = State::Comment;
                    if (i + 1 < n && p[i] == '>')  // <!--> is a whole, empty comment
                        styles[i++] = Comment, state = State::Text;
                    continue;
                }
                if (next == '!' || next == '?') {  // read up to the first > as a comment
                    styles[i] = Comment;
                    state = State::BogusComment;
                    break;
                }
            }
            if (c == '&' && i + 1 < n && isEntityChar(p[i + 1])) {
                std::size_t end = i + 1;
                while (end < n && isEntityChar(p[end]))
                    ++end;
                const bool closed = end < n && p[end] == ';';
                const std::uint8_t style = closed ? Entity : Text;
                for (std::size_t k = i; k <= end && k < n; ++k)
                    styles[k] = style;
                if (closed) {
                    i = end + 1;
                    continue;
                }
                i = end;
                continue;
            }
            styles[i] = Text;
            break;
        case State::TagName:
            styles[i] = Tag;
            if (isSpace(c))
                state = State::InTag;
            break;
        case State::InTag:
        case State::AfterAttributeName:
            if (isSpace(c) || c == '/') {
                styles[i] = Tag;
            } else if (c == '=' && state == State::AfterAttributeName) {
                styles[i] = Tag;
                state = State::BeforeValue;
            } else {
                styles[i] = AttributeName;
                state = State::AttributeName;
            }
            break;
        case State::AttributeName:
            styles[i] = c == '=' || isSpace(c) || c == '/' ? Tag : AttributeName;
            if (c == '=')
                state = State::BeforeValue;
            else if (isSpace(c) || c == '/')
                state = State::AfterAttributeName;
            break;
        case State::BeforeValue:
            if (isSpace(c)) {
                styles[i] = Tag;
            } else {
                styles[i] = AttributeValue;
                state = c == '"' ? State::DoubleQuoted : c == '\'' ? State::SingleQuoted : State::Unquoted;
            }
            break;
        case State::DoubleQuoted:
        case State::SingleQuoted:
            styles[i] = AttributeValue;
            if (c ==
                (state == State::DoubleQuoted ? static_cast<unsigned char>('"') : static_cast<unsigned char>('\'')))
                state = State::InTag;
            break;
        case State::Unquoted:
            styles[i] = isSpace(c) ? Tag : AttributeValue;
            if (isSpace(c))
                state = State::InTag;
            break;
        case State::Comment:
            styles[i] = Comment;
            if (c == '>' && i >= 2 && p[i - 1] == '-' && p[i - 2] == '-')
                state = State::Text;
            break;
        case State::BogusComment:
            styles[i] = Comment;
            if (c == '>')
                state = State::Text;
            break;
        }
        if (c == '\n')
            lineEnd(state);
        ++i;
    }
    return state;
}

}  // namespace page_styles
