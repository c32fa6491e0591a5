/*
 * Fills the part of the plot between startValue_ and endValue_ on one axis with a color, a
 * gradient or a picture, blended by transparency_. It can also draw and drag a line at each edge.
 * The edges are owned TColorLineTool objects on no chart's tool list. The band keeps their axis,
 * target chart and values in step, draws them after its fill and passes mouse events to them.
 * Their drag callbacks write the moved value back into the band. ChartToolEvent picks the drawing
 * moment from drawBehindAxes_ and drawBehind_.
 */
#include "chart/tools/ColorBandTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/draw/BlendScope.h"
#include "chart/draw/ChartBrush.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/imaging/PlotFilter.h"
#include "chart/tools/ToolTexts.h"
#include "chart/util/HitTests.h"

#include <algorithm>
#include <utility>

TColorBandTool::TColorBandTool(TComponent* owner)
    : TPlotCustomToolAxis(owner),
      gradient_(std::make_unique<TPlotGradient>([this](TObject*) { Repaint(); })),
      startLine_(MakeEdgeLine()), endLine_(MakeEdgeLine()) {}

TColorBandTool::~TColorBandTool() = default;

// Each edge line starts inactive, so it is neither drawn nor hit until activated. It also starts
// with DragRepaint on, so each drag move reaches the band at once through EdgeDragged.
TColorBandTool::TLinePtr TColorBandTool::MakeEdgeLine() {
    TLinePtr line(new TColorLineTool(nullptr));
    line->SetActive(false);
    line->SetDragRepaint(true);
    line->OnDragLine = [this](TColorLineTool* sender) { EdgeDragged(sender); };
    line->OnEndDragInternal = [this](TColorLineTool* sender) { EdgeDragEnded(sender); };
    return line;
}

void TColorBandTool::DeclareProperties(TPropertyList& p) {
    using T = TColorBandTool;
    p.Add("Color", &T::Color, &T::SetColor, TColorTypeInfo()).Default(clWhite);
    p.Add("Cursor", &T::Cursor, &T::SetCursor).Default(0);
    p.Add("DrawBehind", &T::DrawBehind, &T::SetDrawBehind).Default(true);
    p.Add("DrawBehindAxes", &T::DrawBehindAxes, &T::SetDrawBehindAxes).Default(false);
    p.Add("EndLinePen", &T::EndLinePen, &T::SetEndLinePen);
    p.Add("EndValue", &T::EndValue, &T::SetEndValue);
    p.Add("Gradient", &T::Gradient, &T::SetGradient);
    p.Add("Pen", &T::Pen, &T::SetPen);
    p.Add("Picture", &T::Picture, &T::SetPicture).Stored(&T::PictureStored);
    p.Add("ResizeEnd", &T::ResizeEnd, &T::SetResizeEnd).Default(false);
    p.Add("ResizeStart", &T::ResizeStart, &T::SetResizeStart).Default(false);
    p.Add("StartLinePen", &T::StartLinePen, &T::SetStartLinePen);
    p.Add("StartValue", &T::StartValue, &T::SetStartValue);
    p.Add("Transparency", &T::Transparency, &T::SetTransparency).Default(0);
    p.Add("OnClick", &T::OnClick);
    p.Add("OnResized", &T::OnResized);
}

void TColorBandTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TColorBandTool*>(source)) {
        color_ = other->color_;
        cursor_ = other->cursor_;
        drawBehind_ = other->drawBehind_;
        drawBehindAxes_ = other->drawBehindAxes_;
        endValue_ = other->endValue_;
        gradient_->Assign(other->gradient_.get());
        startValue_ = other->startValue_;
        transparency_ = other->transparency_;
        endLine_->Assign(other->endLine_.get());
        // A source without a picture makes SetPicture drop this band's picture; otherwise the
        // picture is copied.
        SetPicture(other->picture_.get());
        startLine_->Assign(other->startLine_.get());
    }
    TPlotCustomToolAxis::Assign(source);
}

std::string TColorBandTool::ToolTitleText() const {
    return ToolText(ttColorBandTitle);
}

std::string TColorBandTool::ToolSummaryText() const {
    return ToolText(ttColorBandSummary);
}

// ---- settings -----------------------------------------------------------------------------------

void TColorBandTool::SetStartValue(double value) {
    // Both lines are updated by either setter, so neither line keeps an old value after a change
    // to either end.
    SetField(startValue_, value);
    startLine_->SetValue(startValue_);
    endLine_->SetValue(endValue_);
}

void TColorBandTool::SetEndValue(double value) {
    SetField(endValue_, value);
    startLine_->SetValue(startValue_);
    endLine_->SetValue(endValue_);
}

void TColorBandTool::SetGradient(TPlotGradient* value) {
    gradient_->Assign(value);
}

