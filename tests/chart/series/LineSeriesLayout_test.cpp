// Where the line family's points land and what the axes and the mouse learn from them:
// stacking checked against a Python stack calculator, extremes, margins, depth slots, the
// visible range and the hit test.

#include "tests/chart/series/SeriesTestSupport.h"

#include "chart/core/ChartAxis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <numeric>
#include <sstream>

using namespace seriestest;

namespace {

class LineLayout : public SeriesFixture {};

// Series of the table below: kind, values, active.
struct TStackRow {
    // Only "point" and "horiz" are matched; any other text, "line" included, builds a TLineSeries
    // in the loop below.
    const char* kind;
    // values[i] is added at x = i, so a shorter list, like {1, -4}, leaves later x positions
    // without a point in this series.
    std::vector<double> values;
    // An inactive series takes no part in any stack sum, which the Python model mirrors with its
    // `not active` test.
    bool active;
};

TEST_F(LineLayout, StackedPointsSitOnThePartnersBeforeThemAsPythonAddsThemUp) {
    const std::vector<TStackRow> rows = {
        {"line", {3, -2, 5, 0}, true},  {"point", {10, 10, 10, 10}, true},
        {"line", {7, 7, 7, 7}, false},  {"line", {1, -4}, true},
        {"line", {-1, 0, 2, -3}, true}, {"horiz", {}, true},
    };
    std::vector<TCustomSeries*> series;
    for (const TStackRow& row : rows) {
        TCustomSeries* s = nullptr;
        if (std::string(row.kind) == "point")
            s = AddSeries<TPointSeries>();
        else if (std::string(row.kind) == "horiz")
            s = AddSeries<THorizLineSeries>();
        else
            s = AddSeries<TLineSeries>();
        for (std::size_t i = 0; i < row.values.size(); ++i)
            s->AddXYValue(static_cast<double>(i), row.values[i]);
        s->SetActive(row.active);
        series.push_back(s);
    }
    // A fixed range lets the Python model rebuild every pixel from EndPixel and PixelSize alone,
    // and that range holds each cssStack sum in the table: series 3 at x = 1 stacks -4 on series
    // 0's -2 to reach -6.
    chart->LeftAxis()->SetMinMax(-20, 30);
    for (TCustomSeriesStack mode : {cssStack, cssStack100}) {
        // Setting the mode on series 4 is enough, since the setting spreads to every line series;
        // the horizontal series has no values, so it adds nothing to any sum.
        series[4]->SetStacked(mode);
        Draw();
        TChartAxis* left = chart->LeftAxis();
        std::ostringstream program;
        // stacksum adds only the values on v's side of zero, with 0 counted as positive, from
        // earlier active partners, or from all of them for the 100% total. Series 3 at x = 1:
        // series 0's -2 is below, series 1 is a point and series 2 is inactive, so its pixel is
        // that of -6. In stack100, series 0 at x = 3 has v = 0, and no partner holds a value of 0
        // or more there, so the total is 0 and the pixel is the axis end.
        program << "rows=[('line',[3,-2,5,0],True),('point',[10]*4,True),('line',[7]*4,False),"
                   "('line',[1,-4],True),('line',[-1,0,2,-3],True),('horiz',[],True)]\n"
                << "end,size,mn,mx=" << left->EndPixel() << "," << left->PixelSize()
                << ",-20.0,30.0\n"
                << "mode='" << (mode == cssStack ? "stack" : "stack100") << "'\n"
                << R"(def partner(a, b):
    ka, kb = rows[a][0], rows[b][0]
    # a horizontal line is a kind of line; a point series is neither
    return ka == kb or {ka, kb} == {'line', 'horiz'}
def stacksum(s, i, v, only_below):
    total = 0
    for j, (kind, vals, active) in enumerate(rows):
        if only_below and j == s:
            break
        if not active or len(vals) <= i:
            continue
        if j != s and not partner(s, j):
            continue
        w = vals[i]
        if (w > 0) if v >= 0 else (w < 0):
            total += w
    return total
def pixel(value):
    return round(end - (value - mn) * (size / (mx - mn)))
out = []
for s in (0, 3, 4):
    for i, v in enumerate(rows[s][1]):
        below = stacksum(s, i, v, True)
        if mode == 'stack':
            out.append(min(pixel(below + v), end))
        else:
            total = stacksum(s, i, v, False)
            out.append(end if total == 0 else pixel((below + v) * 100 / total))
print(*out)
)";
        // The expected pixels come in the order the Python loop prints them: four of series 0, two
        // of series 3, four of series 4.
        const std::vector<int> expected = IntegersOf(RunPython(program.str()));
        std::vector<int> actual;
        // Walks the same series and indices, in the same order, as the Python loop.
        for (int s : {0, 3, 4})
            for (int i = 0; i < series[s]->Count(); ++i)
                actual.push_back(series[s]->PixelY(i));
        EXPECT_EQ(actual, expected) << "mode " << mode;
        // The point series is of another kind and keeps its own positions and setting.
        EXPECT_EQ(series[1]->Stacked(), cssNone);
        // PY(10) is the unstacked position, so the stacking left the point series untouched.
        EXPECT_EQ(series[1]->PixelY(0), PY(10));
    }
}

