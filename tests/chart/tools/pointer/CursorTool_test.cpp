/*
 * Checks the cursor tool on a fixture chart by driving it the way a user would. Each test adds a
 * cursor with AddCursor, which records every OnChange and OnSnapChange. The test then paints,
 * presses, moves and releases through the fixture, and checks the cursor's pixels, axis values,
 * hit parts and recorded events. A canvas subclass logs the exclusive-or lines and the pen mode at
 * each MarkChanged, to check the order of painting. The parameterised suite compares whole images
 * to show that erasing by exclusive-or leaves exactly what a full repaint draws.
 */
#include "chart/core/ChartAxis.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/tools/CursorTool.h"
#include "tests/chart/support/ChartTestSupport.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tooltest::DifferingPixels;

// One OnChange or OnSnapChange as heard.
struct Heard {
    // Cursor pixel position as passed to the handler.
    int x, y;
    // Axis values of the cursor as passed to the handler.
    double xValue, yValue;
    // Series point index passed with the event; the tests expect -1 when no point was snapped to.
    int index;
};

// Adds a cursor tool to the fixture chart and keeps, in call order, every change and snap it
// reports.
class CursorToolTest : public tooltest::ToolChartFixture {
protected:
    // The handlers are attached after SetSeries, so anything the tool reports while its series is
    // being set here is not recorded; a test that needs to see that must set the series
    // afterwards.
    TCursorTool* AddCursor(TChartSeries* series = nullptr) {
        auto* tool = new TCursorTool(form);
        tool->SetParentChart(chart);
        if (series)
            tool->SetSeries(series);
        tool->OnChange = [this](TCursorTool*, int x, int y, double xv, double yv, TChartSeries*,
                                int index) {
            changes.push_back({x, y, xv, yv, index});
        };
        tool->OnSnapChange = [this](TCursorTool*, int x, int y, double xv, double yv, TChartSeries*,
                                    int index) {
            snaps.push_back({x, y, xv, yv, index});
        };
        return tool;
    }
    // Integer midpoint of the bottom axis's pixel span, where the first drawing puts the cursor;
    // for example, pixels 40 and 361 give 200.
    int MidX() const {
        return (chart->BottomAxis()->StartPixel() + chart->BottomAxis()->EndPixel()) / 2;
    }
    // Integer midpoint of the left axis's pixel span, the first drawing's vertical cursor
    // position.
    int MidY() const {
        return (chart->LeftAxis()->StartPixel() + chart->LeftAxis()->EndPixel()) / 2;
    }

    // Tests clear this after the first Paint, which drops the centring event, so that only later
    // events are counted.
    std::vector<Heard> changes;
    std::vector<Heard> snaps;
};

// A chart canvas that notes the lines drawn in exclusive-or mode and each marking as changed,
// with the pen mode of that moment.
class TMarkNotingCanvas : public TPlotCanvas3D {
public:
    // Logged only in exclusive-or mode, so axes and grid drawn in copy mode stay out of the log
    // and only cursor lines appear.
    void HorizontalLine(int x0, int x1, int y) override {
        NoteXor("horizontal");
        TPlotCanvas3D::HorizontalLine(x0, x1, y);
    }
    void VerticalLine(int x, int y0, int y1) override {
        NoteXor("vertical");
        TPlotCanvas3D::VerticalLine(x, y0, y1);
    }
    // Records the pen mode at the moment of the call; the tests expect copy mode, which shows the
    // cursor put the mode back before marking.
    void MarkChanged() override {
        Log.push_back(Pen()->Mode() == pmCopy ? "changed in copy mode" : "changed in another mode");
        TPlotCanvas3D::MarkChanged();
    }
    std::vector<std::string> Log;

private:
    // Adds the line's name only while the pen is in exclusive-or mode.
    void NoteXor(const char* line) {
        if (Pen()->Mode() == pmXor)
            Log.push_back(line);
    }
};

