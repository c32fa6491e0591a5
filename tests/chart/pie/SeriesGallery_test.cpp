// The standard series types as the gallery knows them: the registry after start-up (also after a
// second start), the sub-style captions of each type, applying every style number, and the pie
// in a form description.

#include "tests/chart/pie/PieTestSupport.h"

#include "chart/control/ChartLegend.h"
#include "chart/control/ChartPalettes.h"
#include "chart/control/SeriesTypes.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/series/SeriesLibrary.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"

using namespace pietest;

namespace {

// Collects the sub-style captions a series reports, in the order it reports them; a caption's
// position is the style number ApplySubStyle takes.
std::vector<std::string> StylesOf(TChartSeries& series) {
    std::vector<std::string> styles;
    series.ListSubStyles([&](const std::string& s) { styles.push_back(s); });
    return styles;
}

// A registered type as the gallery sees it: the class name, the caption (with '\r' between caption
// lines), the gallery page, and how many sample series the gallery makes.
struct TRegistryRow {
    std::string cls, description, page;
    int samples;
    bool operator==(const TRegistryRow&) const = default;
};

// Takes a snapshot of the registry in registration order, so two snapshots compare equal only if
// the order is the same.
std::vector<TRegistryRow> Registry() {
    std::vector<TRegistryRow> rows;
    for (int i = 0; i < PlotSeriesTypes().Count(); ++i) {
        const TPlotSeriesType* t = PlotSeriesTypes().Items(i);
        rows.push_back({t->SeriesClass()->ClassName(), t->Description(), t->GalleryPage(),
                        t->GallerySeriesCount()});
    }
    return rows;
}

// Registered types beyond the standard nine are ignored, so other registrations don't break this
// test.
TEST(SeriesRegistry, TheStandardTypesAreListedInGalleryOrderOnce) {
    const std::vector<TRegistryRow> standard = {
        {"TLineSeries", "Line", "Standard", 2},
        {"TBarSeries", "Bar", "Standard", 2},
        {"THorizBarSeries", "Horizontal\rBar", "Standard", 2},
        {"TAreaSeries", "Area", "Standard", 2},
        {"TPointSeries", "Point", "Standard", 2},
        {"TPieSeries", "Pie", "Standard", 1},
        {"TFastLineSeries", "Fast Line", "Standard", 2},
        {"THorizLineSeries", "Horizontal\rLine", "Standard", 1},
        {"THorizAreaSeries", "Horizontal\rArea", "Standard", 1},
    };
    // Keeping the registry's rows in registry order means the final comparison checks the order,
    // and a duplicate registration would show up as an extra row.
    std::vector<TRegistryRow> listed;
    for (const TRegistryRow& row : Registry())
        if (std::find(standard.begin(), standard.end(), row) != standard.end())
            listed.push_back(row);
    EXPECT_EQ(listed, standard);
    // GetClass finding each name is what lets a form description create these series by class
    // name.
    for (const TRegistryRow& row : standard)
        EXPECT_NE(GetClass(row.cls), nullptr) << row.cls << " loads from descriptions";

    // A second start changes neither the registry nor the palette names.
    const std::vector<TRegistryRow> before = Registry();
    // The palette names are captured before the second start so they can be compared after it.
    TColorPalettes palettesBefore;
    StartChartSeries();
    EXPECT_EQ(Registry(), before);
    TColorPalettes palettesAfter;
    // Sixteen palettes are expected both before and after the restart, name for name.
    ASSERT_EQ(palettesAfter.Count(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(palettesAfter.Strings(i), palettesBefore.Strings(i));
    // Stopping once after the second start must still leave the registry as the first start made
    // it, because the environment's start is still in force.
    StopChartSeries();
    EXPECT_EQ(Registry(), before);
}

// Uses the pie fixture only for its chart, owner and Draw.
class SeriesGallery : public PieFixture {};

// These series are never attached to the chart; the owner frees them in TearDown.
TEST_F(SeriesGallery, EachTypeListsItsStylesAfterNormal) {
    struct Case {
        TChartSeries* series;
        std::vector<std::string> styles;
    };
    const Case cases[] = {
        {new TLineSeries(owner),
         {"Normal", "Stairs", "Points", "Height", "Hollow", "Colors", "Marks", "No Border",
          "Outline"}},
        {new THorizLineSeries(owner),
         {"Normal", "Stairs", "Points", "Height", "Hollow", "Colors", "Marks", "No Border",
          "Outline"}},
        {new TPointSeries(owner),
         {"Normal", "Colors", "Marks", "Hollow", "No Border", "Gradient", "Point 2D", "Triangle",
          "Star", "Circle", "Down Tri.", "Cross", "Diamond", "Hexagon"}},
        {new TFastLineSeries(owner), {"Normal", "Marks", "Dotted", "Stairs"}},
        {new TBarSeries(owner),
         {"Normal", "Colors", "Pyramid", "Ellipse", "Inv. Pyramid", "Gradient", "Stack",
          "Stack 100%", "Self Stacked", "Sides", "Side All"}},
        {new THorizBarSeries(owner),
         {"Normal", "Colors", "Pyramid", "Ellipse", "Inv. Pyramid", "Gradient", "Stack",
          "Stack 100%", "Self Stacked", "Sides", "Side All"}},
        {new TAreaSeries(owner),
         {"Normal", "Stairs", "Marks", "Colors", "Hollow", "No Lines", "Stack", "Stack 100%",
          "Points", "Gradient"}},
        {new THorizAreaSeries(owner),
         {"Normal", "Stairs", "Marks", "Colors", "Hollow", "No Lines", "Stack", "Stack 100%",
          "Points", "Gradient"}},
        {new TPieSeries(owner),
         {"Normal", "Patterns", "Exploded", "Shadow", "Marks", "Semi Pie", "No Border",
          "Dark Border"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StylesOf(*c.series), c.styles) << c.series->ClassName();
}

TEST_F(SeriesGallery, EveryStyleNumberAppliesWithoutFailingAndChangesItsSetting) {
    // Each class is created through its class reference, as a form or the gallery would create it.
    TClass classes[] = {TLineSeries::StaticClass(),     THorizLineSeries::StaticClass(),
                        TPointSeries::StaticClass(),    TFastLineSeries::StaticClass(),
                        TPieSeries::StaticClass(),      TBarSeries::StaticClass(),
                        THorizBarSeries::StaticClass(), TAreaSeries::StaticClass(),
                        THorizAreaSeries::StaticClass()};
    for (TClass cls : classes) {
        // The probe is used only to count this class's styles.
        auto* probe = static_cast<TChartSeries*>(cls->CreateComponent(owner));
        const int count = static_cast<int>(StylesOf(*probe).size());
        // The range runs two past each end, so out-of-range numbers are tried as well; for the
        // pie's 8 captions this means -2 through 10.
        for (int style = -2; style <= count + 2; ++style) {
            auto* s = static_cast<TChartSeries*>(cls->CreateComponent(owner));
            s->SetParentChart(chart);
            s->FillSampleValues(4);
            EXPECT_NO_THROW(s->ApplySubStyle(s, style)) << cls->ClassName() << " " << style;
            EXPECT_NO_THROW(Draw(120, 90)) << cls->ClassName() << " " << style;
            // Each series is freed before the next style, so the chart draws only one series at a
            // time.
            s->Free();
        }
        probe->Free();
    }
    // A few styles and what they change.
    auto* line = new TLineSeries(owner);
    // Style 3 is the fourth line caption, "Height".
    line->ApplySubStyle(line, 3);
    EXPECT_EQ(line->LineHeight(), 5);
    // Style 7 is "No Border" in the line's list (Normal 0 … Marks 6, No Border 7).
    line->ApplySubStyle(line, 7);
    EXPECT_FALSE(line->LinePen()->Visible());
    auto* point = new TPointSeries(owner);
    // Style 9 is "Circle": Normal 0, Colors 1, Marks 2, Hollow 3, No Border 4, Gradient 5, Point
    // 2D 6, Triangle 7, Star 8, Circle 9.
    point->ApplySubStyle(point, 9);
    EXPECT_EQ(point->Pointer()->Style(), psCircle);
    EXPECT_EQ(point->Pointer()->HorizSize(), 8);
    auto* fast = new TFastLineSeries(owner);
    // Style 2 of the fast line is "Dotted".
    fast->ApplySubStyle(fast, 2);
    EXPECT_TRUE(fast->LinePen()->SmallDots());
    auto* pie = new TPieSeries(owner);
    // Pie styles 1, 5 and 7 are "Patterns", "Semi Pie" and "Dark Border".
    pie->ApplySubStyle(pie, 1);
    EXPECT_TRUE(pie->UsePatterns());
    EXPECT_FALSE(pie->Gradient()->Visible());
    pie->ApplySubStyle(pie, 5);
    EXPECT_EQ(pie->AngleSize(), 180);
    pie->ApplySubStyle(pie, 7);
    EXPECT_EQ(pie->DarkPen(), 32);
    // A style given another type's series changes nothing.
    pie->ApplySubStyle(line, 1);
    EXPECT_FALSE(line->Stairs());
}

// Styles 6 to 10 are the bar's captions "Stack", "Stack 100%", "Self Stacked", "Sides" and "Side
// All", and each maps to the multi-bar mode paired with it.
TEST_F(SeriesGallery, AMultiBarStyleOnTheOnlyBarSeriesAddsAStackedCompanion) {
    const std::pair<int, TMultiBar> cases[] = {
        {6, mbStacked}, {7, mbStacked100}, {8, mbSelfStack}, {9, mbSide}, {10, mbSideAll}};
    for (const auto& [style, multiBar] : cases) {
        auto* bar = new TBarSeries(owner);
        bar->SetName("Series1");
        bar->SetParentChart(chart);
        bar->FillSampleValues(6);
        bar->SetBarWidthPercent(60);
        bar->Marks()->SetVisible(true);
        // On a chart with only this bar, the style cuts the bar's six points down to two and adds
        // a second bar of two points. The new bar shares the multi-bar mode and bar width, has an
        // empty title and its own name, and both bars hide their marks.
        bar->ApplySubStyle(bar, style);
        ASSERT_EQ(chart->SeriesCount(), 2) << style;
        auto* companion = dynamic_cast<TBarSeries*>(chart->SeriesAt(1));
        ASSERT_NE(companion, nullptr);
        EXPECT_EQ(bar->Count(), 2);
        EXPECT_EQ(companion->Count(), 2);
        EXPECT_EQ(bar->MultiBar(), multiBar);
        EXPECT_EQ(companion->MultiBar(), multiBar);
        EXPECT_EQ(companion->BarWidthPercent(), 60);
        EXPECT_TRUE(companion->Title().empty());
        EXPECT_NE(companion->Name(), bar->Name());
        EXPECT_FALSE(bar->Marks()->Visible());
        EXPECT_FALSE(companion->Marks()->Visible());
        EXPECT_NO_THROW(Draw());
        // With a second series already there no companion is added.
        bar->ApplySubStyle(bar, style);
        EXPECT_EQ(chart->SeriesCount(), 2);
        // The companion is freed first and then the bar, so each case starts on an empty chart.
        companion->Free();
        bar->Free();
    }
}

TEST_F(SeriesGallery, ThePieMarksStyleLeavesExactlySlicesAAndB) {
    TPieSeries* pie = AddPie();
    // Eight sample points carry fixed labels, "Cars" through "Chairs", and values between 1 and
    // 1000.
    pie->FillSampleValues(8);
    ASSERT_EQ(pie->Count(), 8);
    EXPECT_EQ(pie->XLabel(0), "Cars");
    EXPECT_EQ(pie->XLabel(7), "Chairs");
    for (int i = 0; i < 8; ++i) {
        EXPECT_GE(pie->YValues()->ValueAt(i), 1);
        EXPECT_LE(pie->YValues()->ValueAt(i), 1000);
    }
    // Style 4, "Marks", replaces the samples with exactly two points, A = 30 and B = 72, and shows
    // the marks.
    pie->ApplySubStyle(pie, 4);
    ASSERT_EQ(pie->Count(), 2);
    EXPECT_EQ(pie->XLabel(0), "A");
    EXPECT_DOUBLE_EQ(pie->YValues()->ValueAt(0), 30);
    EXPECT_EQ(pie->XLabel(1), "B");
    EXPECT_DOUBLE_EQ(pie->YValues()->ValueAt(1), 72);
    EXPECT_TRUE(pie->Marks()->Visible());
}

TEST_F(SeriesGallery, ThePieGalleryLookTurnsTheViewAndRoundsA2DPie) {
    TPieSeries* pie = AddPie();
    // The gallery look fills eight sample points and changes the chart itself: 3D depth 75 %,
    // elevation 305, and a zero-length mark callout with a gradient.
    pie->PrepareForGallery(true);
    EXPECT_EQ(pie->Count(), 8);
    EXPECT_EQ(chart->Chart3DPercent(), 75);
    EXPECT_EQ(pie->Marks()->Callout()->Length(), 0);
    EXPECT_TRUE(pie->Gradient()->Visible());
    EXPECT_EQ(chart->View3DOptions()->Elevation(), 305);
    // The gallery's 2D look rounds the pie into a circle; the 3D look lifts that and leaves the
    // view non-orthogonal.
    pie->ApplyGallery3D(false);
    EXPECT_TRUE(pie->Circled());
    pie->ApplyGallery3D(true);
    EXPECT_FALSE(pie->Circled());
    EXPECT_FALSE(chart->View3DOptions()->Orthogonal());
}

TEST(PieForms, APieIsStoredWithoutItsOtherSliceAndReadsBack) {
    auto* form = new TForm(nullptr);
    auto* chart = new TChart(form);
    chart->SetName("Chart1");
    chart->SetParent(form);
    auto* pie = new TPieSeries(form);
    pie->SetName("Series1");
    pie->SetParentChart(chart);
    for (double v : {50, 30, 10, 5, 5})
        pie->AddValue(v, "Доля");
    // The five points are set up to come back from the description; the grouped sixth point is
    // expected to stay out of it.
    pie->SetManualData(true);
    pie->OtherSlice()->SetStyle(poBelowPercent);
    pie->OtherSlice()->SetValue(10);
    pie->SetAngleSize(270);
    pie->PieMarks()->SetLegSize(12);
    // Preparing for drawing adds the grouped "Other" point, making six points before the form is
    // written.
    pie->PrepareForChartDraw();
    ASSERT_EQ(pie->Count(), 6);
    const std::string text = ComponentToText(form);
    EXPECT_NE(text.find("OtherSlice.Style = poBelowPercent"), std::string::npos) << text;
    EXPECT_NE(text.find("PieMarks.LegSize = 12"), std::string::npos) << text;
    // The text must contain no string ending in "Other'", so the grouped point is not written.
    EXPECT_EQ(text.find("Other'"), std::string::npos) << text;
    form->Free();

    auto* read = new TForm(nullptr);
    ReadComponentDescription(ObjectTextToBinary(text), read);
    auto* again = dynamic_cast<TPieSeries*>(read->FindComponent("Series1"));
    ASSERT_NE(again, nullptr);
    // Only the five added points return; the other slice's point is rebuilt when the pie next
    // prepares to draw.
    EXPECT_EQ(again->Count(), 5);
    EXPECT_EQ(again->AngleSize(), 270);
    EXPECT_EQ(again->OtherSlice()->Style(), poBelowPercent);
    EXPECT_EQ(again->XLabel(0), "Доля");
    read->Free();
}

// The other slice's legend is stored with the pie when it was made, and read back bound to the
// pie and its chart; a pie that never made one stores none.
TEST(PieForms, TheOtherSlicesLegendIsStoredAndReadBack) {
    // Series1 sets up an other-slice legend; Series2 has no settings and so should get no legend.
    const std::string kForm = "object Form1: TForm\n"
                              "  object Chart1: TChart\n"
                              "    object Series1: TPieSeries\n"
                              "      OtherSlice.Legend.Alignment = laLeft\n"
                              "      OtherSlice.Legend.TextStyle = ltsPlain\n"
                              "      OtherSlice.Legend.Visible = True\n"
                              "      OtherSlice.Style = poBelowValue\n"
                              "      OtherSlice.Value = 6.000000000000000000\n"
                              "    end\n"
                              "    object Series2: TPieSeries\n"
                              "    end\n"
                              "  end\n"
                              "end\n";
    auto* form = new TForm(nullptr);
    ReadComponentDescription(ObjectTextToBinary(kForm), form);
    auto* chart = dynamic_cast<TChart*>(form->FindComponent("Chart1"));
    auto* pie = dynamic_cast<TPieSeries*>(form->FindComponent("Series1"));
    auto* plain = dynamic_cast<TPieSeries*>(form->FindComponent("Series2"));
    ASSERT_NE(pie, nullptr);
    ASSERT_NE(plain, nullptr);
    // LegendIfAny answers null when no legend was made, which is what Series2 expects.
    TChartLegend* legend = pie->OtherSlice()->LegendIfAny();
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->Visible());
    EXPECT_EQ(legend->Alignment(), laLeft);
    EXPECT_EQ(legend->TextStyle(), ltsPlain);
    // A legend read from a description is bound to its pie and placed in the pie's chart.
    EXPECT_EQ(legend->Series(), pie);
    EXPECT_EQ(legend->Parent(), chart) << "the legend follows the pie into its chart";
    EXPECT_EQ(plain->OtherSlice()->LegendIfAny(), nullptr);

    // Written again: a shown legend says so although every other setting is the default, and
    // the pie without one writes none.
    legend->SetAlignment(laRight);
    legend->SetTextStyle(ltsLeftValue);
    const std::string text = ComponentToText(form);
    EXPECT_NE(text.find("OtherSlice.Legend.Visible = True"), std::string::npos) << text;
    EXPECT_EQ(text.find("OtherSlice.Legend.Alignment"), std::string::npos) << text;
    // Searching only after "object Series2" checks the plain pie's part of the text alone.
    EXPECT_EQ(text.find("Legend", text.find("object Series2")), std::string::npos) << text;
    // Writing the form must not make a legend for a pie that had none.
    EXPECT_EQ(plain->OtherSlice()->LegendIfAny(), nullptr) << "writing made no legend";
    form->Free();

    auto* again = new TForm(nullptr);
    ReadComponentDescription(ObjectTextToBinary(text), again);
    auto* read = dynamic_cast<TPieSeries*>(again->FindComponent("Series1"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->OtherSlice()->LegendIfAny(), nullptr);
    EXPECT_TRUE(read->OtherSlice()->LegendIfAny()->Visible());
    // Copying a pie copies its legend; a pie without one frees the copy's.
    auto* copy = new TPieSeries(again);
    // Assign gives the copy its own legend, bound to the copy rather than to the source.
    copy->Assign(read);
    ASSERT_NE(copy->OtherSlice()->LegendIfAny(), nullptr);
    EXPECT_TRUE(copy->OtherSlice()->LegendIfAny()->Visible());
    EXPECT_EQ(copy->OtherSlice()->LegendIfAny()->Series(), copy);
    // Assigning from a pie with no legend takes the copy's legend away, so LegendIfAny answers
    // null.
    copy->Assign(again->FindComponent("Series2"));
    EXPECT_EQ(copy->OtherSlice()->LegendIfAny(), nullptr);
    again->Free();
}

} // namespace
