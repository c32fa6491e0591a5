// The pie's drawing: the multi-pie cell, slices in 2D and 3D (back to front when they stand
// apart), the legend symbol, marks round the circle with their legs, and the slice under the
// mouse.

#include "chart/series/PieSeries.h"

#include "chart/control/Chart.h"
#include "chart/control/ChartLegend.h"
#include "chart/core/MarksCallout.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/DrawRoutines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// One canvas group per slice, closed on every path.
class TSliceGroup {
public:
    // Opens a canvas group named by the slice index in decimal (slice 3 goes in group "3"), and
    // the destructor ends it, so each group is closed even when the drawing inside leaves early.
    TSliceGroup(TCanvas3D& canvas, int index) : canvas_(canvas) {
        canvas_.BeginGroup(std::to_string(index));
    }
    ~TSliceGroup() { canvas_.EndGroup(); }
    // No copies, so each group is ended once only.
    TSliceGroup(const TSliceGroup&) = delete;
    TSliceGroup& operator=(const TSliceGroup&) = delete;

private:
    TCanvas3D& canvas_;
};

// The chart draws a series' own legend: its texts, symbols and the series' rows follow that
// legend, and the room it takes from the plot is given back afterwards, on every path.
class TOwnLegendScope {
public:
    // Saves the plot rectangle, its fixed flag and the legend being drawn before pointing the
    // chart at the new legend. The destructor restores those three and only then calls
    // RecalcPlotSize, so the sizes are worked out from the restored rectangle.
    TOwnLegendScope(TCustomChart& chart, TCustomChartLegend& legend)
        : chart_(chart), plot_(chart.PlotRect()), fixed_(chart.FixedPlotRect()),
          previous_(chart.LegendBeingDrawn()) {
        chart_.SetLegendBeingDrawn(&legend);
    }
    ~TOwnLegendScope() {
        chart_.SetLegendBeingDrawn(previous_);
        chart_.SetPlotRect(plot_);
        chart_.SetFixedPlotRect(fixed_);
        chart_.RecalcPlotSize();
    }
    TOwnLegendScope(const TOwnLegendScope&) = delete;
    TOwnLegendScope& operator=(const TOwnLegendScope&) = delete;

private:
    TCustomChart& chart_;
    TRect plot_;
    bool fixed_;
    TCustomChartLegend* previous_;
};

