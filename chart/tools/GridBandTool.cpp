/*
 * Paints bands of two alternating brushes between an axis's tick positions, before that axis's
 * grid is drawn. Setting the axis installs a TGridBandHook as its BeforeGridHook, and the hook is
 * removed only while it still names this tool. When the axis calls the hook, DrawBands fills one
 * TBandPass, then hands each interval from an axis edge, between ticks and to the other edge to
 * DrawBand, which switches between band1_ and band2_ at each call. Each band brush adds a gradient
 * and a transparency to a chart brush: a visible gradient replaces the plain fill, and a
 * transparency above zero blends the band's rectangle after it is drawn.
 */
#include "chart/tools/GridBandTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/control/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/PlotBlend.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/tools/ToolTexts.h"

#include <algorithm>
#include <optional>
#include <utility>

// ---- the band brush -----------------------------------------------------------------------------

TGridBandBrush::TGridBandBrush(TNotifyEvent onChange, TGridBandTool* tool)
    : TChartBrush(onChange), onChange_(onChange), tool_(tool),
      gradient_(std::make_unique<TPlotGradient>(onChange)) {}

TGridBandBrush::~TGridBandBrush() = default;

void TGridBandBrush::DeclareProperties(TPropertyList& p) {
    using T = TGridBandBrush;
    p.Add("Gradient", &T::Gradient, &T::SetGradient);
    p.Add("Transparency", &T::Transparency, &T::SetTransparency).Default(0);
}

void TGridBandBrush::Assign(TPersistent* source) {
    // The gradient and transparency come only from another band brush; the base brush part is
    // copied from any source.
    if (auto* other = dynamic_cast<TGridBandBrush*>(source)) {
        gradient_->Assign(other->gradient_.get());
        transparency_ = other->transparency_;
    }
    TChartBrush::Assign(source);
}

void TGridBandBrush::SetGradient(TPlotGradient* value) {
    gradient_->Assign(value);
}

void TGridBandBrush::SetTransparency(TPlotTransparency value) {
    // An equal value neither changes anything nor raises the change event.
    if (value == transparency_)
        return;
    transparency_ = value;
    // The change callback may be empty.
    if (onChange_)
        onChange_(this);
}

// ---- the tool -----------------------------------------------------------------------------------

namespace {

// The grid hook an axis holds for a tool: a callable of its own type, so that the tool can tell
// its hook from another's.
struct TGridBandHook {
    TGridBandTool* tool;
    void operator()(TChartAxis* axis) const { tool->DrawBands(axis); }
};

} // namespace

// What one drawing of the bands shares: the canvas, the blend prepared once, the brush in turn
// and the extent across the axis.
struct TGridBandTool::TBandPass {
    TCanvas3D& canvas;
    // Empty until DrawBands emplaces it once for the whole pass; each band only moves its
    // rectangle.
    std::optional<TPlotBlend> blend;
    // The brush of the next band; DrawBand switches it at each call.
    TGridBandBrush* current;
    // The band's extent across the axis: top and bottom for a horizontal axis, left and right for
    // a vertical one.
    int crossStart;
    int crossEnd;
    bool horizontal;
    bool view3D;
    int depth;
    TColor wallColor;
};

// A change in either band brush repaints the chart.
TGridBandTool::TGridBandTool(TComponent* owner)
    : TPlotCustomToolAxis(owner),
      band1_(std::make_unique<TGridBandBrush>([this](TObject*) { Repaint(); }, this)),
      band2_(std::make_unique<TGridBandBrush>([this](TObject*) { Repaint(); }, this)) {
    // Stored against white: the second band set to the element's own colour comes back so.
    band2_->SetDefaultColor(clWhite);
}

TGridBandTool::~TGridBandTool() {
    if (Axis() != nullptr)
        Unhook(Axis());
}

void TGridBandTool::DeclareProperties(TPropertyList& p) {
    using T = TGridBandTool;
    p.Hide("Brush");
    p.Add("Band1", &T::Band1, &T::SetBand1);
    p.Add("Band2", &T::Band2, &T::SetBand2);
}

void TGridBandTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TGridBandTool*>(source)) {
        band1_->Assign(other->band1_.get());
        band2_->Assign(other->band2_.get());
    }
    TPlotCustomToolAxis::Assign(source);
}

std::string TGridBandTool::ToolTitleText() const {
    return ToolText(ttGridBandTitle);
}

std::string TGridBandTool::ToolSummaryText() const {
    return ToolText(ttGridBandSummary);
}

// ---- the hook -----------------------------------------------------------------------------------

bool TGridBandTool::HoldsHook(const TChartAxis* axis) const {
    // target gives null when the axis holds a callable of another type; comparing the tool tells
    // two grid band tools apart.
    const auto* hook = axis->BeforeGridHook.target<TGridBandHook>();
    return hook != nullptr && hook->tool == this;
}

void TGridBandTool::Hook(TChartAxis* axis) {
    // Replaces whatever hook the axis held before.
    axis->BeforeGridHook = TGridBandHook{this};
}

