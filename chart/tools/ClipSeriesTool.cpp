/*
 * Clips series drawing to the rectangle spanned by the pixel ranges of the tool's horizontal and
 * vertical axes. The clip is made on the before-series event and removed on the after-series
 * event. clipped_ records whether a clip was made, so a refused clip is never removed.
 */
#include "chart/tools/ClipSeriesTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/tools/ToolTexts.h"

void TClipSeriesTool::DeclareProperties(TPropertyList& p) {
    p.Hide("Brush");
}

std::string TClipSeriesTool::ToolTitleText() const {
    return ToolText(ttClipSeriesTitle);
}

std::string TClipSeriesTool::ToolSummaryText() const {
    return ToolText(ttClipSeriesSummary);
}

TRect TClipSeriesTool::AxesRect() const {
    TChartAxis* horiz = HorizAxisOf();
    TChartAxis* vert = VertAxisOf();
    // Left and Right come from the horizontal axis's start and end pixels, Top and Bottom from the
    // vertical axis's.
    return {horiz->StartPixel(), vert->StartPixel(), horiz->EndPixel(), vert->EndPixel()};
}

void TClipSeriesTool::SeriesToolEvent(TChartToolEventKind kind) {
    TCustomAxisPanel* panel = Panel();
    if (panel == nullptr || panel->DrawCanvas() == nullptr)
        return;
    TCanvas3D& canvas = *panel->DrawCanvas();
    if (kind == ctkBeforeDrawSeries && panel->ClippingAllowed()) {
        canvas.ClipToRect(AxesRect());
        clipped_ = true;
    } else if (kind == ctkAfterDrawSeries && clipped_) {
        // Only a clip this tool made is taken away (clipping may be refused before the series).
        canvas.RemoveClip();
        clipped_ = false;
    }
}
