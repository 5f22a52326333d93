#pragma once

#include "records/table_scanner.h"

#include <string_view>

namespace tabvane {

// The same as tableShape(text, dialect), found quicker where the records
// are split literally (every dialect without quotes): line ends and
// delimiters are counted with the library's searches instead of walking
// the text cell by cell.
TableShape quickTableShape(std::string_view text, Dialect dialect);

// The same for a text that comes in pieces, in a dialect without quotes:
// a record, or a CR LF, may run on from one piece into the next.
class QuickShapeCounter {
public:
    explicit QuickShapeCounter(Dialect dialect);

    void add(std::string_view piece);
    // The shape of the text added so far, as if it ended there.
    TableShape shape() const;

private:
    void endRecord();

    char delimiter;
    TableShape counted;
    std::size_t delimiters = 0;  // in the record not yet ended
    bool open = false;  // the record not yet ended has begun
    bool afterCr = false;  // the last piece ended with a CR, its record ended
};

}  // namespace tabvane
