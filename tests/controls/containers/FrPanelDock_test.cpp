// A framed panel as a docking site: its dock manager, where the docked clients stand, the caption
// strips in the colours of the focus, the turned caption on a left grabber, the close glyph, and
// undocking.
#include "ContainersTestSupport.h"

#include "controls/containers/FrPanel.h"
#include "controls/containers/FrPanelDockManager.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Docking.h"
#include "tests/controls/support/PaintedRegion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <map>
#include <string>

namespace {

using namespace containerstest;

// A docked client without a window of its own.
class TDockShape : public TGraphicControl {
    Q4_CLASS(TDockShape, TGraphicControl)
public:
    explicit TDockShape(TComponent* owner) : TGraphicControl(owner) {}

protected:
    // Fills its whole rectangle with its colour and draws no text itself, so any caption text seen
    // on its strip is drawn by the dock manager.
    void Paint() override {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    }
};

class FrPanelDockTest : public ContainerFixture {
protected:
    // A 200 x 120 docking site with the default raised frame (2 pixels).
    TFrPanel* Site(TAlign align = alNone) {
        auto* p = Make<TFrPanel>();
        p->SetBounds(10, 10, 200, 120);
        p->SetAlign(align);
        p->SetDockSite(true);
        return p;
    }
    // A white windowed client without a frame.
    TFrPanel* Client(const std::string& caption) {
        auto* c = Make<TFrPanel>();
        // The client starts away from the site and at 60 x 40, so docking visibly moves and
        // resizes it; the undocking test checks that this size comes back.
        c->SetBounds(250, 200, 60, 40);
        c->SetBorderOuter(fsNone);
        c->SetColor(clWhite);
        c->SetCaption(caption);
        return c;
    }
    // A Site() with "First" docked above "Second": two zones of 58 pixels.
    TFrPanel* ColumnOfTwo(TFrPanel*& first, TFrPanel*& second) {
        // The inner height of 116 (120 minus two 2-pixel frame edges) splits into two 58-pixel
        // zones. The first zone runs over y 2..59, with its strip at 2..15 and its client from 16.
        // The second runs over 60..117, with its strip at 60..73 and its client at (2, 74, 198,
        // 118).
        TFrPanel* site = Site();
        first = Client("First");
        second = Client("Second");
        EXPECT_TRUE(first->ManualDock(site));
        EXPECT_TRUE(second->ManualDock(site, first, alBottom));
        return site;
    }
    static TFrPanelDockManager* Manager(TFrPanel* site) {
        // Yields nullptr when the site has no manager, or a manager of another class.
        return dynamic_cast<TFrPanelDockManager*>(site->DockManager());
    }
    // The rectangle of the pixels of `color` inside `area` (empty when there are none).
    static TRect InkIn(const QImage& image, const TRect& area, TColor color) {
        // The rectangle found is in the coordinates of the copied area; callers add the area's
        // corner back, as the OffsetRect call and the "+ 2" and "+ 14" checks do.
        return BoundsOfColor(image.copy(area.Left, area.Top, area.Width(), area.Height()), color);
    }
};

// Before DockSite is set the panel has no manager and no double buffering; setting it makes a
// TFrPanelDockManager whose 14-pixel grabber explains every 16 (2 frame + 14) in the rectangles
// below, and it turns double buffering on.
TEST_F(FrPanelDockTest, ADockingSiteGetsThePanelsDockManager) {
    auto* panel = Make<TFrPanel>();
    EXPECT_EQ(panel->DockManager(), nullptr);
    EXPECT_FALSE(panel->DoubleBuffered());
    panel->SetDockSite(true);
    TFrPanelDockManager* manager = Manager(panel);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Panel(), panel);
    EXPECT_EQ(manager->GrabberSize(), 14);
    EXPECT_EQ(manager->CaptionFont()->Name(), "Verdana");
    EXPECT_EQ(manager->CaptionFont()->Size(), 8);
    EXPECT_TRUE(panel->DoubleBuffered());

    // No dock manager is asked for: none is made.
    auto* plain = Make<TFrPanel>();
    // UseDockManager is turned off before DockSite is set, so docking is allowed but no manager is
    // made and double buffering stays off.
    plain->SetUseDockManager(false);
    plain->SetDockSite(true);
    EXPECT_EQ(plain->DockManager(), nullptr);
    EXPECT_FALSE(plain->DoubleBuffered());
}

