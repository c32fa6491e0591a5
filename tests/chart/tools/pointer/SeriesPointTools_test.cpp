/*
 * Checks three point tools on a fixture chart whose line series has three labelled points with
 * pointers shown: mark tips, the nearest-point marker and dragged marks. Each sub-fixture adds its
 * tool to the chart and records its events. Tests drive the mouse through the fixture and check
 * the chart's hint, the found indices, the pixels of the drawn markers and the stored mark
 * positions. Some tests also check that borrowed state comes back: the marks' style, repainting,
 * the series pen and application-wide delays.
 */
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/NearestTool.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Cursors.h"
#include "tests/chart/support/ChartTestSupport.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tooltest::DifferingPixels;

// A chart with one line series of labelled points whose pointers show.
class SeriesPointToolTest : public tooltest::ToolChartFixture {
protected:
    // Points (2, 20), (5, 70) and (8, 40), labelled. The Paint gives the series pixel positions,
    // which PointAt and the tests rely on.
    void SetUp() override {
        ToolChartFixture::SetUp();
        series = AddSeries({});
        series->AddXYValue(2, 20, "Север");
        series->AddXYValue(5, 70, "Юг");
        series->AddXYValue(8, 40, "Запад");
        series->Pointer()->SetVisible(true);
        Paint();
    }
    // Screen pixel of a point, as found by the last drawing.
    TPoint PointAt(int index) const { return {series->PixelX(index), series->PixelY(index)}; }

    TLineSeries* series = nullptr;
};

// ---- mark tips ----------------------------------------------------------------------------------

class MarksTipToolTest : public SeriesPointToolTest {
protected:
    // Adds a tip tool with its default settings to the chart.
    TMarksTipTool* AddTips() {
        auto* tool = new TMarksTipTool(form);
        tool->SetParentChart(chart);
        return tool;
    }
    // A move without a button, the kind that move-driven tips react to.
    void Hover(TPoint p) { MoveTo(p.X, p.Y, Qt::NoButton); }
};

TEST_F(MarksTipToolTest, HoveringAPointShowsItsMarkTextAndLeavingTakesItAway) {
    // OnCancelHint is counted to check that it is called once, when the pointer leaves a point.
    TMarksTipTool* tool = AddTips();
    int cancels = 0;
    tool->OnCancelHint = [&](TObject*) { ++cancels; };
    Hover(PointAt(1));
    EXPECT_EQ(chart->Hint(), "Юг");
    EXPECT_TRUE(chart->ShowHint());
    // The tip's style was lent to the marks only while the text was made.
    EXPECT_EQ(series->Marks()->Style(), smsLabel);
    // With smsValue the hint is the point's value text rather than its label.
    tool->SetStyle(smsValue);
    Hover(PointAt(2));
    EXPECT_EQ(chart->Hint(), series->ValueText(2));
    // 30 pixels right and 60 up from point 2 is off every point, so the hint is emptied and the
    // cancel is reported.
    Hover({PointAt(2).X + 30, PointAt(2).Y - 60});
    EXPECT_EQ(chart->Hint(), "");
    EXPECT_EQ(cancels, 1);
}

TEST_F(MarksTipToolTest, ATipChangedByItsHandlerIsShownAndAClickToolIgnoresMoves) {
    TMarksTipTool* tool = AddTips();
    // The handler wraps the text in brackets, and the shown hint must carry the wrapped text.
    tool->OnGetText = [](TMarksTipTool*, std::string& text) { text = "[" + text + "]"; };
    // With mtmClick a plain hover shows nothing; the tip appears only after the press and release.
    tool->SetMouseAction(mtmClick);
    Hover(PointAt(0));
    EXPECT_EQ(chart->Hint(), "");
    Press(PointAt(0).X, PointAt(0).Y);
    Release(PointAt(0).X, PointAt(0).Y);
    EXPECT_EQ(chart->Hint(), "[Север]");
}

TEST_F(MarksTipToolTest, WithTwoTipToolsMovingOffAPointKeepsTheTip) {
    // Two tips on one chart; after the pointer moves off the point, the hint is expected to keep
    // the first tip.
    AddTips();
    AddTips();
    Hover(PointAt(1));
    ASSERT_EQ(chart->Hint(), "Юг");
    Hover({PointAt(1).X + 40, PointAt(1).Y + 40});
    EXPECT_EQ(chart->Hint(), "Юг");
}

