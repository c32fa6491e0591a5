#pragma once
// Moving the references of stored formulas in place.
//
// AdjustCell moves cell and area references (plain and on sheets) by a number of columns and
// rows: relative parts always, absolute ones too with adjustAll; rows stay with keepRows. A
// reference that leaves the sheet becomes its error form of the same class, its data kept.
// The byte 0xFE switches to the wide layout. Streams with a token of unknown size, or a token
// that runs past the end, raise before anything changes.
//
// OffsetSharedFormula moves the relative parts of the references of a wide-layout formula
// (a shared formula's copy for another cell); absolute parts stay where they are. Moved whatever
// their flags, the master's absolute references ($A$1) would name another cell in every member.

#include "spreadsheet/formulas/PtgLayout.h"

#include <cstdint>

// isCurrent: the tokens are of the current layout, else of the 1993 one.
void AdjustCell(bool isCurrent, uint8_t* tokens, int length, int colDelta, int rowDelta,
                bool keepRows, bool adjustAll);
// The same in the layout of a workbook's version, the oldest one included (whose defined names
// take 11 bytes).
void AdjustCell(TPtgLayout layout, uint8_t* tokens, int length, int colDelta, int rowDelta,
                bool keepRows, bool adjustAll);
void OffsetSharedFormula(uint8_t* tokens, int length, int colDelta, int rowDelta);
