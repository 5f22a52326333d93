#pragma once

#include "table/number_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

enum ColumnAlign : std::int32_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

// The size choices offered for a column, by index; a column stores the index.
inline constexpr std::string_view kSizeChoices[] = {"+4", "+3", "+2", "+1", "0", "-1", "-2"};
inline constexpr int kSizeChoiceCount = 7;
inline constexpr int kResetSizeIndex = 4;
inline constexpr std::string_view kResetFace = "Arial";

// The text of size choice `index`, as the size list shows it; empty
// outside 0..6.
std::string_view sizeChoiceText(int index);

// What a page says for size choice `index`: the same text, except that the
// step "0" is written "+0". A bare SIZE="0" is the absolute size 0 to a
// browser, shown as its smallest size; "+0" is no change.
std::string_view sizeAttributeText(int index);

struct ColumnAttributes {
    std::int32_t align = AlignLeft;
    std::string face;
    std::int32_t size = 0;
    bool bold = false;
    bool italic = false;
    std::optional<NumberFormat> number = {};  // none: the cells as they stand
    bool total = false;  // summed in the modern page's footer

    bool operator==(const ColumnAttributes&) const = default;
};

// What the column reset gives a column nobody edited.
inline ColumnAttributes resetAttributes()
{
    return {AlignLeft, std::string(kResetFace), kResetSizeIndex, false, false};
}

// Per-column look, for columns numbered from 1. The table has no upper
// bound and costs nothing for columns nobody edited: only columns set one by
// one are stored; above them a column reads as reset (when a reset reached
// it) or as the start values.
class ColumnTable {
public:
    // Columns 1..n get size index 4, face "Arial" and left alignment; bold and
    // italic stay as they are.
    void reset(int n);

    void setAlign(int column, std::int32_t align);
    void setSize(int column, std::int32_t sizeIndex);
    void setBold(int column, bool on);
    void setItalic(int column, bool on);
    void setFace(int column, std::string face);
    void setNumberFormat(int column, std::optional<NumberFormat> format);
    void setTotal(int column, bool on);

    // Whether some column has a number format or a total.
    bool hasNumberWork() const;

    // What the panel shows for a column: an empty face becomes "Arial" first.
    ColumnAttributes readColumn(int column);

    // The attributes of a column as stored, without changing anything.
    ColumnAttributes column(int column) const;

    // Columns 1..reached() are stored one by one. Above them, columns up to
    // resetReach() read as reset, and those above that as the start values.
    int reached() const { return static_cast<int>(stored.size()); }
    int resetReach() const { return resetColumns; }

private:
    void reach(int column);
    // The stored attributes of `column`, which is stored first if need be.
    ColumnAttributes& at(int column);

    std::vector<ColumnAttributes> stored;  // column c at c - 1
    int resetColumns = 0;
};

}  // namespace tabvane
