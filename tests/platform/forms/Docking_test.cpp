// Docking by code: a docking site, its clients and the events on the way in and out; the
// platform's dock tree laying the clients out and painting its grabbers; the window procedure a
// hook replaces; the press that every window up the chain hears of.

#include "FormsTestSupport.h"

#include "platform/forms/DockTree.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Snapshot_p.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

using namespace formstest;

// GoogleTest picks up this PrintTo overload when an EXPECT_EQ on two TRect values fails, so the
// message shows the four edges in Left, Top, Right, Bottom order.
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

namespace {

// A docking site that keeps a frame of `inset` pixels inside its client area for itself.
class TInsetSite : public TTestPanel {
    Q4_CLASS(TInsetSite, TTestPanel)
public:
    // A 120 x 80 site at the form's origin; every expected rect in the tests below is worked out
    // from these numbers.
    explicit TInsetSite(TComponent* owner) : TTestPanel(owner) {
        SetBounds(0, 0, 120, 80);
        SetColor(clBtnFace);
        SetDockSite(true);
    }
    // The dock tree lays its zones out in the rect this leaves. With inset 3, the 120 x 80 area
    // becomes 3..117 by 3..77, so a single client below its 12-pixel grabber gets (3, 15, 117,
    // 77).
    void AdjustClientRect(TRect& rect) override { InflateRect(rect, -inset, -inset); }
    // Zero keeps the whole client area for the clients.
    int inset = 0;
};

// Each test gets a fresh 300 x 200 form, with the site parented and owned by it, after Boxes() is
// reset.
struct DockingTest : ::testing::Test {
    void SetUp() override {
        Boxes().Reset();
        form = TCustomForm::Create<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        site = new TInsetSite(form);
        site->SetParent(form);
    }
    // Everything the fixture and Client() create has the form as owner, so deleting the form is
    // the only cleanup most tests need.
    void TearDown() override { delete form; }

