// Dragging the bar, Escape, the hot spot, cursors and the bar's pictures.
#include "SplitterTestSupport.h"

#include "controls/splitter/FrDragOutline.h"
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QWidget>

#include <map>

namespace {

using namespace splittertest;

class FrSplitterDragTest : public SplitterFixture {
protected:
    // The main window's upper splitter: panes above and below, the bar at y 100.
    TFrSplitter* VerticalWithHotSpot(THotSpotDirection direction) {
        TFrSplitter* s = MakeSplitter(400, 300, orVertical);
        s->SetHotSpotVisible(true);
        s->SetHotSpotDirection(direction);
        s->SetPositionAndRemember(100);
        return s;
    }
};

TEST_F(FrSplitterDragTest, DragMovesAnOutlineAndReleaseApplies) {
    TFrSplitter* s = MakeSplitter(400, 300, orVertical);
    s->SetLeft(10);
    s->SetPositionAndRemember(100);
    int changes = 0;
    s->OnChange = [&](TObject*) { ++changes; };
    FormFixture::PressAt(s, 50, 102);
    ASSERT_TRUE(s->Dragging());
    ASSERT_NE(s->DragOutline(), nullptr);
    EXPECT_EQ(s->DragOutline()->Parent(), form);
    EXPECT_EQ(s->DragOutline()->BoundsRect(), Rect(10, 100, 410, 104));
    DragTo(s, 50, 132);
    EXPECT_EQ(s->DragOutline()->BoundsRect(), Rect(10, 130, 410, 134));
    EXPECT_EQ(s->Position(), 100); // the bar waits for the release
    EXPECT_EQ(changes, 0);
    FormFixture::ReleaseAt(s, 50, 132);
    EXPECT_FALSE(s->Dragging());
    EXPECT_EQ(s->DragOutline(), nullptr);
    EXPECT_EQ(s->Position(), 130);
    EXPECT_EQ(s->ManualPosition(), 130);
    EXPECT_EQ(s->LowerRightPane()->Top(), 134);
    EXPECT_EQ(changes, 1);
}

// A press is tested where the pointer is: a press message whose point lies off the bar starts a
// drag while the pointer is on the bar, and the other way round none.
TEST_F(FrSplitterDragTest, PressIsTestedWhereThePointerIs) {
    TFrSplitter* s = MakeSplitter(400, 300, orVertical);
    s->SetPositionAndRemember(100);
    auto pressAt = [s](TPoint pointer, TPoint message) {
        QCursor::setPos(s->Handle()->mapToGlobal(QPoint(pointer.X, pointer.Y)));
        s->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(message.X, message.Y));
        const bool dragging = s->Dragging();
        s->Perform(WM_LBUTTONUP, 0, MakeLParam(pointer.X, pointer.Y));
        return dragging;
    };
    EXPECT_TRUE(pressAt({50, 102}, {50, 20}));
    EXPECT_FALSE(pressAt({50, 20}, {50, 102}));
}

TEST_F(FrSplitterDragTest, RealTimeDragMovesTheBarItself) {
    TFrSplitter* s = MakeSplitter(400, 300);
    s->SetRealTimeDrag(true);
    FormFixture::PressAt(s, 101, 50);
    EXPECT_EQ(s->DragOutline(), nullptr);
    DragTo(s, 141, 50);
    EXPECT_EQ(s->Position(), 140);
    FormFixture::ReleaseAt(s, 141, 50);
    EXPECT_EQ(s->Position(), 140);
}

TEST_F(FrSplitterDragTest, EscapeCancelsTheDragAndFreesTheOutline) {
    TFrSplitter* s = MakeSplitter(400, 300, orVertical);
    s->SetPositionAndRemember(100);
    FormFixture::PressAt(s, 50, 102);
    DragTo(s, 50, 132);
    SendKey(s->Handle(), Qt::Key_Escape);
    EXPECT_FALSE(s->Dragging());
    EXPECT_EQ(s->DragOutline(), nullptr);
    EXPECT_EQ(s->Position(), 100);
    // The release that follows changes nothing.
    FormFixture::ReleaseAt(s, 50, 132);
    EXPECT_EQ(s->Position(), 100);
}

