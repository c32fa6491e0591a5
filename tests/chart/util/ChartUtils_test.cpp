// The chart's shared routines: date steps, hit tests, the callback sort, the palette, field
// texts, names, the check glyph and the editor preferences in the registry.

#include "tests/chart/support/ChartTestSupport.h"

#include "chart/util/ChartUtils.h"
#include "chart/util/DateSteps.h"
#include "chart/util/HitTests.h"
#include "platform/classes/Component.h"
#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CursorResources.h"
#include "platform/graphics/Cursors_p.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QCursor>
#include <QPixmap>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

namespace {

// Builds a TDateTime from a date plus hours counted as a fraction of a day. D(2024, 5, 1, 18) is
// the day's value plus 18/24 = 0.75.
TDateTime D(int y, int m, int d, int h = 0) {
    return EncodeDate(y, m, d) + h / 24.0;
}

// DateStepOf maps a step length in days to its kind. One second (1/86400) is dtOneSecond, 365 is
// dtOneYear, and 0.3 matches no step. NextLargerDateStep moves one second up to five seconds. A
// year is the largest result: 400 days gives 365, and so does a length shorter than every step.
TEST(DateSteps, FindingAndEnlarging) {
    EXPECT_EQ(DateStepOf(1.0 / 86400), dtOneSecond);
    EXPECT_EQ(DateStepOf(0.3), dtNone);
    EXPECT_EQ(DateStepOf(365), dtOneYear);
    EXPECT_DOUBLE_EQ(NextLargerDateStep(1.0 / 86400), 5.0 / 86400);
    EXPECT_DOUBLE_EQ(NextLargerDateStep(400), 365);
    EXPECT_DOUBLE_EQ(NextLargerDateStep(1e-12), 365) << "shorter than every step";
}

// Half-month steps round down to the 1st or the 15th: 1 May 18:00 gives 1 May, and 20 May gives 15
// May. A one-day step rounds to the nearest day, so 13:00 on 20 May gives 21 May. A year step goes
// back to 1 January and a three-month step to the 1st of the month. A whole hour is left alone by
// dtNone and dtOneHour, and zero stays zero.
TEST(DateSteps, RoundingTheFirstLabel) {
    struct Case {
        TDateTime value;
        TDateStepKind step;
        TDateTime expected;
    } cases[] = {
        {D(2024, 5, 1, 18), dtHalfMonth, D(2024, 5, 1)},
        {D(2024, 5, 20), dtHalfMonth, D(2024, 5, 15)},
        {D(2024, 5, 20, 6), dtOneYear, D(2024, 1, 1)},
        {D(2024, 5, 20, 6), dtThreeMonths, D(2024, 5, 1)},
        {D(2024, 5, 20, 13), dtOneDay, D(2024, 5, 21)},
        {D(2024, 5, 20, 6), dtNone, D(2024, 5, 20)},
        {D(2024, 5, 20, 6), dtOneHour, D(2024, 5, 20, 6)},
        {2.5, dtTwoDays, 2}, // ties to even: 1.25 -> 1
        {0, dtOneYear, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundDateToStep(c.value, c.step), c.expected) << c.value;
}

// Month-based steps land on month boundaries rather than adding days. Going back half a month from
// the 1st gives the 15th of the month before, from the 10th the 1st, and from the 20th the 15th.
// Going back a month from 15 January gives 1 December. Going forward three months from 15 November
// gives 1 February. A year from 29 February 2024 gives 28 February 2025, and an amount of 730
// gives two years.
TEST(DateSteps, SteppingByMonthsAndYears) {
    struct Case {
        TDateTime from;
        bool increment;
        TDateStepKind step;
        double amount;
        TDateTime expected;
    } cases[] = {
        {D(2024, 3, 1), false, dtHalfMonth, 15, D(2024, 2, 15)},
        {D(2024, 3, 10), false, dtHalfMonth, 15, D(2024, 3, 1)},
        {D(2024, 3, 20), false, dtHalfMonth, 15, D(2024, 3, 15)},
        {D(2024, 1, 15), false, dtOneMonth, 30, D(2023, 12, 1)},
        {D(2024, 11, 15), true, dtThreeMonths, 90, D(2025, 2, 1)},
        {D(2024, 2, 29), true, dtOneYear, 365, D(2025, 2, 28)},
        {D(2024, 6, 1), true, dtOneYear, 730, D(2026, 6, 1)},
        {D(2024, 6, 1), true, dtOneYear, 0, D(2025, 6, 1)},    // always moves
        {D(2024, 6, 1), true, dtOneYear, -365, D(2025, 6, 1)}, // never stands still
        {10.25, true, dtOneHour, 1.0 / 24, 10.25 + 1.0 / 24},
        {10.25, true, dtNone, 2.5, 12.75}, // moves by the amount, time of day and all
        {10.25, false, dtNone, 2.5, 7.75},
    };
    for (const Case& c : cases) {
        TDateTime v = c.from;
        // v is changed in place, which is why it starts as a copy of the case's starting value.
        StepDateTime(true, c.increment, v, c.step, c.amount);
        EXPECT_DOUBLE_EQ(v, c.expected) << c.from << " " << c.step;
    }
}

TEST(HitTests, SegmentsShapesAndDistances) {
    // The default tolerance takes a point one pixel beside the segment and rejects one two pixels
    // off. Passing 2 widens the band enough for (5,3). A segment that shrinks to a point is hit on
    // that point.
    EXPECT_TRUE(PointNearSegment({5, 1}, {0, 0}, {10, 0}));
    EXPECT_FALSE(PointNearSegment({5, 2}, {0, 0}, {10, 0}));
    EXPECT_TRUE(PointNearSegment({5, 3}, {0, 0}, {10, 0}, 2));
    EXPECT_TRUE(PointNearSegment({3, 3}, {3, 3}, {3, 3}));
    // A pixel on a slanted segment's line is at distance 0 exactly (a line of the draw-line tool
    // with no click tolerance is hit there), and a pixel beside one by its perpendicular.
    struct DistanceCase {
        TPoint p, a, b;
        double distance;
    } const distanceCases[] = {
        {{185, 207}, {406, 467}, {15, 7}, 0},
        {{103, 239}, {229, 407}, {70, 195}, 0},
        {{226, 255}, {457, 10}, {127, 360}, 0},
        {{0, 5}, {-3, 0}, {3, 0}, 5},
        {{1, 1}, {0, 0}, {4, 4}, 0},
        {{0, 2}, {0, 0}, {4, 4}, std::sqrt(2.0)},
        {{9, 0}, {0, 0}, {5, 0}, 4},
    };
    for (const DistanceCase& c : distanceCases)
        EXPECT_DOUBLE_EQ(DistanceToSegment(c.p, c.a, c.b), c.distance)
            << c.p.X << "," << c.p.Y << " to " << c.a.X << "," << c.a.Y << "-" << c.b.X << ","
            << c.b.Y;
    // On the straight line, exactly: a pixel beside it, or beyond an end, is off it.
    struct OnCase {
        TPoint p, a, b;
        bool on;
    } const onCases[] = {
        {{5, 0}, {0, 0}, {10, 0}, true},
        {{5, 1}, {0, 0}, {10, 0}, false},
        {{5, -1}, {0, 0}, {10, 0}, false},
        {{11, 0}, {0, 0}, {10, 0}, false},
        {{0, 0}, {0, 0}, {10, 0}, true},
        {{10, 0}, {0, 0}, {10, 0}, true},
        {{2, 6}, {0, 0}, {3, 9}, true},
        {{2, 5}, {0, 0}, {3, 9}, false},
        {{4, 3}, {8, 6}, {0, 0}, true},
        {{7, 0}, {7, 9}, {7, -9}, true},
        {{3, 3}, {3, 3}, {3, 3}, true},
        {{3, 4}, {3, 3}, {3, 3}, false},
        {{60000, 40000}, {0, 0}, {90000, 60000}, true},
    };
    for (const OnCase& c : onCases)
        EXPECT_EQ(PointOnSegment(c.p, c.a, c.b), c.on)
            << c.p.X << "," << c.p.Y << " on " << c.a.X << "," << c.a.Y << "-" << c.b.X << ","
            << c.b.Y;
    // An empty polygon contains nothing. For the ellipse, the middle of its 20-by-10 box is
    // inside, a point near the box's corner is outside, and a box of zero width contains nothing.
    // PointBackFromEnd steps 3 units back from the end toward the start: (10,0) becomes (7,0), and
    // (4,10) becomes (4,7).
    EXPECT_FALSE(PointInsidePolygon({1, 1}, {}));
    EXPECT_TRUE(PointInsideTriangle({10, 5}, 0, 20, 0, 10));
    EXPECT_FALSE(PointInsideTriangle({1, 8}, 0, 20, 0, 10));
    EXPECT_TRUE(PointInsideSideTriangle({15, 10}, 0, 20, 0, 20));
    EXPECT_TRUE(PointInsideEllipse({10, 5}, 0, 0, 20, 10));
    EXPECT_FALSE(PointInsideEllipse({19, 9}, 0, 0, 20, 10));
    EXPECT_FALSE(PointInsideEllipse({0, 0}, 0, 0, 0, 10)) << "no width";
    EXPECT_EQ(PointBackFromEnd({0, 0}, {10, 0}, 3), (TPoint{7, 0}));
    EXPECT_EQ(PointBackFromEnd({4, 0}, {4, 10}, 3), (TPoint{4, 7}));
    EXPECT_DOUBLE_EQ(Hypotenuse(3, 4), 5);
}

// The sort puts any data in order, and a comparison that contradicts itself (as NaN values do)
// never takes an index out of the range.
TEST(ChartUtils, SortByCallbacks) {
    // The fixed seed makes the data repeat from run to run. Values mod 50 make duplicates certain
    // at 257 items. The sizes cover one, two and three items as well as larger arrays. vector::at
    // throws on any index outside the data, so a sort that leaves the range fails the test.
    std::mt19937 random(3);
    for (int n : {1, 2, 3, 10, 257}) {
        std::vector<int> v(n);
        for (int& x : v)
            x = static_cast<int>(random() % 50);
        SortByCallbacks(
            0, n - 1, [&](int i, int j) { return v.at(i) - v.at(j); },
            [&](int i, int j) { std::swap(v.at(i), v.at(j)); });
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << n;
    }
    // Every comparison involving NaN is false, so the comparator returns 1 for both (i,j) and
    // (j,i). The call has no expectation: it passes only if no at() throws.
    std::vector<double> nan(100, std::nan(""));
    nan[50] = 1;
    SortByCallbacks(
        0, 99, [&](int i, int j) { return nan.at(i) < nan.at(j) ? -1 : 1; },
        [&](int i, int j) { std::swap(nan.at(i), nan.at(j)); });
}

TEST(ChartUtils, PaletteFieldsAndNames) {
    StartChartUtilities();
    // The default palette holds 20 colours and indexes wrap: 0 and 20 both give red, and 19 is the
    // last entry. With a two-colour palette, index 3 wraps to 3 mod 2 = 1, which is lime. Setting
    // an empty palette brings back the 20 defaults.
    EXPECT_EQ(PaletteColorOf(0), clRed);
    EXPECT_EQ(PaletteColorOf(20), clRed);
    EXPECT_EQ(PaletteColorOf(19), static_cast<TColor>(0xA4A0A0));
    SetModulePalette({clBlue, clLime});
    EXPECT_EQ(PaletteColorOf(3), clLime);
    SetModulePalette({});
    EXPECT_EQ(ModulePalette().size(), 20u);
    // The last stop empties the palette; the next start gives it the default colours again.
    SetModulePalette({clBlue});
    StopChartUtilities();
    EXPECT_TRUE(ModulePalette().empty());
    // After the last stop the palette is empty, and any index gives clNone.
    EXPECT_EQ(PaletteColorOf(3), clNone);
    StartChartUtilities();
    EXPECT_EQ(ModulePalette().size(), 20u);
    StopChartUtilities();

    struct Case {
        const char* text;
        int n;
        const char* field;
    } fields[] = {{"a;b;c", 2, "b"}, {"a;b", 5, "b"}, {"", 1, ""}, {"a;", 2, ""}, {"a;b", 0, ""}};
    for (const Case& c : fields)
        EXPECT_EQ(FieldAt(c.text, c.n), c.field) << c.text << " " << c.n;
    EXPECT_EQ(FieldCount(""), 0);
    EXPECT_EQ(FieldCount("a;"), 2);
    EXPECT_EQ(FieldCount("a,b,c", ","), 3);
    EXPECT_EQ(FieldSeparator(), ";") << "a given separator is for that call only";
    // Replacing with '\0' removes the character instead of inserting a null.
    EXPECT_EQ(ReplaceCharacter("a-b-c", '-', '\0'), "abc");
    EXPECT_EQ(ReplaceCharacter("a-b-c", '-', '+'), "a+b+c");

    TComponent form(nullptr);
    // With no owner, the first number is taken. With Series1 and Series2 owned by the form, the
    // next free name is Series3.
    EXPECT_EQ(UniqueComponentName(nullptr, "Series"), "Series1");
    auto* s1 = new TComponent(&form);
    s1->SetName("Series1");
    auto* s2 = new TComponent(&form);
    s2->SetName("Series2");
    EXPECT_EQ(UniqueComponentName(&form, "Series"), "Series3");
}

TEST(ChartUtils, CheckGlyphs) {
    // A 40-by-20 surface holds two glyphs, drawn at x = 2 and x = 22 with different last flags.
    charttest::TSurface s(40, 20);
    DrawCheckGlyph(2, 2, *s.bitmap.Canvas(), true, true);
    DrawCheckGlyph(22, 2, *s.bitmap.Canvas(), true, false);
    const QImage& image = s.Image();
    charttest::SavePicture(image, "check-glyphs");
    EXPECT_EQ(charttest::InkBox(image, clWhite).Left, 2);
    // The probes below put the box's last pixel at offset 12, so the box is 13 pixels wide. The
    // second glyph therefore ends at 22 + 12 = 34, and no black may pass 35.
    EXPECT_EQ(charttest::ColorBox(image, clBlack).Right <= 35, true);
    EXPECT_GT(charttest::CountColor(image, clBlack), 10) << "the tick and the dot";
    // The check box is sunken on all four sides, also on white: its right and bottom edges show
    // in the light inner line.
    struct Probe {
        int x, y;
        TColor color;
    };
    // Offsets are taken from the first glyph's corner (2,2). Offset 0 is the shadow line and 1 the
    // dark shadow line, on the top and left. Offset 11 is the light line and 12 the highlight
    // line, on the right and bottom. (11,11) is inside, in the window colour.
    const Probe probes[] = {
        {2 + 6, 2, clBtnShadow},         {2, 2 + 6, clBtnShadow},
        {2 + 6, 2 + 1, cl3DDkShadow},    {2 + 1, 2 + 6, cl3DDkShadow},
        {2 + 11, 2 + 6, cl3DLight},      {2 + 6, 2 + 11, cl3DLight},
        {2 + 12, 2 + 6, clBtnHighlight}, {2 + 6, 2 + 12, clBtnHighlight},
        {2 + 9, 2 + 9, clWindow},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(charttest::PixelAt(image, p.x, p.y), ColorToRGB(p.color)) << p.x << "," << p.y;
}

// Stand-ins named like series classes: the pictures are found by class name.
class TPieSeries : public TPersistent {
    Q4_CLASS(TPieSeries, TPersistent)
};
// Has no picture under its own name, so the lookup has to fall back to its parent, TPieSeries.
class TDonutOfOurOwn : public TPieSeries {
    Q4_CLASS(TDonutOfOurOwn, TPieSeries)
};
// Neither this class nor its parent has a picture, so the lookup must fail.
class TNoPictureAnywhere : public TPersistent {
    Q4_CLASS(TNoPictureAnywhere, TPersistent)
};

TEST(ChartUtils, ClassBitmapsByNameThenParent) {
    // none starts at 3 by 3, so an unchanged width after a failed load shows nothing was written
    // into it.
    TBitmap own, inherited, none(3, 3);
    ASSERT_TRUE(LoadClassBitmap(TPieSeries::StaticClass(), own));
    EXPECT_EQ(own.Width(), 16);
    EXPECT_EQ(own.Height(), 16);
    ASSERT_TRUE(LoadClassBitmap(TDonutOfOurOwn::StaticClass(), inherited)) << "the parent's";
    // Comparing all 256 pixels shows the derived class got the parent's picture, not just one of
    // the same size.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(inherited.Canvas()->Pixel(x, y), own.Canvas()->Pixel(x, y));
    EXPECT_FALSE(LoadClassBitmap(TNoPictureAnywhere::StaticClass(), none));
    EXPECT_EQ(none.Width(), 3) << "nothing loaded";
    EXPECT_FALSE(LoadClassBitmap(nullptr, none));
    // Each standard series has its own picture, not a copy of another's.
    std::set<std::string> pictures;
    // The set holds raw resource bytes, so it reaches 10 entries only if no two of the ten
    // pictures are byte-identical.
    for (const char* name :
         {"TLineSeries", "TFastLineSeries", "THorizLineSeries", "TBarSeries", "THorizBarSeries",
          "TAreaSeries", "THorizAreaSeries", "TPointSeries", "TPieSeries", "TChartSeries"}) {
        ASSERT_TRUE(FindResource(name, RT_BITMAP)) << name;
        pictures.insert(LoadResourceBytes(name, RT_BITMAP));
    }
    EXPECT_EQ(pictures.size(), 10u);
}

// The start puts the library's hand on the screen as cursor 2020, from the program's resources;
// starts nest, and the last stop takes it off again.
TEST(ChartUtils, TheHandCursorComesWithTheStart) {
    // Before any start, the hand cursor falls back to the arrow.
    ASSERT_EQ(CursorOf(crPlotHand).shape(), Qt::ArrowCursor) << "not before the start";
    StartChartUtilities();
    // Two starts followed by one stop must keep the hand installed; only the second stop removes
    // it.
    StartChartUtilities();
    const QCursor hand = CursorOf(crPlotHand);
    ASSERT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hand.hotSpot(), QPoint(15, 18)) << "the middle of the palm";
    const QImage picture = hand.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "see-through around the hand";
    EXPECT_EQ(picture.pixel(15, 18), qRgba(255, 255, 255, 255)) << "a white palm";
    int outline = 0;
    // Counts the opaque black pixels on the row through the hot spot. At least two are needed for
    // an outline on both sides of the palm.
    for (int x = 0; x < 32; ++x)
        outline += picture.pixel(x, 18) == qRgba(0, 0, 0, 255);
    EXPECT_GE(outline, 2) << "with a black outline on both sides";
    EXPECT_EQ(CursorOf(crHandPoint).shape(), Qt::PointingHandCursor) << "the platform's own stay";

    StopChartUtilities();
    EXPECT_EQ(CursorOf(crPlotHand).shape(), Qt::BitmapCursor) << "one start is still running";
    StopChartUtilities();
    EXPECT_EQ(CursorOf(crPlotHand).shape(), Qt::ArrowCursor);
    // A missing resource name makes loading fail and leaves cursor 2021 at the arrow.
    EXPECT_FALSE(LoadCursorResource(2021, "NO_SUCH_CURSOR"));
    EXPECT_EQ(CursorOf(2021).shape(), Qt::ArrowCursor);
}

// Preferences live in the registry stand-in under a configuration folder of the test's own.
TEST(ChartUtils, EditorPreferences) {
    // The folder under the build directory is deleted first, so no value from an earlier run is
    // read back. setenv with 1 replaces any XDG_CONFIG_HOME already set.
    const std::string home = std::string(Q4_BINARY_DIR) + "/chart-util-config";
    std::filesystem::remove_all(home);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    EXPECT_TRUE(ReadEditorBoolean("TreeView", true)) << "never written: the default";
    EXPECT_EQ(ReadEditorInteger("Height", 77), 77);
    WriteEditorBoolean("TreeView", false);
    EXPECT_FALSE(ReadEditorBoolean("TreeView", true));
    // A key that was never written returns the default the caller passes, whatever the value of
    // other keys.
    EXPECT_FALSE(ReadEditorBoolean("Other", false));
}

} // namespace
