// Gradients: the banding of every direction, middle colours, balance, rotation through the hook,
// the radial rings and assignment.

#include "tests/chart/support/ChartTestSupport.h"

#include "chart/draw/DrawLibrary.h"
#include "chart/draw/Gradient.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/GraphicsQt_p.h"

#include <gtest/gtest.h>

namespace {

using charttest::TSurface;

// The default gradient fills a 20 x 300 surface. Every row must hold one colour, and the 300 rows
// must hold exactly 256 distinct colours, so a tall fill is capped at 256 bands. The 10-row
// surface checks the other case: with fewer rows than 256, each row gets its own colour, giving
// 10.
TEST(Gradient, DefaultIsYellowAtTheTopWhiteAtTheBottomIn256Bands) {
    TSurface s(20, 300);
    TPlotGradient g;
    g.Fill(s.canvas, Rect(0, 0, 20, 300), 0);
    const QImage& image = s.Image();
    charttest::SavePicture(image, "gradient-default");
    EXPECT_EQ(s.At(0, 0), clYellow);
    EXPECT_EQ(s.At(19, 299), clWhite);
    std::set<TColor> rows;
    for (int y = 0; y < 300; ++y) {
        auto colors = charttest::RowColors(image, y);
        // ASSERT stops at the first row holding two colours and prints its y; such a row means the
        // default fill is not banded horizontally.
        ASSERT_EQ(colors.size(), 1u) << y;
        rows.insert(*colors.begin());
    }
    EXPECT_EQ(rows.size(), 256u);

    TSurface small(20, 10);
    g.Fill(small.canvas, Rect(0, 0, 20, 10), 0);
    std::set<TColor> smallRows;
    for (int y = 0; y < 10; ++y)
        smallRows.insert(small.At(5, y));
    EXPECT_EQ(smallRows.size(), 10u);
}

// White start, red end: where each direction puts which colour (green channel 255 = start).
TEST(Gradient, EveryDirectionPutsItsColoursWhereItSays) {
    // Each case names two probe points: where the start colour (white, green 255) and the end
    // colour (red, green 0) must show for that direction. By this table, gdTopBottom puts the
    // start on the bottom row and the end on the top row.
    struct Case {
        TGradientDirection direction;
        TPoint start, end;
    } cases[] = {
        {gdTopBottom, {20, 29}, {20, 0}},     {gdBottomTop, {20, 0}, {20, 29}},
        {gdLeftRight, {39, 15}, {0, 15}},     {gdRightLeft, {0, 15}, {39, 15}},
        {gdFromCenter, {20, 15}, {0, 0}},     {gdFromTopLeft, {39, 29}, {0, 0}},
        {gdFromBottomLeft, {39, 0}, {0, 29}}, {gdDiagonalUp, {0, 29}, {39, 0}},
        {gdDiagonalDown, {0, 0}, {39, 28}},   {gdRadial, {20, 15}, {0, 0}},
    };
    for (const Case& c : cases) {
        TSurface s(40, 30);
        TPlotGradient g;
        g.SetStartColor(clWhite);
        g.SetEndColor(clRed);
        g.SetDirection(c.direction);
        g.Fill(s.canvas, Rect(0, 0, 40, 30), 0);
        // The picture name uses the direction's integer value, so each case writes its own file.
        charttest::SavePicture(s.Image(), "gradient-" + std::to_string(c.direction));
        // The bounds (green above 200 at the start, below 55 at the end, red exactly 255 at the
        // end) accept a probe that sits one band away from the extreme colour.
        EXPECT_GT(GetGValue(s.At(c.start.X, c.start.Y)), 200) << int(c.direction);
        EXPECT_LT(GetGValue(s.At(c.end.X, c.end.Y)), 55) << int(c.direction);
        EXPECT_EQ(GetRValue(s.At(c.end.X, c.end.Y)), 255) << int(c.direction);
    }
}

// With a middle colour, the linear fill runs end colour on the top row, middle colour on the
// centre row (y 19 of 40) and start colour on the bottom row. The second part checks that
// gdFromCenter ignores the middle colour: fills with and without it must match pixel for pixel.
TEST(Gradient, MiddleColourSplitsLinearFillsButNotTheCentreFill) {
    TSurface split(20, 40);
    TPlotGradient g;
    g.SetStartColor(clWhite);
    g.SetEndColor(clRed);
    g.SetMidColor(clBlue);
    g.Fill(split.canvas, Rect(0, 0, 20, 40), 0);
    EXPECT_EQ(split.At(5, 0), clRed);
    EXPECT_EQ(split.At(5, 19), clBlue);
    EXPECT_EQ(split.At(5, 39), clWhite);

    TSurface with(30, 30), without(30, 30);
    g.SetDirection(gdFromCenter);
    g.Fill(with.canvas, Rect(0, 0, 30, 30), 0);
    // Setting the middle colour to clNone is what switches the middle off, as HasMiddle confirms.
    g.SetMidColor(clNone);
    EXPECT_FALSE(g.HasMiddle());
    g.Fill(without.canvas, Rect(0, 0, 30, 30), 0);
    EXPECT_TRUE(with.Image() == without.Image());
}

// column fills a 256-pixel black-to-white ramp and returns the red channel at x on row 2. Balance
// 50 must be linear, 255 - x within 1; for example, x = 17 reads about 238.
TEST(Gradient, BalanceBendsTheRamp) {
    auto column = [](int balance, int x) {
        TSurface s(256, 4);
        TPlotGradient g;
        g.SetStartColor(RGB(0, 0, 0));
        g.SetEndColor(RGB(255, 255, 255));
        g.SetDirection(gdLeftRight); // the start colour at the right edge
        g.SetBalance(balance);
        g.Fill(s.canvas, Rect(0, 0, 256, 4), 0);
        return int(GetRValue(s.At(x, 2)));
    };
    for (int x = 0; x < 256; x += 17)
        EXPECT_NEAR(column(50, x), 255 - x, 1) << x;
    // Exponent 2 stays near the start (black) for longer than the linear ramp.
    EXPECT_LT(column(100, 128), column(50, 128) - 40);
    // Balance 0 bends the other way. At x = 128 (linear value 127) it must be more than 40
    // brighter, while balance 100 above must be more than 40 darker.
    EXPECT_GT(column(0, 128), column(50, 128) + 40);
}

// For a non-zero angle, Fill hands the gradient and the bitmap it drew to the global rotate hook,
// once. For the 40 x 20 target, the expected bitmap is 22 x 42: the sides swapped for 90 degrees,
// each grown by 2. The angle itself is left unchanged.
TEST(Gradient, RotatedGradientGoesThroughTheHookWithItsBitmap) {
    int width = 0, height = 0, calls = 0;
    // The hook is a global slot, and this lambda captures locals by reference, so it must be
    // cleared before they go out of scope.
    GradientRotateHook() = [&](const TCustomPlotGradient& g, TBitmap& bitmap) {
        ++calls;
        EXPECT_EQ(g.Angle(), 90);
        width = bitmap.Width();
        height = bitmap.Height();
    };
    TSurface s(60, 40);
    TPlotGradient g;
    g.SetAngle(90);
    g.Fill(s.canvas, Rect(10, 10, 50, 30), 0);
    // The hook is cleared before the assertions and before the second fill below, which must take
    // the path without a hook.
    GradientRotateHook() = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(width, 22);
    EXPECT_EQ(height, 42);
    EXPECT_EQ(g.Angle(), 90);
    EXPECT_EQ(s.At(5, 5), clWhite); // clipped to the rectangle
    // A clip depth of 0 shows that any clip pushed for the fill was popped again.
    EXPECT_EQ(s.canvas.ClipDepth(), 0);

    // Without the hook the gradient is still painted, upright.
    TSurface plain(60, 40);
    g.Fill(plain.canvas, Rect(10, 10, 50, 30), 0);
    // Without the hook, the angle does not affect drawing: the default colours stand upright,
    // yellow on the rectangle's top row (y 10) and white on its last row (y 29).
    EXPECT_EQ(plain.At(30, 10), clYellow);
    EXPECT_EQ(plain.At(30, 29), clWhite);
}

// A 41 x 41 radial fill puts the end colour (blue) in the corner and near-full red at (21, 21),
// next to the centre. It then tries tiny rectangles: 1 x 1, empty, and 2 x 1. The non-empty ones
// must paint blue at their first pixel; the empty one only has to pass without failing.
TEST(Gradient, RadialRingsAndDegenerateSizes) {
    TSurface s(41, 41);
    TPlotGradient g;
    g.SetDirection(gdRadial);
    g.SetStartColor(clRed);
    g.SetEndColor(clBlue);
    g.Fill(s.canvas, Rect(0, 0, 41, 41), 0);
    charttest::SavePicture(s.Image(), "gradient-radial");
    EXPECT_EQ(s.At(0, 0), clBlue);
    EXPECT_GT(GetRValue(s.At(21, 21)), 240);
    EXPECT_EQ(s.canvas.ClipDepth(), 0);
    for (TRect r : {Rect(5, 5, 6, 6), Rect(5, 5, 5, 5), Rect(5, 5, 7, 6)}) {
        TSurface tiny(10, 10);
        g.Fill(tiny.canvas, r, 0);
        if (!r.IsEmpty()) {
            EXPECT_EQ(tiny.At(5, 5), clBlue);
        }
    }
}

// A canvas whose ellipses fail, as a device that runs out of resources would.
class TFailingEllipseCanvas : public TPlotCanvas3D {
public:
    // Every ellipse throws, so a radial fill cannot finish; the test expects the exception to
    // leave Fill.
    void Ellipse(int, int, int, int) override { throw EOSError("no ellipse"); }
};

// Even when an exception interrupts it, Fill must restore the brush colour and style, the pen
// style and the clip depth the caller had. Saved state therefore has to be put back on the failing
// path as well.
TEST(Gradient, RadialFillThatRaisesLeavesBrushPenAndClipAsTheyWere) {
    TBitmap bitmap(30, 30);
    TFailingEllipseCanvas canvas;
    // The non-default brush and pen are set after BeginDrawing attaches the canvas, and they are
    // what must survive the throw.
    canvas.BeginDrawing(bitmap.Canvas(), nullptr, false, {0, 0, 30, 30});
    canvas.Brush()->SetColor(clGreen);
    canvas.Brush()->SetStyle(bsDiagCross);
    canvas.Pen()->SetStyle(psDash);
    TPlotGradient g;
    g.SetDirection(gdRadial);
    EXPECT_THROW(g.Fill(canvas, Rect(0, 0, 30, 30), 0), EOSError);
    EXPECT_EQ(canvas.Brush()->Color(), clGreen);
    EXPECT_EQ(canvas.Brush()->Style(), bsDiagCross);
    EXPECT_EQ(canvas.Pen()->Style(), psDash);
    EXPECT_EQ(canvas.ClipDepth(), 0);
}

// A one-pixel band (y 4 to 5) shows only the first colour, red. The zero-height rectangle at y 7
// paints nothing, so of the 100 pixels only row 4's 10 are coloured, leaving 90 white.
TEST(Gradient, OnePixelHighBandShowsTheFirstColourAndZeroSizeNothing) {
    TSurface s(10, 10);
    s.canvas.FillGradientRect(Rect(0, 4, 10, 5), clRed, clBlue, gdTopBottom, 50, 0, 0);
    EXPECT_EQ(s.At(3, 4), clRed);
    s.canvas.FillGradientRect(Rect(0, 7, 10, 7), clRed, clBlue, gdTopBottom, 50, 0, 0);
    EXPECT_EQ(charttest::CountColor(s.Image(), clWhite), 90);
}

// Black start and end under a white sub-gradient at its default transparency of 50 must blend to
// red 128 within 1, half of 255. Assign then makes g's sub-gradient follow the source: it is
// removed when the source has none, and copied, transparency 20 included, when the source has one.
TEST(Gradient, SubGradientIsDrawnOverWithItsTransparencyAndAssignFollowsTheSource) {
    TSurface s(20, 20);
    TPlotGradient g;
    g.SetStartColor(clBlack);
    g.SetEndColor(clBlack);
    // SubGradient creates the sub-gradient on first read; SubGradientIfAny only reports it and may
    // return null.
    TSubGradient* sub = g.SubGradient();
    EXPECT_EQ(sub->Transparency(), 50);
    sub->SetVisible(true);
    sub->SetStartColor(clWhite);
    sub->SetEndColor(clWhite);
    // The canvas needs a buffer for blending.
    TBitmap target(20, 20);
    TPlotCanvas3D canvas;
    canvas.BeginDrawing(target.Canvas(), nullptr, false, {0, 0, 20, 20});
    g.Fill(canvas, Rect(0, 0, 20, 20), 0);
    // Pixels are read from target only after FinishDrawing and Flush.
    canvas.FinishDrawing(target.Canvas(), target.Canvas(), {0, 0, 20, 20});
    target.Canvas()->Flush();
    EXPECT_NEAR(GetRValue(charttest::PixelAt(TGraphicsQt::Image(target), 10, 10)), 128, 1);

    TPlotGradient plain;
    g.Assign(&plain);
    EXPECT_EQ(g.SubGradientIfAny(), nullptr);
    plain.SubGradient()->SetTransparency(20);
    g.Assign(&plain);
    ASSERT_NE(g.SubGradientIfAny(), nullptr);
    EXPECT_EQ(g.SubGradientIfAny()->Transparency(), 20);
}

// A component named "Holder" that publishes its gradient as the property "Gradient", so that
// ComponentToText can write it and ReadComponentDescription can read it. The setter copies through
// Assign, because the holder keeps the gradient by value.
class TGradientHolder : public TComponent {
    Q4_CLASS(TGradientHolder, TComponent)
public:
    explicit TGradientHolder(TComponent* owner = nullptr) : TComponent(owner) { SetName("Holder"); }
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Gradient", &TGradientHolder::GetGradient, &TGradientHolder::SetGradient);
    }
    TPlotGradient* GetGradient() { return &gradient; }
    void SetGradient(TPlotGradient* g) { gradient.Assign(g); }
    TPlotGradient gradient;
};

