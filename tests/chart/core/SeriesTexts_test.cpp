/*
 * Checks how a chart series turns its points into mark texts, legend texts and a display title
 * under Russian number formatting. The fixture builds one series with the points (1500, 1), (2500,
 * 3, "Север") and (3000, -4, "Юг") on a chart whose legend reports two columns for each point. A
 * fake mark-points object lets each case choose the style and line layout that the series then
 * reads back. Tests replace the global format settings and restore them afterwards, and
 * table-driven cases compare every style with its exact expected string.
 */
#include "CoreTestSupport.h"

#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// UTF-8 no-break space, which the Russian settings put between thousands groups, as in "1 234,5".
const std::string NBSP = "\xC2\xA0";

// Marks as the series sees them: a style, the line layout and texts of custom items.
class TFakeMarks : public TSeriesMarkPoints {
public:
    // The series reads this through Style() on every MarkText call, so a test can change it
    // between calls without rebuilding anything.
    TSeriesMarksStyle style = smsLabel;
    // When true, the expected texts join their parts with "\r" instead of a space.
    bool multiLine = false;
    // Custom texts by point index; for a point missing here CustomItemText returns false and the
    // series falls back to its style.
    std::map<int, std::string> items;

    // Positions, deletions and chart links play no part in texts, so these overrides do nothing.
    void ClearPositions() override {}
    void ClearItems() override { items.clear(); }
    void DeletePoint(int) override {}
    void DeletePositions(int, int) override {}
    void SetParentChart(TChartHost*) override {}
    void SetZPosition(int) override {}
    TSeriesMarksStyle Style() const override { return style; }
    bool MultiLine() const override { return multiLine; }
    bool CustomItemText(int index, std::string& text) const override {
        auto it = items.find(index);
        if (it == items.end())
            return false;
        text = it->second;
        return true;
    }
};

class TMarkedSeries : public TChartSeries {
public:
    explicit TMarkedSeries(TFakeMarks* marks) : TChartSeries(nullptr) { SetMarkPoints(marks); }
};

// A chart whose legend shows two columns for every point.
class TLegendChart : public TTestChart {
public:
    std::string LegendValueText(TChartSeries*, int index) override {
        // Two columns joined by the series' column separator; the smsLegend cases show the
        // separator turned into a space on one line and kept as \x06 when the mark is multi-line.
        return "L" + std::to_string(index) + TChartSeries::ColumnSeparator + "R";
    }
};

// The legend's text styles by their order in the legend.
enum {
    // Plain is 0 and each following name counts up by one; LegendItemText takes these as plain
    // ints, so their order must match the legend's styles.
    Plain,
    LeftValue,
    RightValue,
    LeftPercent,
    RightPercent,
    XValue,
    Value,
    Percent,
    XAndValue,
    XAndPercent
};

class SeriesTextsTest : public ::testing::Test {
protected:
    // The current settings are copied before they are replaced, and the destructor puts them back
    // so other tests keep their own formatting.
    SeriesTextsTest() : savedSettings(FormatSettings()) {
        FormatSettings() = TFormatSettings::Russian();
        // With "0.0" and the Russian decimal comma, X = 2500 reads "2500,0".
        chart.BottomAxis()->SetAxisValuesFormat("0.0"); // X texts come from the axis
        series.SetParentChart(&chart);
        series.SetTitle("Скорость");
        // Point 0 has no label, so label-based styles fall back to its value: smsLabel gives "1".
        series.AddXYValue(1500, 1);
        series.AddXYValue(2500, 3, "Север");
        series.AddXYValue(3000, -4, "Юг");
    }
    ~SeriesTextsTest() override { FormatSettings() = savedSettings; }

    TFormatSettings savedSettings;
    ChartCoreSession session;
    TLegendChart chart;
    // Declared before series: members are built in declaration order, so the marks exist when the
    // series' constructor takes their address and are destroyed after it.
    TFakeMarks marks;
    TMarkedSeries series{&marks};
};

