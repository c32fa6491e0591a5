/*
 * Sizes formula tokens for each layout and reads their little-endian operands without reading past
 * the buffer. PtgSize settles operator and constant tokens in a switch, then strips the class bits
 * of an operand token with PtgBase and looks the base up in kOperands, choosing the column by
 * layout. RelativeCell turns the fields of a shared formula's relative token into a cell, wrapping
 * within the layout's row and column width.
 */
#include "spreadsheet/formulas/PtgLayout.h"

#include "spreadsheet/formulas/Ptg.h"

#include <cstring>

TPtgLayout LayoutOfVersion(TExcelVersion version) {
    // Never yields plWide, which the version alone does not select.
    return version <= xvExcel40 ? plOld : version == xvExcel50 ? pl50 : plCurrent;
}

uint16_t ReadWord(const uint8_t* data, int at, int length) {
    // Positions below 0 or at or past length read as 0, so a token cut short at the end of the
    // buffer gives zeros.
    const auto byte = [&](int i) { return i >= 0 && i < length ? data[i] : uint8_t(0); };
    return static_cast<uint16_t>(byte(at) | byte(at + 1) << 8);
}

uint32_t ReadLong(const uint8_t* data, int at, int length) {
    return ReadWord(data, at, length) | static_cast<uint32_t>(ReadWord(data, at + 2, length)) << 16;
}

double ReadDouble(const uint8_t* data, int at, int length) {
    const uint64_t bits =
        ReadLong(data, at, length) | static_cast<uint64_t>(ReadLong(data, at + 4, length)) << 32;
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

TRelativeCell RelativeCell(TPtgLayout layout, uint16_t rowField, uint16_t colField, int rowBase,
                           int colBase) {
    TRelativeCell cell;
    if (layout == plCurrent) {
        cell.RelRow = colField & 0x8000;
        cell.RelCol = colField & 0x4000;
        // A relative row is a signed 16-bit offset: field 0xFFFF with base 5 gives -1 + 5 = 4,
        // kept within 0..0xFFFF.
        cell.Row = cell.RelRow ? (static_cast<int16_t>(rowField) + rowBase) & 0xFFFF : rowField;
    } else {
        // The row is the field's low 14 bits, a relative one a signed 14-bit offset.
        cell.RelRow = rowField & 0x8000;
        cell.RelCol = rowField & 0x4000;
        const int row = rowField & 0x3FFF;
        // Sign-extends the 14 row bits: bits 0x3FFE give 0x1FFE - 0x2000 = -2, so with base 10 the
        // row is 8, wrapped to 14 bits.
        cell.Row = cell.RelRow ? (((row ^ 0x2000) - 0x2000) + rowBase) & 0x3FFF : row;
    }
    const int col = colField & 0xFF;
    cell.Col = cell.RelCol ? (static_cast<int8_t>(col) + colBase) & 0xFF : col;
    return cell;
}

namespace {

int ExtendedSize(uint8_t kind) {
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 29:
        return 6;
    case 10:
    case 11:
        return 15;
    default:
        return 2;
    }
}

// Operand tokens by base code: current, 1993 and wide sizes (0: none).
struct TOperandSizes {
    uint8_t Base;
    int8_t Current, V50, Wide;
};

constexpr TOperandSizes kOperands[] = {
    {ptgArray, 8, 8, 8},     {ptgFunc, 3, 3, 3},        {ptgFuncVar, 4, 4, 4},
    {ptgName, 5, 15, 5},     {ptgRef, 5, 4, 7},         {ptgArea, 9, 7, 13},
    {ptgMemArea, 7, 7, 7},   {ptgMemFunc, 3, 3, 3},     {ptgRefErr, 5, 4, 7},
    {ptgAreaErr, 9, 7, 13},  {ptgRefN, 5, 4, 0},        {ptgAreaN, 9, 7, 0},
    {ptgNameX, 7, 25, 7},    {ptgRef3d, 7, 18, 9},      {ptgArea3d, 11, 21, 15},
    {ptgRefErr3d, 7, 18, 9}, {ptgAreaErr3d, 11, 21, 15}};

} // namespace

int PtgSize(const uint8_t* t, int at, int length, TPtgLayout layout) {
    const uint8_t ptg = t[at];
    if (ptg == ptgWide)
        return 1;
    if (ptg >= ptgAdd && ptg <= ptgMissArg && ptg != ptgIsect)
        return 1;
    switch (ptg) {
    case ptgExp:
        return 5;
    case ptgStr: {
        const int count = at + 1 < length ? t[at + 1] : 0;
        if (layout == plOld || layout == pl50)
            return 2 + count;
        // The current layout adds an option byte whose bit 0 doubles the character width: 5
        // characters with the bit set take 3 + 10 = 13 bytes.
        const int flag = at + 2 < length ? t[at + 2] : 0;
        return 3 + count * ((flag & 1) ? 2 : 1);
    }
    case ptgExtended:
        return ExtendedSize(at + 1 < length ? t[at + 1] : 0);
    case ptgAttr:
        // With the choose bit set, the size grows by two bytes per entry of the word at at+2: a
        // count of 3 gives 6 + 2 * 3 = 12.
        if (at + 1 < length && (t[at + 1] & attrChoose))
            return 6 + 2 * ReadWord(t, at + 2, length);
        return 4;
    case ptgErr:
    case ptgBool:
        return 2;
    case ptgInt:
        return 3;
    case ptgNum:
        return 9;
    case ptgSheet:
        // Sheet tokens have a size only in the oldest layout.
        return layout == plOld ? 11 : -1;
    case ptgEndSheet:
        return layout == plOld ? 5 : -1;
    default:
        break;
    }
    if (ptg < 0x20 || ptg >= 0x80)
        return -1;
    const uint8_t base = PtgBase(ptg);
    if (layout == plOld && base == ptgName)
        return 11;
    for (const TOperandSizes& s : kOperands)
        if (s.Base == base) {
            const int size = layout == plWide ? s.Wide : layout == plCurrent ? s.Current : s.V50;
            // A zero entry, as for ptgRefN and ptgAreaN in the wide layout, gives -1.
            return size > 0 ? size : -1;
        }
    return -1;
}
