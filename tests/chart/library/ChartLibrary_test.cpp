// The whole chart library's ordered start and stop: what each unit leaves for the next, the
// registries and hooks it fills, a second start that changes nothing, and a stop after which the
// library starts again.

#include "chart/ChartLibrary.h"

#include "chart/control/Chart.h"
#include "chart/control/SeriesTypes.h"
#include "chart/control/ToolTypes.h"
#include "chart/core/ChartAxis.h"
#include "chart/draw/ChartMessages.h"
#include "chart/draw/DrawLibrary.h"
#include "chart/draw/TaggedText.h"
#include "chart/editors/AxisIncrement.h"
#include "chart/editors/listbox/ChartListBox.h"
#include "chart/export/BMPExportFormat.h"
#include "chart/export/EMFExportFormat.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/util/ChartRandom.h"
#include "chart/util/ChartUtils.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Cursors_p.h"
#include "platform/graphics/Picture.h"
#include "tests/chart/support/ChartAppEnvironment.h"

#include <gtest/gtest.h>

#include <QCursor>

#include <memory>
#include <string>
#include <vector>

namespace {

// Registers one global test environment for the whole program before any test runs; the two
// lambdas handed to it do nothing, so it adds no extra work of its own around the tests.
const auto* environment = ::testing::AddGlobalTestEnvironment(new charttest::TChartAppEnvironment(
    "chart-library-fonts", "test_chart_library", [] {}, [] {}));

// Exactly nine names, matching the count Observe requires from the series-type list; a tenth
// registered series type would keep the series step false even with all these found.
const char* const kSeriesClasses[] = {"TLineSeries",     "TBarSeries",       "THorizBarSeries",
                                      "TAreaSeries",     "TPointSeries",     "TPieSeries",
                                      "TFastLineSeries", "THorizLineSeries", "THorizAreaSeries"};

// StartFillsTheRegistriesAndHooks checks that GetClass finds each of these after one start,
// reporting the missing name on failure.
const char* const kFilterClasses[] = {
    "TInvertFilter",    "TGrayScaleFilter",  "TMosaicFilter",   "TFlipFilter",
    "TReverseFilter",   "TBrightnessFilter", "TContrastFilter", "TColorFilter",
    "THueLumSatFilter", "TBlurFilter",       "TSharpenFilter",  "TGammaCorrectionFilter",
    "TEmbossFilter",    "TSoftenFilter",     "TCropFilter",     "TResizeFilter",
    "TRotateFilter",    "TMirrorFilter",     "TTileFilter",     "TBevelFilter",
    "TZoomFilter"};

bool HandCursorLoaded() {
    // The hand cursor counts as loaded only when its Qt cursor has a bitmap shape;
    // UnitsStartInOrder first asserts it is not, so a library left running by an earlier test
    // shows up there.
    return CursorOf(crPlotHand).shape() == Qt::BitmapCursor;
}

bool AllSeriesClassesKnown() {
    // Stops at the first name GetClass cannot resolve, so one missing series class makes the whole
    // check false.
    for (const char* name : kSeriesClasses)
        if (GetClass(name) == nullptr)
            return false;
    return true;
}

// What the units have left behind when one of them has just started.
struct TStep {
    std::string unit;
    // Each flag is a snapshot taken inside the start hook just after the named unit started; a
    // flag may turn true at a later unit than the one that filled it, and only the first step
    // where it holds is compared.
    bool chartClass;
    bool handCursor;
    bool standardTools;
    bool seriesClasses;
    bool pageNumTool;
    bool exportFormats;
    // True only when both the add-series and the change-series-type hooks are set.
    bool listBoxHooks;
};

TStep Observe(const std::string& unit) {
    const TPlotToolTypes& tools = PlotToolTypes();
    // The standard tools count only when all three of the cursor, full-screen and anti-alias tools
    // are in the tool-type list.
    const bool standard = tools.IndexOf(TCursorTool::StaticClass()) >= 0 &&
                          tools.IndexOf(TFullScreenTool::StaticClass()) >= 0 &&
                          tools.IndexOf(TAntiAliasTool::StaticClass()) >= 0;
    // The export formats count only when the list exists and holds exactly two entries, so a
    // format registered twice would keep this false.
    return {unit,
            GetClass("TChart") != nullptr,
            HandCursorLoaded(),
            standard,
            AllSeriesClassesKnown() && PlotSeriesTypes().Count() == 9,
            tools.IndexOf(TPageNumTool::StaticClass()) >= 0,
            RegisteredExportFormats() != nullptr && RegisteredExportFormats()->size() == 2,
            AddSeriesHook() && ChangeSeriesTypeHook()};
}

// The first step at which the condition holds; the number of steps when it never does.
template <class F> std::size_t FirstStep(const std::vector<TStep>& steps, F holds) {
    // Example: chartClass values false, true, true give 1; all false gives steps.size(), which
    // UnitsStartInOrder uses as the marker for a condition that never held.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (holds(steps[i]))
            return i;
    return steps.size();
}

// Starts the library with the start hook recording every step, and stops it at the end.
class ChartLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any Start, so every unit's start is recorded; the lambda captures this, so
        // TearDown clears the hook before the fixture and its steps vector go away.
        ChartUnitStartedHook() = [this](const std::string& unit) {
            steps.push_back(Observe(unit));
        };
    }
    void TearDown() override {
        ChartUnitStartedHook() = nullptr;
        // Calls the finalizer once for each start still outstanding, so a test that fails before
        // its own Stop still leaves the library stopped for the next test.
        while (started-- > 0)
            FinalizeChartLibrary();
    }
    void Start() {
        InitializeChartLibrary();
        // Starts nest, so the counter records how many stops the library is still owed.
        ++started;
    }
    void Stop() {
        FinalizeChartLibrary();
        --started;
    }

    std::vector<TStep> steps;
    int started = 0;
};

