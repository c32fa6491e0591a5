/*
 * Checks five chart tools: the rotate, image, series animation, clip series and full screen tools.
 * The first test creates each tool from its class object and compares its title, summary and
 * editor name with the ToolText table. The other tests build a source form that owns a chart, a
 * series and configured tools, and write it with ComponentToText. They free the source, then read
 * the text, or its binary form, into a fresh form and find each tool by name. Each setting is
 * checked after the read, and so is which settings the text leaves out.
 */
#include "chart/control/Chart.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/ClipSeriesTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SeriesAnimationTool.h"
#include "chart/tools/ToolTexts.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(ViewTools, EachNamesAndDescribesItself) {
    // Each case gives a class, the ToolText indices of its expected title and summary, and the
    // expected editor class name. An empty editor name means the tool names no editor.
    struct Case {
        TClass cls;
        int title, summary;
        const char* editor;
    };
    const Case cases[] = {
        {TRotateTool::StaticClass(), ttRotateTitle, ttRotateSummary, "TRotateToolEditor"},
        {TChartImageTool::StaticClass(), ttImageTitle, ttImageSummary, "TChartImageToolEditor"},
        {TSeriesAnimationTool::StaticClass(), ttSeriesAnimationTitle, ttSeriesAnimationSummary,
         "TSeriesAnimToolEditor"},
        {TClipSeriesTool::StaticClass(), ttClipSeriesTitle, ttClipSeriesSummary,
         "TSeriesToolEditor"},
        {TFullScreenTool::StaticClass(), ttFullScreenTitle, ttFullScreenSummary, ""},
    };
    // One owner holds every tool the loop creates, and the unique_ptr releases it when the test
    // ends.
    auto owner = std::make_unique<TComponent>(nullptr);
    for (const auto& c : cases) {
        // CreateComponent returns a plain component. The dynamic_cast yields null for anything
        // that is not a TPlotCustomTool, and the ASSERT then stops with the class name.
        auto* tool = dynamic_cast<TPlotCustomTool*>(c.cls->CreateComponent(owner.get()));
        ASSERT_NE(tool, nullptr) << c.cls->ClassName();
        // Without this check, an empty title and an empty table entry would still pass the
        // equality below.
        EXPECT_FALSE(tool->ToolTitleText().empty()) << c.cls->ClassName();
        EXPECT_EQ(tool->ToolTitleText(), ToolText(c.title));
        EXPECT_EQ(tool->ToolSummaryText(), ToolText(c.summary));
        EXPECT_EQ(tool->EditorClassName(), c.editor);
    }
    // These pin two table entries to real words. A mixed-up table that gave the tool and ToolText
    // the same wrong text would pass the loop but fail here.
    EXPECT_EQ(ToolText(ttRotateTitle), "Rotate");
    EXPECT_EQ(ToolText(ttFullScreenSummary), "Show Chart maximized to full screen");
}

// One description holds four tools with non-default settings. Each setting must be written, read
// from the binary form, and land on the tool of the same name.
TEST(ViewTools, SettingsGoThroughAFormDescription) {
    auto* source = new TForm(nullptr);
    source->SetName("Form1");
    auto* chart = new TChart(source);
    chart->SetName("Chart1");
    chart->SetParent(source);
    // The series is the target of the image and animation tools' Series settings. After reading,
    // the link must point at the new form's Series1 (checked at 233), not at the freed source.
    auto* series = new TLineSeries(source);
    series->SetName("Series1");
    series->SetParentChart(chart);
    auto* rotate = new TRotateTool(source);
    rotate->SetName("Rotate1");
    rotate->SetParentChart(chart);
    // Each of these values differs from the rotate tool's defaults, so each one has to appear in
    // the text to survive the round trip.
    rotate->SetButton(mbRight);
    rotate->SetInertia(30);
    rotate->SetInverted(true);
    rotate->SetSpeed(70);
    rotate->SetStyle(rsElevation);
    auto* image = new TChartImageTool(source);
    image->SetName("Image1");
    image->SetParentChart(chart);
    image->SetSeries(series);
    auto* animation = new TSeriesAnimationTool(source);
    animation->SetName("Animation1");
    animation->SetParentChart(chart);
    animation->SetSeries(series);
    animation->SetSteps(20);
    animation->SetDrawEvery(2);
    animation->SetLoop(salCircular);
    animation->SetStartAtMin(false);
    animation->SetStartValue(5.5);
    animation->SetDelay(10);
    // No tool here is activated, so the text must hold no Active line (checked below), and the
    // full screen tool must come back inactive.
    auto* full = new TFullScreenTool(source);
    full->SetName("Full1");
    full->SetParentChart(chart);
    full->SetReleaseKey(122);
    // The text is taken before the source is freed; from here on, everything is read from this
    // string alone.
    const std::string text = ComponentToText(source);
    source->Free();
    // Defaults are left out: no tool here is stored as active or inactive.
    EXPECT_EQ(text.find("Active"), std::string::npos) << text;

    auto* read = new TForm(nullptr);
    // The text is converted to binary first, so the binary reader is the one exercised.
    ReadComponentDescription(ObjectTextToBinary(text), read);
    auto* readRotate = dynamic_cast<TRotateTool*>(read->FindComponent("Rotate1"));
    auto* readImage = dynamic_cast<TChartImageTool*>(read->FindComponent("Image1"));
    auto* readAnimation = dynamic_cast<TSeriesAnimationTool*>(read->FindComponent("Animation1"));
    auto* readFull = dynamic_cast<TFullScreenTool*>(read->FindComponent("Full1"));
    ASSERT_NE(readRotate, nullptr) << text;
    ASSERT_NE(readImage, nullptr) << text;
    ASSERT_NE(readAnimation, nullptr) << text;
    ASSERT_NE(readFull, nullptr) << text;
    EXPECT_EQ(readRotate->Button(), mbRight);
    EXPECT_EQ(readRotate->Inertia(), 30);
    EXPECT_TRUE(readRotate->Inverted());
    EXPECT_EQ(readRotate->Speed(), 70);
    EXPECT_EQ(readRotate->Style(), rsElevation);
    // The rotate pen was never touched, so it must come back with its hidden default.
    EXPECT_FALSE(readRotate->Pen()->Visible());
    EXPECT_EQ(readImage->Series(), read->FindComponent("Series1"));
    EXPECT_FALSE(readImage->Pen()->Visible());
    EXPECT_EQ(readAnimation->Steps(), 20);
    EXPECT_EQ(readAnimation->DrawEvery(), 2);
    EXPECT_EQ(readAnimation->Loop(), salCircular);
    EXPECT_FALSE(readAnimation->StartAtMin());
    EXPECT_DOUBLE_EQ(readAnimation->StartValue(), 5.5);
    EXPECT_EQ(readAnimation->Delay(), 10);
    EXPECT_EQ(readFull->ReleaseKey(), 122);
    // Reading the description neither activates the full screen tool nor creates its full screen
    // form.
    EXPECT_FALSE(readFull->Active());
    EXPECT_EQ(readFull->FullScreenForm(), nullptr);
    read->Free();
}

