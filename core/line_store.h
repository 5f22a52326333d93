#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// Largest text a line store (or the output pane) takes.
inline constexpr std::size_t kMemoCapacity = std::size_t{1} << 30;

// The loaded input, as lines numbered from 0 without their line breaks.
// CR LF, a lone LF and a lone CR each end a line. A new store holds one
// empty line. A failed load leaves the store exactly as it was.
class LineStore {
public:
    explicit LineStore(std::size_t capacity = kMemoCapacity);

    // Replaces the content with the file's text. Throws EFOpenError when the
    // file cannot be read or holds a zero byte inside its text, and
    // EInvalidOperation when the text is larger than the capacity.
    void load(const std::string& path);

    // Replaces the content with `bytes`, as a load of a file holding them
    // would; `path` only names the source in messages.
    void assign(std::string bytes, const std::string& path);

    std::size_t lineCount() const { return starts.size() - 1; }

    // Line i without its break; empty past the last line.
    std::string_view line(std::size_t i) const;

    // Facts about all lines together, for the writer's character set.
    bool hasHighBytes() const { return highBytes; }
    bool isValidUtf8() const { return validUtf8; }
    std::size_t textSize() const { return text.size(); }

private:
    std::size_t capacity;
    // Every line followed by one LF, whatever break the file had.
    std::string text;
    // Start of each line in `text`, then text.size().
    std::vector<std::uint32_t> starts;
    bool highBytes = false;
    bool validUtf8 = true;
};

}  // namespace tabvane
