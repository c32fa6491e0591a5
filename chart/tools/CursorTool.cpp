/*
 * Keeps a movable chart cursor whose place is held as a pair of axis values, with its pixel place
 * derived from them. After each chart drawing, ChartToolEvent recomputes the pixels from the
 * values and paints the cursor in exclusive-or mode over the finished image. A mouse move while
 * dragging or following first paints at the old place to erase it, then turns the mouse pixels
 * into values, optionally snaps them to the series, recomputes the pixels and paints again.
 * HitPart decides what a press grabs: mouse-down stores it in dragPart_, moves use it, and
 * mouse-up clears it.
 */
#include "chart/tools/CursorTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/tools/ToolDrawing.h"
#include "chart/tools/ToolTexts.h"
#include "chart/tools/VisiblePoints.h"
#include "platform/graphics/Cursors.h"

#include <cmath>
#include <cstdlib>

TCursorTool::TCursorTool(TComponent* owner) : TPlotCustomToolSeries(owner) {}

// Painting sets the brush to clear and draws with the pen alone, so Brush is hidden. The defaults
// given here match the fields' initial values, so untouched settings are not stored.
void TCursorTool::DeclareProperties(TPropertyList& p) {
    using T = TCursorTool;
    p.Hide("Brush");
    p.Add("ClickTolerance", &T::ClickTolerance, &T::SetClickTolerance).Default(3);
    p.Add("FollowMouse", &T::FollowMouse, &T::SetFollowMouse).Default(false);
    p.Add("HorizSize", &T::HorizSize, &T::SetHorizSize).Default(0);
    p.Add("Pen", &T::Pen, &T::SetPen);
    p.Add("ScopeSize", &T::ScopeSize, &T::SetScopeSize).Default(4);
    p.Add("ScopeStyle", &T::ScopeStyle, &T::SetScopeStyle).Default(scsRectangle);
    p.Add("Snap", &T::Snap, &T::SetSnap).Default(false);
    p.Add("SnapStyle", &T::SnapStyle, &T::SetSnapStyle).Default(snapDefault);
    p.Add("Style", &T::Style, &T::SetStyle).Default(cssBoth);
    p.Add("UseSeriesZ", &T::UseSeriesZ, &T::SetUseSeriesZ).Default(false);
    p.Add("VertSize", &T::VertSize, &T::SetVertSize).Default(0);
    p.Add("OnChange", &T::OnChange);
    p.Add("OnSnapChange", &T::OnSnapChange);
}

// The pixel place, drag state and last snap index are not copied. A target that has been drawn
// before recomputes its pixels from the copied values at its next drawing.
void TCursorTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCursorTool*>(source)) {
        boundByPlotRect_ = other->boundByPlotRect_;
        xValue_ = other->xValue_;
        yValue_ = other->yValue_;
        clickTolerance_ = other->clickTolerance_;
        followMouse_ = other->followMouse_;
        horizSize_ = other->horizSize_;
        scopeSize_ = other->scopeSize_;
        scopeStyle_ = other->scopeStyle_;
        snap_ = other->snap_;
        snapStyle_ = other->snapStyle_;
        style_ = other->style_;
        useSeriesZ_ = other->useSeriesZ_;
        vertSize_ = other->vertSize_;
    }
    TPlotCustomToolSeries::Assign(source);
}

// Repaints so that the new chart draws the cursor through ChartToolEvent.
void TCursorTool::SetParentChart(TChartHost* chart) {
    TPlotCustomToolSeries::SetParentChart(chart);
    Repaint();
}

// lastSnapIndex_ goes back to -1, so the next snap on the new series always fires OnSnapChange.
// While the component is loading, snapping is skipped, which keeps the stored XValue and YValue as
// they were read.
void TCursorTool::SetSeries(TChartSeries* value) {
    TPlotCustomToolSeries::SetSeries(value);
    lastSnapIndex_ = -1;
    if (value != nullptr && !ComponentState().Contains(csLoading)) {
        SnapToSeries();
        Repaint();
    }
}

