#pragma once
// The look of an axis text (the axis title, a custom label, the labels' format): a framed shape
// (frame, fill, gradient, picture, shadow, see-through percent) of the panel that holds the
// axis' chart, transparent unless told otherwise. The axis draws it behind the text onto its
// chart's canvas and keeps the rectangle it drew it into (ShapeRect).

#include "chart/panel/PlotShape.h"

class TChartHost;

class TAxisTextShape : public TPlotShape {
    Q4_CLASS(TAxisTextShape, TPlotShape)

    explicit TAxisTextShape(TChartHost* chart = nullptr);
    static void DeclareProperties(TPropertyList& p);

    TChartHost* ParentChart() const { return chart_; }

protected:
    // A setting of the text itself (caption, angle, value) changed: the chart repaints.
    void Repaint();

private:
    TChartHost* chart_;
};