// Escape ends a drag begun on the hot spot but leaves the press noted: the release that follows on
// the hot spot still closes the pane, with one OnHotSpotClick; one off the hot spot does nothing.
TEST_F(FrSplitterDragTest, EscapeDuringAPressOnTheHotSpotLeavesTheReleaseItsClick) {
    TFrSplitter* s = VerticalWithHotSpot(hsdMin);
    int clicks = 0;
    s->OnHotSpotClick = [&](TObject*) { ++clicks; };
    FormFixture::PressAt(s, 200, 103);
    ASSERT_TRUE(s->Dragging());
    SendKey(s->Handle(), Qt::Key_Escape);
    EXPECT_FALSE(s->Dragging());
    EXPECT_EQ(s->DragOutline(), nullptr);
    EXPECT_EQ(s->Position(), 100);
    FormFixture::ReleaseAt(s, 200, 103);
    EXPECT_TRUE(s->HotSpotClosed());
    EXPECT_EQ(s->Position(), 0);
    EXPECT_EQ(clicks, 1);

    // Pressed on the hot spot again (now at the top), Escape, and let go on the bar beside it.
    FormFixture::PressAt(s, 200, 3);
    SendKey(s->Handle(), Qt::Key_Escape);
    FormFixture::ReleaseAt(s, 50, 3);
    EXPECT_TRUE(s->HotSpotClosed());
    EXPECT_EQ(s->Position(), 0);
    EXPECT_EQ(clicks, 1);
    // That release ended the press: a release on the hot spot without a press toggles nothing.
    FormFixture::ReleaseAt(s, 200, 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrSplitterDragTest, RefusedPositionKeepsTheOutlineWhereItIs) {
    TFrSplitter* s = MakeSplitter(400, 300, orVertical);
    s->SetPositionAndRemember(100);
    s->OnChanging = [](TObject*, int newPos, bool& allow) { allow = newPos < 120; };
    FormFixture::PressAt(s, 50, 102);
    DragTo(s, 50, 112);
    EXPECT_EQ(s->DragOutline()->Top(), 110);
    DragTo(s, 50, 152);
    EXPECT_EQ(s->DragOutline()->Top(), 110);
    FormFixture::ReleaseAt(s, 50, 152);
    EXPECT_EQ(s->Position(), 110);
}

TEST_F(FrSplitterDragTest, HotSpotOfBothDirectionsClosesTowardsTheHalfClicked) {
    TFrSplitter* s = VerticalWithHotSpot(hsdBoth);
    EXPECT_EQ(s->HotSpotRect(), Rect(120, 100, 280, 107));
    int clicks = 0;
    s->OnHotSpotClick = [&](TObject*) { ++clicks; };
    FormFixture::ClickAt(s, 150, 103); // the left half
    EXPECT_EQ(s->Position(), 0);
    EXPECT_TRUE(s->HotSpotClosed());
    EXPECT_TRUE(s->HotSpotClosedToMin());
    EXPECT_EQ(s->HotSpotPosition(), 100);
    EXPECT_EQ(clicks, 1);
    FormFixture::ClickAt(s, 250, 3); // anywhere on the hot spot, now at the top
    EXPECT_EQ(s->Position(), 100);
    EXPECT_FALSE(s->HotSpotClosed());
    FormFixture::ClickAt(s, 250, 103); // the right half
    EXPECT_TRUE(s->HotSpotClosedToMax());
    EXPECT_EQ(s->Position(), 293);
    EXPECT_EQ(clicks, 3);
}

TEST_F(FrSplitterDragTest, HotSpotTowardsTheMaximumStaysThereThroughAResize) {
    TFrSplitter* s = VerticalWithHotSpot(hsdMax);
    s->SetMarginMax(50);
    FormFixture::ClickAt(s, 200, 103);
    EXPECT_EQ(s->Position(), 293); // size - bar - borders: the margins are ignored while closed
    s->SetHeight(400);
    EXPECT_EQ(s->Position(), 393);
    FormFixture::ClickAt(s, 200, 396);
    EXPECT_EQ(s->Position(), 100);
}

TEST_F(FrSplitterDragTest, PressOnTheHotSpotThenDragIsAnOrdinaryDrag) {
    TFrSplitter* s = VerticalWithHotSpot(hsdMin);
    FormFixture::ClickAt(s, 200, 103);
    ASSERT_TRUE(s->HotSpotClosed());
    FormFixture::PressAt(s, 200, 3);
    DragTo(s, 200, 33);
    FormFixture::ReleaseAt(s, 200, 33);
    EXPECT_EQ(s->Position(), 30);
    EXPECT_FALSE(s->HotSpotClosed());
    EXPECT_FALSE(s->HotSpotClosedToMin());
}

TEST_F(FrSplitterDragTest, LockedBarOnlyAnswersTheHotSpot) {
    TFrSplitter* s = VerticalWithHotSpot(hsdMin);
    s->SetLockBar(true);
    FormFixture::PressAt(s, 50, 103);
    EXPECT_FALSE(s->Dragging());
    DragTo(s, 50, 150);
    FormFixture::ReleaseAt(s, 50, 150);
    EXPECT_EQ(s->Position(), 100);
    EXPECT_EQ(s->ShownCursorShape(), crDefault);
    FormFixture::ClickAt(s, 200, 103);
    EXPECT_EQ(s->Position(), 0);
}

// The bar shows the split shape, the hot spot the hand, and off the bar the splitter's own
// Cursor shows again: the shapes are what the pointer shows, never the Cursor property (which a
// program sets and a description stores).
TEST_F(FrSplitterDragTest, CursorsOverTheBarAndTheHotSpot) {
    TFrSplitter* s = VerticalWithHotSpot(hsdMin);
    s->SetCursor(crHelp);
    const struct {
        int x, y;
        TCursor shown;
        Qt::CursorShape qt;
    } cases[] = {{50, 103, crVSplit, Qt::SplitVCursor},
                 {200, 103, crHandPoint, Qt::PointingHandCursor},
                 {50, 20, crHelp, Qt::WhatsThisCursor},
                 {50, 103, crVSplit, Qt::SplitVCursor},
                 {50, 200, crHelp, Qt::WhatsThisCursor}};
    for (const auto& c : cases) {
        DragTo(s, c.x, c.y);
        EXPECT_EQ(s->ShownCursorShape(), c.shown) << c.x << "," << c.y;
        EXPECT_EQ(s->Handle()->cursor().shape(), c.qt) << c.x << "," << c.y;
        EXPECT_EQ(s->Cursor(), crHelp);
    }
    DragTo(s, 200, 103);
    EXPECT_TRUE(s->HotSpotHighlighted());
    DragTo(s, 50, 103);
    EXPECT_FALSE(s->HotSpotHighlighted());
    // The splitter does not publish Cursor: no shape shown over the bar reaches its description.
    const std::string text = ComponentToText(s);
    EXPECT_EQ(text.find("Cursor"), std::string::npos) << text;
    s->SetCursor(crDefault);
    s->SetOrientation(orHorizontal);
    DragTo(s, s->BarRect().Left + 1, 10);
    EXPECT_EQ(s->ShownCursorShape(), crHSplit);
    DragTo(s, s->BarRect().Left + 20, 10);
    EXPECT_EQ(s->ShownCursorShape(), crDefault);
    EXPECT_FALSE(s->Handle()->testAttribute(Qt::WA_SetCursor));
}

// A layout draws the hot spot plain, though the pointer stays on it; the tracking highlights it
// again only once the pointer has left it and come back.
TEST_F(FrSplitterDragTest, ALayoutDrawsTheHotSpotPlain) {
    TFrSplitter* s = VerticalWithHotSpot(hsdMin);
    DragTo(s, 200, 103);
    ASSERT_TRUE(s->HotSpotHighlighted());
    s->SetSplitterWidth(8);
    const TRect spot = s->HotSpotRect();
    ASSERT_TRUE(spot.Left <= 200 && 200 < spot.Right && spot.Top <= 103 && 103 < spot.Bottom);
    EXPECT_FALSE(s->HotSpotHighlighted());
    DragTo(s, 201, 103);
    EXPECT_FALSE(s->HotSpotHighlighted());
    DragTo(s, 50, 103);
    DragTo(s, 200, 103);
    EXPECT_TRUE(s->HotSpotHighlighted());
}

TEST_F(FrSplitterDragTest, MouseOverAPaneReachesTheSplitter) {
    TFrSplitter* s = MakeSplitter(400, 300);
    s->SetPosition(100);
    TPoint seen{-1, -1};
    s->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { seen = {x, y}; };
    FormFixture::PressAt(s->LowerRightPane(), 10, 20);
    EXPECT_EQ(seen.X, 114);
    EXPECT_EQ(seen.Y, 20);
    FormFixture::ReleaseAt(s->LowerRightPane(), 10, 20);
    // A pane being designed keeps the mouse for itself.
    s->SetDesigning(true);
    seen = {-1, -1};
    TPoint paneSaw{-1, -1};
    s->LowerRightPane()->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        paneSaw = {x, y};
    };
    FormFixture::PressAt(s->LowerRightPane(), 10, 20);
    EXPECT_EQ(seen.X, -1);
    EXPECT_EQ(paneSaw.X, 10);
    EXPECT_EQ(paneSaw.Y, 20);
    FormFixture::ReleaseAt(s->LowerRightPane(), 10, 20);
}

