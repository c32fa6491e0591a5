/*
 * Tests the helpers that paint a parent's background under a child, invalidate transparent
 * children, draw a gradient highlight ring, redraw a non-client frame and cope with a parent whose
 * erase or paint throws. Small test controls override Paint, Invalidate or WndProc so the tests
 * can see what was drawn or count calls. Every test detaches its children before the locals go out
 * of scope.
 */
#include "controls/paint/FrBitmaps.h"
#include "controls/paint/FrColors.h"
#include "controls/paint/FrFrames.h"

#include "PaintTestSupport.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

using namespace painttest;

// A windowed parent that paints a red square at (10, 10)-(20, 20) on its colour.
class TSquarePanel : public TCustomControl {
    Q4_CLASS(TSquarePanel, TCustomControl)
public:
    explicit TSquarePanel(TComponent* owner) : TCustomControl(owner) {
        SetBounds(0, 0, 60, 40);
        SetColor(clYellow);
    }

protected:
    // FillRect leaves right and bottom out, so the square covers pixels 10 to 19 on each axis;
    // with the child at (5, 5) that becomes child pixels 5 to 14, which is why (14, 14) is red and
    // (15, 15) yellow.
    void Paint() override {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(Rect(10, 10, 20, 20));
    }
};

// A graphic child that counts its invalidations and publishes Transparent.
class TGlassShape : public TGraphicControl {
    Q4_CLASS(TGlassShape, TGraphicControl)
public:
    explicit TGlassShape(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 10, 10); }
    static void DeclareProperties(TPropertyList& p) {
        // Publishes the field under the name "Transparent"; the invalidation test sets the field
        // directly and expects only such a child to be invalidated.
        p.Add("Transparent", &TGlassShape::transparent_);
    }
    void Invalidate() override {
        // Counts before forwarding, so the base class still does its own invalidation.
        ++Invalidations;
        TGraphicControl::Invalidate();
    }
    bool transparent_ = false;
    int Invalidations = 0;
};

TEST(FrWindowPainters, ParentBackgroundUnderAChild) {
    TSquarePanel parent(nullptr);
    TGlassShape child(nullptr);
    child.SetParent(&parent);
    // The 20 x 20 child matches the 20 x 20 surface, so every checked pixel falls inside the
    // child.
    child.SetBounds(5, 5, 20, 20);
    auto bmp = Surface(20, 20);
    PaintParentBackground(&child, bmp->Canvas(), false);
    // The child's (0, 0) is the parent's (5, 5): the square starts at (5, 5) of the child.
    EXPECT_EQ(At(*bmp, 0, 0), clYellow);
    EXPECT_EQ(At(*bmp, 4, 4), clYellow);
    EXPECT_EQ(At(*bmp, 5, 5), clRed);
    EXPECT_EQ(At(*bmp, 14, 14), clRed);
    EXPECT_EQ(At(*bmp, 15, 15), clYellow);
    // A child without a parent draws nothing.
    TGlassShape orphan(nullptr);
    auto untouched = Surface(4, 4);
    PaintParentBackground(&orphan, untouched->Canvas(), true);
    EXPECT_EQ(At(*untouched, 1, 1), kBackground);
    child.SetParent(nullptr);
}

TEST(FrWindowPainters, TransparentChildrenAreInvalidated) {
    TSquarePanel parent(nullptr);
    TGlassShape clear(nullptr), solid(nullptr);
    clear.transparent_ = true;
    clear.SetParent(&parent);
    solid.SetParent(&parent);
    // Zeroed after SetParent, so only the calls made by InvalidateTransparentChildren are counted.
    clear.Invalidations = solid.Invalidations = 0;
    InvalidateTransparentChildren(&parent);
    EXPECT_EQ(clear.Invalidations, 1);
    EXPECT_EQ(solid.Invalidations, 0);
    clear.SetParent(nullptr);
    solid.SetParent(nullptr);
}

TEST(FrWindowPainters, GradientHighlightFrameFillsOnlyItsRing) {
    auto bmp = Surface(12, 10);
    PaintGradientHighlightFrame(bmp->Canvas(), Rect(0, 0, 12, 10), gdHorizontalEnd, clBlue, clRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            // The ring is two pixels wide: on 12 x 10 that is columns 0-1 and 10-11 and rows 0-1
            // and 8-9, leaving an 8 x 6 middle untouched.
            const bool ring = x < 2 || y < 2 || x >= 10 || y >= 8;
            EXPECT_EQ(At(*bmp, x, y) != kBackground, ring) << x << "," << y;
        }
    // clBlue is the fourth argument; on a horizontal-end ramp it lands on the bottom row.
    EXPECT_EQ(At(*bmp, 5, 9), clBlue); // the gradient's stop colour at the bottom
    // Without full colour nothing is drawn.
    const bool before = FullColorSupported;
    FullColorSupported = false;
    auto plain = Surface(12, 10);
    PaintGradientHighlightFrame(plain->Canvas(), Rect(0, 0, 12, 10), gdHorizontalEnd, clBlue,
                                clRed);
    FullColorSupported = before;
    EXPECT_EQ(At(*plain, 0, 0), kBackground);
}

} // namespace

