// The axis panel's data side: automatic axis extremes, which axes show, depth sizes, free
// colours, the series list and its events, and circular data sources.

#include "tests/chart/axispanel/AxisPanelTestSupport.h"

#include "chart/draw/PlotFont.h"
#include "chart/util/ChartUtils.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Threads.h"
#include "tests/chart/support/CanvasCallLog.h"

#include <gtest/gtest.h>

#include <thread>

using namespace axistest;

namespace {

// X running x0, x0 + 1 ...; Y 100, 102, 104 ... (or from y0).
TPoints Line(int count, double x0 = 0, double y0 = 100) {
    // Line(3) gives X 0, 1, 2 and Y 100, 102, 104; the expected values in the tables below are
    // built on this.
    return LinePoints(count, x0, y0, 2);
}

// An alias, so these tests get their own suite name; MakePanel, AddSeries, Draw and `form` come
// from AxisPanelFixture.
class AxisPanelData : public AxisPanelFixture {};

} // namespace

// Each case builds its series on a fresh panel. CalcAxisExtreme(axis, minimum?, X values?) is then
// asked for both ends; with no series bound it gives 0 and 0.
TEST_F(AxisPanelData, AutomaticExtremesOfTheSeriesBoundToAnAxis) {
    struct Case {
        const char* what;
        std::function<void(AxisPanelData&, TTestAxisPanel*)> build;
        bool onBottom; // else the left axis
        double minimum, maximum;
    };
    const Case cases[] = {
        {"no series bound", [](AxisPanelData&, TTestAxisPanel*) {}, true, 0, 0},
        {"two ranges 0..10 and 5..20",
         [](AxisPanelData& f, TTestAxisPanel* p) {
             f.AddSeries(p, {{0, 1}, {10, 2}});
             f.AddSeries(p, {{5, 3}, {20, 4}});
         },
         true, 0, 20},
        {"Y values on the left axis",
         [](AxisPanelData& f, TTestAxisPanel* p) {
             f.AddSeries(p, {{0, -3}, {10, 7}});
             f.AddSeries(p, {{0, 2}, {10, 9}});
         },
         false, -3, 9},
        {"only inactive series: they count",
         [](AxisPanelData& f, TTestAxisPanel* p) {
             // With no active series left, the inactive one supplies the range, 2 to 8.
             f.AddSeries(p, {{2, 1}, {8, 2}})->SetActive(false);
         },
         true, 2, 8},
        {"an active series hides the inactive ones",
         [](AxisPanelData& f, TTestAxisPanel* p) {
             // The inactive series' -50 to 80 is ignored once an active series exists, so the
             // range is that series' own 3 to 4.
             f.AddSeries(p, {{-50, 1}, {80, 2}})->SetActive(false);
             f.AddSeries(p, {{3, 1}, {4, 2}});
         },
         true, 3, 4},
        {"a series on the top axis is not the bottom axis'",
         [](AxisPanelData& f, TTestAxisPanel* p) {
             // The top axis' 100 to 200 does not widen the bottom axis.
             f.AddSeries(p, {{100, 1}, {200, 2}})->SetHorizAxis(aTopAxis);
             f.AddSeries(p, {{3, 1}, {4, 2}});
         },
         true, 3, 4},
        {"a series on both horizontal axes counts",
         [](AxisPanelData& f, TTestAxisPanel* p) {
             f.AddSeries(p, {{-7, 1}, {4, 2}})->SetHorizAxis(aBothHorizAxis);
         },
         true, -7, 4},
        {"an empty series adds nothing",
         [](AxisPanelData& f, TTestAxisPanel* p) {
             // The empty series adds no 0, so the minimum is 6.
             f.AddSeries(p, {});
             f.AddSeries(p, {{6, 1}, {9, 2}});
         },
         true, 6, 9},
    };
    for (const Case& c : cases) {
        TTestAxisPanel* panel = MakePanel();
        c.build(*this, panel);
        TChartAxis* axis = c.onBottom ? panel->BottomAxis() : panel->LeftAxis();
        // The bottom axis is measured on X values, the left axis on Y values.
        const bool x = c.onBottom;
        EXPECT_EQ(panel->CalcAxisExtreme(axis, true, x), c.minimum) << c.what;
        EXPECT_EQ(panel->CalcAxisExtreme(axis, false, x), c.maximum) << c.what;
        // Each case frees its series and panel, so the next case starts from an empty chart.
        panel->DestroySeries();
        panel->Free();
    }
}

TEST_F(AxisPanelData, ExtremesOfAPage) {
    struct Case {
        const char* what;
        int points, page;
        bool scaleLastPage, autoScale;
        double xMin, xMax;
    };
    // 10 points a page; X runs 0, 1, 2 ... and Y 100, 102, 104 ...
    const Case cases[] = {
        {"first page", 25, 1, true, false, 0, 9},
        {"middle page", 25, 2, true, false, 10, 19},
        {"short last page as it is", 25, 3, true, false, 20, 24},
        {"short last page scaled as if full: 20 + 10 x 4 / 5", 25, 3, false, false, 20, 28},
        {"one point on the last page: 20 + 10 / 1", 21, 3, false, false, 20, 30},
        {"full last page is not stretched", 30, 3, false, false, 20, 29},
    };
    // With 10 points a page, 25 points make pages of X 0–9, 10–19 and 20–24. With
    // SetScaleLastPage(true) the short last page spans only its own points; with false it is
    // stretched as if full. A full last page (30 points) stays 20 to 29.
    for (const Case& c : cases) {
        TTestAxisPanel* panel = MakePanel();
        AddSeries(panel, Line(c.points));
        panel->Pages()->SetMaxPointsPerPage(10);
        panel->Pages()->SetScaleLastPage(c.scaleLastPage);
        panel->Pages()->SetAutoScale(c.autoScale);
        // The page is chosen after the page size that decides how many pages exist.
        panel->Pages()->SetCurrent(c.page);
        EXPECT_EQ(panel->XMinimumOfAxis(panel->BottomAxis()), c.xMin) << c.what;
        EXPECT_EQ(panel->XMaximumOfAxis(panel->BottomAxis()), c.xMax) << c.what;
        panel->DestroySeries();
        panel->Free();
    }
}