// A splitter being designed is dragged without taking the focus; at run time a press on the bar
// focuses it (unless the drag moves the bar itself).
TEST_F(FrSplitterDragTest, DesignedSplitterTakesNoFocus) {
    for (const bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designing" : "at run time");
        TFrSplitter* s = MakeSplitter(400, 300);
        s->SetTabStop(true);
        s->SetPosition(100);
        s->SetDesigning(designing);
        form->SetActiveControl(nullptr);
        FormFixture::PressAt(s, 101, 50);
        EXPECT_TRUE(s->Dragging());
        EXPECT_EQ(form->ActiveControl() == s, !designing);
        FormFixture::ReleaseAt(s, 101, 50);
        s->Free();
    }
}

// ---- pictures -----------------------------------------------------------------------------------

TEST_F(FrSplitterDragTest, GroovedBarHasTwoStripsMeetingInTheMiddle) {
    TFrSplitter* s = MakeSplitter(200, 200, orVertical);
    s->SetSplitterStyle(ssGroove);
    s->SetSplitterWidth(7);
    s->SetPosition(100);
    QImage image = Grab(s);
    const std::map<char, TColor> legend = {
        {'s', clBtnShadow}, {'h', clBtnHighlight}, {'f', clBtnFace}};
    // Rows 100..106 at x 50: each strip an fsStatus frame, shadow above and highlight below.
    const char* expected = "s\nf\nh\ns\nf\nh\nf";
    EXPECT_EQ(controlstest::PictureMismatch(image, 50, 100, expected, legend), "");
    controlstest::SnapshotOf(image);
}

