// Area series: the band under each segment, steps, origins, stack groups, MultiArea, side faces
// in 3D around a left-out point, the gradient legend symbol and what Assign turns on.

#include "tests/chart/series/BarTestSupport.h"

#include "chart/core/ChartAxis.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace seriestest;

namespace {

// Every test draws through ShapeFixture, whose shapes recorder keeps each canvas call with its
// kind, its integer args and the pen and brush it used, so checks filter calls by kind with Of.
class AreaSeriesTest : public ShapeFixture {
protected:
    // An empty list gives a series with no points; the origin test then adds its points one by one
    // with AddXYValue.
    TAreaSeries* AddArea(const std::vector<std::pair<double, double>>& points) {
        return AddSeries<TAreaSeries>(points);
    }
    // The polygons (2D quads) the series drew, as flat coordinate lists.
    std::vector<std::vector<int>> Polygons() const {
        std::vector<std::vector<int>> result;
        // Polygon args are flat x, y pairs, so a quad is eight ints in drawing order.
        for (const TShapeCall& call : shapes->Of("polygon"))
            result.push_back(call.args);
        return result;
    }
};

TEST_F(AreaSeriesTest, EachSegmentFillsTheQuadDownToTheAxisEnd) {
    TAreaSeries* area = AddArea({{2, 30}, {6, 70}});
    area->SetSeriesColor(clGreen);
    DrawShapes();
    const int bottom = chart->LeftAxis()->EndPixel();
    ASSERT_EQ(Polygons().size(), 1u);
    // No origin is in use, so the band goes down to the left axis' end pixel and the quad runs
    // bottom-left, top-left, top-right, bottom-right: (2, bottom), (2, 30), (6, 70), (6, bottom).
    EXPECT_EQ(Polygons()[0],
              (std::vector<int>{PX(2), bottom, PX(2), PY(30), PX(6), PY(70), PX(6), bottom}));
    EXPECT_EQ(shapes->Of("polygon")[0].brush, clGreen);
    // The line over the band, in the line pen.
    const std::vector<TShapeCall> lines = shapes->Of("line");
    ASSERT_EQ(lines.size(), 1u);
    // The recorded line call holds only its end point, here the second point at (6, 70).
    EXPECT_EQ(lines[0].args, (std::vector<int>{PX(6), PY(70)}));
}

TEST_F(AreaSeriesTest, StairsFillAStepRectangleAndOutlineIt) {
    TAreaSeries* area = AddArea({{2, 30}, {4, 50}, {6, 20}});
    area->SetStairs(true);
    DrawShapes();
    const int bottom = chart->LeftAxis()->EndPixel();
    const std::vector<TShapeCall> rects = shapes->Of("rect");
    ASSERT_EQ(rects.size(), 2u);
    // Each step spans from its point to the next point's x, one pixel wider on the right, at its
    // own point's height; three points give two rectangles, the last point starting none.
    EXPECT_EQ(rects[0].args, (std::vector<int>{PX(2), PY(30), PX(4) + 1, bottom}));
    EXPECT_EQ(rects[1].args, (std::vector<int>{PX(4), PY(50), PX(6) + 1, bottom}));
    // Flat edges at the previous height, risers where a step meets the next.
    const std::vector<TShapeCall> flat = shapes->Of("hline");
    ASSERT_EQ(flat.size(), 2u);
    // The third arg of each hline is its height, the height of the step it closes.
    EXPECT_EQ(flat[0].args[2], PY(30));
    EXPECT_EQ(flat[1].args[2], PY(50));
    EXPECT_FALSE(shapes->Of("vline").empty());
}

TEST_F(AreaSeriesTest, YOriginIsTheOriginAndReachesTheAxisRange) {
    TAreaSeries* area = AddArea({});
    for (int i = 1; i <= 10; ++i)
        area->AddXYValue(i - 1, i);
    // The origin only counts once UseYOrigin is on: LowestY stays 1, the smallest value, until
    // then and becomes -5 after.
    area->SetYOrigin(-5);
    EXPECT_EQ(area->LowestY(), 1);
    area->SetUseYOrigin(true);
    EXPECT_EQ(area->LowestY(), -5);
    EXPECT_EQ(area->HighestY(), 10);
    // The axis range -10..20 holds the origin, so the band's bottom edge lies at the pixel of -5
    // and not at the axis end.
    chart->LeftAxis()->SetMinMax(-10, 20);
    DrawShapes();
    EXPECT_EQ(area->OriginPos(3), PY(-5));
    ASSERT_FALSE(Polygons().empty());
    EXPECT_EQ(Polygons()[0][1], PY(-5));
}

// One row pairs a Stacked setting with the MultiArea value it must read as.
struct TMultiAreaRow {
    TCustomSeriesStack stacked;
    TMultiArea read;
};

TEST_F(AreaSeriesTest, MultiAreaIsAViewOfStacked) {
    TAreaSeries* area = AddArea({{0, 1}});
    const std::vector<TMultiAreaRow> rows = {{cssNone, maNone},
                                             {cssOverlap, maNone},
                                             {cssStack, maStacked},
                                             {cssStack100, maStacked100}};
    for (const TMultiAreaRow& row : rows) {
        area->SetStacked(row.stacked);
        EXPECT_EQ(area->MultiArea(), row.read) << static_cast<int>(row.stacked);
    }
    // cssOverlap reads as maNone, so setting maNone again leaves it, while maNone after
    // cssStack100 turns it to cssNone.
    area->SetStacked(cssOverlap);
    area->SetMultiArea(maNone);
    EXPECT_EQ(area->Stacked(), cssOverlap) << "maNone is what it reads already";
    area->SetMultiArea(maStacked100);
    EXPECT_EQ(area->Stacked(), cssStack100);
    area->SetMultiArea(maNone);
    EXPECT_EQ(area->Stacked(), cssNone);
}

TEST_F(AreaSeriesTest, OnlyAreasOfOneStackGroupStack) {
    TAreaSeries* first = AddArea({{1, 20}, {5, 30}});
    TAreaSeries* second = AddArea({{1, 10}, {5, 10}});
    // Setting Stacked on one area carries over to the other, as the next assert checks.
    first->SetStacked(cssStack);
    ASSERT_EQ(second->Stacked(), cssStack);
    second->SetStackGroup(1);
    DrawShapes();
    const int bottom = chart->LeftAxis()->EndPixel();
    // In different stack groups each area is based on the axis end and the second keeps its own
    // height of 10.
    EXPECT_EQ(first->OriginPos(0), bottom);
    EXPECT_EQ(second->OriginPos(0), bottom);
    EXPECT_EQ(second->PixelY(1), PY(10));
    second->SetStackGroup(0);
    DrawShapes();
    // Back in group 0 the second sits on the first's values 20 and 30, its top at 10 + 30 = 40.
    EXPECT_EQ(second->OriginPos(0), PY(20));
    EXPECT_EQ(second->OriginPos(1), PY(30));
    EXPECT_EQ(second->PixelY(1), PY(40));
}

TEST_F(AreaSeriesTest, StackedAreasShareTheDepthSlotOfTheirFirstPartner) {
    chart->SetView3D(true);
    TAreaSeries* first = AddArea({{1, 20}, {5, 30}});
    TAreaSeries* second = AddArea({{1, 10}, {5, 10}});
    TAreaSeries* apart = AddArea({{1, 10}, {5, 10}});
    first->SetStacked(cssStack);
    apart->SetStackGroup(3);
    DrawShapes();
    EXPECT_EQ(second->StartZ(), first->StartZ());
    EXPECT_NE(apart->StartZ(), first->StartZ());
    // A ZOrder of its own does not take a stacked area out of its partner's slot.
    second->SetZOrder(4);
    DrawShapes();
    EXPECT_EQ(second->StartZ(), first->StartZ());
}

// Fixed Z orders place the series as automatic ones do: the lowest order lies deepest, so the
// area in front is drawn over the one behind it.
TEST_F(AreaSeriesTest, FixedDepthOrdersPutTheLowestOrderDeepest) {
    chart->SetView3D(true);
    struct Case {
        int firstOrder, secondOrder;
        int firstSlot, secondSlot; // the depth slot each starts at, 0 in front
    };
    // Each case holds the two Z orders, then the slot each area must start at; -1 is the automatic
    // order. In {0, 5, 5, 0}, order 0 lies five slots deep and order 5 in front.
    const Case cases[] = {{-1, -1, 1, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {0, 5, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstOrder) + " " + std::to_string(c.secondOrder));
        TAreaSeries* first = AddArea({{1, 20}, {5, 30}});
        TAreaSeries* second = AddArea({{1, 10}, {5, 10}});
        first->SetZOrder(c.firstOrder);
        second->SetZOrder(c.secondOrder);
        DrawShapes();
        // SeriesDepth3D is one slot's depth in pixels; each area must span exactly one slot.
        const int slot = chart->SeriesDepth3D();
        ASSERT_GT(slot, 0);
        EXPECT_EQ(first->StartZ(), c.firstSlot * slot);
        EXPECT_EQ(second->StartZ(), c.secondSlot * slot);
        EXPECT_EQ(first->EndZ() - first->StartZ(), slot);
        // Both series are freed so the next case begins with two fresh areas.
        first->Free();
        second->Free();
    }
}

TEST_F(AreaSeriesTest, InThreeDALeftOutPointIsClosedBySideFacesOnBothSides) {
    chart->SetView3D(true);
    TAreaSeries* area = AddArea({{1, 20}, {3, 40}});
    area->AddNullPoint(5, 30);
    area->AddXYValue(7, 50);
    area->AddXYValue(9, 10);
    // tnDontPaint must be the default handling of null points, as asserted here.
    ASSERT_EQ(area->TreatNulls(), tnDontPaint);
    DrawShapes();
    std::vector<int> at;
    for (const TShapeCall& call : shapes->Of("side"))
        at.push_back(call.args[0]);
    // Before the gap (at point 1), after it (at point 3) and at the last point.
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, (std::vector<int>{PX(3), PX(7), PX(9)}));
    // Skipped points join their neighbours: only the last side.
    area->SetTreatNulls(tnSkip);
    DrawShapes();
    EXPECT_EQ(shapes->Of("side").size(), 1u);
}

