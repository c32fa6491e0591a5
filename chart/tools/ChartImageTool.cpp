/*
 * On the before-series event, DrawPicture lays the filtered graphic of picture_ over PictureRect.
 * The picture is clipped to the plot box at the chart's depth when the panel allows clipping. A 2D
 * or orthogonal view stretches the graphic onto the projected rectangle, while a rotated 3D view
 * lays it on a plane. A visible pen adds a border. The tool owns picture_ for its whole lifetime,
 * and both picture changes and series changes repaint the chart.
 */
#include "chart/tools/ChartImageTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/imaging/PlotFilter.h"
#include "chart/tools/ToolTexts.h"

namespace {

// Clips the canvas to a 3D box while it lives (when asked to), also when the drawing raises.
class TBoxClip {
public:
    // The clip is made only when clip is true, and the destructor removes a clip only then. An
    // unclipped draw therefore never removes a clip it did not make.
    TBoxClip(TCanvas3D& canvas, bool clip, const TRect& r, int depth)
        : canvas_(canvas), clip_(clip) {
        if (clip_)
            canvas_.ClipToBox(r, 0, depth);
    }
    ~TBoxClip() {
        if (clip_)
            canvas_.RemoveClip();
    }
    TBoxClip(const TBoxClip&) = delete;
    TBoxClip& operator=(const TBoxClip&) = delete;

private:
    TCanvas3D& canvas_;
    bool clip_;
};

} // namespace

TChartImageTool::TChartImageTool(TComponent* owner)
    : TPlotCustomToolSeries(owner), picture_(std::make_unique<TPlotPicture>()) {
    // The border pen starts hidden, so a new tool draws the picture without a frame.
    Pen()->SetDefaultVisible(false);
    picture_->OnChange = [this](TObject*) { Repaint(); };
}

TChartImageTool::~TChartImageTool() = default;

void TChartImageTool::DeclareProperties(TPropertyList& p) {
    using T = TChartImageTool;
    p.Hide("Brush");
    p.Add("Pen", &T::Pen, &T::SetPen);
    p.Add("Picture", &T::Picture, &T::SetPicture);
}

std::string TChartImageTool::ToolTitleText() const {
    return ToolText(ttImageTitle);
}

std::string TChartImageTool::ToolSummaryText() const {
    return ToolText(ttImageSummary);
}

void TChartImageTool::SetSeries(TChartSeries* value) {
    TPlotCustomToolSeries::SetSeries(value);
    Repaint();
}

void TChartImageTool::SetPicture(TPlotPicture* value) {
    // The content of value is copied into the owned picture. picture_ itself is never replaced, so
    // its OnChange hook stays in place.
    picture_->Assign(value);
}

TRect TChartImageTool::PictureRect() const {
    if (TChartSeries* series = Series()) {
        return {series->XValueToPixel(series->LowestX()), series->YValueToPixel(series->HighestY()),
                series->XValueToPixel(series->HighestX()),
                series->YValueToPixel(series->LowestY())};
    }
    TChartAxis* horiz = HorizAxisOf();
    TChartAxis* vert = VertAxisOf();
    return {horiz->PixelOf(horiz->Minimum()), vert->PixelOf(vert->Maximum()),
            horiz->PixelOf(horiz->Maximum()), vert->PixelOf(vert->Minimum())};
}

void TChartImageTool::DrawPicture(TCanvas3D& canvas) {
    TCustomAxisPanel* panel = Panel();
    TGraphic* graphic = picture_->Filtered();
    // A null or empty filtered graphic draws nothing, not even the border.
    if (graphic == nullptr || graphic->Empty())
        return;
    const TRect r = PictureRect();
    const bool view3D = panel->View3D();
    const int depth = view3D ? panel->Depth3D() : 0;
    // The clip scope is made before any drawing and lasts to the end of the method, whichever
    // branch runs.
    const TBoxClip clip(canvas, panel->ClippingAllowed(), panel->PlotRect(), depth);
    if (view3D && !canvas.IsOrthogonal()) {
        // The plane lays the picture the filters made, not the original.
        TPicture filtered;
        TPicture* laid = picture_.get();
        // When filtering produced a different graphic, a temporary TPicture carries it to
        // GraphicOnPlane; otherwise the owned picture is passed as is.
        if (graphic != picture_->Graphic()) {
            filtered.SetGraphic(graphic);
            laid = &filtered;
        }
        canvas.GraphicOnPlane(r, laid, depth, 2);
    } else {
        canvas.GetDeviceContext()->StretchDraw(canvas.ProjectRect(r, depth), graphic);
    }
    if (Pen()->Visible()) {
        canvas.SelectPenColored(Pen(), Pen()->Color());
        // A clear brush makes the border an outline that leaves the picture visible.
        canvas.Brush()->SetStyle(bsClear);
        canvas.RectangleAtDepth(r, depth);
    }
}

void TChartImageTool::ChartToolEvent(TChartToolEventKind kind) {
    TPlotCustomToolSeries::ChartToolEvent(kind);
    TCustomAxisPanel* panel = Panel();
    if (kind != ctkBeforeDrawSeries || panel == nullptr || panel->DrawCanvas() == nullptr)
        return;
    DrawPicture(*panel->DrawCanvas());
}