// The picture is made on the first call, so even reading Picture creates one. HasPicture checks
// picture_ directly and so creates nothing.
TPlotPicture* TColorBandTool::Picture() {
    if (!picture_) {
        picture_ = std::make_unique<TPlotPicture>();
        picture_->OnChange = [this](TObject*) { PictureChanged(); };
    }
    return picture_.get();
}

void TColorBandTool::SetPicture(TPlotPicture* value) {
    // A null value removes the picture rather than emptying it. The repaint is called here because
    // no OnChange will come.
    if (value == nullptr) {
        picture_.reset();
        Repaint();
        return;
    }
    Picture()->Assign(value);
}

bool TColorBandTool::HasPicture() const {
    return picture_ && picture_->Graphic() != nullptr;
}

void TColorBandTool::PictureChanged() {
    Repaint();
}

void TColorBandTool::Loaded() {
    TPlotCustomToolAxis::Loaded();
    // The lines take the values read while loading.
    startLine_->SetValue(startValue_);
    endLine_->SetValue(endValue_);
}

void TColorBandTool::SetAxis(TChartAxis* value) {
    TPlotCustomToolAxis::SetAxis(value);
    for (TColorLineTool* line : {startLine_.get(), endLine_.get()}) {
        line->SetAxis(value);
        // The band draws and moves its edges itself: they are on no chart's tools.
        line->SetParentChart(nullptr);
    }
}

void TColorBandTool::SetParentChart(TChartHost* chart) {
    TPlotCustomToolAxis::SetParentChart(chart);
    // The edges have no parent chart, so the target chart is how they find the panel they draw on
    // and hit-test against.
    startLine_->SetTargetChart(Panel());
    endLine_->SetTargetChart(Panel());
}

// ---- geometry -----------------------------------------------------------------------------------

TRect TColorBandTool::BandRect() const {
    const TChartAxis* axis = Axis();
    const TCustomAxisPanel* chart = Panel();
    if (axis == nullptr || chart == nullptr)
        return {};
    double a = startValue_;
    double b = endValue_;
    // The ends are ordered so a is the smaller value on a normal axis and the larger one on an
    // inverted axis. a feeds Left on a horizontal axis and Bottom on a vertical one. Example:
    // start 60 and end 20 on a normal axis are swapped to a=20, b=60.
    if (axis->Inverted() ? a < b : a > b)
        std::swap(a, b);
    // A band wholly outside the axis range gives an empty rectangle; one partly outside is clamped
    // to the axis pixels. Example: on an axis from 0 to 100, a band from -10 to 40 passes, and its
    // low edge is held at StartPixel.
    if (std::min(a, b) > axis->Maximum() || std::max(a, b) < axis->Minimum())
        return {};
    // The span across the axis is the whole plot rectangle; only the sides along the axis are
    // replaced.
    TRect r = chart->PlotRect();
    const bool penVisible = Pen()->Visible();
    // Horizontal: Right grows by 1 only when the pen is visible. Vertical: Left and Bottom each
    // move by 1, and without a pen Bottom and Right grow by 1 more.
    if (axis->Horizontal()) {
        r.Left = std::max(axis->StartPixel(), axis->PixelOf(a));
        r.Right = std::min(axis->EndPixel(), axis->PixelOf(b));
        if (penVisible)
            ++r.Right;
    } else {
        r.Top = std::max(axis->StartPixel(), axis->PixelOf(b));
        r.Bottom = std::min(axis->EndPixel(), axis->PixelOf(a));
        ++r.Left;
        ++r.Bottom;
        if (!penVisible) {
            ++r.Bottom;
            ++r.Right;
        }
    }
    return r;
}

int TColorBandTool::DepthZ() const {
    const TCustomAxisPanel* chart = Panel();
    // A band drawn behind sits at the chart's back depth; otherwise it sits at depth 0.
    return drawBehind_ && chart != nullptr ? chart->Depth3D() : 0;
}

bool TColorBandTool::HitBand(int x, int y) const {
    const TCustomAxisPanel* chart = Panel();
    if (chart == nullptr || chart->DrawCanvas() == nullptr)
        return false;
    const TRect r = BandRect();
    // An empty or inverted rectangle, like the out-of-range result of BandRect, is never hit.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return false;
    // The test uses the corners projected at the band's depth, so in 3D the hit area matches the
    // band as drawn.
    return PointInsidePolygon({x, y}, chart->DrawCanvas()->ProjectCorners(r, DepthZ()));
}

// ---- drawing ------------------------------------------------------------------------------------

