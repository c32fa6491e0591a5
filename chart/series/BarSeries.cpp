/*
 * Sets up the vertical and horizontal bar series: the default gradient direction, which value list
 * is named as the bar value, and the custom-width property. The horizontal series makes X
 * mandatory, sorts Y ascending and stores its width under the name CustomBarHeight.
 */
#include "chart/series/BarSeries.h"

TBarSeries::TBarSeries(TComponent* owner) : TCustomBarSeries(owner) {
    Gradient()->SetDefaultDirection(gdTopBottom);
    YValues()->SetName(ChartMsg(msgValueBar));
}

void TBarSeries::DeclareProperties(TPropertyList& p) {
    p.Add("CustomBarWidth", &TBarSeries::CustomBarWidth, &TBarSeries::SetCustomBarWidth).Default(0);
}

THorizBarSeries::THorizBarSeries(TComponent* owner) : TCustomBarSeries(owner) {
    SetXMandatory();
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
    Gradient()->SetDefaultDirection(gdLeftRight);
    XValues()->SetName(ChartMsg(msgValueBar));
}

void THorizBarSeries::DeclareProperties(TPropertyList& p) {
    p.Add("CustomBarHeight", &THorizBarSeries::CustomBarWidth, &THorizBarSeries::SetCustomBarWidth)
        .Default(0);
}