// Every published setting repaints the chart when it changes, and only then.
TEST_F(CursorToolTest, EachSettingRepaintsWhenItChanges) {
    // OnAfterDraw counts finished drawings. Each case is painted first so any pending repaint is
    // flushed; a change must then give exactly one more drawing, for example 3 then 4. Running it
    // again sets the same value and must leave 4.
    TCursorTool* tool = AddCursor();
    int drawings = 0;
    chart->OnAfterDraw = [&](TObject*) { ++drawings; };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"ClickTolerance", [&] { tool->SetClickTolerance(7); }},
        {"FollowMouse", [&] { tool->SetFollowMouse(true); }},
        {"HorizSize", [&] { tool->SetHorizSize(9); }},
        {"VertSize", [&] { tool->SetVertSize(9); }},
        {"ScopeSize", [&] { tool->SetScopeSize(6); }},
        {"ScopeStyle", [&] { tool->SetScopeStyle(scsDiamond); }},
        {"Snap", [&] { tool->SetSnap(true); }},
        {"SnapStyle", [&] { tool->SetSnapStyle(snapVertical); }},
        {"Style", [&] { tool->SetStyle(cssScope); }},
        {"UseSeriesZ", [&] { tool->SetUseSeriesZ(true); }},
    };
    for (const Case& c : cases) {
        // Names the failing setting in the test output.
        SCOPED_TRACE(c.name);
        Paint();
        const int before = drawings;
        c.change();
        Paint();
        EXPECT_EQ(drawings, before + 1);
        // The same value again draws nothing.
        c.change();
        Paint();
        EXPECT_EQ(drawings, before + 1);
    }
}

TEST_F(CursorToolTest, TheFirstDrawingCentresTheCursorOnTheAxesAndTellsOnce) {
    TCursorTool* tool = AddCursor();
    // -1 means the cursor has not been placed yet; the first Paint places it.
    EXPECT_EQ(tool->CursorX(), -1);
    Paint();
    EXPECT_EQ(tool->CursorX(), MidX());
    EXPECT_EQ(tool->CursorY(), MidY());
    // The values come from the centred pixels through each axis's PixelToValue, so they depend on
    // the axes' current range.
    EXPECT_DOUBLE_EQ(tool->XValue(), chart->BottomAxis()->PixelToValue(MidX()));
    EXPECT_DOUBLE_EQ(tool->YValue(), chart->LeftAxis()->PixelToValue(MidY()));
    ASSERT_EQ(changes.size(), 1u);
    // The centring report carries no point, since no series is bound.
    EXPECT_EQ(changes[0].index, -1);
    EXPECT_EQ(changes[0].x, MidX());
    // Later drawings place it from its values and tell nobody.
    Repaint();
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(tool->CursorX(), MidX());
}

TEST_F(CursorToolTest, TheCursorKeepsItsValuesWhenTheAxesScroll) {
    TCursorTool* tool = AddCursor();
    Paint();
    const double x = tool->XValue();
    // Moving the axis range to 2..12 keeps the cursor's value; its pixel is recomputed with
    // PixelOf, so it no longer sits at the midpoint.
    chart->BottomAxis()->SetMinMax(2, 12);
    Paint();
    EXPECT_DOUBLE_EQ(tool->XValue(), x);
    EXPECT_EQ(tool->CursorX(), chart->BottomAxis()->PixelOf(x));
    EXPECT_NE(tool->CursorX(), MidX());
}

// One FindNearestIndex case: the style passed in, the snap style set on the tool, the cursor
// position in axis values, and the index expected.
struct NearestCase {
    TCursorToolStyle style;
    TSnapStyle snapStyle;
    double x, y;
    int expected;
};

TEST_F(CursorToolTest, TheNearestPointIsMeasuredInAxisValuesAndTiesKeepTheLowerIndex) {
    // Points 0 (1, 10), 1 (3, 10), 2 (5, 50), 3 (5, 90).
    TChartSeries* series = AddSeries({{1, 10}, {3, 10}, {5, 50}, {5, 90}});
    TCursorTool* tool = AddCursor(series);
    Paint();
    // The uncommented cases traced: (3.1, 12) is about 2.0 from point 1 and 2.9 from point 0, so 1
    // wins. (0, 85) measured along y alone is 5 from point 3 and 35 from point 2. With
    // snapVertical, (3.2, 90) is measured along x alone: 0.2 from point 1. With snapHorizontal,
    // (1, 75) is measured along y: 15 from point 3 and 25 from point 2.
    const NearestCase cases[] = {
        // Euclidean: (2, 10) is 1 from points 0 and 1: the lower wins.
        {cssBoth, snapDefault, 2, 10, 0},
        {cssBoth, snapDefault, 3.1, 12, 1},
        // Unscaled: 40 values up is far more than 2 values across.
        {cssBoth, snapDefault, 3, 48, 2},
        // Along one direction only: x 5 is shared by points 2 and 3.
        {cssVertical, snapDefault, 4.9, 0, 2},
        {cssHorizontal, snapDefault, 0, 85, 3},
        {cssHorizontal, snapDefault, 0, 10, 0},
        // The snap style overrides the cursor style.
        {cssBoth, snapVertical, 3.2, 90, 1},
        {cssVertical, snapHorizontal, 1, 75, 3},
    };
    for (const auto& c : cases) {
        tool->SetXValue(c.x);
        tool->SetYValue(c.y);
        // Set on every case, so snapDefault undoes the override of an earlier case.
        tool->SetSnapStyle(c.snapStyle);
        EXPECT_EQ(tool->FindNearestIndex(c.style), c.expected)
            << "style " << c.style << " snap " << c.snapStyle << " at " << c.x << "," << c.y;
    }
}