TEST_F(LineLayout, StackSumsTakeOnlyTheValuesOnTheSameSideOfZero) {
    TLineSeries* a = AddSeries({{0, 3}});
    TLineSeries* b = AddSeries({{0, -2}});
    TLineSeries* c = AddSeries({{0, -1}});
    (void)a;
    (void)b;
    // c's -1 is negative, so only the negative values before it count: b's -2 counts, a's 3 does
    // not.
    EXPECT_EQ(c->StackBelow(0, -1), -2);
    // A value of 0 counts as positive, so a's 3 is below it and b's -2 is not.
    EXPECT_EQ(c->StackBelow(0, 0), 3);
    // The total for a positive value counts a's 3 only; b's -2 and c's -1 are on the other side of
    // zero.
    EXPECT_EQ(c->StackTotal(0, 5), 3);
    // Without a chart there is nothing below.
    auto* alone = new TLineSeries(owner);
    alone->AddXYValue(0, 4);
    EXPECT_EQ(alone->StackBelow(0, 4), 0);
}

TEST_F(LineLayout, FullStacksWithNothingToShareAndOverflowingStacksStayAtTheAxisEnd) {
    TLineSeries* a = AddSeries({{1, 0}, {2, 50}});
    TLineSeries* b = AddSeries({{1, 0}, {2, 80}});
    // At x = 1 both values are 0, so the 100% stack has a total of 0 to divide by, and the point
    // is placed at the axis end, as in the Python model.
    b->SetStacked(cssStack100);
    Draw();
    EXPECT_EQ(b->PixelY(0), chart->LeftAxis()->EndPixel());
    b->SetStacked(cssStack);
    // The range 200..300 puts the stacked 130 at x = 2 below the axis minimum.
    chart->LeftAxis()->SetMinMax(200, 300);
    Draw();
    // 50 + 80 lies below the axis' range: held at its end.
    EXPECT_EQ(b->PixelY(1), chart->LeftAxis()->EndPixel());
    // b's mode spread to a, since both are line series.
    EXPECT_EQ(a->Stacked(), cssStack);
}

TEST_F(LineLayout, StackingReachesEverySeriesOfTheSettersKind) {
    struct Case {
        bool setOnHorizontal;
        TCustomSeriesStack line, horiz;
    };
    // Set on the line series, stacking reaches only line series; set on the horizontal series, it
    // reaches both kinds, because a horizontal line is also a line.
    const Case cases[] = {{false, cssStack, cssNone}, {true, cssStack, cssStack}};
    for (const Case& c : cases) {
        TLineSeries* line = AddSeries<TLineSeries>();
        THorizLineSeries* horiz = AddSeries<THorizLineSeries>();
        (c.setOnHorizontal ? static_cast<TCustomSeries*>(horiz) : line)->SetStacked(cssStack);
        EXPECT_EQ(line->Stacked(), c.line) << c.setOnHorizontal;
        EXPECT_EQ(horiz->Stacked(), c.horiz) << c.setOnHorizontal;
        // Both are freed, so the next case starts without the previous case's series.
        line->Free();
        horiz->Free();
    }
}

