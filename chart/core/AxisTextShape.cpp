#include "chart/core/AxisTextShape.h"

#include "chart/core/ChartHost.h"

namespace {

// The panel a chart is, when it is one (a chart of the tests may be a bare component).
TCustomPlotPanel* PanelOf(TChartHost* chart) {
    return chart != nullptr ? dynamic_cast<TCustomPlotPanel*>(chart->ChartComponent()) : nullptr;
}

} // namespace

TAxisTextShape::TAxisTextShape(TChartHost* chart) : TPlotShape(PanelOf(chart)), chart_(chart) {
    defaultTransparent_ = true;
    SetTransparent(true);
}

void TAxisTextShape::DeclareProperties(TPropertyList& p) {
    using S = TAxisTextShape;
    p.Add("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
}

void TAxisTextShape::Repaint() {
    if (chart_)
        chart_->Invalidate();
}
