#include "pane/prepared_page.h"

#include "base/errors.h"
#include "charset/code_page.h"
#include "pane/code_page_codec.h"
#include "pane/memory_reserve.h"
#include "pane/output_pane.h"
#include "pane/page_lexer.h"
#include "text/page_charset.h"

#include <utility>
#include <vector>

namespace {

// Gathers the page into a string a buffer at a time, and looks at each
// buffer whether the page is still wanted.
class PreparingSink : public tabvane::Sink {
public:
    PreparingSink(std::string& target, std::size_t limit, const std::atomic<bool>& cancelled)
        : target(target), limit(limit), cancelled(cancelled), buffer(std::size_t{1} << 20)
    {
        pos = buffer.data();
        end = buffer.data() + buffer.size();
    }
    void finish() override { flush(); }

protected:
    void overflow(std::size_t) override { flush(); }

private:
    void flush()
    {
        if (cancelled.load(std::memory_order_relaxed))
            throw PreparationCancelled();
        const auto size = static_cast<std::size_t>(pos - buffer.data());
        if (size > limit - target.size())
            throw tabvane::CapacityError(limit);
        target.append(buffer.data(), size);
        pos = buffer.data();
    }

    std::string& target;
    std::size_t limit;
    const std::atomic<bool>& cancelled;
    std::vector<char> buffer;
};

}  // namespace

PreparedPage preparePage(const std::function<void(tabvane::Sink&)>& write, std::size_t capacity,
                         const std::atomic<bool>& cancelled, DocumentLoader document)
{
    std::string bytes;
    PreparingSink sink(bytes, capacity, cancelled);
    write(sink);
    PreparedPage page;
    page.codec = CodePageCodec::find(tabvane::statedCharset(bytes));
    if (page.codec == nullptr)
        page.codec = guessedCodec(bytes);
    if (page.codec != nullptr) {
        std::string text;
        text.reserve(bytes.size());
        page.codec->toUtf8(bytes, text);
        bytes = std::move(text);
    } else {
        page.utf8 = tabvane::readsAsUtf8(bytes);
    }
    page.lines = measureLines(bytes, PageLexer::kShownLineLength);
    // What the pane will take, asked before the editor takes it: it ends
    // the program when it runs out of memory on the window's thread.
    requireMemory(paneMemoryFor(bytes.size(), 0, 0) + OutputPane::layoutMemory(page.lines));
    if (cancelled.load(std::memory_order_relaxed))
        throw PreparationCancelled();
    // In one piece: the document makes room for all of it at once.
    document.add(bytes);
    page.size = bytes.size();
    page.document = std::move(document);
    return page;
}

const CodePageCodec* guessedCodec(std::string_view page)
{
    if (tabvane::readsAsUtf8(page) || !tabvane::statedCharset(page).empty())
        return nullptr;
    return CodePageCodec::find(tabvane::guessCodePage(page));
}
