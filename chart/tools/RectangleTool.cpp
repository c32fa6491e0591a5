/*
 * Turns an annotation into a box the mouse can drag by its inside and resize by its edges or
 * corners. After the annotation's own handling, mouse events go to Press, which chooses an edge
 * with HitEdge or a drag, Move, which drags, resizes or only sets the cursor, and Release, which
 * fires the final handlers and ends the gesture. Press stores in grabX_ and grabY_ the offset from
 * the mouse to the grabbed corner or edge, so the box does not jump under the mouse. dragging_ and
 * resizeEdge_ are set by Press and cleared by Release, and at most one of them is active.
 */
#include "chart/tools/RectangleTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/tools/ToolTexts.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A point this close to an edge (in pixels, exclusive) grabs it.
constexpr int kNear = 4;
// While resizing an edge stays this far beyond the opposite one (a 4 x 4 box at the least).
constexpr int kMinimumSpan = 3;

bool Near(int a, int b) {
    // Within 3 pixels on either side counts as near.
    return std::abs(a - b) < kNear;
}

bool GrabsRight(TRectangleEdge edge) {
    return edge == reRight || edge == reTopRight || edge == reBottomRight;
}

bool GrabsBottom(TRectangleEdge edge) {
    return edge == reBottom || edge == reBottomLeft || edge == reBottomRight;
}

bool GrabsLeft(TRectangleEdge edge) {
    return edge == reLeft || edge == reTopLeft || edge == reBottomLeft;
}

bool GrabsTop(TRectangleEdge edge) {
    return edge == reTop || edge == reTopLeft || edge == reTopRight;
}

TCursor EdgeCursor(TRectangleEdge edge) {
    switch (edge) {
    case reTop:
    case reBottom:
        return crSizeNS;
    case reTopLeft:
    case reBottomRight:
        return crSizeNWSE;
    case reBottomLeft:
    case reTopRight:
        return crSizeNESW;
    default:
        // reLeft and reRight get the horizontal cursor here, as would reNone.
        return crSizeWE;
    }
}

} // namespace

TRectangleTool::TRectangleTool(TComponent* owner) : TAnnotationTool(owner) {
    TTextShape& shape = *Shape();
    shape.SetAutoSize(false);
    shape.SetDefaultAutoSize(false);
    shape.SetDefaultCustomPosition(true);
    // The shadow's size and the transparency are stored against these: a shadow of the shape's
    // usual size, or no transparency, comes back from a description.
    if (TPlotShadow* shadow = shape.Shadow())
        shadow->SetDefaults(shadow->Color(), 0);
    shape.SetTransparency(75);
    shape.SetDefaultTransparency(75);
    // A 50 by 50 box whose right and bottom edges are inclusive: 10 to 59.
    shape.ShapeRect = {10, 10, 10 + 50 - 1, 10 + 50 - 1};
    shape.SetCursor(crHandPoint);
    shape.SetDefaultCursor(crHandPoint);
}

void TRectangleTool::DeclareProperties(TPropertyList& p) {
    using T = TRectangleTool;
    p.Add("AllowDrag", &T::AllowDrag, &T::SetAllowDrag).Default(true);
    p.Add("AllowResize", &T::AllowResize, &T::SetAllowResize).Default(true);
    p.Add("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(false);
    p.Add("Cursor", &T::Cursor, &T::SetCursor).Default(crHandPoint);
    p.Add("PositionUnits", &T::PositionUnits, &T::SetPositionUnits).Default(muPixels);
    p.Add("OnDragged", &T::OnDragged);
    p.Add("OnDragging", &T::OnDragging);
    p.Add("OnResized", &T::OnResized);
    p.Add("OnResizing", &T::OnResizing);
}

void TRectangleTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TRectangleTool*>(source)) {
        allowDrag_ = other->allowDrag_;
        allowResize_ = other->allowResize_;
    }
    TAnnotationTool::Assign(source);
}

std::string TRectangleTool::ToolTitleText() const {
    return ToolText(ttRectangleTitle);
}

std::string TRectangleTool::ToolSummaryText() const {
    return ToolText(ttRectangleSummary);
}

// The left edge is tested first, then top, then right, then bottom, so in a box narrower than 8
// pixels the left edge wins. Example: box 10 to 59, point (12,57) is near the left and the bottom,
// giving reBottomLeft.
TRectangleEdge TRectangleTool::HitEdge(int x, int y) {
    if (!ContainsPoint(x, y))
        return reNone;
    const TRect r = GetBounds();
    if (Near(x, r.Left))
        return Near(y, r.Top) ? reTopLeft : Near(y, r.Bottom) ? reBottomLeft : reLeft;
    if (Near(y, r.Top))
        return Near(x, r.Right) ? reTopRight : reTop;
    if (Near(x, r.Right))
        return Near(y, r.Bottom) ? reBottomRight : reRight;
    return Near(y, r.Bottom) ? reBottom : reNone;
}

