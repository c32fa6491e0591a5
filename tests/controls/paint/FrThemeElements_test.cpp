// Our stand-ins of the theme's tool-bar elements: the button in its six states, the split
// button's drop-down part and the two separators, in the colours of the theme table.
#include "PaintTestSupport.h"

#include "controls/paint/FrColors.h"
#include "controls/paint/FrThemeElements.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "tests/controls/support/ThemeService.h"
#include "tests/controls/support/WindowPixels.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using namespace painttest;

TColor Table(TThemeClass themeClass, int part, int property) {
    TColor c = clNone;
    EXPECT_TRUE(GetThemeColor(themeClass, part, 0, property, c));
    return c;
}

int Brightness(TColor c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

QImage ToolbarButton(TThemedToolbarState state) {
    auto surface = Surface(25, 22);
    PaintThemedToolbarButton(surface->Canvas(), Rect(0, 0, 25, 22), state);
    return TGraphicsQt::Image(*surface).convertToFormat(QImage::Format_RGB32);
}

TEST(FrThemeElements, ToolbarButtonStatesAreDistinct) {
    controlstest::ThemesOn themes;
    const TThemedToolbarState states[] = {ttsNormal,   ttsHot,     ttsPressed,
                                          ttsDisabled, ttsChecked, ttsHotChecked};
    std::vector<QImage> pictures;
    for (TThemedToolbarState s : states)
        pictures.push_back(ToolbarButton(s));
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "states " << i << " and " << j;

    // Normal draws nothing: the bar shows through.
    EXPECT_EQ(controlstest::InkBoxOf(pictures[ttsNormal], Rect(0, 0, 25, 22), kBackground),
              TRect{});
    const TColor border = Table(tcToolbar, TP_BUTTON, TMT_BORDERCOLOR);
    const TColor checkedFill = Table(tcToolbar, TP_BUTTON, TMT_FILLCOLOR);
    for (TThemedToolbarState s : {ttsHot, ttsPressed, ttsDisabled, ttsChecked, ttsHotChecked}) {
        SCOPED_TRACE(static_cast<int>(s));
        const QImage& p = pictures[s];
        // One frame colour all round; the corner pixels are left out.
        const TColor frame = controlstest::PixelOf(p, 12, 0);
        EXPECT_NE(frame, kBackground);
        for (const TPoint q : {TPoint{1, 0}, TPoint{23, 0}, TPoint{0, 1}, TPoint{24, 20},
                               TPoint{12, 21}, TPoint{0, 11}})
            EXPECT_EQ(controlstest::PixelOf(p, q.X, q.Y), frame) << q.X << "," << q.Y;
        for (const TPoint q : {TPoint{0, 0}, TPoint{24, 0}, TPoint{0, 21}, TPoint{24, 21}})
            EXPECT_EQ(controlstest::PixelOf(p, q.X, q.Y), kBackground) << q.X << "," << q.Y;
        // Hot wears the theme's border colour; pressed and checked ones a darker one.
        if (s == ttsHot)
            EXPECT_EQ(frame, border);
        else if (s != ttsDisabled)
            EXPECT_LT(Brightness(frame), Brightness(border));
        else
            EXPECT_GT(Brightness(frame), Brightness(border));
    }
    // Disabled is the frame alone.
    EXPECT_EQ(controlstest::InkBoxOf(pictures[ttsDisabled], Rect(1, 1, 24, 21), kBackground),
              TRect{});
    // Hot is light at the top, pressed sunken (darker at the top), checked flat in the checked
    // fill under a shadow row, hot-checked graded down to the checked fill.
    const auto top = [&](TThemedToolbarState s) {
        return Brightness(controlstest::PixelOf(pictures[s], 12, 2));
    };
    const auto low = [&](TThemedToolbarState s) {
        return Brightness(controlstest::PixelOf(pictures[s], 12, 20));
    };
    EXPECT_GT(top(ttsHot), low(ttsHot));
    EXPECT_LT(top(ttsPressed), low(ttsPressed));
    EXPECT_GT(top(ttsHotChecked), low(ttsHotChecked));
    EXPECT_EQ(controlstest::PixelOf(pictures[ttsChecked], 12, 2), checkedFill);
    EXPECT_EQ(controlstest::PixelOf(pictures[ttsChecked], 3, 20), checkedFill);
    EXPECT_LT(Brightness(controlstest::PixelOf(pictures[ttsChecked], 12, 1)),
              Brightness(checkedFill));
    for (TThemedToolbarState s : states)
        controlstest::SnapshotOf(pictures[s], "-" + std::to_string(static_cast<int>(s)));
}

// The drop-down part carries its own arrow (5, 3, 1 pixels, tip on row height div 2 + 1,
// centred on column (width - 1) div 2), a pixel right and down while pressed, pale while
// disabled; a face only where the button element has one.
TEST(FrThemeElements, SplitButtonDropDownDrawsItsArrow) {
    controlstest::ThemesOn themes;
    const TColor ink = Table(tcToolbar, TP_SPLITBUTTONDROPDOWN, TMT_TEXTCOLOR);
    const std::string arrow = ".......\n"
                              ".#####.\n"
                              "..###..\n"
                              "...#...\n"
                              ".......\n";
    struct Case {
        TThemedToolbarState state;
        int shift;
        bool face;
    } cases[] = {
        {ttsNormal, 0, false},
        {ttsHot, 0, true},
        {ttsPressed, 1, true},
        {ttsDisabled, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.state));
        auto surface = Surface(14, 25);
        PaintThemedSplitButtonDropDown(surface->Canvas(), Rect(0, 0, 14, 25), k.state);
        const QImage p = TGraphicsQt::Image(*surface).convertToFormat(QImage::Format_RGB32);
        const TColor drawn = k.state == ttsDisabled ? controlstest::PixelOf(p, 6, 13) : ink;
        if (k.state == ttsDisabled) {
            EXPECT_GT(Brightness(drawn), Brightness(ink));
        }
        EXPECT_EQ(controlstest::InkPictureOf(
                      p, Rect(3 + k.shift, 10 + k.shift, 10 + k.shift, 15 + k.shift), drawn),
                  arrow);
        EXPECT_EQ(controlstest::PixelOf(p, 7, 0) != kBackground, k.face);
        if (!k.face) {
            EXPECT_EQ(controlstest::InkBoxOf(p, Rect(0, 0, 14, 25), kBackground),
                      Rect(4, 11, 9, 14));
        }
        controlstest::SnapshotOf(p, "-" + std::to_string(static_cast<int>(k.state)));
    }
}

