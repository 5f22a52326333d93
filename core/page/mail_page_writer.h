#pragma once

#include "page/mail_line_sink.h"
#include "page/modern_writer.h"

#include <cstdint>
#include <memory>

namespace tabvane {

// The size past which a large webmail clips a message, in bytes.
inline constexpr std::uint64_t kWebmailClipSize = std::uint64_t{100} * 1024;

// The modern page in the form email programs keep (format.inlineStyles),
// with its lines kept to what mail carries (MailLineSink).
class MailPageWriter final : public PageWriter {
public:
    MailPageWriter(const PageSettings& page, const PageFormat& format, const ColumnTable& columns, Dialect dialect,
                   const TableSurvey& survey, std::string_view charset, Sink& sink);

    void feed(std::string_view text) override;
    void finish() override;
    std::optional<std::uint64_t> unclosedQuote() const override;

    // After finish(): the page's size, in bytes.
    std::uint64_t pageSize() const { return lines.written(); }

private:
    MailLineSink lines;
    ModernPageWriter modern;
};

// Whether a page of `size` bytes sent as mail is clipped by a large webmail.
inline bool clippedByWebmail(std::uint64_t size)
{
    return size > kWebmailClipSize;
}

}  // namespace tabvane
