// Bidirectional reading: the modes' meaning and a control's BiDiMode and ParentBiDiMode.

#include "platform/forms/BiDiMode.h"

#include "platform/forms/Controls.h"
#include "platform/graphics/Canvas.h"

bool BiDiReadsRightToLeft(TBiDiMode mode) {
    return mode != bdLeftToRight;
}

bool BiDiAlignsRightToLeft(TBiDiMode mode) {
    return mode == bdRightToLeft;
}

bool BiDiScrollBarOnLeft(TBiDiMode mode) {
    return mode == bdRightToLeft || mode == bdRightToLeftNoAlign;
}

unsigned BiDiReadingFlags(TBiDiMode mode) {
    return BiDiReadsRightToLeft(mode) ? DT_RTLREADING : 0u;
}

unsigned BiDiDrawTextFlags(TBiDiMode mode, unsigned flags) {
    if (BiDiAlignsRightToLeft(mode) && (flags & DT_CENTER) == 0)
        flags ^= DT_RIGHT; // DT_LEFT is no bit: right becomes left and left right
    return flags | BiDiReadingFlags(mode);
}

// ---- a control's mode ---------------------------------------------------------------------------

// While ParentBiDiMode is on the parent's mode counts, also before the control was told of it
// (a description's children are loaded after their parent has laid them out).
TBiDiMode TControl::BiDiMode() const {
    if (parentBiDiMode_ && parent_ != nullptr)
        return parent_->BiDiMode();
    return biDiMode_;
}

void TControl::SetBiDiMode(TBiDiMode value) {
    if (value == BiDiMode())
        return;
    biDiMode_ = value;
    parentBiDiMode_ = false;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool value) {
    if (value == parentBiDiMode_)
        return;
    // The control keeps the mode it had from its parent; one being read keeps what its
    // description gives it (left to right unless the description says otherwise).
    if (!value && !InLoading())
        biDiMode_ = BiDiMode();
    parentBiDiMode_ = value;
    if (value && parent_ != nullptr && !InLoading())
        Perform(CM_PARENTBIDIMODECHANGED);
}

// CM_PARENTBIDIMODECHANGED: the parent's mode becomes the control's, and the control hears of it
// as of any change of its mode.
void TControl::ParentBiDiModeChanged() {
    if (!parentBiDiMode_ || parent_ == nullptr)
        return;
    const TBiDiMode mode = parent_->BiDiMode();
    if (mode == biDiMode_)
        return;
    biDiMode_ = mode;
    Perform(CM_BIDIMODECHANGED);
}

bool TControl::UseRightToLeftReading() const {
    return BiDiReadsRightToLeft(BiDiMode());
}

bool TControl::UseRightToLeftAlignment() const {
    return BiDiAlignsRightToLeft(BiDiMode());
}

bool TControl::UseRightToLeftScrollBar() const {
    return BiDiScrollBarOnLeft(BiDiMode());
}

unsigned TControl::DrawTextBiDiModeFlags(unsigned flags) const {
    return BiDiDrawTextFlags(BiDiMode(), flags);
}

unsigned TControl::DrawTextBiDiModeFlagsReadingOnly() const {
    return BiDiReadingFlags(BiDiMode());
}