TEST_F(AxisPanelData, AutoScaleTakesTheValuesOfThePageOnly) {
    TTestAxisPanel* panel = MakePanel();
    AddSeries(panel, Line(25));
    // X 0 to 4 and Y -40 to -32: all of its points lie on page 1, while page 3 covers X 20 to 24.
    AddSeries(panel, Line(5, 0, -40)); // no point on page 3
    panel->Pages()->SetMaxPointsPerPage(10);
    panel->Pages()->SetCurrent(3);
    // Without auto scale the value axis spans every point of both series.
    EXPECT_EQ(panel->YMinimumOfAxis(panel->LeftAxis()), -40);
    EXPECT_EQ(panel->YMaximumOfAxis(panel->LeftAxis()), 148);
    panel->Pages()->SetAutoScale(true);
    // Page 3 of the first series holds Y 140 to 148 (X 20 to 24); the other series adds nothing
    // there.
    EXPECT_EQ(panel->YMinimumOfAxis(panel->LeftAxis()), 140);
    EXPECT_EQ(panel->YMaximumOfAxis(panel->LeftAxis()), 148);
}

TEST_F(AxisPanelData, APageBeyondTheFewerPointsOfTheOtherAxisReadsNoValueOutside) {
    // The pages are counted on the fuller axis; the top axis' series has one page only.
    TTestAxisPanel* panel = MakePanel();
    AddSeries(panel, Line(25));
    // X 50 to 54 on the top axis: five points, one page, while the bottom axis' 25 points make
    // three pages.
    AddSeries(panel, Line(5, 50))->SetHorizAxis(aTopAxis);
    panel->Pages()->SetMaxPointsPerPage(10);
    panel->Pages()->SetCurrent(3);
    ASSERT_EQ(panel->Pages()->Current(), 3);
    const double low = panel->XMinimumOfAxis(panel->TopAxis());
    const double high = panel->XMaximumOfAxis(panel->TopAxis());
    // Only bounds are checked: the top axis starts no lower than its first X, 50, ends no higher
    // than its last X, 54, plus one page of 10, and stays in order.
    EXPECT_GE(low, 50);
    EXPECT_LE(high, 54 + 10);
    EXPECT_LE(low, high);
}

TEST_F(AxisPanelData, DepthAxisExtremes) {
    TTestAxisPanel* panel = MakePanel();
    panel->SetView3D(true);
    for (int i = 0; i < 3; ++i)
        AddSeries(panel, Line(3));
    panel->AssignDepthSlots();
    ASSERT_EQ(panel->MaxDepthOrder(), 2);
    // The series have no Z values: the depth axis labels them by title.
    EXPECT_EQ(panel->DepthAxis()->EffectiveLabelStyle(), talText);
    // With title labels each of the three slots 0 to 2 gets half a slot of room on each side,
    // hence -0.5 to 2.5.
    EXPECT_EQ(panel->CalcAxisExtreme(panel->DepthAxis(), true, false), -0.5);
    EXPECT_EQ(panel->CalcAxisExtreme(panel->DepthAxis(), false, false), 2.5);
    // With value labels the series' own Z orders are combined.
    panel->DepthAxis()->SetLabelStyle(talValue);
    EXPECT_EQ(panel->CalcAxisExtreme(panel->DepthAxis(), true, false), 0);
    EXPECT_EQ(panel->CalcAxisExtreme(panel->DepthAxis(), false, false), 2);
}

