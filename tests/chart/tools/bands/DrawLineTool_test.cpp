/*
 * Tests the draw-line tool through the tool fixture's simulated presses, moves and releases on a
 * chart. The tests cover adding items, hit tests by shape and tolerance, selection and its veto,
 * dragging handles or whole items, repaint counts, cursors, streaming of item pens, and taking
 * away the shape being drawn. The fixture creates the tool on the form, attaches it to the chart,
 * and counts its new-line, select, drag and dragged events before painting once. Items hold axis
 * values, not pixels, so their handles are placed by the axes as laid out by the latest paint.
 */
#include "chart/core/ChartAxis.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/tools/DrawLineTool.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Cursors.h"
#include "tests/chart/support/ChartTestSupport.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <memory>
#include <string>

namespace {

using charttest::PixelAt;
using tooltest::DifferingPixels;

class DrawLineToolTest : public tooltest::ToolChartFixture {
protected:
    void SetUp() override {
        ToolChartFixture::SetUp();
        tool = new TDrawLineTool(form);
        tool->SetParentChart(chart);
        // The new line is told while the tool is still drawing it, and already selected when
        // new lines are.
        tool->OnNewLine = [this](TObject*) {
            ++newLines;
            EXPECT_TRUE(tool->Drawing());
            // Only when SelectNewLines is on must the new line already be selected, and it must be
            // the last one in the list.
            if (tool->SelectNewLines()) {
                EXPECT_EQ(tool->Selected(), tool->Lines()->Line(tool->Lines()->Count() - 1));
            }
        };
        tool->OnSelect = [this](TObject*) { ++selects; };
        tool->OnDragLine = [this](TObject*) { ++drags; };
        tool->OnDraggedLine = [this](TObject*) { ++dragged; };
        Paint();
    }
    // An item from pixel p0 to pixel p1.
    TDrawLine* AddItem(TPoint p0, TPoint p1, TDrawLineStyle style = dlLine) {
        TDrawLine* line = tool->Lines()->AddLine();
        double x = 0, y = 0;
        tool->ValuesOf(p0, x, y);
        line->SetX0(x);
        line->SetY0(y);
        tool->ValuesOf(p1, x, y);
        line->SetX1(x);
        line->SetY1(y);
        line->SetStyle(style);
        return line;
    }
    // The midpoint gives the tool two moves before the release; the dragging test counts two
    // OnDragLine events from this.
    void Drag(TPoint from, TPoint to) {
        Press(from.X, from.Y);
        MoveTo((from.X + to.X) / 2, (from.Y + to.Y) / 2);
        MoveTo(to.X, to.Y);
        Release(to.X, to.Y);
    }

