/*
 * Draws lines and shapes the user places on the chart. Each item keeps its two ends in axis
 * values, so it follows zooms, and lives in a collection owned by the tool, which clears its
 * selected_ pointer when an item is freed. After each chart drawing every item is drawn, clipped
 * to the plot area, together with handles on the selected one. A press either selects an item and
 * picks the part to drag, or starts drawing a new shape. Moves update the pixel ends, either by
 * drawing inverted over the buffer (erasing at the old place, then drawing at the new one) or by
 * invalidating the chart. Release writes the values back or adds the drawn line.
 */
#include "chart/tools/DrawLineTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/DrawRoutines.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/tools/ToolDrawing.h"
#include "chart/tools/ToolTexts.h"
#include "chart/util/HitTests.h"
#include "platform/graphics/Cursors.h"

#include <typeinfo>

namespace {

// Half the side of the square handles at a selected item's ends.
constexpr int kHandleSize = 3;

// Example: the point (50, 20) gives the square from (47, 17) to (53, 23).
TRect HandleAround(TPoint p) {
    return {p.X - kHandleSize, p.Y - kHandleSize, p.X + kHandleSize, p.Y + kHandleSize};
}

// Takes the canvas' clip away when it goes, also when the drawing raises.
class TClipRemover {
public:
    // Holds the canvas by reference; it must not outlive that canvas.
    explicit TClipRemover(TCanvas3D& canvas) : canvas_(canvas) {}
    ~TClipRemover() { canvas_.RemoveClip(); }
    TClipRemover(const TClipRemover&) = delete;
    TClipRemover& operator=(const TClipRemover&) = delete;

private:
    TCanvas3D& canvas_;
};

} // namespace

// ---- TDrawLine ----------------------------------------------------------------------------------

TDrawLine::TDrawLine(TCollection* collection) : TCollectionItem(collection) {}

// Tells the tool, so its selected_ pointer never outlives this item.
TDrawLine::~TDrawLine() {
    if (TDrawLineTool* tool = Tool())
        tool->LineFreed(this);
}

void TDrawLine::DeclareProperties(TPropertyList& p) {
    using T = TDrawLine;
    // The pen is stored only when the item has its own pen; otherwise it draws with the tool's
    // pen.
    p.Add("Pen", &T::Pen, &T::SetPen).Stored(&T::HasOwnPen);
    p.Add("Style", &T::Style, &T::SetStyle).Default(dlLine);
    p.Add("X0", &T::X0, &T::SetX0);
    p.Add("Y0", &T::Y0, &T::SetY0);
    p.Add("X1", &T::X1, &T::SetX1);
    p.Add("Y1", &T::Y1, &T::SetY1);
}

// Another item's own pen is copied in, or this item's own pen is dropped so that it falls back to
// the tool's pen.
void TDrawLine::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TDrawLine*>(source);
    if (other == nullptr) {
        TCollectionItem::Assign(source);
        return;
    }
    x0_ = other->x0_;
    y0_ = other->y0_;
    x1_ = other->x1_;
    y1_ = other->y1_;
    style_ = other->style_;
    if (other->pen_)
        Pen()->Assign(other->pen_.get());
    else
        pen_.reset();
}

// Null when the item is not in a TDrawLines collection.
TDrawLineTool* TDrawLine::Tool() const {
    auto* lines = dynamic_cast<TDrawLines*>(Collection());
    return lines != nullptr ? lines->Tool() : nullptr;
}

void TDrawLine::RepaintChart() const {
    if (TDrawLineTool* tool = Tool())
        tool->Repaint();
}

void TDrawLine::SetCoordinate(double& field, double value) {
    // Repaints only when StoreChanged reports that the value changed.
    if (StoreChanged(field, value))
        RepaintChart();
}

void TDrawLine::SetStyle(TDrawLineStyle value) {
    if (StoreChanged(style_, value))
        RepaintChart();
}

