#include "ContainersTestSupport.h"

#include "controls/containers/FrGroupBox.h"
#include "controls/containers/FrPanel.h"
#include "controls/containers/FrStatusPane.h"
#include "controls/paint/FrColors.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Menus.h"
#include "platform/rtl/Registry.h"
#include "tests/controls/support/PaintedRegion.h"
#include "tests/support/TestTempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QWidget>

namespace {

using namespace containerstest;

class FrPanelTest : public ContainerFixture {
protected:
    TFrPanel* MakePanel(int width, int height) {
        auto* p = Make<TFrPanel>();
        p->SetBounds(10, 10, width, height);
        return p;
    }
    // A plain child panel of its parent, aligned to fill its client area.
    TFrPanel* ClientChild(TFrPanel* parent) {
        auto* child = new TFrPanel(form);
        child->SetParent(parent);
        child->SetBorderOuter(fsNone);
        child->SetAlign(alClient);
        return child;
    }
};

TEST_F(FrPanelTest, DefaultRaisedFrameAndClientChild) {
    TFrPanel* panel = MakePanel(40, 30);
    TFrPanel* child = ClientChild(panel);
    child->SetColor(clRed);
    EXPECT_EQ(child->BoundsRect(), Rect(2, 2, 38, 28));

    QImage image = Grab(panel);
    EXPECT_EQ(At(image, 0, 0), ColorToRGB(cl3DLight));
    EXPECT_EQ(At(image, 39, 0), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(At(image, 1, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(image, 38, 28), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(image, 2, 2), ColorToRGB(clRed)); // the child covers the client area
    EXPECT_EQ(At(image, 37, 27), ColorToRGB(clRed));
    Snapshot(image);
}

struct ChildAreaCase {
    const char* name;
    TFrameStyleEx outer, inner;
    TSides sides;
    int bevelWidth, borderWidth;
    TRect expected; // of an alClient child in an 80 x 60 panel
};

TEST_F(FrPanelTest, ChildAreaFollowsFramesSidesAndBorder) {
    const ChildAreaCase cases[] = {
        {"raised all sides", fsRaised, fsNone, AllSides, 1, 0, Rect(2, 2, 78, 58)},
        {"raised top only", fsRaised, fsNone, TSides{sdTop}, 1, 0, Rect(0, 2, 80, 60)},
        {"status, bevel 3", fsStatus, fsNone, AllSides, 3, 0, Rect(3, 3, 77, 57)},
        {"flat outer, lowered inner", fsFlat, fsLowered, AllSides, 1, 0, Rect(3, 3, 77, 57)},
        {"raised with border 4", fsRaised, fsNone, AllSides, 1, 4, Rect(6, 6, 74, 54)},
        {"none, border left and bottom", fsNone, fsGroove, TSides{sdLeft, sdBottom}, 1, 1,
         Rect(3, 1, 79, 57)},
    };
    for (const ChildAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFrPanel* panel = MakePanel(80, 60);
        TFrPanel* child = ClientChild(panel);
        panel->SetBorderOuter(c.outer);
        panel->SetBorderInner(c.inner);
        panel->SetBorderSides(c.sides);
        panel->SetBevelWidth(c.bevelWidth);
        panel->SetBorderWidth(c.borderWidth);
        EXPECT_EQ(child->BoundsRect(), c.expected);
        EXPECT_EQ(panel->ShrinkByBorders(Rect(0, 0, 80, 60), true), c.expected);
        panel->Free();
    }
}

TEST_F(FrPanelTest, PaddingKeepsChildrenFurtherIn) {
    TFrPanel* panel = MakePanel(80, 60);
    TFrPanel* child = ClientChild(panel);
    panel->Padding()->SetLeft(5);
    panel->Padding()->SetBottom(7);
    EXPECT_EQ(child->BoundsRect(), Rect(7, 2, 78, 51));
}

TEST_F(FrPanelTest, GradientFillRunsFromStartToStop) {
    TFrPanel* panel = MakePanel(40, 30);
    panel->SetVisualStyle(vsGradient);
    panel->SetGradientColorStyle(gcsCustom);
    panel->SetGradientColorStart(clWhite);
    panel->SetGradientColorStop(clRed);
    QImage image = Grab(panel);
    auto near = [](TColor a, TColor b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 20 &&
               std::abs(GetGValue(a) - GetGValue(b)) <= 20 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 20;
    };
    EXPECT_TRUE(near(At(image, 20, 2), ColorToRGB(clWhite))) << std::hex << At(image, 20, 2);
    EXPECT_TRUE(near(At(image, 20, 27), ColorToRGB(clRed))) << std::hex << At(image, 20, 27);
    // Every row is one colour, and the rows grow redder downwards.
    for (int y = 2; y < 28; ++y) {
        EXPECT_EQ(At(image, 2, y), At(image, 37, y)) << y;
        if (y > 2) {
            EXPECT_LE(GetGValue(At(image, 2, y)), GetGValue(At(image, 2, y - 1))) << y;
        }
    }
    EXPECT_EQ(At(image, 0, 0), ColorToRGB(cl3DLight)); // the frame is drawn over it
}

TEST_F(FrPanelTest, TransparentPanelShowsItsParentInsideItsFrame) {
    TFrPanel* panel = MakePanel(40, 30);
    panel->SetTransparent(true);
    panel->SetShowGrid(true);
    panel->SetGridColor(clBlue);
    QImage image = Grab(panel);
    EXPECT_EQ(At(image, 20, 15), kFormColor);
    EXPECT_EQ(At(image, 2, 2), kFormColor);
    EXPECT_EQ(At(image, 0, 0), ColorToRGB(cl3DLight));
    EXPECT_EQ(At(image, 38, 28), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(image, 2 + 7, 2 + 7), ColorToRGB(clBlue)); // the grid is still drawn
    EXPECT_EQ(CountColor(image, Rect(2, 2, 38, 28), clBtnFace), 0);
}

TEST_F(FrPanelTest, GridStyles) {
    TFrPanel* panel = MakePanel(40, 30); // client area (2, 2, 38, 28): 36 x 26
    panel->SetShowGrid(true);
    panel->SetGridColor(clBlue);
    QImage dots = Grab(panel);
    // Dots at every eighth pixel from the client's corner: 4 columns x 3 rows.
    EXPECT_EQ(CountColor(dots, Rect(0, 0, 40, 30), clBlue), 12);
    EXPECT_EQ(At(dots, 2 + 7, 2 + 7), ColorToRGB(clBlue));
    EXPECT_EQ(At(dots, 2 + 31, 2 + 23), ColorToRGB(clBlue));
    EXPECT_EQ(At(dots, 2 + 8, 2 + 7), ColorToRGB(clBtnFace));

    panel->SetGridStyle(gsSolidLines);
    QImage solid = Grab(panel);
    for (int y = 2; y < 28; ++y)
        EXPECT_EQ(At(solid, 2 + 7, y), ColorToRGB(clBlue)) << y;
    for (int x = 2; x < 38; ++x)
        EXPECT_EQ(At(solid, x, 2 + 15), ColorToRGB(clBlue)) << x;

    panel->SetGridStyle(gsDottedLines);
    QImage dotted = Grab(panel);
    // Every second pixel, starting one after the line's start; crossings belong to either line.
    EXPECT_EQ(At(dotted, 2 + 7, 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(dotted, 2 + 7, 3), ColorToRGB(clBlue));
    EXPECT_EQ(At(dotted, 2 + 7, 4), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(dotted, 3, 2 + 7), ColorToRGB(clBlue));
    EXPECT_EQ(At(dotted, 4, 2 + 7), ColorToRGB(clBtnFace));

    // A zero width draws neither dots nor vertical lines.
    panel->SetGridXSize(0);
    panel->SetGridStyle(gsDots);
    EXPECT_EQ(CountColor(Grab(panel), Rect(0, 0, 40, 30), clBlue), 0);
    panel->SetGridStyle(gsSolidLines);
    QImage rows = Grab(panel);
    EXPECT_EQ(CountColor(rows, Rect(0, 0, 40, 30), clBlue), 3 * 36);
}

TEST_F(FrPanelTest, CaptionPlacementAndDisabledColour) {
    TFrPanel* panel = MakePanel(120, 60);
    panel->SetCaption("Питание");
    const TRect centred = BoundsOfColor(Grab(panel), clWindowText);
    ASSERT_FALSE(IsRectEmpty(centred));
    EXPECT_NEAR((centred.Left + centred.Right) / 2, 60, 3);

    panel->SetAlignmentVertical(avTop);
    panel->SetAlignment(taLeftJustify);
    const TRect top = BoundsOfColor(Grab(panel), clWindowText);
    EXPECT_LT(top.Top, centred.Top);
    EXPECT_LE(top.Left, 4);

    panel->SetAlignmentVertical(avBottom);
    panel->SetTextMargin(10);
    const TRect bottom = BoundsOfColor(Grab(panel), clWindowText);
    EXPECT_GT(bottom.Top, centred.Top);
    EXPECT_EQ(bottom.Left - top.Left, 10);

    // A rectangle shorter than the text: the caption starts at the rectangle's top, not above.
    panel->SetHeight(12);
    QImage shortImage = Grab(panel);
    const TRect clipped = BoundsOfColor(shortImage, clWindowText);
    EXPECT_GE(clipped.Top, 2);
    EXPECT_EQ(At(shortImage, 0, 0), ColorToRGB(cl3DLight));

    panel->SetHeight(60);
    panel->SetEnabled(false);
    QImage disabled = Grab(panel);
    EXPECT_EQ(CountColor(disabled, Rect(0, 0, 120, 60), clWindowText), 0);
    EXPECT_GT(CountColor(disabled, Rect(0, 0, 120, 60), clGrayText), 10);
}

TEST_F(FrPanelTest, OnPaintRunsAfterThePanelIsDrawn) {
    TFrPanel* panel = MakePanel(40, 30);
    panel->OnPaint = [panel](TObject* sender) {
        EXPECT_EQ(sender, panel);
        panel->Canvas()->SetPixel(20, 15, clRed);
    };
    EXPECT_EQ(At(Grab(panel), 20, 15), ColorToRGB(clRed));
}

// Disabling a panel disables its children; enabling it gives each child back the state it had,
// or the state code gave it while the panel was disabled.
// Panels, group boxes and status panes being designed take no notice of the pointer entering:
// no OnMouseEnter, and their hint does not become the application's. Leaving is noticed.
TEST_F(FrPanelTest, MouseEnteringIsIgnoredWhileDesigning) {
    const std::function<TControl*()> makers[] = {
        [&] { return static_cast<TControl*>(MakePanel(40, 30)); },
        [&] { return static_cast<TControl*>(Make<TFrGroupBox>()); },
        [&] { return static_cast<TControl*>(Make<TFrStatusPane>()); },
    };
    for (const auto& make : makers) {
        for (const bool designing : {false, true}) {
            TControl* c = make();
            SCOPED_TRACE(std::string(c->ClassName()) + (designing ? " designing" : ""));
            c->SetHint("Подсказка");
            c->SetShowHint(true);
            c->SetDesigning(designing);
            int entered = 0, left = 0;
            c->OnMouseEnter = [&](TObject*) { ++entered; };
            c->OnMouseLeave = [&](TObject*) { ++left; };
            Application->SetHint("");
            c->Perform(CM_MOUSEENTER);
            EXPECT_EQ(entered, designing ? 0 : 1);
            EXPECT_EQ(Application->Hint(), designing ? "" : "Подсказка");
            c->Perform(CM_MOUSELEAVE);
            EXPECT_EQ(left, 1);
            c->Free();
        }
    }
}

// A context menu asked for over a panel, or over a status pane on it, first goes to the control's
// OnContextPopup (client coordinates; (-1, -1) from the keyboard); handled, no popup menu shows.
TEST_F(FrPanelTest, ContextPopupComesBeforeThePopupMenu) {
    TFrPanel* panel = MakePanel(200, 100);
    auto* pane = new TFrStatusPane(form);
    pane->SetParent(panel);
    pane->SetBounds(10, 60, 80, 20);
    panel->SetPopupMenu(new TPopupMenu(form));
    int shown = 0;
    auto old = SetPopupMenuHook([&](TPopupMenu*, int, int) {
        ++shown;
        return nullptr;
    });
    struct Ask {
        TObject* sender;
        TPoint at;
    };
    std::vector<Ask> asked;
    bool handle = true;
    const auto record = [&](TObject* sender, TPoint at, bool& handled) {
        asked.push_back({sender, at});
        handled = handle;
    };
    panel->inert_.OnContextPopup = record;
    pane->inert_.OnContextPopup = record;
    const TPoint onPanel = panel->ClientToScreen({30, 20});
    panel->Perform(WM_CONTEXTMENU, 0, MakeLParam(onPanel.X, onPanel.Y));
    const TPoint onPane = panel->ClientToScreen({15, 65});
    panel->Perform(WM_CONTEXTMENU, 0, MakeLParam(onPane.X, onPane.Y));
    panel->Perform(WM_CONTEXTMENU, 0, MakeLParam(-1, -1));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].sender, panel);
    EXPECT_EQ(asked[0].at.X, 30);
    EXPECT_EQ(asked[0].at.Y, 20);
    EXPECT_EQ(asked[1].sender, pane);
    EXPECT_EQ(asked[1].at.X, 5);
    EXPECT_EQ(asked[1].at.Y, 5);
    EXPECT_EQ(asked[2].sender, panel);
    EXPECT_EQ(asked[2].at.X, -1);
    EXPECT_EQ(shown, 0);
    handle = false; // left to the platform: the panel's menu
    panel->Perform(WM_CONTEXTMENU, 0, MakeLParam(onPane.X, onPane.Y));
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(shown, 1);
    SetPopupMenuHook(old);
}

// OnCanResize sees every new size and may change or refuse it; OnConstrainedResize may change
// the limits the constraints give for that size. Moves without a new size ask nothing.
TEST_F(FrPanelTest, ResizeEventsMayChangeTheNewSize) {
    TFrPanel* panel = MakePanel(100, 50);
    panel->Constraints()->SetMaxWidth(300);
    int asked = 0;
    bool allow = true;
    panel->inert_.OnCanResize = [&](TObject* sender, int& w, int& h, bool& resize) {
        EXPECT_EQ(sender, panel);
        ++asked;
        if (w == 150)
            h = 70;
        resize = allow;
    };
    panel->SetBounds(10, 10, 150, 50);
    EXPECT_EQ(panel->BoundsRect(), Bounds(10, 10, 150, 70));
    panel->SetLeft(20);
    EXPECT_EQ(asked, 1);
    allow = false;
    panel->SetBounds(20, 10, 180, 90);
    EXPECT_EQ(panel->BoundsRect(), Bounds(20, 10, 150, 70));
    allow = true;
    panel->SetWidth(400);
    EXPECT_EQ(panel->Width(), 300) << "the constraints as they are";
    panel->inert_.OnConstrainedResize = [&](TObject*, int& minW, int&, int& maxW, int&) {
        minW = 120;
        maxW = 350;
    };
    panel->SetWidth(400);
    EXPECT_EQ(panel->Width(), 350);
    panel->SetWidth(60);
    EXPECT_EQ(panel->Width(), 120);
    EXPECT_EQ(panel->Constraints()->MaxWidth(), 300); // the constraints themselves stay
}

// Told that the desktop's theme changed, a framed panel reads the colour scheme again.
TEST_F(FrPanelTest, ThemeChangeReadsTheColourSchemeAgain) {
    const std::string config = TestTempPath("panel-theme") + "/";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string before = saved != nullptr ? saved : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    {
        TRegistryIniFile reg("\\Software\\Microsoft\\Windows\\CurrentVersion");
        reg.WriteString("ThemeManager", "ColorName", "Metallic");
    }
    TFrPanel* panel = MakePanel(40, 30);
    XPColorScheme = 0;
    panel->Perform(WM_THEMECHANGED);
    EXPECT_EQ(XPColorScheme, 2);
    saved != nullptr ? ::setenv("XDG_CONFIG_HOME", before.c_str(), 1)
                     : ::unsetenv("XDG_CONFIG_HOME");
    panel->Perform(WM_THEMECHANGED);
    std::filesystem::remove_all(config);
    XPColorScheme = ReadXPColorScheme();
}

TEST_F(FrPanelTest, EnabledStateListKeepsEachChildsState) {
    TFrPanel* panel = MakePanel(100, 60);
    TFrPanel* kids[3];
    for (TFrPanel*& k : kids) {
        k = new TFrPanel(form);
        k->SetParent(panel);
    }
    kids[1]->SetEnabled(false);
    panel->SetEnabled(false);
    for (TFrPanel* k : kids)
        EXPECT_FALSE(k->Enabled());
    EXPECT_TRUE(panel->RecordedDisabled(kids[1]));
    panel->SetEnabled(true);
    EXPECT_TRUE(kids[0]->Enabled());
    EXPECT_FALSE(kids[1]->Enabled());
    EXPECT_TRUE(kids[2]->Enabled());

    // Changes made while the panel is disabled are kept: the first child is disabled on purpose
    // (no change to see, as it is disabled already) and the second enabled.
    panel->SetEnabled(false);
    kids[0]->SetEnabled(false);
    kids[1]->SetEnabled(true);
    EXPECT_TRUE(kids[1]->Enabled()); // its own flag, at once
    panel->SetEnabled(true);
    EXPECT_FALSE(kids[0]->Enabled());
    EXPECT_TRUE(kids[1]->Enabled());
    EXPECT_TRUE(kids[2]->Enabled());

    // A child that leaves while the panel is disabled is forgotten; one that joins meanwhile and
    // is disabled by code stays disabled.
    panel->SetEnabled(false);
    kids[2]->Free();
    auto* late = new TFrPanel(form);
    late->SetParent(panel);
    late->SetEnabled(false);
    panel->SetEnabled(true);
    EXPECT_FALSE(late->Enabled());
    EXPECT_TRUE(kids[0]->Enabled() == false && kids[1]->Enabled());
}

// A control's Enabled is its own: a child of a disabled container that does not disable its
// children reads true, though its widget takes no input.
TEST_F(FrPanelTest, EnabledIsTheControlsOwnFlag) {
    auto* parent = Make<TPanel>();
    auto* child = new TFrPanel(form);
    child->SetParent(parent);
    parent->HandleNeeded();
    child->HandleNeeded();
    parent->SetEnabled(false);
    EXPECT_TRUE(child->Enabled());
    EXPECT_FALSE(child->Handle()->isEnabled());
    parent->SetEnabled(true);
    EXPECT_TRUE(child->Handle()->isEnabled());
}

TEST_F(FrPanelTest, NestedPanelsRestoreThroughEveryLevel) {
    TFrPanel* outer = MakePanel(100, 60);
    auto* inner = new TFrPanel(form);
    inner->SetParent(outer);
    auto* leaf = new TFrPanel(form);
    leaf->SetParent(inner);
    auto* off = new TFrPanel(form);
    off->SetParent(inner);
    off->SetEnabled(false);
    outer->SetEnabled(false);
    EXPECT_FALSE(inner->Enabled());
    EXPECT_FALSE(leaf->Enabled());
    outer->SetEnabled(true);
    EXPECT_TRUE(inner->Enabled());
    EXPECT_TRUE(leaf->Enabled());
    EXPECT_FALSE(off->Enabled());
}

TEST_F(FrPanelTest, FrameControllerSettingsReachThePanel) {
    auto* controller = new TFrFrameController(form);
    TFrPanel* panel = MakePanel(40, 30);
    TFrPanel* child = ClientChild(panel);
    controller->SetFrameStyle(fsFlat);
    controller->SetFrameColor(clRed);
    panel->SetFrameController(controller);
    EXPECT_EQ(panel->BorderOuter(), fsRaised); // nothing while the frame is not visible
    controller->SetFrameVisible(true);
    EXPECT_EQ(panel->BorderOuter(), fsFlat);
    EXPECT_EQ(panel->FlatColor(), clRed);
    EXPECT_EQ(panel->FlatColorAdjustment(), 0);
    panel->Realign();
    EXPECT_EQ(child->BoundsRect(), Rect(1, 1, 39, 29));
    EXPECT_EQ(At(Grab(panel), 0, 10), ColorToRGB(clRed));
    // Freeing the controller leaves no reference behind.
    controller->Free();
    EXPECT_EQ(panel->FrameController(), nullptr);
}

// An old "FrameSides" is passed over whatever it holds: a name, or a set of sides (which, read
// as a name, stopped the form loading).
TEST_F(FrPanelTest, OldDescriptionsMapUseGradientsAndDropObsoleteValues) {
    for (const char* sides : {"sdAll", "[sdLeft, sdTop]", "[]"}) {
        SCOPED_TRACE(sides);
        const std::string text = std::string(R"(object P: TFrPanel
  Left = 0
  Top = 0
  Width = 50
  Height = 20
  FrameSides = )") + sides + R"(
  ThemeAware = False
  UseGradients = True
  Caption = 'after'
end
)";
        auto* panel = new TFrPanel(form);
        ReadComponentDescription(text, panel);
        EXPECT_EQ(panel->VisualStyle(), vsGradient);
        EXPECT_EQ(panel->Caption(), "after");
        EXPECT_EQ(panel->BorderSides(), AllSides);
        const std::string written = ComponentToText(panel);
        EXPECT_NE(written.find("VisualStyle = vsGradient"), std::string::npos) << written;
        EXPECT_EQ(written.find("UseGradients"), std::string::npos) << written;
        EXPECT_EQ(written.find("ThemeAware"), std::string::npos) << written;
        EXPECT_EQ(written.find("FrameSides"), std::string::npos) << written;
        panel->Free();
    }
}

TEST_F(FrPanelTest, PanelDockedToTheBottomKeepsItsBottomEdge) {
    TFrPanel* panel = Make<TFrPanel>();
    panel->SetBounds(0, 100, 200, 40);
    panel->SetBounds(0, 100, 200, 60); // not aligned: grows downwards
    EXPECT_EQ(panel->Top(), 100);
    panel->SetAlign(alBottom);
    const int bottom = panel->Top() + panel->Height();
    panel->SetHeight(36);
    EXPECT_EQ(panel->Top() + panel->Height(), bottom);
    EXPECT_EQ(panel->Height(), 36);
}

// What a panel's window repaints when it is resized: everything with FullRepaint or a caption;
// else only the strips at the right and bottom edges that hold the moving frame, from
// RepaintMarginSize inside the frame (the rest of the window keeps its pixels).
TEST_F(FrPanelTest, ResizeRepaintsTheWholePanelOrOnlyTheMovingFrame) {
    struct Case {
        const char* name;
        bool fullRepaint;
        const char* caption;
        TSize size;     // the new size, from 200 x 100
        QRegion expect; // in the panel's coordinates
    };
    // Raised outer frame, two pixels: the inner rectangle of 200 x 100 ends at (198, 98); the
    // strips start one pixel further in.
    const Case cases[] = {
        {"wider", false, "", {250, 100}, QRegion(197, 0, 53, 100)},
        {"taller", false, "", {200, 130}, QRegion(0, 97, 200, 33)},
        {"both", false, "", {250, 130}, QRegion(197, 0, 53, 130) + QRegion(0, 97, 250, 33)},
        // Shrinking: the strip holds the frame where it comes to stand.
        {"narrower", false, "", {150, 100}, QRegion(147, 0, 3, 100)},
        {"full repaint", true, "", {250, 100}, QRegion(0, 0, 250, 100)},
        {"with a caption", false, "Лог", {250, 100}, QRegion(0, 0, 250, 100)},
    };
    form->Handle()->show(); // only a window on the screen is painted
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFrPanel* panel = MakePanel(200, 100);
        panel->SetFullRepaint(c.fullRepaint);
        panel->SetCaption(c.caption);
        Grab(panel); // painted once, whole
        QApplication::processEvents();
        controlstest::PaintedRegion painted(panel->Handle());
        panel->SetBounds(10, 10, c.size.cx, c.size.cy);
        QApplication::processEvents();
        EXPECT_EQ(painted.Painted, c.expect)
            << "painted " << painted.Painted.boundingRect().x() << ","
            << painted.Painted.boundingRect().y() << " " << painted.Painted.boundingRect().width()
            << "x" << painted.Painted.boundingRect().height() << " in "
            << painted.Painted.rectCount() << " rectangles";
        panel->Free();
    }
}

} // namespace
