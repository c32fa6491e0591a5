/*
 * Sets up the point series so that its constructor and Assign both apply the fixed point look,
 * which means settings copied from another series cannot turn lines, area or a clickable line back
 * on; transparency is read from and written to the pointer.
 */
#include "chart/series/PointSeries.h"

#include "chart/core/SeriesMarks.h"

TPointSeries::TPointSeries(TComponent* owner) : TCustomSeries(owner) {
    ApplyPointLook();
    // Marks sit right on their points.
    Marks()->Callout()->SetDefaultLength(0);
}

void TPointSeries::ApplyPointLook() {
    Pointer()->SetVisible(true);
    SetDrawArea(false);
    SetConnectPoints(false);
    SetClickableLine(false);
}

void TPointSeries::DeclareProperties(TPropertyList& p) {
    // A point series starts with its lines not clickable, and is stored against that.
    p.Redeclare("ClickableLine").Default(false);
    // Hidden names stay in the list but are not shown as settings of a point series.
    for (const char* name :
         {"AreaChartBrush", "AreaColor", "AreaLinesPen", "Brush", "ColorEachLine", "Dark3D",
          "DrawArea", "Gradient", "InvertedStairs", "LineBrush", "LineHeight", "LinePen", "OutLine",
          "Shadow", "Stairs", "TreatNulls"})
        p.Hide(name);
}

void TPointSeries::Assign(TPersistent* source) {
    TCustomSeries::Assign(source);
    ApplyPointLook();
}

void TPointSeries::SetColorEachPoint(bool value) {
    TCustomSeries::SetColorEachPoint(value);
    // Only switching colour-each-point on touches the pointer; switching it off leaves the
    // pointer's brush colour as it was.
    if (value)
        Pointer()->Brush()->SetColor(clDefault);
}

TPlotTransparency TPointSeries::GetTransparency() const {
    return Pointer()->Transparency();
}

void TPointSeries::SetTransparency(TPlotTransparency value) {
    Pointer()->SetTransparency(value);
}