TEST_F(ChartLibraryTest, UnitsStartInOrder) {
    ASSERT_FALSE(HandCursorLoaded()) << "nothing started before the test";
    Start();
    ASSERT_FALSE(steps.empty());
    const std::size_t chart = FirstStep(steps, [](const TStep& s) { return s.chartClass; });
    const std::size_t cursor = FirstStep(steps, [](const TStep& s) { return s.handCursor; });
    const std::size_t formats = FirstStep(steps, [](const TStep& s) { return s.exportFormats; });
    const std::size_t tools = FirstStep(steps, [](const TStep& s) { return s.standardTools; });
    const std::size_t series = FirstStep(steps, [](const TStep& s) { return s.seriesClasses; });
    const std::size_t hooks = FirstStep(steps, [](const TStep& s) { return s.listBoxHooks; });
    const std::size_t pageNum = FirstStep(steps, [](const TStep& s) { return s.pageNumTool; });
    // If the page-number tool never appeared, pageNum equals steps.size() and the order checks
    // below would compare against that marker, so the test stops here instead.
    ASSERT_LT(pageNum, steps.size()) << "every unit started";
    // Less-or-equal because the cursor and the chart class may first appear at the same step.
    EXPECT_LE(cursor, chart) << "the hand cursor is there before any chart can be made";
    EXPECT_LT(chart, formats);
    EXPECT_LT(formats, tools);
    EXPECT_LT(tools, series) << "the tools are registered before the series";
    EXPECT_LT(series, hooks) << "the series are there before the list box's hooks are set";
    EXPECT_LT(hooks, pageNum) << "the page-number tool comes last";
    EXPECT_EQ(steps.back().unit, "page-number tool");

    // The tool-type list in gallery order: the anti-alias tool first, the page number last.
    const TPlotToolTypes& types = PlotToolTypes();
    // Nineteen tool types after a full start; only the two ends of the gallery order are pinned by
    // class.
    ASSERT_EQ(types.Count(), 19);
    EXPECT_EQ(types.Items(0), TAntiAliasTool::StaticClass());
    EXPECT_EQ(types.Items(1), TCursorTool::StaticClass());
    EXPECT_EQ(types.Items(17), TFullScreenTool::StaticClass());
    EXPECT_EQ(types.Items(18), TPageNumTool::StaticClass());
}