TEST_F(AxisPanelData, DepthSlotsPutTheFirstSeriesDeepest) {
    struct Case {
        bool view3D, ownDepth, depthInverted;
        std::vector<int> zOrders;
    };
    // In 2D, or without its own depth per series, every series shares slot 0. Otherwise the first
    // series gets the deepest slot 2, and an inverted depth axis reverses the order to 0, 1, 2.
    const Case cases[] = {
        {false, true, false, {0, 0, 0}},
        {true, false, false, {0, 0, 0}},
        {true, true, false, {2, 1, 0}},
        {true, true, true, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        TTestAxisPanel* panel = MakePanel();
        panel->SetView3D(c.view3D);
        panel->SetOwnDepthPerSeries(c.ownDepth);
        panel->DepthAxis()->SetInverted(c.depthInverted);
        std::vector<TStraightLineSeries*> series;
        for (int i = 0; i < 3; ++i)
            series.push_back(AddSeries(panel, Line(3)));
        panel->AssignDepthSlots();
        std::vector<int> z;
        for (TStraightLineSeries* s : series)
            z.push_back(s->EffectiveZOrder());
        EXPECT_EQ(z, c.zOrders) << c.view3D << c.ownDepth << c.depthInverted;
        panel->DestroySeries();
        panel->Free();
    }
}

TEST_F(AxisPanelData, DepthSizes) {
    struct Case {
        const char* what;
        int plotWidth, percent;
        bool orthogonal;
        int orthoAngle, series;
        int seriesDepthX, seriesDepthY, depthX;
    };
    // The table's depths fit plotWidth × percent / 1000, e.g. 400 × 15 → 6 and 500 × 15 → 7.5 → 8.
    // Perspective doubles it to 12. At 60° X is round(6 / tan 60) = 3 and Y round(3 × tan 60) = 5;
    // at 30° Y is round(6 × tan 30) = 3. Three slots make the total depth 18.
    const Case cases[] = {
        {"orthogonal at 45 degrees", 400, 15, true, 45, 1, 6, 6, 6},
        {"perspective: doubled", 400, 15, false, 45, 1, 12, 12, 12},
        {"a tie rounds to even: 7.5", 500, 15, true, 45, 1, 8, 8, 8},
        {"a tie rounds to even: 4.5", 300, 15, true, 45, 1, 4, 4, 4},
        {"steep: 6 / tan 60 and back", 400, 15, true, 60, 1, 3, 5, 3},
        {"flat: tan 30 shortens Y only", 400, 15, true, 30, 1, 6, 3, 6},
        {"three series take three slots", 400, 15, true, 45, 3, 6, 6, 18},
        {"whole percent", 400, 100, true, 45, 1, 40, 40, 40},
    };
    for (const Case& c : cases) {
        TTestAxisPanel* panel = MakePanel();
        panel->SetView3D(true);
        panel->View3DOptions()->SetOrthogonal(c.orthogonal);
        panel->View3DOptions()->SetOrthoAngle(c.orthoAngle);
        panel->SetChart3DPercent(c.percent);
        for (int i = 0; i < c.series; ++i)
            AddSeries(panel, Line(2));
        // RecalcPlotSize turns the new rectangle into PlotWidth, which the assertion checks before
        // the depths are computed from it.
        panel->SetPlotRect({10, 10, 10 + c.plotWidth, 210});
        panel->RecalcPlotSize();
        ASSERT_EQ(panel->PlotWidth(), c.plotWidth) << c.what;
        // Slots are assigned first, because the total depth X multiplies one series' depth by the
        // slot count.
        panel->AssignDepthSlots();
        panel->ComputeDepthSizes();
        EXPECT_EQ(panel->SeriesDepth3DX(), c.seriesDepthX) << c.what;
        EXPECT_EQ(panel->SeriesDepth3DY(), c.seriesDepthY) << c.what;
        EXPECT_EQ(panel->Depth3DX(), c.depthX) << c.what;
        panel->SetView3D(false);
        panel->ComputeDepthSizes();
        EXPECT_EQ(panel->Depth3DX(), 0) << c.what;
        EXPECT_EQ(panel->SeriesDepth3DY(), 0) << c.what;
        panel->DestroySeries();
        panel->Free();
    }
}

TEST_F(AxisPanelData, ThreeDPercentOutsideItsRangeIsRefused) {
    TTestAxisPanel* panel = MakePanel();
    // 0, -5 and 101 each throw, and the default of 15 remains; 100 is the top of the range and is
    // taken.
    for (int bad : {0, -5, 101}) {
        try {
            panel->SetChart3DPercent(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "3D effect percent must be between 1 and 100");
        }
        EXPECT_EQ(panel->Chart3DPercent(), 15);
    }
    panel->SetChart3DPercent(100);
    EXPECT_EQ(panel->Chart3DPercent(), 100);
}

TEST_F(AxisPanelData, WhichAxesShow) {
    TTestAxisPanel* panel = MakePanel();
    // Without series every axis but the depth ones shows.
    EXPECT_TRUE(panel->AxisShownRule(panel->BottomAxis()));
    EXPECT_TRUE(panel->AxisShownRule(panel->TopAxis()));
    EXPECT_FALSE(panel->AxisShownRule(panel->DepthAxis()));
    // A series on the bottom and left axes hides the top and right ones.
    AddSeries(panel, Line(3));
    EXPECT_TRUE(panel->AxisShownRule(panel->BottomAxis()));
    EXPECT_TRUE(panel->AxisShownRule(panel->LeftAxis()));
    EXPECT_FALSE(panel->AxisShownRule(panel->TopAxis()));
    EXPECT_FALSE(panel->AxisShownRule(panel->RightAxis()));
    // Hiding one axis hides only that axis; SetAxisVisible(false) hides all of them.
    panel->BottomAxis()->SetVisible(false);
    EXPECT_FALSE(panel->AxisShownRule(panel->BottomAxis()));
    panel->BottomAxis()->SetVisible(true);
    panel->SetAxisVisible(false);
    EXPECT_FALSE(panel->AxisShownRule(panel->LeftAxis()));
    panel->SetAxisVisible(true);
    // The depth axis shows in 3D once made visible.
    panel->SetView3D(true);
    // 3D alone does not show the depth axis; it also needs its own Visible flag.
    EXPECT_FALSE(panel->AxisShownRule(panel->DepthAxis()));
    panel->DepthAxis()->SetVisible(true);
    EXPECT_TRUE(panel->AxisShownRule(panel->DepthAxis()));
    // A series drawn without axes, first in the list, hides them all.
    TTestAxisPanel* pies = MakePanel();
    // The axisless series comes first in the list, which decides for the whole chart even though a
    // line series follows it.
    auto* pie = new TAxislessSeries(form);
    pie->AddXYValue(0, 1);
    pies->AttachSeries(pie);
    AddSeries(pies, Line(3));
    for (TChartAxis* axis : {pies->BottomAxis(), pies->LeftAxis(), pies->TopAxis()})
        EXPECT_FALSE(pies->AxisShownRule(axis));
}

TEST_F(AxisPanelData, AChartOfSeriesWithoutAxesDrawsNoAxisAndKeepsItsPlotRectangle) {
    TTestAxisPanel* panel = MakePanel();
    auto* pie = new TAxislessSeries(form);
    pie->AddXYValue(0, 1);
    panel->AttachSeries(pie);
    // The log is cleared so that only calls from this Draw are checked.
    panel->log.clear();
    Draw(panel);
    for (const std::string& line : panel->log)
        EXPECT_NE(line, "group axis");
    // The plot rectangle is the panel less its margins (3 %, 4 %) and frame.
    const TRect r = panel->PlotRect();
    const int frame = panel->FrameWidth();
    // On the 400 × 250 panel the margins are 12 pixels at each side (3 % of 400) and 10 at top and
    // bottom (4 % of 250), plus the frame.
    EXPECT_EQ(r.Left, 400 * 3 / 100 + frame);
    EXPECT_EQ(r.Right, 400 - 400 * 3 / 100 - frame);
    EXPECT_EQ(r.Top, 250 * 4 / 100 + frame);
    EXPECT_EQ(r.Bottom, 250 - 250 * 4 / 100 - frame);
}

TEST_F(AxisPanelData, AFixedPlotRectangleStaysWhileTheScalesFollowIt) {
    TTestAxisPanel* panel = MakePanel();
    AddSeries(panel, {{0, 0}, {10, 10}});
    // Setting the rectangle fixes it, as the SetFixedPlotRect(false) below shows, and the bottom
    // axis then spans exactly pixels 50 to 250.
    panel->SetPlotRect({50, 30, 250, 130});
    Draw(panel);
    EXPECT_EQ(panel->PlotRect(), (TRect{50, 30, 250, 130}));
    EXPECT_EQ(panel->BottomAxis()->StartPixel(), 50);
    EXPECT_EQ(panel->BottomAxis()->EndPixel(), 250);
    // Unfixed, the axes take their room: labels below and left of the rectangle.
    panel->SetFixedPlotRect(false);
    Draw(panel);
    EXPECT_GT(panel->PlotRect().Left, 400 * 3 / 100 + panel->FrameWidth());
    EXPECT_LT(panel->PlotRect().Bottom, 250 - 250 * 4 / 100 - panel->FrameWidth());
    EXPECT_EQ(panel->BottomAxis()->StartPixel(), panel->PlotRect().Left);
}

TEST_F(AxisPanelData, SeriesMarginsWidenOnlyAutomaticEndsAndOffsetsSwapWhenInverted) {
    struct Case {
        const char* what;
        bool automatic, inverted;
        int minimumOffset, maximumOffset;
        int leftShift, rightShift; // pixels the data's ends lie inside the axis' ends
    };
    // Offsets add to the margins: 12 + 3 = 15 on the left, 7 + 5 = 12 on the right. A manual range
    // takes no series margins, and inverted the offsets swap, giving 5 left and 3 right. Series
    // margins stay with their side.
    const Case cases[] = {
        {"automatic: the series' 12 and 7 pixels", true, false, 0, 0, 12, 7},
        {"manual range: no series margins", false, false, 0, 0, 0, 0},
        {"offsets add to the margins", true, false, 3, 5, 15, 12},
        {"inverted: the offsets swap sides", false, true, 3, 5, 5, 3},
        {"inverted automatic: margins stay by side", true, true, 0, 0, 12, 7},
    };
    for (const Case& c : cases) {
        TTestAxisPanel* panel = MakePanel();
        TStraightLineSeries* s = AddSeries(panel, {{0, 0}, {100, 10}});
        s->marginLeft = 12;
        s->marginRight = 7;
        TChartAxis* axis = panel->BottomAxis();
        if (!c.automatic)
            axis->SetMinMax(0, 100);
        axis->SetInverted(c.inverted);
        axis->SetMinimumOffset(c.minimumOffset);
        axis->SetMaximumOffset(c.maximumOffset);
        panel->SetPlotRect({0, 0, 300, 200});
        // The axes are fitted to the rectangle first, then narrowed by the series margins.
        panel->FitAxesIntoPlot();
        panel->ApplySeriesMargins();
        const int lowPixel = axis->PixelOfX(0), highPixel = axis->PixelOfX(100);
        // On an inverted axis X 0 lies to the right, so the edges are taken as the smaller and
        // larger pixel; the 1-pixel tolerance allows for rounding.
        const int left = std::min(lowPixel, highPixel), right = std::max(lowPixel, highPixel);
        EXPECT_NEAR(left, c.leftShift, 1) << c.what;
        EXPECT_NEAR(300 - right, c.rightShift, 1) << c.what;
        panel->DestroySeries();
        panel->Free();
    }
}

TEST_F(AxisPanelData, FreeColoursFromThePalette) {
    TTestAxisPanel* panel = MakePanel();
    panel->SetColorPalette({clRed, clGreen, clBlue, clYellow});
    TStraightLineSeries* a = AddSeries(panel, Line(2));
    TStraightLineSeries* b = AddSeries(panel, Line(2));
    TStraightLineSeries* c = AddSeries(panel, Line(2));
    EXPECT_EQ(a->SeriesColor(), clRed);
    EXPECT_EQ(b->SeriesColor(), clGreen);
    EXPECT_EQ(c->SeriesColor(), clBlue);
    // Every colour but the last taken: the last comes without asking, taken or not.
    a->SetSeriesColor(clYellow);
    EXPECT_EQ(panel->FreeSeriesColor(true, nullptr), clRed);
    a->SetSeriesColor(clRed);
    EXPECT_EQ(panel->FreeSeriesColor(true, nullptr), clYellow);
    c->SetSeriesColor(clYellow);
    EXPECT_EQ(panel->FreeSeriesColor(true, nullptr), clBlue);
    // Indexes wrap around the four colours: 6 gives index 2, blue, and -1 gives the last, yellow.
    EXPECT_EQ(panel->PaletteColor(6), clBlue);
    EXPECT_EQ(panel->PaletteColor(-1), clYellow);
    // An empty palette is the module's.
    panel->SetColorPalette({});
    EXPECT_EQ(panel->PaletteColor(0), PaletteColorOf(0));
}

TEST_F(AxisPanelData, SeriesJoinLeaveAndSwapWithTheirEvents) {
    TTestAxisPanel* panel = MakePanel();
    TSeriesEventCounter counter;
    panel->AddListener(&counter);
    std::vector<std::string> added, removed;
    panel->OnAddSeries = [&](TCustomChartSeries* s) { added.push_back(s->Name()); };
    panel->OnRemoveSeries = [&](TCustomChartSeries* s) { removed.push_back(s->Name()); };
    TStraightLineSeries* one = AddSeries(panel, Line(2), "Line1");
    TStraightLineSeries* two = AddSeries(panel, Line(2), "Line2");
    // A series already attached is neither added again nor reported again.
    panel->AttachSeries(one); // already there: nothing
    EXPECT_EQ(panel->SeriesTotal(), 2);
    EXPECT_EQ(added, (std::vector<std::string>{"Line1", "Line2"}));

    TSeriesGroup* group = panel->SeriesGroups()->AddGroup();
    group->Series().Add(one);
    group->Series().Add(two);
    const int oneIndex = one->ComponentIndex(), twoIndex = two->ComponentIndex();
    counter.kinds.clear();
    // The swap moves the series in the chart's list, in their group and in their component
    // indexes, and sends a single sekSwap.
    panel->SwapSeries(0, 1);
    EXPECT_EQ(panel->SeriesAt(0), two);
    EXPECT_EQ(group->Series()[0], two);
    EXPECT_EQ(two->ComponentIndex(), oneIndex);
    EXPECT_EQ(one->ComponentIndex(), twoIndex);
    EXPECT_EQ(counter.kinds, (std::vector<TSeriesEventKind>{sekSwap}));

    counter.kinds.clear();
    // An index out of range detaches nothing: the total drops only by the one detached next.
    panel->DetachSeriesAt(-1);
    panel->DetachSeries(one);
    EXPECT_EQ(panel->SeriesTotal(), 1);
    EXPECT_EQ(one->ParentChart(), nullptr);
    EXPECT_EQ(removed, (std::vector<std::string>{"Line1"}));
    ASSERT_FALSE(counter.kinds.empty());
    EXPECT_EQ(counter.kinds.front(), sekRemove);

    // Muted, even a title change reaches no listener.
    panel->SetSeriesEventsMuted(true);
    counter.kinds.clear();
    two->SetTitle("muted");
    EXPECT_TRUE(counter.kinds.empty());
    // The listener and the handlers are removed before the test's locals go out of scope.
    panel->RemoveListener(&counter);
    panel->OnAddSeries = nullptr;
    panel->OnRemoveSeries = nullptr;
    // `one` was detached and is no longer the chart's, so the test frees it itself.
    one->Free();
}

TEST_F(AxisPanelData, DestroySeriesFreesOnlyTheClassAskedFor) {
    TTestAxisPanel* panel = MakePanel();
    AddSeries(panel, Line(2), "Line1");
    auto* pie = new TAxislessSeries(form);
    pie->SetName("Pie1");
    panel->AttachSeries(pie);
    AddSeries(panel, Line(2), "Line3");
    // Only the TAxislessSeries is freed; it also leaves the form's components, and the line series
    // keep their order.
    panel->DestroySeries(TAxislessSeries::StaticClass());
    ASSERT_EQ(panel->SeriesTotal(), 2);
    EXPECT_EQ(panel->SeriesAt(0)->Name(), "Line1");
    EXPECT_EQ(panel->SeriesAt(1)->Name(), "Line3");
    EXPECT_EQ(form->FindComponent("Pie1"), nullptr);
    panel->DestroySeries();
    EXPECT_EQ(panel->SeriesTotal(), 0);
    EXPECT_EQ(form->FindComponent("Line1"), nullptr);
}

TEST_F(AxisPanelData, CircularSourcesAreRefusedAndAnExistingCircleEnds) {
    TTestAxisPanel* panel = MakePanel();
    TStraightLineSeries* a = AddSeries(panel, Line(2), "A");
    TStraightLineSeries* b = AddSeries(panel, Line(2), "B");
    TStraightLineSeries* c = AddSeries(panel, Line(2), "C");
    TStraightLineSeries* d = AddSeries(panel, Line(2), "D");
    // B takes from A: A may not take from B.
    b->DataSources().Add(a);
    try {
        panel->RefuseCircularSource(a, b);
        ADD_FAILURE() << "a circle was taken";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), "Circular Series dependences are not allowed");
    }
    // A circle already there between C and D (as a description may hold: its sources are added
    // unchecked) ends the walk; adding through the list is checked.
    c->AddDataSourceItem(d);
    EXPECT_THROW(d->DataSources().Add(c), ChartException);
    d->AddDataSourceItem(c);
    // The walk from C meets the circle between C and D and still ends; A is not in it, so nothing
    // is thrown.
    EXPECT_NO_THROW(panel->RefuseCircularSource(a, c));
    EXPECT_THROW(panel->RefuseCircularSource(c, d), ChartException);
    // Loading the chart checks every series' sources.
    EXPECT_THROW(panel->Loaded(), ChartException);
    c->DataSources().Clear();
    d->DataSources().Clear();
    b->DataSources().Clear();
    EXPECT_NO_THROW(panel->Loaded());
}

