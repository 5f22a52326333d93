#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

namespace tabvane {

// A growable block of bytes that, unlike std::string, neither fills what it
// grows by nor copies on growth where realloc can move pages instead: a
// large input read from a pipe costs its own size, not twice that.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::string_view bytes)
    {
        reserve(bytes.size() + 1);  // never a null block, even when empty
        if (!bytes.empty())
            std::memcpy(block.get(), bytes.data(), bytes.size());
        used = bytes.size();
    }

    // Makes room for `total` bytes in all; what is there is kept.
    void reserve(std::size_t total)
    {
        if (total <= allocated)
            return;
        void* grown = std::realloc(block.get(), total == 0 ? 1 : total);
        if (grown == nullptr)
            throw std::bad_alloc();
        (void)block.release();
        block.reset(static_cast<char*>(grown));
        allocated = total;
    }

    // Gives back what is allocated beyond size().
    void shrinkToFit()
    {
        if (used == allocated || used == 0)
            return;
        if (void* shrunk = std::realloc(block.get(), used)) {
            (void)block.release();
            block.reset(static_cast<char*>(shrunk));
            allocated = used;
        }
    }

    char* data() { return block.get(); }
    std::size_t size() const { return used; }
    std::size_t capacity() const { return allocated; }
    void resize(std::size_t n) { used = n; }  // within capacity()
    std::string_view view() const { return {block.get(), used}; }

private:
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> block;
    std::size_t used = 0;
    std::size_t allocated = 0;
};

}  // namespace tabvane