void TColorBandTool::FillBand(TCanvas3D& canvas, const TRect& r, int z) {
    const TCustomAxisPanel& chart = *Panel();
    const bool view3D = chart.View3D();
    // flat picks the 2D-style fills; only a 3D view that is not orthogonal lays the picture on a
    // plane.
    const bool flat = !view3D || canvas.IsOrthogonal();
    // The gradient is used only when flat, and it fills one pixel less on the right and bottom.
    // The brush is then cleared, so the rectangle that follows adds only the pen outline.
    if (gradient_->Visible() && flat) {
        gradient_->Fill(canvas, canvas.ProjectRect({r.Left, r.Top, r.Right - 1, r.Bottom - 1}, z),
                        0);
        canvas.Brush()->SetStyle(bsClear);
    }
    // A picture takes the place of the rectangle, so a band with a picture gets no outline.
    if (HasPicture()) {
        if (flat) {
            if (TGraphic* graphic = picture_->Filtered())
                canvas.GetDeviceContext()->StretchDraw(canvas.ProjectRect(r, z), graphic);
        } else {
            canvas.GraphicOnPlane(r, picture_.get(), z, 2);
        }
    } else if (view3D) {
        canvas.RectangleAtDepth(r, z);
    } else {
        canvas.Rectangle(r);
    }
}

void TColorBandTool::DrawBand() {
    TCustomAxisPanel* chart = Panel();
    if (Axis() == nullptr || chart == nullptr || chart->DrawCanvas() == nullptr)
        return;
    const TRect r = BandRect();
    // Bands under one pixel wide or tall are skipped, including the empty rectangle.
    if (r.Right - r.Left < 1 || r.Bottom - r.Top < 1)
        return;
    TCanvas3D& canvas = *chart->DrawCanvas();
    canvas.SelectBrushWithColor(Brush(), color_);
    canvas.SelectPenColored(Pen(), Pen()->Color());
    const int z = DepthZ();
    {
        const TBlendScope blend(canvas, chart->View3D() ? canvas.ProjectedBounds(r, z) : r,
                                transparency_);
        FillBand(canvas, r, z);
    }
    // Each active edge gets the band's current value just before it draws. drawBehind_ selects the
    // back or front parts of each line.
    if (endLine_->Active()) {
        endLine_->SetValue(endValue_);
        endLine_->DrawColorLine(drawBehind_);
    }
    if (startLine_->Active()) {
        startLine_->SetValue(startValue_);
        startLine_->DrawColorLine(drawBehind_);
    }
}

void TColorBandTool::ChartToolEvent(TChartToolEventKind kind) {
    TPlotCustomToolAxis::ChartToolEvent(kind);
    // drawBehindAxes_ wins over drawBehind_: the band draws before the axes, otherwise before the
    // series, otherwise after the whole chart.
    const bool now = drawBehindAxes_ ? kind == ctkBeforeDrawAxes
                     : drawBehind_   ? kind == ctkBeforeDrawSeries
                                     : kind == ctkAfterDraw;
    if (now)
        DrawBand();
}

// ---- the mouse ----------------------------------------------------------------------------------

void TColorBandTool::TakeEdgeValue(TColorLineTool* line) {
    // The line's identity decides which end it writes; any line other than the start line writes
    // the end value.
    if (line == startLine_.get())
        SetStartValue(line->Value());
    else
        SetEndValue(line->Value());
}

// With DragRepaint on, the band follows every drag move. Without it, the value is taken once when
// the drag ends.
void TColorBandTool::EdgeDragged(TColorLineTool* line) {
    if (line->DragRepaint())
        TakeEdgeValue(line);
}

void TColorBandTool::EdgeDragEnded(TColorLineTool* line) {
    // Without DragRepaint the value was not taken during the drag, so it is taken here. OnResized
    // follows at the end of every edge drag.
    if (!line->DragRepaint())
        TakeEdgeValue(line);
    if (OnResized)
        OnResized(this);
}

void TColorBandTool::ChartMouseEvent(int kind, TMouseButton button, TShiftState shift, int x,
                                     int y) {
    TCustomAxisPanel* chart = Panel();
    if (chart == nullptr)
        return;
    if (startLine_->Active())
        startLine_->ChartMouseEvent(kind, button, shift, x, y);
    // The end line sees the event only if the start line did not claim it. Over overlapping edges,
    // one press drags only the start line.
    if (endLine_->Active() && !chart->MouseCancelled)
        endLine_->ChartMouseEvent(kind, button, shift, x, y);
    // A press on the band reaches OnClick even when an edge line claimed it.
    if (kind == kMouseDown && OnClick && HitBand(x, y)) {
        OnClick(this, button, shift, x, y);
    } else if (kind == kMouseMove && cursor_ != 0 && !chart->MouseCancelled && HitBand(x, y)) {
        chart->SetChartCursor(cursor_);
        // The band claims the move only while neither panning nor zooming is active, so those keep
        // their handling.
        chart->MouseCancelled = !chart->PanningState()->Active && !chart->Zoom()->Active;
    }
}
