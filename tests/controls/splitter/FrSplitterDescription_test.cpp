// Splitters read from and written to form descriptions: the controls of each pane, the pane
// data, the bar and the hot-spot state; a picture of the main window's two nested splitters.
#include "SplitterTestSupport.h"

#include "controls/containers/FrPanel.h"
#include "controls/splitter/SplitterRegistration.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <string>

namespace {

using namespace splittertest;

// The smallest rectangle of r holding every pixel of `color`; empty when there is none.
TRect BoundsOfColorIn(const QImage& image, const TRect& r, TColor color) {
    TRect found = Rect(0, 0, 0, 0);
    bool any = false;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            if (At(image, x, y) != ColorToRGB(color))
                continue;
            found = any ? Rect(std::min(found.Left, x), std::min(found.Top, y),
                               std::max(found.Right, x + 1), std::max(found.Bottom, y + 1))
                        : Rect(x, y, x + 1, y + 1);
            any = true;
        }
    return found;
}

const char* const kForm = R"(object SplitForm: TForm
  Left = 0
  Top = 0
  Width = 600
  Height = 400
  Caption = 'Splitters'
  object FrSplitter1: TFrSplitter
    Left = 0
    Top = 0
    Width = 600
    Height = 400
    Orientation = orVertical
    Position = 250
    SplitterStyle = ssGroove
    SplitterWidth = 7
    HotSpotVisible = True
    HotSpotDirection = hsdMax
    Align = alClient
    UpperLeftControls = (
      FrSplitter2)
    LowerRightControls = (
      pnLog)
    LowerRight.Color = clInfoBk
    LowerRight.BorderOuter = fsFlat
    object FrSplitter2: TFrSplitter
      Left = 0
      Top = 0
      Width = 600
      Height = 250
      Position = 96
      Percent = 16
      UsePercent = True
      SplitterWidth = 7
      HotSpotVisible = True
      Align = alClient
      UpperLeftControls = (
        pnTree)
      LowerRightControls = (
        pnPage)
      object pnTree: TFrPanel
        Left = 0
        Top = 0
        Width = 96
        Height = 250
        Align = alClient
        Caption = 'Tree'
      end
      object pnPage: TFrPanel
        Left = 0
        Top = 0
        Width = 497
        Height = 250
        Align = alClient
        Caption = 'Page'
      end
    end
    object pnLog: TFrPanel
      Left = 0
      Top = 0
      Width = 600
      Height = 143
      Align = alClient
      BorderOuter = fsNone
      Caption = 'Log'
    end
  end
end
)";

