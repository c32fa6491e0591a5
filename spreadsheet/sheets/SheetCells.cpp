// A sheet's cells: values as numbers, texts and formula values, deleting and clearing, the used
// range, and the formats of positions without a cell.

#include "spreadsheet/sheets/Sheet.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "spreadsheet/areas/CellAreas.h"
#include "spreadsheet/cells/CellStorage.h"
#include "spreadsheet/cells/XLSColumns.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/formulas/FormulaHandler.h"
#include "spreadsheet/overlays/ConditionalFormats.h"
#include "spreadsheet/overlays/DataValidations.h"
#include "spreadsheet/records/RecordStorage.h"
#include "spreadsheet/sheets/SheetHost.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool IsFormulaKind(int kind) {
    return kind >= ckFormulaNumber && kind <= ckFormulaStringEx;
}

// Blocks up to this many positions are visited position by position; larger ones (a whole
// column of the newer format has a million) walk the cells that exist.
constexpr int64_t kPositionWalkLimit = 4096;

} // namespace

TCell* TSheet::GetCell(int col, int row) const {
    return cells_->FindCell(col, row);
}

int TSheet::GetCellType(int col, int row) const {
    TCell* cell = GetCell(col, row);
    return cell ? cell->CellType() : 0;
}

double TSheet::GetAsFloat(int col, int row) const {
    TCell* cell = GetCell(col, row);
    switch (cell ? cell->CellType() : 0) {
    case ckFloat:
        return static_cast<TFloatCell*>(cell)->Value;
    case ckInteger:
        return static_cast<TIntegerCell*>(cell)->Value;
    case ckFormulaNumber:
        return static_cast<TFormulaNumberCell*>(cell)->Result;
    case ckFormulaNumberEx:
        return static_cast<TFormulaNumberExCell*>(cell)->Result;
    default:
        return 0;
    }
}

// The cell must be a formula cell. A formula kept as text is returned as it is. Otherwise its
// tokens are decoded against the cell's own row and column and this sheet's index, so relative
// references come out as seen from that cell.
std::u16string TSheet::FormulaText(const TCell& cell) const {
    const auto& formula = static_cast<const TFormulaCell&>(cell);
    if (formula.FormulaIsText)
        return formula.GetFormulaText();
    return host_->FormulaHandler().DecodeFormula(formula.Tokens().data(), formula.TokensLength(),
                                                 static_cast<int>(cell.Row), cell.Col, Index());
}

// Gives the raw value, not number-formatted text. Floats go through FloatToStr with the formula
// handler's settings, and integers through std::to_string. While the host shows formulas, a
// formula cell gives its formula text instead of its result.
std::u16string TSheet::GetAsWideString(int col, int row) const {
    TCell* cell = GetCell(col, row);
    if (!cell)
        return {};
    const TFormatSettings& settings = host_->FormulaHandler().Settings();
    const int kind = cell->CellType();
    if (IsFormulaKind(kind) && host_->ShowFormulas())
        return FormulaText(*cell);
    switch (kind) {
    case ckInteger:
        return Utf8ToUtf16(std::to_string(static_cast<TIntegerCell*>(cell)->Value));
    case ckFloat:
        return Utf8ToUtf16(FloatToStr(static_cast<TFloatCell*>(cell)->Value, settings));
    case ckString:
        return static_cast<TStringCell*>(cell)->Text();
    case ckBoolean:
        return static_cast<TBooleanCell*>(cell)->Value ? StrTRUE : StrFALSE;
    case ckError:
        return CellErrorText(static_cast<TErrorCell*>(cell)->Value);
    case ckFormulaNumber:
        return Utf8ToUtf16(FloatToStr(static_cast<TFormulaNumberCell*>(cell)->Result, settings));
    case ckFormulaNumberEx:
        return Utf8ToUtf16(FloatToStr(static_cast<TFormulaNumberExCell*>(cell)->Result, settings));
    case ckFormulaString:
        return static_cast<TFormulaStringCell*>(cell)->Result;
    case ckFormulaStringEx:
        return static_cast<TFormulaStringExCell*>(cell)->Result;
    case ckFormulaBoolean:
        return static_cast<TFormulaBooleanCell*>(cell)->Result ? StrTRUE : StrFALSE;
    case ckFormulaError:
        return CellErrorText(static_cast<TFormulaErrorCell*>(cell)->Result);
    default:
        return {};
    }
}

