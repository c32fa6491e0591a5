// The function period page inside a series page that hosts it: the function read into the
// controls (and nothing written back), the user's changes enabling the host's apply button and
// written when the page closes, a new function made for a series without one, a period the
// function refuses reported with nothing changed, and the period range asked through the axis
// increment dialog.

#include "chart/control/Chart.h"
#include "chart/editors/AxisIncrement.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/FunctionEditor.h"
#include "chart/editors/PointerEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/RadioGroup.h"
#include "tests/chart/core/SumFunction.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using edtest::Part;

// A series page as the function editors expect it: an apply button that closes the embedded
// page (which writes it), the series, and the chosen function class.
class TFunctionHost : public TForm, public TFunctionEditorHost {
public:
    explicit TFunctionHost(TComponent* owner) : TForm(owner) {}
    // The editor enables this button when the user changes a control. Each Open makes its click
    // call the page's CloseQuery, so clicking it stands for closing the page.
    TControl* ApplyButton() override { return apply; }
    TChartSeries* EditedSeries() override { return series; }
    // Null until a test sets it. With no class and a series without a function, closing creates
    // nothing (see WithoutAChosenClassOrSeriesClosingMakesNothing).
    TClass SelectedFunctionClass() override { return functionClass; }

    TButton* apply = nullptr;
    // Tests may set this to null to check that closing with no series creates no function.
    TChartSeries* series = nullptr;
    TClass functionClass = nullptr;
};

// Folds period, style, alignment and the updating flag into one string, so a single EXPECT_EQ
// compares a whole function state. The flag catches an update left open by the editor.
std::string Describe(const TPlotFunction& f) {
    std::ostringstream s;
    s << "period " << f.Period() << " style " << int(f.PeriodStyle()) << " align "
      << int(f.PeriodAlign()) << " updating " << f.IsUpdating();
    return s.str();
}

// What a function with these settings describes as, updates open.
std::string Expected(double period, TFunctionPeriodStyle style, TFunctionPeriodAlign align) {
    // Has no owner and is never given to a series, so it only shows the expected description for
    // these settings.
    TSumFunction f(nullptr);
    f.SetPeriod(period);
    f.SetPeriodStyle(style);
    f.SetPeriodAlign(align);
    return Describe(f);
}

class FunctionEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a new chart, which owns both series and any function the editor creates,
        // so TearDown's chart->Free releases them.
        chart = new TChart(nullptr);
        source = new TLineSeries(chart);
        source->SetParentChart(chart);
        // Ten source points with x 0..9 and y 0, 2, ..., 18. The sums below come from these: all
        // of them add to 90, and the first four add to 12.
        for (int i = 0; i < 10; ++i)
            source->AddXYValue(i, i * 2);
        series = new TLineSeries(chart);
        series->SetParentChart(chart);
        // The edited series takes its data from the source, so a function set on it computes from
        // these ten points.
        series->SetDataSource(source);
        // The host has no owner and is freed in TearDown. The editor page, which Open creates with
        // the host as owner, goes with it.
        host = TCustomForm::Create<TFunctionHost>(nullptr);
        host->SetClientWidth(320);
        host->SetClientHeight(140);
        host->series = series;
        host->apply = new TButton(host);
        host->apply->SetParent(host);
        host->apply->SetBounds(236, 104, 75, 25);
        host->apply->SetCaption("Apply");
        // Cleared here so each test counts only the reports that its own clicks cause.
        edtest::Messages().clear();
    }
    void TearDown() override {
        // The host goes first because it owns the editor and the apply button. The chart, which
        // owns the series, goes after it.
        host->Free();
        chart->Free();
    }
    // The period page embedded in the host for the series' function (none: a new one), shown.
    TPlotFunctionEditor* Open() {
        editor = TCustomForm::Create<TPlotFunctionEditor>(host);
        editor->SetTag(TagOf(series->Function())); // handed over in the form's Tag
        // Rebound on every Open because it captures the current editor pointer. An older binding
        // would call a freed page.
        host->apply->OnClick = [this](TObject*) { editor->CloseQuery(); };
        EmbedFormInTab(editor, host);
        // The height is set after embedding.
        editor->SetHeight(96);
        host->Show();
        return editor;
    }
    TSumFunction* GiveFunction(double period, TFunctionPeriodStyle style,
                               TFunctionPeriodAlign align) {
        // The function has no owner; SetFunction hands it to the series. Its settings are applied
        // before the handover, so the editor later reads them as they are.
        auto* f = new TSumFunction(nullptr);
        f->SetPeriod(period);
        f->SetPeriodStyle(style);
        f->SetPeriodAlign(align);
        series->SetFunction(f);
        return f;
    }

    TChart* chart = nullptr;
    TLineSeries* source = nullptr;
    TLineSeries* series = nullptr;
    TFunctionHost* host = nullptr;
    TPlotFunctionEditor* editor = nullptr;
};

