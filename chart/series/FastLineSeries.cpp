/*
 * Draws a series as one polyline, keeping the last screen position reached in lastX_ and lastY_.
 * DrawVisiblePoints seeds that position from the point before the visible range, and DrawPoint
 * then extends the line one point at a time. ShouldDraw decides, for nulls and for the points
 * after them, whether the pen draws or only moves. With AutoRepaint off, PointAdded hands over to
 * AppendSegment, which seeds the same state with the previous point and draws just the new segment
 * over the chart's back buffer. Margins reserve room for the pen width, and PointAt tests points
 * and segments in screen pixels.
 */
#include "chart/series/FastLineSeries.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/ChartTypes.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/util/HitTests.h"

#include <algorithm>

TFastLineSeries::TFastLineSeries(TComponent* owner) : TCustomLineSeries(owner) {
    // Nulls default to tnIgnore, which matches the default declared for the TreatNulls property.
    allowSinglePoint_ = false;
    drawBetweenPoints_ = true;
    SetTreatNulls(tnIgnore);
}

// Defaults declared here match the member initialisers and the constructor, so only changed values
// are stored.
void TFastLineSeries::DeclareProperties(TPropertyList& p) {
    using S = TFastLineSeries;
    // One colour for the whole line.
    for (const char* name : {"Brush", "ColorEachPoint", "ColorSource"})
        p.Hide(name);
    p.Add("AutoRepaint", &S::AutoRepaint, &S::SetAutoRepaint).Default(true);
    p.Add("DrawAllPoints", &S::DrawAllPoints, &S::SetDrawAllPoints).Default(true);
    p.Add("IgnoreNulls", &S::IgnoreNulls, &S::SetIgnoreNulls).Default(true);
    p.Add("InvertedStairs", &S::InvertedStairs, &S::SetInvertedStairs).Default(false);
    p.Add("LinePen", &S::LinePen, &S::SetLinePen);
    p.Add("Stairs", &S::Stairs, &S::SetStairs).Default(false);
    p.Add("TreatNulls", &S::TreatNulls, &S::SetTreatNulls).Default(tnIgnore);
}

void TFastLineSeries::Assign(TPersistent* source) {
    // The own flags are copied only from another fast line; the base Assign runs for any source
    // after them.
    if (auto* other = dynamic_cast<TFastLineSeries*>(source)) {
        autoRepaint_ = other->autoRepaint_;
        drawAllPoints_ = other->drawAllPoints_;
        ignoreNulls_ = other->ignoreNulls_;
        invertedStairs_ = other->invertedStairs_;
        stairs_ = other->stairs_;
    }
    TCustomLineSeries::Assign(source);
}

// Setting the series colour from the pen also makes that colour the pen's default, through
// SetSeriesColor.
void TFastLineSeries::SetLinePen(TChartPen* value) {
    TCustomLineSeries::SetLinePen(value);
    SetSeriesColor(LinePen()->Color());
}

void TFastLineSeries::SetSeriesColor(TColor value) {
    TCustomLineSeries::SetSeriesColor(value);
    // The line's colour is stored against the series colour, which a description gives it first:
    // a pen set apart from the series (black included) comes back so.
    LinePen()->SetDefaultColor(value);
}

// Integer division: width 1 gives 1 - (-1)/2 = 1 - 0 = 1, width 4 gives 4 - 1 = 3, and width 10
// gives 10 - 4 = 6.
int TFastLineSeries::WidthMargin() const {
    const int w = LinePen()->Width();
    return w - (w - 2) / 2;
}

void TFastLineSeries::GetHorizMargins(int& left, int& right) {
    TCustomLineSeries::GetHorizMargins(left, right);
    left += WidthMargin();
    right += WidthMargin();
}

void TFastLineSeries::GetVertMargins(int& top, int& bottom) {
    TCustomLineSeries::GetVertMargins(top, bottom);
    top += WidthMargin();
    bottom += WidthMargin();
}

// ---- drawing ------------------------------------------------------------------------------------

TPoint TFastLineSeries::ScreenPosition(int index) const {
    // Uses the stored X and Y values directly through the axis conversions.
    return {XValueToPixel(XValues()->ValueAt(index)), YValueToPixel(YValues()->ValueAt(index))};
}