TEST(FrSplitterDescription, PanesGetTheirControlsAndComeBackTheSame) {
    auto* form = new TForm(nullptr);
    ReadComponentDescription(kForm, form);
    auto* outer = static_cast<TFrSplitter*>(form->FindComponent("FrSplitter1"));
    auto* inner = static_cast<TFrSplitter*>(form->FindComponent("FrSplitter2"));
    auto* tree = static_cast<TControl*>(form->FindComponent("pnTree"));
    auto* page = static_cast<TControl*>(form->FindComponent("pnPage"));
    auto* log = static_cast<TControl*>(form->FindComponent("pnLog"));
    ASSERT_TRUE(outer && inner && tree && page && log);
    // The controls belong to the form and sit in their panes.
    EXPECT_EQ(inner->Owner(), form);
    EXPECT_EQ(inner->Parent(), outer->UpperLeftPane());
    EXPECT_EQ(log->Parent(), outer->LowerRightPane());
    EXPECT_EQ(tree->Parent(), inner->UpperLeftPane());
    EXPECT_EQ(page->Parent(), inner->LowerRightPane());
    EXPECT_EQ(outer->LowerRightPane()->Color(), clInfoBk);
    EXPECT_EQ(outer->LowerRightPane()->BorderOuter(), fsFlat);
    // Laid out once at the end of loading.
    EXPECT_EQ(outer->Position(), 250);
    EXPECT_EQ(outer->BarRect(), Rect(0, 250, 600, 257));
    EXPECT_EQ(inner->Height(), 250);
    EXPECT_EQ(inner->Position(), 96);
    EXPECT_EQ(tree->BoundsRect(), Rect(0, 0, 96, 250));
    EXPECT_EQ(log->BoundsRect(), Rect(1, 1, 599, 142));

    form->SetBounds(0, 0, 900, 500);
    EXPECT_EQ(outer->Position(), 250);
    EXPECT_EQ(inner->Position(), 144); // round(0.16 x 897)

    const std::string text = ComponentToText(form);
    EXPECT_NE(text.find("FrSplitter2)"), std::string::npos) << text; // the upper pane's list
    EXPECT_NE(text.find("LowerRight.Color = clInfoBk"), std::string::npos) << text;
    EXPECT_EQ(text.find("HotSpotClosed"), std::string::npos) << text;
    auto* again = new TForm(nullptr);
    ReadComponentDescription(text, again);
    EXPECT_EQ(ComponentToText(again), text);
    auto* innerAgain = static_cast<TFrSplitter*>(again->FindComponent("FrSplitter2"));
    ASSERT_NE(innerAgain, nullptr);
    EXPECT_EQ(innerAgain->Parent(),
              static_cast<TFrSplitter*>(again->FindComponent("FrSplitter1"))->UpperLeftPane());
    again->Free();

    // A closed hot spot is written with the position it returns to.
    outer->Handle();
    ClickOn(outer, 450, outer->BarRect().Top + 3);
    ASSERT_TRUE(outer->HotSpotClosedToMax());
    const std::string closed = ComponentToText(form);
    EXPECT_NE(closed.find("HotSpotClosed = True"), std::string::npos);
    EXPECT_NE(closed.find("HotSpotPosition = 250"), std::string::npos);
    auto* reread = new TForm(nullptr);
    ReadComponentDescription(closed, reread);
    auto* outer2 = static_cast<TFrSplitter*>(reread->FindComponent("FrSplitter1"));
    EXPECT_TRUE(outer2->HotSpotClosed());
    EXPECT_EQ(outer2->HotSpotPosition(), 250);
    reread->Free();
    form->Free();
}

// The end of loading lays the panes out at the stored position, whatever the stored percent
// says; the share counts from the next resize on.
TEST(FrSplitterDescription, StoredPositionStandsUntilAResize) {
    const char* const text = R"(object PercentForm: TForm
  Width = 1200
  Height = 400
  object FrSplitter1: TFrSplitter
    Left = 0
    Top = 0
    Width = 1130
    Height = 300
    Position = 100
    Percent = 16
    UsePercent = True
    SplitterWidth = 7
  end
end
)";
    auto* form = new TForm(nullptr);
    ReadComponentDescription(text, form);
    auto* s = static_cast<TFrSplitter*>(form->FindComponent("FrSplitter1"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Position(), 100);
    EXPECT_EQ(s->Percent(), 16);
    EXPECT_EQ(s->BarRect(), Rect(100, 0, 107, 300));
    s->SetWidth(1131);
    EXPECT_EQ(s->Position(), 180); // round(0.16 x 1128)
    form->Free();
}

TEST(FrSplitterDescription, ControlsReadInsideAPaneBelongToTheForm) {
    const char* text = R"(object PaneForm: TForm
  Width = 300
  Height = 200
  object sp: TFrSplitter
    Width = 300
    Height = 200
    object inside: TFrSplitterPane
      object pnInner: TFrPanel
        Width = 20
        Height = 20
      end
    end
  end
end
)";
    auto* form = new TForm(nullptr);
    ReadComponentDescription(text, form);
    auto* inner = static_cast<TControl*>(form->FindComponent("pnInner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Owner(), form);
    auto* pane = dynamic_cast<TFrSplitterPane*>(inner->Parent());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->Splitter(), form->FindComponent("sp"));
    form->Free();
}

TEST(FrSplitterDescription, OldPositionLimitsAreReadAndDropped) {
    const char* text = R"(object OldForm: TForm
  Width = 300
  Height = 200
  object sp: TFrSplitter
    Width = 300
    Height = 200
    Position = 120
    PositionMin = 10
    PositionMax = 250
  end
end
)";
    auto* form = new TForm(nullptr);
    ReadComponentDescription(text, form);
    auto* sp = static_cast<TFrSplitter*>(form->FindComponent("sp"));
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->Position(), 120);
    EXPECT_EQ(ComponentToText(form).find("PositionMin"), std::string::npos);
    form->Free();
}

