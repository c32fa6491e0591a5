/*
 * Sets up the plain line series on top of the custom series: points are connected, pointers are
 * hidden, area drawing is off and its properties are hidden from the property list.
 * THorizLineSeries makes X the mandatory value, keeps Y ascending and puts each mark on the side
 * of its point that faces away from the origin.
 */
#include "chart/series/LineSeries.h"

#include "chart/core/SeriesMarks.h"

TLineSeries::TLineSeries(TComponent* owner) : TCustomSeries(owner) {
    SetConnectPoints(true);
    Pointer()->Hide();
    allowSinglePoint_ = false;
    drawBetweenPoints_ = true;
}

void TLineSeries::DeclareProperties(TPropertyList& p) {
    for (const char* name : {"AreaChartBrush", "AreaColor", "AreaLinesPen", "DrawArea"})
        p.Hide(name);
}

void TLineSeries::Assign(TPersistent* source) {
    TCustomSeries::Assign(source);
    // A pointer keeps its copied settings only when the source is a line series or of this class;
    // otherwise it is hidden. Area off and connected points are forced after the base copy,
    // whatever the source held.
    if (!source->InheritsFrom(TLineSeries::StaticClass()) && !source->InheritsFrom(ClassType()))
        Pointer()->Hide();
    SetDrawArea(false);
    SetConnectPoints(true);
}

THorizLineSeries::THorizLineSeries(TComponent* owner) : TLineSeries(owner) {
    SetXMandatory();
    calcVisiblePoints_ = false;
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
}

int THorizLineSeries::MarkOffset() {
    return Marks()->MaxMarkWidth();
}

void THorizLineSeries::DrawPointMark(int index, const std::string& text,
                                     TSeriesMarkPosition& position) {
    const TMarksCallout* callout = Marks()->Callout();
    int offset = callout->Length() + callout->Distance();
    // A point left of its origin has its mark on the left.
    const bool leftward = OriginPos(index) > position.ArrowFrom.X;
    // Example: a callout of length 5 and distance 3 gives an offset of 8 to the right; for a
    // 20-pixel-wide mark on the left side it becomes -8 - 20 = -28, so the whole mark ends left of
    // the point.
    if (leftward)
        offset = -offset - position.Width;
    position.Left += offset + position.Width / 2;
    position.Top += position.Height / 2;
    position.ArrowTo.X += offset;
    position.ArrowFrom.X += leftward ? -callout->Distance() : callout->Distance();
    TLineSeries::DrawPointMark(index, text, position);
}