TChartPen* TDrawLine::Pen() {
    // Calling this getter gives the item a pen of its own. DrawingPen reads without creating one.
    // The callback repaints the chart on every change to the pen.
    if (!pen_) {
        pen_ = std::make_unique<TChartPen>([this](TObject*) { RepaintChart(); });
        // Read back, the own pen starts as a copy of the tool's: each of its values is written,
        // the pen's defaults included, so that none comes back as the tool's.
        pen_->SetStoreEveryValue(true);
        if (TDrawLineTool* tool = Tool())
            pen_->Assign(tool->Pen());
    }
    return pen_.get();
}

void TDrawLine::SetPen(TChartPen* value) {
    // Null drops the own pen, so the item goes back to the tool's pen.
    if (value == nullptr) {
        pen_.reset();
        RepaintChart();
        return;
    }
    Pen()->Assign(value);
}

// Null when the item has no pen of its own and no tool.
TChartPen* TDrawLine::DrawingPen() const {
    if (pen_)
        return pen_.get();
    TDrawLineTool* tool = Tool();
    return tool != nullptr ? tool->Pen() : nullptr;
}

TPoint TDrawLine::StartHandle() const {
    // Needs a tool: pixels are taken from the tool's axes.
    return Tool()->PixelOf(x0_, y0_);
}

TPoint TDrawLine::EndHandle() const {
    return Tool()->PixelOf(x1_, y1_);
}

TDrawLines::TDrawLines(TDrawLineTool* tool)
    : TCollection(TDrawLine::StaticClass(), tool), tool_(tool) {}

// ---- TDrawLineTool ------------------------------------------------------------------------------

TDrawLineTool::TDrawLineTool(TComponent* owner)
    : TPlotCustomToolSeries(owner), lines_(std::make_unique<TDrawLines>(this)) {}

// The lines are destroyed here, while the tool is still whole, so each line's destructor reaches a
// live tool through LineFreed.
TDrawLineTool::~TDrawLineTool() {
    selected_ = nullptr;
    lines_.reset();
}

void TDrawLineTool::DeclareProperties(TPropertyList& p) {
    using T = TDrawLineTool;
    p.Hide("Brush");
    p.Add("Button", &T::Button, &T::SetButton).Default(mbLeft);
    // A tolerance of 0 hits only pixels lying on a line's path.
    p.Add("ClickTolerance", &T::ClickTolerance, &T::SetClickTolerance).Default(0);
    p.Add("EnableDraw", &T::EnableDraw, &T::SetEnableDraw).Default(true);
    p.Add("EnableSelect", &T::EnableSelect, &T::SetEnableSelect).Default(true);
    p.Add("Lines", &T::Lines, &T::SetLines);
    p.Add("Pen", &T::Pen, &T::SetPen);
    p.Add("SelectNewLines", &T::SelectNewLines, &T::SetSelectNewLines).Default(true);
    p.Add("Style", &T::Style, &T::SetStyle).Default(dlLine);
    p.Add("OnDragLine", &T::OnDragLine);
    p.Add("OnDraggedLine", &T::OnDraggedLine);
    p.Add("OnNewLine", &T::OnNewLine);
    p.Add("OnSelect", &T::OnSelect);
    p.Add("OnSelecting", &T::OnSelecting);
}

void TDrawLineTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TDrawLineTool*>(source)) {
        button_ = other->button_;
        clickTolerance_ = other->clickTolerance_;
        enableDraw_ = other->enableDraw_;
        enableSelect_ = other->enableSelect_;
        // Copies the other tool's items into this tool's own collection; the tool keeps owning
        // lines_.
        SetLines(other->lines_.get());
        selectNewLines_ = other->selectNewLines_;
        style_ = other->style_;
    }
    TPlotCustomToolSeries::Assign(source);
}

std::string TDrawLineTool::ToolTitleText() const {
    return ToolText(ttDrawLineTitle);
}

std::string TDrawLineTool::ToolSummaryText() const {
    return ToolText(ttDrawLineSummary);
}

void TDrawLineTool::SetLines(TDrawLines* value) {
    lines_->Assign(value);
}