TEST_F(SeriesTextsTest, MarkTextByStyle) {
    struct Case {
        TSeriesMarksStyle style;
        bool multiLine;
        int index;
        std::string text;
    };
    // Absolute sum 8: shares 12.5, 37.5 and 50; the relative shares are of point 0's value 1.
    const Case cases[] = {
        {smsValue, false, 1, "3"},
        {smsValue, false, 2, "-4"},
        {smsPercent, false, 0, "12,5 %"},
        {smsPercent, false, 2, "50 %"},
        {smsLabel, false, 0, "1"},
        {smsLabel, false, 1, "Север"},
        {smsLabelPercent, false, 1, "Север 37,5 %"},
        {smsLabelPercent, true, 1, "Север\r37,5 %"},
        {smsLabelValue, false, 2, "Юг -4"},
        {smsLabelValue, true, 0, "1\r1"},
        {smsLegend, false, 1, "L1 R"},
        {smsLegend, true, 1, "L1\x06R"},
        {smsPercentTotal, false, 1, "37,5 % of 8"},
        {smsPercentTotal, true, 1, "37,5 %\rof 8"},
        {smsLabelPercentTotal, false, 0, "1 12,5 % of 8"},
        {smsLabelPercentTotal, true, 2, "Юг\r50 %\rof 8"},
        {smsXValue, false, 1, "2500,0"},
        {smsXY, false, 2, "3000,0 -4"},
        {smsXY, true, 0, "1500,0\r1"},
        {smsSeriesTitle, false, 0, "Скорость"},
        {smsPointIndex, false, 2, "2"},
        {smsPercentRelative, false, 0, "100 %"},
        {smsPercentRelative, false, 1, "300 %"},
        {smsPercentRelative, false, 2, "-400 %"},
    };
    // Each case rewrites both fake fields before the call, so no setting carries over from the
    // previous case.
    for (const Case& c : cases) {
        marks.style = c.style;
        marks.multiLine = c.multiLine;
        // The table has no names, so the failure message gives the style, the layout and the
        // point.
        EXPECT_EQ(series.MarkText(c.index), c.text)
            << "style " << c.style << " multi-line " << c.multiLine << " point " << c.index;
    }
}

TEST_F(SeriesTextsTest, AnItemsOwnTextWinsAndTheEventHasTheLastWord) {
    marks.style = smsValue;
    marks.items[1] = "Два\r\nстроки\r\n";
    EXPECT_EQ(series.MarkText(1), "Два\r\nстроки"); // the final line break is dropped
    EXPECT_EQ(series.MarkText(0), "1");             // points without an item use the style

    // The handler runs after the item or style text is built and edits it in place; here it
    // appends the index and the sender's title.
    series.OnGetMarkText = [](TChartSeries* sender, int index, std::string& text) {
        text += "|" + std::to_string(index) + "|" + sender->Title();
    };
    EXPECT_EQ(series.MarkText(1), "Два\r\nстроки|1|Скорость");
    EXPECT_EQ(series.MarkText(2), "-4|2|Скорость");
}