// The style decides which values a snap may move and how FindNearestIndex measures distance, so
// the snap is redone.
void TCursorTool::SetStyle(TCursorToolStyle value) {
    if (value == style_)
        return;
    style_ = value;
    SnapToSeries();
    Repaint();
}

std::string TCursorTool::ToolTitleText() const {
    return ToolText(ttCursorTitle);
}

std::string TCursorTool::ToolSummaryText() const {
    return ToolText(ttCursorSummary);
}

// Passes both the pixel place and the axis values. valueIndex is -1 when no snap took place.
void TCursorTool::DoChange(int valueIndex) {
    if (OnChange)
        OnChange(this, cursorX_, cursorY_, xValue_, yValue_, Series(), valueIndex);
}

// ---- positions ----------------------------------------------------------------------------------

int TCursorTool::DepthZ() const {
    // The series' start depth when UseSeriesZ is on and a series is set; otherwise 0, the front
    // plane.
    return useSeriesZ_ && Series() != nullptr ? Series()->StartZ() : 0;
}

// Unproject rewrites the local copies x and y. Without UseSeriesZ, or without a canvas, the point
// comes back unchanged.
TPoint TCursorTool::DepthMapped(int x, int y) const {
    if (useSeriesZ_) {
        if (TCustomAxisPanel* panel = Panel(); panel != nullptr && panel->DrawCanvas() != nullptr)
            panel->DrawCanvas()->Unproject(x, y, DepthZ());
    }
    return {x, y};
}

// Dragging the vertical line changes only the X value and dragging the horizontal line only the Y
// value. With curNone (following the mouse) or curCrossing, both values change.
void TCursorTool::ValuesFromPixels(int x, int y) {
    const TPoint p = DepthMapped(x, y);
    if (dragPart_ != curVertLine)
        yValue_ = VertAxisOf()->PixelToValue(p.Y);
    if (dragPart_ != curHorizLine)
        xValue_ = HorizAxisOf()->PixelToValue(p.X);
}

void TCursorTool::PixelsFromValues() {
    TChartAxis* horiz = HorizAxisOf();
    TChartAxis* vert = VertAxisOf();
    // -1 marks a cursor not yet placed. It goes to the middle of the axes: for a horizontal axis
    // from pixel 40 to 440, cursorX_ = 240. Its values are read from there and snapped, the pixels
    // are taken again from the snapped values, and OnChange reports the first place.
    if (cursorX_ == -1 || cursorY_ == -1) {
        cursorX_ = (horiz->StartPixel() + horiz->EndPixel()) / 2;
        cursorY_ = (vert->StartPixel() + vert->EndPixel()) / 2;
        ValuesFromPixels(cursorX_, cursorY_);
        const int index = SnapToSeries();
        cursorX_ = horiz->PixelOf(xValue_);
        cursorY_ = vert->PixelOf(yValue_);
        DoChange(index);
        return;
    }
    // Recomputed on every drawing, so the cursor follows zooms and scrolls.
    cursorX_ = horiz->PixelOf(xValue_);
    cursorY_ = vert->PixelOf(yValue_);
}