TEST_F(FrSplitterDragTest, HotSpotFrameArrowsAndDots) {
    TFrSplitter* s = VerticalWithHotSpot(hsdMin);
    s->SetHotSpotDotColor(clRed);
    s->SetHotSpotFrameColor(clBlue);
    QImage image = Grab(s);
    EXPECT_EQ(At(image, 120, 103), ColorToRGB(clBlue));
    EXPECT_EQ(At(image, 279, 103), ColorToRGB(clBlue));
    EXPECT_EQ(At(image, 200, 100), ColorToRGB(clBlue));
    EXPECT_EQ(At(image, 119, 103), ColorToRGB(clBtnFace)); // the bar outside the hot spot
    // Both arrows point up while the hot spot is open: tip row 102, base row 104.
    const std::map<char, TColor> legend = {{'r', clRed}, {'.', clBtnFace}};
    const char* arrow = "..r..\n.rrr.\nrrrrr";
    EXPECT_EQ(controlstest::PictureMismatch(image, 128, 102, arrow, legend), "");
    EXPECT_EQ(controlstest::PictureMismatch(image, 267, 102, arrow, legend), "");
    // Dots every 3 pixels on the middle row from 15 pixels in: (160 - 32) div 3 + 1 of them.
    const std::vector<int> runs = controlstest::RowRunsOf(image, 103, 133, 267, clRed);
    EXPECT_EQ(runs.size(), 43u);
    EXPECT_EQ(At(image, 135, 103), ColorToRGB(clRed));
    EXPECT_EQ(At(image, 136, 103), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(image, 261, 103), ColorToRGB(clRed));
    controlstest::SnapshotOf(image, "-open");

    // Closed, the arrows turn down.
    FormFixture::ClickAt(s, 200, 103);
    image = Grab(s);
    const char* down = "rrrrr\n.rrr.\n..r..";
    const TRect hs = s->HotSpotRect();
    EXPECT_EQ(controlstest::PictureMismatch(image, hs.Left + 8, hs.Top + 2, down, legend), "");
    controlstest::SnapshotOf(image, "-closed");
}

