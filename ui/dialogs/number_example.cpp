/*
 * Formats two sample cells into one HTML line for the number dialog's example label, plus an empty
 * cell when the format gives empty cells a text. shown() falls back to the cell as written when
 * formatCell gives nothing. It escapes the text and wraps it in a red span when the result is
 * flagged red.
 */
#include "dialogs/number_example.h"

#include "table/number_formatting.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString shown(std::string_view cell, const tabvane::NumberFormat& format)
{
    const std::optional<tabvane::FormattedNumber> written =
        tabvane::formatCell(cell, tabvane::DecimalMark::Dot, format);
    // No formatted result: the sample is shown unchanged.
    const QString text = written ? QString::fromStdString(written->text) : QString::fromLatin1(cell);
    const QString escaped = text.toHtmlEscaped();
    return written && written->red ? QStringLiteral("<span style=\"color:#c00000\">%1</span>").arg(escaped) : escaped;
}

}  // namespace

QString numberExample(const tabvane::NumberFormat& format)
{
    QStringList parts;
    for (const std::string_view cell : {std::string_view("-1234.5"), std::string_view("0.125")})
        parts << QCoreApplication::translate("NumberDialog", "%1 \u2192 %2")
                     .arg(QString::fromLatin1(cell), shown(cell, format));
    if (!format.empty.empty())
        parts << QCoreApplication::translate("NumberDialog", "empty \u2192 %1").arg(shown("", format));
    // The &nbsp; runs keep the parts apart in rich text.
    return parts.join(QStringLiteral("&nbsp;&nbsp;&nbsp; "));
}
