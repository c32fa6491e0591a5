/*
 * Draws a line across the plot at one value of its axis and lets the user drag it. LineValue picks
 * that value from style_: the axis minimum, centre or maximum, or the custom value_. DrawColorLine
 * draws the back parts before the series and the front parts after the chart, and HitLine tests a
 * point against the line inside the plot rectangle. A left press on the line starts a drag, and
 * each move sets a new value, clamped to the axis unless noLimitDrag_ is set. Without
 * dragRepaint_, a drag redraws only the line with an inverting pen mode instead of repainting the
 * chart.
 */
#include "chart/tools/ColorLineTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/tools/ToolDrawing.h"
#include "chart/tools/ToolTexts.h"
#include "platform/graphics/Cursors.h"

#include <cstdlib>
#include <utility>

namespace {

// A press or move closer than this to the line, across it, is on the line.
constexpr int kLineHitDistance = 3;

} // namespace

void TColorLineTool::DeclareProperties(TPropertyList& p) {
    using T = TColorLineTool;
    p.Hide("Brush");
    p.Add("AllowDrag", &T::AllowDrag, &T::SetAllowDrag).Default(true);
    p.Add("DragRepaint", &T::DragRepaint, &T::SetDragRepaint).Default(false);
    p.Add("Draw3D", &T::Draw3D, &T::SetDraw3D).Default(true);
    p.Add("DrawBehind", &T::DrawBehind, &T::SetDrawBehind).Default(false);
    p.Add("NoLimitDrag", &T::NoLimitDrag, &T::SetNoLimitDrag).Default(false);
    p.Add("Pen", &T::Pen, &T::SetPen);
    p.Add("Style", &T::Style, &T::SetStyle).Default(clCustom);
    p.Add("Value", &T::Value, &T::SetValue);
    p.Add("OnBeginDragLine", &T::OnBeginDragLine);
    p.Add("OnDragLine", &T::OnDragLine);
    p.Add("OnEndDragLine", &T::OnEndDragLine);
}

void TColorLineTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TColorLineTool*>(source)) {
        allowDrag_ = other->allowDrag_;
        dragRepaint_ = other->dragRepaint_;
        draw3D_ = other->draw3D_;
        drawBehind_ = other->drawBehind_;
        noLimitDrag_ = other->noLimitDrag_;
        style_ = other->style_;
        value_ = other->value_;
    }
    TPlotCustomToolAxis::Assign(source);
}

std::string TColorLineTool::ToolTitleText() const {
    return ToolText(ttColorLineTitle);
}

std::string TColorLineTool::ToolSummaryText() const {
    return ToolText(ttColorLineSummary);
}

void TColorLineTool::SetValue(double value) {
    // Any value set outside streaming turns the style to custom, so a set value replaces minimum,
    // centre or maximum.
    if (!ComponentState().Contains(csReading))
        style_ = clCustom;
    // During a drag without dragRepaint_, the field is written directly rather than through
    // SetField; the line is then moved by inverted drawing.
    if (!dragging_ || dragRepaint_)
        SetField(value_, value);
    else
        value_ = value;
}

TCustomAxisPanel* TColorLineTool::TargetChart() const {
    // An explicit target chart takes precedence over the panel; edge lines of a color band get
    // their chart this way.
    return targetChart_ != nullptr ? targetChart_ : Panel();
}

void TColorLineTool::ChildChanged(TObject* sender) {
    // With a target chart set, changes to child objects invalidate that chart instead of going the
    // usual way.
    if (targetChart_ != nullptr)
        targetChart_->Invalidate();
    else
        TPlotCustomToolAxis::ChildChanged(sender);
}

// ---- values -------------------------------------------------------------------------------------

double TColorLineTool::LineValue() const {
    const TChartAxis* axis = Axis();
    if (axis == nullptr)
        return value_;
    // Example: an axis from 10 to 30 gives 30, 20 or 10 for maximum, centre and minimum. Without
    // an axis, value_ is returned whatever the style.
    switch (style_) {
    case clMaximum:
        return axis->Maximum();
    case clCenter:
        return (axis->Maximum() + axis->Minimum()) * 0.5;
    case clMinimum:
        return axis->Minimum();
    case clCustom:
        break;
    }
    return value_;
}