// Even-odd ray test: j trails i by one and starts at the last vertex, so every edge is visited
// once, including the closing edge. Each edge that straddles row y flips the result if x lies left
// of the crossing. Because a straddling edge has different Y ends, the division never divides by
// zero. Example: for the square (0,0) (10,0) (10,10) (0,10) and the point (5,5), only the two
// vertical edges straddle; the crossing at x 10 flips the result and the one at x 0 does not, so
// the point is inside.
bool InsidePolygon(const TPointList& poly, int x, int y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const TPoint& a = poly[i];
        const TPoint& b = poly[j];
        if ((a.Y > y) != (b.Y > y)) {
            const double cross =
                a.X + static_cast<double>(b.X - a.X) * (y - a.Y) / static_cast<double>(b.Y - a.Y);
            if (x < cross)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace

// ---- the circle and the cell --------------------------------------------------------------------

TRect TPieSeries::MultiPieCell(const TRect& plot, int k, int n) {
    const int columns = std::max(1, RoundEven(std::sqrt(static_cast<double>(n))));
    const int rows = std::max(1, RoundEven(std::sqrt(static_cast<double>(n)) + 0.5));
    // Integer division drops leftover pixels at the right and bottom. For example, a plot of
    // 0..400 by 0..300 with 2 columns and 2 rows gives cells of 200 by 150, and pie k 3 (column 1,
    // row 1) gets {200, 150, 400, 300}.
    const int w = (plot.Right - plot.Left) / columns;
    const int h = (plot.Bottom - plot.Top) / rows;
    const int left = plot.Left + (k % columns) * w;
    const int top = plot.Top + (k / columns) * h;
    return {left, top, left + w, top + h};
}

void TPieSeries::DoBeforeDrawValues() {
    TCustomChart* chart = Chart();
    if (chart != nullptr) {
        // plotSaved_ marks that DoAfterDrawValues has something to restore; without a chart
        // nothing is saved.
        savedPlotRect_ = chart->PlotRect();
        savedFixedPlot_ = chart->FixedPlotRect();
        plotSaved_ = true;
        if (multiPie_ == mpAutomatic) {
            int n = 0, k = 0;
            // k is this series' place among the active pies only. With series [pie, bar, pie, pie]
            // and this as the last, n is 3 and k is 2.
            for (int i = 0; i < chart->SeriesCount(); ++i) {
                TChartSeries* s = chart->SeriesAt(i);
                if (!s->Active() || dynamic_cast<TPieSeries*>(s) == nullptr)
                    continue;
                if (s == this)
                    k = n;
                ++n;
            }
            if (n > 1) {
                const TRect cell = MultiPieCell(savedPlotRect_, k, n);
                TCanvas3D* canvas = chart->DrawCanvas();
                // The cell is projected at depth 0 when there is a draw canvas. The fixed flag is
                // then set back to its saved value, and the base class runs after this, with the
                // narrowed plot.
                chart->SetPlotRect(canvas != nullptr ? canvas->ProjectRect(cell, 0) : cell);
                chart->SetFixedPlotRect(savedFixedPlot_);
            }
        }
    }
    TCircledSeries::DoBeforeDrawValues();
}

void TPieSeries::DoAfterDrawValues() {
    if (TCustomChart* chart = Chart(); chart != nullptr && plotSaved_) {
        chart->SetPlotRect(savedPlotRect_);
        chart->SetFixedPlotRect(savedFixedPlot_);
        // Clearing the flag makes a second call restore nothing.
        plotSaved_ = false;
    }
    TCircledSeries::DoAfterDrawValues();
}

// ---- slices -------------------------------------------------------------------------------------

TBrushStyle TPieSeries::SlicePattern(int index) const {
    const bool mono = Chart() != nullptr && Chart()->Monochrome();
    // Patterns apply when they are switched on or the chart is monochrome; index -1 is always
    // solid.
    if ((!usePatterns_ && !mono) || index == -1)
        return bsSolid;
    static constexpr TBrushStyle patterns[] = {bsHorizontal, bsVertical, bsFDiagonal,
                                               bsBDiagonal,  bsCross,    bsDiagCross};
    // Six hatches in turn, with negative indexes folded into 0..5: index 7 gives bsVertical, and
    // -2 gives (-2 + 6) % 6 = 4, bsCross.
    return patterns[((index % 6) + 6) % 6];
}

TColor TPieSeries::SliceColor(int index) const {
    // In monochrome every slice is black, and SlicePattern gives each a hatch instead.
    if (Chart() != nullptr && Chart()->Monochrome())
        return clBlack;
    return PointColor(index);
}

void TPieSeries::SetSlicePen(int index) {
    TCanvas3D& canvas = *ParentChart()->ChartCanvas();
    // The pen darkens the point's own colour, not the monochrome black: with darkPen_ 200 it is
    // ColorDarker by 55.
    if (darkPen_ > 0)
        canvas.SelectPenColored(PiePen(), ColorDarker(PointColor(index), 255 - darkPen_));
    else
        canvas.SelectPenColored(PiePen(), PiePen()->Color());
}

void TPieSeries::SetSliceGradient(TColor color) {
    // With gradientBright_ 0 the start colour is left as the gradient already has it; -40 gives
    // ColorDarker(color, 40).
    Gradient()->SetEndColor(color);
    if (gradientBright_ > 0)
        Gradient()->SetStartColor(ColorBrighter(color, gradientBright_));
    else if (gradientBright_ < 0)
        Gradient()->SetStartColor(ColorDarker(color, -gradientBright_));
}

void TPieSeries::DrawPoint(int index) {
    // Circles under 5 pixels either way and grouped points draw nothing.
    if (CircleWidth() < 5 || CircleHeight() < 5 || IsGrouped(index))
        return;
    TCustomChart* chart = Chart();
    if (chart == nullptr)
        return;
    TCanvas3D& canvas = *chart->DrawCanvas();
    const TColor color = SliceColor(index);
    // A clNone colour leaves a clear brush and sets no gradient, which PaintSlice detects through
    // the brush style.
    if (color == clNone) {
        canvas.Brush()->SetStyle(bsClear);
    } else {
        // The series brush in the slice's pattern, applied as one: the hatch lies on the circle's
        // back colour, and a hatch of that very colour turns black (white on black). The pattern
        // goes on a copy: the series brush keeps its style, which a type change hands on to the
        // series that takes this one's place.
        TChartBrush slice;
        slice.Assign(Brush());
        slice.SetStyle(SlicePattern(index));
        chart->SetCanvasBrush(color, &slice, CircleBackColorInUse());
        if (Gradient()->Visible())
            SetSliceGradient(color);
    }
    SetSlicePen(index);
    PaintSlice(index);
}

void TPieSeries::PaintSlice(int index) {
    TCanvas3D& canvas = *ParentChart()->ChartCanvas();
    // Screen Y grows downwards, so the explode offset's Y is subtracted here and in every point
    // below.
    const TSliceAngle a = Angles()[static_cast<std::size_t>(index)];
    const TPoint offset = ExplodeOffset(index);
    const int cx = CircleXCenter() + offset.X;
    const int cy = CircleYCenter() - offset.Y;
    // A slice of no colour (a clear brush) takes no gradient: its colours are another slice's.
    const bool coloured = canvas.Brush()->Style() != bsClear;
    if (ParentChart()->View3D()) {
        canvas.PieSliceSolid(cx, cy, XRadius(), YRadius(), StartZ(), SliceDepth(index),
                             a.Start + Rotation(), a.End + Rotation(), dark3D_, explodedDrawing_,
                             DonutPercent(),
                             Gradient()->Visible() && coloured ? Gradient() : nullptr);
        return;
    }
    if (DonutPercent() > 0) {
        // Donut sectors of zero value are skipped in 2D.
        if (YValues()->ValueAt(index) != 0)
            canvas.RingSector(cx, cy, XRadius(), YRadius(), a.Start + Rotation(),
                              a.End + Rotation(), DonutPercent());
        return;
    }
    TPoint p3 = AngleToPos(a.Start, XRadius(), YRadius());
    TPoint p5 = AngleToPos(a.End, XRadius(), YRadius());
    // Coinciding ends mean either an empty slice, which is skipped, or a full turn, which is
    // drawn. A full turn means a lone point, or a slice spanning more than 1 radian as when one of
    // several points holds the whole total; a slice from 0 to 0 in a 3-point pie is skipped.
    if (p3 == p5 && Count() != 1 && !(Count() > 1 && a.End - a.Start > 1))
        return;
    p3 = {p3.X + offset.X, p3.Y - offset.Y};
    p5 = {p5.X + offset.X, p5.Y - offset.Y};
    const TRect r{CircleRect().Left + offset.X, CircleRect().Top - offset.Y,
                  CircleRect().Right + offset.X, CircleRect().Bottom - offset.Y};
    canvas.Pie(r.Left, r.Top, r.Right, r.Bottom, p3.X, p3.Y, p5.X, p5.Y);
}

std::vector<int> TPieSeries::SortedForDepth() const {
    // size is the sweep in radians, and each key is the angular distance from a quarter of the
    // sweep, measured the shorter way round. For a full 360 sweep with middles at 90, 180 and 300
    // degrees, the keys are 0, 90 and 150 (300 - 90 = 210 is past 180, so 360 - 210), which gives
    // the draw order 90, 180, 300.
    const double size = angleSize_ * std::numbers::pi / 180;
    const double quarter = size / 4;
    std::vector<std::pair<double, int>> keyed;
    // A FirstVisibleIndex of -1 leaves the list empty.
    for (int i = FirstVisibleIndex(); i >= 0 && i <= LastVisibleIndex(); ++i) {
        double m = angles_[static_cast<std::size_t>(i)].Middle + Rotation();
        if (m > size)
            m -= size;
        double d = 0;
        if (m <= quarter)
            d = quarter - m;
        else if (m - quarter <= std::numbers::pi)
            d = m - quarter;
        else
            d = size - (m - quarter);
        keyed.push_back({d, i});
    }
    // The stable sort keeps index order between slices at equal distance.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

void TPieSeries::DrawVisiblePoints() {
    // Cleared first, so the order is empty when nothing is drawn.
    drawOrder_.clear();
    if (FirstVisibleIndex() < 0 || ParentChart() == nullptr)
        return;
    TCanvas3D& canvas = *ParentChart()->ChartCanvas();
    // The biggest slice is exploded before the search, so its offset counts; ties keep the lowest
    // index because the test is strict.
    ExplodeBiggestSlice();
    int widest = -1;
    for (int i = FirstVisibleIndex(); i <= LastVisibleIndex(); ++i)
        if (exploded_.Value(i) > 0 && (widest < 0 || exploded_.Value(i) > exploded_.Value(widest)))
            widest = i;
    // Called with its result unused before angles_ is read directly by SortedForDepth.
    Angles();
    explodedDrawing_ = widest >= 0 || heights_.Count() > 0;
    if (widest >= 0) {
        const TPoint offset = ExplodeOffset(widest);
        TRect r = CircleRect();
        // Each side gives up half the offset, so the circle shrinks by the full offset on each
        // axis; an offset of (20, -10) narrows it by 10 left and right and by 5 top and bottom.
        // ApplyRadii then brings the radii in line with the new rectangle.
        r.Left += std::abs(offset.X) / 2;
        r.Right -= std::abs(offset.X) / 2;
        r.Top += std::abs(offset.Y) / 2;
        r.Bottom -= std::abs(offset.Y) / 2;
        SetCircleRect(r);
        ApplyRadii();
    }
    if (Shadow()->Visible() && (Shadow()->HorizSize() != 0 || Shadow()->VertSize() != 0))
        Shadow()->DrawEllipseShadow(canvas, CircleRect(), EndZ() - 10);
    // Slices of their own heights stand apart as exploded ones do: only a whole pie of one
    // depth with nothing apart keeps the index order.
    const bool whole = !explodedDrawing_ && angleSize_ == 360 && DonutPercent() == 0;
    // Slices are sorted only in 3D and on a canvas that does not render true 3D.
    const bool sorted = ParentChart()->View3D() && !whole && !canvas.RendersTrue3D();
    if (!sorted) {
        for (int i = FirstVisibleIndex(); i <= LastVisibleIndex(); ++i)
            drawOrder_.push_back(i);
    } else {
        drawOrder_ = SortedForDepth();
    }
    // Painted back to front, a cut pie shows the cut faces of its first and last slices.
    const bool cutFaces = sorted && widest < 0 && !explodedDrawing_;
    for (int i : drawOrder_) {
        TSliceGroup group(canvas, i);
        // Only the first and last visible slices get the exploded flag, and only for their own
        // DrawPoint; the saved value is restored after each one.
        const bool edge = cutFaces && (i == FirstVisibleIndex() || i == LastVisibleIndex());
        const bool saved = explodedDrawing_;
        explodedDrawing_ = saved || edge;
        DrawPoint(i);
        explodedDrawing_ = saved;
    }
    // The other slice's legend comes after all slices.
    DrawOtherLegend();
}

void TPieSeries::DrawOtherLegend() {
    TChartLegend* legend = otherSlice_->LegendIfAny();
    TCustomChart* chart = Chart();
    if (legend == nullptr || !legend->Visible() || chart == nullptr)
        return;
    // The scope gives back the legend being drawn and the plot room once the legend is drawn.
    TOwnLegendScope scope(*chart, *legend);
    legend->Draw();
}

void TPieSeries::DrawLegendShape(int index, const TRect& rect) {
    // Without a gradient, or for index -1 or a clNone slice, the base symbol stays as drawn.
    // Otherwise it is refilled with the slice's gradient and framed with a clear brush, so only
    // the outline is added.
    TCircledSeries::DrawLegendShape(index, rect);
    if (!Gradient()->Visible() || ParentChart() == nullptr || index < 0)
        return;
    const TColor color = SliceColor(index);
    if (color == clNone)
        return;
    TCanvas3D& canvas = *ParentChart()->ChartCanvas();
    SetSliceGradient(color);
    Gradient()->Fill(canvas, rect, 0);
    SetSlicePen(index);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TPieSeries::PrepareLegendBrush(int index, TColor& backColor, TBrushStyle& style) {
    TCircledSeries::PrepareLegendBrush(index, backColor, style);
    // The slice pen is set only for real slices, while the style always comes from SlicePattern,
    // which is solid for -1.
    if (ParentChart() != nullptr && index >= 0)
        SetSlicePen(index);
    style = SlicePattern(index);
}

// ---- marks --------------------------------------------------------------------------------------

void TPieSeries::PointPixels(int index, int& x, int& y) {
    // A slice with angles is placed at its middle angle on the exploded radius; any other index
    // falls back to the base.
    if (index >= 0 && index < static_cast<int>(angles_.size())) {
        int rx = 0, ry = 0;
        ExplodedRadius(index, rx, ry);
        const TPoint p = AngleToPos(angles_[static_cast<std::size_t>(index)].Middle, rx, ry);
        x = p.X;
        y = p.Y;
        return;
    }
    TCircledSeries::PointPixels(index, x, y);
}

void TPieSeries::PlaceMarkLeg(TSeriesMarkPosition& p, int centreX) const {
    const int leg = pieMarks_->LegSize();
    // A leg of 0 clears the mid point, so the callout is a straight arrow.
    if (leg == 0) {
        p.MidPointUsed = false;
        p.MidPoint = {};
        return;
    }
    int legX = 0;
    // Right half: if the arrow runs less than the leg, the bend goes at ArrowFrom and the mark
    // moves out by the leg. With from.X 100, to.X 110 and leg 20, 90 < 100, so legX is 100, to.X
    // becomes 130 and Left grows by 20.
    if (p.ArrowTo.X > centreX) {
        if (p.ArrowTo.X - leg < p.ArrowFrom.X) {
            legX = p.ArrowFrom.X;
            p.ArrowTo.X += leg;
            p.Left += leg;
        } else {
            legX = p.ArrowTo.X - leg;
        }
    } else if (p.ArrowTo.X + leg > p.ArrowFrom.X) {
        legX = p.ArrowFrom.X;
        p.ArrowTo.X = p.ArrowFrom.X - leg;
        p.Left = p.ArrowTo.X - p.Width;
    } else {
        legX = p.ArrowTo.X + leg;
    }
    p.MidPoint = {legX, p.ArrowTo.Y};
    p.MidPointUsed = true;
}

void TPieSeries::DrawPointMark(int index, const std::string& text, TSeriesMarkPosition& position) {
    // Angles() is called here before angles_ is read below.
    if (IsGrouped(index) || index >= static_cast<int>(Angles().size()))
        return;
    int rx = 0, ry = 0;
    ExplodedRadius(index, rx, ry);
    double angle = angles_[static_cast<std::size_t>(index)].Middle;
    // A canvas that renders true 3D turns the marks round with its slices, at their front.
    if (ParentChart()->ChartCanvas()->RendersTrue3D()) {
        angle += 3 * std::numbers::pi / 2;
        Marks()->SetZPosition(StartZ());
    } else {
        Marks()->SetZPosition(SliceDepth(index));
    }
    const int length = Marks()->Callout()->Length();
    const int distance = Marks()->Callout()->Distance();
    position.ArrowFix = true;
    // ArrowFrom starts distance pixels beyond the rim and ArrowTo is length pixels further out:
    // with rx 100, distance 5 and length 10, the radii are 105 and 115.
    position.ArrowTo = AngleToPos(angle, rx + length + distance, ry + length + distance);
    position.ArrowFrom = AngleToPos(angle, rx + distance, ry + distance);
    const int cx = CircleXCenter();
    const int cy = CircleYCenter();
    // The mark goes right of the arrow end on the right half and left of it on the left, below it
    // on the lower half and above it on the upper.
    position.Left =
        position.ArrowTo.X > cx ? position.ArrowTo.X : position.ArrowTo.X - position.Width;
    position.Top =
        position.ArrowTo.Y > cy ? position.ArrowTo.Y : position.ArrowTo.Y - position.Height;
    if (pieMarks_->VertCenter())
        position.ArrowTo.Y += position.ArrowTo.Y > cy ? position.Height / 2 : -position.Height / 2;
    PlaceMarkLeg(position, cx);
    // Overlap is checked against the marks from the first visible one up to this one.
    if (autoMarkPosition_)
        Marks()->AvoidOverlap(FirstVisibleIndex(), index, position);
    TCircledSeries::DrawPointMark(index, text, position);
}

// ---- the slice under the mouse ------------------------------------------------------------------

bool TPieSeries::HitSlice(int index, int x, int y) {
    const TSliceAngle a = angles_[static_cast<std::size_t>(index)];
    const TPoint offset = ExplodeOffset(index);
    TCanvas3D* canvas = ParentChart() != nullptr ? ParentChart()->ChartCanvas() : nullptr;
    const int z = EndZ();
    auto place = [&](TPoint p) {
        p = {p.X + offset.X, p.Y - offset.Y};
        return canvas != nullptr && ParentChart()->View3D() ? canvas->Project(p.X, p.Y, z) : p;
    };
    TPointList polygon;
    polygon.reserve(32);
    // Polygon: rim point at Start, then the centre, then 30 rim points walking back from End by
    // span / 30. The last is Start + step, and the polygon closes back to the first point. All
    // points take the explode offset and, in 3D, a projection at EndZ.
    polygon.push_back(place(AngleToPos(a.Start, XRadius(), YRadius())));
    polygon.push_back(place({CircleXCenter(), CircleYCenter()}));
    const double step = (a.End - a.Start) / 30;
    for (int k = 0; k < 30; ++k)
        polygon.push_back(place(AngleToPos(a.End - k * step, XRadius(), YRadius())));
    return InsidePolygon(polygon, x, y);
}

int TPieSeries::PointAt(int x, int y) {
    // A hit from the base class takes precedence.
    const int base = TCircledSeries::PointAt(x, y);
    if (base != -1)
        return base;
    if (angles_.empty())
        return -1;
    // n is capped by angles_.size(), so a count beyond the computed angles is never read. The
    // first non-grouped slice hit, in index order, wins.
    const int n = std::min(Count(), static_cast<int>(angles_.size()));
    for (int i = 0; i < n; ++i)
        if (!IsGrouped(i) && HitSlice(i, x, y))
            return i;
    return -1;
}