TEST_F(AxisPanelData, TheChartIsUsedOnTheThreadThatMadeIt) {
    TTestAxisPanel* panel = MakePanel();
    EXPECT_TRUE(panel->OnOwnThread());
    bool elsewhere = true;
    std::thread([&] { elsewhere = panel->OnOwnThread(); }).join();
    EXPECT_FALSE(elsewhere);
    // A worker that hands each reading over to the chart's thread (and waits for it) feeds the
    // chart while it repaints.
    TStraightLineSeries* fed = AddSeries(panel, {});
    constexpr int readings = 10000;
    // Each Synchronize blocks the worker until the test thread runs that reading in
    // CheckSynchronize.
    std::thread worker([fed] {
        for (int i = 0; i < readings; ++i)
            TThread::Synchronize(nullptr, [fed, i] { fed->AddXYValue(i, 12 + (i % 7) * 0.25); });
    });
    int paints = 0;
    while (fed->Count() < readings) {
        CheckSynchronize(10);
        // Paints once for each completed thousand readings between hand-overs; with 10000 readings
        // the test expects 10 paints.
        if (fed->Count() / 1000 > paints) {
            ++paints;
            Grab(panel);
        }
    }
    worker.join();
    EXPECT_EQ(fed->Count(), readings);
    EXPECT_EQ(fed->XValues()->ValueAt(readings - 1), readings - 1);
    EXPECT_EQ(paints, readings / 1000);
#ifndef NDEBUG
    // A feed from another thread stops a debug build at once.
    TStraightLineSeries* line = AddSeries(panel, Line(2));
    // Death test: the child process must abort with a message containing "another thread" when a
    // series is fed from another thread.
    EXPECT_DEATH(std::thread([&] { line->AddXYValue(5, 5); }).join(), "another thread");
#endif
}

