// Where the line family's points land: stacking, origins, extremes, margins, the visible range,
// depth slots and the point under the mouse.

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartHost.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/VisibleRangeWidening.h"
#include "chart/util/HitTests.h"

#include <algorithm>
#include <cstdint>

// ---- stacking ---------------------------------------------------------------------------------

bool TCustomSeries::StacksWith(TCustomSeries* series) {
    // Only a partner of the same kind joins the stack. StackSum asks this for every other custom
    // series of the chart.
    return IsSameKindAs(series);
}

// Values of the partners at index on value's side (above 0 for a value of 0 or more, below 0
// otherwise); onlyBelow stops at this series, else every series of the chart counts.
double TCustomSeries::StackSum(int index, double value, bool onlyBelow) {
    TChartHost* chart = ParentChart();
    if (!chart)
        return 0;
    double sum = 0;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* series = chart->SeriesAt(i);
        // Series come in chart order, so with onlyBelow only the ones listed before this series
        // add up, and this series itself never does.
        if (onlyBelow && series == this)
            break;
        // An inactive series, or one with no point at index, adds nothing.
        if (!series->Active() || series->Count() <= index)
            continue;
        auto* partner = dynamic_cast<TCustomSeries*>(series);
        // This series always counts. Another series counts only if it is a custom series that
        // stacks with this one.
        if (partner != this && (!partner || !StacksWith(partner)))
            continue;
        const double v = series->MandatoryValueAt(index);
        // Zeros never add, and only values on the same side as value do. For example, partner
        // values 3, -2 and 5 give 8 for a value of 1, and -2 for a value of -1.
        if (value >= 0 ? v > 0 : v < 0)
            sum += v;
    }
    return sum;
}

// The base the point sits on: the same-side values of the stacking series before this one.
double TCustomSeries::StackBelow(int index, double value) {
    return StackSum(index, value, true);
}

// Includes this series and every series after it, so for 100% stacking it is the whole column on
// that side.
double TCustomSeries::StackTotal(int index, double value) {
    return StackSum(index, value, false);
}

int TCustomSeries::StackedPixel(int index, double value) {
    TChartAxis* axis = ValueAxis();
    if (!axis)
        return 0;
    const double below = StackBelow(index, value);
    // The point's top becomes a percentage of the total: below 2, value 3 and total 10 give (2 +
    // 3) * 100 / 10 = 50.
    if (stacked_ == cssStack100) {
        const double total = StackTotal(index, value);
        // A zero total puts the point at the axis end instead of dividing by zero.
        return total == 0 ? axis->EndPixel() : axis->PixelOf((below + value) * 100 / total);
    }
    // The pixel never goes past the axis end.
    return std::min(axis->PixelOf(below + value), axis->EndPixel());
}

// ---- positions --------------------------------------------------------------------------------

int TCustomSeries::PixelX(int index) {
    // Stacking moves only the value coordinate, X or Y by VerticalValues; the other coordinate
    // comes from the line series.
    if (!VerticalValues() && StackingValues())
        return StackedPixel(index, XValueAt(index));
    return TCustomLineSeries::PixelX(index);
}

int TCustomSeries::PixelY(int index) {
    if (VerticalValues() && StackingValues())
        return StackedPixel(index, YValueAt(index));
    return TCustomLineSeries::PixelY(index);
}

int TCustomSeries::OriginPos(int index) {
    // Passing 0 makes the origin the top of the partners below on the positive side, where the
    // point's own stack begins.
    if (StackingValues())
        return StackedPixel(index, 0);
    TChartAxis* axis = ValueAxis();
    if (!axis)
        return 0;
    // Without stacking the origin is an axis edge: the end pixel for vertical values and the start
    // pixel for horizontal ones, swapped on an inverted axis.
    if (VerticalValues())
        return axis->Inverted() ? axis->StartPixel() : axis->EndPixel();
    return axis->Inverted() ? axis->EndPixel() : axis->StartPixel();
}

// ---- extremes ---------------------------------------------------------------------------------

double TCustomSeries::MandatoryExtreme(bool minimum) {
    // Nulls are skipped unless TreatNulls is tnIgnore; with no value counted the result stays 0.
    const bool countNulls = TreatNulls() == tnIgnore;
    bool any = false;
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
        if (!countNulls && IsNull(i))
            continue;
        const double v = MandatoryValueAt(i);
        if (!any || (minimum ? v < result : v > result))
            result = v;
        any = true;
    }
    return result;
}

double TCustomSeries::ValueExtreme(bool highest) {
    if (stacked_ == cssStack100)
        return highest ? 100 : 0;
    // highest asks MandatoryExtreme for the maximum, and lowest asks for the minimum.
    double result = MandatoryExtreme(!highest);
    if (stacked_ == cssStack) {
        for (int i = 0; i < Count(); ++i) {
            const double v = MandatoryValueAt(i);
            // With plain stacking a point's top is its base plus its own value; a value of 4 on a
            // base of 6 reaches 10. Nulls are checked here too.
            const double top = StackBelow(i, v) + v;
            result = highest ? std::max(result, top) : std::min(result, top);
        }
    }
    return result;
}

