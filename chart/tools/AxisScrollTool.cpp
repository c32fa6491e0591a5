/*
 * Lets the user drag an axis to scroll it, together with each other axis of the same orientation
 * that shares a series with it. A press over a visible axis starts the drag: the tool's own axis
 * if one is set, otherwise any of the chart's axes. The press stores that axis in dragAxis_ and
 * records startX_/startY_. Each move scrolls by the pixels moved since the previous event, then
 * advances the start point. A release, or the axis leaving the chart's axes, ends the drag.
 */
#include "chart/tools/AxisScrollTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/axispanel/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/tools/AxisScrolling.h"
#include "chart/tools/ToolTexts.h"
#include "platform/graphics/Cursors.h"

namespace {

// Some series of the chart uses both axes.
bool ShareASeries(const TCustomAxisPanel& chart, TChartAxis* a, TChartAxis* b) {
    // Returns true at the first series that uses both axes; with no series the answer is false.
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        TChartSeries* series = chart.SeriesAt(i);
        if (series->UsesAxis(a) && series->UsesAxis(b))
            return true;
    }
    return false;
}

} // namespace

void TAxisScrollTool::DeclareProperties(TPropertyList& p) {
    using T = TAxisScrollTool;
    p.Hide("Brush");
    p.Add("ScrollInverted", &T::ScrollInverted, &T::SetScrollInverted).Default(false);
}

void TAxisScrollTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TAxisScrollTool*>(source))
        scrollInverted_ = other->scrollInverted_;
    TPlotCustomToolAxis::Assign(source);
}

std::string TAxisScrollTool::ToolTitleText() const {
    return ToolText(ttAxisScrollTitle);
}

std::string TAxisScrollTool::ToolSummaryText() const {
    return ToolText(ttAxisScrollSummary);
}

TChartAxis* TAxisScrollTool::AxisAt(int x, int y) const {
    TCustomAxisPanel* chart = Panel();
    if (chart == nullptr)
        return nullptr;
    // With an axis set, only that axis is tested; the chart's axes are searched only when none is
    // set.
    if (TChartAxis* axis = Axis())
        return axis->Visible() && axis->ClickedAt(x, y) ? axis : nullptr;
    TChartAxes& axes = *chart->Axes();
    for (int i = 0; i < axes.Count(); ++i) {
        TChartAxis* axis = axes.Items(i);
        if (axis->Visible() && axis->ClickedAt(x, y))
            return axis;
    }
    return nullptr;
}

void TAxisScrollTool::DragTo(int x, int y) {
    TCustomAxisPanel* chart = Panel();
    const bool horizontal = dragAxis_->Horizontal();
    // delta is the pixel distance from the previous point. It is negated once for an inverted axis
    // and once more when horizontal equals scrollInverted_. Example: on a horizontal axis with
    // neither flag, moving from x 100 to 105 gives -5. On a vertical axis with neither flag,
    // moving from y 100 to 105 gives +5.
    int delta = horizontal ? startX_ - x : startY_ - y;
    if (dragAxis_->Inverted())
        delta = -delta;
    if (horizontal == scrollInverted_)
        delta = -delta;
    ScrollAxisByPixels(*dragAxis_, delta);
    TChartAxes& axes = *chart->Axes();
    for (int i = 0; i < axes.Count(); ++i) {
        TChartAxis* other = axes.Items(i);
        // Only axes of the same orientation that share a series with the dragged axis follow, each
        // by the same pixel count.
        if (other != dragAxis_ && other->Horizontal() == horizontal &&
            ShareASeries(*chart, dragAxis_, other))
            ScrollAxisByPixels(*other, delta);
    }
    // Advancing the start point makes each move scroll only by its own step, not by the total
    // since the press.
    startX_ = x;
    startY_ = y;
    chart->MouseCancelled = true;
}

void TAxisScrollTool::ChartMouseEvent(int kind, TMouseButton, TShiftState, int x, int y) {
    TCustomAxisPanel* chart = Panel();
    if (chart == nullptr)
        return;
    switch (kind) {
    case kMouseDown:
        dragAxis_ = AxisAt(x, y);
        startX_ = x;
        startY_ = y;
        // The drag is this tool's: the chart starts no zoom or scroll of its own under it.
        if (dragAxis_ != nullptr)
            chart->MouseCancelled = true;
        break;
    case kMouseMove:
        // An axis freed during the drag ends it.
        if (dragAxis_ != nullptr && chart->Axes()->IndexOf(dragAxis_) < 0)
            dragAxis_ = nullptr;
        if (dragAxis_ != nullptr) {
            DragTo(x, y);
        } else if (AxisAt(x, y) != nullptr) {
            chart->SetChartCursor(crHandPoint);
            chart->MouseCancelled = true;
        }
        break;
    case kMouseUp:
        // Releasing ends any drag; the next press picks its axis afresh.
        dragAxis_ = nullptr;
        break;
    default:
        break;
    }
}
