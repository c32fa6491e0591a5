// Zoom by dragging a band over the chart: how long a drag must be and which way zooms or undoes,
// the band's extent by direction, the axes' new ranges, animated steps, and undo bringing back
// exactly the scales from before the first zoom or scroll.

#include "tests/chart/mouse/MouseTestSupport.h"

#include "tests/chart/support/ChartTestSupport.h"

#include <functional>

using namespace mousetest;

namespace {

using ChartZoom = ChartMouseFixture;

TEST_F(ChartZoom, ABandDraggedDownRightZoomsTheAxesToItsEdgesAndUpLeftUndoes) {
    // Each axis's full scale is captured before any drag, so the undo at the end can be checked
    // against every axis at once.
    const std::vector<TAxisScale> before = AllScales();
    TChartAxis* bottom = chart->BottomAxis();
    TChartAxis* left = chart->LeftAxis();
    // The band runs from pixel column 150 to 167, so the bottom axis should end up spanning
    // exactly the values at those two columns.
    const double x0 = ValueAt(*bottom, 150), x1 = ValueAt(*bottom, 167);
    const double yTop = ValueAt(*left, 100), yBottom = ValueAt(*left, 117);
    // The data width of one horizontal pixel; a band 17 pixels wide must give a range of 17 such
    // widths.
    const double pixelX = ValueAt(*bottom, 1) - ValueAt(*bottom, 0);

    // The drag goes 17 pixels across and 17 down, one more than the 16-pixel minimum that a fresh
    // TPlotZoom holds.
    Drag(150, 100, 167, 117);
    EXPECT_EQ(zooms, 1);
    EXPECT_TRUE(chart->IsZoomed());
    // From the first zoom on, the chart keeps the scales it had before, and the undo later
    // restores from them.
    EXPECT_TRUE(chart->ScalesSaved());
    EXPECT_FALSE(bottom->Automatic());
    EXPECT_NEAR(bottom->Minimum(), x0, 1e-9);
    EXPECT_NEAR(bottom->Maximum(), x1, 1e-9);
    EXPECT_NEAR(left->Minimum(), yBottom, 1e-9);
    EXPECT_NEAR(left->Maximum(), yTop, 1e-9);
    EXPECT_NEAR(bottom->Maximum() - bottom->Minimum(), 17 * pixelX, 1e-9);
    // The top axis takes the horizontal edges, the right axis the vertical ones.
    EXPECT_FALSE(chart->TopAxis()->Automatic());
    EXPECT_FALSE(chart->RightAxis()->Automatic());
    // The chart drew again with the new range across the plot.
    EXPECT_NEAR(bottom->InternalMinimum(), x0, 1e-9);

    // The same band dragged the other way, from bottom right to top left, undoes the zoom.
    Drag(167, 117, 150, 100);
    EXPECT_EQ(undos, 1);
    // An undo leaves the zoom counter alone.
    EXPECT_EQ(zooms, 1);
    EXPECT_FALSE(chart->IsZoomed());
    // The saved scales are dropped after the undo, so a later zoom saves the scales of that
    // moment.
    EXPECT_FALSE(chart->ScalesSaved());
    EXPECT_EQ(AllScales(), before);
}

TEST_F(ChartZoom, TheDragsLengthAndDirectionDecideBetweenZoomUndoAndNothing) {
    struct TCase {
        const char* what;
        // Changes the zoom settings for one case, after they were reset to the defaults.
        std::function<void(TPlotZoom&)> set;
        int x0, y0, x1, y1;
        // The number of zoom and undo events the drag should raise.
        int zooms, undos;
    };
    const auto none = [](TPlotZoom&) {};
    // With a 16-pixel minimum, a band must be longer than that both ways, so 16 pixels either way
    // does nothing. On a diagonal the horizontal sense decides: (200, 100) to (150, 150) goes left
    // and undoes. A vertical zoom looks only at rows: (150, 140) to (250, 100) goes up and undoes.
    // A horizontal zoom looks only at columns: 50 across and 1 down still zooms.
    const TCase cases[] = {
        {"17 x 17 down and right", none, 150, 100, 167, 117, 1, 0},
        {"17 x 17 up and left", none, 167, 117, 150, 100, 0, 1},
        {"40 across, only 16 down", none, 150, 100, 190, 116, 0, 0},
        {"16 across, 40 down", none, 150, 100, 166, 140, 0, 0},
        {"down and left: across decides", none, 200, 100, 150, 150, 0, 1},
        {"up and right: across decides", none, 150, 150, 200, 100, 1, 0},
        {"up-left zooms when asked", [](TPlotZoom& z) { z.UpLeftZooms = true; }, 200, 150, 150, 100,
         1, 0},
        {"a larger minimum", [](TPlotZoom& z) { z.MinimumPixels = 30; }, 150, 100, 180, 140, 0, 0},
        {"vertical: down zooms, across ignored", [](TPlotZoom& z) { z.Direction = tzdVertical; },
         200, 100, 195, 140, 1, 0},
        {"vertical: up undoes", [](TPlotZoom& z) { z.Direction = tzdVertical; }, 150, 140, 250, 100,
         0, 1},
        {"vertical: too short down", [](TPlotZoom& z) { z.Direction = tzdVertical; }, 150, 100, 250,
         116, 0, 0},
        {"horizontal: right zooms, down ignored", [](TPlotZoom& z) { z.Direction = tzdHorizontal; },
         150, 100, 200, 101, 1, 0},
        {"zoom not allowed", [](TPlotZoom& z) { z.Allow = false; }, 150, 100, 250, 200, 0, 0},
        {"another button zooms", [](TPlotZoom& z) { z.MouseButton = mbMiddle; }, 150, 100, 250, 200,
         0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPlotZoom defaults;
        // Assign brings back the default settings, but it does not copy MinimumPixels (see the
        // PlotZoom test), so the next line sets that value directly.
        chart->Zoom()->Assign(&defaults);
        chart->Zoom()->MinimumPixels = 16;
        // Set outright so that only the case that asks for up-left zooming has it.
        chart->Zoom()->UpLeftZooms = false;
        c.set(*chart->Zoom());
        // The counters add up over the fixture's whole life, so each case starts them at zero.
        zooms = undos = 0;
        Drag(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(zooms, c.zooms);
        EXPECT_EQ(undos, c.undos);
        // Whatever the drag did, the band is no longer active once the button is released.
        EXPECT_FALSE(chart->Zoom()->Active);
        // Back to the automatic scales for the next case.
        chart->ResetZoom();
        // Repaints so the next case starts from a chart drawn with the reset scales.
        Paint();
    }
}

TEST_F(ChartZoom, ADirectionalBandSpansThePlotAndLeavesTheOtherAxesAlone) {
    // A directional band takes its extent in the ignored direction from the plot rectangle.
    const TRect plot = chart->PlotRect();
    struct TCase {
        TPlotZoomDirection direction;
        TRect band; // the zoom's corners after a press at (150, 100) and a move to (170, 160)
        TChartAxis* untouched;
        TChartAxis* zoomed;
    };
    // Vertical keeps the rows of the press and the move (100 to 160) and spans the plot from left
    // to right. Horizontal keeps the columns (150 to 170) and spans it from top to bottom.
    const TCase cases[] = {
        {tzdVertical, {plot.Left, 100, plot.Right, 160}, chart->BottomAxis(), chart->LeftAxis()},
        {tzdHorizontal, {150, plot.Top, 170, plot.Bottom}, chart->LeftAxis(), chart->BottomAxis()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.direction);
        chart->Zoom()->Direction = c.direction;
        // The scale of the axis that should stay unchanged is taken before the drag and compared
        // whole afterwards.
        const TAxisScale untouched = Scale(c.untouched);
        zooms = 0;
        Press(150, 100);
        MoveTo(170, 160);
        // The band is checked while the button is still down, before the release applies the zoom.
        EXPECT_EQ(chart->Zoom()->Rect(), c.band);
        Release(170, 160);
        Paint();
        EXPECT_EQ(zooms, 1);
        EXPECT_EQ(Scale(c.untouched), untouched);
        EXPECT_FALSE(c.zoomed->Automatic());
        chart->ResetZoom();
        Paint();
    }
}

TEST_F(ChartZoom, ZoomScrollZoomThenOneUndoBringsBackTheFirstScales) {
    const std::vector<TAxisScale> before = AllScales();
    // Kept so that after the undo the range used for drawing, not only the stored one, can be
    // compared exactly.
    const double internalMinimum = chart->BottomAxis()->InternalMinimum();
    Drag(100, 80, 300, 220);
    // A right-button drag scrolls the zoomed axes. The saved scales must still be those from
    // before the first zoom.
    Drag(200, 150, 240, 170, Qt::RightButton);
    EXPECT_GE(scrolls, 1);
    Drag(120, 80, 200, 160);
    EXPECT_EQ(zooms, 2);
    // ASSERT stops the test here, because the final equality means nothing if the scales never
    // changed.
    ASSERT_NE(AllScales(), before);
    // One reverse drag goes straight back to before the first zoom, not to the state before the
    // second one.
    Drag(200, 160, 120, 80);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(AllScales(), before);
    EXPECT_EQ(chart->BottomAxis()->InternalMinimum(), internalMinimum);

    // Manual scales come back as they were set, also the ends the zoom moved past each other.
    chart->LeftAxis()->SetMinMax(-5, 7);
    const std::vector<TAxisScale> manual = AllScales();
    Paint();
    Drag(100, 40, 300, 60);
    // Scrolls 190 pixels downward after the zoom, then the reset must still bring back the manual
    // -5 to 7.
    Drag(200, 60, 200, 250, Qt::RightButton);
    chart->ResetZoom();
    EXPECT_EQ(AllScales(), manual);
}

// Undo gives the automatic flags back each as it was, also in combinations their setters' rules
// would not leave (a description read with "Automatic = False" keeps both ends automatic), and
// the ends as they were.
TEST_F(ChartZoom, UndoGivesBackEachAutomaticFlagAsItWasNotAsItsSettersRulesWould) {
    // Each row gives Automatic, AutomaticMinimum, AutomaticMaximum, Minimum and Maximum, in the
    // order RestoreScales takes them. The first row is not automatic overall but has both ends
    // automatic.
    const TAxisScale cases[] = {
        {false, true, true, 0, 10},
        {true, false, false, -3, 12},
        {false, false, true, 2, 9},
        {false, true, false, 4, 40},
    };
    TChartAxis* bottom = chart->BottomAxis();
    for (const TAxisScale& c : cases) {
        // RestoreScales sets the flags as given, without the rules that the separate setters
        // apply.
        bottom->RestoreScales(c.Automatic, c.AutomaticMinimum, c.AutomaticMaximum, c.Minimum,
                              c.Maximum);
        // Draws with the given scale before its state is captured.
        Paint();
        const TAxisScale before = Scale(bottom);
        Drag(100, 80, 300, 220);
        ASSERT_EQ(zooms, 1);
        // The zoom must change the scale, or the restore check after it would prove nothing.
        EXPECT_NE(Scale(bottom), before);
        chart->ResetZoom();
        EXPECT_EQ(Scale(bottom), before);
        // Zeroed so that the ASSERT on zooms holds for every row.
        zooms = 0;
    }
}

TEST_F(ChartZoom, UndoAfterAnAxisWasAddedRestoresTheSavedAxesAndLeavesTheNewOne) {
    const std::vector<TAxisScale> before = AllScales();
    Drag(100, 80, 300, 220);
    ASSERT_TRUE(chart->ScalesSaved());
    // The axis is added after the scales were saved, so nothing is saved for it.
    auto* added = static_cast<TChartAxis*>(chart->CustomAxesList()->Add());
    added->SetMinMax(5, 6);
    Drag(300, 220, 100, 80);
    EXPECT_EQ(undos, 1);
    // The undo keeps the added axis, so the chart now has one more axis than it had.
    ASSERT_EQ(chart->AxisCount(), static_cast<int>(before.size()) + 1);
    std::vector<TAxisScale> after = AllScales();
    // SetMinMax left the new axis with no automatic flag and the range 5 to 6, and the undo does
    // not touch it.
    EXPECT_EQ(after.back(), (TAxisScale{false, false, false, 5, 6}));
    // With the new axis taken off, the remaining axes must match the scales from before the zoom.
    after.pop_back();
    EXPECT_EQ(after, before);
}

TEST_F(ChartZoom, AnAnimatedZoomStepsAThirdOfTheWayLeftEachTimeThenLands) {
    struct TCase {
        int steps;
        double factor;
    };
    for (const TCase c : {TCase{4, 3.0}, TCase{3, 2.0}, TCase{1, 3.0}, TCase{3, 0.0}}) {
        SCOPED_TRACE(::testing::Message() << c.steps << " steps, factor " << c.factor);
        chart->ResetZoom();
        Paint();
        chart->Zoom()->Animated = true;
        chart->Zoom()->AnimatedSteps = c.steps;
        // ZoomStepFactor is shared global state, so it is set back to 3 right after the drag,
        // before any assertion can end the case early.
        ZoomStepFactor = c.factor;
        TChartAxis* bottom = chart->BottomAxis();
        std::vector<double> seen;
        // Records the bottom axis's minimum at each drawing, one entry per animation step.
        chart->OnBeforeDrawChart = [&](TObject*) { seen.push_back(bottom->Minimum()); };
        double minimum = bottom->Minimum();
        // The band's left edge is at column 200, so the minimum ends up at that column's value.
        const double target = ValueAt(*bottom, 200);
        Drag(200, 100, 300, 200);
        ZoomStepFactor = 3.0;
        chart->OnBeforeDrawChart = nullptr;
        // Each step repaints at once; the paint after the release shows the target.
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(std::max(c.steps, 1)));
        // A factor below 1 counts as 1, so the first step lands on the target.
        const double factor = c.factor >= 1 ? c.factor : 1;
        for (int i = 0; i + 1 < c.steps; ++i) {
            // Each step closes 1 / factor of the gap that remains. Starting at 0 with target 9 and
            // factor 3, the steps give 3, then 5, then 6.33, and the last step draws 9.
            minimum += (target - minimum) / factor;
            EXPECT_NEAR(seen[static_cast<std::size_t>(i)], minimum, 1e-9) << "step " << i + 1;
        }
        // However many steps there are, the last drawing is at the target exactly.
        EXPECT_NEAR(seen.back(), target, 1e-9);
        EXPECT_NEAR(bottom->Minimum(), target, 1e-9);
    }
}

TEST_F(ChartZoom, TheBandIsDrawnOverThePictureWhileDraggingAndGoneAfter) {
    const QImage plain = Paint();
    Press(120, 90);
    MoveTo(200, 140);
    MoveTo(280, 200);
    // The picture with the band of the second move, the first move's band already replaced.
    const QImage during = Paint();
    charttest::SavePicture(during, "chart-zoom-band");
    // The outline runs round the band, its right and bottom side inside the corner reached.
    int changedOnBand = 0, samples = 0;
    // The top and left sides lie on the pressed row 90 and column 120. The bottom and right sides
    // lie one pixel inside the corner reached, on row 199 and column 279. Each pass checks two
    // points, which is why samples goes up by 2.
    for (int x = 121; x < 279; x += 7, samples += 2) {
        changedOnBand += during.pixel(x, 90) != plain.pixel(x, 90);
        changedOnBand += during.pixel(x, 199) != plain.pixel(x, 199);
    }
    for (int y = 91; y < 199; y += 7, samples += 2) {
        changedOnBand += during.pixel(120, y) != plain.pixel(120, y);
        changedOnBand += during.pixel(279, y) != plain.pixel(279, y);
    }
    // Every sampled point on the outline must differ from the plain picture.
    EXPECT_EQ(changedOnBand, samples);
    // (200, 140) was the corner of the first move, so the outline drawn there must have been wiped
    // out.
    EXPECT_EQ(during.pixel(200, 140), plain.pixel(200, 140)) << "the earlier band is gone";
    EXPECT_EQ(during.pixel(240, 170), plain.pixel(240, 170)) << "the band's inside stays clear";
    Release(280, 200);
    chart->ResetZoom();
    // After the release and the reset, the chart draws exactly as it did before the press.
    EXPECT_EQ(Paint(), plain);
}

} // namespace
