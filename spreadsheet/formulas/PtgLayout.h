#pragma once
// Sizes of stored formula tokens in the four layouts: the oldest records (up to the 1992
// format), the 1993 format, the current format of 1997 and later, and the wide layout after
// the byte 0xFE (32-bit rows). Shared by the decoder, the reference adjuster and calculation.

#include "spreadsheet/core/XLSGlobals.h"

#include <cstdint>

enum TPtgLayout : uint8_t { plOld, pl50, plCurrent, plWide };

TPtgLayout LayoutOfVersion(TExcelVersion version);

// The size in bytes of the token at `at` (the token byte included), reading variable parts
// (string lengths, jump tables) from the token; -1 when the layout has no size for it. The
// size may run past `length`: callers check that the token fits.
int PtgSize(const uint8_t* tokens, int at, int length, TPtgLayout layout);

// Little-endian reads that give 0 for bytes at or beyond `length`.
uint16_t ReadWord(const uint8_t* data, int at, int length);
uint32_t ReadLong(const uint8_t* data, int at, int length);
double ReadDouble(const uint8_t* data, int at, int length);

// A cell of a shared formula's relative token (ptgRefN, a corner of ptgAreaN) placed at a base
// cell. Current layout: `rowField` is the 16-bit row, `colField` the column field with the
// relative bits 15 (row) and 14 (column), the column its low 8 bits. Older layouts: `rowField`
// holds the relative bits and the row in its low 14 bits, `colField` is the column byte. A
// relative part is a signed offset (16, 14 or 8 bits wide) added to the base.
struct TRelativeCell {
    int Col = 0, Row = 0;
    bool RelCol = false, RelRow = false;
};
TRelativeCell RelativeCell(TPtgLayout layout, uint16_t rowField, uint16_t colField, int rowBase,
                           int colBase);