// While formulas are shown, the value kinds from ckInteger to ckError get their formatted text,
// formula kinds their formula text, and any other kind empty text. Otherwise every cell gets the
// store's formatted text.
std::u16string TSheet::GetAsDisplayText(int col, int row) const {
    TCell* cell = GetCell(col, row);
    if (!cell)
        return {};
    if (host_->ShowFormulas()) {
        const int kind = cell->CellType();
        if (kind >= ckInteger && kind <= ckError)
            return cells_->GetAsFormattedText(col, row);
        if (IsFormulaKind(kind))
            return FormulaText(*cell);
        return {};
    }
    return cells_->GetAsFormattedText(col, row);
}

// Both value readers go through the formula handler's sheet list with this sheet's index; they
// differ only in the last flag passed.
void TSheet::GetCellValue(int col, int row, TFormulaValue& value) const {
    host_->FormulaHandler().Sheets().GetCellValue(Index(), col, row, value, false);
}

void TSheet::GetCellValueByRef(const TFormulaValue& ref, TFormulaValue& value) const {
    // Only Col1 and Row1 of the reference are read, and the lookup uses this sheet's index.
    if (ref.Kind != fvRef && ref.Kind != fvRef3d)
        throw Exception("FV Ref expected");
    host_->FormulaHandler().Sheets().GetCellValue(Index(), ref.Col1, ref.Row1, value, true);
}

void TSheet::EvaluateCell(int col, int row, TFormulaValue& value, TCellRefArray& refs) {
    host_->FormulaHandler().Sheets().EvaluateCell(Index(), col, row, value, refs);
}

void TSheet::DeleteCell(int col, int row) {
    try {
        // A text cell gives its reference to the shared string back as it goes.
        cells_->DeleteCell(col, row);
    } catch (const std::exception&) {
        // Any std::exception from the store is replaced, so the original message is lost; deleting
        // column 3, row 7 raises "Error on deleting cell 3:7".
        throw Exception(Format("Error on deleting cell %d:%d", {col, row}));
    }
}

std::vector<std::pair<int, int>> TSheet::CellsInArea(int col1, int row1, int col2, int row2) const {
    std::vector<std::pair<int, int>> found;
    // The count is taken in 64 bits so a very large block cannot overflow int. Example: 10 columns
    // by 400 rows is 4000 positions, within the limit, so each is probed; a full column of
    // 1,048,576 rows walks the store instead.
    const int64_t positions = (int64_t{col2} - col1 + 1) * (int64_t{row2} - row1 + 1);
    if (positions <= kPositionWalkLimit) {
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c)
                if (cells_->FindCell(c, r))
                    found.emplace_back(c, r);
        return found;
    }
    // The walk visits every stored cell once and keeps those inside the bounds; NextCell gives
    // null at the end.
    cells_->BeginWalk();
    while (TCell* cell = cells_->NextCell()) {
        const int r = static_cast<int>(cell->Row);
        if (cell->Col >= col1 && cell->Col <= col2 && r >= row1 && r <= row2)
            found.emplace_back(cell->Col, r);
    }
    return found;
}