// A sub-gradient's transparency comes back as it was written, the starting 50 and 0 alike.
TEST(Gradient, SubGradientTransparencySurvivesTheDescription) {
    // The class is registered before any description is read back into a TGradientHolder.
    RegisterClass(TGradientHolder::StaticClass());
    // Each value uses a fresh pair of holders, so nothing carries over between rounds; the failure
    // messages print the written text.
    for (int transparency : {0, 50, 80}) {
        TGradientHolder written;
        written.gradient.SubGradient()->SetVisible(true);
        written.gradient.SubGradient()->SetTransparency(transparency);
        const std::string text = ComponentToText(&written);
        TGradientHolder read;
        ReadComponentDescription(text, &read);
        ASSERT_NE(read.gradient.SubGradientIfAny(), nullptr) << text;
        EXPECT_EQ(read.gradient.SubGradientIfAny()->Transparency(), transparency) << text;
    }
}

// The handler passed to the constructor counts notifications. Setting balance 50 and middle
// clNone, the current values, counts nothing; 70, red and back to clNone count 3. UseMiddle then
// brings clRed back as the middle colour.
TEST(Gradient, SettersNotifyOnChangeOnly) {
    int changes = 0;
    TPlotGradient g([&](TObject*) { ++changes; });
    g.SetBalance(50);
    g.SetMidColor(clNone);
    EXPECT_EQ(changes, 0);
    g.SetBalance(70);
    g.SetMidColor(clRed);
    g.SetMidColor(clNone);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(g.MidColor(), clNone);
    g.UseMiddle();
    EXPECT_EQ(g.MidColor(), clRed);
    // Reading the sub-gradient makes it (at 50) without a change to tell; a change of it tells
    // the owner.
    changes = 0;
    EXPECT_EQ(g.SubGradient()->Transparency(), 50);
    EXPECT_EQ(changes, 0);
    g.SubGradient()->SetTransparency(20);
    EXPECT_EQ(changes, 1);
}

