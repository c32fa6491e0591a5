// The buttons in right-to-left reading, each against its left-to-right twin: the push button's
// caption mirrored and read right to left, the check box's glyph and caption on the other side,
// the dialog button bar's row mirrored.
//
// Read right to left, a trailing "!" stands before a word: "Ok!" shows as "!Ok". A right-to-left
// caption therefore looks exactly like the left-to-right caption "!Ok" placed where the mirrored
// alignment puts it.

#include "controls/buttons/FrButton.h"
#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrDialogButtons.h"

#include "ButtonsTestSupport.h"
#include "FlatGlyphs.h"
#include "tests/controls/support/WindowPixels.h"

#include <gtest/gtest.h>

namespace {

class ButtonsBiDi : public FormFixture {
protected:
    template <class T> T* Place(int top, int width, int height) {
        T* c = MakeWithWidget<T>();
        c->SetBounds(10, top, width, height);
        return c;
    }
    // The control's own area of the form's picture.
    QImage Picture(TControl* c) {
        return controlstest::Grab(form).copy(c->Left(), c->Top(), c->Width(), c->Height());
    }
};

TEST_F(ButtonsBiDi, PushButtonCaptionIsMirroredAndReadRightToLeft) {
    struct Case {
        TBiDiMode mode;
        TAlignment alignment;
        TTextStyle style;
        TAlignment twinAlignment; // the left-to-right "!Ok" that looks the same
    } cases[] = {
        {bdRightToLeft, taLeftJustify, tsNormal, taRightJustify},
        {bdRightToLeft, taRightJustify, tsNormal, taLeftJustify},
        {bdRightToLeft, taCenter, tsNormal, taCenter},
        // The shadow of right-aligned text falls straight down: so for the mirrored left.
        {bdRightToLeft, taLeftJustify, tsShadow, taRightJustify},
        {bdRightToLeft, taRightJustify, tsRaised, taLeftJustify},
        // Read right to left, not mirrored.
        {bdRightToLeftNoAlign, taLeftJustify, tsNormal, taLeftJustify},
        {bdRightToLeftReadingOnly, taRightJustify, tsShadow, taRightJustify},
    };
    TFrButton* rtl = Place<TFrButton>(10, 90, 25);
    TFrButton* twin = Place<TFrButton>(50, 90, 25);
    TFrButton* plain = Place<TFrButton>(90, 90, 25);
    rtl->SetCaption("Ok!");
    twin->SetCaption("!Ok");
    plain->SetCaption("Ok!");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.alignment << " " << c.style);
        rtl->SetBiDiMode(c.mode);
        for (TFrButton* b : {rtl, twin, plain})
            b->SetTextStyle(c.style);
        rtl->SetAlignment(c.alignment);
        plain->SetAlignment(c.alignment);
        twin->SetAlignment(c.twinAlignment);
        const QImage shot = Picture(rtl);
        EXPECT_EQ(shot, Picture(twin));
        EXPECT_NE(shot, Picture(plain)); // the same button read left to right
    }
    rtl->SetBiDiMode(bdRightToLeft);
    rtl->SetAlignment(taLeftJustify);
    controlstest::SnapshotOf(controlstest::Grab(form));
}

// The glyph stands on the caption's other side from the left-to-right one, and the caption,
// read right to left, keeps to the glyph's side.
TEST_F(ButtonsBiDi, CheckBoxGlyphAndCaptionChangeSides) {
    struct Case {
        TBiDiMode mode;
        TAlignment alignment;
        bool glyphRight;
    } cases[] = {
        {bdLeftToRight, taRightJustify, false},
        {bdLeftToRight, taLeftJustify, true},
        {bdRightToLeft, taRightJustify, true},
        {bdRightToLeft, taLeftJustify, false},
        // The glyph's side goes with the reading, in every right-to-left reading mode.
        {bdRightToLeftReadingOnly, taRightJustify, true},
        {bdRightToLeftNoAlign, taLeftJustify, false},
    };
    auto* box = Place<TFrCheckBox>(10, 115, 17);
    box->SetHotTrack(true);
    box->SetCaption("Ab!");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.alignment);
        box->SetBiDiMode(c.mode);
        box->SetAlignment(c.alignment);
        const int x = c.glyphRight ? 115 - 13 : 0;
        EXPECT_EQ(controlstest::PictureMismatch(Picture(box), x, 2, buttontest::kFlatUnchecked,
                                                {{'f', clBtnShadow}, {'w', clWindow}}),
                  "");
    }

    // The default right-to-left check box: the caption right-aligned against the glyph (the
    // caption area ends 13 + 4 + 1 from the right edge, right-aligned text stands the shadow
    // depth, 2, further left), its letters those of "!Ab".
    box->SetBiDiMode(bdRightToLeft);
    box->SetAlignment(taRightJustify);
    auto* twin = Place<TFrCheckBox>(40, 115, 17);
    twin->SetHotTrack(true);
    twin->SetCaption("!Ab");
    const QImage mine = Picture(box), theirs = Picture(twin);
    const TRect ink = controlstest::InkBoxOf(mine, Rect(0, 0, 115 - 18, 17), clBtnFace);
    const TRect twinInk = controlstest::InkBoxOf(theirs, Rect(18, 0, 115, 17), clBtnFace);
    EXPECT_GE(ink.Right, 115 - 18 - 2 - 2);
    EXPECT_LE(ink.Right, 115 - 18 - 2);
    EXPECT_LE(twinInk.Left, 18 + 2);
    EXPECT_EQ(mine.copy(ink.Left, ink.Top, ink.Width(), ink.Height()),
              theirs.copy(twinInk.Left, twinInk.Top, twinInk.Width(), twinInk.Height()));
    controlstest::SnapshotOf(controlstest::Grab(form));
}

// The row is mirrored in the bar's own mode: OK at W - (its left-to-right left) - its width,
// Cancel likewise, Help 8 from the left edge. A bar that takes its parent's mode places its
// buttons again when the parent's mode changes.
TEST_F(ButtonsBiDi, DialogButtonBarRowIsMirrored) {
    form->SetClientWidth(643);
    auto* bar = MakeWithWidget<TFrDialogButtons>();
    struct Case {
        TBiDiMode mode;
        bool help;
        int ok, cancel, helpLeft;
    } cases[] = {
        {bdLeftToRight, false, 477, 560, 0},         {bdRightToLeft, false, 643 - 477 - 75, 8, 0},
        {bdLeftToRight, true, 394, 477, 560},        {bdRightToLeft, true, 643 - 394 - 75, 91, 8},
        {bdRightToLeftNoAlign, true, 394, 477, 560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << (c.help ? " with Help" : ""));
        bar->SetButtonVisible(3, c.help);
        bar->SetBiDiMode(c.mode);
        EXPECT_EQ(bar->Button(1)->BoundsRect(), Bounds(c.ok, 6, 75, 25));
        EXPECT_EQ(bar->Button(2)->BoundsRect(), Bounds(c.cancel, 6, 75, 25));
        if (c.help) {
            EXPECT_EQ(bar->Button(3)->BoundsRect(), Bounds(c.helpLeft, 6, 75, 25));
        }
    }

    bar->SetButtonVisible(3, false);
    bar->SetParentBiDiMode(true);
    EXPECT_EQ(bar->Button(1)->Left(), 477);
    form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(bar->Button(1)->Left(), 91);
    EXPECT_EQ(bar->Button(2)->Left(), 8);
    EXPECT_TRUE(bar->Button(1)->UseRightToLeftReading()); // the buttons read as the bar does
    controlstest::SnapshotOf(controlstest::Grab(form));
}

} // namespace