TEST_F(CursorToolTest, NoPointsOrNoSeriesNeverSnap) {
    // A series with no points: both the nearest search and the snap give -1, and the first
    // drawing's report carries index -1.
    TChartSeries* empty = AddSeries({});
    TCursorTool* tool = AddCursor(empty);
    tool->SetSnap(true);
    Paint();
    EXPECT_EQ(tool->FindNearestIndex(cssBoth), -1);
    EXPECT_EQ(tool->SnapToSeries(), -1);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().index, -1);
    // Removing the series also gives -1 rather than a point.
    tool->SetSeries(nullptr);
    EXPECT_EQ(tool->SnapToSeries(), -1);
}

// With the default click tolerance, 3 pixels off a line still hit it and 4 do not. A point off
// both lines hits nothing, and a style with one line hits only that line.
TEST_F(CursorToolTest, HitPartsFollowTheToleranceAndTheStyle) {
    TCursorTool* tool = AddCursor();
    Paint();
    // The hit offsets are measured from the centred cursor placed by the Paint above.
    const int cx = tool->CursorX();
    const int cy = tool->CursorY();
    struct Case {
        TCursorToolStyle style;
        int dx, dy;
        TCursorPart expected;
    };
    const Case cases[] = {
        {cssBoth, 0, 0, curCrossing},        {cssBoth, 3, -3, curCrossing},
        {cssBoth, 40, 2, curHorizLine},      {cssBoth, -2, 40, curVertLine},
        {cssBoth, 4, 40, curNone},           {cssBoth, 40, -4, curNone},
        {cssHorizontal, 0, 0, curHorizLine}, {cssHorizontal, 1, 40, curNone},
        {cssVertical, 0, 0, curVertLine},    {cssVertical, 40, 1, curNone},
        {cssScope, 1, 1, curCrossing},       {cssScopeOnly, 30, 0, curHorizLine},
    };
    for (const auto& c : cases) {
        // Each case sets its own style, so the cases do not depend on their order.
        tool->SetStyle(c.style);
        EXPECT_EQ(tool->HitPart(cx + c.dx, cy + c.dy), c.expected)
            << "style " << c.style << " offset " << c.dx << "," << c.dy;
    }
    // Outside the axes' rectangle nothing is hit, also on the line's extension.
    tool->SetStyle(cssBoth);
    // Two pixels beyond the bottom axis's end lies on the horizontal line's extension, but outside
    // the axes.
    EXPECT_EQ(tool->HitPart(chart->BottomAxis()->EndPixel() + 2, cy), curNone);
    // A limited direction is bounded around the pointer itself, so a limited horizontal line
    // is hit on its extension, even beyond the axes; the vertical bounds still hold.
    tool->SetHorizSize(20);
    EXPECT_EQ(tool->HitPart(chart->BottomAxis()->EndPixel() + 2, cy), curHorizLine);
    EXPECT_EQ(tool->HitPart(cx, chart->LeftAxis()->EndPixel() + 2), curNone);
}