TEST_F(AxisPanelData, AssignCopiesTheSettingsButNotTheSeries) {
    TTestAxisPanel* source = MakePanel();
    source->SetChart3DPercent(40);
    source->SetAxisBehind(false);
    source->SetAxisVisible(false);
    source->SetClipPoints(false);
    source->SetView3DWalls(false);
    source->SetColorPalette({clRed, clBlue});
    source->LeftAxis()->SetMinMax(6, 30);
    source->BottomAxis()->Title()->SetCaption("Время");
    source->Pages()->SetMaxPointsPerPage(12);
    // A custom axis attached to the source: the copy must also get one.
    new TChartAxis(source->CustomAxes());
    AddSeries(source, Line(3));
    TTestAxisPanel* copy = MakePanel();
    // Assign copies settings only; the source's series stays where it is.
    copy->Assign(source);
    EXPECT_EQ(copy->Chart3DPercent(), 40);
    EXPECT_FALSE(copy->AxisBehind());
    EXPECT_FALSE(copy->AxisVisible());
    EXPECT_FALSE(copy->ClipPoints());
    EXPECT_FALSE(copy->View3DWalls());
    EXPECT_EQ(copy->ColorPalette(), (std::vector<TColor>{clRed, clBlue}));
    EXPECT_EQ(copy->LeftAxis()->Minimum(), 6);
    EXPECT_EQ(copy->LeftAxis()->Maximum(), 30);
    EXPECT_FALSE(copy->LeftAxis()->Automatic());
    EXPECT_EQ(copy->BottomAxis()->Title()->Caption(), "Время");
    EXPECT_EQ(copy->Pages()->MaxPointsPerPage(), 12);
    EXPECT_EQ(copy->CustomAxesList()->Count(), 1);
    // Six standard axes plus the custom one make 7.
    EXPECT_EQ(copy->Axes()->Count(), 7);
    EXPECT_EQ(copy->SeriesTotal(), 0);
}