// Switching selection off drops the selection and repaints to remove its handles.
void TDrawLineTool::SetEnableSelect(bool value) {
    enableSelect_ = value;
    if (!value && selected_ != nullptr) {
        selected_ = nullptr;
        Repaint();
    }
}

// Repaints so the handles move to the new item, or disappear with null.
void TDrawLineTool::SetSelected(TDrawLine* line) {
    if (line == selected_)
        return;
    selected_ = line;
    Repaint();
}

void TDrawLineTool::LineFreed(TDrawLine* line) {
    if (line == selected_)
        selected_ = nullptr;
}

// ---- coordinates and hits -----------------------------------------------------------------------

TPoint TDrawLineTool::PixelOf(double x, double y) const {
    // PixelOf and ValuesOf convert in opposite directions through the same two axes.
    return {HorizAxisOf()->PixelOf(x), VertAxisOf()->PixelOf(y)};
}

void TDrawLineTool::ValuesOf(TPoint p, double& x, double& y) const {
    x = HorizAxisOf()->PixelToValue(p.X);
    y = VertAxisOf()->PixelToValue(p.Y);
}

void TDrawLineTool::PlaceItem(TDrawLine& line, TPoint from, TPoint to) const {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    ValuesOf(from, x0, y0);
    ValuesOf(to, x1, y1);
    // Through the item's setters, which repaint the chart when a value changed.
    line.SetCoordinate(line.x0_, x0);
    line.SetCoordinate(line.y0_, y0);
    line.SetCoordinate(line.x1_, x1);
    line.SetCoordinate(line.y1_, y1);
}

bool TDrawLineTool::HitItem(const TDrawLine* line, TPoint p, int tolerance, int part) const {
    const TPoint s = line->StartHandle();
    const TPoint e = line->EndHandle();
    // dpStart and dpEnd test only the handle square at that end.
    if (part == dpStart)
        return RectContains(HandleAround(s), p);
    if (part == dpEnd)
        return RectContains(HandleAround(e), p);
    const auto near = [&](TPoint a, TPoint b) { return DistanceToSegment(p, a, b) <= tolerance; };
    switch (line->Style()) {
    case dlLine:
        return near(s, e);
    // Two horizontal segments at the heights of both ends. Example: s (10, 10), e (50, 30) gives
    // (10, 10)–(50, 10) and (10, 30)–(50, 30).
    case dlHorizParallel:
        return near(s, {e.X, s.Y}) || near({s.X, e.Y}, e);
    case dlVertParallel:
        return near(s, {s.X, e.Y}) || near({e.X, s.Y}, e);
    case dlRectangle:
    case dlEllipse:
        // Rectangles and ellipses are hit anywhere inside their box, and the tolerance is not
        // used.
        return RectContains(NormalizeRect({s.X, s.Y, e.X, e.Y}), p);
    }
    return false;
}

TDrawLine* TDrawLineTool::ItemAt(int x, int y, int part) const {
    TCustomAxisPanel* chart = Panel();
    if (chart == nullptr)
        return nullptr;
    // A negative part tries the shape, then the start handle, then the end handle, and returns the
    // first item found.
    if (part < 0) {
        for (int tried : {dpShape, dpStart, dpEnd})
            if (TDrawLine* line = ItemAt(x, y, tried))
                return line;
        return nullptr;
    }
    // In 3D the point is mapped back to depth 0, where the items are drawn.
    if (chart->View3D() && chart->DrawCanvas() != nullptr)
        chart->DrawCanvas()->Unproject(x, y, 0);
    const TPoint p{x, y};
    // The selected item is tried first, so it wins over items lying under it; after that the first
    // item in collection order wins.
    if (selected_ != nullptr && HitItem(selected_, p, clickTolerance_, part))
        return selected_;
    for (int i = 0; i < lines_->Count(); ++i)
        if (HitItem(lines_->Line(i), p, clickTolerance_, part))
            return lines_->Line(i);
    return nullptr;
}

// ---- drawing ------------------------------------------------------------------------------------