TEST_F(CursorToolTest, DraggingTheVerticalLineMovesOnlyXAndSnapsOncePerPoint) {
    // Points every 2 units in x, so the cursor snaps to x values 0, 2, …, 10.
    TChartSeries* series = AddSeries({{0, 0}, {2, 20}, {4, 40}, {6, 60}, {8, 80}, {10, 100}});
    TCursorTool* tool = AddCursor(series);
    tool->SetStyle(cssVertical);
    tool->SetSnap(true);
    Paint();
    changes.clear();
    const double yBefore = tool->YValue();
    const int x0 = tool->CursorX();
    // 40 pixels below the crossing, well beyond the tolerance from the horizontal line, so the
    // press picks the vertical line alone.
    const int y = tool->CursorY() + 40;
    Press(x0, y);
    EXPECT_EQ(tool->DragPart(), curVertLine);
    // Small steps stay near the same point; only a change of point is told as a snap.
    for (int step = 1; step <= 10; ++step)
        MoveTo(x0 + step, y);
    Release(x0 + 10, y);
    Paint();
    // Each one-pixel move is reported as a change, giving ten; within those steps the snapped
    // point changes only once, so there is one snap.
    EXPECT_EQ(changes.size(), 10u);
    EXPECT_EQ(snaps.size(), 1u);
    ASSERT_FALSE(snaps.empty());
    EXPECT_EQ(snaps[0].index, tool->LastSnapIndex());
    EXPECT_DOUBLE_EQ(tool->XValue(), series->XValueAt(snaps[0].index));
    // A vertical line moves x only, so y keeps its value from before the drag.
    EXPECT_DOUBLE_EQ(tool->YValue(), yBefore);
    EXPECT_EQ(tool->DragPart(), curNone);
    // A press on the cursor does not start the chart's zoom.
    EXPECT_EQ(zooms, 0);
    // A drag far enough reaches the next point and snaps once more.
    const int x1 = tool->CursorX();
    Press(x1, y);
    // 7.9 lies nearest the point at x = 8, index 4, so the snap moves the cursor to exactly 8.
    MoveTo(chart->BottomAxis()->PixelOf(7.9), y);
    Release(chart->BottomAxis()->PixelOf(7.9), y);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[1].index, 4);
    EXPECT_DOUBLE_EQ(tool->XValue(), 8);
}

TEST_F(CursorToolTest, AMoveOutsideTheBoundsWhileDraggingLeavesTheCursor) {
    TCursorTool* tool = AddCursor();
    Paint();
    const int cx = tool->CursorX();
    const int cy = tool->CursorY();
    // A press on the crossing drags both directions at once.
    Press(cx, cy);
    EXPECT_EQ(tool->DragPart(), curCrossing);
    // A move beyond the right end of the axes is ignored and the cursor stays put; the next move
    // back inside is followed exactly.
    MoveTo(chart->BottomAxis()->EndPixel() + 5, cy);
    EXPECT_EQ(tool->CursorX(), cx);
    MoveTo(cx + 7, cy - 5);
    EXPECT_EQ(tool->CursorX(), cx + 7);
    EXPECT_EQ(tool->CursorY(), cy - 5);
    Release(cx + 7, cy - 5);
}

TEST_F(CursorToolTest, APressOffTheCursorLeavesTheZoomWorking) {
    // The chart zooms only while some series uses its axes.
    AddSeries({{0, 0}, {10, 100}});
    TCursorTool* tool = AddCursor();
    Paint();
    // 30 pixels right and 60 pixels up from the crossing is far from both lines, so the press
    // belongs to the chart and the drag zooms.
    const int x0 = tool->CursorX() + 30;
    const int y0 = tool->CursorY() - 60;
    charttest::Drag(chart, x0, y0, x0 + 60, y0 + 50);
    Paint();
    EXPECT_EQ(tool->DragPart(), curNone);
    // zooms is counted by the fixture; one rectangle drag gives one zoom.
    EXPECT_EQ(zooms, 1);
    // A drag that starts on the cursor moves it and zooms nothing.
    charttest::Drag(chart, tool->CursorX(), tool->CursorY(), tool->CursorX() + 40,
                    tool->CursorY() + 30);
    EXPECT_EQ(zooms, 1);
}

// With FollowMouse a move without any button places the cursor at the mouse and reports it once; a
// press then starts no drag.
TEST_F(CursorToolTest, FollowMouseMovesWithoutAButtonAndIgnoresPresses) {
    TCursorTool* tool = AddCursor();
    tool->SetFollowMouse(true);
    Paint();
    changes.clear();
    MoveTo(100, 120, Qt::NoButton);
    EXPECT_EQ(tool->CursorX(), 100);
    EXPECT_EQ(tool->CursorY(), 120);
    EXPECT_EQ(changes.size(), 1u);
    Press(100, 120);
    EXPECT_EQ(tool->DragPart(), curNone);
    Release(100, 120);
}