    TDrawLineTool* tool = nullptr;
    int newLines = 0;
    int selects = 0;
    int drags = 0;
    int dragged = 0;
};

bool SamePoint(TPoint a, TPoint b) {
    return a.X == b.X && a.Y == b.Y;
}

TEST_F(DrawLineToolTest, DraggingOnEmptySpaceAddsAnItemInAxisValues) {
    // A drag over empty space adds one dlLine item running from the press pixel to the release
    // pixel.
    Drag({100, 80}, {200, 150});
    ASSERT_EQ(tool->Lines()->Count(), 1);
    TDrawLine* line = tool->Lines()->Line(0);
    EXPECT_TRUE(SamePoint(line->StartHandle(), {100, 80}));
    EXPECT_TRUE(SamePoint(line->EndHandle(), {200, 150}));
    EXPECT_DOUBLE_EQ(line->X0(), chart->BottomAxis()->PixelToValue(100));
    EXPECT_DOUBLE_EQ(line->Y1(), chart->LeftAxis()->PixelToValue(150));
    EXPECT_EQ(line->Style(), dlLine);
    EXPECT_EQ(tool->Selected(), line);
    EXPECT_EQ(newLines, 1);
    EXPECT_FALSE(tool->Drawing());
    // A handler that raises (a silent abort here) still ends the drawing.
    tool->OnNewLine = [](TObject*) { Abort(); };
    Drag({20, 20}, {60, 60});
    // The second item is still added even though the handler aborted.
    EXPECT_EQ(tool->Lines()->Count(), 2);
    EXPECT_FALSE(tool->Drawing());
    // The item follows the axes.
    chart->BottomAxis()->SetMinMax(0, 20);
    Paint();
    EXPECT_EQ(line->StartHandle().X, chart->BottomAxis()->PixelOf(line->X0()));
    EXPECT_NE(line->StartHandle().X, 100);
}

TEST_F(DrawLineToolTest, APressWithoutADistanceAddsNothing) {
    struct Case {
        const char* what;
        bool enableDraw;
        bool moveAway;
    };
    // No case leaves a distance to draw: either the release is back at the press pixel, or drawing
    // is off, so even a release 60 by 50 pixels away adds nothing.
    const Case cases[] = {
        {"press and release at one pixel", true, false},
        {"moved away and back", true, true},
        {"drawing switched off", false, true},
    };
    for (const Case& c : cases) {
        // newLines is never reset, so each case also checks that no earlier case fired OnNewLine.
        tool->SetEnableDraw(c.enableDraw);
        Press(120, 90);
        if (c.moveAway) {
            MoveTo(180, 140);
            if (c.enableDraw)
                MoveTo(120, 90);
        }
        Release(c.enableDraw ? 120 : 180, c.enableDraw ? 90 : 140);
        EXPECT_EQ(tool->Lines()->Count(), 0) << c.what;
        EXPECT_EQ(newLines, 0) << c.what;
        EXPECT_FALSE(tool->Drawing()) << c.what;
    }
}

TEST_F(DrawLineToolTest, HitsFollowTheShapeAndTheTolerance) {
    TDrawLine* line = AddItem({100, 100}, {200, 100});
    TDrawLine* pair = AddItem({100, 150}, {200, 190}, dlHorizParallel);
    TDrawLine* box = AddItem({250, 60}, {330, 120}, dlRectangle);
    TDrawLine* oval = AddItem({250, 150}, {330, 210}, dlEllipse);
    // The slanted line falls 165 pixels over 198, so at x 240 (138 past its start) it is at 235 -
    // 115 = 120, the point the cases hit.
    TDrawLine* slanted = AddItem({102, 235}, {300, 70});
    struct Case {
        const char* what;
        const TDrawLine* item;
        TPoint p;
        int tolerance;
        int part;
        bool hit;
    };
    // The cases show a 3-pixel handle square, inclusive rectangle edges, a line hit only up to its
    // end even with tolerance 2, and an ellipse hit at (252,152), near its box corner.
    const Case cases[] = {
        {"on the line", line, {150, 100}, 0, dpShape, true},
        {"a pixel off the line", line, {150, 101}, 0, dpShape, false},
        {"a pixel off, tolerance 1", line, {150, 101}, 1, dpShape, true},
        {"on a slanted line", slanted, {240, 120}, 0, dpShape, true},
        {"a pixel off a slanted line", slanted, {240, 121}, 0, dpShape, false},
        {"beyond the end", line, {203, 100}, 2, dpShape, false},
        {"on the second parallel", pair, {160, 190}, 0, dpShape, true},
        {"between the parallels", pair, {160, 170}, 0, dpShape, false},
        {"inside the rectangle", box, {290, 90}, 0, dpShape, true},
        {"on the rectangle's edge", box, {330, 120}, 0, dpShape, true},
        {"outside the rectangle", box, {331, 90}, 0, dpShape, false},
        {"inside the ellipse's box", oval, {252, 152}, 0, dpShape, true},
        {"start handle", line, {103, 97}, 0, dpStart, true},
        {"beside the start handle", line, {104, 100}, 0, dpStart, false},
        {"end handle", line, {197, 103}, 0, dpEnd, true},
        {"the end is not the start handle", line, {200, 100}, 0, dpStart, false},
    };
    // part picks whether the shape, the start handle or the end handle is tested.
    for (const Case& c : cases)
        EXPECT_EQ(tool->HitItem(c.item, c.p, c.tolerance, c.part), c.hit) << c.what;
}

TEST_F(DrawLineToolTest, TheSelectedItemWinsAnOverlapElseTheEarliest) {
    TDrawLine* first = AddItem({100, 80}, {250, 200}, dlRectangle);
    TDrawLine* second = AddItem({150, 120}, {300, 220}, dlRectangle);
    // The two rectangles overlap around (200,150); with nothing selected ItemAt answers the
    // earlier one.
    EXPECT_EQ(tool->ItemAt(200, 150), first);
    // (280,210) lies only inside the second rectangle, so this click selects it.
    Press(280, 210);
    Release(280, 210);
    EXPECT_EQ(tool->Selected(), second);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(tool->ItemAt(200, 150), second);
    // (298,218) is beside the second rectangle's end corner, where its handle is drawn black while
    // it is selected.
    EXPECT_EQ(PixelAt(Paint(), 298, 218), clBlack);
    // A press on empty space clears the selection, and its handles go.
    Press(60, 250);
    Release(60, 250);
    EXPECT_EQ(tool->Selected(), nullptr);
    EXPECT_NE(PixelAt(Paint(), 298, 218), clBlack);
    EXPECT_EQ(tool->ItemAt(200, 150), first);
}

TEST_F(DrawLineToolTest, ARefusedItemIsNeitherSelectedNorDragged) {
    TDrawLine* kept = AddItem({100, 80}, {180, 120});
    TDrawLine* refused = AddItem({100, 180}, {250, 180});
    // (140,100) is the midpoint of kept's line, so kept is selected before the veto handler
    // exists.
    Press(140, 100);
    Release(140, 100);
    ASSERT_EQ(tool->Selected(), kept);
    ASSERT_EQ(selects, 1);
    int asked = 0;
    tool->OnSelecting = [&](TDrawLineTool*, TDrawLine* line, bool& allow) {
        ++asked;
        allow = line != refused;
    };
    const double keptValues[] = {kept->X0(), kept->Y0(), kept->X1(), kept->Y1()};
    const double refusedValues[] = {refused->X0(), refused->Y0(), refused->X1(), refused->Y1()};
    // The press lands on refused's horizontal line at y 180; the handler is asked once and
    // refuses, so the selection, both items' values and the item count stay as they were.
    Drag({175, 180}, {215, 230});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tool->Selected(), kept);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(dragged, 0);
    EXPECT_EQ(tool->Lines()->Count(), 2);
    const double keptAfter[] = {kept->X0(), kept->Y0(), kept->X1(), kept->Y1()};
    const double refusedAfter[] = {refused->X0(), refused->Y0(), refused->X1(), refused->Y1()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(keptAfter[i], keptValues[i]) << i;
        EXPECT_DOUBLE_EQ(refusedAfter[i], refusedValues[i]) << i;
    }
}