double TColorLineTool::LimitValue(double value) const {
    const TChartAxis* axis = Axis();
    if (axis == nullptr)
        return value;
    // The swaps choose the two pixels that bound the value. On a horizontal axis that is not
    // inverted, lo is taken at StartPixel and hi at EndPixel; a vertical axis that is not inverted
    // takes the reverse. Inversion swaps either case again, and the value is then clamped between
    // the values at those pixels.
    int loPixel = axis->EndPixel();
    int hiPixel = axis->StartPixel();
    if (axis->Horizontal())
        std::swap(loPixel, hiPixel);
    if (axis->Inverted())
        std::swap(loPixel, hiPixel);
    const double lo = axis->PixelToValue(loPixel);
    const double hi = axis->PixelToValue(hiPixel);
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

bool TColorLineTool::HitLine(int x, int y) const {
    const TChartAxis* axis = Axis();
    const TCustomAxisPanel* chart = TargetChart();
    if (axis == nullptr || chart == nullptr)
        return false;
    const int p = axis->PixelOf(LineValue());
    const TRect r = chart->PlotRect();
    // A hit is closer than kLineHitDistance pixels to the line and inside the plot's span along
    // the line, both ends included.
    if (axis->Horizontal())
        return std::abs(x - p) < kLineHitDistance && r.Top <= y && y <= r.Bottom;
    return std::abs(y - p) < kLineHitDistance && r.Left <= x && x <= r.Right;
}

// ---- drawing ------------------------------------------------------------------------------------

void TColorLineTool::DrawParts(TCanvas3D& canvas, int pixel, bool back, bool front) {
    const TCustomAxisPanel& chart = *TargetChart();
    const TRect r = chart.PlotRect();
    const int depth = chart.Depth3D();
    const bool horizontal = Axis()->Horizontal();
    // The back parts are a depth line from z 0 to the chart depth at the bottom (or left), and the
    // line on the back wall. drawBehind_ alone also draws the back-wall line.
    if (back) {
        if (draw3D_) {
            if (horizontal)
                canvas.DepthLine(pixel, r.Bottom, 0, depth);
            else
                canvas.DepthLine(r.Left, pixel, 0, depth);
        }
        if (draw3D_ || drawBehind_) {
            if (horizontal)
                canvas.VerticalLineAtDepth(pixel, r.Top, r.Bottom, depth);
            else
                canvas.HorizontalLineAtDepth(r.Left, r.Right, pixel, depth);
        }
    }
    // The front parts are the depth line at the top (or right) when draw3D_ is set, and the line
    // at z 0 unless drawBehind_ is set.
    if (front) {
        if (draw3D_) {
            if (horizontal)
                canvas.DepthLine(pixel, r.Top, 0, depth);
            else
                canvas.DepthLine(r.Right, pixel, 0, depth);
        }
        if (!drawBehind_) {
            if (horizontal)
                canvas.VerticalLineAtDepth(pixel, r.Top, r.Bottom, 0);
            else
                canvas.HorizontalLineAtDepth(r.Left, r.Right, pixel, 0);
        }
    }
}

void TColorLineTool::DrawColorLine(bool back) {
    TCustomAxisPanel* chart = TargetChart();
    if (Axis() == nullptr || chart == nullptr || chart->DrawCanvas() == nullptr)
        return;
    // A custom value stays within the axis; stored quietly, this is the drawing in progress.
    if (allowDrag_ && !noLimitDrag_ && style_ == clCustom)
        value_ = LimitValue(value_);
    TCanvas3D& canvas = *chart->DrawCanvas();
    canvas.SelectPenColored(Pen(), Pen()->Color());
    canvas.SetBackgroundMode(cbmTransparent);
    const int pixel = Axis()->PixelOf(LineValue());
    // The back pass draws back parts only. The front pass is skipped during a 2D drag without
    // dragRepaint_, when the inverted drawing shows the line.
    if (back)
        DrawParts(canvas, pixel, true, false);
    else if (chart->View3D() || !dragging_ || dragRepaint_)
        DrawParts(canvas, pixel, false, true);
}

void TColorLineTool::DrawInverted() {
    TCustomAxisPanel* chart = TargetChart();
    const int pixel = Axis()->PixelOf(LineValue());
    // The front part is left out of a drag in 2D: there it lies on the back part, and the two
    // would take each other away.
    const bool front = chart->View3D() || dragRepaint_;
    DrawOverChart(*chart, false, [&](TCanvas3D& canvas) {
        canvas.SelectPenColored(Pen(), Pen()->Color());
        canvas.SetBackgroundMode(cbmTransparent);
        // The inverting pen mode lasts only for this drawing. Drawing the same parts twice in it
        // restores the pixels underneath, which is how MouseMoved erases the old position.
        TPenModeScope inverted(canvas, pmNotXor);
        DrawParts(canvas, pixel, true, front);
    });
}

void TColorLineTool::ChartToolEvent(TChartToolEventKind kind) {
    TPlotCustomToolAxis::ChartToolEvent(kind);
    if (Axis() == nullptr)
        return;
    if (kind == ctkBeforeDrawSeries)
        DrawColorLine(true);
    else if (kind == ctkAfterDraw)
        DrawColorLine(false);
}

// ---- the mouse ----------------------------------------------------------------------------------

void TColorLineTool::DoEndDragLine() {
    // The internal callback, used by a color band, runs before the user's OnEndDragLine.
    if (OnEndDragInternal)
        OnEndDragInternal(this);
    if (OnEndDragLine)
        OnEndDragLine(this);
}

void TColorLineTool::MouseMoved(int x, int y) {
    TCustomAxisPanel* chart = TargetChart();
    TChartAxis* axis = Axis();
    // When not dragging, a move over the line shows a split cursor and claims the move; anywhere
    // else the cursor goes back to the default.
    if (!dragging_) {
        if (HitLine(x, y)) {
            chart->SetChartCursor(axis->Horizontal() ? crHSplit : crVSplit);
            chart->MouseCancelled = true;
        } else {
            chart->SetChartCursor(crDefault);
        }
        return;
    }
    // The pointer's coordinate along the axis becomes the new value.
    double value = axis->PixelToValue(axis->Horizontal() ? x : y);
    if (!noLimitDrag_)
        value = LimitValue(value);
    bool moved = false;
    // With dragRepaint_ the value only goes through SetValue. Otherwise an unchanged value draws
    // nothing. A new value first erases the old inverted line, then stores the value and, after
    // OnDragLine, draws the line again at the new place.
    if (dragRepaint_) {
        SetValue(value);
    } else if (value != LineValue()) {
        DrawInverted();
        style_ = clCustom;
        SetValue(value);
        moved = true;
    }
    chart->MouseCancelled = true;
    if (OnDragLine)
        OnDragLine(this);
    if (moved)
        DrawInverted();
}

void TColorLineTool::ChartMouseEvent(int kind, TMouseButton button, TShiftState, int x, int y) {
    TCustomAxisPanel* chart = TargetChart();
    if (!allowDrag_ || Axis() == nullptr || chart == nullptr)
        return;
    switch (kind) {
    case kMouseDown:
        if (button != mbLeft)
            break;
        // Only a left press can start a drag. MouseCancelled is set to true when the press hits
        // the line and to false when it misses.
        dragging_ = HitLine(x, y);
        chart->MouseCancelled = dragging_;
        if (dragging_ && OnBeginDragLine)
            OnBeginDragLine(this);
        break;
    case kMouseMove:
        MouseMoved(x, y);
        break;
    case kMouseUp:
        if (!dragging_)
            break;
        // When drags did not repaint, a full repaint at release replaces the inverted line.
        if (!dragRepaint_)
            chart->Invalidate();
        DoEndDragLine();
        // dragging_ is still true while the end callbacks run, so any SetValue they call is
        // handled as during the drag.
        dragging_ = false;
        break;
    default:
        break;
    }
}