TEST_F(LineLayout, ValueExtremes) {
    struct Case {
        const char* what;
        TCustomSeriesStack stacked;
        TTreatNullsStyle treat;
        double lowest, highest;
    };
    // With tnDontPaint and only null points, both extremes are 0; tnIgnore uses the stored values
    // 40 and -5; a full stack spans 0..100 whatever the values are.
    const Case cases[] = {
        {"all nulls", cssNone, tnDontPaint, 0, 0},
        {"all nulls drawn at their values", cssNone, tnIgnore, -5, 40},
        {"all nulls, full stack", cssStack100, tnDontPaint, 0, 100},
    };
    for (const Case& c : cases) {
        TLineSeries* line = AddSeries();
        // Per the cases' names, a point added with clNone is a null point.
        line->AddXYValue(1, 40, "", clNone);
        line->AddXYValue(2, -5, "", clNone);
        line->SetTreatNulls(c.treat);
        line->SetStacked(c.stacked);
        EXPECT_EQ(line->LowestY(), c.lowest) << c.what;
        EXPECT_EQ(line->HighestY(), c.highest) << c.what;
        // The position direction keeps the plain extremes.
        EXPECT_EQ(line->LowestX(), 1) << c.what;
        EXPECT_EQ(line->HighestX(), 2) << c.what;
        line->Free();
    }
    // A stack raises the top to the sum and lowers the bottom to the negative sum.
    TLineSeries* a = AddSeries({{1, 30}, {2, -10}});
    TLineSeries* b = AddSeries({{1, 20}, {2, -15}});
    b->SetStacked(cssStack);
    // 30 + 20 = 50 at x = 1, and -10 + -15 = -25 at x = 2.
    EXPECT_EQ(b->HighestY(), 50);
    EXPECT_EQ(b->LowestY(), -25);
    // a is first, so nothing lies below it and its top stays at its own 30, even though the mode
    // spread to it.
    EXPECT_EQ(a->HighestY(), 30);
}

TEST_F(LineLayout, MarginsMakeRoomForPointersStairsOutlinesAndLineHeight) {
    struct Case {
        const char* what;
        std::function<void(TLineSeries*)> set;
        bool view3D;
        int left, right, top, bottom;
    };
    // Each pointer margin is half the pointer size plus one. The default horizontal size is 4 and
    // the vertical size is set to 6 here, which gives 5 and 7. A stair's pen width and an
    // outline's width give the same margin on every side, and line height adds only at the bottom,
    // and only in 3D.
    const Case cases[] = {
        {"nothing", [](TLineSeries*) {}, false, 0, 0, 0, 0},
        {"pointer 4 x 6",
         [](TLineSeries* s) {
             s->Pointer()->SetVisible(true);
             s->Pointer()->SetVertSize(6);
         },
         false, 5, 5, 7, 7},
        {"stairs with a pen of 7",
         [](TLineSeries* s) {
             s->SetStairs(true);
             s->LinePen()->SetWidth(7);
         },
         false, 7, 7, 7, 7},
        {"outline of 9",
         [](TLineSeries* s) {
             s->OutLine()->SetVisible(true);
             s->OutLine()->SetWidth(9);
         },
         false, 9, 9, 9, 9},
        {"line height 12 in 2D", [](TLineSeries* s) { s->SetLineHeight(12); }, false, 0, 0, 0, 0},
        {"line height 12 in 3D", [](TLineSeries* s) { s->SetLineHeight(12); }, true, 0, 0, 0, 12},
    };
    for (const Case& c : cases) {
        // The 3D setting is made before the series is added, so each case measures under its own
        // view.
        chart->SetView3D(c.view3D);
        TLineSeries* line = AddSeries({{1, 1}});
        c.set(line);
        // Starting at -1 shows any margin that a call left unwritten.
        int left = -1, right = -1, top = -1, bottom = -1;
        line->GetHorizMargins(left, right);
        line->GetVertMargins(top, bottom);
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(right, c.right) << c.what;
        EXPECT_EQ(top, c.top) << c.what;
        EXPECT_EQ(bottom, c.bottom) << c.what;
        line->Free();
    }
}

