/*
 * Checks the font list and single font records. A new list holds five identical default fonts at
 * indexes 0 to 4, and added fonts follow from index 5. Lookup through FindFont ignores name case
 * and skips chart fonts, while IsEqual compares names exactly. Other tests cover hashing, size and
 * colour conversion, copying to a platform font, ownership of the platform font handle, reindexing
 * after deletion, and what Assign leaves untouched.
 */
#include "spreadsheet/formats/XFont.h"

#include "platform/graphics/Graphics.h"
#include "spreadsheet/core/XLSPalette.h"

#include <gtest/gtest.h>

TEST(XFonts, StartWithFiveDefaultFonts) {
    TXFonts fonts;
    ASSERT_EQ(fonts.Count(), 5);
    EXPECT_EQ(fonts.DefaultCount, 5);
    for (int i = 0; i < 5; ++i) {
        const TXFont& f = *fonts.Fonts(i);
        EXPECT_EQ(f.Name, u"Arial");
        EXPECT_EQ(f.SizePoints(), 10);
        EXPECT_EQ(f.Size20(), 200);
        EXPECT_EQ(f.Color(), xcBlack);
        EXPECT_EQ(f.Family(), 2);
        EXPECT_EQ(f.Charset(), 0);
        EXPECT_EQ(f.Style(), 0);
        EXPECT_EQ(f.Underline(), xulNone);
        EXPECT_EQ(f.Index, i);
    }
    // Clear resets DefaultCount too, so an emptied list counts no default fonts.
    fonts.Clear();
    EXPECT_EQ(fonts.Count(), 0);
    EXPECT_EQ(fonts.DefaultCount, 0);
}

TEST(XFonts, LookupIgnoresNameCaseAndChartFontsButEqualityDoesNot) {
    TXFonts fonts;
    TXFont wanted;
    wanted.Name = u"ARIAL";
    // FindFont returns the index of the first match, here 0 despite the upper-case name, and -1
    // when nothing matches.
    EXPECT_EQ(fonts.FindFont(wanted), 0);
    EXPECT_FALSE(wanted.IsEqual(fonts.Fonts(0)));
    wanted.Name = u"Arial";
    EXPECT_TRUE(wanted.IsEqual(fonts.Fonts(0)));

    wanted.SetStyle(1 << xfsBold);
    EXPECT_EQ(fonts.FindFont(wanted), -1);
    // With no match, FindOrAddFont appends the font at index 5, after the defaults; a second call
    // finds and returns that same font.
    TXFont* bold = fonts.FindOrAddFont(wanted);
    EXPECT_EQ(bold->Index, 5);
    EXPECT_EQ(fonts.FindOrAddFont(wanted), bold);
    bold->ChartFont = true;
    EXPECT_EQ(fonts.FindFont(wanted), -1); // a chart font never matches
}

TEST(XFont, HashFollowsEveryAttributeAndTheName) {
    TXFont a, b;
    EXPECT_EQ(a.HashValue(), b.HashValue());
    EXPECT_EQ(a.Hash(), a.HashValue());
    b.SetUnderline(xulDouble); // the last byte of the block counts
    EXPECT_NE(a.HashValue(), b.HashValue());
    TXFont c;
    c.Name = u"Arian";
    EXPECT_NE(a.HashValue(), c.HashValue());
}

TEST(XFont, SizesColoursAndThePlatformFont) {
    TXFont f;
    // Sizes of zero or below are ignored, so the default 200 twentieths (10 points) stays; 250
    // twentieths, 12.5 points, reads back as 12.
    f.SetSizePoints(0);
    f.SetSizePoints(-3);
    EXPECT_EQ(f.Size20(), 200);
    f.SetSize20(250);
    EXPECT_EQ(f.SizePoints(), 12);

    ResetExcelPalette();
    // The colour is stored as a palette index, so the palette is reset first to make the match for
    // pure red predictable.
    f.SetColorRGB(0x0000FF);
    EXPECT_EQ(f.Color(), xcRed); // 10, the first pure red
    EXPECT_EQ(f.GetColorRGB(), 0x0000FFu);

    TFont target;
    f.Name = u"Courier New";
    f.SetStyle((1 << xfsBold) | (1 << xfsStrikeOut));
    f.SetUnderline(xulSingleAccount);
    f.SetCharset(204);
    // The single-accounting underline becomes the platform's plain underline style, and the size
    // comes out in whole points.
    f.CopyToFont(target);
    EXPECT_EQ(target.Name(), "Courier New");
    EXPECT_EQ(target.Size(), 12);
    EXPECT_EQ(target.Charset(), 204);
    EXPECT_EQ(target.Style(), TFontStyles({fsBold, fsStrikeOut, fsUnderline}));
    EXPECT_EQ(target.Color(), 0x0000FF);
    f.SetColor(xcAutomatic);
    f.CopyToFont(target);
    EXPECT_EQ(target.Color(), 0); // black, not the automatic marker
}

// A platform font that tells when it is freed.
struct WatchedFont : TFont {
    explicit WatchedFont(int& freed) : freed_(freed) {}
    ~WatchedFont() override { ++freed_; }
    int& freed_;
};

TEST(XFont, TheFontHandleGoesWithTheFont) {
    int freed = 0;
    {
        TXFont f;
        EXPECT_EQ(f.FontHandle, nullptr);
        // The font owns its handle through a unique pointer, so whatever it holds is freed by the
        // font.
        f.FontHandle = std::make_unique<WatchedFont>(freed);
        TXFont other;
        other.Name = u"Courier New";
        f.Assign(other); // the handle stays
        EXPECT_NE(f.FontHandle, nullptr);
        f.Reset(); // clears and frees it
        EXPECT_EQ(f.FontHandle, nullptr);
        EXPECT_EQ(freed, 1);
        f.FontHandle = std::make_unique<WatchedFont>(freed);
    }
    EXPECT_EQ(freed, 2); // freed with the font
    TXFonts fonts;
    fonts.AddFont()->FontHandle = std::make_unique<WatchedFont>(freed);
    // Deleting the font also frees its handle.
    fonts.DeleteFont(5);
    EXPECT_EQ(freed, 3);
}

TEST(XFonts, DeletingMovesTheLaterIndexesDown) {
    TXFonts fonts;
    fonts.AddFont();
    fonts.AddFont();
    fonts.AddFont();
    ASSERT_EQ(fonts.Count(), 8);
    TXFont* last = fonts.Fonts(7);
    // Every later font moves down one place and has its Index rewritten, so the pointer taken at 7
    // is now found at 6.
    fonts.DeleteFont(6);
    EXPECT_EQ(fonts.Count(), 7);
    EXPECT_EQ(last->Index, 6);
    EXPECT_EQ(fonts.Fonts(6), last);
}

TEST(XFonts, AssignKeepsTheListPlace) {
    TXFont a, b;
    b.Name = u"Tahoma";
    b.Index = 9;
    b.UsageCount = 3;
    a.Index = 2;
    a.Assign(b);
    EXPECT_EQ(a.Name, u"Tahoma");
    EXPECT_EQ(a.Index, 2);
    EXPECT_EQ(a.UsageCount, 0);
}
