/*
 * Sets a formula value's kind together with the fields that kind uses, and compares two values of
 * the same kind. Coordinates and sheets are narrowed to 16 bits.
 */
#include "spreadsheet/core/FormulaValue.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "spreadsheet/core/XLSUtils.h"

void SetNumberValue(TFormulaValue& v, double number) {
    v.Kind = fvNumber;
    v.Number = number;
}

void SetBooleanValue(TFormulaValue& v, bool b) {
    v.Kind = fvBoolean;
    v.Small = b ? 1 : 0;
}

void SetErrorValue(TFormulaValue& v, uint8_t index) {
    v.Kind = fvError;
    v.Small = index;
}

void SetStringValue(TFormulaValue& v, const std::u16string& text) {
    v.Kind = fvString;
    v.Text = text;
}

void SetRefValue(TFormulaValue& v, int col, int row) {
    v.Kind = fvRef;
    v.Col1 = static_cast<uint16_t>(col);
    v.Row1 = static_cast<uint16_t>(row);
}

void SetAreaValue(TFormulaValue& v, int col1, int row1, int col2, int row2) {
    v.Kind = fvArea;
    v.Col1 = static_cast<uint16_t>(col1);
    v.Row1 = static_cast<uint16_t>(row1);
    v.Col2 = static_cast<uint16_t>(col2);
    v.Row2 = static_cast<uint16_t>(row2);
}

void SetRef3dValue(TFormulaValue& v, int col, int row, int sheet) {
    SetRefValue(v, col, row);
    v.Kind = fvRef3d;
    // A 3-D reference keeps its sheet in Col2, which a single reference leaves unused; a 3-D area
    // keeps it in Sheet.
    v.Col2 = static_cast<uint16_t>(sheet);
}

void SetArea3dValue(TFormulaValue& v, int col1, int row1, int col2, int row2, int sheet) {
    SetAreaValue(v, col1, row1, col2, row2);
    v.Kind = fvArea3d;
    v.Sheet = static_cast<uint16_t>(sheet);
}

void SetEmptyValue(TFormulaValue& v) {
    v.Kind = fvEmpty;
}

std::u16string ValueText(const TFormulaValue& v) {
    return v.Kind == fvString ? v.Text : std::u16string();
}

bool CompareValues(const TFormulaValue& a, const TFormulaValue& b, double& diff) {
    // Errors and mixed kinds give false with diff untouched; numbers give a signed difference,
    // booleans only 0 or 1, and strings the order of their uppercased UTF-8 text.
    if (a.Kind == fvError || b.Kind == fvError || a.Kind != b.Kind)
        return false;
    switch (a.Kind) {
    case fvNumber:
        diff = a.Number - b.Number;
        break;
    case fvBoolean:
        diff = a.Small == b.Small ? 0 : 1;
        break;
    case fvString:
        diff = AnsiCompareStr(Utf16ToUtf8(UpperText(a.Text)), Utf16ToUtf8(UpperText(b.Text)));
        break;
    case fvEmpty: // two empty values: equal, diff left as it was
        break;
    // Any other kind, such as a reference or an area, raises.
    default:
        throw Exception("Illegal value in comparision");
    }
    return true;
}

int AreaCellCount(const TFormulaValue& v) {
    if (v.Kind != fvArea && v.Kind != fvArea3d)
        return 1;
    // Every kind other than an area counts as one cell. Example: A1:B3 gives (1 - 0 + 1) * (2 - 0
    // + 1) = 6, which assumes the second corner is not before the first.
    return (v.Col2 - v.Col1 + 1) * (v.Row2 - v.Row1 + 1);
}