TEST_F(FunctionEditorTest, TheFunctionIsShownAndShowingWritesNothing) {
    struct Case {
        double period;
        TFunctionPeriodStyle style;
        TFunctionPeriodAlign align;
        int item;
        std::string text;
    } cases[] = {
        {0, psNumPoints, paCenter, TPlotFunctionEditor::AllPoints, ""},
        {0.4, psNumPoints, paFirst, TPlotFunctionEditor::AllPoints, ""},
        {5, psNumPoints, paLast, TPlotFunctionEditor::NumPoints, "5"},
        {5.6, psNumPoints, paCenter, TPlotFunctionEditor::NumPoints, "6"},
        {1e20, psNumPoints, paCenter, TPlotFunctionEditor::NumPoints, "1" + std::string(20, '0')},
        {2.5, psRange, paLast, TPlotFunctionEditor::RangeItem, FloatToStr(2.5)},
        {0, psRange, paFirst, TPlotFunctionEditor::RangeItem, "0"},
    };
    // Each case opens a new page on a new function. The loop frees the editor and hides the host
    // at the end, so the next Open embeds a fresh page.
    for (const Case& c : cases) {
        TSumFunction* f = GiveFunction(c.period, c.style, c.align);
        const std::string before = Describe(*f);
        Open();
        EXPECT_EQ(Part<TComboBox>(editor, "CBStyle")->ItemIndex(), c.item) << c.period;
        // The align combo's item index equals the alignment enum value itself.
        EXPECT_EQ(Part<TComboBox>(editor, "CBAlign")->ItemIndex(), c.align) << c.period;
        EXPECT_EQ(Part<TEdit>(editor, "ENum")->GetText(), c.text) << c.period;
        // Compares item numbers directly with 0 and 2. The rows expect the edit to be disabled
        // only for AllPoints and the change button to be enabled only for range rows.
        EXPECT_EQ(Part<TEdit>(editor, "ENum")->Enabled(), c.item != 0) << c.period;
        EXPECT_EQ(Part<TButton>(editor, "BChange")->Enabled(), c.item == 2) << c.period;
        EXPECT_FALSE(host->apply->Enabled()) << "nothing changed yet";
        // Loading must be false once the page is shown; otherwise later control changes would
        // still be treated as part of the initial read.
        EXPECT_FALSE(editor->Loading);
        EXPECT_EQ(editor->EditedFunction, f);
        EXPECT_EQ(Describe(*f), before);
        editor->Free();
        host->Hide();
    }
}

TEST_F(FunctionEditorTest, ChangesEnableApplyAndClosingWritesThem) {
    // Period 3 in points, so the range edit below must start from "3" when the style switches.
    TSumFunction* f = GiveFunction(3, psNumPoints, paCenter);
    Open();
    auto* style = Part<TComboBox>(editor, "CBStyle");
    auto* num = Part<TEdit>(editor, "ENum");
    edtest::ChooseItem(style, TPlotFunctionEditor::RangeItem);
    EXPECT_TRUE(host->apply->Enabled());
    EXPECT_EQ(num->GetText(), "3") << "the range starts from the period";
    EXPECT_TRUE(Part<TButton>(editor, "BChange")->Enabled());
    EXPECT_EQ(f->PeriodStyle(), psNumPoints) << "nothing written before closing";
    edtest::TypeInto(num, "2.5");
    edtest::ChooseItem(Part<TComboBox>(editor, "CBAlign"), paLast);
    edtest::Shoot(host, "function-period");
    edtest::ClickControl(host->apply);
    EXPECT_EQ(Describe(*f), Expected(2.5, psRange, paLast));
    EXPECT_EQ(f->ParentSeries(), series);
    // A range of 2.5 over x 0..9 splits into 0–2.5, 2.5–5, 5–7.5 and 7.5–10.
    EXPECT_EQ(series->Count(), 4) << "one sum per 2.5 of the positions 0 to 9";
    // Back to every point: the text empties and closing gives one sum over every point.
    edtest::ChooseItem(style, TPlotFunctionEditor::AllPoints);
    EXPECT_EQ(num->GetText(), "");
    EXPECT_FALSE(num->Enabled());
    edtest::ClickControl(host->apply);
    // The alignment keeps the paLast chosen earlier. Only the period goes back to 0 and the style
    // back to points.
    EXPECT_EQ(Describe(*f), Expected(0, psNumPoints, paLast));
    ASSERT_GT(series->Count(), 0);
    // With period 0 the single sum covers all ten values: 0+2+...+18 = 90.
    EXPECT_EQ(series->MandatoryValueAt(0), 90);
}