void TRectangleTool::ChartMouseEvent(int kind, TMouseButton button, TShiftState shift, int x,
                                     int y) {
    // The annotation handles every event first; the box's own handling needs the tool active and
    // on a chart.
    TAnnotationTool::ChartMouseEvent(kind, button, shift, x, y);
    if (!Active() || Chart() == nullptr)
        return;
    switch (kind) {
    case kMouseDown:
        Press(button, x, y);
        break;
    case kMouseMove:
        Move(x, y);
        break;
    case kMouseUp:
        Release();
        break;
    default:
        break;
    }
}

void TRectangleTool::Press(TMouseButton button, int x, int y) {
    if (button != mbLeft)
        return;
    // Resizing comes before dragging, so a press on an edge resizes; when resizing is off the same
    // press drags.
    resizeEdge_ = allowResize_ ? HitEdge(x, y) : reNone;
    const TRect r = GetBounds();
    if (resizeEdge_ != reNone) {
        // Example: a press at x 58 on a right edge at 59 gives grabX_ -1, so the edge later
        // follows at x + 1 as it did at the press.
        grabX_ = x - (GrabsRight(resizeEdge_) ? r.Right : r.Left);
        grabY_ = y - (GrabsBottom(resizeEdge_) ? r.Bottom : r.Top);
        Chart()->MouseCancelled = true;
    } else if (allowDrag_ && ContainsPoint(x, y)) {
        grabX_ = x - r.Left;
        grabY_ = y - r.Top;
        dragging_ = true;
        Chart()->MouseCancelled = true;
    }
}

void TRectangleTool::Move(int x, int y) {
    if (dragging_) {
        // A dragged box takes a custom position so the layout does not put it back.
        Shape()->SetCustomPosition(true);
        MoveBoxTo(x - grabX_, y - grabY_);
        if (OnDragging)
            OnDragging(this);
    } else if (resizeEdge_ != reNone) {
        ResizeTo(x, y);
        Repaint();
        if (OnResizing)
            OnResizing(this);
    } else {
        // With no gesture under way, the move only sets the cursor.
        ShowShapeAt(x, y);
    }
}

void TRectangleTool::Release() {
    // The handlers still see the drag or the edge that ends here; it ends also when a handler
    // raises.
    auto end = [this] {
        dragging_ = false;
        resizeEdge_ = reNone;
    };
    try {
        if (dragging_) {
            if (OnDragged)
                OnDragged(this);
        } else if (resizeEdge_ != reNone) {
            if (OnResized)
                OnResized(this);
        }
    } catch (...) {
        end();
        throw;
    }
    end();
}

void TRectangleTool::MoveBoxTo(int x, int y) {
    const int w = Width();
    const int h = Height();
    // In percent units the pixel position is scaled by the chart's size: x 200 on a chart 800 wide
    // gives 25.
    if (PositionUnits() == muPixels) {
        Shape()->SetLeft(x);
        Shape()->SetTop(y);
    } else {
        // Percent of the chart's window; a window of no size leaves the box where it is.
        const int cw = Chart()->Width();
        const int ch = Chart()->Height();
        if (cw > 0)
            Shape()->SetLeft(RoundEven(x * 100.0 / cw));
        if (ch > 0)
            Shape()->SetTop(RoundEven(y * 100.0 / ch));
    }
    // Width and height read before the move are set again so that moving the box keeps its size.
    Shape()->SetShapeWidth(w);
    Shape()->SetShapeHeight(h);
}

void TRectangleTool::ResizeTo(int x, int y) {
    // AutoSize is turned off so the new size is not recalculated from the text.
    SetAutoSize(false);
    TRect r = GetBounds();
    const int nx = x - grabX_;
    const int ny = y - grabY_;
    // Each grabbed edge stays at least 3 pixels from the opposite one: with Right 59, dragging the
    // left edge to 70 gives Left min(56, 70) = 56.
    if (GrabsLeft(resizeEdge_))
        r.Left = std::min(r.Right - kMinimumSpan, nx);
    if (GrabsRight(resizeEdge_))
        r.Right = std::max(r.Left + kMinimumSpan, nx);
    if (GrabsTop(resizeEdge_))
        r.Top = std::min(r.Bottom - kMinimumSpan, ny);
    if (GrabsBottom(resizeEdge_))
        r.Bottom = std::max(r.Top + kMinimumSpan, ny);
    if (PositionUnits() == muPixels) {
        Shape()->SetLeft(r.Left);
        Shape()->SetTop(r.Top);
        Shape()->ShapeRect.Right = r.Right;
        Shape()->ShapeRect.Bottom = r.Bottom;
    } else {
        MoveBoxTo(r.Left, r.Top);
    }
}

void TRectangleTool::ShowShapeAt(int x, int y) {
    TCustomAxisPanel& chart = *Chart();
    const TRectangleEdge edge = HitEdge(x, y);
    bool shown = false;
    if (edge != reNone && allowResize_) {
        chart.SetChartCursor(EdgeCursor(edge));
        shown = true;
    } else if (Cursor() != crDefault && ContainsPoint(x, y)) {
        chart.SetChartCursor(Cursor());
        shown = true;
    }
    // MouseCancelled is cleared when neither cursor applies, so the chart's own mouse handling
    // goes on outside the box.
    chart.MouseCancelled = shown;
}