// A chart set to draw black on white shows every gradient in grey: the banded fills, the radial
// rings and a radial sub-gradient drawn over the fill (which the rings paint from its own
// colours).
TEST(Gradient, MonochromeCanvasPaintsEveryFormGrey) {
    // Each case gives a label for messages, the direction of the main fill, and whether a radial
    // sub-gradient is drawn over it.
    struct Case {
        const char* what;
        TGradientDirection direction;
        bool radialSub;
    } cases[] = {
        {"banded", gdTopBottom, false},
        {"radial", gdRadial, false},
        {"banded under a radial sub-gradient", gdLeftRight, true},
    };
    for (const Case& c : cases) {
        TSurface s(40, 30);
        // Monochrome is set before Fill, so every pixel must come out with equal red, green and
        // blue.
        s.canvas.SetMonochrome(true);
        TPlotGradient g;
        g.SetStartColor(clWhite);
        g.SetEndColor(clBlue);
        g.SetDirection(c.direction);
        if (c.radialSub) {
            g.SubGradient()->SetVisible(true);
            g.SubGradient()->SetDirection(gdRadial);
            g.SubGradient()->SetStartColor(clYellow);
            g.SubGradient()->SetEndColor(clRed);
            // At transparency 0 the sub-gradient covers the fill completely, so its yellow-to-red
            // would show as colour unless greyed.
            g.SubGradient()->SetTransparency(0);
        }
        g.Fill(s.canvas, Rect(0, 0, 40, 30), 0);
        const QImage& image = s.Image();
        int coloured = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const TColor p = charttest::PixelAt(image, x, y);
                // A pixel counts as coloured when its three channels are not all equal.
                if (GetRValue(p) != GetGValue(p) || GetGValue(p) != GetBValue(p))
                    ++coloured;
            }
        EXPECT_EQ(coloured, 0) << c.what;
        // Greyed, not blanked: the fill still runs from one grey to another.
        EXPECT_NE(s.At(20, 15), s.At(0, 0)) << c.what;
    }
}

} // namespace