TEST_F(FrPanelDockTest, DockSiteReadFromADescriptionMakesTheManagerAndIsWrittenBack) {
    auto* owner = new TForm(nullptr);
    // In pnPlain, UseDockManager = False is read after DockSite = True, yet no manager remains;
    // writing the form back must keep both properties.
    ReadComponentDescription(R"(object DockForm: TForm
  object pnDock: TFrPanel
    Left = 0
    Top = 0
    Width = 100
    Height = 50
    DockSite = True
  end
  object pnPlain: TFrPanel
    Left = 0
    Top = 60
    Width = 100
    Height = 50
    DockSite = True
    UseDockManager = False
  end
end
)",
                             owner);
    auto* dock = static_cast<TFrPanel*>(owner->FindComponent("pnDock"));
    auto* plain = static_cast<TFrPanel*>(owner->FindComponent("pnPlain"));
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(dock->DockSite());
    EXPECT_NE(Manager(dock), nullptr);
    EXPECT_EQ(plain->DockManager(), nullptr);
    const std::string text = ComponentToText(owner);
    EXPECT_NE(text.find("DockSite = True"), std::string::npos) << text;
    EXPECT_NE(text.find("UseDockManager = False"), std::string::npos) << text;
    // The owner form was made with no owner of its own, so the test frees it.
    owner->Free();
}

struct DockRectCase {
    const char* name;
    TAlign align;
    TFrameStyleEx outer;
    TRect expected; // of the one docked client (the form is 400 x 300)
};

TEST_F(FrPanelDockTest, TheClientStandsBesideOrBelowA14PixelGrabber) {
    // Worked case: unaligned, the site is 200 x 120 with a 2-pixel frame, so the inner area is (2,
    // 2, 198, 118) and the top grabber pushes the top to 16. With alTop the site takes the form's
    // width of 400, and a left grabber moves the left edge to 16 instead. A flat frame is 1 pixel
    // wide, giving (1, 15, 199, 119).
    const DockRectCase cases[] = {
        {"not aligned: grabber on top", alNone, fsRaised, Rect(2, 16, 198, 118)},
        {"left: on top", alLeft, fsRaised, Rect(2, 16, 198, 298)},
        {"client: on top", alClient, fsRaised, Rect(2, 16, 398, 298)},
        {"top: on the left", alTop, fsRaised, Rect(16, 2, 398, 118)},
        {"bottom: on the left", alBottom, fsRaised, Rect(16, 2, 398, 118)},
        {"no frame", alNone, fsNone, Rect(0, 14, 200, 120)},
        {"a groove inside a flat frame", alNone, fsFlat, Rect(1, 15, 199, 119)},
    };
    for (const DockRectCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFrPanel* site = Site(c.align);
        site->SetBorderOuter(c.outer);
        TFrPanel* client = Client("x");
        ASSERT_TRUE(client->ManualDock(site));
        EXPECT_EQ(client->BoundsRect(), c.expected);
        // Each site is freed, so the next case docks into a fresh site alone on the form.
        site->Free();
    }
}

