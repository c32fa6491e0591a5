#include "platform/stdctrls/SpeedButton.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace {

using SpeedButtonTest = FormFixture;

// The mode buttons of the common page: one group, one down at a time.
TEST_F(SpeedButtonTest, SpeedButtonGroups) {
    auto* a = Make<TSpeedButton>();
    auto* b = Make<TSpeedButton>();
    auto* c = Make<TSpeedButton>();
    auto* own = Make<TSpeedButton>();
    for (auto* s : {a, b, c})
        s->SetGroupIndex(1);
    own->SetGroupIndex(2);
    own->SetAllowAllUp(true);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };

    a->SetDown(true);
    EXPECT_TRUE(a->Down());
    b->SetDown(true); // setting Down fires nothing and raises the rest of the group
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(clicks, 0);
    b->SetDown(false); // the down button stays down without AllowAllUp
    EXPECT_TRUE(b->Down());
    b->Click();
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(clicks, 1);
    c->Click();
    EXPECT_TRUE(c->Down());
    EXPECT_FALSE(b->Down());

    // A toggle of its own: a click puts it down, the next raises it.
    own->Click();
    EXPECT_TRUE(own->Down());
    own->Click();
    EXPECT_FALSE(own->Down());
    EXPECT_TRUE(c->Down()) << "other groups are untouched";

    // A speed button without a group never stays down.
    auto* plain = Make<TSpeedButton>();
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
}

// A glyph of two pictures side by side: the first for the enabled button, the second for the
// disabled; its bottom-left pixel's colour shows the face through.
TEST_F(SpeedButtonTest, TheGlyphForTheStateIsDrawnCentredWithItsBackgroundSeeThrough) {
    TBitmap glyph(24, 14, pf24bit);
    TCanvas* g = glyph.Canvas();
    g->Brush()->SetColor(clFuchsia);
    g->FillRect(Rect(0, 0, 24, 14));
    g->Brush()->SetColor(clRed);
    g->FillRect(Rect(3, 3, 9, 11));
    g->Brush()->SetColor(clBlue);
    g->FillRect(Rect(15, 3, 21, 11));
    auto* button = Make<TSpeedButton>();
    button->SetBounds(10, 10, 26, 24);
    button->SetNumGlyphs(2);
    button->SetGlyph(&glyph);
    EXPECT_EQ(button->Glyph()->Width(), 24);
    const auto pixel = [&](int x, int y) {
        const QImage shot = form->Handle()->grab().toImage();
        return shot.pixelColor(button->Left() + x, button->Top() + y).rgb() & 0xFFFFFF;
    };
    // The 12 x 14 cell sits at (7, 5) of the 26 x 24 button.
    EXPECT_EQ(pixel(13, 12), 0xFF0000u) << "the enabled picture";
    EXPECT_NE(pixel(8, 6), 0xFF00FFu) << "the see-through colour is not drawn";
    button->SetEnabled(false);
    EXPECT_EQ(pixel(13, 12), 0x0000FFu) << "the disabled picture";
    button->SetNumGlyphs(1);
    button->SetEnabled(true);
    EXPECT_EQ(pixel(19, 12), 0x0000FFu) << "one picture of the whole glyph";
}

} // namespace
