/*
 * Draws an arrow at one or both ends of an axis once the chart is drawn, and scrolls that axis
 * when an arrow is pressed. HitArrow maps a mouse point to the start arrow (0), the end arrow (1)
 * or none (-1). It uses the same StartPixel/EndPixel, AxisPosition and length_ that DrawArrows
 * draws with, so the hit areas follow the drawn arrows. ChartMouseEvent turns a hit into a step of
 * scrollPercent_ of the axis range and hands it to ScrollBy. ScrollBy asks OnAllowScroll, scrolls
 * the axis and, when a series is bound to both axes of its orientation, the opposite axis too,
 * then fires OnScroll.
 */
#include "chart/tools/AxisArrowTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/axispanel/ChartAxes.h"
#include "chart/control/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/tools/AxisScrolling.h"
#include "chart/tools/ToolTexts.h"
#include "platform/graphics/Cursors.h"

#include <cstdlib>

namespace {

// A press closer than this to the axis line, across it, may hit an arrow.
constexpr int kArrowHitDistance = 3;

// Some series on the axis is bound to both axes of its orientation.
bool AxisPairedBySeries(const TCustomAxisPanel& chart, TChartAxis* axis) {
    // Returns true at the first series that uses the axis and is bound to both axes of its
    // orientation; with no series the answer is false.
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        TChartSeries* series = chart.SeriesAt(i);
        if (!series->UsesAxis(axis))
            continue;
        if (axis->Horizontal() ? series->HorizAxis() == aBothHorizAxis
                               : series->VertAxis() == aBothVertAxis)
            return true;
    }
    return false;
}

} // namespace

void TAxisArrowTool::DeclareProperties(TPropertyList& p) {
    using T = TAxisArrowTool;
    p.Add("HeadWidth", &T::HeadWidth, &T::SetHeadWidth).Default(8);
    p.Add("Length", &T::Length, &T::SetLength).Default(16);
    p.Add("Pen", &T::Pen, &T::SetPen);
    p.Add("Position", &T::Position, &T::SetPosition).Default(aaBoth);
    p.Add("ScrollInverted", &T::ScrollInverted, &T::SetScrollInverted).Default(false);
    p.Add("ScrollPercent", &T::ScrollPercent, &T::SetScrollPercent).Default(10);
    p.Add("SizePercent", &T::SizePercent, &T::SetSizePercent).Default(50);
    p.Add("OnClick", &T::OnClick);
}

// The arrow settings are copied only when the source is an arrow tool; the base Assign runs for
// any source.
void TAxisArrowTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TAxisArrowTool*>(source)) {
        headWidth_ = other->headWidth_;
        length_ = other->length_;
        position_ = other->position_;
        scrollInverted_ = other->scrollInverted_;
        scrollPercent_ = other->scrollPercent_;
        sizePercent_ = other->sizePercent_;
    }
    TPlotCustomToolAxis::Assign(source);
}

std::string TAxisArrowTool::ToolTitleText() const {
    return ToolText(ttAxisArrowTitle);
}

std::string TAxisArrowTool::ToolSummaryText() const {
    return ToolText(ttAxisArrowSummary);
}

// ---- drawing ------------------------------------------------------------------------------------

void TAxisArrowTool::ChartToolEvent(TChartToolEventKind kind) {
    TPlotCustomToolAxis::ChartToolEvent(kind);
    TCustomAxisPanel* chart = Panel();
    if (kind != ctkAfterDraw || Axis() == nullptr || chart == nullptr || !chart->DrawCanvas())
        return;
    DrawArrows(*chart->DrawCanvas());
}

