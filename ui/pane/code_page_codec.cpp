#include "pane/code_page_codec.h"

#include "text/text_decoding.h"

#include "text/page_charset.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The single-byte code pages, by the names pages give them.
bool isSingleByte(const std::string& name)
{
    static const QRegularExpression names(
        QStringLiteral("^(windows-12(5[0-8])|cp12(5[0-8])|windows-874|iso[-_]?8859-([1-9]|1[0-1]|1[3-6])|latin[1-9]|"
                       "koi8-[ru]|ibm866|cp866|tis-620|x-mac-cyrillic|mac-cyrillic|macintosh)$"));
    return names.match(QString::fromStdString(name)).hasMatch();
}

// The character of one byte as Qt (ICU) reads it; 0 when the code page
// leaves the byte undefined, -1 when Qt does not know the code page.
long long characterByQt(const std::string& name, unsigned char byte)
{
    QStringDecoder decoder(name.c_str());
    if (!decoder.isValid())
        return -1;
    const char ch = static_cast<char>(byte);
    const QString text = decoder.decode(QByteArrayView(&ch, 1));
    if (decoder.hasError() || text.size() != 1 || text[0] == QChar::ReplacementCharacter ||
        (text[0] == QChar(0x1A) && byte != 0x1A))
        return 0;
    // Only characters that come back as the same byte.
    QStringEncoder encoder(name.c_str());
    const QByteArray back = encoder.encode(text);
    const bool same = !encoder.hasError() && back.size() == 1 && static_cast<unsigned char>(back[0]) == byte;
    return same ? text[0].unicode() : 0;
}

// The same through the C library's iconv, which knows code pages ICU lacks
// (ISO-8859-16).
long long characterByIconv(const std::string& name, unsigned char byte)
{
    const iconv_t converter = iconv_open("UTF-32LE", name.c_str());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv's failure value
    if (converter == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1)))
        return -1;
    char in = static_cast<char>(byte);
    unsigned char out[8] = {};
    char* inPos = &in;
    char* outPos = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(converter, &inPos, &inLeft, &outPos, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1) || outLeft != sizeof out - 4)
        return 0;
    return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<long long>(out[3]) << 24);
}

// The character that starts at text[at] and its length in bytes; a byte
// that starts no valid sequence gives U+FFFD and length 1.
std::pair<char32_t, std::size_t> nextCharacter(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || at + length > text.size() || lead > 0xF4)
        return {0xFFFD, 1};
    char32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

}  // namespace

const CodePageCodec* CodePageCodec::find(std::string_view charset)
{
    static std::map<std::string, std::unique_ptr<CodePageCodec>, std::less<>> known;
    // Asked from the window and from the worker that prepares its pages.
    static std::mutex guard;
    const std::lock_guard<std::mutex> held(guard);
    const std::string name = tabvane::asciiLowercase(charset);
    if (const auto found = known.find(name); found != known.end())
        return found->second.get();
    std::unique_ptr<CodePageCodec>& codec = known[name];
    if (!isSingleByte(name))
        return nullptr;
    const bool byQt = characterByQt(name, 'A') >= 0;
    char32_t characters[256];
    for (int byte = 0; byte < 256; ++byte) {
        const long long c = byQt ? characterByQt(name, static_cast<unsigned char>(byte))
                                 : characterByIconv(name, static_cast<unsigned char>(byte));
        if (c < 0 || (byte < 0x80 && c != byte) || c >= 0x10000)
            return nullptr;  // unknown here, or not ASCII below 0x80: not a code page a page can be held in
        const bool undefined = c == 0 && byte != 0;
        characters[byte] = undefined ? kUndefinedBase + static_cast<char32_t>(byte) : static_cast<char32_t>(c);
    }
    codec.reset(new CodePageCodec(name, characters));
    return codec.get();
}

CodePageCodec::CodePageCodec(std::string name, const char32_t (&characters)[256])
    : charsetName(std::move(name)), byteOf(0x10000, -1)
{
    for (int byte = 255; byte >= 0; --byte) {
        std::string encoded;
        tabvane::appendUtf8(encoded, characters[byte]);
        std::memcpy(utf8[byte].bytes, encoded.data(), encoded.size());
        utf8[byte].length = static_cast<std::uint8_t>(encoded.size());
        byteOf[characters[byte]] = static_cast<std::int16_t>(byte);
    }
}

void CodePageCodec::toUtf8(std::string_view bytes, std::string& text) const
{
    // Counted first, so that a large page takes no more room than it needs.
    std::size_t length = 0;
    for (const char ch : bytes)
        length += utf8[static_cast<unsigned char>(ch)].length;
    const std::size_t start = text.size();
    text.resize(start + length);
    char* out = text.data() + start;
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            *out++ = ch;
            continue;
        }
        const Utf8& character = utf8[byte];
        std::memcpy(out, character.bytes, character.length);
        out += character.length;
    }
}

std::optional<CodePageCodec::Unheld> CodePageCodec::fromUtf8(std::string_view text, std::string* bytes) const
{
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        if (bytes != nullptr)
            bytes->append(text.substr(from, at - from));
        const auto [c, length] = nextCharacter(text, at);
        const int byte = c < byteOf.size() ? byteOf[c] : -1;
        if (byte < 0 || (c == 0xFFFD && length == 1))
            return Unheld{at, c};
        if (bytes != nullptr)
            *bytes += static_cast<char>(byte);
        at += length;
        from = at;
    }
    if (bytes != nullptr)
        bytes->append(text.substr(from));
    return std::nullopt;
}
