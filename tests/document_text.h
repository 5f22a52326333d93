#pragma once

#include "column_table.h"
#include "dialect.h"
#include "errors.h"
#include "html_writer.h"
#include "input_text.h"

#include <algorithm>
#include <string>
#include <string_view>

// The document as one string, for tests that look at it whole.
class StringSink : public tabvane::Sink {
public:
    StringSink(std::string& target, std::size_t limit) : target(target), limit(limit)
    {
        target.clear();
        pos = end = target.data();
    }
    void finish() override
    {
        target.resize(static_cast<std::size_t>(pos - target.data()));
        pos = end = target.data() + target.size();
    }

protected:
    void overflow(std::size_t wanted) override
    {
        const auto used = static_cast<std::size_t>(pos - target.data());
        if (wanted > limit - used)
            throw tabvane::CapacityError(limit);
        target.resize(std::min(std::max({used + wanted, used * 2, std::size_t{1} << 16}), limit));
        pos = target.data() + used;
        end = target.data() + target.size();
    }

private:
    std::string& target;
    std::size_t limit;
};

inline tabvane::InputText inputOf(std::string_view bytes, std::size_t capacity = tabvane::kTextCapacity)
{
    return tabvane::InputText(tabvane::ByteBuffer(bytes), "input", capacity);
}

inline std::string documentText(const tabvane::PageSettings& page, const tabvane::ColumnTable& columns,
                                const tabvane::InputText& input, tabvane::Dialect dialect,
                                std::size_t limit = tabvane::kTextCapacity)
{
    std::string out;
    StringSink sink(out, limit);
    tabvane::writeDocument(page, columns, input, dialect, sink);
    return out;
}