TEST_F(AreaSeriesTest, AVisibleGradientIsTheWholeLegendSymbol) {
    TAreaSeries* area = AddArea({{1, 20}, {5, 30}});
    DrawShapes();
    shapes->NoteAll = true;
    // Calls is cleared before each legend draw so only that draw's calls are checked.
    shapes->Calls.clear();
    // The legend shape is drawn for index -1 into the rectangle 10, 10, 30, 20.
    area->DrawLegendShape(-1, {10, 10, 30, 20});
    EXPECT_FALSE(shapes->Of("rect").empty()) << "without a gradient: the framed symbol";
    area->Gradient()->SetVisible(true);
    shapes->Calls.clear();
    area->DrawLegendShape(-1, {10, 10, 30, 20});
    EXPECT_FALSE(shapes->Of("gradient").empty());
    EXPECT_TRUE(shapes->Of("rect").empty());
    EXPECT_TRUE(shapes->Of("polygon").empty());
}

TEST_F(AreaSeriesTest, AssignJoinsThePointsAndCarriesTheOrigin) {
    TAreaSeries* area = AddArea({{1, 2}});
    EXPECT_TRUE(area->DrawArea());
    // ConnectPoints is false on a new area, yet Assign from that same area turns it on in the
    // copy.
    EXPECT_FALSE(area->ConnectPoints()) << "a new area leaves its points unjoined";
    area->SetYOrigin(7);
    area->SetUseYOrigin(true);
    area->SetStackGroup(2);
    // The copy is made with the fixture's owner and must be freed at the end.
    auto* copy = new TAreaSeries(owner);
    copy->Assign(area);
    EXPECT_TRUE(copy->ConnectPoints());
    EXPECT_EQ(copy->YOrigin(), 7);
    EXPECT_TRUE(copy->UseYOrigin());
    EXPECT_EQ(copy->StackGroup(), 2);
    TLineSeries* line = AddSeries({{1, 2}});
    line->Pointer()->SetVisible(true);
    // Assign from a line series keeps DrawArea on and leaves the line's visible pointer hidden.
    copy->Assign(line);
    EXPECT_TRUE(copy->DrawArea());
    EXPECT_FALSE(copy->Pointer()->Visible()) << "a line's pointer is hidden";
    copy->Free();
}

TEST_F(AreaSeriesTest, HorizontalAreasFillTowardTheLeftAxis) {
    auto* area = AddSeries<THorizAreaSeries>();
    chart->BottomAxis()->SetMinMax(0, 100);
    chart->LeftAxis()->SetMinMax(0, 10);
    area->AddXYValue(30, 2);
    area->AddXYValue(60, 8);
    DrawShapes();
    // A horizontal area's band starts at the bottom axis' start pixel, the left edge, and runs out
    // to each point's x at its y.
    const int left = chart->BottomAxis()->StartPixel();
    ASSERT_EQ(Polygons().size(), 1u);
    const int x30 = chart->BottomAxis()->PixelOfX(30), x60 = chart->BottomAxis()->PixelOfX(60);
    const int y2 = chart->LeftAxis()->PixelOfY(2), y8 = chart->LeftAxis()->PixelOfY(8);
    EXPECT_EQ(Polygons()[0], (std::vector<int>{left, y2, x30, y2, x60, y8, left, y8}));
}

} // namespace