    // Clients start at (200, 150) on the form, outside the site, with the given size. That size is
    // what UnDock must restore.
    TTestPanel* Client(const std::string& text, int width = 30, int height = 20) {
        auto* c = new TTestPanel(form);
        c->SetParent(form);
        c->SetBounds(200, 150, width, height);
        c->SetText(text);
        return c;
    }
    // The form is shown and pending events are run so the site has painted before the grab. RGB32
    // lets PixelAt compare plain RGB values.
    QImage Picture() {
        form->Show();
        QApplication::processEvents();
        return site->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Null when the site has no dock manager or the manager is not a TDockTree.
    TDockTree* Tree() const { return dynamic_cast<TDockTree*>(site->DockManager()); }

    TForm* form = nullptr;
    TInsetSite* site = nullptr;
};

TEST_F(DockingTest, ADockedControlIsTheSitesClientUntilItUndocks) {
    TTestPanel* a = Client("a", 30, 20);
    ASSERT_NE(Tree(), nullptr) << "a docking site with UseDockManager makes the dock tree";

    ASSERT_TRUE(a->ManualDock(site));
    EXPECT_EQ(a->Parent(), site);
    EXPECT_EQ(a->HostDockSite(), site);
    ASSERT_EQ(site->DockClientCount(), 1);
    EXPECT_EQ(site->DockClients(0), a);
    // The whole site below a 12-pixel grabber.
    EXPECT_EQ(a->BoundsRect(), Rect(0, 12, 120, 80));
    // The zone the tree gives the client includes the grabber strip, so it is the full 120 x 80
    // site, while the client's own rect starts 12 pixels lower.
    EXPECT_EQ(Tree()->GetControlBounds(a), Rect(0, 0, 120, 80));

    ASSERT_TRUE(a->UnDock());
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->HostDockSite(), nullptr);
    EXPECT_EQ(site->DockClientCount(), 0);
    EXPECT_EQ(a->Width(), 30); // the size it had before it was docked
    EXPECT_EQ(a->Height(), 20);
    EXPECT_EQ(Tree()->GetControlBounds(a), TRect{});
    EXPECT_FALSE(a->UnDock()) << "not docked any more";
    a->Free();
}

TEST_F(DockingTest, ControlsThatCannotBeDockedStayWhereTheyAre) {
    TTestPanel* a = Client("a");
    auto* plain = new TTestPanel(form);
    plain->SetParent(form);
    EXPECT_FALSE(a->ManualDock(plain)) << "no docking site";
    EXPECT_EQ(a->Parent(), form);
    EXPECT_EQ(plain->DockClientCount(), 0);

    // A site cannot be docked into a control inside it, nor into itself.
    auto* inner = new TInsetSite(form);
    inner->SetParent(site);
    EXPECT_FALSE(site->ManualDock(inner));
    EXPECT_FALSE(site->ManualDock(site));
    // Neither refused call moved the site.
    EXPECT_EQ(site->Parent(), form);
}

TEST_F(DockingTest, DockAndUndockFireTheSitesAndTheClientsEvents) {
    std::vector<std::string> log;
    TAlign dropAlign = alNone;
    TControl* droppedOn = nullptr;
    site->OnDockDrop = [&](TObject* sender, TObject* source, int x, int y) {
        auto* drop = dynamic_cast<TDragDockObject*>(source);
        ASSERT_NE(drop, nullptr);
        dropAlign = drop->DropAlign();
        droppedOn = drop->DropOnControl();
        EXPECT_EQ(sender, site);
        // By the time OnDockDrop runs, the drop's DockRect already equals the client's placed
        // bounds. The logged x,y are that rect's top-left: (0, 12) for a alone, and (72, 0) for b
        // at the right of the two-zone row.
        EXPECT_EQ(drop->DockRect(), drop->Control()->BoundsRect());
        log.push_back("drop " + drop->Control()->GetText() + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    bool allow = true;
    site->OnUnDock = [&](TObject*, TControl* client, TWinControl* target, bool& ok) {
        log.push_back("undock " + client->GetText() +
                      (target == nullptr ? " to none" : " to site"));
        // Setting ok to false keeps the client docked, and no end-dock event follows.
        ok = allow;
    };
    TTestPanel* a = Client("a");
    TTestPanel* b = Client("b");
    b->OnEndDock = [&](TObject* sender, TObject* target, int, int) {
        EXPECT_EQ(sender, b);
        log.push_back(std::string("end ") + (target == site ? "in site" : "floating"));
    };

    ASSERT_TRUE(a->ManualDock(site));
    ASSERT_TRUE(b->ManualDock(site, a, alRight));
    EXPECT_EQ(dropAlign, alRight);
    EXPECT_EQ(droppedOn, a);

    allow = false;
    EXPECT_FALSE(b->UnDock()) << "OnUnDock keeps it";
    EXPECT_EQ(b->HostDockSite(), site);
    EXPECT_EQ(site->DockClientCount(), 2);

    allow = true;
    ASSERT_TRUE(b->UnDock());
    // "undock b to none" appears twice: once for the refused try and once for the allowed one.
    // Only b has OnEndDock, so "end" lines come from b alone, and "end floating" follows only the
    // undock that succeeded.
    const std::vector<std::string> want = {"drop a 0,12",      "drop b 72,0",      "end in site",
                                           "undock b to none", "undock b to none", "end floating"};
    EXPECT_EQ(log, want);
    b->Free();
}

TEST_F(DockingTest, DockingIntoAnotherSiteAsksTheFirstOneToLetGo) {
    auto* other = new TInsetSite(form);
    other->SetParent(form);
    other->SetLeft(150);
    TWinControl* target = nullptr;
    // The new target reported to the first site's OnUnDock is the site the client is moving to.
    site->OnUnDock = [&](TObject*, TControl*, TWinControl* newTarget, bool&) {
        target = newTarget;
    };
    TTestPanel* a = Client("a");
    TTestPanel* b = Client("b");
    ASSERT_TRUE(a->ManualDock(site));
    ASSERT_TRUE(b->ManualDock(site));
    ASSERT_TRUE(a->ManualDock(other));
    EXPECT_EQ(target, other);
    EXPECT_EQ(a->HostDockSite(), other);
    EXPECT_EQ(a->Parent(), other);
    ASSERT_EQ(site->DockClientCount(), 1);
    EXPECT_EQ(site->DockClients(0), b);
    EXPECT_EQ(b->BoundsRect(), Rect(0, 12, 120, 80)) << "the one left takes the whole site";
    ASSERT_TRUE(a->UnDock());
    // The size from before any docking survives a move between two sites.
    EXPECT_EQ(a->Width(), 30) << "the size before the first docking";
    a->Free();
}

TEST_F(DockingTest, AClientThatGoesIsForgottenAndTheOthersTakeItsPart) {
    TTestPanel* a = Client("a");
    TTestPanel* b = Client("b");
    ASSERT_TRUE(a->ManualDock(site));
    ASSERT_TRUE(b->ManualDock(site));
    // A column of two splits the 80-pixel height into zones 0..40 and 40..80. b's client starts
    // below its grabber at 40 + 12 = 52.
    EXPECT_EQ(b->BoundsRect(), Rect(0, 52, 120, 80));
    a->Free();
    ASSERT_EQ(site->DockClientCount(), 1);
    EXPECT_EQ(b->BoundsRect(), Rect(0, 12, 120, 80));

    // Given another parent by hand, a client leaves its site too (no events: nothing asked).
    bool asked = false;
    site->OnUnDock = [&](TObject*, TControl*, TWinControl*, bool&) { asked = true; };
    // Reparenting alone removes b from the site's clients without going through OnUnDock.
    b->SetParent(form);
    EXPECT_EQ(site->DockClientCount(), 0);
    EXPECT_EQ(b->HostDockSite(), nullptr);
    EXPECT_FALSE(asked);
}

struct LayoutCase {
    const char* name;
    TAlign siteAlign;
    int inset;
    TAlign secondSide; // alNone: one client only
    bool beforeFirst;  // the second client is the first zone
    TRect first, second;
};

// Worked case "left, in a frame": inset 1 leaves 1..119 by 1..79. The 118-pixel width splits into
// zones 1..60 for b and 60..119 for a, and each client starts 12 pixels past its zone's left edge
// for the grabber, giving 13..60 and 72..119. With alNone the site lays zones in a column. The
// alTop and alBottom sites are 300 wide, so an alBottom site split into a row gives 12..150 and
// 162..300.
TEST_F(DockingTest, TheTreeSharesTheSiteInOneRowOrColumn) {
    // A 120 x 80 site (alTop and alBottom sites keep their height and take the form's width).
    const LayoutCase cases[] = {
        {"one client, column", alNone, 0, alNone, false, Rect(0, 12, 120, 80), {}},
        {"one client in a frame", alNone, 3, alNone, false, Rect(3, 15, 117, 77), {}},
        {"one client, site at the top: grabber on the left",
         alTop,
         0,
         alNone,
         false,
         Rect(12, 0, 300, 80),
         {}},
        {"below", alNone, 0, alBottom, false, Rect(0, 12, 120, 40), Rect(0, 52, 120, 80)},
        {"above", alNone, 0, alTop, true, Rect(0, 52, 120, 80), Rect(0, 12, 120, 40)},
        {"right: a row", alNone, 0, alRight, false, Rect(12, 0, 60, 80), Rect(72, 0, 120, 80)},
        {"left, in a frame", alNone, 1, alLeft, true, Rect(72, 1, 119, 79), Rect(13, 1, 60, 79)},
        {"no side: the site's way", alBottom, 0, alClient, false, Rect(12, 0, 150, 80),
         Rect(162, 0, 300, 80)},
    };
    // Each case builds its own site and frees it at the end, so no case sees another's clients.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = new TInsetSite(form);
        s->SetParent(form);
        s->inset = c.inset;
        s->SetAlign(c.siteAlign);
        TTestPanel* a = Client("a");
        ASSERT_TRUE(a->ManualDock(s));
        // alNone in secondSide means the case docks a single client.
        if (c.secondSide != alNone) {
            TTestPanel* b = Client("b");
            ASSERT_TRUE(b->ManualDock(s, a, c.secondSide));
            EXPECT_EQ(b->BoundsRect(), c.second);
            EXPECT_EQ(s->DockClients(1), b);
        }
        EXPECT_EQ(a->BoundsRect(), c.first);
        s->Free();
    }
}

TEST_F(DockingTest, TheTreePlacesItsClientsAgainWhenTheSiteOrAClientChanges) {
    TTestPanel* a = Client("a");
    TTestPanel* b = Client("b");
    TTestPanel* c = Client("c");
    // Even with alClient, a still gets the rect the tree computes.
    a->SetAlign(alClient); // the tree places its clients, not the site's alignment
    ASSERT_TRUE(a->ManualDock(site));
    ASSERT_TRUE(b->ManualDock(site, a, alRight));
    ASSERT_TRUE(c->ManualDock(site, b, alRight));
    // 120 in three: 40 each.
    EXPECT_EQ(a->BoundsRect(), Rect(12, 0, 40, 80));
    EXPECT_EQ(b->BoundsRect(), Rect(52, 0, 80, 80));
    EXPECT_EQ(c->BoundsRect(), Rect(92, 0, 120, 80));

    site->SetWidth(100); // 33, 33 and what is left: 34
    // Zones 0..33, 33..66 and 66..100; the clients start at 12, 45 and 78.
    EXPECT_EQ(a->BoundsRect(), Rect(12, 0, 33, 80));
    EXPECT_EQ(b->BoundsRect(), Rect(45, 0, 66, 80));
    EXPECT_EQ(c->BoundsRect(), Rect(78, 0, 100, 80));

    b->Hide(); // a hidden client takes no part
    // Two visible zones of 50 each: 0..50 and 50..100.
    EXPECT_EQ(a->BoundsRect(), Rect(12, 0, 50, 80));
    EXPECT_EQ(c->BoundsRect(), Rect(62, 0, 100, 80));
    EXPECT_EQ(Tree()->GetControlBounds(b), TRect{});
    b->Show();
    // Shown again, b takes back the middle of three zones.
    EXPECT_EQ(b->BoundsRect(), Rect(45, 0, 66, 80));

    // Without a dock manager the clients stay where they are and nothing is laid out.
    site->SetUseDockManager(false);
    EXPECT_EQ(site->DockManager(), nullptr);
    site->SetWidth(160);
    // c keeps the rect from the 100-wide layout even though the site is now 160 wide.
    EXPECT_EQ(c->BoundsRect(), Rect(78, 0, 100, 80));
    site->SetUseDockManager(true);
    ASSERT_NE(Tree(), nullptr);
    // The new tree has them in a column (the site's way): 26, 27 and 27 pixels high.
    EXPECT_EQ(a->BoundsRect(), Rect(0, 12, 160, 26));
    EXPECT_EQ(c->BoundsRect(), Rect(0, 65, 160, 80));
    EXPECT_EQ(site->DockClientCount(), 3);
}

TEST_F(DockingTest, TheTreePaintsGripBarsAndACloseButtonOnEachGrabber) {
    TTestPanel* a = Client("a");
    a->SetColor(clRed);
    ASSERT_TRUE(a->ManualDock(site));
    const QImage image = Picture();
    // The directory must exist before SaveSnapshot writes into it. The image is scaled four times
    // so the pixels are easy to inspect.
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/forms-snapshots"));
    SaveSnapshot(image.scaled(image.size() * 4), Q4_BINARY_DIR "/forms-snapshots/dock-tree.png");
    // Grabber on top of a 120-pixel zone: grip bars rows 2..4 and 6..8 from x 2 to the close
    // button (x 109..118, y 1..10) less 2.
    EXPECT_EQ(PixelAt(image, 2, 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelAt(image, 50, 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelAt(image, 50, 3), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(image, 50, 4), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(image, 50, 5), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(image, 50, 6), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelAt(image, 106, 8), ColorToRGB(clBtnShadow));
    // The button starts at x 109, so the bars end at 106 and x 107 stays face.
    EXPECT_EQ(PixelAt(image, 107, 6), ColorToRGB(clBtnFace)) << "the bars stop short of it";
    // The button's frame is highlight at its top-left corner and shadow at its bottom-right
    // corner.
    EXPECT_EQ(PixelAt(image, 109, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelAt(image, 118, 10), ColorToRGB(clBtnShadow));
    // The cross is two six-pixel diagonals in the button-text colour: (111, 3)..(116, 8) and (116,
    // 3)..(111, 8).
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(PixelAt(image, 111 + i, 3 + i), ColorToRGB(clBtnText)) << i;
        EXPECT_EQ(PixelAt(image, 116 - i, 3 + i), ColorToRGB(clBtnText)) << i;
    }
    // (113, 4) lies between the diagonals and is not drawn.
    EXPECT_EQ(PixelAt(image, 113, 4), ColorToRGB(clBtnFace));
    // y 12 is the client's top edge, just below the grabber.
    EXPECT_EQ(PixelAt(image, 60, 12), ColorToRGB(clBlack)) << "the client's own frame";
    EXPECT_EQ(PixelAt(image, 60, 40), ColorToRGB(clRed));
}

TEST_F(DockingTest, AClickOnTheCloseButtonHidesItsClient) {
    TTestPanel* a = Client("a");
    TTestPanel* b = Client("b");
    ASSERT_TRUE(a->ManualDock(site));
    ASSERT_TRUE(b->ManualDock(site, a, alRight));
    form->Show();
    // Row: the close buttons stand at the top of the left grabbers.
    EXPECT_EQ(Tree()->CloseButtonAt({65, 5}), b);
    EXPECT_EQ(Tree()->CloseButtonAt({65, 20}), nullptr);
    // Press and release must both land on the button; a release at y 30 hides nothing.
    MousePress(site->Handle(), 65, 5);
    MouseRelease(site->Handle(), 65, 30); // let go elsewhere: nothing
    EXPECT_TRUE(b->Visible());
    MouseClick(site->Handle(), 65, 5);
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(b->HostDockSite(), site) << "hidden, still docked";
    // With b hidden, a fills the row after its own 12-pixel grabber.
    EXPECT_EQ(a->BoundsRect(), Rect(12, 0, 120, 80));
}

// ---- window procedure and the mouse-activate chain ----------------------------------------------

TEST_F(DockingTest, AWindowProcedureHookSeesPerformedAndBroadcastMessages) {
    TTestPanel* child = Client("child");
    child->SetParent(site);
    std::vector<unsigned> seen;
    TWndMethod previous = child->WindowProc();
    // The hook sees every message first. It answers WM_USER + 1 itself with Result 5 and passes
    // everything else on to the method it replaced.
    child->SetWindowProc([&](TMessage& m) {
        seen.push_back(m.Msg);
        if (m.Msg == WM_USER + 1) {
            m.Result = 5; // taken here: the control never sees it
            return;
        }
        previous(m);
    });
    // Recording is turned on after the hook goes in, so Messages holds only what the hook passed
    // through.
    child->Record = true;
    EXPECT_EQ(child->Perform(WM_USER + 1), 5);
    EXPECT_EQ(child->Perform(WM_USER + 2), 0);
    TMessage focus{CM_FOCUSCHANGED, 0, 0, 0};
    // A broadcast from the parent reaches the child through its hook, the same as Perform.
    site->Broadcast(focus);
    EXPECT_EQ(seen, (std::vector<unsigned>{WM_USER + 1, WM_USER + 2, CM_FOCUSCHANGED}));
    EXPECT_EQ(child->Messages, (std::vector<unsigned>{WM_USER + 2, CM_FOCUSCHANGED}));

    // Putting the old method back removes the hook, so later messages go straight to the control.
    child->SetWindowProc(previous);
    child->Perform(WM_USER + 3);
    EXPECT_EQ(seen.size(), 3U) << "the hook is gone";
    EXPECT_EQ(child->Messages.back(), WM_USER + 3U);
}

TEST_F(DockingTest, APressReachesEveryWindowUpTheChainBeforeTheButtonMessage) {
    TTestPanel* child = Client("child");
    child->SetParent(site);
    // The child sits at (10, 10) inside the site; the click below is in the child's own
    // coordinates.
    child->SetBounds(10, 10, 40, 30);
    form->Show();
    std::vector<std::string> order;
    TWndMethod previous = site->WindowProc();
    // Only the site's WM_MOUSEACTIVATE is logged. LParamY of its LParam carries the button message
    // that caused the activation.
    site->SetWindowProc([&](TMessage& m) {
        if (m.Msg == WM_MOUSEACTIVATE)
            order.push_back("site " + std::to_string(LParamY(m.LParam)));
        previous(m);
    });
    child->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        order.push_back("down");
    };
    MouseClick(child->Handle(), 5, 5);
    // The site hears the activation, tagged with WM_LBUTTONDOWN, before the child's OnMouseDown
    // runs.
    EXPECT_EQ(order, (std::vector<std::string>{"site " + std::to_string(WM_LBUTTONDOWN), "down"}));
    // Asked directly, with no handler taking part, the child answers MA_ACTIVATE.
    EXPECT_EQ(child->Perform(WM_MOUSEACTIVATE), MA_ACTIVATE);
    // The hook holds references to this test's locals, so it is removed before they go out of
    // scope.
    site->SetWindowProc(previous);
}

} // namespace