// The value axis' extent comes from ValueExtreme; the other axis' extent comes from the line
// series. The three functions below follow the same split.
double TCustomSeries::HighestX() {
    return VerticalValues() ? TCustomLineSeries::HighestX() : ValueExtreme(true);
}

double TCustomSeries::HighestY() {
    return VerticalValues() ? ValueExtreme(true) : TCustomLineSeries::HighestY();
}

double TCustomSeries::LowestX() {
    return VerticalValues() ? TCustomLineSeries::LowestX() : ValueExtreme(false);
}

double TCustomSeries::LowestY() {
    return VerticalValues() ? ValueExtreme(false) : TCustomLineSeries::LowestY();
}

// ---- margins and depth ------------------------------------------------------------------------

void TCustomSeries::GetHorizMargins(int& left, int& right) {
    TCustomLineSeries::GetHorizMargins(left, right);
    // Each step only widens the margins. The pointer, stairs pen width and visible outline each
    // raise them to their own size, and the sizes do not add up.
    pointer_->CalcHorizMargins(left, right);
    if (connectPoints_) {
        if (stairs_) {
            left = std::max(left, LinePen()->Width());
            right = std::max(right, LinePen()->Width());
        }
        if (outLine_->Visible()) {
            left = std::max(left, outLine_->Width());
            right = std::max(right, outLine_->Width());
        }
    }
    // Marks sit on the value side: on the right for horizontal values and at the top for vertical
    // ones.
    if (!VerticalValues() && Marks()->Visible())
        right = std::max(right, MarkOffset());
}

void TCustomSeries::GetVertMargins(int& top, int& bottom) {
    TCustomLineSeries::GetVertMargins(top, bottom);
    pointer_->CalcVerticalMargins(top, bottom);
    if (connectPoints_) {
        if (stairs_) {
            top = std::max(top, LinePen()->Width());
            bottom = std::max(bottom, LinePen()->Width());
        }
        if (outLine_->Visible()) {
            top = std::max(top, outLine_->Width());
            bottom = std::max(bottom, outLine_->Width());
        }
    }
    if (VerticalValues() && Marks()->Visible())
        top = std::max(top, MarkOffset());
    // A 3D line of some height, drawn without an area, reserves that height at the bottom.
    if (lineHeight_ > 0 && !drawArea_ && ParentChart() && ParentChart()->View3D())
        bottom = std::max(bottom, lineHeight_);
}

// Stacked and overlapping series share the slot of the series before them, whatever ZOrder
// they ask for; the first series of a chart has no slot before it and takes the first one.
void TCustomSeries::AssignZOrder() {
    TChartHost* chart = ParentChart();
    if (stacked_ == cssNone || !chart) {
        TCustomLineSeries::AssignZOrder();
        return;
    }
    // MaxZOrder below 0 means no slot is taken yet, so the series takes slot 0 and records it. For
    // example, -1 gives slot 0 and MaxZOrder becomes 0.
    SetComputedZOrder(std::max(0, chart->MaxZOrder()));
    if (chart->MaxZOrder() < 0)
        chart->SetMaxZOrder(0);
}

// ---- visible range ----------------------------------------------------------------------------

bool TCustomSeries::PointInChartRect(int index) {
    TChartHost* chart = ParentChart();
    if (!chart)
        return false;
    const TRect plot = chart->ChartRect();
    // In 64 bits: a pointer size read from a description may be as large as an int holds.
    const std::int64_t x = PixelX(index), y = PixelY(index);
    const std::int64_t hs = pointer_->HorizSize(), vs = pointer_->VertSize();
    // The pointer's box must overlap the plot with positive area; a box only touching an edge does
    // not count.
    return std::max<std::int64_t>(plot.Left, x - hs) < std::min<std::int64_t>(plot.Right, x + hs) &&
           std::max<std::int64_t>(plot.Top, y - vs) < std::min<std::int64_t>(plot.Bottom, y + vs);
}

void TCustomSeries::UpdateVisibleRange() {
    // The line series sets the range first, and an empty range (first below 0) ends here.
    // Otherwise first and last go to WidenVisibleRange with the count, the non-mandatory values
    // and PointInChartRect as the test, and what it leaves in them becomes the visible range.
    TCustomLineSeries::UpdateVisibleRange();
    int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0)
        return;
    WidenVisibleRange(first, last, Count(), *NotMandatoryValueList(),
                      [this](int i) { return PointInChartRect(i); });
    SetVisibleRange(first, last);
}

// ---- hit test ---------------------------------------------------------------------------------

