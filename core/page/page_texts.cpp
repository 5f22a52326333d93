/*
 * Repairs the title, background colour and column faces for a UTF-8 page by replacing invalid
 * bytes, and names each text it changed. Other character sets leave every text untouched.
 */
#include "page/page_texts.h"

#include "text/page_charset.h"
#include "text/text_decoding.h"

namespace tabvane {

std::vector<std::string> fitTextsToCharset(std::string_view charset, PageSettings& page, ColumnTable& columns)
{
    std::vector<std::string> changed;
    if (!isUtf8Name(charset))
        return changed;  // a single-byte code page reads every byte
    const auto fit = [&changed](std::string& text, std::string what) {
        if (isValidUtf8(text))
            return;
        text = withReplacementCharacters(text);
        changed.push_back(std::move(what));
    };
    fit(page.title, "the title");
    fit(page.bgcolor, "the background colour");
    for (int c = 1; c <= columns.reached(); ++c) {
        // A face is edited in a copy and stored back through setFace only when it was not valid
        // UTF-8, so valid faces are never rewritten.
        std::string face = columns.column(c).face;
        if (isValidUtf8(face))
            continue;
        fit(face, "the face of column " + std::to_string(c));
        columns.setFace(c, face);
    }
    return changed;
}

}  // namespace tabvane