TEST_F(LineLayout, StackedSeriesShareTheDepthSlotBeforeThemAndTheFirstTakesTheFirstSlot) {
    chart->SetView3D(true);
    TLineSeries* line = AddSeries({{1, 1}});
    line->SetStacked(cssOverlap);
    // Resetting the chart's highest slot makes the AssignZOrder calls that follow hand out slots
    // again from the first one, in the order they are called.
    chart->SetMaxZOrder(-1);
    line->AssignZOrder();
    // A stacked series with no series before it takes the first slot, 0.
    EXPECT_EQ(line->EffectiveZOrder(), 0);
    auto* points = AddSeries<TPointSeries>({{1, 1}});
    TLineSeries* second = AddSeries({{1, 1}});
    second->SetStacked(cssOverlap);
    chart->SetMaxZOrder(-1);
    line->AssignZOrder();
    points->AssignZOrder();
    second->AssignZOrder();
    // The point series takes the next slot, 1, and the stacked line series after it shares that
    // slot instead of taking 2.
    EXPECT_EQ(points->EffectiveZOrder(), 1);
    EXPECT_EQ(second->EffectiveZOrder(), 1);
    // A stacked series shares the slot before it whatever ZOrder it asks for; unstacked, its
    // own ZOrder is its slot again.
    second->SetZOrder(5);
    second->SetStacked(cssStack);
    chart->SetMaxZOrder(-1);
    line->AssignZOrder();
    points->AssignZOrder();
    second->AssignZOrder();
    EXPECT_EQ(second->EffectiveZOrder(), 1);
    second->SetStacked(cssNone);
    // Without stacking, the ZOrder of 5 that was asked for becomes the slot.
    second->AssignZOrder();
    EXPECT_EQ(second->EffectiveZOrder(), 5);
}

TEST_F(LineLayout, PointsWhosePointerReachesIntoThePlotAreVisible) {
    auto* points = AddSeries<TPointSeries>();
    Draw();
    TChartAxis* bottom = chart->BottomAxis();
    const int right = chart->PlotRect().Right;
    // Inside, 2 pixels beyond the right edge (the pointer of 4 reaches in), 10 beyond (it
    // does not).
    points->AddXYValue(5, 50);
    // PixelToValue turns a pixel 2 beyond the plot's right edge into an x value, so the point
    // lands exactly there.
    points->AddXYValue(bottom->PixelToValue(right + 2), 50);
    points->AddXYValue(bottom->PixelToValue(right + 10), 50);
    Draw();
    EXPECT_EQ(points->FirstVisibleIndex(), 0);
    // Index 2, 10 pixels out, is beyond the reach of the pointer, so the visible range stops at 1.
    EXPECT_EQ(points->LastVisibleIndex(), 1);
    EXPECT_TRUE(points->PointInChartRect(1));
    EXPECT_FALSE(points->PointInChartRect(2));
}

TEST_F(LineLayout, APointerAsLargeAsAnIntHoldsReachesThePlotWithoutOverflowing) {
    auto* points = AddSeries<TPointSeries>();
    TChartAxis* bottom = chart->BottomAxis();
    points->AddXYValue(5, 50);
    Draw();
    // A point 1000 pixels beyond the plot is reached only because the pointer sizes below are
    // huge.
    points->AddXYValue(bottom->PixelToValue(chart->PlotRect().Right + 1000), 50);
    points->Pointer()->SetHorizSize(std::numeric_limits<int>::max());
    points->Pointer()->SetVertSize(std::numeric_limits<int>::max());
    // Both points must count as inside, so adding the size to a pixel cannot wrap to a negative
    // value.
    EXPECT_TRUE(points->PointInChartRect(0));
    EXPECT_TRUE(points->PointInChartRect(1));
}