bool TDrawLineTool::DrawsInverted() const {
    const TCustomAxisPanel* chart = Panel();
    const TCanvas3D* canvas = chart != nullptr ? chart->DrawCanvas() : nullptr;
    // The exact type is compared, so a canvas of a derived class draws in copy mode and changes
    // are shown by invalidating the chart.
    return canvas != nullptr && typeid(*canvas) == typeid(TPlotCanvas3D);
}

void TDrawLineTool::ClipDrawArea(TCanvas3D& canvas) {
    TCustomAxisPanel& chart = *Panel();
    TRect r = chart.PlotRect();
    // With a series, the rectangle of its axes replaces the plot rectangle. When clipping is not
    // allowed, no clip is set.
    if (Series() != nullptr) {
        const TChartAxis* horiz = HorizAxisOf();
        const TChartAxis* vert = VertAxisOf();
        r = {horiz->StartPixel(), vert->StartPixel(), horiz->EndPixel(), vert->EndPixel()};
    }
    if (chart.ClippingAllowed())
        canvas.ClipToBox(r, 0, chart.Depth3D());
}

void TDrawLineTool::DrawShape(TCanvas3D& canvas, TPoint p0, TPoint p1, TDrawLineStyle style) {
    const bool view3D = Panel()->View3D();
    const TRect box = NormalizeRect({p0.X, p0.Y, p1.X, p1.Y});
    switch (style) {
    case dlLine:
        if (view3D) {
            canvas.MoveToAtDepth(p0.X, p0.Y, 0);
            canvas.LineToAtDepth(p1.X, p1.Y, 0);
        } else {
            canvas.MoveTo(p0);
            canvas.LineTo(p1);
        }
        break;
    case dlHorizParallel:
        for (int y : {p0.Y, p1.Y})
            view3D ? canvas.HorizontalLineAtDepth(p0.X, p1.X, y, 0)
                   : canvas.HorizontalLine(p0.X, p1.X, y);
        break;
    case dlVertParallel:
        for (int x : {p0.X, p1.X})
            view3D ? canvas.VerticalLineAtDepth(x, p0.Y, p1.Y, 0)
                   : canvas.VerticalLine(x, p0.Y, p1.Y);
        break;
    case dlRectangle:
        view3D ? canvas.RectangleAtDepth(box, 0) : canvas.Rectangle(box);
        break;
    case dlEllipse:
        // Inverted, a polygon of whole pixels: drawn twice at one place it takes itself away.
        if (DrawsInverted())
            view3D ? canvas.PolygonAtDepth(EllipseOutline(box), 0)
                   : canvas.Polygon(EllipseOutline(box));
        else
            view3D ? canvas.EllipseAtDepth(box, 0) : canvas.Ellipse(box);
        break;
    }
}

void TDrawLineTool::DrawItem(TCanvas3D& canvas, TDrawLine* line) {
    // A null line means the shape being drawn, which uses the tool's pen, the tool's style and the
    // pixel ends fromPoint_ and toPoint_.
    TChartPen* pen = line != nullptr ? line->DrawingPen() : Pen();
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(cbmTransparent);
    const bool inverted = DrawsInverted();
    // Inverted drawing uses not-xor with a pen colour picked for it; otherwise the pen draws in
    // its own colour in copy mode.
    if (inverted)
        canvas.SelectXorPen(pen, InvertingPenColor(canvas, pen->Color(), *Panel(), pmNotXor));
    else
        canvas.SelectPenColored(pen, pen->Color());
    TPenModeScope mode(canvas, inverted ? pmNotXor : pmCopy);
    if (line != nullptr)
        DrawShape(canvas, line->StartHandle(), line->EndHandle(), line->Style());
    else
        DrawShape(canvas, fromPoint_, toPoint_, style_);
}

void TDrawLineTool::DrawItemOverChart(TDrawLine* line) {
    TCustomAxisPanel* chart = Panel();
    DrawOverChart(*chart, false, [&](TCanvas3D& canvas) {
        // The clip set here is removed when the lambda returns, also when drawing raises.
        ClipDrawArea(canvas);
        TClipRemover clip(canvas);
        DrawItem(canvas, line);
    });
}