TEST_F(FunctionEditorTest, ASeriesWithoutFunctionGetsOneOfTheChosenClass) {
    host->functionClass = TSumFunction::StaticClass();
    Open();
    // With no function on the series, the page has nothing to edit until it closes.
    EXPECT_EQ(editor->EditedFunction, nullptr);
    edtest::ChooseItem(Part<TComboBox>(editor, "CBStyle"), TPlotFunctionEditor::NumPoints);
    edtest::TypeInto(Part<TEdit>(editor, "ENum"), "4");
    edtest::ClickControl(host->apply);
    auto* made = dynamic_cast<TSumFunction*>(series->Function());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "PlotFunction1");
    EXPECT_EQ(made->Owner(), chart) << "owned by the series' owner";
    // The alignment was never touched, so the new function keeps paCenter.
    EXPECT_EQ(Describe(*made), Expected(4, psNumPoints, paCenter));
    ASSERT_EQ(series->Count(), 2) << "two whole periods of 4 points";
    // Ten points with a period of 4 make two whole groups, 0..3 and 4..7. The last two points form
    // no sum.
    EXPECT_EQ(series->MandatoryValueAt(0), 0 + 2 + 4 + 6);
    EXPECT_TRUE(edtest::Messages().empty());
}

TEST_F(FunctionEditorTest, WithoutAChosenClassOrSeriesClosingMakesNothing) {
    const int before = chart->ComponentCount();
    Open();
    // Closes with no function class chosen.
    edtest::ClickControl(host->apply);
    EXPECT_EQ(series->Function(), nullptr);
    host->functionClass = TSumFunction::StaticClass();
    host->series = nullptr;
    // Closes with a class but no series.
    edtest::ClickControl(host->apply);
    EXPECT_EQ(chart->ComponentCount(), before);
    EXPECT_TRUE(edtest::Messages().empty());
    // An editor on a form that is no host closes quietly too.
    auto* loose = TCustomForm::Create<TPlotFunctionEditor>(nullptr);
    // This editor has no host owner, so CloseQuery has nowhere to write and still allows the
    // close.
    EXPECT_TRUE(loose->CloseQuery());
    loose->Free();
}

TEST_F(FunctionEditorTest, ARefusedPeriodIsReportedAndChangesNothing) {
    TSumFunction* f = GiveFunction(3, psNumPoints, paCenter);
    const std::string before = Describe(*f);
    Open();
    edtest::ChooseItem(Part<TComboBox>(editor, "CBStyle"), TPlotFunctionEditor::RangeItem);
    edtest::ChooseItem(Part<TComboBox>(editor, "CBAlign"), paFirst);
    // A negative range period must be refused on close.
    edtest::TypeInto(Part<TEdit>(editor, "ENum"), "-5");
    edtest::ClickControl(host->apply);
    ASSERT_EQ(edtest::Messages().size(), 1u);
    EXPECT_EQ(edtest::Messages()[0], "Function Period should be >= 0.");
    // The updating flag in the description shows the refused write also closed the update it
    // opened.
    EXPECT_EQ(Describe(*f), before) << "style and alignment kept, updates open again";
    EXPECT_EQ(series->Function(), f);

    // A new function that refuses the period is not given to the series, nor left behind.
    series->SetFunction(nullptr);
    editor->Free();
    host->Hide();
    // Counted after the old function is detached and its page freed, so any component left by a
    // refused new function would show in the count below.
    const int components = chart->ComponentCount();
    host->functionClass = TSumFunction::StaticClass();
    Open();
    edtest::ChooseItem(Part<TComboBox>(editor, "CBStyle"), TPlotFunctionEditor::NumPoints);
    edtest::TypeInto(Part<TEdit>(editor, "ENum"), "-2");
    edtest::ClickControl(host->apply);
    EXPECT_EQ(edtest::Messages().size(), 2u);
    EXPECT_EQ(series->Function(), nullptr);
    // The refused function is discarded rather than kept as the edited one, so the next close
    // tries again from scratch.
    EXPECT_EQ(editor->EditedFunction, nullptr);
    EXPECT_EQ(chart->ComponentCount(), components);
    // A text that is no number is no period.
    edtest::TypeInto(Part<TEdit>(editor, "ENum"), "x");
    edtest::ClickControl(host->apply);
    ASSERT_NE(series->Function(), nullptr);
    // The function created from the text "x" takes period 0.
    EXPECT_EQ(series->Function()->Period(), 0);
}

