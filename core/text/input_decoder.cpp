/*
 * Drops a leading byte-order mark and turns UTF-16 input into UTF-8 as pieces arrive. decode
 * gathers the first bytes in head until three are known and picks the form once. From then on,
 * plain pieces pass through untouched, and UTF-16 pieces go to the stored Utf16Decoder. finish
 * flushes what is held, including an input too short ever to leave head.
 */
#include "text/input_decoder.h"

namespace tabvane {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

}  // namespace

std::string_view InputDecoder::decode(std::string_view raw)
{
    if (form == Form::Unknown) {
        // A mark is three bytes at most: wait for them.
        if (head.size() + raw.size() < kUtf8Mark.size()) {
            head.append(raw);
            return {};
        }
        if (!head.empty()) {
            head.append(raw);
            // From here raw views head, so a plain result points into head until the next call.
            raw = head;
        }
        if (raw.starts_with(kUtf16LittleMark) || raw.starts_with(kUtf16BigMark)) {
            // Either two-byte mark means UTF-16; the big-endian mark sets the byte order for every
            // later piece.
            utf16.emplace(raw.starts_with(kUtf16BigMark));
            form = Form::Utf16;
            raw.remove_prefix(2);
        } else {
            form = Form::Plain;
            if (raw.starts_with(kUtf8Mark))
                raw.remove_prefix(kUtf8Mark.size());
        }
    }
    return take(raw);
}

std::string_view InputDecoder::take(std::string_view raw)
{
    // A plain piece comes back as given, so the result views the caller's own bytes.
    if (form == Form::Plain)
        return raw;
    decoded.clear();
    utf16->decode(raw, decoded);
    return decoded;
}

std::string_view InputDecoder::finish()
{
    decoded.clear();
    // Here head holds the whole input, fewer than three bytes, and is decoded in one go by a local
    // decoder.
    if (form == Form::Unknown) {  // the whole input is shorter than a UTF-8 mark
        form = Form::Plain;
        if (head.starts_with(kUtf16LittleMark) || head.starts_with(kUtf16BigMark)) {
            Utf16Decoder last(head.starts_with(kUtf16BigMark));
            last.decode(std::string_view(head).substr(2), decoded);
            last.finish(decoded);
            return decoded;
        }
        return head;
    }
    // A plain input holds nothing back, so it returns the empty decoded buffer.
    if (form == Form::Utf16)
        utf16->finish(decoded);
    return decoded;
}

}  // namespace tabvane
