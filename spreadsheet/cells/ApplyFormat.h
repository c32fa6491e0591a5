#pragma once
// What a sheet applies formats to cell areas with: the workbook's cell formats, the sheet's cell
// store, a scratch format of its own and the format a position has without a cell.

#include "spreadsheet/formats/CellFormat.h"

#include <functional>
#include <utility>

class TCellFormats;
class TCellValues;

// The format index of a position without a cell (its column's, else its row's, else the
// default); the returned entry is counted as used once more.
using TGetDefaultFormatEvent = std::function<int(int col, int row)>;

class TApplyFormat {
public:
    TApplyFormat(TCellFormats& formats, TCellValues& cells, TGetDefaultFormatEvent getDefaultFormat)
        : Formats(formats), Cells(cells), GetDefaultFormat(std::move(getDefaultFormat)),
          Format(&formats) {}

    TCellFormats& Formats;
    TCellValues& Cells;
    TGetDefaultFormatEvent GetDefaultFormat;
    // The scratch entry, with the constructor defaults.
    TCellFormat Format;
};
