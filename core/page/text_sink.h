#pragma once

#include "page/sink.h"

#include <cstddef>
#include <string>

namespace tabvane {

// A document kept whole in a string, which grows up to `limit` bytes; past
// that, CapacityError.
class TextSink : public Sink {
public:
    TextSink(std::string& target, std::size_t limit);
    void finish() override;

protected:
    void overflow(std::size_t wanted) override;

private:
    std::string& target;
    std::size_t limit;
};

}  // namespace tabvane