TEST_F(DrawLineToolTest, DraggingAHandleOrTheWholeItemMovesWhatItHolds) {
    struct Case {
        const char* what;
        TPoint press;
        bool startMoves, endMoves;
    };
    const Case cases[] = {
        {"start handle", {100, 80}, true, false},
        {"end handle", {200, 160}, false, true},
        {"the line itself", {150, 120}, true, true},
    };
    // Each case rebuilds one item from (100,80) to (200,160), selects it by clicking its midpoint,
    // then drags by (30,20) from the case's press point.
    for (const Case& c : cases) {
        tool->Lines()->Clear();
        TDrawLine* line = AddItem({100, 80}, {200, 160});
        Press(150, 120);
        Release(150, 120);
        ASSERT_EQ(tool->Selected(), line) << c.what;
        drags = dragged = 0;
        const double x0 = line->X0(), y0 = line->Y0(), x1 = line->X1(), y1 = line->Y1();
        Drag(c.press, {c.press.X + 30, c.press.Y + 20});
        // An end counts as moved only if both its coordinates changed; an end that should stay
        // must keep its exact values.
        EXPECT_EQ(line->X0() != x0 && line->Y0() != y0, c.startMoves) << c.what;
        EXPECT_EQ(line->X1() != x1 && line->Y1() != y1, c.endMoves) << c.what;
        if (!c.startMoves) {
            EXPECT_DOUBLE_EQ(line->X0(), x0) << c.what;
            EXPECT_DOUBLE_EQ(line->Y0(), y0) << c.what;
        }
        if (!c.endMoves) {
            EXPECT_DOUBLE_EQ(line->X1(), x1) << c.what;
            EXPECT_DOUBLE_EQ(line->Y1(), y1) << c.what;
        }
        if (c.startMoves) {
            // The start handle follows the drag: (100 + 30, 80 + 20).
            EXPECT_TRUE(SamePoint(line->StartHandle(), {130, 100})) << c.what;
        }
        // Drag's two moves give two OnDragLine events and its release gives one OnDraggedLine.
        EXPECT_EQ(drags, 2) << c.what;
        EXPECT_EQ(dragged, 1) << c.what;
    }
}

