/*
 * Tracks the point of one series nearest the mouse and marks it with a shape and, optionally, a
 * line from the mouse. Each mouse move stores the mouse position and the index found by
 * NearestPoint; PaintMarker draws the mark from those fields. With FullRepaint the chart is
 * invalidated and the mark is drawn after each chart draw; without it the mark is drawn with an
 * inverting pen straight over the chart, once to take the old mark away and once to draw the new.
 * MarkerShown guards both paths against a missing or inactive series, a stale index or a missing
 * panel.
 */
#include "chart/tools/NearestTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/draw/ChartBrush.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/tools/ToolDrawing.h"
#include "chart/tools/ToolTexts.h"
#include "chart/tools/VisiblePoints.h"

#include <cmath>

namespace {

// Points this far away in pixels, or further, are never the nearest.
constexpr int kFarAway = 10000;

// The series' depth pixel of a point: of its depth value when it has them, else its front.
int PointDepth(TChartSeries& series, int index) {
    // The Z value goes through the depth axis only when the series has Z values, a chart with a
    // depth axis and a list named "Z"; every other case uses the series' StartZ.
    TChartHost* chart = series.ParentChart();
    if (series.HasZValues() && chart != nullptr && chart->DepthAxis() != nullptr) {
        if (TChartValueList* z = series.ValueListByName("Z"))
            return chart->DepthAxis()->PixelOfX(z->ValueAt(index));
    }
    return series.StartZ();
}

// The series' line pen takes another pen's settings for a while and gets its own back
// afterwards, also when the drawing raises.
class TSeriesPenScope {
public:
    // The series' pen is copied into saved_ before it is overwritten, and the destructor assigns
    // the copy back.
    TSeriesPenScope(TChartSeries& series, TChartPen& pen) : pen_(*series.Pen()) {
        saved_.Assign(&pen_);
        pen_.Assign(&pen);
    }
    ~TSeriesPenScope() { pen_.Assign(&saved_); }
    TSeriesPenScope(const TSeriesPenScope&) = delete;
    TSeriesPenScope& operator=(const TSeriesPenScope&) = delete;

private:
    TChartPen& pen_;
    TChartPen saved_;
};

} // namespace

TNearestTool::TNearestTool(TComponent* owner)
    : TPlotCustomToolSeries(owner),
      linePen_(std::make_unique<TChartPen>([this](TObject* sender) { ChildChanged(sender); })) {
    // Stored against what the tool starts with: a solid pen or brush comes back solid.
    Brush()->SetDefaultStyle(bsClear);
    Pen()->SetDefaultStyle(psDot);
    Pen()->SetDefaultColor(clWhite);
}

TNearestTool::~TNearestTool() = default;

void TNearestTool::DeclareProperties(TPropertyList& p) {
    using T = TNearestTool;
    p.Add("DrawLine", &T::DrawLine, &T::SetDrawLine).Default(true);
    p.Add("FullRepaint", &T::FullRepaint, &T::SetFullRepaint).Default(true);
    p.Add("LinePen", &T::LinePen, &T::SetLinePen);
    p.Add("Pen", &T::Pen, &T::SetPen);
    p.Add("Size", &T::Size, &T::SetSize).Default(20);
    p.Add("Style", &T::Style, &T::SetStyle).Default(hsCircle);
    p.Add("OnChange", &T::OnChange);
}

void TNearestTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TNearestTool*>(source)) {
        fullRepaint_ = other->fullRepaint_;
        linePen_->Assign(other->linePen_.get());
        size_ = other->size_;
        style_ = other->style_;
    }
    TPlotCustomToolSeries::Assign(source);
}

std::string TNearestTool::ToolTitleText() const {
    return ToolText(ttNearestTitle);
}

std::string TNearestTool::ToolSummaryText() const {
    return ToolText(ttNearestSummary);
}

