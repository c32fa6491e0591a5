// Values set on the library's charts, series, tools and the series list box come back from a form
// description, in the text form and in the binary form, also where the value is the one a plainer
// class starts with; and what an object starts with is not written at all.

#include "chart/ChartLibrary.h"

#include "chart/control/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartElement.h"
#include "chart/draw/PlotFont.h"
#include "chart/editors/listbox/ChartListBox.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "tests/chart/support/ChartAppEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class DescriptionValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeChartLibrary();
        RegisterClass(TChartListBox::StaticClass()); // as the gallery dialog's start does
    }
    void TearDown() override { FinalizeChartLibrary(); }
};

using TFormPtr = std::unique_ptr<TForm, void (*)(TForm*)>;

TFormPtr NewForm() {
    return TFormPtr(new TForm(nullptr), [](TForm* f) { f->Free(); });
}

// A form with a chart and, named "Item", a new object of the class: a series or tool on the
// chart, or a control of its own.
TComponent* Populate(TForm* form, const std::string& className) {
    form->SetName("Form1");
    auto* chart = new TChart(form);
    chart->SetName("Chart1");
    chart->SetParent(form);
    TClass cls = GetClass(className);
    if (cls == nullptr)
        throw std::runtime_error("not registered: " + className);
    TComponent* item = cls->CreateComponent(form);
    item->SetName("Item");
    if (auto* element = dynamic_cast<TCustomChartElement*>(item))
        element->SetParentComponent(chart);
    else if (auto* control = dynamic_cast<TControl*>(item))
        control->SetParent(form);
    return item;
}

struct ValueCase {
    std::string className;
    std::string path;
    std::string value;
};

std::vector<ValueCase> Cases() {
    std::vector<ValueCase> cases = {
        {"TRectangleTool", "Shape.Transparency", "0"},
        {"TRectangleTool", "Shape.Shadow.HorizSize", "3"},
        {"TRectangleTool", "Shape.Shadow.VertSize", "3"},
        {"TPointSeries", "ClickableLine", "True"},
        {"TFastLineSeries", "LinePen.Color", "clBlack"},
        {"TGridBandTool", "Band2.Color", "clDefault"},
        {"TNearestTool", "Pen.Color", "clBlack"},
        {"TNearestTool", "Pen.Style", "psSolid"},
        {"TNearestTool", "Brush.Style", "bsSolid"},
        {"TRotateTool", "Pen.Color", "clBlack"},
        {"TRotateTool", "Pen.Mode", "pmCopy"},
        {"TLineSeries", "ShowInEditor", "False"},
        {"TCursorTool", "ShowInEditor", "False"},
        {"TChartListBox", "Style", "lbStandard"},
        {"TChartListBox", "ItemHeight", "13"},
        {"TChartListBox", "MultiSelect", "False"},
        {"TGalleryChart", "BevelOuter", "bvRaised"},
        {"TGalleryChart", "BevelWidth", "1"},
        {"TGalleryChart", "MarginLeft", "3"},
        {"TGalleryChart", "MarginRight", "3"},
        {"TGalleryChart", "Chart3DPercent", "15"},
        {"TGalleryChart", "ClipPoints", "True"},
        {"TGalleryChart", "View3DOptions.Orthogonal", "True"},
        {"TGalleryChart", "View3DOptions.Perspective", "15"},
        {"TGalleryChart", "View3DOptions.Zoom", "100"},
        {"TGalleryChart", "Zoom.Animated", "False"},
    };
    // The callout's brush starts black; the element's own colour is another value.
    for (const char* tool : {"TAnnotationTool", "TRectangleTool", "TPageNumTool"})
        cases.push_back({tool, "Callout.Brush.Color", "clDefault"});
    // Texts whose defaults are not empty, emptied, with the callouts' brushes.
    for (const char* series :
         {"TLineSeries", "THorizLineSeries", "TAreaSeries", "THorizAreaSeries", "TBarSeries",
          "THorizBarSeries", "TPointSeries", "TFastLineSeries", "TPieSeries"}) {
        cases.push_back({series, "Marks.Callout.Brush.Color", "clDefault"});
        cases.push_back({series, "ValueFormat", ""});
        cases.push_back({series, "PercentFormat", ""});
    }
    cases.push_back({"TPageNumTool", "Format", ""});
    // The gallery's axes against a plain chart's.
    const std::string plainHeight = std::to_string(TPlotFont().Height());
    for (const char* axis : {"LeftAxis.", "BottomAxis."}) {
        const std::string a = axis;
        cases.push_back({"TGalleryChart", a + "Grid.SmallDots", "False"});
        cases.push_back({"TGalleryChart", a + "Grid.SmallSpace", "0"});
        cases.push_back({"TGalleryChart", a + "LabelStyle", "talAuto"});
        cases.push_back({"TGalleryChart", a + "LabelsFont.Color", "clBlack"});
        cases.push_back({"TGalleryChart", a + "LabelsFont.Height", plainHeight});
        cases.push_back({"TGalleryChart", a + "AxisValuesFormat", ""});
    }
    return cases;
}

TEST_F(DescriptionValuesTest, ValuesComeBackThroughBothForms) {
    for (const ValueCase& c : Cases()) {
        SCOPED_TRACE(c.className + "." + c.path + " = " + c.value);
        TFormPtr source = NewForm();
        TComponent* item = Populate(source.get(), c.className);
        const std::string fresh = GetPropValue(item, c.path);
        ASSERT_NE(fresh, c.value) << "the case sets what the object starts with";
        SetPropValue(item, c.path, c.value);
        ASSERT_EQ(GetPropValue(item, c.path), c.value);
        const std::string text = ComponentToText(source.get());
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(binary ? "binary" : "text");
            TFormPtr read = NewForm();
            ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read.get());
            TComponent* again = read->FindComponent("Item");
            ASSERT_NE(again, nullptr) << text;
            EXPECT_EQ(GetPropValue(again, c.path), c.value) << text;
        }
    }
}

// What each object starts with is its stored default: a new object's description carries none
// of the values above.
TEST_F(DescriptionValuesTest, WhatAnObjectStartsWithIsNotWritten) {
    for (const ValueCase& c : Cases()) {
        SCOPED_TRACE(c.className + "." + c.path);
        TFormPtr form = NewForm();
        TComponent* item = Populate(form.get(), c.className);
        const std::string text = ComponentToText(item);
        EXPECT_EQ(text.find("\r\n  " + c.path + " = "), std::string::npos) << text;
    }
}

} // namespace

namespace {

// A custom axis keeps an emptied label format like the standard ones.
TEST_F(DescriptionValuesTest, ACustomAxisKeepsAnEmptiedLabelFormat) {
    TFormPtr source = NewForm();
    Populate(source.get(), "TLineSeries");
    auto* chart = static_cast<TChart*>(source->FindComponent("Chart1"));
    auto* axis = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
    ASSERT_NE(axis->AxisValuesFormat(), "");
    axis->SetAxisValuesFormat("");
    const std::string text = ComponentToText(source.get());
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        TFormPtr read = NewForm();
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read.get());
        auto* again = static_cast<TChart*>(read->FindComponent("Chart1"));
        ASSERT_EQ(again->CustomAxes()->Count(), 1) << text;
        EXPECT_EQ(static_cast<TChartAxis*>(again->CustomAxes()->Items(0))->AxisValuesFormat(), "")
            << text;
    }
}

} // namespace