// OnDraggedLine tells of a drag that moved something: a click on an item after drawing a new
// line (whose moves are no drag of an item) or after an earlier drag tells nothing.
TEST_F(DrawLineToolTest, AClickThatMovesNothingIsNoDraggedLine) {
    // Drawing a new line is not a drag of an item, so dragged stays 0 even though the new line
    // ends up selected.
    Drag({100, 80}, {200, 160});
    ASSERT_EQ(tool->Lines()->Count(), 1);
    ASSERT_EQ(tool->Selected(), tool->Lines()->Line(0));
    EXPECT_EQ(dragged, 0);
    Press(150, 120);
    Release(150, 120);
    EXPECT_EQ(dragged, 0) << "a click on the line just drawn";
    Drag({150, 120}, {170, 130});
    EXPECT_EQ(dragged, 1) << "a drag of the line";
    Press(170, 130);
    Release(170, 130);
    EXPECT_EQ(dragged, 1) << "a click after that drag";
}

TEST_F(DrawLineToolTest, EachStepThatMovesAnItemRepaintsTheChart) {
    TDrawLine* line = AddItem({100, 80}, {200, 160});
    Press(150, 120);
    Release(150, 120);
    ASSERT_EQ(tool->Selected(), line);
    int drawings = 0;
    // OnAfterDraw counts full chart draws; the Paint right after it sets the baseline.
    chart->OnAfterDraw = [&](TObject*) { ++drawings; };
    Paint();
    const int before = drawings;
    // The press is on the selected item's end handle, so the move to (230,180) moves it and costs
    // one draw.
    Press(200, 160);
    MoveTo(230, 180);
    Paint();
    EXPECT_EQ(drawings, before + 1);
    // A move that leaves the item where it is changes nothing and draws nothing.
    MoveTo(230, 180);
    Paint();
    EXPECT_EQ(drawings, before + 1);
    Release(230, 180);
}

TEST_F(DrawLineToolTest, TheMouseShapeShowsHandlesAndItems) {
    AddItem({100, 80}, {200, 160});
    Press(150, 120);
    Release(150, 120);
    struct Case {
        TPoint at;
        TCursor expected;
    };
    // (101,81) is within the start handle at (100,80) and gives a cross, (150,120) on the line
    // gives a hand, and (300,60), away from the item, gives the default.
    const Case cases[] = {{{101, 81}, crCross}, {{150, 120}, crHandPoint}, {{300, 60}, crDefault}};
    for (const Case& c : cases) {
        // The cursor is reset first, so each case shows only what that move set.
        chart->SetCursor(crDefault);
        // With no button held, the move only hovers and changes nothing but the cursor.
        MoveTo(c.at.X, c.at.Y, Qt::NoButton);
        EXPECT_EQ(chart->Cursor(), c.expected) << c.at.X << "," << c.at.Y;
    }
}

TEST_F(DrawLineToolTest, SwitchingSelectionOffClearsIt) {
    AddItem({100, 80}, {200, 160});
    Press(150, 120);
    Release(150, 120);
    ASSERT_NE(tool->Selected(), nullptr);
    tool->SetEnableSelect(false);
    EXPECT_EQ(tool->Selected(), nullptr);
    // Freeing the selected item clears the selection too.
    tool->SetEnableSelect(true);
    Press(150, 120);
    Release(150, 120);
    ASSERT_NE(tool->Selected(), nullptr);
    tool->Lines()->Delete(0);
    EXPECT_EQ(tool->Selected(), nullptr);
    Repaint();
}