// Short hot spots get the dots their length gives, (length - 32) div 3 + 1 with the division
// rounding toward zero: one for 30 pixels, none for 28. On the middle row the two arrows show
// too, one run each.
TEST_F(FrSplitterDragTest, ShortHotSpotsGetTheDotsTheirLengthGives) {
    const struct {
        int length; // the bar is 100 pixels long, so the percent is the length
        unsigned dots;
    } cases[] = {{26, 0}, {28, 0}, {30, 1}, {34, 1}, {38, 3}};
    for (const auto& c : cases) {
        TFrSplitter* s = MakeSplitter(100, 300, orVertical);
        s->SetHotSpotVisible(true);
        s->SetHotSpotSizePercent(c.length);
        s->SetPosition(100);
        s->SetHotSpotDotColor(clRed);
        const QImage image = Grab(s);
        const TRect hs = s->HotSpotRect();
        ASSERT_EQ(hs.Width(), c.length);
        const std::vector<int> runs = controlstest::RowRunsOf(image, 103, hs.Left, hs.Right, clRed);
        EXPECT_EQ(runs.size(), c.dots + 2) << c.length;
        if (c.dots > 0) {
            EXPECT_EQ(At(image, hs.Left + 15, 103), ColorToRGB(clRed)) << c.length;
        }
        s->Free();
    }
}

// While designed, a pane without frames shows a grey hatch over its client area, forward
// diagonals in a splitter of panes above and below, backward ones in one of panes side by side;
// the splitter's first child (the upper-left pane) shows a dotted black frame as well. At run
// time, or with a frame, the pane shows its colour only.
TEST_F(FrSplitterDragTest, DesignedPanesShowTheirMarks) {
    const TColor gray = 0x808080;
    for (const TOrientation orientation : {orVertical, orHorizontal}) {
        SCOPED_TRACE(orientation == orVertical ? "vertical" : "horizontal");
        TFrSplitter* s = MakeSplitter(120, 80, orientation);
        s->SetPosition(40);
        s->SetDesigning(true);
        TFrSplitterPane* upper = s->UpperLeftPane();
        TFrSplitterPane* lower = s->LowerRightPane();
        const QImage first = Grab(upper), second = Grab(lower);
        controlstest::SnapshotOf(Grab(s), orientation == orVertical ? "-vertical" : "-horizontal");
        // The hatch: one grey pixel in every eight along a row, running down-right (forward)
        // or down-left (backward) from row to row.
        const int y = 5;
        int x = 10;
        while (x < 18 && At(second, x, y) != gray)
            ++x;
        ASSERT_EQ(At(second, x, y), gray);
        const int step = orientation == orVertical ? 1 : -1; // where the next row's pixel is
        EXPECT_EQ(At(second, x + step, y + 1), gray);
        EXPECT_NE(At(second, x - step, y + 1), gray);
        int grey = 0;
        for (int i = 0; i < 8; ++i)
            grey += At(second, x + i, y) == gray ? 1 : 0;
        EXPECT_EQ(grey, 1);
        // The dotted frame on the first pane's edge, none on the second's.
        int black = 0;
        for (int i = 0; i < first.width(); ++i)
            black += At(first, i, 0) == clBlack ? 1 : 0;
        EXPECT_GT(black, first.width() / 4);
        EXPECT_LT(black, first.width());
        for (int i = 0; i < second.width(); ++i)
            EXPECT_NE(At(second, i, 0), clBlack) << i;
        // A pane with a frame shows no hatch.
        lower->SetBorderOuter(fsFlat);
        const QImage framed = Grab(lower);
        int hatched = 0;
        for (int i = 2; i < framed.width() - 2; ++i)
            hatched += At(framed, i, 5) == gray ? 1 : 0;
        EXPECT_EQ(hatched, 0);
        lower->SetBorderOuter(fsNone);
        s->SetDesigning(false);
        EXPECT_EQ(At(Grab(lower), x, y), ColorToRGB(clBtnFace));
        s->Free();
    }
}

// SelectedPane changed while designing repaints both panes and lays them out again; at run time
// it is only kept.
TEST_F(FrSplitterDragTest, SelectedPaneWhileDesigning) {
    TFrSplitter* s = MakeSplitter(400, 300);
    s->SetPosition(100);
    // A pane moved by hand stays where it is until the panes are laid out again.
    s->LowerRightPane()->SetBounds(0, 0, 10, 10);
    s->SetSelectedPane(spLowerRight);
    EXPECT_EQ(s->SelectedPane(), spLowerRight);
    EXPECT_EQ(s->LowerRightPane()->Left(), 0);
    s->SetDesigning(true);
    s->SetSelectedPane(spUpperLeft);
    EXPECT_EQ(s->SelectedPane(), spUpperLeft);
    EXPECT_EQ(s->LowerRightPane()->BoundsRect(), Rect(104, 0, 400, 300));
}

} // namespace