TEST_F(AxisPanelData, LegendSeriesAndTexts) {
    TTestAxisPanel* panel = MakePanel();
    TStraightLineSeries* a = AddSeries(panel, Line(2), "Voltage");
    TStraightLineSeries* hidden = AddSeries(panel, Line(2), "Hidden");
    TStraightLineSeries* off = AddSeries(panel, Line(5), "Off");
    hidden->SetShowInLegend(false);
    off->SetActive(false);
    off->SetTitle("Порог");
    // The second argument seems to decide whether inactive series count: with true, the inactive
    // Off gives no series at index 1; with false it is index 1. Hidden never counts, since it is
    // not shown in the legend.
    EXPECT_EQ(panel->LegendSeriesAt(0, true), a);
    EXPECT_EQ(panel->LegendSeriesAt(1, true), nullptr);
    EXPECT_EQ(panel->LegendSeriesAt(1, false), off);
    EXPECT_EQ(panel->LegendSeriesTitle(1, false), "Порог");
    EXPECT_EQ(panel->LegendSeriesTitle(0, true), "Voltage");
    EXPECT_EQ(panel->LegendSeriesTitle(5, false), "");
    // Hidden is still active, so two series count; Off's 5 points do not count either, so the
    // largest count is 2.
    EXPECT_EQ(panel->ActiveSeriesTotal(), 2);
    EXPECT_EQ(panel->MostSeriesPoints(), 2);

    // Texts are measured per line in the font.
    TPlotFont font;
    int lines = -1;
    // Empty text has no lines and no width.
    EXPECT_EQ(panel->WidestTextLine(&font, "", lines), 0);
    EXPECT_EQ(lines, 0);
    const int wide = panel->WidestTextLine(&font, "10:22:05", lines);
    EXPECT_EQ(lines, 1);
    // "\r" starts a new line; the widest line decides the width, and the line count is written
    // through `lines`.
    EXPECT_EQ(panel->WidestTextLine(&font, "15:03\r10:22:05", lines), wide);
    EXPECT_EQ(lines, 2);
    EXPECT_GT(wide, panel->WidestTextLine(&font, "15:03", lines));
    EXPECT_GT(panel->FontHeight(&font), 0);
}