void TGridBandTool::Unhook(TChartAxis* axis) {
    // A hook set by another tool or owner is left in place.
    if (HoldsHook(axis))
        axis->BeforeGridHook = nullptr;
}

void TGridBandTool::SetAxis(TChartAxis* value) {
    if (value == Axis())
        return;
    if (Axis() != nullptr)
        Unhook(Axis());
    TPlotCustomToolAxis::SetAxis(value);
    if (value != nullptr)
        Hook(value);
}

// ---- drawing ------------------------------------------------------------------------------------

void TGridBandTool::DrawBand(TBandPass& pass, int p0, int p1) {
    TGridBandBrush* brush = pass.current;
    // Switched before the clear check, so a clear brush still takes its turn: bands run 1, 2, 1
    // even when band 2 draws nothing.
    pass.current = brush == band1_.get() ? band2_.get() : band1_.get();
    if (brush->Style() == bsClear)
        return;
    // Ticks can arrive in either pixel order; 300 and 250 become 250 and 300.
    if (p0 > p1)
        std::swap(p0, p1);
    const TRect r = pass.horizontal ? TRect{p0, pass.crossStart, p1, pass.crossEnd}
                                    : TRect{pass.crossStart, p0, pass.crossEnd, p1 + 1};
    TCanvas3D& canvas = pass.canvas;
    const TPlotTransparency transparency = brush->Transparency();
    // The area to blend is set before drawing; in 3D it is the rectangle projected at the chart's
    // depth.
    if (transparency > 0)
        pass.blend->SetRectangle(pass.view3D ? canvas.ProjectedBounds(r, pass.depth) : r);
    if (brush->Gradient()->Visible()) {
        if (pass.view3D)
            brush->Gradient()->FillQuadAtDepth(
                canvas,
                {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}},
                pass.depth);
        else
            brush->Gradient()->Fill(canvas, {r.Left, r.Top, r.Right, r.Bottom - 1}, 0);
    } else {
        // A back colour of clNone falls back to the back wall's colour, or to the chart's colour
        // for a panel that is not a full chart.
        const TColor back = brush->BackColor() == clNone ? pass.wallColor : brush->BackColor();
        canvas.SelectBrushColors(brush, brush->Color(), back);
        canvas.Pen()->SetStyle(psClear);
        if (pass.view3D)
            canvas.RectangleAtDepth(r, pass.depth);
        else
            canvas.Rectangle(r.Left, r.Top, r.Right + 1, r.Bottom);
    }
    // Blended after the fill, over the same rectangle set above.
    if (transparency > 0)
        pass.blend->DoBlend(transparency);
}

void TGridBandTool::DrawBands(TChartAxis* axis) {
    TCustomAxisPanel* chart = Panel();
    const std::vector<int>& t = axis->TickPositions();
    // Nothing is drawn when inactive, without a canvas, with fewer than two ticks (no interval
    // between them) or when both brushes are clear.
    if (!Active() || chart == nullptr || chart->DrawCanvas() == nullptr || t.size() < 2 ||
        (band1_->Style() == bsClear && band2_->Style() == bsClear))
        return;
    TCanvas3D& canvas = *chart->DrawCanvas();
    const TRect plot = chart->PlotRect();
    const bool horizontal = axis->Horizontal();
    auto* fullChart = dynamic_cast<TCustomChart*>(chart);
    // By default the bands span the plot, starting one pixel inside its top or left edge.
    TBandPass pass{canvas,
                   std::nullopt,
                   band1_.get(),
                   horizontal ? plot.Top + 1 : plot.Left + 1,
                   horizontal ? plot.Bottom : plot.Right,
                   horizontal,
                   chart->View3D(),
                   chart->Depth3D(),
                   fullChart != nullptr ? fullChart->BackWall()->Color() : chart->Color()};
    // A stored cross extent replaces the plot's extent when either end of it is non-zero.
    if (crossStart_ != 0 || crossEnd_ != 0) {
        pass.crossStart = crossStart_;
        pass.crossEnd = crossEnd_;
    }
    // The blend object is made once with an empty rectangle; DrawBand sets the rectangle of each
    // band.
    pass.blend.emplace(canvas, TRect{});
    canvas.Pen()->SetStyle(psClear);
    const int start = axis->StartPixel();
    const int end = axis->EndPixel();
    const std::size_t n = t.size() - 1;
    // A band from the axis edge to the first tick; on a vertical axis starting at 50 with the
    // first tick at 80 it covers 51 to 80.
    if (horizontal ? t[0] < end : start < t[0])
        DrawBand(pass, horizontal ? end - 1 : start + 1, t[0]);
    else
        pass.current = band2_.get();
    // n bands, one between each pair of neighbouring ticks.
    for (std::size_t i = 1; i <= n; ++i)
        DrawBand(pass, t[i - 1], t[i]);
    // A closing band from the last tick to the far edge of the axis, when there is room for it.
    if (horizontal ? t[n] > start : t[n] < end)
        DrawBand(pass, t[n], horizontal ? start : end);
    // The brush is left clear, so drawing after the bands does not fill with a band's brush.
    canvas.Brush()->SetStyle(bsClear);
}