TEST_F(ChartLibraryTest, StartFillsTheRegistriesAndHooks) {
    Start();
    ASSERT_NE(RegisteredExportFormats(), nullptr);
    // Compared as a vector, so the order counts as well: the EMF format is registered before the
    // BMP one.
    EXPECT_EQ(*RegisteredExportFormats(), (std::vector<TClass>{TEMFExportFormat::StaticClass(),
                                                               TBMPExportFormat::StaticClass()}));
    EXPECT_EQ(FindClass("TLineSeries"), TLineSeries::StaticClass());
    for (const char* name : kFilterClasses)
        EXPECT_NE(GetClass(name), nullptr) << name;
    for (const char* name :
         {"TChartAxis", "TChartAxisTitle", "TChartDepthAxis", "TSeriesMarks", "TChart",
          "TPenDialog", "TFiltersEditor", "TChartGalleryPanel", "TGalleryChart", "TAntiAliasEditor",
          "TBaseFunctionEditor", "TPlotFunctionEditor", "TSeriesPointerEditor",
          "TAnnotationToolEdit", "TPageNumToolEdit"})
        EXPECT_NE(GetClass(name), nullptr) << name;
    EXPECT_EQ(ChartMsg(msgAsBitmap), "as &Bitmap");
    EXPECT_EQ(DefaultChartFontName(), "Arial");
    EXPECT_EQ(DaysTimeSeparator(), " ");
    EXPECT_TRUE(AddSeriesHook());
    EXPECT_TRUE(ChangeSeriesTypeHook());

    // Tagged texts find their pictures' kind through the export formats.
    ASSERT_TRUE(PictureForExtension());
    // The lookup takes an upper-case extension; ".BMP" yields a bitmap, while ".PNG" has no
    // registered format and yields null.
    std::unique_ptr<TGraphic> bitmap = PictureForExtension()(".BMP");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->ClassType(), TBitmap::StaticClass());
    EXPECT_EQ(PictureForExtension()(".PNG"), nullptr);
}

// The program's forms name series classes: a chart with a line series loads from a description,
// and its axes keep huge values within the largest drawable coordinate.
TEST_F(ChartLibraryTest, AChartDescriptionLoadsAfterARestart) {
    Start();
    Stop();
    // The stop unregistered the line series, so loading it after the second start shows the
    // restart registered it again.
    EXPECT_EQ(GetClass("TLineSeries"), nullptr);
    Start();
    // The custom deleter frees the form through Free rather than delete.
    std::unique_ptr<TForm, void (*)(TForm*)> form(new TForm(nullptr), [](TForm* f) { f->Free(); });
    ReadComponentDescription(ObjectTextToBinary("object Form1: TForm\n"
                                                "  object Chart1: TChart\n"
                                                "    Width = 400\n"
                                                "    Height = 300\n"
                                                "    object Series1: TLineSeries\n"
                                                "    end\n"
                                                "  end\n"
                                                "end\n"),
                             form.get());
    auto* chart = dynamic_cast<TChart*>(form->FindComponent("Chart1"));
    auto* series = dynamic_cast<TLineSeries*>(form->FindComponent("Series1"));
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(series, nullptr);
    // Five points, (0, 0) to (4, 40), give the axes a range; drawing once sets the axis scale that
    // PixelOfX then uses.
    for (int i = 0; i <= 4; ++i)
        series->AddXYValue(i, 10 * i);
    TBitmap bitmap(400, 300);
    chart->DrawToCanvas(bitmap.Canvas(), {0, 0, 400, 300});
    // 1e15 lies far outside the drawable range, so the pixel is clamped to 0x3FFFFFF, and -1e15 to
    // its negation.
    EXPECT_EQ(chart->BottomAxis()->PixelOfX(1e15), 0x3FFFFFF);
    EXPECT_EQ(chart->BottomAxis()->PixelOfX(-1e15), -0x3FFFFFF);
}