TEST_F(DrawLineToolTest, AnItemsPenIsWrittenOnlyWhenItHasOne) {
    // The names let ComponentToText write a description the reader can resolve, and FindComponent
    // later looks the tool up by its name.
    form->SetName("Form1");
    chart->SetName("Chart1");
    tool->SetName("DrawLine1");
    tool->Pen()->SetColor(clBlue);
    tool->Pen()->SetWidth(2);
    // plain has no pen of its own and draws with the tool's; own gets one by setting a width, and
    // its colour starts as the tool's blue.
    TDrawLine* plain = AddItem({100, 80}, {200, 160}, dlEllipse);
    TDrawLine* own = AddItem({120, 90}, {220, 170});
    own->Pen()->SetWidth(3);
    // An own pen holding the pen's defaults (black, width 1) keeps them, not the tool's.
    TDrawLine* black = AddItem({140, 100}, {240, 180});
    black->Pen()->SetColor(clBlack);
    black->Pen()->SetWidth(1);
    EXPECT_FALSE(plain->HasOwnPen());
    EXPECT_EQ(own->Pen()->Color(), clBlue);
    const std::string text = ComponentToText(form);
    // The text between the first and second "item" is plain's entry, which must have no Pen lines,
    // while own's entry must carry its width 3.
    const std::size_t first = text.find("item");
    const std::size_t second = text.find("item", first + 1);
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_EQ(text.substr(first, second - first).find("Pen"), std::string::npos) << text;
    EXPECT_NE(text.substr(second).find("Pen.Width = 3"), std::string::npos) << text;
    // Reading the text into a fresh form checks that the third item's own pen keeps black and
    // width 1 instead of the tool's blue and width 2.
    auto* read = new TForm(nullptr);
    ReadComponentDescription(ObjectTextToBinary(text), read);
    auto* readTool = dynamic_cast<TDrawLineTool*>(read->FindComponent("DrawLine1"));
    ASSERT_NE(readTool, nullptr);
    ASSERT_EQ(readTool->Lines()->Count(), 3);
    EXPECT_EQ(readTool->Lines()->Line(0)->Style(), dlEllipse);
    EXPECT_DOUBLE_EQ(readTool->Lines()->Line(0)->X1(), plain->X1());
    EXPECT_FALSE(readTool->Lines()->Line(0)->HasOwnPen());
    EXPECT_EQ(readTool->Lines()->Line(1)->DrawingPen()->Width(), 3);
    EXPECT_EQ(readTool->Lines()->Line(1)->DrawingPen()->Color(), clBlue);
    ASSERT_TRUE(readTool->Lines()->Line(2)->HasOwnPen());
    EXPECT_EQ(readTool->Lines()->Line(2)->DrawingPen()->Color(), clBlack);
    EXPECT_EQ(readTool->Lines()->Line(2)->DrawingPen()->Width(), 1);
    read->Free();
    // Assigned, an item takes the source's own pen or none.
    own->Assign(plain);
    EXPECT_FALSE(own->HasOwnPen());
    EXPECT_EQ(own->DrawingPen(), tool->Pen());
    EXPECT_EQ(own->Style(), dlEllipse);
}

TEST_F(DrawLineToolTest, TheShapeBeingDrawnIsTakenAwayExactly) {
    // The new item stays unselected, so the repaint after the release draws it without selection
    // handles, as during drawing.
    tool->SetSelectNewLines(false);
    for (bool view3D : {false, true}) {
        chart->SetView3D(view3D);
        for (TDrawLineStyle style :
             {dlLine, dlHorizParallel, dlVertParallel, dlRectangle, dlEllipse}) {
            tool->Lines()->Clear();
            tool->SetStyle(style);
            Repaint();
            Press(100, 70);
            // The shape first reaches (260,200) and is then pulled back to (220,170), so anything
            // left at the farther place would show as differing pixels.
            MoveTo(260, 200);
            MoveTo(220, 170);
            const QImage during = Paint();
            Release(220, 170);
            ASSERT_EQ(tool->Lines()->Count(), 1) << style;
            // The drawing from scratch shows the new item just as the window showed the shape
            // being drawn: the earlier places left nothing behind.
            EXPECT_EQ(DifferingPixels(during, Repaint()), 0) << style << (view3D ? " 3D" : "");
        }
    }
}

// Stands for a canvas that smooths its lines, which cannot draw them inverted.
class TSmoothingCanvas : public TPlotCanvas3D {};

// A draw canvas that smooths cannot draw the shape inverted, so while pressed the line is drawn in
// the pen's red, and it matches a full repaint.
TEST_F(DrawLineToolTest, ACanvasThatSmoothsIsDrawnAgainInThePensColour) {
    chart->ReplaceDrawCanvas(std::make_unique<TSmoothingCanvas>());
    tool->Pen()->SetColor(clRed);
    tool->Pen()->SetWidth(1);
    Repaint();
    Press(100, 120);
    MoveTo(300, 120);
    const QImage during = Paint();
    EXPECT_EQ(PixelAt(during, 200, 120), clRed);
    EXPECT_EQ(DifferingPixels(during, Repaint()), 0);
    Release(300, 120);
    // The release still adds the item, and a repaint shows it in red at the same pixel.
    EXPECT_EQ(tool->Lines()->Count(), 1);
    EXPECT_EQ(PixelAt(Repaint(), 200, 120), clRed);
}

} // namespace
