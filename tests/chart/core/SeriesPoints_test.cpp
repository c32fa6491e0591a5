/*
 * Tests how a chart series stores its points. Adding keeps the X values sorted and keeps the Y
 * values, labels and per-point colours in step with them. Deleting, copying, swapping and
 * reordering move whole points across all of these lists. The tests also cover per-point colours
 * and palettes, add events and vetoes, update batches, paging, the visible range on a fixed axis,
 * and sample data. Series are built with a null owner and are attached to the fixture chart only
 * when a test needs its palette, events, paging or axes.
 */
#include "CoreTestSupport.h"

#include "chart/core/SeriesMarks.h"
#include "chart/util/ChartUtils.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a new session and TTestChart, so a palette, paging setting or event log set in
// one test never reaches another.
class SeriesPointsTest : public ::testing::Test {
protected:
    ChartCoreSession session;
    TTestChart chart;
};

// Reads XLabel for every index up to Count. Points with no stored label come back as empty strings
// even when the label list is shorter than the point list, so two stored labels can still give
// three strings.
std::vector<std::string> LabelsOf(const TChartSeries& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.Count(); ++i)
        out.push_back(s.XLabel(i));
    return out;
}

// Uses OwnPointColor, the colour stored on the point itself. Unlike PointColor, it does not fall
// back to the series colour or a palette.
std::vector<TColor> ColorsOf(const TChartSeries& s) {
    std::vector<TColor> out;
    for (int i = 0; i < s.Count(); ++i)
        out.push_back(s.OwnPointColor(i));
    return out;
}