TEST_F(FunctionEditorTest, ThePeriodRangeIsAskedAsADateTimeStepForDateSources) {
    for (bool dates : {true, false}) {
        // The date flag of the source's x values decides whether the range dialog works in
        // date-time terms.
        source->XValues()->SetDateTime(dates);
        TSumFunction* f = GiveFunction(1.5, psRange, paCenter);
        Open();
        auto* num = Part<TEdit>(editor, "ENum");
        // Cancel first: the text stays.
        TModalHook old = SetModalHook([&](TCustomForm* d) {
            auto* dialog = dynamic_cast<TAxisIncrement*>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(d->Caption(), "Period range");
            EXPECT_EQ(dialog->IsDateTime, dates);
            // The dialog opens on the function's current period (1.5), not on any value typed into
            // the page.
            EXPECT_EQ(dialog->Increment, 1.5);
            EXPECT_EQ(dialog->Step, TAxisIncrement::NoStep);
            EXPECT_EQ(Part<TRadioGroup>(d, "RadioGroup1")->Visible(), dates);
            edtest::ClickControl(Part<TButton>(d, "BCancel"));
        });
        edtest::ClickControl(Part<TButton>(editor, "BChange"));
        EXPECT_EQ(num->GetText(), FloatToStr(1.5));
        const std::string typed =
            dates ? "2" + DaysTimeSeparator() + TimeToStr(EncodeTime(6, 0, 0, 0)) : "0.75";
        SetModalHook([&](TCustomForm* d) {
            if (dates)
                edtest::Shoot(d, "function-period-range");
            Part<TEdit>(d, "ECustom")->SetText(typed);
            edtest::ClickControl(Part<TButton>(d, "BOk"));
        });
        edtest::ClickControl(Part<TButton>(editor, "BChange"));
        // Restores the saved hook so modal forms shown later get the earlier behaviour.
        SetModalHook(old);
        EXPECT_EQ(num->GetText(), FloatToStr(dates ? 2.25 : 0.75));
        // The dialog only changes the edit's text. The function keeps 1.5 until the page closes.
        EXPECT_EQ(f->Period(), 1.5) << "written when the page closes";
        editor->Free();
        host->Hide();
    }
    // A standard step opens on the list of steps; a function not made yet asks by the dates of
    // the host series' source.
    source->XValues()->SetDateTime(true);
    // A period of 7 on date values matches a standard step, so the dialog should open with that
    // step selected instead of a custom value.
    GiveFunction(7, psRange, paCenter);
    Open();
    bool asked = false;
    TModalHook old = SetModalHook([&](TCustomForm* d) {
        asked = true;
        EXPECT_EQ(Part<TComboBox>(d, "CBSteps")->ItemIndex(), 19) << "One Week";
        edtest::ClickControl(Part<TButton>(d, "BCancel"));
    });
    edtest::ClickControl(Part<TButton>(editor, "BChange"));
    EXPECT_TRUE(asked);
    series->SetFunction(nullptr);
    editor->Free();
    host->Hide();
    // Opens a page for a series whose function was removed, so no function exists yet.
    Open();
    edtest::ChooseItem(Part<TComboBox>(editor, "CBStyle"), TPlotFunctionEditor::RangeItem);
    SetModalHook([](TCustomForm* d) {
        EXPECT_TRUE(static_cast<TAxisIncrement*>(d)->IsDateTime);
        // With no function the dialog starts from 0 and takes its date mode from the host series'
        // source, set to dates above.
        EXPECT_EQ(static_cast<TAxisIncrement*>(d)->Increment, 0);
        edtest::ClickControl(Part<TButton>(d, "BCancel"));
    });
    edtest::ClickControl(Part<TButton>(editor, "BChange"));
    SetModalHook(old);
}

TEST(EditorClasses, AFunctionsOrPointSeriesEditorIsFoundByItsName) {
    TSumFunction function(nullptr);
    // Finds the registered editor page class by the name the function reports.
    TClass page = GetClass(function.EditorClassName());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->InheritsFrom(TBaseFunctionEditor::StaticClass()));
    auto* made = page->CreateComponent(nullptr);
    // Creating a component from that class must produce the concrete period page, not just the
    // base editor class.
    EXPECT_NE(dynamic_cast<TPlotFunctionEditor*>(made), nullptr);
    made->Free();
    EXPECT_EQ(GetClass("TBaseFunctionEditor"), TBaseFunctionEditor::StaticClass());
    TPointSeries series(nullptr);
    // A point series names the pointer editor, which must resolve through the same registry.
    EXPECT_EQ(GetClass(series.EditorClassName()), TSeriesPointerEditor::StaticClass());
}

} // namespace