// Returns -1 without a series or without visible points. Only the visible range first..last is
// searched.
int TCursorTool::FindNearestIndex(TCursorToolStyle style) const {
    TChartSeries* series = Series();
    if (series == nullptr)
        return -1;
    int first = 0;
    int last = -1;
    if (!VisiblePointRange(*series, first, last))
        return -1;
    // byY measures only the vertical gap, byX only the horizontal gap, and neither gives the
    // straight-line distance. Example: the cursor is at (5, 10) and the points are (4, 30) and (9,
    // 11). Straight-line distances are 20.02 and 4.12, so index 1 wins. With byX the gaps are 1
    // and 4, so index 0 wins.
    const bool byY =
        snapStyle_ == snapHorizontal || (snapStyle_ == snapDefault && style == cssHorizontal);
    const bool byX =
        snapStyle_ == snapVertical || (snapStyle_ == snapDefault && style == cssVertical);
    int best = -1;
    // -1 means no candidate yet; real distances are never negative.
    double bestDistance = -1;
    for (int i = first; i <= last; ++i) {
        const double dx = xValue_ - series->XValueAt(i);
        const double dy = yValue_ - series->YValueAt(i);
        // Measured in axis values: the two directions are not scaled to pixels.
        const double d = byY ? std::fabs(dy) : byX ? std::fabs(dx) : std::sqrt(dx * dx + dy * dy);
        // A strict comparison, so an equal distance keeps the earlier, lower index.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Returns -1, leaving the values alone, when Snap is off, when there is no series, or when no
// point is visible.
int TCursorTool::SnapToSeries() {
    if (Series() == nullptr || !snap_)
        return -1;
    const int index = FindNearestIndex(style_);
    if (index == -1)
        return -1;
    // A vertical-line cursor snaps only its X value and a horizontal-line cursor only its Y value.
    // Both, scope and scope-only cursors take both values of the point.
    if (style_ != cssVertical)
        yValue_ = Series()->YValueAt(index);
    if (style_ != cssHorizontal)
        xValue_ = Series()->XValueAt(index);
    return index;
}

// ---- bounds and hits ----------------------------------------------------------------------------

TRect TCursorTool::AxisBounds() const {
    // An empty rectangle without a panel. With boundByPlotRect_ the plot rectangle is returned and
    // OnAxisBounds is not consulted.
    TCustomAxisPanel* panel = Panel();
    if (panel == nullptr)
        return {};
    if (boundByPlotRect_)
        return panel->PlotRect();
    TChartAxis* horiz = HorizAxisOf();
    TChartAxis* vert = VertAxisOf();
    TRect r{horiz->StartPixel(), vert->StartPixel(), horiz->EndPixel(), vert->EndPixel()};
    // The handler receives a non-const sender, hence the const_cast. It may change r in place.
    if (OnAxisBounds)
        OnAxisBounds(const_cast<TCursorTool*>(this), r);
    return r;
}

// Example: with horizSize_ = 20 and x = 100, Left = 80 and Right = 120. With vertSize_ = 0, the
// top and bottom stay at the full axis bounds.
TRect TCursorTool::CursorBounds(int x, int y, bool limited) const {
    TRect r = AxisBounds();
    if (limited) {
        if (horizSize_ != 0) {
            r.Left = x - horizSize_;
            r.Right = x + horizSize_;
        }
        if (vertSize_ != 0) {
            r.Top = y - vertSize_;
            r.Bottom = y + vertSize_;
        }
    }
    return r;
}

bool TCursorTool::IsInBounds(int x, int y, bool limited) const {
    const TPoint p = DepthMapped(x, y);
    const TRect r = CursorBounds(p.X, p.Y, limited);
    // All four edges count as inside.
    return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}

TCursorPart TCursorTool::HitPart(int x, int y) const {
    // Nothing is hit outside the limited bounds or without a panel. The mouse point and the cursor
    // are both depth-mapped, so they are compared in the same plane.
    if (Panel() == nullptr || !IsInBounds(x, y, true))
        return curNone;
    const TPoint at = DepthMapped(x, y);
    const TPoint cursor = DepthMapped(cursorX_, cursorY_);
    const bool onHoriz = std::abs(at.Y - cursor.Y) <= clickTolerance_;
    const bool onVert = std::abs(at.X - cursor.X) <= clickTolerance_;
    // The crossing is tested first, so a point near both lines of a two-line style grabs both.
    // Example: with tolerance 3, cursor (100, 50) and mouse (102, 120), only onVert holds, giving
    // curVertLine.
    if ((style_ == cssBoth || style_ == cssScope || style_ == cssScopeOnly) && onHoriz && onVert)
        return curCrossing;
    if (style_ != cssVertical && onHoriz)
        return curHorizLine;
    if (style_ != cssHorizontal && onVert)
        return curVertLine;
    return curNone;
}

// ---- painting -----------------------------------------------------------------------------------

void TCursorTool::PaintXor(TCanvas3D& canvas) {
    TCustomAxisPanel* panel = Panel();
    // The pen colour comes from InvertingPenColor, made for exclusive-or drawing over this panel.
    canvas.SelectXorPen(Pen(), InvertingPenColor(canvas, Pen()->Color(), *panel, pmXor));
    canvas.Brush()->SetStyle(bsClear);
    {
        // The scope restores the previous pen mode when it closes, before the canvas is marked as
        // changed.
        TPenModeScope xorMode(canvas, pmXor);
        DrawXorStyle(canvas);
    }
    canvas.MarkChanged();
}

void TCursorTool::DrawXorStyle(TCanvas3D& canvas) {
    TCustomAxisPanel* panel = Panel();
    // The limited bounds give lines of HorizSize or VertSize pixels each way around the cursor, or
    // lines across the whole bounds when a size is 0.
    const TRect r = CursorBounds(cursorX_, cursorY_, true);
    const bool view3D = panel->View3D();
    const int z = DepthZ();
    const auto horizontal = [&] {
        if (view3D)
            canvas.HorizontalLineAtDepth(r.Left, r.Right, cursorY_, z);
        else
            canvas.HorizontalLine(r.Left, r.Right, cursorY_);
    };
    const auto vertical = [&] {
        if (view3D)
            canvas.VerticalLineAtDepth(cursorX_, r.Top, r.Bottom, z);
        else
            canvas.VerticalLine(cursorX_, r.Top, r.Bottom);
    };
    switch (style_) {
    case cssHorizontal:
        horizontal();
        break;
    case cssVertical:
        vertical();
        break;
    case cssBoth:
        horizontal();
        vertical();
        break;
    case cssScope:
        // The marker is drawn first and the full lines after it, across its gap.
        DrawScope(canvas, view3D, z);
        horizontal();
        vertical();
        break;
    case cssScopeOnly:
        DrawScope(canvas, view3D, z);
        break;
    }
}

void TCursorTool::DrawScope(TCanvas3D& canvas, bool view3D, int z) {
    const int x = cursorX_;
    const int y = cursorY_;
    const int s = scopeSize_;
    const int h = horizSize_;
    const int v = vertSize_;
    const auto hline = [&](int x0, int x1, int at) {
        if (view3D)
            canvas.HorizontalLineAtDepth(x0, x1, at, z);
        else
            canvas.HorizontalLine(x0, x1, at);
    };
    const auto vline = [&](int at, int y0, int y1) {
        if (view3D)
            canvas.VerticalLineAtDepth(at, y0, y1, z);
        else
            canvas.VerticalLine(at, y0, y1);
    };
    const auto rectangle = [&](const TRect& r) {
        if (view3D)
            canvas.RectangleAtDepth(r, z);
        else
            canvas.Rectangle(r);
    };
    // The camera style draws a box of half-size h+s by v+s with a small cross of arm s inside it,
    // and none of the arms below.
    if (scopeStyle_ == scsCamera) {
        rectangle({x - h - s, y - v - s, x + h + s, y + v + s});
        hline(x - s, x + s, y);
        vline(x, y - s, y + s);
        return;
    }
    // Arms run from s to h+s (or v+s) out from the centre, leaving the centre box free. Example: s
    // = 4, h = 10, x = 100 gives arms from 86 to 96 and from 104 to 114, with the box from 96 to
    // 104.
    hline(x - h - s, x - s, y);
    hline(x + s, x + h + s, y);
    vline(x, y - v - s, y - s);
    vline(x, y + s, y + v + s);
    const TRect box{x - s, y - s, x + s, y + s};
    switch (scopeStyle_) {
    case scsRectangle:
        rectangle(box);
        break;
    case scsCircle: {
        // An outline of whole-pixel points: the canvas' curved ellipse may come out a pixel
        // different between the chart's drawing and a drawing into the buffer, which would
        // leave traces when the cursor is drawn away.
        const TPointList circle = EllipseOutline(box);
        if (view3D)
            canvas.PolygonAtDepth(circle, z);
        else
            canvas.Polygon(circle);
        break;
    }
    case scsDiamond: {
        const TPointList diamond{{x - s, y}, {x, y - s}, {x + s, y}, {x, y + s}};
        if (view3D)
            canvas.PolygonAtDepth(diamond, z);
        else
            canvas.Polygon(diamond);
        break;
    }
    // The empty style keeps only the four arms.
    case scsEmpty:
    case scsCamera:
        break;
    }
}

void TCursorTool::PaintXorOverBuffer() {
    // Between repaints the cursor goes into the back buffer. A second call at an unchanged place
    // takes it away again.
    if (TCustomAxisPanel* panel = Panel())
        DrawOverChart(*panel, false, [this](TCanvas3D& canvas) { PaintXor(canvas); });
}

void TCursorTool::ChartToolEvent(TChartToolEventKind kind) {
    TPlotCustomToolSeries::ChartToolEvent(kind);
    TCustomAxisPanel* panel = Panel();
    // Only after a finished drawing, which has already painted over any earlier cursor, so a
    // single paint shows it.
    if (kind != ctkAfterDraw || panel == nullptr)
        return;
    PixelsFromValues();
    DrawOverChart(*panel, true, [this](TCanvas3D& canvas) { PaintXor(canvas); });
}

// ---- the mouse ----------------------------------------------------------------------------------

void TCursorTool::MouseMoved(int x, int y) {
    TCustomAxisPanel* panel = Panel();
    // Dragging or following works only inside the unlimited bounds. The first paint erases the
    // cursor at its old pixels, so it must come before PixelsFromValues moves them.
    if ((dragPart_ != curNone || followMouse_) && IsInBounds(x, y, false)) {
        PaintXorOverBuffer();
        ValuesFromPixels(x, y);
        const int index = SnapToSeries();
        PixelsFromValues();
        PaintXorOverBuffer();
        DoChange(index);
        // OnSnapChange fires only when the snapped index differs from the last one, including a
        // change to or from -1.
        if (OnSnapChange && index != lastSnapIndex_)
            OnSnapChange(this, cursorX_, cursorY_, xValue_, yValue_, Series(), index);
        lastSnapIndex_ = index;
        return;
    }
    const TCursorPart part = HitPart(x, y);
    if (part == curHorizLine)
        panel->SetChartCursor(crVSplit);
    else if (part == curVertLine)
        panel->SetChartCursor(crHSplit);
    else if (part == curCrossing)
        panel->SetChartCursor(crSizeAll);
    // Over a part of the cursor the mouse shape is set and the move is marked as handled, so
    // nothing else acts on it.
    panel->MouseCancelled = part != curNone;
}

void TCursorTool::ChartMouseEvent(int kind, TMouseButton, TShiftState, int x, int y) {
    TCustomAxisPanel* panel = Panel();
    if (panel == nullptr)
        return;
    switch (kind) {
    case kMouseDown:
        // With FollowMouse a press starts no drag; the cursor already moves with every mouse move.
        // Any button counts.
        if (!followMouse_) {
            dragPart_ = HitPart(x, y);
            if (dragPart_ != curNone)
                panel->MouseCancelled = true;
        }
        break;
    case kMouseMove:
        MouseMoved(x, y);
        break;
    case kMouseUp:
        dragPart_ = curNone;
        break;
    default:
        break;
    }
}