// The animation's settings are written as they were set, 0 and negative ones included.
TEST(ViewTools, TheAnimationsSettingsAreWrittenAsSet) {
    auto* source = new TForm(nullptr);
    source->SetName("Form1");
    auto* chart = new TChart(source);
    chart->SetName("Chart1");
    chart->SetParent(source);
    auto* animation = new TSeriesAnimationTool(source);
    animation->SetName("Animation1");
    animation->SetParentChart(chart);
    // Zero and negative values such as these must still be written as numbers, not dropped as if
    // they were defaults.
    animation->SetSteps(0);
    animation->SetDrawEvery(-2);
    animation->SetDelay(-5);
    const std::string text = ComponentToText(source);
    source->Free();
    // A literal search for "Steps = 0" fails if the zero is left out of the text.
    EXPECT_NE(text.find("Steps = 0"), std::string::npos) << text;
    EXPECT_NE(text.find("DrawEvery = -2"), std::string::npos) << text;
    EXPECT_NE(text.find("Delay = -5"), std::string::npos) << text;
    // The same text is read once as text and once converted to binary, so both readers must keep
    // the zero and the negatives.
    for (bool binary : {false, true}) {
        auto* read = new TForm(nullptr);
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read);
        auto* readAnimation =
            dynamic_cast<TSeriesAnimationTool*>(read->FindComponent("Animation1"));
        ASSERT_NE(readAnimation, nullptr) << text;
        EXPECT_EQ(readAnimation->Steps(), 0);
        EXPECT_EQ(readAnimation->DrawEvery(), -2);
        EXPECT_EQ(readAnimation->Delay(), -5);
        read->Free();
    }
}

// The rotate and image tools' pens start hidden and are stored against that: a shown pen is
// written and comes back shown, a hidden one is left out and comes back hidden.
TEST(ViewTools, TheirHiddenPensAreStoredOnlyWhenShown) {
    // The test runs once with the pens hidden and once with them shown. SCOPED_TRACE labels any
    // failure with the pass it came from.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        auto* source = new TForm(nullptr);
        source->SetName("Form1");
        auto* chart = new TChart(source);
        chart->SetName("Chart1");
        chart->SetParent(source);
        auto* rotate = new TRotateTool(source);
        rotate->SetName("Rotate1");
        rotate->SetParentChart(chart);
        rotate->Pen()->SetVisible(shown);
        auto* image = new TChartImageTool(source);
        image->SetName("Image1");
        image->SetParentChart(chart);
        image->Pen()->SetVisible(shown);
        const std::string text = ComponentToText(source);
        source->Free();
        // With shown false, the text must hold no "Pen.Visible". With shown true, it must hold
        // one, because that value differs from the pens' hidden default.
        EXPECT_EQ(text.find("Pen.Visible") != std::string::npos, shown) << text;

        auto* read = new TForm(nullptr);
        ReadComponentDescription(ObjectTextToBinary(text), read);
        auto* readRotate = dynamic_cast<TRotateTool*>(read->FindComponent("Rotate1"));
        auto* readImage = dynamic_cast<TChartImageTool*>(read->FindComponent("Image1"));
        ASSERT_NE(readRotate, nullptr) << text;
        ASSERT_NE(readImage, nullptr) << text;
        // Both pens must come back as they were set: hidden when left out of the text, shown when
        // written.
        EXPECT_EQ(readRotate->Pen()->Visible(), shown);
        EXPECT_EQ(readImage->Pen()->Visible(), shown);
        read->Free();
    }
}

} // namespace