bool TCustomSeries::HandlesClicks() const {
    // Clicks matter when handlers are attached, or when a visible pointer has OnClickPointer set.
    return HasClickHandlers() || (pointer_->Visible() && OnClickPointer);
}

bool TCustomSeries::PointerHit(int index, int px, int py, int x, int y) {
    // BeforePointerHit runs before the style is read. A psNothing pointer is never hit.
    BeforePointerHit(index);
    const TSeriesPointerStyle style =
        OnGetPointerStyle ? OnGetPointerStyle(this, index) : pointer_->Style();
    // The bounds are strict: with HorizSize 4, the click must be within 3 pixels horizontally.
    return style != psNothing && std::abs(px - x) < pointer_->HorizSize() &&
           std::abs(py - y) < pointer_->VertSize();
}

TPoint TCustomSeries::DepthStep() const {
    TChartHost* chart = ParentChart();
    if (!chart || !chart->View3D() || !chart->ChartCanvas())
        return {0, 0};
    TCanvas3D& canvas = *chart->ChartCanvas();
    const TPoint front = canvas.Project(0, 0, StartZ());
    const TPoint back = canvas.Project(0, 0, EndZ());
    // The screen shift from the series' front to its back, with Y flipped so that up is positive.
    // It is zero in 2D or without a canvas.
    return {back.X - front.X, front.Y - back.Y};
}

bool TCustomSeries::SegmentHit(int ppx, int ppy, int px, int py, int x, int y) {
    const TPoint p{x, y};
    // In 3D a segment is a ribbon: the quadrilateral of the two points and the same two points
    // shifted by DepthStep.
    if (ParentChart()->View3D()) {
        const TPoint d = DepthStep();
        return PointInsidePolygon(
            p, {{px, py}, {px + d.X, py - d.Y}, {ppx + d.X, ppy - d.Y}, {ppx, ppy}});
    }
    if (stairs_) {
        // Inverted stairs go vertically at the previous point first; normal stairs go horizontally
        // at the previous height first.
        if (invertedStairs_)
            return PointOnSegment(p, {ppx, ppy}, {ppx, py}) ||
                   PointOnSegment(p, {ppx, py}, {px, py});
        return PointOnSegment(p, {ppx, ppy}, {px, ppy}) || PointOnSegment(p, {px, ppy}, {px, py});
    }
    return PointOnSegment(p, {px, py}, {ppx, ppy});
}

bool TCustomSeries::AreaHit(int index, int ppx, int ppy, int px, int py, int x, int y) {
    const bool vertical = VerticalValues();
    int a = vertical ? ppy : ppx;
    int b = vertical ? py : px;
    // Stairs flatten the top edge to one value: the current value when inverted, the previous
    // value otherwise.
    if (stairs_) {
        if (invertedStairs_)
            a = b;
        else
            b = a;
    }
    // The area between two points is the quadrilateral bounded by their values and their origins.
    const int origin = OriginPos(index), prevOrigin = OriginPos(index - 1);
    if (vertical)
        return PointInsidePolygon({x, y}, {{ppx, a}, {px, b}, {px, origin}, {ppx, prevOrigin}});
    return PointInsidePolygon({x, y}, {{a, ppy}, {b, py}, {origin, py}, {prevOrigin, ppy}});
}

int TCustomSeries::PointAt(int x, int y) {
    if (TChartHost* chart = ParentChart()) {
        // Before any test, x and y go to the canvas' Unproject at this series' front depth.
        if (TCanvas3D* canvas = chart->ChartCanvas())
            canvas->Unproject(x, y, StartZ());
    } else {
        return -1;
    }
    const int found = TCustomLineSeries::PointAt(x, y);
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    // A hit found by the line series wins, and an empty visible range ends the search.
    if (found != -1 || first == -1 || last == -1)
        return found;
    // With a clickable line the scan starts one point early, so the segment entering the visible
    // range can be hit.
    const int start = clickableLine_ ? std::max(0, first - 1) : first;
    int ppx = 0, ppy = 0;
    for (int i = start; i <= last; ++i) {
        // A visible range that reaches past the point count ends the search with no hit.
        if (i >= Count())
            return -1;
        const int px = PixelX(i), py = PixelY(i);
        if (pointer_->Visible() && PointerHit(i, px, py, x, y)) {
            if (OnClickPointer)
                OnClickPointer(this, i, x, y);
            return i;
        }
        if (px == x && py == y)
            return i;
        // Segment and area tests need a previous point, so they start at the second point scanned.
        // They report the segment's first point.
        if (i > start && ((clickableLine_ && SegmentHit(ppx, ppy, px, py, x, y)) ||
                          (drawArea_ && AreaHit(i, ppx, ppy, px, py, x, y))))
            return i - 1;
        ppx = px;
        ppy = py;
    }
    return -1;
}
