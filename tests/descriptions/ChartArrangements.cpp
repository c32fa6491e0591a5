// Apart from the other libraries' headers, whose names the chart's share.
#include "tests/descriptions/Arrangements.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesGroup.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"

void ArrangeChartGroupOfTwoSeries(TComponent& form) {
    TComponent* chart = FindClass("TChart")->CreateComponent(&form);
    chart->SetName("Chart1");
    chart->SetParentComponent(&form);
    auto* groups = dynamic_cast<TSeriesGroups*>(GetObjectProp(chart, "SeriesGroups"));
    TSeriesGroup* group = groups->AddGroup();
    for (const char* name : {"Series1", "Series2"}) {
        auto* series =
            dynamic_cast<TChartSeries*>(FindClass("TLineSeries")->CreateComponent(&form));
        series->SetName(name);
        series->SetParentComponent(chart);
        group->Series().Add(series);
    }
    // One member off, so that the group's own state (some of its members active) depends on
    // its members as well.
    SetEnumProp(form.FindComponent("Series2"), "Active", "False");
}
