#pragma once
// Small value types the standard controls share.

#include "platform/classes/TypeInfo.h"

Q4_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter);
// Left and right exchanged, centred kept: the alignment a control shows where its
// bidirectional mode mirrors it (TControl::UseRightToLeftAlignment).
constexpr TAlignment MirroredAlignment(TAlignment a) {
    return a == taLeftJustify ? taRightJustify : a == taRightJustify ? taLeftJustify : a;
}
// Which scroll bars a memo or a grid has.
Q4_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth);