// Margins read from a description are lowered to the splitter's size as when they are set at
// run time (the size is read first): in the text and the binary form.
TEST(FrSplitterDescription, MarginsAreLoweredToTheSizeAsTheyAreRead) {
    auto* made = new TForm(nullptr);
    auto* live = new TFrSplitter(made);
    live->SetBounds(0, 0, 300, 100);
    live->SetMarginMin(200);
    live->SetMarginMax(200);
    EXPECT_EQ(live->MarginMin(), 200);
    EXPECT_EQ(live->MarginMax(), 100);
    made->Free();

    const char* text = R"(object MarginForm: TForm
  Width = 400
  Height = 300
  object across: TFrSplitter
    Width = 300
    Height = 100
    MarginMin = 200
    MarginMax = 200
  end
  object upright: TFrSplitter
    Width = 300
    Height = 150
    Orientation = orVertical
    MarginMin = 100
    MarginMax = 100
  end
end
)";
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        auto* form = new TForm(nullptr);
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, form);
        auto* across = static_cast<TFrSplitter*>(form->FindComponent("across"));
        auto* upright = static_cast<TFrSplitter*>(form->FindComponent("upright"));
        ASSERT_TRUE(across != nullptr && upright != nullptr);
        EXPECT_EQ(across->MarginMin(), 200);
        EXPECT_EQ(across->MarginMax(), 100);
        EXPECT_EQ(upright->MarginMin(), 100);
        EXPECT_EQ(upright->MarginMax(), 50);
        form->Free();
    }
}

// The main window's layout: tree and page side by side above the log, each panel where its
// splitter put it, with its frame, its caption in its middle, and both bars with their hot spots.
TEST(FrSplitterDescription, ReviewPictureOfNestedSplitters) {
    auto* form = new TForm(nullptr);
    ReadComponentDescription(kForm, form);
    form->Handle()->show();
    QApplication::processEvents();
    const QImage image = Grab(form);
    ASSERT_EQ(image.width(), 600);
    ASSERT_EQ(image.height(), 400);
    auto* outer = static_cast<TFrSplitter*>(form->FindComponent("FrSplitter1"));
    auto* inner = static_cast<TFrSplitter*>(form->FindComponent("FrSplitter2"));
    // Each control's rectangle in the form's client area.
    auto place = [&](const char* name) {
        auto* c = static_cast<TControl*>(form->FindComponent(name));
        const TPoint at = c->ClientToScreen({0, 0});
        const TPoint origin = form->ClientToScreen({0, 0});
        return Bounds(at.X - origin.X, at.Y - origin.Y, c->Width(), c->Height());
    };
    const TRect tree = place("pnTree"), page = place("pnPage"), log = place("pnLog");
    // Tree 16 % of the width, the 7-pixel bar, the page; the outer bar 7 pixels below row 250.
    EXPECT_EQ(tree, Rect(0, 0, 96, 250));
    EXPECT_EQ(page, Rect(103, 0, 600, 250));
    EXPECT_EQ(log.Top, 257 + 1) << "inside the lower pane's flat frame";
    EXPECT_EQ(inner->BarRect(), Rect(96, 0, 103, 250));
    EXPECT_EQ(outer->BarRect(), Rect(0, 250, 600, 257));
    struct Panel {
        const char* name;
        TRect r;
        bool raised;
    };
    for (const Panel& p :
         {Panel{"tree", tree, true}, Panel{"page", page, true}, Panel{"log", log, false}}) {
        SCOPED_TRACE(p.name);
        if (p.raised) {
            EXPECT_EQ(At(image, p.r.Left, p.r.Top), ColorToRGB(cl3DLight));
            EXPECT_EQ(At(image, p.r.Right - 1, p.r.Top), ColorToRGB(cl3DDkShadow));
            EXPECT_EQ(At(image, p.r.Right - 1, p.r.Bottom - 1), ColorToRGB(cl3DDkShadow));
        }
        EXPECT_EQ(At(image, p.r.Left + 5, p.r.Top + 5), ColorToRGB(clBtnFace));
        // The caption's pixels stand in the middle of the panel.
        const TRect text = BoundsOfColorIn(image, p.r, clWindowText);
        ASSERT_FALSE(text.IsEmpty());
        EXPECT_NEAR((text.Left + text.Right) / 2, (p.r.Left + p.r.Right) / 2, 2);
        EXPECT_NEAR((text.Top + text.Bottom) / 2, (p.r.Top + p.r.Bottom) / 2, 2);
    }
    // Both hot spots show their frame colour inside their bars.
    for (TFrSplitter* s : {inner, outer}) {
        const TRect spot = s->HotSpotRect();
        TRect inBar;
        ASSERT_TRUE(IntersectRect(inBar, spot, s->BarRect()));
        const TPoint origin = s->ClientToScreen({0, 0});
        const TPoint formOrigin = form->ClientToScreen({0, 0});
        const TRect shown = Bounds(spot.Left + origin.X - formOrigin.X,
                                   spot.Top + origin.Y - formOrigin.Y, spot.Width(), spot.Height());
        EXPECT_EQ(At(image, shown.Left, shown.Top + shown.Height() / 2),
                  ColorToRGB(s->HotSpotFrameColor()));
    }
    EXPECT_FALSE(controlstest::SnapshotOf(image).empty());
    form->Free();
}

} // namespace