namespace {

class TCountingPanel : public TCustomControl {
    Q4_CLASS(TCountingPanel, TCustomControl)
public:
    explicit TCountingPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 30, 20); }
    void Invalidate() override {
        ++Invalidations;
        TCustomControl::Invalidate();
    }
    int Invalidations = 0;
};

TEST(FrWindowPainters, FrameRedrawOnlyWhenSeen) {
    TCountingPanel hidden(nullptr);
    hidden.Invalidations = 0;
    // The panel has no parent and was never shown, so no invalidation is expected.
    RedrawNonClientFrame(&hidden); // never shown: nothing to redraw
    EXPECT_EQ(hidden.Invalidations, 0);
    TForm* form = TCustomForm::Create<TForm>(nullptr);
    TCountingPanel shown(nullptr);
    shown.SetParent(form);
    form->Show();
    // Reset after Show so invalidations caused by showing the form are not counted.
    shown.Invalidations = 0;
    RedrawNonClientFrame(&shown);
    EXPECT_EQ(shown.Invalidations, 1);
    // The stack-owned panel is detached before the form is freed.
    shown.SetParent(nullptr);
    form->Free();
}

} // namespace

namespace {

// A plain windowed parent (neither custom-drawn nor a form) whose erase or paint may fail; it
// counts what it is asked and its invalidations.
class TFailingParent : public TWinControl {
    Q4_CLASS(TFailingParent, TWinControl)
public:
    explicit TFailingParent(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 40, 30); }
    // Erase and paint messages are counted, may throw, and then return without reaching
    // TWinControl, so the parent never really draws; every other message takes the normal path.
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_ERASEBKGND || m.Msg == WM_PAINT) {
            (m.Msg == WM_ERASEBKGND ? erases : paints) += 1;
            if ((m.Msg == WM_ERASEBKGND && failErase) || (m.Msg == WM_PAINT && failPaint))
                throw Exception("the parent cannot paint");
            return;
        }
        TWinControl::WndProc(m);
    }
    void Invalidate() override {
        ++invalidations;
        TWinControl::Invalidate();
    }
    bool failErase = false, failPaint = false;
    int erases = 0, paints = 0, invalidations = 0;
};

// While designing, a failing erase skips the paint and a failing paint is swallowed; at run time
// the failure reaches the caller, the canvas put back. The parent is invalidated afterwards only
// when the control is not being designed.
TEST(FrWindowPainters, ParentBackgroundWhileDesigning) {
    // raises is whether PaintParentBackground should throw; paints and invalidations are the
    // expected counts on the parent. For example, designing with a failing erase expects no throw,
    // no paint and no invalidation.
    struct Case {
        bool designing, failErase, failPaint;
        bool raises;
        int paints, invalidations;
    };
    const Case cases[] = {
        {false, false, false, false, 1, 1}, {true, false, false, false, 1, 0},
        {true, true, false, false, 0, 0},   {true, false, true, false, 1, 0},
        {false, true, false, true, 0, 0},   {false, false, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "designing " << c.designing << ", erase fails "
                                        << c.failErase << ", paint fails " << c.failPaint);
        TFailingParent parent(nullptr);
        TGlassShape child(nullptr);
        child.SetParent(&parent);
        child.SetBounds(5, 7, 10, 10);
        child.SetDesigning(c.designing);
        parent.failErase = c.failErase;
        parent.failPaint = c.failPaint;
        parent.invalidations = 0;
        auto bmp = Surface(10, 10);
        // Kept to check that the canvas's viewport origin is the same afterwards, including when
        // the call throws.
        const TPoint origin = bmp->Canvas()->ViewportOrigin();
        bool raised = false;
        try {
            PaintParentBackground(&child, bmp->Canvas(), true);
        } catch (const Exception&) {
            raised = true;
        }
        EXPECT_EQ(raised, c.raises);
        // The erase is asked for exactly once in every case, failing or not.
        EXPECT_EQ(parent.erases, 1);
        EXPECT_EQ(parent.paints, c.paints);
        EXPECT_EQ(parent.invalidations, c.invalidations);
        EXPECT_EQ(bmp->Canvas()->ViewportOrigin().X, origin.X);
        EXPECT_EQ(bmp->Canvas()->ViewportOrigin().Y, origin.Y);
        child.SetParent(nullptr);
    }
}

} // namespace
