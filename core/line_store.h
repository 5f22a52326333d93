#pragma once

#include "byte_buffer.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tabvane {

// Largest text a line store (or the output pane) takes.
inline constexpr std::size_t kMemoCapacity = std::size_t{1} << 30;

// The loaded input: the file's text as it was read, after a UTF-16 file has
// become UTF-8 and a byte-order mark and trailing zero bytes have gone. Its
// records (scanTable) are the table's rows. A new store holds one empty
// line. A failed load leaves the store exactly as it was.
class LineStore {
public:
    explicit LineStore(std::size_t capacity = kMemoCapacity);

    // Replaces the content with the file's text. Throws EFOpenError when the
    // file cannot be read or holds a zero byte inside its text, and
    // EInvalidOperation when the text is larger than the capacity. Only
    // regular files are opened, so a FIFO or a device cannot hang the load.
    void load(const std::string& path);

    // The same for an open descriptor of any kind (standard input), read to
    // its end; `name` stands for it in messages.
    void loadDescriptor(int fd, const std::string& name);

    // Replaces the content with `bytes`, as a load of a file holding them
    // would; `path` only names the source in messages.
    void assign(std::string_view bytes, const std::string& path);

    std::string_view text() const { return content; }
    std::size_t capacityLimit() const { return capacity; }

    // Facts about the whole text, for the writer's character set.
    bool hasHighBytes() const { return highBytes; }
    bool isValidUtf8() const { return validUtf8; }

private:
    void take(ByteBuffer bytes, const std::string& path);

    std::size_t capacity;
    ByteBuffer buffer;
    std::string_view content;  // the text within `buffer`
    bool highBytes = false;
    bool validUtf8 = true;
};

}  // namespace tabvane