TEST_F(FrPanelDockTest, CaptionStripsTakeTheColoursOfTheFocus) {
    TFrPanel *first = nullptr, *second = nullptr;
    TFrPanel* site = ColumnOfTwo(first, second);
    // Two zones of 58 pixels: strips at y 2..15 and 60..73, the clients below them.
    ASSERT_EQ(second->BoundsRect(), Rect(2, 74, 198, 118));
    // The text rectangles stop at x 183, where the close glyph begins (see the glyph cases), so
    // the search for text ink does not pick up the cross.
    const TRect firstStrip = Rect(2, 2, 198, 16), secondStrip = Rect(2, 60, 198, 74);
    const TRect firstText = Rect(2, 2, 183, 16), secondText = Rect(2, 60, 183, 74);

    first->SetFocus();
    QImage image = Grab(site);
    Snapshot(image, "-first");
    // The focused client's strip: active caption colours, text from 2 pixels in.
    EXPECT_EQ(At(image, 100, 2), ColorToRGB(clActiveCaption));
    EXPECT_EQ(At(image, 180, 15), ColorToRGB(clActiveCaption));
    // A strip holds 196 x 14 = 2744 pixels; more than 1500 in the caption colour leaves room for
    // the text and the glyph.
    EXPECT_GT(CountColor(image, firstStrip, clActiveCaption), 1500);
    const TRect ink = InkIn(image, firstText, clCaptionText);
    EXPECT_GT(ink.Width(), 15) << "the caption's text is drawn";
    EXPECT_GE(ink.Left, 2);
    EXPECT_LE(ink.Left, 4);
    EXPECT_EQ(CountColor(image, firstStrip, clInactiveCaption), 0);
    // The other one: inactive colours.
    EXPECT_EQ(At(image, 100, 60), ColorToRGB(clInactiveCaption));
    EXPECT_GT(CountColor(image, secondStrip, clInactiveCaption), 1500);
    EXPECT_GT(InkIn(image, secondText, clInactiveCaptionText).Width(), 15);
    EXPECT_EQ(CountColor(image, secondStrip, clActiveCaption), 0);
    // y 16 is the first row below the 14-pixel strip that starts at y 2.
    EXPECT_EQ(At(image, 100, 16), ColorToRGB(clWhite)) << "the client right below its strip";

    // The focus moves (from the keyboard's side, say): the site repaints, the strips change places.
    form->Handle()->show(); // only a window on the screen is painted
    QApplication::processEvents();
    // The recorder is made after pending events are processed, so its region holds what the focus
    // change repaints.
    controlstest::PaintedRegion painted(site->Handle());
    second->SetFocus();
    QApplication::processEvents();
    // The strips are given as x, y, width, height: 196 x 14 at y 2 and at y 60; the repaint must
    // cover both.
    EXPECT_TRUE(painted.Painted.contains(QRect(2, 2, 196, 14)));
    EXPECT_TRUE(painted.Painted.contains(QRect(2, 60, 196, 14)));
    image = Grab(site);
    Snapshot(image, "-second");
    EXPECT_EQ(At(image, 100, 2), ColorToRGB(clInactiveCaption));
    EXPECT_GT(InkIn(image, firstText, clInactiveCaptionText).Width(), 15);
    EXPECT_EQ(At(image, 100, 60), ColorToRGB(clActiveCaption));
    EXPECT_GT(InkIn(image, secondText, clCaptionText).Width(), 15);
}

// A client with no window cannot take the focus, so its strip is never drawn as the inactive one.
TEST_F(FrPanelDockTest, AClientWithoutAWindowAlwaysHasTheActiveColours) {
    TFrPanel* site = Site();
    auto* shape = new TDockShape(form);
    shape->SetParent(form);
    shape->SetColor(clYellow);
    shape->SetText("Shape");
    ASSERT_TRUE(shape->ManualDock(site));
    const QImage image = Grab(site);
    EXPECT_EQ(At(image, 100, 2), ColorToRGB(clActiveCaption));
    EXPECT_GT(InkIn(image, Rect(2, 2, 183, 16), clCaptionText).Width(), 10);
    // The single zone's client runs from y 16 to 117, so y 60 falls on the yellow shape.
    EXPECT_EQ(At(image, 100, 60), ColorToRGB(clYellow));
}

TEST_F(FrPanelDockTest, ALeftGrabberTurnsTheCaptionToReadUpwards) {
    TFrPanel* site = Site(alTop);               // 400 x 120: the strip is x 2..15, y 2..117
    TFrPanel* client = Client("Rotated title"); // no descenders
    ASSERT_TRUE(client->ManualDock(site));
    const QImage image = Grab(site);
    Snapshot(image);
    // Not focused: the strip in the inactive colour, but the turned text in the caption text
    // colour all the same.
    EXPECT_EQ(At(image, 3, 60), ColorToRGB(clInactiveCaption));
    EXPECT_EQ(At(image, 15, 117), ColorToRGB(clInactiveCaption));
    EXPECT_EQ(At(image, 16, 60), ColorToRGB(clWhite)) << "the client right beside its strip";
    const TRect strip = Rect(2, 2, 16, 118);
    EXPECT_EQ(CountColor(image, strip, clInactiveCaptionText), 0);
    TRect ink = InkIn(image, strip, clCaptionText);
    // Moved into site coordinates so that ink.Top can be compared with the glyph's rows.
    OffsetRect(ink, strip.Left, strip.Top);
    // The glyph (x 5..12, y 5..11) aside, the text stands with its baseline on x = 14, from
    // y = 115 upwards.
    const TRect text = InkIn(image, Rect(2, 14, 16, 118), clCaptionText);
    // Text turned to read upwards is much taller than it is wide; a title left level would fail
    // this test.
    EXPECT_GT(text.Height(), 3 * text.Width()) << "the text runs up the strip";
    EXPECT_LE(text.Right + 2, 15) << "left of the baseline";
    EXPECT_GE(text.Right + 2, 12);
    EXPECT_LE(text.Bottom + 14, 116) << "it starts 3 pixels above the strip's bottom";
    EXPECT_GE(text.Bottom + 14, 110);
    EXPECT_EQ(ink.Top, 5) << "the close glyph is the topmost ink";
}

