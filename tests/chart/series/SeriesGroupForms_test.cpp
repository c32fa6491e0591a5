// A chart's series groups: their members come back from the form's description (text and binary)
// and are written again, and a series that is freed leaves every group that holds it.

#include "chart/control/Chart.h"
#include "chart/core/SeriesGroup.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TFormPtr = TFreeingPtr<TForm>;

TChart* ChartOf(TForm* form) {
    return dynamic_cast<TChart*>(form->FindComponent("Chart1"));
}

TLineSeries* AddLine(TForm* form, TChart* chart, const char* name) {
    auto* series = new TLineSeries(form);
    series->SetName(name);
    series->SetParentChart(chart);
    return series;
}

// Three series; "Sensors" holds the third and the first, in that order; "Empty" holds none.
TFormPtr MakeGroupForm() {
    TFormPtr form(new TForm(nullptr));
    form->SetName("Form1");
    auto* chart = new TChart(form.get());
    chart->SetName("Chart1");
    chart->SetParent(form.get());
    TLineSeries* one = AddLine(form.get(), chart, "Line1");
    AddLine(form.get(), chart, "Line2");
    TLineSeries* three = AddLine(form.get(), chart, "Line3");
    TSeriesGroup* sensors = chart->SeriesGroups()->AddGroup();
    sensors->SetName("Sensors");
    sensors->Series().Add(three);
    sensors->Series().Add(one);
    chart->SeriesGroups()->AddGroup()->SetName("Empty");
    return form;
}

std::vector<std::string> MemberNames(const TSeriesGroup* group) {
    std::vector<std::string> names;
    for (int i = 0; i < group->Series().Count(); ++i)
        names.push_back(group->Series()[i]->Name());
    return names;
}

TEST(SeriesGroupForms, MembersComeBackFromTheDescriptionAndAreWrittenAgain) {
    TFormPtr form = MakeGroupForm();
    const std::string text = ComponentToText(form.get());
    ASSERT_NE(text.find("'Line3'"), std::string::npos) << text;
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        TFormPtr read(new TForm(nullptr));
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read.get());
        TChart* chart = ChartOf(read.get());
        ASSERT_NE(chart, nullptr) << text;
        ASSERT_EQ(chart->SeriesGroups()->Count(), 2);
        const TSeriesGroup* sensors = chart->SeriesGroups()->Group(0);
        EXPECT_EQ(sensors->Name(), "Sensors");
        EXPECT_EQ(MemberNames(sensors), (std::vector<std::string>{"Line3", "Line1"}));
        EXPECT_EQ(sensors->Series()[0], read->FindComponent("Line3"));
        EXPECT_EQ(MemberNames(chart->SeriesGroups()->Group(1)), std::vector<std::string>{});
        EXPECT_EQ(chart->SeriesGroups()->Contains(
                      dynamic_cast<TChartSeries*>(read->FindComponent("Line1"))),
                  0);

        // The members read decide the group's state and are what is written again.
        dynamic_cast<TChartSeries*>(read->FindComponent("Line1"))->SetActive(false);
        EXPECT_EQ(sensors->Active(), gaSome);
        dynamic_cast<TChartSeries*>(read->FindComponent("Line1"))->SetActive(true);
        EXPECT_EQ(ComponentToText(read.get()), text);
    }
}

// A member name that names no series of the chart adds nothing; the others are still found.
TEST(SeriesGroupForms, AMemberNameWithoutASeriesAddsNothing) {
    TFormPtr form = MakeGroupForm();
    std::string text = ComponentToText(form.get());
    const std::string from = "'Line3'";
    ASSERT_NE(text.find(from), std::string::npos) << text;
    text.replace(text.find(from), from.size(), "'Gone1'");
    TFormPtr read(new TForm(nullptr));
    ReadComponentDescription(text, read.get());
    EXPECT_EQ(MemberNames(ChartOf(read.get())->SeriesGroups()->Group(0)),
              std::vector<std::string>{"Line1"});
}

// A freed series leaves every group that holds it, whoever frees it, and also after it moved to
// another chart: the groups' state reads only the series that are left.
TEST(SeriesGroupForms, AFreedSeriesLeavesEveryGroupThatHoldsIt) {
    TFormPtr form = MakeGroupForm();
    TChart* chart = ChartOf(form.get());
    auto* one = dynamic_cast<TChartSeries*>(form->FindComponent("Line1"));
    auto* two = dynamic_cast<TChartSeries*>(form->FindComponent("Line2"));
    auto* three = dynamic_cast<TChartSeries*>(form->FindComponent("Line3"));
    TSeriesGroup* sensors = chart->SeriesGroups()->Group(0);
    TSeriesGroup* all = chart->SeriesGroups()->Group(1);
    for (TChartSeries* series : {one, two, three})
        all->Series().Add(series);
    three->SetActive(false);
    EXPECT_EQ(sensors->Active(), gaSome);

    three->Free();
    EXPECT_EQ(MemberNames(sensors), std::vector<std::string>{"Line1"});
    EXPECT_EQ(MemberNames(all), (std::vector<std::string>{"Line1", "Line2"}));
    EXPECT_EQ(sensors->Active(), gaYes);
    EXPECT_EQ(chart->SeriesGroups()->Contains(three), -1);

    // Given to another chart, then freed with it (a chart frees its series): it left this
    // chart's groups when it moved.
    auto* other = new TChart(form.get());
    one->SetParentChart(other);
    EXPECT_EQ(MemberNames(sensors), std::vector<std::string>{});
    EXPECT_EQ(MemberNames(all), std::vector<std::string>{"Line2"});
    other->Free();
    EXPECT_EQ(form->FindComponent("Line1"), nullptr);
    EXPECT_EQ(sensors->Active(), gaYes);
    EXPECT_EQ(all->Active(), gaYes);

    // Freed with the form: the chart and its groups go without reading a freed member.
    two->SetActive(false);
    EXPECT_EQ(all->Active(), gaNo);
}

} // namespace