void TDrawLineTool::DrawHandles(TCanvas3D& canvas, TDrawLine* line) {
    // Filled squares without outline: silver on a black background, otherwise black.
    const bool black = ChartBackgroundRGB(*Panel()) == clBlack;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(black ? clSilver : clBlack);
    canvas.Pen()->SetStyle(psClear);
    canvas.RectangleAtDepth(HandleAround(line->StartHandle()), 0);
    canvas.RectangleAtDepth(HandleAround(line->EndHandle()), 0);
}

void TDrawLineTool::ChartToolEvent(TChartToolEventKind kind) {
    TPlotCustomToolSeries::ChartToolEvent(kind);
    TCustomAxisPanel* chart = Panel();
    if (kind != ctkAfterDraw || chart == nullptr || chart->DrawCanvas() == nullptr)
        return;
    TCanvas3D& canvas = *chart->DrawCanvas();
    canvas.SetBackgroundMode(cbmTransparent);
    ClipDrawArea(canvas);
    TClipRemover clip(canvas);
    // Items are drawn first, then the handles of the selection on top.
    for (int i = 0; i < lines_->Count(); ++i)
        DrawItem(canvas, lines_->Line(i));
    if (selected_ != nullptr)
        DrawHandles(canvas, selected_);
    // MousePressed clears the selection before drawing starts, so this draws the shape in progress
    // from the pixel points.
    if (drawing_)
        DrawItem(canvas, selected_);
}

// ---- the mouse ----------------------------------------------------------------------------------

void TDrawLineTool::PickItem(TDrawLine* line, int x, int y) {
    // The pixel ends are taken from the item so that a following drag moves them.
    fromPoint_ = line->StartHandle();
    toPoint_ = line->EndHandle();
    lastPoint_ = {x, y};
    dragPart_ = dpWhole;
    // On the item already selected, a press on a handle drags that end; elsewhere it drags the
    // whole item. A newly selected item is always dragged whole.
    if (line == selected_) {
        if (ItemAt(x, y, dpStart) == line)
            dragPart_ = dpStart;
        else if (ItemAt(x, y, dpEnd) == line)
            dragPart_ = dpEnd;
        return;
    }
    bool allow = true;
    if (OnSelecting)
        OnSelecting(this, line, allow);
    if (!allow) {
        // A refused item is not dragged: the drag would move the points of the refused item
        // into the item still selected.
        dragPart_ = 0;
        return;
    }
    const bool hadSelection = selected_ != nullptr;
    selected_ = line;
    // Replacing a selection needs a repaint to erase the old handles; a first selection only draws
    // the new handles over the chart.
    if (hadSelection)
        Repaint();
    else
        DrawOverChart(*Panel(), false, [&](TCanvas3D& canvas) { DrawHandles(canvas, line); });
    if (OnSelect)
        OnSelect(this);
}

void TDrawLineTool::MousePressed(int x, int y) {
    TCustomAxisPanel* chart = Panel();
    if (enableSelect_) {
        if (TDrawLine* line = ItemAt(x, y)) {
            PickItem(line, x, y);
            chart->MouseCancelled = true;
            return;
        }
    }
    // A press on empty space clears the selection. Drawing then starts only with EnableDraw.
    SetSelected(nullptr);
    if (!enableDraw_)
        return;
    drawing_ = true;
    fromPoint_ = toPoint_ = {x, y};
    // The zero-length shape is drawn inverted once, so the first move's erasing paint has
    // something to remove.
    if (DrawsInverted())
        DrawItemOverChart(nullptr);
    chart->MouseCancelled = true;
}