// A point directly under the mouse wins at once; otherwise the visible points are searched for the
// smallest pixel distance. Example: mouse at (100,100), points at (103,104) and (90,100) give
// distances 5 and 10, so the first is chosen; on equal distances the lower index stays, as the
// comparison is strict.
int TNearestTool::NearestPoint(TChartSeries* series, int x, int y, bool allowNulls) {
    const int hit = series->PointAt(x, y);
    if (hit != -1)
        return hit;
    int first = 0;
    int last = -1;
    if (!VisiblePointRange(*series, first, last))
        return -1;
    TChartHost* chart = series->ParentChart();
    TCanvas3D* canvas = chart != nullptr ? chart->ChartCanvas() : nullptr;
    const TRect plot = chart != nullptr ? chart->ChartRect() : TRect{};
    int best = -1;
    int bestDistance = kFarAway;
    // Null points are skipped unless allowNulls is set.
    for (int i = first; i <= last; ++i) {
        if (!allowNulls && series->IsNull(i))
            continue;
        TPoint p;
        series->PointPixels(i, p.X, p.Y);
        // Points with Z values are projected to the screen and not clipped; plain points outside
        // the plot rectangle are skipped, its right and bottom edges excluded.
        if (series->HasZValues()) {
            if (canvas != nullptr)
                p = canvas->Project(p.X, p.Y, PointDepth(*series, i));
        } else if (!(plot.Left <= p.X && p.X < plot.Right && plot.Top <= p.Y &&
                     p.Y < plot.Bottom)) {
            continue;
        }
        const double dx = p.X - x;
        const double dy = p.Y - y;
        // The Euclidean distance is rounded with RoundEven before it is compared.
        const int distance = RoundEven(std::sqrt(dx * dx + dy * dy));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// ---- the marker ---------------------------------------------------------------------------------

bool TNearestTool::MarkerShown() const {
    TChartSeries* series = Series();
    // The index is checked against Count since the series may have lost points since the mouse
    // last moved.
    return series != nullptr && series->Active() && nearestIndex_ != -1 &&
           nearestIndex_ < series->Count() && Panel() != nullptr;
}

void TNearestTool::PaintMarker(TCanvas3D& canvas) {
    if (!MarkerShown())
        return;
    TChartSeries& series = *Series();
    TCustomAxisPanel& chart = *Panel();
    // Without full repaints the mark is drawn in NotXor mode, so drawing it a second time at the
    // same place removes it.
    const bool inverted = !fullRepaint_;
    const TPenMode mode = inverted ? pmNotXor : pmCopy;
    if (inverted)
        canvas.SelectXorPen(Pen(), InvertingPenColor(canvas, Pen()->Color(), chart, mode));
    else
        canvas.SelectPenColored(Pen(), Pen()->Color());
    TPenModeScope penMode(canvas, mode);
    TPoint p;
    series.PointPixels(nearestIndex_, p.X, p.Y);
    const int z = PointDepth(series, nearestIndex_);
    const bool view3D = chart.View3D();
    const TRect box{p.X - size_, p.Y - size_, p.X + size_, p.Y + size_};
    // A black brush and a transparent background are selected only when a shape is drawn.
    if (style_ != hsNone) {
        canvas.SelectBrushWithColor(Brush(), clBlack);
        canvas.SetBackgroundMode(cbmTransparent);
    }
    switch (style_) {
    case hsNone:
        break;
    case hsCircle:
        // Inverted, a polygon of whole pixels: drawn twice it takes itself away exactly.
        if (inverted) {
            view3D ? canvas.PolygonAtDepth(EllipseOutline(box), z)
                   : canvas.Polygon(EllipseOutline(box));
        } else {
            view3D ? canvas.EllipseAtDepth(box, z) : canvas.Ellipse(box);
        }
        break;
    case hsRectangle:
        view3D ? canvas.RectangleAtDepth(box, z) : canvas.Rectangle(box);
        break;
    case hsDiamond:
        // A diamond has its corners size_ away from the point: size 20 at (50,50) gives (50,30),
        // (70,50), (50,70) and (30,50).
        canvas.PolygonAtDepth(
            {{p.X, p.Y - size_}, {p.X + size_, p.Y}, {p.X, p.Y + size_}, {p.X - size_, p.Y}}, z);
        break;
    case hsSeries: {
        // The series draws the point itself with the tool's Pen; its own pen comes back when the
        // scope ends.
        TSeriesPenScope pen(series, *Pen());
        series.DrawPoint(nearestIndex_);
        break;
    }
    }
    if (DrawLine()) {
        canvas.SelectPenColored(linePen_.get(), linePen_->Color());
        // The line uses the same mode as the mark, so in inverted drawing it is taken away
        // together with it.
        canvas.Pen()->SetMode(mode);
        // From the mouse as it is on the screen to the point at its depth.
        canvas.MoveTo(mouseX_, mouseY_);
        if (view3D)
            canvas.LineToAtDepth(p.X, p.Y, z);
        else
            canvas.LineTo(p.X, p.Y);
    }
}

void TNearestTool::PaintMarkerOverBuffer() {
    if (MarkerShown())
        DrawOverChart(*Panel(), false, [this](TCanvas3D& canvas) { PaintMarker(canvas); });
}

// ---- events -------------------------------------------------------------------------------------

void TNearestTool::ChartToolEvent(TChartToolEventKind kind) {
    TPlotCustomToolSeries::ChartToolEvent(kind);
    TCustomAxisPanel* chart = Panel();
    if (chart == nullptr)
        return;
    // After a full chart draw the mark is drawn again, since the draw covered it.
    if (kind == ctkAfterDraw) {
        if (MarkerShown())
            DrawOverChart(*chart, true, [this](TCanvas3D& canvas) { PaintMarker(canvas); });
    } else if (kind == ctkMouseLeave) {
        // On leave the inverted mark is taken away while index and mouse position still describe
        // it; then the index is cleared, and with full repaints the chart redraws without it.
        if (!fullRepaint_)
            PaintMarkerOverBuffer();
        nearestIndex_ = -1;
        if (fullRepaint_)
            chart->Invalidate();
    }
}

void TNearestTool::ChartMouseEvent(int kind, TMouseButton, TShiftState, int x, int y) {
    TCustomAxisPanel* chart = Panel();
    if (kind != kMouseMove || Series() == nullptr || chart == nullptr)
        return;
    // The old mark must be erased before the index and mouse position change, since PaintMarker
    // draws from those fields; erasing after would leave the old mark on the chart.
    if (!fullRepaint_)
        PaintMarkerOverBuffer();
    nearestIndex_ = NearestPoint(Series(), x, y);
    mouseX_ = x;
    mouseY_ = y;
    if (!fullRepaint_)
        PaintMarkerOverBuffer();
    // OnChange fires on every move, also when the nearest point stays the same.
    if (OnChange)
        OnChange(this);
    if (fullRepaint_)
        chart->Invalidate();
}
