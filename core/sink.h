#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tabvane {

// Where the writer puts the document's bytes. Appending is an inline copy
// into a window of memory; the concrete sink decides what happens when the
// window is full (grow a buffer, write a file).
class Sink {
public:
    virtual ~Sink() = default;

    void append(std::string_view bytes)
    {
        if (bytes.size() <= static_cast<std::size_t>(end - pos)) {
            std::memcpy(pos, bytes.data(), bytes.size());
            pos += bytes.size();
        } else {
            appendSlow(bytes);
        }
    }

    // Called once after the last append.
    virtual void finish() = 0;

protected:
    // Makes room in [pos, end): at least one byte, ideally `wanted`.
    virtual void overflow(std::size_t wanted) = 0;

    char* pos = nullptr;
    char* end = nullptr;

private:
    void appendSlow(std::string_view bytes);
};

// Counts the bytes it is given and keeps none of them.
class CountingSink : public Sink {
public:
    CountingSink();
    void finish() override;
    std::size_t total() const { return counted; }

protected:
    void overflow(std::size_t wanted) override;

private:
    char buffer[4096];
    std::size_t counted = 0;
};

}  // namespace tabvane
