/*
 * Gives the fixed axes by their places in the list (bottom 0 through depth top 5), passes
 * visibility to and from the owning chart, and frees every axis on Clear.
 */
#include "chart/axispanel/ChartAxes.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartAxis.h"

void TChartAxes::Clear() {
    FreeAll([](TChartAxis* axis) { delete axis; });
}

TChartAxis* TChartAxes::Bottom() const {
    return Items(0);
}
TChartAxis* TChartAxes::Top() const {
    return Items(1);
}
TChartAxis* TChartAxes::Left() const {
    return Items(2);
}
TChartAxis* TChartAxes::Right() const {
    return Items(3);
}
TChartAxis* TChartAxes::Depth() const {
    return Items(4);
}
TChartAxis* TChartAxes::DepthTop() const {
    return Items(5);
}

bool TChartAxes::Visible() const {
    // Without a chart the axes count as hidden, and SetVisible does nothing.
    return chart_ != nullptr && chart_->AxisVisible();
}

void TChartAxes::SetVisible(bool value) {
    if (chart_)
        chart_->SetAxisVisible(value);
}

void TChartAxes::SetFastCalc(bool value) {
    // Only a real change makes every axis, custom ones included, choose its position functions
    // again.
    if (fastCalc_ == value)
        return;
    fastCalc_ = value;
    for (int i = 0; i < Count(); ++i)
        Items(i)->SelectPositionFunctions();
}