void TAxisArrowTool::DrawArrows(TCanvas3D& canvas) {
    TChartAxis* axis = Axis();
    TCustomAxisPanel* chart = Panel();
    canvas.SelectBrushWithColor(Brush(), Brush()->Color());
    canvas.SelectPenColored(Pen(), Pen()->Color());
    // The arrows sit at the chart's back depth only in 3D on an axis drawn on the other side;
    // otherwise they sit at depth 0.
    const int z = chart->View3D() && axis->OtherSide() ? chart->Depth3D() : 0;
    const int across = axis->AxisPosition();
    // Each head is at the axis end and the tail is length pixels along the axis, so a negative
    // length puts the tail before the end. Example: StartPixel 100, length 16 gives a tail at 116
    // and a head at 100.
    const auto arrow = [&](int at, int length) {
        const TPoint head = axis->Horizontal() ? TPoint{at, across} : TPoint{across, at};
        const TPoint tail =
            axis->Horizontal() ? TPoint{at + length, across} : TPoint{across, at + length};
        canvas.ArrowShape(true, tail, head, headWidth_, headWidth_, z, sizePercent_);
    };
    // aaEnd leaves out the start arrow and aaStart leaves out the end arrow; aaBoth draws both.
    if (position_ != aaEnd)
        arrow(axis->StartPixel(), length_);
    if (position_ != aaStart)
        arrow(axis->EndPixel(), -length_);
}

// ---- the mouse ----------------------------------------------------------------------------------

int TAxisArrowTool::HitArrow(int x, int y) const {
    TChartAxis* axis = Axis();
    if (axis == nullptr)
        return -1;
    const int along = axis->Horizontal() ? x : y;
    const int across = axis->Horizontal() ? y : x;
    // Only a point less than kArrowHitDistance pixels across from the axis line counts. Example:
    // with the line at 200, y from 198 to 202 passes.
    if (std::abs(across - axis->AxisPosition()) >= kArrowHitDistance)
        return -1;
    const int start = axis->StartPixel();
    const int end = axis->EndPixel();
    // Both ranges are open. Example: with StartPixel 100 and length 16, along from 101 to 115 hits
    // the start arrow. The end arrow covers EndPixel-length+1 to EndPixel-1.
    if (position_ != aaEnd && start < along && along < start + length_)
        return 0;
    if (position_ != aaStart && end - length_ < along && along < end)
        return 1;
    return -1;
}

void TAxisArrowTool::ScrollBy(double delta) {
    TChartAxis* axis = Axis();
    auto* chart = dynamic_cast<TCustomChart*>(Panel());
    if (chart == nullptr)
        return;
    // The handler sees the limits this scroll would give and can veto it by clearing allow; only
    // allow is read back.
    if (chart->OnAllowScroll) {
        double minimum = axis->Minimum() + delta;
        double maximum = axis->Maximum() + delta;
        bool allow = true;
        chart->OnAllowScroll(axis, minimum, maximum, allow);
        if (!allow)
            return;
    }
    // When the axis does not scroll, neither the opposite axis nor OnScroll is touched.
    if (!ScrollAxisBy(*axis, delta))
        return;
    // A series bound to both axes of this orientation moves the opposite axis by the same delta.
    if (AxisPairedBySeries(*chart, axis)) {
        if (TChartAxis* opposite = OppositeAxis(*axis))
            ScrollAxisBy(*opposite, delta);
    }
    if (chart->OnScroll)
        chart->OnScroll(chart);
}

void TAxisArrowTool::ChartMouseEvent(int kind, TMouseButton, TShiftState, int x, int y) {
    TChartAxis* axis = Axis();
    TCustomAxisPanel* chart = Panel();
    if (axis == nullptr || chart == nullptr || !axis->Visible())
        return;
    // A zero scrollPercent_ turns off scrolling by click, while hovering an arrow still shows the
    // hand cursor.
    if (kind == kMouseDown && scrollPercent_ != 0) {
        const int hit = HitArrow(x, y);
        if (hit == -1)
            return;
        // Example: an axis from 0 to 200 with scrollPercent_ 10 gives step 20. The start arrow
        // scrolls by +20 and the end arrow by -20, and scrollInverted_ flips both.
        double step = (axis->Maximum() - axis->Minimum()) * scrollPercent_ / 100;
        if (scrollInverted_)
            step = -step;
        ScrollBy(hit == 0 ? step : -step);
        // The press is marked handled so the chart does not act on it. OnClick gets true for the
        // start arrow and false for the end arrow.
        chart->MouseCancelled = true;
        if (OnClick)
            OnClick(this, hit == 0);
    } else if (kind == kMouseMove && HitArrow(x, y) != -1) {
        chart->SetChartCursor(crHandPoint);
        chart->MouseCancelled = true;
    }
}