TEST_F(FrPanelDockTest, TheCloseGlyphStandsInItsRectangle) {
    // The cross two pixels in from the glyph rectangle's corner, X in the text colour.
    const std::string cross = "..........\n"
                              ".XX....XX.\n"
                              "..XX..XX..\n"
                              "...XXXX...\n"
                              "....XX....\n"
                              "...XXXX...\n"
                              "..XX..XX..\n"
                              ".XX....XX.\n"
                              "..........";
    struct Case {
        const char* name;
        TAlign align;
        bool focused;
        TRect glyph; // (right - 15, top + 1, right - 2, top + 12) or (left + 1, top + 1, ...)
        TColor strip, text;
    };
    // Worked numbers: a single zone is (2, 2, 198, 118). For a top grabber that gives (198 - 15, 2
    // + 1, 198 - 2, 2 + 12) = (183, 3, 196, 14). For a left grabber it gives (3, 3, 14, 14). The
    // unfocused left grabber still draws its cross in clCaptionText, as the turned text is.
    const Case cases[] = {
        {"top grabber, focused", alNone, true, Rect(183, 3, 196, 14), clActiveCaption,
         clCaptionText},
        {"top grabber, not focused", alNone, false, Rect(183, 3, 196, 14), clInactiveCaption,
         clInactiveCaptionText},
        {"left grabber, not focused", alBottom, false, Rect(3, 3, 14, 14), clInactiveCaption,
         clCaptionText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFrPanel* site = Site(c.align);
        // An empty caption keeps text ink out of the area compared with the cross.
        TFrPanel* client = Client("");
        ASSERT_TRUE(client->ManualDock(site));
        if (c.focused)
            client->SetFocus();
        // GetControlBounds gives the client's whole zone, strip included, from which the glyph
        // rectangle is measured.
        const TRect zone = site->DockManager()->GetControlBounds(client);
        EXPECT_EQ(Manager(site)->CloseGlyphRect(zone), c.glyph);
        const QImage image = Grab(site);
        // The picture is laid on from one pixel inside the glyph rectangle; an empty string means
        // every pixel matched.
        EXPECT_EQ(controlstest::PictureMismatch(image, c.glyph.Left + 1, c.glyph.Top + 1, cross,
                                                {{'.', c.strip}, {'X', c.text}}),
                  "");
        site->Free();
    }
}

TEST_F(FrPanelDockTest, AClickOnTheCloseGlyphHidesTheClient) {
    TFrPanel *first = nullptr, *second = nullptr;
    TFrPanel* site = ColumnOfTwo(first, second);
    Grab(site);
    ClickAt(site, 189, 65); // the second one's glyph: (183, 61, 196, 72)
    EXPECT_FALSE(second->Visible());
    EXPECT_TRUE(first->Visible());
    // With the second client hidden, the first takes the whole inner area below its strip: y 16 to
    // 118.
    EXPECT_EQ(first->BoundsRect(), Rect(2, 16, 198, 118));
    // The strip is still (2, 2, 198, 16) and the glyph starts at x 183, so x 150 falls on the
    // strip but not the glyph.
    ClickAt(site, 150, 8); // on the strip, off the glyph
    EXPECT_TRUE(first->Visible());
}

TEST_F(FrPanelDockTest, WithoutCaptionsThePlatformPaintsTheGrabbers) {
    TFrPanel* site = Site();
    site->SetShowDockClientCaptions(false);
    TFrPanel* client = Client("Plain");
    ASSERT_TRUE(client->ManualDock(site));
    EXPECT_EQ(client->BoundsRect(), Rect(2, 16, 198, 118)) << "the grabber keeps its 14 pixels";
    const QImage image = Grab(site);
    Snapshot(image);
    const TRect strip = Rect(2, 2, 198, 16);
    // Neither caption colour is drawn once captions are off.
    EXPECT_EQ(CountColor(image, strip, clActiveCaption), 0);
    EXPECT_EQ(CountColor(image, strip, clInactiveCaption), 0);
    // The dock tree's grip bars and close button (x 185..196, y 3..14).
    EXPECT_EQ(At(image, 50, 4), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(image, 50, 6), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(image, 185, 3), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(image, 196, 14), ColorToRGB(clBtnShadow));
}

TEST_F(FrPanelDockTest, UndockingGivesTheSiteBackItsSurface) {
    TFrPanel* site = Site();
    TFrPanel* client = Client("Gone");
    ASSERT_TRUE(client->ManualDock(site));
    Grab(site);
    // After undocking, the site has no client, the client has no parent, and its own 60 x 40 size
    // is back.
    ASSERT_TRUE(client->UnDock());
    EXPECT_EQ(site->DockClientCount(), 0);
    EXPECT_EQ(client->Parent(), nullptr);
    EXPECT_EQ(client->Width(), 60);
    EXPECT_EQ(client->Height(), 40);
    const QImage image = Grab(site);
    // 196 x 116 = 22736: every inner pixel is the face colour, with no strip left over.
    EXPECT_EQ(CountColor(image, Rect(2, 2, 198, 118), clBtnFace), 196 * 116);
    client->Free();
}

TEST_F(FrPanelDockTest, APressOnTheSiteOrAClientRepaintsTheCaptions) {
    struct Case {
        const char* name;
        bool designing;
        bool repainted;
    };
    form->Handle()->show(); // only a window on the screen is painted
    // At run time a press repaints the captions; while designing, nothing is repainted.
    for (const Case c : {Case{"run time", false, true}, Case{"design time", true, false}}) {
        SCOPED_TRACE(c.name);
        TFrPanel* site = Make<TFrPanel>();
        site->SetBounds(10, 10, 200, 120);
        site->SetDesigning(c.designing, false);
        site->SetDockSite(true);
        TFrPanel* client = Client("Pressed");
        ASSERT_TRUE(client->ManualDock(site));
        Grab(site);
        // Each message on its own must trigger a repaint, or fail to; a fresh recorder for each
        // keeps one message's repaint from being counted for the other.
        for (unsigned msg : {unsigned(WM_MOUSEACTIVATE), unsigned(WM_COMMAND)}) {
            controlstest::PaintedRegion painted(site->Handle());
            site->Perform(msg);
            QApplication::processEvents();
            EXPECT_EQ(!painted.Painted.isEmpty(), c.repainted) << msg;
        }
        // A press on the client reaches the site.
        controlstest::PaintedRegion painted(site->Handle());
        ClickAt(client, 5, 5);
        QApplication::processEvents();
        EXPECT_EQ(!painted.Painted.isEmpty(), c.repainted);
        site->Free();
    }
}

TEST_F(FrPanelDockTest, TheHookGoesWithTheManagerAndLeavesTheOneBeforeIt) {
    TFrPanel* site = Make<TFrPanel>();
    std::map<unsigned, int> seen;
    // The panel's current window procedure is kept so that the test's procedure can pass every
    // message on to it.
    TWndMethod own = site->WindowProc();
    site->SetWindowProc([&](TMessage& m) {
        ++seen[m.Msg];
        own(m);
    });
    form->Handle()->show();
    // The manager is made after the test's procedure is installed, so its hook stands in front of
    // it; the count of 1 shows the message still reaches the test's procedure.
    site->SetDockSite(true);
    site->Perform(WM_USER + 5);
    EXPECT_EQ(seen[WM_USER + 5], 1) << "the manager's hook passes messages on";
    // Dropping the manager must restore the procedure that was in place before its hook, not the
    // panel's original one.
    site->SetUseDockManager(false);
    ASSERT_EQ(site->DockManager(), nullptr);
    site->Perform(WM_USER + 5);
    EXPECT_EQ(seen[WM_USER + 5], 2) << "the hook before it is back";
    Grab(site);
    controlstest::PaintedRegion painted(site->Handle());
    site->Perform(WM_MOUSEACTIVATE);
    QApplication::processEvents();
    // With the manager gone, WM_MOUSEACTIVATE no longer causes a repaint.
    EXPECT_TRUE(painted.Painted.isEmpty()) << "nothing repaints on a press any more";
    // The test's procedure refers to `seen` and `own` by reference, and both end with this test;
    // the window procedure is set to nullptr before then.
    site->SetWindowProc(nullptr);
}

} // namespace