// What the library holds after one start, to compare a second start and a stop with.
struct TState {
    std::vector<TClass> tools;
    int seriesTypes;
    std::vector<TClass> formats;
    bool lineSeries;
    bool handCursor;
    bool pictureLookup;
    bool addSeriesHook;
    bool changeTypeHook;
    std::string separator;
    std::string message;
    // The defaulted equality compares every field, so one registry or hook that differs fails the
    // whole comparison.
    bool operator==(const TState&) const = default;
};

TState Current() {
    TState s;
    for (int i = 0; i < PlotToolTypes().Count(); ++i)
        s.tools.push_back(PlotToolTypes().Items(i));
    s.seriesTypes = PlotSeriesTypes().Count();
    // With no export-format list, formats stays empty, as the stopped state expects.
    if (RegisteredExportFormats() != nullptr)
        s.formats = *RegisteredExportFormats();
    s.lineSeries = GetClass("TLineSeries") != nullptr;
    s.handCursor = HandCursorLoaded();
    s.pictureLookup = static_cast<bool>(PictureForExtension());
    s.addSeriesHook = static_cast<bool>(AddSeriesHook());
    s.changeTypeHook = static_cast<bool>(ChangeSeriesTypeHook());
    s.separator = DaysTimeSeparator();
    s.message = ChartMsg(msgAsMetafile);
    return s;
}

TEST_F(ChartLibraryTest, ASecondStartChangesNothingAndTheLastStopUndoesAll) {
    Start();
    const TState once = Current();
    Start();
    EXPECT_EQ(Current(), once) << "nothing registered twice";
    Stop();
    // After the first Stop one start is still outstanding, so the registries stay exactly as after
    // one start.
    EXPECT_EQ(Current(), once) << "one start is still running";
    Stop();
    const TState stopped = Current();
    EXPECT_TRUE(stopped.tools.empty());
    EXPECT_EQ(stopped.seriesTypes, 0);
    EXPECT_TRUE(stopped.formats.empty());
    EXPECT_EQ(RegisteredExportFormats(), nullptr);
    EXPECT_FALSE(stopped.lineSeries);
    EXPECT_FALSE(stopped.handCursor);
    EXPECT_FALSE(stopped.pictureLookup);
    EXPECT_FALSE(stopped.addSeriesHook);
    EXPECT_FALSE(stopped.changeTypeHook);
    EXPECT_EQ(stopped.separator, "");
    EXPECT_EQ(stopped.message, "");
    // The formats' units found no list when they stopped; unregistering now does nothing.
    UnregisterExportFormat(TBMPExportFormat::StaticClass());
    EXPECT_EQ(RegisteredExportFormats(), nullptr);

    Start();
    // The third start rebuilds the first state field for field, the tool order included.
    EXPECT_EQ(Current(), once) << "started again, the library is as it was";
}

// The start seeds the sample sequence from the clock: the same seed set before two starts still
// gives other sample values, while a seed the test sets after the start repeats them.
TEST_F(ChartLibraryTest, TheStartSeedsTheSampleValuesFromTheClock) {
    // Builds a throwaway line series with twelve sample points and returns their Y values; the
    // series is freed through Free.
    const auto sample = [] {
        std::unique_ptr<TLineSeries, void (*)(TLineSeries*)> line(
            new TLineSeries(nullptr), [](TLineSeries* l) { l->Free(); });
        line->FillSampleValues(12);
        std::vector<double> values;
        for (int i = 0; i < line->Count(); ++i)
            values.push_back(line->YValueAt(i));
        return values;
    };
    // The same seed is set before both starts, so the samples can differ only because each start
    // reseeds from the clock.
    SetChartRandSeed(4242);
    Start();
    const std::vector<double> first = sample();
    Stop();
    SetChartRandSeed(4242);
    Start();
    EXPECT_NE(sample(), first) << "a fixed seed would give the same values on every run";

    // A second start leaves the sequence alone; a seed set by the test repeats the values.
    SetChartRandSeed(77);
    Start();
    EXPECT_EQ(ChartRandSeed(), 77u);
    const std::vector<double> seeded = sample();
    // Setting 77 again replays the same sequence, so the second sample must match the first value
    // for value.
    SetChartRandSeed(77);
    EXPECT_EQ(sample(), seeded);
}

} // namespace
