// Texts of a chart whose defaults are not empty (value formats, axis label formats, value-list
// names, group names) come back empty from the form's description, in the text and the binary
// form.

#include "chart/control/Chart.h"
#include "chart/core/SeriesGroup.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Lets unique_ptr release a form through its Free method rather than delete.
struct TFormDeleter {
    void operator()(TForm* form) const { form->Free(); }
};
using TFormPtr = std::unique_ptr<TForm, TFormDeleter>;

// Builds a fresh form owning one chart and its line, bar and pie series, each joined to the chart,
// plus one series group, so every caller starts from default texts.
TFormPtr MakeChartForm() {
    TFormPtr form(new TForm(nullptr));
    form->SetName("Form1");
    auto* chart = new TChart(form.get());
    chart->SetName("Chart1");
    chart->SetParent(form.get());
    const auto add = [&](TChartSeries* series, const char* name) {
        series->SetName(name);
        series->SetParentChart(chart);
    };
    add(new TLineSeries(form.get()), "Line1");
    add(new TBarSeries(form.get()), "Bar1");
    add(new TPieSeries(form.get()), "Pie1");
    chart->SeriesGroups()->Add();
    return form;
}

// Looks the chart up by name, so it works on a built form and on one read back from a description
// alike.
TSeriesGroup* FirstGroup(TForm* form) {
    auto* chart = static_cast<TChart*>(form->FindComponent("Chart1"));
    return static_cast<TSeriesGroup*>(chart->SeriesGroups()->Items(0));
}

} // namespace

TEST(ChartDescriptionTexts, EmptiedTextsComeBackEmpty) {
    struct Row {
        const char* component;
        const char* path;
    };
    // Each row names a component and a dotted property path whose default text is not empty.
    const Row rows[] = {
        {"Line1", "ValueFormat"},
        {"Line1", "PercentFormat"},
        {"Line1", "XValues.Name"},
        {"Line1", "YValues.Name"},
        {"Bar1", "YValues.Name"},
        {"Pie1", "PieValues.Name"},
        {"Pie1", "ValueFormat"},
        {"Chart1", "LeftAxis.AxisValuesFormat"},
        {"Chart1", "BottomAxis.AxisValuesFormat"},
    };
    for (const Row& row : rows) {
        // A new form per row, so only the one text under test has been emptied.
        TFormPtr form = MakeChartForm();
        TComponent* source = form->FindComponent(row.component);
        ASSERT_NE(source, nullptr) << row.component;
        // Checking that the default is not empty first keeps an empty result after reading from
        // passing trivially.
        ASSERT_NE(GetPropValue(source, row.path), "") << row.component << "." << row.path;
        SetPropValue(source, row.path, "");
        // The text is written once; the binary pass converts this same text, so both forms carry
        // one description.
        const std::string text = ComponentToText(form.get());
        for (bool binary : {false, true}) {
            // An empty form per read, so every component found comes from the description alone.
            TFormPtr read(new TForm(nullptr));
            ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read.get());
            TComponent* copy = read->FindComponent(row.component);
            ASSERT_NE(copy, nullptr) << text;
            EXPECT_EQ(GetPropValue(copy, row.path), "")
                << row.component << "." << row.path << (binary ? " (binary)" : "") << "\n"
                << text;
        }
    }

    // A group's name.
    TFormPtr form = MakeChartForm();
    // As with the rows, the default must be non-empty for the empty result to mean anything.
    EXPECT_EQ(FirstGroup(form.get())->Name(), "Group1");
    FirstGroup(form.get())->SetName("");
    const std::string text = ComponentToText(form.get());
    for (bool binary : {false, true}) {
        TFormPtr read(new TForm(nullptr));
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read.get());
        EXPECT_EQ(FirstGroup(read.get())->Name(), "") << text;
    }
}

// A fresh chart writes none of these texts but the value lists' names, which are always written.
TEST(ChartDescriptionTexts, AFreshChartWritesOnlyTheValueListNames) {
    TFormPtr form = MakeChartForm();
    const std::string text = ComponentToText(form.get());
    for (const char* absent : {"ValueFormat", "PercentFormat", "AxisValuesFormat"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    // Each series writes its value list's name even when it is the default, so these lines appear
    // in a fresh chart's text.
    for (const char* present :
         {"XValues.Name = 'X'", "YValues.Name = 'Bar'", "PieValues.Name = 'Pie'"})
        EXPECT_NE(text.find(present), std::string::npos) << present << "\n" << text;
}