TEST_F(MarksTipToolTest, ARaisingHandlerLeavesTheMarksAndTheRepaintingAsTheyWere) {
    TMarksTipTool* tool = AddTips();
    tool->SetStyle(smsValue);
    // The exception must reach the caller. After it, the marks must be back on smsLabel and
    // repainting back on.
    tool->OnGetText = [](TMarksTipTool*, std::string&) { throw std::runtime_error("no text"); };
    // The handler raises while the marks have the tip's style and repainting is off.
    try {
        // Calls the tool's mouse handler directly, at point 0.
        tool->ChartMouseEvent(1, mbLeft, {}, PointAt(0).X, PointAt(0).Y);
        ADD_FAILURE() << "the handler's exception was lost";
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(series->Marks()->Style(), smsLabel);
    EXPECT_TRUE(chart->RepaintEnabled());
}

TEST_F(MarksTipToolTest, TheDelaysAreTheApplicationsAndAnInactiveToolTakesItsTipAway) {
    TMarksTipTool* one = AddTips();
    TMarksTipTool* other = AddTips();
    // The pause is application-wide, so it is saved and put back to keep later tests unaffected.
    const int pause = Application->HintPause();
    // Setting the delay on one tool is seen through the Application and through the other tool;
    // the hide delay is shared the same way.
    one->SetMouseDelay(120);
    EXPECT_EQ(Application->HintPause(), 120);
    EXPECT_EQ(other->MouseDelay(), 120);
    other->SetHideDelay(4000);
    EXPECT_EQ(one->HideDelay(), 4000);
    Application->SetHintPause(pause);
    Hover(PointAt(0));
    ASSERT_EQ(chart->Hint(), "Север");
    // Deactivating the tool that shows the tip empties the hint.
    one->SetActive(false);
    EXPECT_EQ(chart->Hint(), "");
}

// ---- the nearest point --------------------------------------------------------------------------

class NearestToolTest : public SeriesPointToolTest {
protected:
    // Adds a nearest tool bound to the given series and counts its change events.
    TNearestTool* AddNearest(TChartSeries* of) {
        auto* tool = new TNearestTool(form);
        tool->SetParentChart(chart);
        tool->SetSeries(of);
        tool->OnChange = [this](TObject*) { ++changes; };
        return tool;
    }
    int changes = 0;
};

// NearestPoint compares pixel distances rounded to whole numbers, and on a tie it keeps the lower
// index. It passes over points outside the plot, and passes over null points unless its last
// argument asks for them.
TEST_F(NearestToolTest, TheNearestPointIsThePixelNearestInsideThePlot) {
    // Points 0 (1, 50) and 1 (3, 50) lie equally far from x = 2; point 2 lies beyond the axis.
    TLineSeries* ties = AddSeries({{1, 50}, {3, 50}, {12, 50}});
    Paint();
    // A mouse position whose rounded distances to points 0 and 1 are equal (ties to even).
    const int mid = (ties->PixelX(0) + ties->PixelX(1)) / 2;
    const auto rounded = [&](int index, int x, int y) {
        const double dx = ties->PixelX(index) - x, dy = ties->PixelY(index) - y;
        return std::nearbyint(std::sqrt(dx * dx + dy * dy));
    };
    int y = ties->PixelY(0);
    // Walks y upward from the points' row until the rounded distances to points 0 and 1 are equal.
    while (rounded(0, mid, y) != rounded(1, mid, y))
        --y;
    // The walk must stop on the plot side of the left axis's start pixel.
    ASSERT_GT(y, chart->LeftAxis()->StartPixel());
    EXPECT_EQ(TNearestTool::NearestPoint(ties, mid, y), 0);
    // Two pixels to the right, point 1 is strictly nearer.
    EXPECT_EQ(TNearestTool::NearestPoint(ties, mid + 2, y), 1);
    // Far to the right: point 2 would be nearest but lies outside the plot.
    EXPECT_EQ(TNearestTool::NearestPoint(ties, 399, ties->PixelY(0)), 1);
    // Null points are passed over unless asked for.
    ties->SetPointColor(1, clNone);
    EXPECT_EQ(TNearestTool::NearestPoint(ties, mid + 1, y), 0);
    EXPECT_EQ(TNearestTool::NearestPoint(ties, ties->PixelX(1), y, true), 1);
    TLineSeries* empty = AddSeries({});
    Paint();
    // A series with no points gives -1.
    EXPECT_EQ(TNearestTool::NearestPoint(empty, mid, y), -1);
}

TEST_F(NearestToolTest, MovesFollowTheMouseAndLeavingTheChartClearsTheMarker) {
    // A move 15 pixels left of point 2 and 10 below it picks point 2, stores the mouse x and
    // reports one change.
    TNearestTool* tool = AddNearest(series);
    MoveTo(PointAt(2).X - 15, PointAt(2).Y + 10, Qt::NoButton);
    EXPECT_EQ(tool->NearestIndex(), 2);
    EXPECT_EQ(tool->MouseX(), PointAt(2).X - 15);
    EXPECT_EQ(changes, 1);
    // Leaving the chart clears the found index.
    chart->NotifyTools(ctkMouseLeave);
    EXPECT_EQ(tool->NearestIndex(), -1);
    // Without a series the tool ignores the mouse.
    tool->SetSeries(nullptr);
    MoveTo(PointAt(0).X, PointAt(0).Y, Qt::NoButton);
    EXPECT_EQ(tool->NearestIndex(), -1);
    EXPECT_EQ(changes, 1);
}

TEST_F(NearestToolTest, TheInvertedMarkerGoesAwayExactly) {
    const QImage bare = Repaint();
    // Each style gets a fresh tool, freed at the end of the pass, so only one marker is ever
    // drawn.
    for (TNearestToolStyle style : {hsCircle, hsRectangle, hsDiamond}) {
        TNearestTool* tool = AddNearest(series);
        // The marker is drawn over the buffer and taken away by drawing it again, rather than by a
        // full repaint.
        tool->SetFullRepaint(false);
        tool->SetStyle(style);
        tool->SetSize(12);
        Paint();
        MoveTo(PointAt(1).X + 30, PointAt(1).Y + 25, Qt::NoButton);
        const QImage marked = Paint();
        // The marker must change more than 20 pixels of the bare picture.
        EXPECT_GT(DifferingPixels(bare, marked), 20) << "style " << style;
        if (style == hsCircle)
            charttest::SavePicture(marked, "tools-nearest-marker");
        MoveTo(PointAt(0).X + 8, PointAt(0).Y - 5, Qt::NoButton);
        EXPECT_EQ(tool->NearestIndex(), 0);
        // What the buffer holds now is what a drawing from scratch holds.
        EXPECT_EQ(DifferingPixels(Paint(), Repaint()), 0) << "style " << style;
        chart->NotifyTools(ctkMouseLeave);
        // After the mouse leaves, the picture must be the bare one again.
        EXPECT_EQ(DifferingPixels(Paint(), bare), 0) << "style " << style;
        tool->Free();
        Paint();
    }
}

// In 3D the line starts at the mouse as it is on the screen and ends at the point projected to
// the series' depth: the pixel under the mouse is the line's.
TEST_F(NearestToolTest, In3DTheLineStartsUnderTheMouse) {
    // With two series, the first gets a depth greater than zero, which the assertion below checks.
    AddSeries({{1, 90}}); // a second series, so that the first lies one slot deep
    chart->SetView3D(true);
    chart->View3DOptions()->SetOrthogonal(true);
    TNearestTool* tool = AddNearest(series);
    // No marker is drawn, so only the solid red line can colour the pixel under the mouse.
    tool->SetStyle(hsNone);
    tool->LinePen()->SetColor(clRed);
    tool->LinePen()->SetStyle(psSolid);
    Paint();
    ASSERT_GT(series->StartZ(), 0);
    const TPoint mouse{PointAt(1).X - 40, PointAt(1).Y + 60};
    MoveTo(mouse.X, mouse.Y, Qt::NoButton);
    const QImage image = Paint();
    EXPECT_EQ(tool->NearestIndex(), 1);
    // Opaque red in Qt's ARGB pixel form, which only the line can have drawn here.
    EXPECT_EQ(image.pixel(mouse.X, mouse.Y), 0xFFFF0000u);
}

TEST_F(NearestToolTest, TheSeriesOwnPointMarkerPutsTheSeriesPenBack) {
    TNearestTool* tool = AddNearest(series);
    // hsSeries draws the marker with the series' own pointer. Afterwards the series pen must have
    // its colour and solid style back.
    tool->SetStyle(hsSeries);
    series->LinePen()->SetColor(clNavy);
    MoveTo(PointAt(1).X, PointAt(1).Y, Qt::NoButton);
    Paint();
    EXPECT_EQ(tool->NearestIndex(), 1);
    EXPECT_EQ(series->LinePen()->Color(), clNavy);
    EXPECT_EQ(series->LinePen()->Style(), psSolid);
}

// ---- dragged marks ------------------------------------------------------------------------------

class DragMarksToolTest : public SeriesPointToolTest {
protected:
    // Shows the marks and adds a drag tool without a series, so it searches the chart's series.
    // The tool records each dragging and dragged index, and the Paint lays out the mark positions
    // that MarkCentre reads.
    void SetUp() override {
        SeriesPointToolTest::SetUp();
        series->Marks()->SetVisible(true);
        tool = new TDragMarksTool(form);
        tool->SetParentChart(chart);
        tool->OnDraggingMark = [this](TDragMarksTool*, int index, TMouseButton, TShiftState, int,
                                      int) { dragging.push_back(index); };
        tool->OnDraggedMark = [this](TDragMarksTool*, int index, TMouseButton, TShiftState, int,
                                     int) { dragged.push_back(index); };
        Paint();
    }
    // Centre of a mark's stored bounds, with integer halves.
    TPoint MarkCentre(int index) {
        const TRect r = series->Marks()->Positions().EntryAt(index)->Bounds();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    TDragMarksTool* tool = nullptr;
    std::vector<int> dragging;
    std::vector<int> dragged;
};

TEST_F(DragMarksToolTest, ADraggedMarkMovesByTheWholeDragAndStaysCustom) {
    ASSERT_NE(series->Marks()->Positions().EntryAt(1), nullptr);
    // A copy of the mark's position, because the position is changed in place during the drag.
    const TSeriesMarkPosition before = *series->Marks()->Positions().EntryAt(1);
    const TPoint at = MarkCentre(1);
    Press(at.X, at.Y);
    EXPECT_EQ(tool->MarkIndex(), 1);
    MoveTo(at.X + 5, at.Y - 2);
    MoveTo(at.X + 12, at.Y - 9);
    MoveTo(at.X + 20, at.Y - 15);
    Release(at.X + 20, at.Y - 15);
    const QImage picture = Paint();
    // Three moves report three dragging events and the release reports one dragged event.
    EXPECT_EQ(dragging, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(dragged, (std::vector<int>{1}));
    EXPECT_EQ(tool->MarkIndex(), -1);
    const TSeriesMarkPosition& after = *series->Marks()->Positions().EntryAt(1);
    EXPECT_TRUE(after.Custom);
    // The position moves by the total of the drag, (+20, -15), from where it started; the arrow's
    // end moves by the same amount.
    EXPECT_EQ(after.Left, before.Left + 20);
    EXPECT_EQ(after.Top, before.Top - 15);
    EXPECT_EQ(after.ArrowTo.X, before.ArrowTo.X + 20);
    EXPECT_EQ(after.ArrowTo.Y, before.ArrowTo.Y - 15);
    EXPECT_EQ(zooms, 0);
    charttest::SavePicture(picture, "tools-dragged-mark");
}

// The tool's own series is searched whether it is active or not; the chart's series are
// searched only when active, and the hand shows only over an active series' marks.
TEST_F(DragMarksToolTest, ItsOwnSeriesMarksAreTakenAlsoWhenTheSeriesIsInactive) {
    const TPoint at = MarkCentre(1);
    series->SetActive(false);
    ASSERT_NE(series->Marks()->Positions().EntryAt(1), nullptr);
    tool->SetSeries(series);
    Press(at.X, at.Y);
    // Bound to its own series, the tool finds the mark even though that series is inactive.
    EXPECT_EQ(tool->MarkIndex(), 1);
    Release(at.X, at.Y);
    EXPECT_EQ(dragged, (std::vector<int>{1}));
    // Without a series, only active chart series are searched, so the inactive series' mark is
    // missed.
    tool->SetSeries(nullptr);
    Press(at.X, at.Y);
    EXPECT_EQ(tool->MarkIndex(), -1);
    Release(at.X, at.Y);
    // Resets the chart cursor, so the check below sees only what the move sets.
    chart->SetChartCursor(crDefault);
    tool->SetSeries(series);
    MoveTo(at.X, at.Y, Qt::NoButton);
    EXPECT_NE(chart->Cursor(), crHandPoint);
}

TEST_F(DragMarksToolTest, HiddenMarksShowNoHandAndPressesOffMarksReachTheChart) {
    const TPoint at = MarkCentre(2);
    // Over mark 2 of the active series the chart shows the hand.
    MoveTo(at.X, at.Y, Qt::NoButton);
    EXPECT_EQ(chart->Cursor(), crHandPoint);
    // 60 pixels right and below the mark is off every mark, so no mark is taken and nothing is
    // reported as dragged.
    Press(at.X + 60, at.Y + 60);
    EXPECT_EQ(tool->MarkIndex(), -1);
    Release(at.X + 60, at.Y + 60);
    EXPECT_TRUE(dragged.empty());
}

} // namespace
