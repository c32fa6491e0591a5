#pragma once
// Bidirectional reading: the mode a control reads its text in and lays itself out by.
//
// Every control has a BiDiMode and a ParentBiDiMode flag (TControl, Controls.h); while the flag
// is on the control takes its parent's mode, and a windowed control passes a change of its mode
// on to its children (CM_BIDIMODECHANGED, then CM_PARENTBIDIMODECHANGED to each child). What a
// mode asks of a control:
//   - bdLeftToRight: nothing;
//   - bdRightToLeft: text reads right to left, alignments and layouts are mirrored, the
//     vertical scroll bar stands on the left;
//   - bdRightToLeftNoAlign: text reads right to left and the scroll bar stands on the left, but
//     nothing is mirrored;
//   - bdRightToLeftReadingOnly: only the text reads right to left.
// The modes act on every system (no locale has to ask for them).

#include "platform/classes/TypeInfo.h"

Q4_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly);

// Whether text reads right to left in the mode (any mode but bdLeftToRight).
bool BiDiReadsRightToLeft(TBiDiMode mode);
// Whether alignments and layouts are mirrored in the mode (bdRightToLeft only).
bool BiDiAlignsRightToLeft(TBiDiMode mode);
// Whether the vertical scroll bar stands on the left (bdRightToLeft, bdRightToLeftNoAlign).
bool BiDiScrollBarOnLeft(TBiDiMode mode);
// The DrawText flag of the mode's reading order: DT_RTLREADING, or 0.
unsigned BiDiReadingFlags(TBiDiMode mode);
// DrawText flags for the mode: where the mode mirrors, DT_LEFT becomes DT_RIGHT and DT_RIGHT
// becomes DT_LEFT (centred text stays centred); the reading flag is added.
unsigned BiDiDrawTextFlags(TBiDiMode mode, unsigned flags);