// Legend percentages are also of the absolute sum 8 but keep the sign: point 2 gives -50 %, where
// its mark gives 50 %.
TEST_F(SeriesTextsTest, LegendTextByStyle) {
    struct Case {
        int style;
        int index;
        std::string text;
    };
    // The legend's percentage keeps the value's sign; points without a label show one column.
    const Case cases[] = {
        {Plain, 1, "Север"},
        {Plain, 0, ""},
        {LeftValue, 1, "3\x06Север"},
        {LeftValue, 0, "1"},
        {RightValue, 1,
         "Север\x06"
         "3"},
        {RightValue, 0, "1"},
        {LeftPercent, 2, "-50 %\x06Юг"},
        {LeftPercent, 0, "12,5 %"},
        {RightPercent, 1,
         "Север\x06"
         "37,5 %"},
        {XValue, 1, "2500,0"},
        {Value, 2, "-4"},
        {Percent, 2, "-50 %"},
        {XAndValue, 1,
         "2500,0\x06"
         "3"},
        {XAndPercent, 2, "3000,0\x06-50 %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(series.LegendItemText(c.index, c.style), c.text)
            << "style " << c.style << " point " << c.index;
}

TEST_F(SeriesTextsTest, TextsOfASeriesWithoutAxesUseItsValueFormat) {
    // Shares the fixture's marks, so setting marks.style also drives this series, but it has no
    // parent chart and so no axes.
    TMarkedSeries loose(&marks);
    loose.AddXYValue(1234.5, 1234.5);
    marks.style = smsXY;
    EXPECT_EQ(loose.MarkText(0), "1" + NBSP + "234,5 1" + NBSP + "234,5");
    EXPECT_EQ(loose.LegendItemText(0, XValue), "1" + NBSP + "234,5");
    // "0.00" gives "1234,50" without grouping, and the quoted % in "0.0'%'" is literal: the only
    // point is all of its sum, so "100,0%".
    loose.SetValueFormat("0.00");
    loose.SetPercentFormat("0.0'%'");
    EXPECT_EQ(loose.LegendItemText(0, XAndPercent), "1234,50\x06"
                                                    "100,0%");
}

// The same series is read under two settings; its texts follow whichever settings are in force
// when they are asked for.
TEST(SeriesTexts, NumberTextsFollowTheRuntimeFormatting) {
    ChartCoreSession session;
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = TFormatSettings::Russian();
    TChartSeries series(nullptr);
    series.AddXYValue(0, 1234.5); // no label: the label shows the value
    EXPECT_EQ(series.MarkText(0), "1" + NBSP + "234,5");
    EXPECT_EQ(series.ValueText(0), "1" + NBSP + "234,5");
    // A single point of 1234.5 is the whole of its sum, hence 100 %.
    EXPECT_EQ(series.PercentText(0, false), "100 %");
    FormatSettings() = TFormatSettings::Invariant();
    EXPECT_EQ(series.MarkText(0), "1,234.5");
    // EXPECT failures do not return, so this restore runs even when a check above fails.
    FormatSettings() = saved;
}

TEST(SeriesTexts, PercentagesOfZeroSums) {
    ChartCoreSession session;
    struct Case {
        std::vector<double> values;
        int index;
        bool relative;
        std::string text;
    };
    // Shares divide by the sum: for {1, 3} the sum is 4, so point 0 is 1/4 = 25 %; relative shares
    // divide by the first value: for {-2, 5} point 1 is 5/-2 = -250 %.
    const Case cases[] = {
        {{1, 3}, 0, false, "25 %"},
        {{1, 3}, 1, false, "75 %"},
        {{0, 0}, 1, false, "100 %"}, // nothing to share: every point is all of it
        // against a first value of 0 the share is infinite, or not a number for a 0
        {{0, 5}, 1, true, "INF"},
        {{0, -5}, 1, true, "-INF"},
        {{0, 0}, 1, true, "NAN"},
        {{0, 5}, 0, true, "100 %"},
        {{-2, 5}, 1, true, "-250 %"},
    };
    for (const Case& c : cases) {
        // Fresh marks and a fresh series for each case, so points from one case never add to the
        // sum of the next.
        TFakeMarks marks;
        marks.style = c.relative ? smsPercentRelative : smsPercent;
        TMarkedSeries series(&marks);
        for (double v : c.values)
            series.AddValue(v);
        EXPECT_EQ(series.MarkText(c.index), c.text) << "point " << c.index;
    }
}

TEST(SeriesTexts, DateTimeValuesInTheLegendShowAsDates) {
    ChartCoreSession session;
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = TFormatSettings::Russian();
    TChartSeries series(nullptr);
    series.YValues()->SetDateTime(true);
    series.AddXYValue(0, 45000.5, "полдень"); // 15 March 2023, noon
    series.AddXYValue(1, 0.25);               // 6 in the morning of no day
    // Date-time Y values show as dates in the legend, while the label still forms the second
    // column.
    EXPECT_EQ(series.LegendItemText(0, LeftValue), "15.03.2023\x06полдень");
    EXPECT_EQ(series.LegendItemText(1, Value), "6:00");
    EXPECT_EQ(series.MarkText(1), "0,25"); // marks show the number
    FormatSettings() = saved;
}

TEST(SeriesTexts, DisplayTitle) {
    ChartCoreSession session;
    TTestChart chart;
    TChartSeries first(nullptr), second(nullptr), third(nullptr);
    for (TChartSeries* s : {&first, &second, &third})
        s->SetParentChart(&chart);
    // Without name or title the series is named by its place in the chart: the third one attached
    // gives "Series3".
    EXPECT_EQ(third.DisplayTitle(), "Series3"); // unnamed, untitled: its place in the chart
    second.SetName("Speed");
    EXPECT_EQ(second.DisplayTitle(), "Speed");
    second.SetTitle("Скорость\x06км/ч");
    // A title takes precedence over the name, and its column separator turns into a space.
    EXPECT_EQ(second.DisplayTitle(), "Скорость км/ч");

    TChartSeries loose(nullptr);
    // No chart, name or title: the display title is empty.
    EXPECT_EQ(loose.DisplayTitle(), "");
}

} // namespace