void TFastLineSeries::PrepareCanvas(TCanvas3D& canvas) {
    canvas.SelectPen(LinePen());
    // A clear brush and a transparent background keep the line from filling anything or painting
    // behind a dashed pen.
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(cbmTransparent);
}

void TFastLineSeries::MoveCanvas(TCanvas3D& canvas, TPoint p) {
    // In 3D the pen moves at the series' middle depth, the same depth DrawPoint draws at, so moves
    // and lines meet.
    if (ParentChart()->View3D())
        canvas.MoveToAtDepth(p.X, p.Y, MiddleZ());
    else
        canvas.MoveTo(p.X, p.Y);
}

void TFastLineSeries::DrawVisiblePoints() {
    const int first = FirstVisibleIndex();
    if (first < 0 || ParentChart() == nullptr)
        return;
    TCanvas3D& canvas = *ParentChart()->ChartCanvas();
    PrepareCanvas(canvas);
    // The pen starts at the point before the first visible one, so the segment entering the plot
    // is drawn too. When first is 0, the pen starts on point 0 itself, and the loop below begins
    // at first + 1.
    const TPoint start = ScreenPosition(first > 0 ? first - 1 : first);
    lastX_ = start.X;
    lastY_ = start.Y;
    MoveCanvas(canvas, start);
    if (first > 0)
        DrawPoint(first);
    const int last = LastVisibleIndex();
    for (int i = first + 1; i <= last; ++i)
        DrawPoint(i);
}

bool TFastLineSeries::ShouldDraw(int index, TPoint& p) const {
    // With IgnoreNulls on, every point, null or not, is drawn at its stored value.
    if (ignoreNulls_)
        return true;
    if (IsNull(index)) {
        switch (TreatNulls()) {
        case tnIgnore:
            return true;
        // The position is pulled back to the last drawn one, so the pen stays put and the next
        // real point joins across the gap.
        case tnSkip:
            p = {lastX_, lastY_};
            return false;
        // The pen moves to the null's position without drawing, which leaves a gap.
        case tnDontPaint:
            return false;
        }
        return false;
    }
    // After a gap the line starts again here.
    return !(TreatNulls() == tnDontPaint && index > 0 && IsNull(index - 1));
}

void TFastLineSeries::DrawPoint(int index) {
    TPoint p = ScreenPosition(index);
    // A point on the same pixel column as the last one drawn is left out when DrawAllPoints is
    // off. With it on, the point is left out only on the same pixel. For example, last (10,5) and
    // new (10,8) is drawn only with DrawAllPoints on. A point left out does not move lastX_ or
    // lastY_.
    if (p.X == lastX_ && (!drawAllPoints_ || p.Y == lastY_))
        return;
    TCanvas3D& canvas = *ParentChart()->ChartCanvas();
    if (!ShouldDraw(index, p)) {
        MoveCanvas(canvas, p);
    } else if (ParentChart()->View3D()) {
        const int z = MiddleZ();
        // Normal stairs first run along at the old height, and inverted stairs first run up or
        // down to the new height. The final line always ends at the point.
        if (stairs_) {
            if (invertedStairs_)
                canvas.LineToAtDepth(lastX_, p.Y, z);
            else
                canvas.LineToAtDepth(p.X, lastY_, z);
        }
        canvas.LineToAtDepth(p.X, p.Y, z);
    } else {
        if (stairs_) {
            if (invertedStairs_)
                canvas.LineTo(lastX_, p.Y);
            else
                canvas.LineTo(p.X, lastY_);
        }
        canvas.LineTo(p.X, p.Y);
    }
    // Also updated after a plain move, so the next segment starts from wherever the pen now is.
    lastX_ = p.X;
    lastY_ = p.Y;
}

void TFastLineSeries::PrepareLegendSymbol(TCanvas3D& canvas) {
    PrepareCanvas(canvas);
}

void TFastLineSeries::DrawPointMark(int index, const std::string& text,
                                    TSeriesMarkPosition& position) {
    Marks()->ApplyCallout(position);
    TCustomLineSeries::DrawPointMark(index, text, position);
}