TEST_F(LineLayout, PointerHitsAreStrictlyInsideThePointersSizes) {
    struct Case {
        int dx, dy;
        TSeriesPointerStyle style;
        bool hit;
    };
    // The pointer sits at (100, 100). Offsets up to 3 hit in either direction, while 4 misses on
    // either axis, so the pointer's size of 4 is an open bound; psNothing never hits.
    const Case cases[] = {{0, 0, psRectangle, true},  {3, 3, psRectangle, true},
                          {4, 0, psRectangle, false}, {0, 4, psRectangle, false},
                          {-3, 0, psRectangle, true}, {0, 0, psNothing, false}};
    TLineSeries* line = AddSeries({{5, 50}});
    for (const Case& c : cases) {
        line->Pointer()->SetStyle(c.style);
        EXPECT_EQ(line->PointerHit(0, 100, 100, 100 + c.dx, 100 + c.dy), c.hit)
            << c.dx << "," << c.dy << " style " << c.style;
    }
}

// A pixel between the ends of the segment from a to b that lies exactly on its straight line:
// the middle one, or the first right of afterX.
TPoint PixelOnSegment(TPoint a, TPoint b, int afterX = std::numeric_limits<int>::min()) {
    // The pixels lying exactly on the line are a + (b - a) / g * k for k from 0 to g. For a = (0,
    // 0) and b = (6, 4), g = 2 and the only one strictly between the ends is (3, 2).
    const int g = std::gcd(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
    // With g below 2, the only pixels on the line are the two ends.
    EXPECT_GE(g, 2) << "no pixel between the ends lies on the line";
    const auto at = [&](int k) {
        return TPoint{a.X + (b.X - a.X) / g * k, a.Y + (b.Y - a.Y) / g * k};
    };
    // Without afterX, returns the middle pixel on the line, k = g / 2.
    if (afterX == std::numeric_limits<int>::min())
        return at(g / 2);
    // Returns the first pixel on the line, moving from a toward b, whose X lies right of afterX.
    for (int k = 1; k < g; ++k)
        if (at(k).X > afterX)
            return at(k);
    ADD_FAILURE() << "no pixel of the line right of " << afterX;
    // Returns b after the failure, so the caller still gets a point and its checks can run.
    return b;
}

TEST_F(LineLayout, TheMouseFindsPointsSegmentsAndPointers) {
    TLineSeries* line = AddSeries({{2, 20}, {4, 60}, {8, 20}});
    Draw();
    // A pixel exactly on the first segment, so a hit there does not depend on rounding.
    const TPoint mid = PixelOnSegment({PX(2), PY(20)}, {PX(4), PY(60)});
    const int midX = mid.X, midY = mid.Y;
    struct Case {
        const char* what;
        bool clickable, pointer;
        TPoint at;
        int expected;
    };
    // A point's own pixel selects it even when the line is not clickable. One pixel off the
    // segment misses. (+3, -3) from the last point is inside its pointer of 4.
    const Case cases[] = {
        {"a point's own pixel, nothing clickable", false, false, {PX(4), PY(60)}, 1},
        {"the middle of the first segment", true, false, {midX, midY}, 0},
        {"a pixel beside the first segment", true, false, {midX + 1, midY}, -1},
        {"the middle of a segment that is not clickable", false, false, {midX, midY}, -1},
        {"beside the pointer of the last point", false, true, {PX(8) + 3, PY(20) - 3}, 2},
        {"nowhere near", true, true, {PX(4), PY(90)}, -1},
    };
    for (const Case& c : cases) {
        line->SetClickableLine(c.clickable);
        line->Pointer()->SetVisible(c.pointer);
        EXPECT_EQ(line->PointAt(c.at.X, c.at.Y), c.expected) << c.what;
    }
    // A pointer hit tells OnClickPointer which point and where.
    int clicked = -1;
    TPoint where;
    // Records the index and mouse position that PointAt reports through the callback.
    line->OnClickPointer = [&](TCustomSeries*, int index, int x, int y) {
        clicked = index;
        where = {x, y};
    };
    line->Pointer()->SetVisible(true);
    // PX(2) + 1 lies inside point 0's pointer, so the hit is reported as a pointer click with the
    // mouse position.
    EXPECT_EQ(line->PointAt(PX(2) + 1, PY(20)), 0);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(where, (TPoint{PX(2) + 1, PY(20)}));
    EXPECT_TRUE(line->HandlesClicks());
}

// A segment is hit on its straight line only: a pixel above or below a flat segment, or beside a
// stair's riser, selects nothing.
TEST_F(LineLayout, ASegmentIsHitOnItsLineAndNotAPixelBeside) {
    TLineSeries* line = AddSeries({{2, 40}, {8, 40}, {9, 80}});
    line->SetClickableLine(true);
    line->Pointer()->SetVisible(false);
    Draw();
    // The middle of the flat segment from x = 2 to x = 8 at a value of 40.
    const int x = (PX(2) + PX(8)) / 2, y = PY(40);
    struct Case {
        const char* what;
        bool stairs;
        TPoint at;
        int expected;
    };
    // With stairs, the riser from 40 up to 80 stands at PX(9) and belongs to segment 1, which runs
    // from point 1 to point 2. The tread at height 40 runs from PX(8) to PX(9).
    const Case cases[] = {
        {"on the flat segment", false, {x, y}, 0},
        {"a pixel above it", false, {x, y - 1}, -1},
        {"a pixel below it", false, {x, y + 1}, -1},
        {"on the riser of the stair", true, {PX(9), (PY(40) + PY(80)) / 2}, 1},
        {"a pixel left of the riser", true, {PX(9) - 1, (PY(40) + PY(80)) / 2}, -1},
        {"a pixel right of the riser", true, {PX(9) + 1, (PY(40) + PY(80)) / 2}, -1},
        {"a pixel below the stair's tread", true, {(PX(8) + PX(9)) / 2, y + 1}, -1},
    };
    for (const Case& c : cases) {
        line->SetStairs(c.stairs);
        EXPECT_EQ(line->PointAt(c.at.X, c.at.Y), c.expected) << c.what;
    }
}

TEST_F(LineLayout, StairsAndTheSegmentEnteringTheVisibleRangeAreClickable) {
    TLineSeries* line = AddSeries({{1, 20}, {4, 60}, {8, 20}});
    line->SetStairs(true);
    Draw();
    // The stair's riser stands at the second point.
    EXPECT_EQ(line->PointAt(PX(4), (PY(20) + PY(60)) / 2), 0);
    // Inverted stairs rise first: the riser of segment 0 stands at the first point, PX(1).
    line->SetInvertedStairs(true);
    EXPECT_EQ(line->PointAt(PX(1), (PY(20) + PY(60)) / 2), 0);
    // Up first: the riser at the second point now belongs to the segment that leaves it.
    EXPECT_EQ(line->PointAt(PX(4), (PY(20) + PY(60)) / 2), 1);
    // Segment 0's tread now runs at the height of 60, so a pixel at PY(20) between x = 1 and x = 4
    // misses.
    EXPECT_EQ(line->PointAt((PX(1) + PX(4)) / 2, PY(20)), -1);
    // From 2 on, the first point lies before the visible range; its segment still answers.
    line->SetStairs(false);
    // With the axis from 2 to 10, the point at x = 1 lies before the visible range.
    chart->BottomAxis()->SetMinMax(2, 10);
    Draw();
    ASSERT_EQ(line->FirstVisibleIndex(), 1);
    // A pixel exactly on segment 0, right of PX(2), so it lies inside the visible range.
    const TPoint on = PixelOnSegment({PX(1), PY(20)}, {PX(4), PY(60)}, PX(2));
    EXPECT_EQ(line->PointAt(on.X, on.Y), 0);
    line->SetClickableLine(false);
    // Without ClickableLine, the segment no longer answers, and that pixel is no point's own pixel
    // either.
    EXPECT_EQ(line->PointAt(on.X, on.Y), -1);
}

} // namespace

