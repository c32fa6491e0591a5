#pragma once
// The named cell styles of a workbook of the newer XML format ("Normal", "Heading 1", ...),
// kept while such a workbook is read so that a writer can carry them over. A new workbook has
// none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TEx12CellStyle {
    std::u16string Name;
    // The style's cell format among the style formats, and the number of a built-in style
    // (-1 for a style of the user's own).
    int32_t XfId = 0;
    int32_t BuiltinId = -1;
};

// Owns its styles.
class TEx12CellStyles {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TEx12CellStyle& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TEx12CellStyle& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
    TEx12CellStyle& Add(std::unique_ptr<TEx12CellStyle> style) {
        items_.push_back(std::move(style));
        return *items_.back();
    }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TEx12CellStyle>> items_;
};