void TFastLineSeries::DrawLegendShape(int, const TRect& rect) {
    if (ParentChart() == nullptr)
        return;
    TCanvas3D& canvas = *ParentChart()->ChartCanvas();
    PrepareLegendSymbol(canvas);
    // The symbol is a horizontal stroke through the middle of the legend rectangle, using the line
    // pen.
    const int y = (rect.Top + rect.Bottom) / 2;
    canvas.MoveTo(rect.Left, y);
    canvas.LineTo(rect.Right, y);
}

// ---- adding points ------------------------------------------------------------------------------

void TFastLineSeries::PointAdded(TChartSeries* sender, int index) {
    // With AutoRepaint on, the base class handles the new point. Off, the segment is drawn only
    // for an active series that has a chart.
    if (autoRepaint_) {
        TCustomLineSeries::PointAdded(sender, index);
        return;
    }
    if (ParentChart() != nullptr && Active())
        AppendSegment(index);
}

void TFastLineSeries::AppendSegment(int index) {
    // Only an axis panel chart has the back buffer this needs; with any other chart nothing is
    // drawn.
    auto* panel = dynamic_cast<TCustomAxisPanel*>(ParentChart());
    if (panel == nullptr)
        return;
    // For index 0 the segment runs from the point to itself.
    const TPoint from = ScreenPosition(index > 0 ? index - 1 : 0);
    const TPoint to = ScreenPosition(index);
    // The rectangle the segment may touch, stairs and pen width included, on the screen.
    TPoint corners[3] = {
        from, to, {invertedStairs_ ? from.X : to.X, invertedStairs_ ? to.Y : from.Y}};
    TCanvas3D& chartCanvas = *panel->ChartCanvas();
    if (panel->View3D())
        for (TPoint& c : corners)
            c = chartCanvas.Project(c.X, c.Y, MiddleZ());
    TRect area{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const TPoint& c : corners) {
        area.Left = std::min(area.Left, c.X);
        area.Top = std::min(area.Top, c.Y);
        area.Right = std::max(area.Right, c.X);
        area.Bottom = std::max(area.Bottom, c.Y);
    }
    const int pen = std::max(1, LinePen()->Width());
    // Grown by the pen width (at least 1) on each side, plus one more pixel on the right and
    // bottom. For example, a box (10,20)-(30,40) with pen 2 becomes (8,18)-(33,43).
    area = {area.Left - pen, area.Top - pen, area.Right + pen + 1, area.Bottom + pen + 1};
    // Without a valid back buffer this only asks for a full drawing.
    panel->DrawOverBuffer(area, [&](TCanvas3D& canvas) {
        // The destructor removes the plot clip when the lambda ends, also on an exception, whether
        // or not ClipPlot was called.
        struct TClip {
            TCustomAxisPanel& panel;
            ~TClip() { panel.RemovePlotClip(); }
        } clip{*panel};
        if (panel->ClipPoints())
            panel->ClipPlot();
        canvas.SelectPen(LinePen());
        // Seeding the last position with the previous point makes DrawPoint draw exactly the one
        // new segment, and leaves lastX_ and lastY_ at the new point.
        lastX_ = from.X;
        lastY_ = from.Y;
        MoveCanvas(canvas, from);
        DrawPoint(index);
    });
}

// ---- hit test -----------------------------------------------------------------------------------

int TFastLineSeries::PointAt(int x, int y) {
    const int first = FirstVisibleIndex();
    if (first < 0 || ParentChart() == nullptr)
        return -1;
    // In 3D the click goes through the canvas' Unproject at the middle depth, where the line is
    // drawn.
    if (ParentChart()->View3D())
        ParentChart()->ChartCanvas()->Unproject(x, y, MiddleZ());
    const TPoint at{x, y};
    TPoint previous{0, 0};
    for (int i = first; i <= LastVisibleIndex(); ++i) {
        TPoint p;
        PointPixels(i, p.X, p.Y);
        if (p == at)
            return i;
        // previous starts at (0,0) but is used only from the second visible point on. A segment
        // hit reports its first point.
        if (i > first) {
            if (!stairs_) {
                if (PointOnSegment(at, p, previous))
                    return i - 1;
            } else if (PointOnSegment(at, p, {p.X, previous.Y}) ||
                       PointOnSegment(at, {p.X, previous.Y}, previous)) {
                return i - 1;
            }
        }
        previous = p;
    }
    return -1;
}