namespace {

class LineOrigins : public SeriesFixture {};

TEST_F(LineOrigins, LinesRiseFromTheValueAxisLowEnd) {
    struct Case {
        bool horizontal, inverted;
    };
    for (const Case& c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        TCustomSeries* series =
            c.horizontal ? static_cast<TCustomSeries*>(AddSeries<THorizLineSeries>({{5, 50}}))
                         : AddSeries<TLineSeries>({{5, 50}});
        TChartAxis* axis = c.horizontal ? chart->BottomAxis() : chart->LeftAxis();
        axis->SetInverted(c.inverted);
        Draw();
        // The pixel of the axis' minimum, wherever the axis puts it.
        const int low = c.horizontal ? PX(0) : PY(0);
        // OriginPos follows the axis' minimum, whether or not the axis is inverted.
        EXPECT_EQ(series->OriginPos(0), low) << c.horizontal << c.inverted;
        // Resets the inversion, so the next case, which may use the other axis, starts from a
        // plain axis.
        axis->SetInverted(false);
        series->Free();
    }
}

TEST_F(LineOrigins, AnAreaFillsDownToTheOriginAndAnswersClicksInside) {
    TLineSeries* line = AddSeries({{2, 40}, {6, 60}});
    line->SetDrawArea(true);
    Draw();
    ASSERT_EQ(canvas->Shapes.size(), 1u);
    // The band goes down from each point to PY(0), then runs back along the origin.
    const std::vector<TPoint> band = {
        {PX(2), PY(0)}, {PX(2), PY(40)}, {PX(6), PY(60)}, {PX(6), PY(0)}};
    EXPECT_EQ(canvas->Shapes[0].points, band);
    line->SetClickableLine(false);
    // Inside the band an area answers the click even with ClickableLine off. Above the line, at
    // 80, it does not.
    EXPECT_EQ(line->PointAt(PX(4), PY(20)), 0);
    EXPECT_EQ(line->PointAt(PX(4), PY(80)), -1);
    // With stairs the band is the step: flat at the first point's height.
    line->SetStairs(true);
    // With stairs, the band between x = 2 and x = 6 is flat at 40, so 45 lies above it and 35 lies
    // inside.
    EXPECT_EQ(line->PointAt(PX(5), PY(45)), -1);
    EXPECT_EQ(line->PointAt(PX(5), PY(35)), 0);
}

} // namespace

namespace {

class HorizontalStacks : public SeriesFixture {};

TEST_F(HorizontalStacks, HorizontalLinesStackAlongTheBottomAxis) {
    auto* first = AddSeries<THorizLineSeries>({{2, 10}, {3, 20}});
    auto* second = AddSeries<THorizLineSeries>({{4, 10}, {1, 20}});
    second->SetStacked(cssStack);
    Draw();
    // Values are stacked by index along x: 4 on the first series' 2 gives 6, and 1 on 3 gives 4.
    EXPECT_EQ(second->PixelX(0), PX(6));
    EXPECT_EQ(second->PixelX(1), PX(4));
    // The position stays where the point is.
    EXPECT_EQ(second->PixelY(0), PY(10));
    // Its area starts at the first series' values.
    EXPECT_EQ(second->OriginPos(1), PX(3));
    EXPECT_EQ(first->PixelX(0), PX(2));
    // The stacked 6 is the largest x value this series reaches.
    EXPECT_EQ(second->HighestX(), 6);
}

} // namespace