TEST_F(AxisPanelData, ALegendSymbolInTheLegendsColourStaysVisible) {
    TTestAxisPanel* panel = MakePanel();
    TBitmap target(100, 60);
    panel->DrawCanvas()->AttachCanvas(target.Canvas());
    charttest::TCanvasCallLog log(*target.Canvas());
    struct Case {
        TColor brush, legendBack;
        std::vector<std::string> rectangles; // pen colour and brush of each rectangle drawn
    };
    // A brush that differs from the legend's background draws one filled rectangle. When the two
    // colours match, a second rectangle with a clear brush is drawn as an outline: black on white,
    // white on black.
    const Case cases[] = {
        {clRed, clWhite, {"pen=000000/1/solid brush=0000FF/solid"}},
        {clWhite,
         clWhite,
         {"pen=000000/1/solid brush=FFFFFF/solid", "pen=000000/1/solid brush=FFFFFF/clear"}},
        {clBlack,
         clBlack,
         {"pen=000000/1/solid brush=000000/solid", "pen=FFFFFF/1/solid brush=000000/clear"}},
    };
    for (const Case& c : cases) {
        log.Clear();
        panel->SetLegendBackColor(c.legendBack);
        TCanvas3D& canvas = *panel->DrawCanvas();
        canvas.Pen()->SetColor(clBlack);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(c.brush);
        panel->DrawLegendSymbolRect({10, 10, 30, 20});
        std::vector<std::string> drawn;
        // Each entry is cut from "pen=" onward, so only the pen and brush are compared.
        for (const std::string& line : log.Matching("RECTANGLE"))
            drawn.push_back(line.substr(line.find("pen=")));
        EXPECT_EQ(drawn, c.rectangles) << c.brush;
        // The pen is back to black after each symbol, including after the white outline.
        EXPECT_EQ(canvas.Pen()->Color(), clBlack);
    }
}

TEST_F(AxisPanelData, HiddenAxesMayStillTakeRoomAndNoAxisTakesItAll) {
    struct Case {
        const char* what;
        std::function<void(TTestAxisPanel*)> setUp;
        int leftShift, topShift; // against the rectangle of a chart whose left axis is hidden
    };
    // Every case is measured against the rectangle of the first case, whose left axis is hidden.
    const Case cases[] = {
        {"hidden left axis", [](TTestAxisPanel* p) { p->LeftAxis()->SetVisible(false); }, 0, 0},
        {"the axes list keeps room for the hidden top axis",
         [](TTestAxisPanel* p) {
             p->LeftAxis()->SetVisible(false);
             // The hook gives the top axis 30 pixels of label room even though the top axis is not
             // shown, so the rectangle's top moves down 30.
             p->Axes()->LabelPositionHook = [p](TChartAxis* axis) {
                 return axis == p->TopAxis() ? 30 : 0;
             };
         },
         0, 30},
        {"a title wider than the chart takes nothing",
         [](TTestAxisPanel* p) {
             // The left axis is shown here, yet a title of 5000 pixels leaves the left edge where
             // the hidden-axis reference has it: room larger than the chart is not taken at all.
             p->LeftAxis()->Title()->SetCaption("U");
             p->LeftAxis()->SetTitleSize(5000);
         },
         0, 0},
    };
    TRect reference;
    for (const Case& c : cases) {
        TTestAxisPanel* panel = MakePanel();
        AddSeries(panel, Line(3));
        c.setUp(panel);
        Draw(panel);
        // The first case stores the reference and so compares with itself as 0 and 0.
        if (&c == &cases[0])
            reference = panel->PlotRect();
        EXPECT_EQ(panel->PlotRect().Left - reference.Left, c.leftShift) << c.what;
        EXPECT_EQ(panel->PlotRect().Top - reference.Top, c.topShift) << c.what;
        EXPECT_EQ(panel->PlotRect().Bottom, reference.Bottom) << c.what;
        panel->DestroySeries();
        panel->Free();
    }
}

TEST_F(AxisPanelData, SeriesMadeByClass) {
    TTestAxisPanel* panel = MakePanel();
    // A series made by class is owned by the panel's owner and appended to its list.
    TChartSeries* made = panel->AttachSeries(TStraightLineSeries::StaticClass());
    EXPECT_EQ(made->Owner(), panel->Owner());
    EXPECT_EQ(panel->SeriesAt(0), made);
    // A class that is no series throws, and nothing is added.
    EXPECT_THROW(panel->AttachSeries(TLogTool::StaticClass()), ChartException);
    EXPECT_EQ(panel->SeriesTotal(), 1);
}