void TDrawLineTool::MouseMoved(int x, int y) {
    TCustomAxisPanel* chart = Panel();
    if (drawing_ || dragPart_ != 0) {
        const bool inverted = DrawsInverted();
        // Inverted: the item is erased at its old pixels before they change, then drawn again at
        // the new ones.
        if (inverted)
            DrawItemOverChart(selected_);
        if (drawing_) {
            toPoint_ = {x, y};
        } else if (dragPart_ == dpStart) {
            fromPoint_ = {x, y};
        } else if (dragPart_ == dpEnd) {
            toPoint_ = {x, y};
        } else {
            // Example: last (100, 100), now (105, 98): both ends move by (+5, −2).
            const int dx = x - lastPoint_.X;
            const int dy = y - lastPoint_.Y;
            fromPoint_ = {fromPoint_.X + dx, fromPoint_.Y + dy};
            toPoint_ = {toPoint_.X + dx, toPoint_.Y + dy};
            lastPoint_ = {x, y};
        }
        // While drawing, selected_ is null and no item is changed.
        if (selected_ != nullptr)
            PlaceItem(*selected_, fromPoint_, toPoint_);
        if (inverted)
            DrawItemOverChart(selected_);
        else
            chart->Invalidate();
        chart->MouseCancelled = true;
        moved_ = true;
        if (OnDragLine)
            OnDragLine(this);
        return;
    }
    if (!enableSelect_)
        return;
    bool shaped = false;
    // Over a handle of the selection the shape is a cross; over any item it is a hand.
    if (selected_ != nullptr &&
        (ItemAt(x, y, dpStart) == selected_ || ItemAt(x, y, dpEnd) == selected_)) {
        chart->SetChartCursor(crCross);
        shaped = true;
    } else if (ItemAt(x, y) != nullptr) {
        chart->SetChartCursor(crHandPoint);
        shaped = true;
    }
    chart->MouseCancelled = shaped;
}

void TDrawLineTool::MouseReleased() {
    TCustomAxisPanel* chart = Panel();
    if (dragPart_ != 0 && selected_ != nullptr) {
        // Writes the final values straight from the pixel ends of the dragged parts.
        if (dragPart_ == dpStart || dragPart_ == dpWhole)
            ValuesOf(fromPoint_, selected_->x0_, selected_->y0_);
        if (dragPart_ == dpEnd || dragPart_ == dpWhole)
            ValuesOf(toPoint_, selected_->x1_, selected_->y1_);
        dragPart_ = 0;
        chart->Invalidate();
        // OnDraggedLine fires only when the item actually moved.
        if (moved_) {
            moved_ = false;
            if (OnDraggedLine)
                OnDraggedLine(this);
        }
        return;
    }
    dragPart_ = 0;
    if (!drawing_)
        return;
    // The moves that drew a new line moved no item: a later click on an item is no drag.
    moved_ = false;
    // Drawing ends only after the new line is told (OnNewLine still sees the line being
    // drawn), and ends also when that handler raises.
    if (fromPoint_ != toPoint_) {
        try {
            AddDrawnLine();
        } catch (...) {
            drawing_ = false;
            throw;
        }
    }
    drawing_ = false;
}

void TDrawLineTool::AddDrawnLine() {
    TDrawLine* line = lines_->AddLine();
    // The fields are set directly, so only the one Invalidate below repaints.
    ValuesOf(fromPoint_, line->x0_, line->y0_);
    ValuesOf(toPoint_, line->x1_, line->y1_);
    line->style_ = style_;
    // With SelectNewLines the pixel points are reset to the new item's handles, ready for a drag.
    if (selectNewLines_) {
        selected_ = line;
        fromPoint_ = line->StartHandle();
        toPoint_ = line->EndHandle();
        lastPoint_ = fromPoint_;
    }
    Panel()->Invalidate();
    if (OnNewLine)
        OnNewLine(this);
}

void TDrawLineTool::ChartMouseEvent(int kind, TMouseButton button, TShiftState, int x, int y) {
    if (Panel() == nullptr)
        return;
    switch (kind) {
    case kMouseDown:
        // Press and release count only for the configured button; moves are handled for any
        // button.
        if (button == button_)
            MousePressed(x, y);
        break;
    case kMouseMove:
        MouseMoved(x, y);
        break;
    case kMouseUp:
        if (button == button_)
            MouseReleased();
        break;
    default:
        break;
    }
}