// The separator across a row stands upright in the middle; the one along a column lies flat;
// both are an etched line three pixels in from their ends.
TEST(FrThemeElements, SeparatorsAreEtchedLinesThroughTheMiddle) {
    controlstest::ThemesOn themes;
    const std::map<char, TColor> legend = {{'d', Table(tcToolbar, TP_SEPARATOR, TMT_BORDERCOLOR)},
                                           {'l', Table(tcToolbar, TP_SEPARATOR, TMT_FILLCOLOR)}};
    auto upright = Surface(8, 10);
    PaintThemedToolbarSeparator(upright->Canvas(), Rect(0, 0, 8, 10), false);
    EXPECT_EQ(Mismatch(*upright,
                       "........\n"
                       "........\n"
                       "........\n"
                       "...dl...\n"
                       "...dl...\n"
                       "...dl...\n"
                       "...dl...\n"
                       "........\n"
                       "........\n"
                       "........",
                       legend),
              "");
    auto lying = Surface(10, 7);
    PaintThemedToolbarSeparator(lying->Canvas(), Rect(0, 0, 10, 7), true);
    EXPECT_EQ(Mismatch(*lying,
                       "..........\n"
                       "..........\n"
                       "...dddd...\n"
                       "...llll...\n"
                       "..........\n"
                       "..........\n"
                       "..........",
                       legend),
              "");
}

// The push button's states each look their own.
TEST(FrThemeElements, PushButtonStatesAreDistinct) {
    std::vector<QImage> pictures;
    for (TThemedPushButtonState s : {tpsNormal, tpsHot, tpsPressed, tpsDisabled, tpsDefaulted}) {
        auto surface = Surface(25, 22);
        PaintThemedPushButton(surface->Canvas(), Rect(0, 0, 25, 22), s);
        pictures.push_back(TGraphicsQt::Image(*surface).convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(controlstest::PixelOf(pictures.back(), 0, 0), kBackground);
        EXPECT_NE(controlstest::PixelOf(pictures.back(), 12, 0), kBackground);
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "states " << i << " and " << j;
}

} // namespace