// The series list and the tools are published for reading, and never written.
TEST_F(AxisPanelData, SeriesListAndToolsArePublishedReadOnly) {
    TTestAxisPanel* panel = MakePanel();
    panel->SetName("Chart");
    AddSeries(panel, Line(2));
    // Reading the properties returns the live list and tools objects, yet neither name appears in
    // the written text.
    EXPECT_EQ(GetObjectProp(panel, "SeriesList"), panel->SeriesList());
    EXPECT_EQ(GetObjectProp(panel, "Tools"), panel->Tools());
    const std::string text = ComponentToText(panel);
    EXPECT_EQ(text.find("SeriesList"), std::string::npos) << text;
    EXPECT_EQ(text.find("Tools"), std::string::npos) << text;
    panel->DestroySeries();
    panel->Free();
}

// A chart that is freed frees its series, whoever owns them, and tells nobody of their leaving.
TEST_F(AxisPanelData, AChartThatIsFreedFreesItsSeriesSilently) {
    TTestAxisPanel* panel = MakePanel();
    AddSeries(panel, Line(2), "OwnedByTheForm");
    // Owned by nobody, so only the chart can free it; the flag shows that it did.
    auto* unowned = new TStraightLineSeries(nullptr);
    panel->AttachSeries(unowned);
    bool unownedFreed = false;
    unowned->OnDestroyed = [&] { unownedFreed = true; };
    TSeriesEventCounter counter;
    panel->AddListener(&counter);
    int removed = 0;
    panel->OnRemoveSeries = [&](TCustomChartSeries*) { ++removed; };
    // Neither the removal handler nor the listener hears of the series leaving.
    panel->Free();
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(counter.kinds.empty());
    EXPECT_EQ(form->FindComponent("OwnedByTheForm"), nullptr);
    EXPECT_TRUE(unownedFreed);
}

// Every axis value set on a chart comes back when the chart is written and read again: the
// standard axes (0 bottom, 1 top, 2 left, 3 right, 4 depth, 5 depth top) and a custom axis on
// the other side (6), each value compared with what the axis holds after setting it.
TEST_F(AxisPanelData, AxisValuesReadBackAsTheyWereSet) {
    struct Case {
        int axis;
        const char* path;
        const char* value;
    };
    const Case cases[] = {
        {0, "EndPosition", "0"},       {2, "EndPosition", "37.5"},    {0, "StartPosition", "12.5"},
        {1, "PositionPercent", "-20"}, {1, "Grid.ZPosition", "0"},    {3, "Grid.ZPosition", "0"},
        {3, "Grid.ZPosition", "0.5"},  {0, "Grid.ZPosition", "100"},  {6, "Grid.ZPosition", "100"},
        {0, "ZPosition", "0"},         {0, "ZPosition", "0.01"},      {2, "ZPosition", "0.005"},
        {2, "ZPosition", "-10"},       {1, "ZPosition", "0"},         {3, "ZPosition", "55"},
        {6, "ZPosition", "100"},       {4, "ZPosition", "1"},         {4, "ZPosition", "10"},
        {5, "ZPosition", "100"},       {0, "LogarithmicBase", "2.5"}, {0, "Increment", "0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.axis) + " " + c.path + " = " + c.value);
        TTestAxisPanel* source = MakePanel();
        // The custom axis is added before writing, so axis 6 exists in the text; reading the text
        // has to recreate it in the copy.
        auto* custom = new TChartAxis(source->CustomAxes());
        custom->SetHorizontal(true);
        custom->SetOtherSide(true);
        TChartAxis* axis = source->Axes()->Items(c.axis);
        SetPropValue(axis, c.path, c.value);
        // The expected value is what the axis holds after setting, not the literal given, so any
        // value the axis adjusts is compared as it was adjusted.
        const std::string set = GetPropValue(axis, c.path);
        const std::string text = ComponentToText(source);
        // A fresh panel with no owner, on the stack, so it goes at the end of each case.
        TTestAxisPanel copy(nullptr);
        ReadComponentDescription(text, &copy);
        ASSERT_EQ(copy.Axes()->Count(), 7) << text;
        EXPECT_EQ(GetPropValue(copy.Axes()->Items(c.axis), c.path), set) << text;
        source->Free();
    }
}

TEST_F(AxisPanelData, EveryAxisFollowsTheFastCalculationFlag) {
    TTestAxisPanel* panel = MakePanel();
    // A custom horizontal axis, to show it follows the flag set on the axes list just as the
    // standard axes do.
    auto* custom = new TChartAxis(panel->CustomAxes());
    custom->SetHorizontal(true);
    AddSeries(panel, Line(11));
    Draw(panel);
    // Clamped, a value far below the range gives the limit itself; the fast form rounds the
    // offset alone and adds it to the start pixel.
    for (TChartAxis* axis : {panel->Axes()->Bottom(), panel->Axes()->Top(), custom}) {
        axis->SetMinMax(0, 10);
        axis->AdjustRange();
        // Clamped, a value far below the range gives -PixelLimit itself.
        EXPECT_EQ(axis->PixelOfX(-1e300), -TChartAxis::PixelLimit);
    }
    panel->Axes()->SetFastCalc(true);
    EXPECT_TRUE(panel->FastCalc());
    for (TChartAxis* axis : {panel->Axes()->Bottom(), panel->Axes()->Top(), custom})
        EXPECT_EQ(axis->PixelOfX(-1e300), axis->PixelOfX(0) - TChartAxis::PixelLimit);
    panel->Axes()->SetFastCalc(false);
    for (TChartAxis* axis : {panel->Axes()->Bottom(), panel->Axes()->Top(), custom})
        EXPECT_EQ(axis->PixelOfX(-1e300), -TChartAxis::PixelLimit);
}