TEST_F(SeriesPointsTest, AddingKeepsXOrderAndParallelLists) {
    TChartSeries series(nullptr);
    // AddXYValue returns the index where the point was inserted in X order. X values 1 and 3 give
    // indexes 0 and 1, and X 2 then goes between them at index 1, so its Y of 7 ends up in the
    // middle.
    EXPECT_EQ(series.AddXYValue(1, 5), 0);
    EXPECT_EQ(series.AddXYValue(3, 6), 1);
    EXPECT_EQ(series.AddXYValue(2, 7, "two"), 1);
    EXPECT_EQ(ValuesOf(*series.XValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ValuesOf(*series.YValues()), (std::vector<double>{5, 7, 6}));
    // The first label fills the slots before it; later adds keep the labels in step.
    EXPECT_EQ(series.Labels().Count(), 2);
    EXPECT_EQ(LabelsOf(series), (std::vector<std::string>{"", "two", ""}));
    // X 0 goes in at index 0 and shifts every list by one, so "two" moves from slot 1 to slot 2.
    EXPECT_EQ(series.AddXYValue(0, 1), 0);
    EXPECT_EQ(LabelsOf(series), (std::vector<std::string>{"", "", "two", ""}));

    // AddValue positions at the count (X for a vertical series).
    TChartSeries values(nullptr);
    values.AddValue(10);
    values.AddValue(20);
    // With no X given, each value is placed at the current count, which gives X values 0 and 1.
    EXPECT_EQ(ValuesOf(*values.XValues()), (std::vector<double>{0, 1}));
    EXPECT_EQ(ValuesOf(*values.YValues()), (std::vector<double>{10, 20}));
}

TEST_F(SeriesPointsTest, ColourListIsMadeByTheFirstOwnColour) {
    TChartSeries series(nullptr);
    series.SetSeriesColor(clGreen);
    // Passing clDefault does not create the colour list. Only the first real colour, clRed at
    // index 1, creates it and fills the other points with clDefault.
    series.AddXYValue(1, 1, "", clDefault);
    series.AddXYValue(2, 2);
    EXPECT_FALSE(series.HasPointColors());
    series.AddXYValue(1.5, 3, "", clRed);
    ASSERT_TRUE(series.HasPointColors());
    EXPECT_EQ(ColorsOf(series), (std::vector<TColor>{clDefault, clRed, clDefault}));
    // A point whose own colour is clDefault shows the series colour.
    EXPECT_EQ(series.PointColor(0), clGreen);
    EXPECT_EQ(series.PointColor(1), clRed);

    series.AddNullPoint(4, 0);
    EXPECT_TRUE(series.IsNull(3));
    EXPECT_FALSE(series.IsNull(0));
    series.SetColorEachPoint(true); // points without own colours take palette colours
    // With ColorEachPoint on, and with no chart or module palette, points without their own colour
    // take the built-in palette entry for their index.
    EXPECT_EQ(series.PointColor(0), 0x0000FF);
    EXPECT_EQ(series.PointColor(2), 0x00FFFF);
    // Without a chart the module palette is the one, as it stands now.
    SetModulePalette({clTeal, clOlive});
    // The palette is indexed by the point index wrapped to the palette size. With two entries,
    // index 2 wraps to 2 mod 2 = 0, so it gets clTeal just like index 0.
    EXPECT_EQ(series.PointColor(0), clTeal);
    EXPECT_EQ(series.PointColor(2), clTeal);
    EXPECT_EQ(series.PointColor(1), clRed) << "a point's own colour comes first";
    SetModulePalette({});
    // An empty module palette sends lookups back to the built-in palette.
    EXPECT_EQ(series.PointColor(2), 0x00FFFF);
    series.SetParentChart(&chart);
    chart.palette = {clNavy, clMaroon};
    // Once the series is on a chart, the chart's palette is used. Index 2 mod 2 = 0 gives clNavy.
    EXPECT_EQ(series.PointColor(2), clNavy);
}

TEST_F(SeriesPointsTest, BeforeAddVetoAndAfterAddEvents) {
    TChartSeries series(nullptr);
    std::vector<int> added;
    series.OnAfterAdd = [&](TChartSeries*, int index) { added.push_back(index); };
    // The veto allows adds only while the count is below 2. The third add returns -1 and leaves
    // behind neither a colour list nor a label.
    series.OnBeforeAdd = [](TChartSeries* s) { return s->Count() < 2; };
    EXPECT_EQ(series.AddXYValue(2, 0), 0);
    // X 1 sorts before X 2, so this add also reports index 0, and OnAfterAdd hears 0 twice.
    EXPECT_EQ(series.AddXYValue(1, 0), 0);
    EXPECT_EQ(series.AddXYValue(3, 0, "refused", clRed), -1);
    EXPECT_EQ(series.Count(), 2);
    EXPECT_FALSE(series.HasPointColors());
    EXPECT_TRUE(series.Labels().Empty());
    EXPECT_EQ(added, (std::vector<int>{0, 0}));
}

TEST_F(SeriesPointsTest, DeletingChecksIndexesAndKeepsListsInStep) {
    TChartSeries series(nullptr);
    series.SetParentChart(&chart);
    for (int i = 0; i < 3; ++i)
        series.AddXYValue(i, 10 * i, "p" + std::to_string(i), i == 1 ? clRed : clDefault);
    // With three points, every one of these indexes is out of range. The message gives the valid
    // range as 0 to Count-1.
    for (int bad : {3, -1, 100}) {
        try {
            series.DeletePoint(bad);
            ADD_FAILURE() << bad << ": no error";
        } catch (const ChartException& e) {
            EXPECT_EQ(std::string(e.what()), "Series Delete: ValueIndex " + std::to_string(bad) +
                                                 " out of bounds (0 to 2).");
        }
    }
    EXPECT_EQ(series.Count(), 3);
    series.DeletePoint(1);
    EXPECT_EQ(ValuesOf(*series.YValues()), (std::vector<double>{0, 20}));
    EXPECT_EQ(LabelsOf(series), (std::vector<std::string>{"p0", "p2"}));
    EXPECT_EQ(ColorsOf(series), (std::vector<TColor>{clDefault, clDefault}));
    EXPECT_EQ(series.YValues()->Highest(), 20); // the figures follow the delete

    // A range is clamped to the points there are; renumbering numbers the positions.
    for (int i = 5; i < 9; ++i)
        series.AddXYValue(i, i, "", clBlue);
    // Before this call the X values are 0, 2, 5, 6, 7, 8. Deleting two points from index 1 removes
    // Y 20 and Y 5, which leaves Y 0, 6, 7, 8. Renumbering then sets X to 0 to 3.
    series.DeletePoints(1, 2, true);
    EXPECT_EQ(ValuesOf(*series.XValues()), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(ValuesOf(*series.YValues()), (std::vector<double>{0, 6, 7, 8}));
    EXPECT_EQ(LabelsOf(series), (std::vector<std::string>{"p0", "", "", ""}));
    // The count is clamped to the points that exist: starting at index 2 of 4, only 2 points are
    // removed, and Highest drops to 6.
    series.DeletePoints(2, 1000);
    EXPECT_EQ(series.Count(), 2);
    EXPECT_EQ(series.YValues()->Highest(), 6);
    series.DeletePoints(5, 1); // beyond the points: nothing
    // A start past the end is ignored quietly, but a negative start throws.
    EXPECT_THROW(series.DeletePoints(-1, 1), EChartIndexError);
    series.DeletePoints(0, 2);
    EXPECT_EQ(series.Count(), 0);
    // A range delete that removes every point also drops the colour list.
    EXPECT_FALSE(series.HasPointColors()); // emptied by the range: freed
}

// B has colours and labels, A has neither: copying from A must keep B's lists in step, so that
// the next add with a colour lands on its own point.
TEST_F(SeriesPointsTest, CopiedPointsKeepColoursAndLabelsAligned) {
    TChartSeries a(nullptr), b(nullptr);
    a.AddXYValue(2.5, 99);
    for (int i = 0; i < 5; ++i)
        b.AddXYValue(i, i, "b" + std::to_string(i), i == 0 ? clRed : clDefault);
    // X 2.5 falls between B's points at X 2 and X 3, so it lands at index 3. The colour and label
    // lists each gain an empty entry there, which pushes "b3" to index 4.
    b.CopyPointFrom(&a, 0);
    EXPECT_EQ(b.PointColorCount(), 6);
    EXPECT_EQ(b.Labels().Count(), 6);
    EXPECT_EQ(b.YValueAt(3), 99);
    EXPECT_EQ(b.XLabel(3), "");
    EXPECT_EQ(b.XLabel(4), "b3");
    b.AddXYValue(10, 10, "", clRed);
    EXPECT_EQ(b.PointColorCount(), 7);
    EXPECT_EQ(b.Labels().Count(), 7);
    EXPECT_EQ(b.OwnPointColor(6), clRed);
    EXPECT_EQ(b.OwnPointColor(3), clDefault);
    // A has only index 0, so copying index 1 throws.
    EXPECT_THROW(b.CopyPointFrom(&a, 1), EChartIndexError);

    // A horizontal series takes X and Y the other way round.
    class HorizSeries : public TChartSeries {
    public:
        // SetXMandatory makes the series horizontal, so copied X and Y values swap: A's Y of 99
        // becomes H's X.
        explicit HorizSeries(TComponent* o) : TChartSeries(o) { SetXMandatory(); }
    } h(nullptr);
    h.CopyPointFrom(&a, 0);
    EXPECT_EQ(h.XValueAt(0), 99);
    EXPECT_EQ(h.YValueAt(0), 2.5);
}

TEST_F(SeriesPointsTest, ClearValuesAndBatches) {
    // Declared before the series: its end clears it, which the handler hears.
    int cleared = 0;
    std::vector<int> added;
    TChartSeries series(nullptr);
    series.SetParentChart(&chart);
    series.OnClearValues = [&](TChartSeries*) { ++cleared; };
    series.OnAfterAdd = [&](TChartSeries*, int i) { added.push_back(i); };
    series.ClearValues(); // empty: still announced
    EXPECT_EQ(cleared, 1);

    chart.events.clear();
    series.BeginUpdate();
    series.BeginUpdate();
    for (int i = 0; i < 100; ++i)
        series.AddXYValue(i, i);
    series.EndUpdate();
    EXPECT_TRUE(chart.events.empty()); // the outer batch is still open
    series.EndUpdate();
    series.EndUpdate(); // an extra end does nothing
    // Adds made inside a batch do not fire OnAfterAdd.
    EXPECT_TRUE(added.empty());
    int dataChanged = 0;
    for (const auto& e : chart.events)
        dataChanged += e.second == sekDataChanged;
    EXPECT_EQ(dataChanged, 1);
    EXPECT_EQ(series.Count(), 100);
}

TEST_F(SeriesPointsTest, SwapAndApplyValueOrderMoveWholePoints) {
    TChartSeries series(nullptr);
    for (double y : {30.0, 10.0, 20.0})
        series.AddXYValue(series.Count(), y, "y" + std::to_string(static_cast<int>(y)),
                          y == 10 ? clRed : clDefault);
    // The swap exchanges Y values and labels together: Y 30 with label "y30" and Y 20 with label
    // "y20" trade places.
    series.SwapPoints(0, 2);
    EXPECT_EQ(ValuesOf(*series.YValues()), (std::vector<double>{20, 10, 30}));
    EXPECT_EQ(LabelsOf(series), (std::vector<std::string>{"y20", "y10", "y30"}));
    EXPECT_THROW(series.SwapPoints(0, 3), EChartIndexError);

    series.YValues()->SetOrder(loDescending);
    // The descending Y order moves whole points and renumbers X to 0 to 2. The red point, with Y
    // 10, ends up last.
    series.ApplyValueOrder();
    EXPECT_EQ(ValuesOf(*series.YValues()), (std::vector<double>{30, 20, 10}));
    EXPECT_EQ(ValuesOf(*series.XValues()), (std::vector<double>{0, 1, 2})); // renumbered
    EXPECT_EQ(LabelsOf(series), (std::vector<std::string>{"y30", "y20", "y10"}));
    EXPECT_EQ(ColorsOf(series), (std::vector<TColor>{clDefault, clDefault, clRed}));
}

TEST_F(SeriesPointsTest, PageRanges) {
    TChartSeries series(nullptr);
    series.SetParentChart(&chart);
    int first = 0, last = 0;
    // A series with no points reports -1 for both ends.
    series.PageRange(first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(-1, -1));
    for (int i = 0; i < 10; ++i)
        series.AddXYValue(i, i);
    struct Case {
        int perPage, page, first, last;
    };
    // With 4 per page, page 1 gives 0 to 3 and page 3 gives the short last page 8 to 9. Page 4 of
    // 3 gives 4 to 7. Zero per page, or one page holding every point, gives 0 to 9.
    const Case cases[] = {{4, 1, 0, 3}, {4, 3, 8, 9}, {4, 4, 4, 7}, {0, 1, 0, 9}, {10, 1, 0, 9}};
    for (const Case& c : cases) {
        chart.pointsPerPage = c.perPage;
        chart.currentPage = c.page;
        series.PageRange(first, last);
        EXPECT_EQ(first, c.first) << c.perPage << " per page, page " << c.page;
        EXPECT_EQ(last, c.last) << c.perPage << " per page, page " << c.page;
    }
}

TEST_F(SeriesPointsTest, VisibleRangeOnAManualAxis) {
    class BetweenSeries : public TChartSeries {
    public:
        // Turning on drawBetweenPoints_ keeps the first point past the axis edge in the visible
        // range, so there is a point to draw towards.
        explicit BetweenSeries(TComponent* o) : TChartSeries(o) { drawBetweenPoints_ = true; }
    };
    TChartSeries series(nullptr);
    BetweenSeries between(nullptr);
    series.SetParentChart(&chart);
    between.SetParentChart(&chart);
    for (double x : {5.0, 10.0, 15.0, 20.0, 25.0}) {
        series.AddXYValue(x, 1);
        between.AddXYValue(x, 1);
    }
    chart.BottomAxis()->SetMinMax(10, 20);
    chart.Layout();
    // The axis range 10 to 20 includes its ends, so X 10, 15 and 20 are visible: indexes 1 to 3.
    series.UpdateVisibleRange();
    EXPECT_EQ(series.FirstVisibleIndex(), 1);
    EXPECT_EQ(series.LastVisibleIndex(), 3);
    chart.BottomAxis()->SetMinMax(11, 19);
    chart.Layout();
    series.UpdateVisibleRange();
    between.UpdateVisibleRange();
    // The axis range 11 to 19 contains only X 15, at index 2.
    EXPECT_EQ(series.FirstVisibleIndex(), 2);
    EXPECT_EQ(series.LastVisibleIndex(), 2);
    EXPECT_EQ(between.LastVisibleIndex(), 3); // keeps the point after the edge to draw towards

    chart.BottomAxis()->SetMinMax(30, 40); // every point left of the chart rectangle
    chart.Layout();
    series.UpdateVisibleRange();
    EXPECT_EQ(series.FirstVisibleIndex(), -1);
    EXPECT_EQ(series.LastVisibleIndex(), -1);

    // With X unordered there is no search, so every point counts as visible.
    series.XValues()->SetOrder(loNone); // unordered: every point
    series.UpdateVisibleRange();
    EXPECT_EQ(series.FirstVisibleIndex(), 0);
    EXPECT_EQ(series.LastVisibleIndex(), 4);
}

TEST_F(SeriesPointsTest, SampleValues) {
    TChartSeries series(nullptr);
    // A negative count throws, but 0 means "use the sample count".
    EXPECT_THROW(series.FillSampleValues(-1), ChartException);
    series.SetManualData(true);
    // A fill with no argument adds 25 points, clears ManualData, uses each index as its X value,
    // and gives Y values that are never negative.
    series.FillSampleValues();
    EXPECT_EQ(series.Count(), 25);
    EXPECT_FALSE(series.ManualData());
    for (int i = 0; i < series.Count(); ++i) {
        EXPECT_EQ(series.XValueAt(i), i);
        EXPECT_GE(series.YValueAt(i), 0);
    }
    series.SetSampleCount(7);
    // The 0 takes the SampleCount of 7 set just above.
    series.FillSampleValues(0);
    EXPECT_EQ(series.Count(), 7);

    series.XValues()->SetDateTime(true); // dates run from today (a fill renumbers them)
    series.ClearValues();
    series.AddSampleValues(3, false);
    // Date-time X values start at Date() and go up by 1 per point.
    EXPECT_EQ(series.XValueAt(0), Date());
    EXPECT_EQ(series.XValueAt(2), Date() + 2);

    // A horizontal series runs its sample positions (Y) from today when they are date-times,
    // and not because its values (X) are, which put plain positions at today's date serial
    // (the points come in the X list's order).
    class HorizSeries : public TChartSeries {
    public:
        explicit HorizSeries(TComponent* o) : TChartSeries(o) { SetXMandatory(); }
    } horiz(nullptr);
    horiz.XValues()->SetDateTime(true);
    horiz.AddSampleValues(3, false);
    // Date-time X values do not make a horizontal series' positions dates, so its Y values stay at
    // 0 to 2.
    EXPECT_EQ(horiz.YValues()->Lowest(), 0);
    EXPECT_EQ(horiz.YValues()->Highest(), 2);
    horiz.ClearValues();
    horiz.XValues()->SetDateTime(false);
    horiz.YValues()->SetDateTime(true);
    horiz.AddSampleValues(3, false);
    EXPECT_EQ(horiz.YValues()->Lowest(), Date());
    EXPECT_EQ(horiz.YValues()->Highest(), Date() + 2);

    series.SetParentChart(&chart);
    series.Marks()->SetVisible(true);
    // PrepareForGallery leaves 4 points, turns on ColorEachPoint, sets the series colour to
    // clSilver, and changes the mark settings checked below.
    series.PrepareForGallery(false);
    EXPECT_EQ(series.Count(), 4);
    EXPECT_TRUE(series.ColorEachPoint());
    EXPECT_EQ(series.SeriesColor(), clSilver);
    // A sample chart's marks are hidden, small, short and every second one.
    EXPECT_FALSE(series.Marks()->Visible());
    EXPECT_EQ(series.Marks()->Font()->Size(), 7);
    EXPECT_EQ(series.Marks()->Callout()->Length(), 4);
    EXPECT_EQ(series.Marks()->DrawEvery(), 2);
}

} // namespace