void TSheet::ClearArea(int col1, int row1, int col2, int row2) {
    // Bounds are ordered first, so (5,9)-(2,3) becomes (2,3)-(5,9).
    if (col2 < col1)
        std::swap(col1, col2);
    if (row2 < row1)
        std::swap(row1, row2);
    // Column by column, and in each column row by row; only the cells that exist are visited.
    std::vector<TCellPos> found;
    // The positions are collected before any deletion so that removing cells does not disturb the
    // store while it is being searched.
    cells_->CellsInArea(col1, row1, col2, row2, found);
    for (const TCellPos& at : found)
        DeleteCell(at.Col, at.Row);
    // Shapes within the block are removed from the drawing as well.
    drawing_->DeleteShapesInArea({col1, row1, col2, row2});
    conditionalFormats_->DeleteAreas(col1, row1, col2, row2);
    validations_->DeleteAreas(col1, row1, col2, row2);
    mergedCells_->DeleteAreas(col1, row1, col2, row2);
}

void TSheet::CalcDimensions() {
    cells_->CalcDimensions();
    // The store recalculates its bounds first, and they are copied out afterwards.
    int c1 = cells_->FirstCol, c2 = cells_->LastCol;
    int r1 = cells_->FirstRow, r2 = cells_->LastRow;
    // A store that once held cells but holds none now is empty, like one that never did.
    if (c1 > c2 || r1 > r2)
        c1 = c2 = r1 = r2 = 0;
    // First column and first row are set before the last ones because SetLastCol and SetLastRow
    // read firstCol_ and firstRow_.
    SetFirstCol(c1);
    SetLastCol(c2);
    SetFirstRow(r1);
    SetLastRow(r2);
}

void TSheet::SetFirstCol(int value) {
    firstCol_ = value;
    // The record keeps a 16-bit column at offset 8, capped at 255, so a first column of 300 is
    // written as 255.
    records_->DIMENSIONS().SetWordAt(8, static_cast<uint16_t>(value > 255 ? 255 : value));
}

void TSheet::SetLastCol(int value) {
    lastCol_ = value;
    // The last column is written one past the end (last column 10 gives 11). Once the first column
    // is above 254, 255 is written.
    records_->DIMENSIONS().SetWordAt(10, static_cast<uint16_t>(firstCol_ > 254 ? 255 : value + 1));
}

void TSheet::SetFirstRow(int value) {
    firstRow_ = value;
    // A 32-bit first row at offset 0, capped at 65535, so row 70000 is written as 65535.
    records_->DIMENSIONS().SetLongAt(0, static_cast<uint32_t>(value > 65535 ? 65535 : value));
}

void TSheet::SetLastRow(int value) {
    lastRow_ = value;
    // The last row is written one past the end (last row 99 gives 100), or 65535 once the first
    // row is above 65534.
    records_->DIMENSIONS().SetLongAt(4,
                                     static_cast<uint32_t>(firstRow_ > 65534 ? 65535 : value + 1));
}

TCellFormat* TSheet::GetDefaultFormat(int col, int row) const {
    TCellFormat* format = nullptr;
    // A column format takes precedence over a row format, and either counts only when its index is
    // not the default one. With a default column and a formatted row, the row's format is
    // returned.
    if (TXLSColumn* column = columns_->Column(col);
        column && column->FormatIndex() != TCellFormats::kDefaultFormatIndex)
        format = column->Format();
    else if (TXLSRow* line = rows_->RowItem(row);
             line && line->FormatIndex() != TCellFormats::kDefaultFormatIndex)
        format = line->Format();
    if (!format)
        return formats_->DefaultFormat();
    ++format->UsageCount;
    return format;
}

void TSheet::ApplyColumnFormat(TCellFormat* format, int col) {
    // Dimensions are recalculated so the loop covers the current used range. Only existing cells
    // take the format; no cells are created, and the column's own format is left as it is.
    CalcDimensions();
    for (int r = firstRow_; r <= lastRow_; ++r)
        if (TCell* cell = cells_->FindCell(col, r))
            cell->AssignFormat(*format);
}

void TSheet::ApplyRowFormat(TCellFormat* format, int row) {
    // As for columns: existing cells of the row within the current used range take the format, and
    // no new cells are made.
    CalcDimensions();
    for (int c = firstCol_; c <= lastCol_; ++c)
        if (TCell* cell = cells_->FindCell(c, row))
            cell->AssignFormat(*format);
}