namespace {

// A pane's controls keep the tab order the description gives them, not the order of the pane's
// name list (which is their order as children), and keep it through another save and load.
TEST(FrSplitterDescription, PaneControlsKeepTheirTabOrder) {
    const char* text = R"(object TabForm: TForm
  Width = 300
  Height = 200
  object sp: TFrSplitter
    Width = 300
    Height = 200
    Position = 100
    LowerRightControls = (
      pnA
      pnB
      pnC)
    object pnA: TFrPanel
      Left = 0
      Top = 0
      Width = 50
      Height = 20
      TabOrder = 2
    end
    object pnB: TFrPanel
      Left = 0
      Top = 30
      Width = 50
      Height = 20
      TabOrder = 0
    end
    object pnC: TFrPanel
      Left = 0
      Top = 60
      Width = 50
      Height = 20
      TabOrder = 1
    end
  end
end
)";
    auto* form = new TForm(nullptr);
    ReadComponentDescription(text, form);
    auto order = [](TForm* f) {
        std::string names;
        for (const char* name : {"pnA", "pnB", "pnC"})
            names += std::to_string(static_cast<TWinControl*>(f->FindComponent(name))->TabOrder());
        return names;
    };
    auto* pane = static_cast<TFrSplitter*>(form->FindComponent("sp"))->LowerRightPane();
    ASSERT_EQ(static_cast<TControl*>(form->FindComponent("pnA"))->Parent(), pane);
    EXPECT_EQ(order(form), "201");
    auto* again = new TForm(nullptr);
    ReadComponentDescription(ComponentToText(form), again);
    EXPECT_EQ(order(again), "201");
    again->Free();
    form->Free();
}

// A pane holding a control without a name is written in both forms, its named controls listed
// and read back into the pane.
TEST(FrSplitterDescription, PaneWithAnUnnamedControlIsWritten) {
    auto* form = new TForm(nullptr);
    form->SetName("PaneForm");
    auto* s = new TFrSplitter(form);
    s->SetName("sp");
    s->SetParent(form);
    auto* named = new TFrPanel(form);
    named->SetName("pnNamed");
    named->SetParent(s->LowerRightPane());
    auto* unnamed = new TFrPanel(form);
    unnamed->SetParent(s->LowerRightPane());
    std::string text;
    ASSERT_NO_THROW(text = ComponentToText(form));
    EXPECT_NE(text.find("LowerRightControls = (\r\n      pnNamed)"), std::string::npos) << text;
    auto* again = new TForm(nullptr);
    ReadComponentDescription(text, again);
    auto* back = static_cast<TFrSplitter*>(again->FindComponent("sp"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<TControl*>(again->FindComponent("pnNamed"))->Parent(),
              back->LowerRightPane());
    again->Free();
    form->Free();
}

} // namespace