// Each painting, at the end of a drawing or over the back buffer while the cursor moves, ends
// in copy mode with the canvas marked as changed.
TEST_F(CursorToolTest, EachPaintingPutsCopyModeBackAndMarksTheCanvasChanged) {
    // The chart takes the canvas; the raw pointer is kept only to read its log afterwards.
    auto owned = std::make_unique<TMarkNotingCanvas>();
    TMarkNotingCanvas* canvas = owned.get();
    chart->ReplaceDrawCanvas(std::move(owned));
    TCursorTool* tool = AddCursor();
    tool->SetFollowMouse(true);
    Paint();
    // One painting: both cursor lines in exclusive-or mode, then the mark with copy mode already
    // back.
    const std::vector<std::string> painting{"horizontal", "vertical", "changed in copy mode"};
    EXPECT_EQ(canvas->Log, painting);

    canvas->Log.clear();
    MoveTo(100, 120, Qt::NoButton); // erases, then draws at the new place
    ASSERT_EQ(tool->CursorX(), 100);
    // A move paints twice: once over the old place to erase it and once at the new place.
    std::vector<std::string> move = painting;
    move.insert(move.end(), painting.begin(), painting.end());
    EXPECT_EQ(canvas->Log, move);
    EXPECT_EQ(canvas->Pen()->Mode(), pmCopy);
}

TEST_F(CursorToolTest, ASeriesSetOutsideLoadingSnapsAtOnce) {
    TChartSeries* series = AddSeries({{1, 10}, {9, 90}});
    TCursorTool* tool = AddCursor();
    // Snap is on before the series is set, so SetSeries snaps at once. At (8, 70), point 1 at (9,
    // 90) is about 20.0 away in values and point 0 at (1, 10) about 60.4, so the cursor jumps to
    // (9, 90).
    tool->SetSnap(true);
    tool->SetXValue(8);
    tool->SetYValue(70);
    tool->SetSeries(series);
    EXPECT_DOUBLE_EQ(tool->XValue(), 9);
    EXPECT_DOUBLE_EQ(tool->YValue(), 90);
    // A snap made by SetSeries is not recorded as the last snap.
    EXPECT_EQ(tool->LastSnapIndex(), -1);
}

// ---- the exclusive-or drawing -------------------------------------------------------------------

struct XorCase {
    // Names the instantiated test.
    const char* name;
    TCursorToolStyle style;
    TScopeCursorStyle scope;
    // Applied to both the horizontal and the vertical size.
    int horizSize;
};

class CursorToolXor : public CursorToolTest, public ::testing::WithParamInterface<XorCase> {};

TEST_P(CursorToolXor, AMovedCursorLeavesExactlyWhatAFullRepaintDraws) {
    // bare is the chart before the tool exists. placed must differ from it by more than 10 pixels,
    // which shows the cursor was drawn. A move by (37, -23) must change the picture, and moving
    // back must give placed again. After the tool is deactivated, a full repaint must give bare
    // again.
    const XorCase& c = GetParam();
    const QImage bare = Paint();
    TCursorTool* tool = AddCursor();
    tool->SetStyle(c.style);
    tool->SetScopeStyle(c.scope);
    tool->SetHorizSize(c.horizSize);
    tool->SetVertSize(c.horizSize);
    tool->SetFollowMouse(true);
    const QImage placed = Paint();
    EXPECT_GT(DifferingPixels(bare, placed), 10);
    const int cx = tool->CursorX();
    const int cy = tool->CursorY();
    MoveTo(cx + 37, cy - 23, Qt::NoButton);
    const QImage moved = Paint();
    EXPECT_NE(DifferingPixels(moved, placed), 0);
    // The erase drew the old cursor away exactly: the buffer holds what a new drawing holds.
    EXPECT_EQ(DifferingPixels(moved, Repaint()), 0);
    // And back to the start gives the first picture byte for byte.
    MoveTo(cx, cy, Qt::NoButton);
    EXPECT_EQ(Paint(), placed);
    tool->SetActive(false);
    EXPECT_EQ(Repaint(), bare);
}

INSTANTIATE_TEST_SUITE_P(Styles, CursorToolXor,
                         ::testing::Values(XorCase{"both", cssBoth, scsRectangle, 0},
                                           XorCase{"horizontal", cssHorizontal, scsRectangle, 0},
                                           XorCase{"limited", cssBoth, scsRectangle, 30},
                                           XorCase{"scope-circle", cssScope, scsCircle, 10},
                                           XorCase{"scope-diamond", cssScopeOnly, scsDiamond, 6},
                                           XorCase{"camera", cssScopeOnly, scsCamera, 12}),
                         [](const auto& info) {
                             // Test parameter names may hold only letters, digits and underscores,
                             // so the hyphens in names such as scope-circle become underscores.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

} // namespace
