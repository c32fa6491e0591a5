/*
 * A dotted gray pen for axis grid lines that adds a centered flag, a draw-every count and a depth
 * position. The count and the position are published as properties, and each setter calls Changed
 * only when the new value differs from the current one. Assign copies all three fields from
 * another grid pen and then runs the base pen's own assignment.
 */
#include "chart/core/AxisGridPen.h"

TAxisGridPen::TAxisGridPen(TNotifyEvent onChange) : TDottedGrayPen(std::move(onChange)) {}

void TAxisGridPen::DeclareProperties(TPropertyList& p) {
    using G = TAxisGridPen;
    p.Add("DrawEvery", &G::DrawEvery, &G::SetDrawEvery).Default(1);
    // Stored against the axis' own default alone: 0 on an axis whose default is 100 is written.
    p.Add("ZPosition", &G::ZPosition, &G::SetZPosition)
        .NoDefaultValue()
        .Stored(&G::ZPositionStored);
}

void TAxisGridPen::Assign(TPersistent* source) {
    // A source of any other pen type leaves these fields as they are but still passes its pen
    // settings to the base.
    if (auto* other = dynamic_cast<TAxisGridPen*>(source)) {
        centered_ = other->centered_;
        drawEvery_ = other->drawEvery_;
        zPosition_ = other->zPosition_;
    }
    TDottedGrayPen::Assign(source);
}

void TAxisGridPen::SetCentered(bool value) {
    if (centered_ == value)
        return;
    centered_ = value;
    Changed();
}

void TAxisGridPen::SetDrawEvery(int value) {
    if (drawEvery_ == value)
        return;
    drawEvery_ = value;
    Changed();
}

void TAxisGridPen::SetZPosition(double value) {
    if (zPosition_ == value)
        return;
    zPosition_ = value;
    Changed();
}
