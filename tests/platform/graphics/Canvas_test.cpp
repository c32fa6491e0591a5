/*
 * Checks how the canvas turns drawing calls into pixels, at the level of single pixels. It covers
 * lines, pens, shapes, brushes, clipping, saved state, pixel access, block copies and device
 * sizes. Each test draws on a fresh white bitmap through Fixture, or a small local one. It then
 * compares the bitmap with ASCII art drawn through kInk, or reads single pixels, pixel counts or
 * the ink box through the GDI-style calls and the QImage behind the bitmap. No state is shared
 * between tests. Inside a test, calls on one canvas build on each other, so their order matters.
 */
#include "GraphicsTestSupport.h"

#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicsQt_p.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <utility>

using namespace gfxtest;

namespace {

// Turns each listed colour into one character for the ASCII pictures. The expected art strings
// below use only these characters, one row per line.
const std::map<TColor, char> kInk = {
    {clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'}, {clLime, 'g'}};

// Owns a fresh white bitmap of the given size. The canvas pointer is borrowed from that bitmap and
// is valid only while the fixture lives.
struct Fixture {
    std::unique_ptr<TBitmap> bmp;
    TCanvas* c;
    Fixture(int w, int h) : bmp(WhiteBitmap(w, h)), c(bmp->Canvas()) {}
    std::string Art() { return Ascii(*bmp, kInk); }
};

} // namespace

// The horizontal and vertical lines show that LineTo keeps its start pixel and leaves out its end
// pixel. The pen position still moves to the given end, here (5,7).
TEST(CanvasLines, EndPointIsLeftOut) {
    Fixture f(12, 8);
    f.c->MoveTo(0, 0);
    f.c->LineTo(10, 0); // horizontal: pixels 0..9
    f.c->MoveTo(11, 0);
    f.c->LineTo(11, 5); // vertical: rows 0..4
    f.c->MoveTo(0, 2);
    f.c->LineTo(5, 7); // diagonal: (0,2)..(4,6)
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
##########.#
...........#
#..........#
.#.........#
..#........#
...#........
....#.......
............
)"));
    EXPECT_EQ(f.c->PenPos(), Point(5, 7));
}

// Each line must light exactly one pixel per step along its major axis. For example, the line to
// (16,11) has dx 8 and dy 3, so it lights 8 pixels: (8,8) included and (16,11) left out.
TEST(CanvasLines, EveryDirectionKeepsItsStartAndLeavesOutItsEnd) {
    // From the centre of a 17x17 surface to points all around it: shallow, steep and diagonal,
    // both ways along each axis.
    const TPoint ends[] = {{16, 8}, {0, 8},  {8, 16},  {8, 0}, {16, 16}, {0, 0},
                           {16, 0}, {0, 16}, {16, 11}, {0, 5}, {11, 16}, {5, 0},
                           {13, 2}, {3, 14}, {9, 8},   {7, 8}, {8, 9},   {8, 7}};
    for (const TPoint& end : ends) {
        Fixture f(17, 17);
        f.c->MoveTo(8, 8);
        f.c->LineTo(end.X, end.Y);
        const std::string where = "to " + std::to_string(end.X) + "," + std::to_string(end.Y);
        EXPECT_EQ(f.c->Pixel(8, 8), clBlack) << where << "\n" << f.Art();
        EXPECT_EQ(f.c->Pixel(end.X, end.Y), clWhite) << where << "\n" << f.Art();
        // The longer axis sets the count because a line steps one pixel along it at a time. The
        // line to (9,8) therefore lights only its start pixel.
        const int steps = std::max(std::abs(end.X - 8), std::abs(end.Y - 8));
        EXPECT_EQ(Count(TGraphicsQt::Image(*f.bmp), clBlack), steps) << where << "\n" << f.Art();
    }
}

// The first segment of the polyline lights (0,0) to (3,0). The second starts at (4,0), so that
// corner pixel is lit, and it runs down to (4,2). The final point (4,3) stays white.
TEST(CanvasLines, ZeroLengthLineDrawsNothingAndPolylineLeavesOutItsLastPoint) {
    Fixture f(8, 4);
    f.c->MoveTo(3, 1);
    f.c->LineTo(3, 1);
    EXPECT_EQ(Count(TGraphicsQt::Image(*f.bmp), clBlack), 0);
    f.c->Polyline({{0, 0}, {4, 0}, {4, 3}});
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
#####...
....#...
....#...
........
)"));
}

// A wider pen with round ends draws a line of no length as a round dot as wide as the pen; with
// flat ends it draws nothing.
TEST(CanvasLines, ZeroLengthLineOfAWidePenIsARoundDot) {
    // With width 5, the pixels two away along each axis must be inked. The diagonal (3,3), about
    // 2.8 away, must stay white, which tells a round dot from a square one.
    Fixture f(11, 11);
    f.c->Pen()->SetWidth(5);
    f.c->MoveTo(5, 5);
    f.c->LineTo(5, 5);
    EXPECT_EQ(f.c->Pixel(5, 5), clBlack);
    EXPECT_EQ(f.c->Pixel(3, 5), clBlack);
    EXPECT_EQ(f.c->Pixel(7, 5), clBlack);
    EXPECT_EQ(f.c->Pixel(5, 3), clBlack);
    EXPECT_EQ(f.c->Pixel(3, 3), clWhite) << "round, not square\n" << f.Art();
    EXPECT_EQ(f.c->Pixel(0, 5), clWhite) << f.Art();

    // Flat caps need a geometric pen. SetGeometric comes before SetEndCap, so the cap set here is
    // the one used.
    Fixture flat(11, 11);
    flat.c->Pen()->SetWidth(5);
    flat.c->Pen()->SetGeometric(true);
    flat.c->Pen()->SetEndCap(pecFlat);
    flat.c->MoveTo(5, 5);
    flat.c->LineTo(5, 5);
    EXPECT_EQ(Count(TGraphicsQt::Image(*flat.bmp), clBlack), 0) << flat.Art();
}

// Segments drawn right to left or bottom to top still light their first point. The dot pattern
// counts on across corners instead of starting again for each segment.
TEST(CanvasLines, PolylineSegmentsDrawnBackwardsKeepTheirStartAndTheDashPattern) {
    Fixture f(13, 8);
    f.c->Polyline({{10, 0}, {0, 0}, {0, 5}});
    f.c->Polyline({{10, 5}, {10, 1}, {3, 1}});
    f.c->Pen()->SetStyle(psDot);
    f.c->Brush()->SetStyle(bsClear);
    // Traced: (0,6) to (2,6) are dots, and (3,6), (4,6) and (4,7) are gap. The pattern goes on
    // with (5,7) to (7,7) as dots, (8,7) to (10,7) as gap and (11,7) as a dot. (12,7) is the
    // polyline's last point and is left out.
    f.c->Polyline({{0, 6}, {4, 6}, {4, 7}, {12, 7}}); // forwards: the dots run on at the corners
    // Traced from the right: (12,3) to (10,3) are dots, then (9,3), (8,3) and (8,2) are gap. Next
    // come (7,2) to (5,2) as dots and (4,2) to (2,2) as gap, with (1,2) left out. The same pattern
    // is counted from each segment's start, whatever its direction.
    f.c->Polyline({{12, 3}, {8, 3}, {8, 2}, {1, 2}}); // backwards: the same pattern
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
###########..
#...#######..
#....###..#..
#.........###
#.........#..
..........#..
###..........
.....###...#.
)"));
}

// The pen outline takes in x 1 to 6 and y 1 to 4. The red brush fills only inside it.
TEST(CanvasShapes, RectangleCoversLeftTopButNotRightBottom) {
    Fixture f(8, 6);
    f.c->Brush()->SetColor(clRed);
    f.c->Rectangle(1, 1, 7, 5);
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
........
.######.
.#rrrr#.
.#rrrr#.
.######.
........
)"));
}

// With the pen off, the brush alone covers x 1 to 5 and y 1 to 3. That is one column and one row
// less than the outline would cover.
TEST(CanvasShapes, RectangleWithoutPenIsOnePixelSmaller) {
    Fixture f(8, 6);
    f.c->Brush()->SetColor(clRed);
    f.c->Pen()->SetStyle(psClear);
    f.c->Rectangle(1, 1, 7, 5);
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
........
.rrrrr..
.rrrrr..
.rrrrr..
........
........
)"));
}

// FillRect paints x 1 to 3 and y 1 to 2. FrameRect draws a one-pixel frame along the inner edge of
// (4,1)-(8,6), and its right and bottom lines land on x 7 and y 5.
TEST(CanvasShapes, FillRectAndFrameRectCoverExactlyTheRectangle) {
    Fixture f(8, 6);
    f.c->Brush()->SetColor(clRed);
    f.c->FillRect(Rect(1, 1, 4, 3));
    f.c->Brush()->SetColor(clBlue);
    f.c->FrameRect(Rect(4, 1, 8, 6));
    // A zero width (left 2, right 2) is an empty rectangle and must change no pixel.
    f.c->FillRect(Rect(2, 4, 2, 6)); // empty: nothing
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
........
.rrrbbbb
.rrrb..b
....b..b
....b..b
....bbbb
)"));
}

// Without a pen the fill may shrink inside the box. With a pen the ink box must equal the
// ellipse's box exactly.
TEST(CanvasShapes, EllipseStaysInsideItsBox) {
    for (bool pen : {true, false}) {
        Fixture f(20, 14);
        f.c->Brush()->SetColor(clBlack);
        if (!pen)
            f.c->Pen()->SetStyle(psClear);
        f.c->Ellipse(2, 3, 17, 12);
        TRect ink = InkBox(TGraphicsQt::Image(*f.bmp), clWhite);
        if (pen) {
            EXPECT_EQ(ink, Rect(2, 3, 17, 12)) << Dump(TGraphicsQt::Image(*f.bmp), "-pen");
        } else {
            EXPECT_GE(ink.Left, 2);
            EXPECT_GE(ink.Top, 3);
            EXPECT_LE(ink.Right, 16) << Dump(TGraphicsQt::Image(*f.bmp), "-nopen");
            EXPECT_LE(ink.Bottom, 11);
        }
    }
}

// Under alternate, the middle square is crossed by an even number of edges and stays empty. Under
// winding it is wound around twice, so it is filled.
TEST(CanvasShapes, PolygonFillModes) {
    // A figure that winds twice around its middle: alternate leaves the middle empty, winding
    // fills it.
    std::vector<TPoint> twice = {{0, 0}, {9, 0}, {9, 9}, {3, 9}, {3, 3},
                                 {6, 3}, {6, 6}, {0, 6}, {0, 0}};
    for (TPolyFillMode mode : {ALTERNATE, WINDING}) {
        Fixture f(10, 10);
        f.c->Pen()->SetStyle(psClear);
        f.c->Brush()->SetColor(clBlack);
        f.c->SetPolyFillMode(mode);
        f.c->Polygon(twice);
        TColor middle = f.c->Pixel(4, 4);
        EXPECT_EQ(middle, mode == ALTERNATE ? clWhite : clBlack)
            << Dump(TGraphicsQt::Image(*f.bmp));
        // The right and bottom edges are outside the filled area.
        EXPECT_EQ(f.c->Pixel(8, 1), clBlack);
        // Column 9 is the figure's right edge and is left unfilled, just as a rectangle leaves out
        // its right and bottom.
        EXPECT_EQ(f.c->Pixel(9, 1), clWhite);
        EXPECT_EQ(f.c->Pixel(4, 8), clBlack);
    }
}

// Each strip is the expected 30-pixel run of a 1-pixel cosmetic pen. Dash is 18 on and 6 off. Dot
// is 3 on and 3 off. Dash-dot is 9 on, 6 off, 3 on, 6 off. Dash-dot-dot is 9 on, then 3 off and 3
// on twice, then 3 off. Alternate lights every other pixel.
TEST(CanvasPens, CosmeticDashPatterns) {
    struct Case {
        TPenStyle style;
        const char* strip; // the first 30 pixels of a horizontal line
    };
    const Case cases[] = {
        {psSolid, "##############################"},
        {psDash, "##################......######"},
        {psDot, "###...###...###...###...###..."},
        {psDashDot, "#########......###......######"},
        {psDashDotDot, "#########...###...###...######"},
        {psAlternate, "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."},
        {psClear, ".............................."},
    };
    for (const Case& c : cases) {
        Fixture f(30, 1);
        // A clear brush makes the background transparent, so gap pixels keep the white they
        // started with.
        f.c->Brush()->SetStyle(bsClear); // gaps stay as they are
        f.c->Pen()->SetStyle(c.style);
        f.c->MoveTo(0, 0);
        // The end (30,0) is one past the last column, so pixels 0 to 29 are all drawn.
        f.c->LineTo(30, 0);
        EXPECT_EQ(f.Art(), std::string(c.strip) + "\n") << "style " << int(c.style);
    }
}

// Going forward, pixels 0 to 11 run dot, red gap, dot, red gap, and 12 is left out. Going
// backward, the pattern starts at pixel 12 and covers 12 down to 1, and 0 is left out. So each row
// is the other's mirror, with the pattern anchored at the start.
TEST(CanvasPens, OpaqueBackgroundFillsDashGapsFromTheStartWhicheverTheDirection) {
    Fixture f(13, 4);
    f.c->Pen()->SetStyle(psDot);
    f.c->Brush()->SetColor(clRed); // a solid brush makes the background opaque and red
    f.c->MoveTo(0, 0);
    f.c->LineTo(12, 0);
    f.c->MoveTo(12, 1);
    f.c->LineTo(0, 1);
    // A clear brush makes the background transparent again for the same pen.
    f.c->Brush()->SetStyle(bsClear);
    f.c->MoveTo(0, 2);
    f.c->LineTo(12, 2);
    f.c->MoveTo(12, 3);
    f.c->LineTo(0, 3);
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
###rrr###rrr.
.rrr###rrr###
###...###....
....###...###
)"));
}

// A width-3 pen drawing a dashed style must give an unbroken line, three rows deep (rows 2 to 4).
TEST(CanvasPens, WidePenDrawsSolidWhateverTheStyle) {
    Fixture f(30, 7);
    f.c->Pen()->SetWidth(3);
    f.c->Pen()->SetStyle(psDash);
    f.c->MoveTo(5, 3);
    f.c->LineTo(25, 3);
    for (int x = 5; x < 25; ++x)
        EXPECT_EQ(f.c->Pixel(x, 3), clBlack) << x;
    EXPECT_EQ(f.c->Pixel(15, 2), clBlack);
    EXPECT_EQ(f.c->Pixel(15, 4), clBlack);
    EXPECT_EQ(f.c->Pixel(15, 0), clWhite);
}

// NotXor sets each pixel to NOT(pen XOR dest). Doing it twice gives NOT(pen XOR NOT(pen XOR d)) =
// d, so a second pass must bring back every pixel. The picture includes a colour that is not a
// pure primary, so all bits are tested.
TEST(CanvasPens, NotXorDrawnTwiceRestoresThePicture) {
    Fixture f(40, 30);
    f.c->Brush()->SetColor(clRed);
    f.c->Ellipse(3, 3, 30, 25);
    f.c->Brush()->SetColor(0x3C7F12);
    f.c->FillRect(Rect(20, 10, 38, 28));
    // copy() takes a deep snapshot, so later drawing on the bitmap cannot change before.
    QImage before = TGraphicsQt::Image(*f.bmp).copy();
    f.c->Pen()->SetMode(pmNotXor);
    f.c->Brush()->SetStyle(bsClear);
    for (int pass = 0; pass < 2; ++pass) {
        f.c->Rectangle(5, 5, 35, 27);
        f.c->MoveTo(0, 0);
        f.c->LineTo(39, 29);
        if (pass == 0) {
            EXPECT_NE(TGraphicsQt::Image(*f.bmp), before);
        }
    }
    EXPECT_EQ(TGraphicsQt::Image(*f.bmp), before) << Dump(TGraphicsQt::Image(*f.bmp));
}

// Each case fills the pixel, draws over it in the given mode and reads back pixel 1. For example,
// Xor gives 0x0000FF ^ 0x00FF00 = 0x00FFFF, and Mask gives 0x00FFFF & 0x123456 = 0x003456. Merge
// gives 0x0000FF | 0x123400 = 0x1234FF, and NotCopy gives ~0x00FF00 = 0xFF00FF.
TEST(CanvasPens, PenModesCombineWithTheDestination) {
    struct Case {
        TPenMode mode;
        TColor pen;
        TColor under;
        TColor expected;
    };
    const Case cases[] = {
        {pmCopy, 0x00FF00, 0x123456, 0x00FF00},
        {pmXor, 0x0000FF, 0x00FF00, 0x00FFFF},
        {pmNotXor, 0x000000, 0x123456, 0x123456 ^ 0xFFFFFF},
        {pmNot, 0x000000, 0x0F0F0F, 0xF0F0F0},
        {pmMask, 0x00FFFF, 0x123456, 0x003456},
        {pmMerge, 0x0000FF, 0x123400, 0x1234FF},
        {pmBlack, 0xFFFFFF, 0x123456, 0x000000},
        {pmWhite, 0x000000, 0x123456, 0xFFFFFF},
        {pmNop, 0x000000, 0x123456, 0x123456},
        {pmNotCopy, 0x00FF00, 0x123456, 0xFF00FF},
    };
    for (const Case& c : cases) {
        Fixture f(4, 1);
        f.c->Brush()->SetColor(c.under);
        f.c->FillRect(Rect(0, 0, 4, 1));
        f.c->Pen()->SetColor(c.pen);
        f.c->Pen()->SetMode(c.mode);
        f.c->MoveTo(0, 0);
        f.c->LineTo(4, 0);
        EXPECT_EQ(f.c->Pixel(1, 0), c.expected) << "mode " << int(c.mode);
    }
}

// Every hatch is an 8 x 8 cell tied to device (0,0), not to the filled rectangle's corner. A fill
// starting at (3,5) must therefore show the same cell at (8,8) as a fill starting at (0,0).
TEST(CanvasBrushes, HatchesLineUpWithTheDeviceOrigin) {
    struct Case {
        TBrushStyle style;
        const char* art;
    };
    const Case cases[] = {
        {bsHorizontal, "........\n........\n........\n........\n........\n........\n........\n"
                       "bbbbbbbb\n"},
        {bsVertical, "....b...\n....b...\n....b...\n....b...\n....b...\n....b...\n....b...\n"
                     "....b...\n"},
        {bsFDiagonal, "b.......\n.b......\n..b.....\n...b....\n....b...\n.....b..\n......b.\n"
                      ".......b\n"},
        {bsBDiagonal, ".......b\n......b.\n.....b..\n....b...\n...b....\n..b.....\n.b......\n"
                      "b.......\n"},
        {bsCross, "....b...\n....b...\n....b...\n....b...\n....b...\n....b...\n....b...\n"
                  "bbbbbbbb\n"},
        {bsDiagCross, "b......b\n.b....b.\n..b..b..\n...bb...\n...bb...\n..b..b..\n.b....b.\n"
                      "b......b\n"},
    };
    for (const Case& c : cases) {
        Fixture f(16, 16);
        f.c->Brush()->SetColor(clBlue);
        f.c->Brush()->SetStyle(c.style);
        f.c->FillRect(Rect(0, 0, 16, 16));
        // The same 8 x 8 cell repeats from (0, 0), also inside a fill that starts elsewhere.
        EXPECT_EQ(Ascii(TGraphicsQt::Image(*f.bmp), Rect(0, 0, 8, 8), kInk), c.art) << int(c.style);
        EXPECT_EQ(Ascii(TGraphicsQt::Image(*f.bmp), Rect(8, 8, 16, 16), kInk), c.art)
            << int(c.style);
        Fixture g(16, 16);
        g.c->Brush()->SetColor(clBlue);
        g.c->Brush()->SetStyle(c.style);
        g.c->FillRect(Rect(3, 5, 16, 16));
        EXPECT_EQ(Ascii(TGraphicsQt::Image(*g.bmp), Rect(8, 8, 16, 16), kInk), c.art)
            << int(c.style);
    }
}

// In the default transparent mode the hatch gaps stay white. After OPAQUE with a red background,
// the same brush fills its gaps red.
TEST(CanvasBrushes, HatchGapsTakeTheBackgroundOnlyWhenOpaque) {
    Fixture f(8, 2);
    f.c->Brush()->SetColor(clBlue);
    f.c->Brush()->SetStyle(bsVertical);
    f.c->FillRect(Rect(0, 0, 8, 1)); // a hatched brush leaves its gaps alone
    SetBkMode(f.c->Handle(), OPAQUE);
    SetBkColor(f.c->Handle(), clRed);
    f.c->FillRect(Rect(0, 1, 8, 2));
    EXPECT_EQ(f.Art(), "....b...\nrrrrbrrr\n");
}

// The clip is (2,1)-(10,5) with the hole (4,2)-(6,4) cut out. A full-surface fill lands only in
// that ring, and ClipRect still reports the outer bounding box.
TEST(CanvasClip, RectangleEllipsePolygonAndCombineModes) {
    Fixture f(12, 6);
    HDC dc = f.c->Handle();
    IntersectClipRect(dc, 2, 1, 10, 5);
    ExcludeClipRect(dc, 4, 2, 6, 4);
    f.c->Brush()->SetColor(clBlack);
    f.c->FillRect(Rect(0, 0, 12, 6));
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
............
..########..
..##..####..
..##..####..
..########..
............
)"));
    EXPECT_EQ(f.c->ClipRect(), Rect(2, 1, 10, 5));

    // XOR of two overlapping rectangles, then the clip removed.
    HRGN a = CreateRectRgn(0, 0, 6, 4);
    HRGN b = CreateRectRgn(3, 2, 9, 6);
    HRGN x = CreateRectRgn(0, 0, 0, 0);
    // XOR of (0,0)-(6,4) and (3,2)-(9,6) drops their overlap (3,2)-(6,4). What is left is not one
    // rectangle, hence COMPLEXREGION.
    EXPECT_EQ(CombineRgn(x, a, b, RGN_XOR), COMPLEXREGION);
    Fixture g(10, 6);
    SelectClipRgn(g.c->Handle(), x);
    g.c->Brush()->SetColor(clBlack);
    g.c->FillRect(Rect(0, 0, 10, 6));
    EXPECT_EQ(g.Art(), gfxtest::Art(R"(
######....
######....
###...###.
###...###.
...######.
...######.
)"));
    SelectClipRgn(g.c->Handle(), nullptr);
    EXPECT_FALSE(g.c->HasClipRegion());
    g.c->FillRect(Rect(0, 0, 10, 6));
    // With the clip removed, the fill covers the whole 10 x 6 surface, which is 60 black pixels.
    EXPECT_EQ(Count(TGraphicsQt::Image(*g.bmp), clBlack), 60);
    EXPECT_EQ(CombineRgn(x, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_EQ(x->BoundingBox(), Rect(3, 2, 6, 4));
    // A region minus itself is empty, so the result is NULLREGION.
    EXPECT_EQ(CombineRgn(x, a, a, RGN_DIFF), NULLREGION);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(x);

    // An elliptic clip keeps the fill inside the ellipse's box; a triangle clip keeps it inside
    // the triangle.
    Fixture e(20, 20);
    HRGN ell = CreateEllipticRgn(2, 2, 18, 18);
    SelectClipRgn(e.c->Handle(), ell);
    e.c->Brush()->SetColor(clBlack);
    e.c->FillRect(Rect(0, 0, 20, 20));
    // The elliptic region's ink ends one column and one row short of its 18 bound, so the ink box
    // is (2,2)-(17,17).
    EXPECT_EQ(InkBox(TGraphicsQt::Image(*e.bmp), clWhite), Rect(2, 2, 17, 17))
        << Dump(TGraphicsQt::Image(*e.bmp));
    // Pixel reports CLR_INVALID for a point outside the clip, even though it lies on the bitmap.
    EXPECT_EQ(e.c->Pixel(2, 2), CLR_INVALID); // the corner is outside the clip
    EXPECT_TRUE(PtVisible(e.c->Handle(), 10, 10));
    DeleteObject(ell);

    Fixture t(10, 10);
    std::vector<TPoint> tri = {{0, 0}, {10, 0}, {0, 10}};
    HRGN tr = CreatePolygonRgn(tri.data(), 3, ALTERNATE);
    SelectClipRgn(t.c->Handle(), tr);
    t.c->Brush()->SetColor(clBlack);
    t.c->FillRect(Rect(0, 0, 10, 10));
    t.c->Flush();
    // The diagonal from (10,0) to (0,10) splits the square. (0,0) and (8,0) lie inside the
    // triangle, while (6,6) and (9,9) lie past the diagonal.
    EXPECT_EQ(At(TGraphicsQt::Image(*t.bmp), 0, 0), clBlack);
    EXPECT_EQ(At(TGraphicsQt::Image(*t.bmp), 8, 0), clBlack);
    EXPECT_EQ(At(TGraphicsQt::Image(*t.bmp), 9, 9), clWhite);
    EXPECT_EQ(At(TGraphicsQt::Image(*t.bmp), 6, 6), clWhite);
    DeleteObject(tr);
}

// A clip selected after the last one was removed and something was drawn without a clip still
// holds (the painter keeps no switched-off clip from before).
TEST(CanvasClip, AClipSelectedAfterDrawingUnclippedHolds) {
    Fixture f(12, 4);
    auto fillThrough = [&](std::vector<TPoint> clip, TColor color) {
        HRGN region = CreatePolygonRgn(clip.data(), static_cast<int>(clip.size()), ALTERNATE);
        ExtSelectClipRgn(f.c->Handle(), region, RGN_AND);
        DeleteObject(region);
        f.c->Brush()->SetStyle(bsSolid);
        f.c->Brush()->SetColor(color);
        f.c->FillRect(Rect(0, 0, 12, 4));
        SelectClipRgn(f.c->Handle(), nullptr);
    };
    // An AND with no clip selected yields the given triangle, as the red corner in the expected
    // art shows.
    fillThrough({{0, 0}, {4, 0}, {0, 4}}, clRed);
    // An outline only, without a clip, in the pen's colour.
    f.c->Brush()->SetStyle(bsClear);
    f.c->Pen()->SetColor(clLime);
    f.c->Polygon({{5, 1}, {7, 1}, {7, 3}});
    fillThrough({{8, 0}, {12, 0}, {8, 4}}, clBlue);
    // The green outline must keep its pen colour and have no clip. The blue triangle must then be
    // clipped by its own region alone.
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
rrrr....bbbb
rrr..gggbbb.
rr....ggbb..
r.......b...
)"));
}

// Every change made after SaveDC must be undone by RestoreDC. That includes the viewport origin,
// clip, text alignment and raster mode.
TEST(CanvasState, SaveRestoreAndViewportOrigin) {
    Fixture f(10, 6);
    HDC dc = f.c->Handle();
    int saved = SaveDC(dc);
    SetViewportOrgEx(dc, 3, 2, nullptr);
    // The clip is given in logical units. With the origin at (3,2), it maps to device (3,2)-(7,5),
    // and the ink box of an oversized fill must match that.
    IntersectClipRect(dc, 0, 0, 4, 3); // device (3,2)-(7,5)
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    SetROP2(dc, R2_XORPEN);
    f.c->Brush()->SetColor(clBlack);
    f.c->FillRect(Rect(-10, -10, 20, 20));
    EXPECT_EQ(InkBox(TGraphicsQt::Image(*f.bmp), clWhite), Rect(3, 2, 7, 5));
    EXPECT_EQ(f.c->Pixel(0, 0), clBlack); // logical (0,0) is device (3,2)
    ASSERT_TRUE(RestoreDC(dc, saved));
    EXPECT_EQ(f.c->ViewportOrigin(), Point(0, 0));
    EXPECT_FALSE(f.c->HasClipRegion());
    EXPECT_EQ(GetTextAlign(dc), TA_LEFT | TA_TOP);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    // A negative index restores the most recent save. After the only save has been restored there
    // is none, so it fails.
    EXPECT_FALSE(RestoreDC(dc, -1)); // nothing left to restore
    // Restoring an older level drops the newer ones.
    int first = SaveDC(dc);
    SetBkColor(dc, clRed);
    SaveDC(dc);
    SetBkColor(dc, clBlue);
    // Restoring the first level also drops the second save made on top of it. Neither background
    // colour survives, and the -1 restore that follows finds nothing.
    ASSERT_TRUE(RestoreDC(dc, first));
    EXPECT_NE(GetBkColor(dc), clBlue);
    EXPECT_NE(GetBkColor(dc), clRed);
    EXPECT_FALSE(RestoreDC(dc, -1));
}

// Reads outside the 8 x 6 bitmap, such as x -1 or x 8, return CLR_INVALID instead of a colour.
TEST(CanvasPixels, SetGetFloodFill) {
    Fixture f(8, 6);
    f.c->SetPixel(2, 3, clRed);
    EXPECT_EQ(f.c->Pixel(2, 3), clRed);
    EXPECT_EQ(f.c->Pixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(f.c->Pixel(8, 0), CLR_INVALID);
    f.c->SetPixel(2, 3, clBtnFace); // system colours are stored as RGB
    EXPECT_EQ(f.c->Pixel(2, 3), ColorToRGB(clBtnFace));

    Fixture g(8, 6);
    g.c->Brush()->SetStyle(bsClear);
    g.c->Rectangle(1, 1, 7, 6);
    g.c->Brush()->SetColor(clRed);
    // Surface mode fills the white area reachable from (3,3), stopping at any other colour. That
    // is the inside of the outline, which covers x 1 to 6 and y 1 to 5.
    g.c->FloodFill(3, 3, clWhite, fsSurface);
    EXPECT_EQ(g.Art(), gfxtest::Art(R"(
........
.######.
.#rrrr#.
.#rrrr#.
.#rrrr#.
.######.
)"));
    g.c->Brush()->SetColor(clBlue);
    // Border mode fills outward from (0,0) until it meets black. The outside turns blue, and the
    // red inside, behind the black outline, stays red.
    g.c->FloodFill(0, 0, clBlack, fsBorder); // everything reachable up to the black border
    EXPECT_EQ(g.c->Pixel(0, 5), clBlue);
    EXPECT_EQ(g.c->Pixel(3, 3), clRed);
}

TEST(CanvasCopy, CopyModesMirrorsAndStretch) {
    auto src = WhiteBitmap(4, 2);
    TCanvas* s = src->Canvas();
    s->SetPixel(0, 0, clRed);
    s->SetPixel(3, 1, clBlue);

    Fixture f(8, 4);
    // The first copy is one to one. The second has source left 4 and right 0, a width of -4, which
    // mirrors it: red at source x 0 lands at x 7, and blue at source x 3 lands at x 4. The third
    // stretches source row 0 into 8 x 2, so red fills x 0 to 1 on rows 2 and 3.
    f.c->CopyRect(Rect(0, 0, 4, 2), s, Rect(0, 0, 4, 2));
    f.c->CopyRect(Rect(4, 0, 8, 2), s, Rect(4, 0, 0, 2)); // negative source width mirrors
    f.c->CopyRect(Rect(0, 2, 8, 4), s, Rect(0, 0, 4, 1)); // stretched twice as wide and high
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
r......r
...bb...
rr......
rr......
)"));

    Fixture g(4, 1);
    g.c->Brush()->SetColor(clLime);
    g.c->FillRect(Rect(0, 0, 4, 1));
    // SrcInvert XORs source into destination. White source ^ lime gives the inverse of lime, which
    // pixel 1 checks.
    BitBlt(g.c->Handle(), 0, 0, 4, 1, s, 0, 0, cmSrcInvert); // red ^ lime = yellow
    EXPECT_EQ(g.c->Pixel(0, 0), clYellow);
    EXPECT_EQ(g.c->Pixel(1, 0), clLime ^ 0xFFFFFF);
    PatBlt(g.c->Handle(), 0, 0, 2, 1, cmBlackness);
    // DstInvert flips pixel 2 from the inverse of lime back to lime.
    PatBlt(g.c->Handle(), 2, 0, 1, 1, cmDstInvert);
    EXPECT_EQ(g.c->Pixel(0, 0), clBlack);
    EXPECT_EQ(g.c->Pixel(2, 0), clLime);

    // A copy of a canvas onto itself reads the picture as it was before the copy.
    Fixture h(6, 1);
    h.c->SetPixel(0, 0, clRed);
    h.c->SetPixel(1, 0, clBlue);
    // Copying x 0 to 4 onto x 1 to 5 must read red, blue, white, white, white as they were before.
    // So pixel 2 gets blue, not the red just written to pixel 1.
    BitBlt(h.c->Handle(), 1, 0, 5, 1, h.c->Handle(), 0, 0, cmSrcCopy);
    EXPECT_EQ(h.Art(), "rrb...\n");
}

TEST(CanvasCopy, MonochromeCopiesUseTextAndBackgroundColours) {
    auto colour = WhiteBitmap(4, 1);
    colour->Canvas()->SetPixel(1, 0, clRed);
    colour->Canvas()->SetPixel(2, 0, clBlue);
    TBitmap mask(4, 1);
    mask.SetMonochrome(true);
    // Colour to one bit: the source's background colour (red here) becomes white.
    SetBkColor(colour->Canvas()->Handle(), clRed);
    BitBlt(mask.Canvas()->Handle(), 0, 0, 4, 1, colour->Canvas(), 0, 0, cmSrcCopy);
    EXPECT_EQ(Ascii(mask, kInk), "#.##\n");
    // One bit to colour: black takes the text colour, white the background colour.
    Fixture f(4, 1);
    SetTextColor(f.c->Handle(), clLime);
    SetBkColor(f.c->Handle(), clBlue);
    // In the other direction, the destination's text colour (lime) paints black mask pixels, and
    // its background colour (blue) paints white ones.
    BitBlt(f.c->Handle(), 0, 0, 4, 1, mask.Canvas(), 0, 0, cmSrcCopy);
    EXPECT_EQ(f.Art(), "gbgg\n");
}

TEST(CanvasCopy, TransparentAndAlphaBlits) {
    auto src = WhiteBitmap(2, 2);
    src->Canvas()->SetPixel(0, 0, clRed);
    src->Canvas()->SetPixel(1, 1, clBlue);
    Fixture f(4, 4);
    f.c->Brush()->SetColor(clLime);
    f.c->FillRect(Rect(0, 0, 4, 4));
    // The 2 x 2 source is stretched to 4 x 4, so each source pixel becomes a 2 x 2 block. Blocks
    // from white source pixels are skipped and keep the lime beneath.
    TransparentBlt(f.c->Handle(), 0, 0, 4, 4, src->Canvas(), 0, 0, 2, 2, clWhite);
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
rrgg
rrgg
ggbb
ggbb
)"));

    // dst = (src * a + dst * (255 - a) + 127) / 255 per channel.
    auto one = WhiteBitmap(1, 1);
    one->Canvas()->SetPixel(0, 0, RGB(200, 100, 0));
    struct Case {
        std::uint8_t a;
        TColor expected;
    };
    // For a = 128 and red: (200*128 + 10*127 + 127) / 255 = 26997 / 255, which is 105 after
    // integer division. a = 0 must leave the destination as it is, and a = 255 must copy the
    // source.
    for (Case c : {Case{0, RGB(10, 20, 250)}, Case{255, RGB(200, 100, 0)},
                   Case{128, RGB((200 * 128 + 10 * 127 + 127) / 255,
                                 (100 * 128 + 20 * 127 + 127) / 255, (0 + 250 * 127 + 127) / 255)},
                   Case{77, RGB((200 * 77 + 10 * 178 + 127) / 255,
                                (100 * 77 + 20 * 178 + 127) / 255, (250 * 178 + 127) / 255)}}) {
        Fixture g(1, 1);
        g.c->SetPixel(0, 0, RGB(10, 20, 250));
        AlphaBlend(g.c->Handle(), 0, 0, 1, 1, one->Canvas(), 0, 0, 1, 1, c.a);
        EXPECT_EQ(g.c->Pixel(0, 0), c.expected) << int(c.a);
    }
}

TEST(CanvasShapes, GradientFillRunsFromColourToColour) {
    Fixture f(4, 2);
    // Along the width, x 2 is halfway from black to the end colour, giving (100,50,20). x 3 is
    // three quarters of the way, giving (150,75,30).
    f.c->GradientFill(Rect(0, 0, 4, 2), RGB(0, 0, 0), RGB(200, 100, 40), gdHorizontal);
    EXPECT_EQ(f.c->Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(f.c->Pixel(2, 1), RGB(100, 50, 20));
    EXPECT_EQ(f.c->Pixel(3, 0), RGB(150, 75, 30));
    // The vertical fill starts white on row 0. Row 1 is expected at the midpoint grey, 128 in each
    // channel.
    f.c->GradientFill(Rect(0, 0, 4, 2), clWhite, clBlack, gdVertical);
    EXPECT_EQ(f.c->Pixel(3, 0), clWhite);
    EXPECT_EQ(f.c->Pixel(0, 1), RGB(128, 128, 128));
}

TEST(CanvasShapes, FocusRectangleDrawnTwiceDisappears) {
    Fixture f(10, 8);
    f.c->Brush()->SetColor(clRed);
    f.c->FillRect(Rect(2, 2, 9, 7));
    QImage before = TGraphicsQt::Image(*f.bmp).copy();
    // The focus rectangle inverts every other pixel of its outline. (1,1) goes from white to
    // black, and (2,1) is skipped. A second call inverts the same pixels back.
    f.c->DrawFocusRect(Rect(1, 1, 9, 7));
    QImage once = TGraphicsQt::Image(*f.bmp).copy();
    EXPECT_NE(once, before);
    EXPECT_EQ(At(once, 1, 1), clBlack); // white inverted
    EXPECT_EQ(At(once, 2, 1), clWhite); // every other pixel
    f.c->DrawFocusRect(Rect(1, 1, 9, 7));
    EXPECT_EQ(TGraphicsQt::Image(*f.bmp), before);
}

TEST(CanvasShapes, ArcsRunCounterClockwiseByDefault) {
    // The upper half of a circle: from the radial at 3 o'clock to the one at 9 o'clock.
    for (int direction : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
        Fixture f(21, 21);
        SetArcDirection(f.c->Handle(), direction);
        // The radials (20,10) and (0,10) point to 3 and 9 o'clock. Counterclockwise, the curve
        // goes over the top, so ink reaches row 0. Clockwise, it goes under, so ink reaches the
        // bottom bound, 21.
        f.c->Arc(0, 0, 21, 21, 20, 10, 0, 10);
        TRect ink = InkBox(TGraphicsQt::Image(*f.bmp), clWhite);
        if (direction == AD_COUNTERCLOCKWISE) {
            EXPECT_EQ(ink.Top, 0);
            EXPECT_LE(ink.Bottom, 12) << Dump(TGraphicsQt::Image(*f.bmp));
        } else {
            EXPECT_GE(ink.Top, 9);
            EXPECT_EQ(ink.Bottom, 21) << Dump(TGraphicsQt::Image(*f.bmp));
        }
        // The curve's side tangents may fall one pixel inside the box.
        EXPECT_EQ(ink.Left, 0) << f.Art();
        EXPECT_GE(ink.Right, 20) << f.Art();
        EXPECT_LE(ink.Right, 21) << f.Art();
    }
    // A pie fills the quarter between its radials.
    Fixture p(21, 21);
    p.c->Brush()->SetColor(clRed);
    // Going counterclockwise from 3 o'clock to 12 o'clock covers the upper-right quarter. So
    // (14,6) is filled, and (6,6) and (14,14) are not.
    p.c->Pie(0, 0, 21, 21, 20, 10, 10, 0);
    EXPECT_EQ(p.c->Pixel(14, 6), clRed);
    EXPECT_EQ(p.c->Pixel(6, 6), clWhite);
    EXPECT_EQ(p.c->Pixel(14, 14), clWhite);
}

TEST(CanvasCopy, MaskedStretchKeepsTheDestinationWhereTheMaskIsWhite) {
    // The classic way to draw a glyph transparently: a one-bit mask made from the key colour,
    // then a masked copy.
    auto glyph = WhiteBitmap(2, 2);
    glyph->Canvas()->Brush()->SetColor(clFuchsia);
    glyph->Canvas()->FillRect(Rect(0, 0, 2, 2));
    glyph->Canvas()->SetPixel(0, 1, clRed);
    TBitmap mask(2, 2);
    mask.SetMonochrome(true);
    SetBkColor(glyph->Canvas()->Handle(), clFuchsia);
    // Pixels that match the glyph's background colour (fuchsia) go white in the mask. Only the red
    // pixel at (0,1) goes black.
    BitBlt(mask.Canvas()->Handle(), 0, 0, 2, 2, glyph->Canvas(), 0, 0, cmSrcCopy);
    EXPECT_EQ(Ascii(mask, kInk), "..\n#.\n");

    Fixture f(4, 4);
    f.c->Brush()->SetColor(clBlue);
    f.c->FillRect(Rect(0, 0, 4, 4));
    // The glyph and mask are stretched 2x. The destination stays blue wherever the mask is white,
    // and the red pixel becomes a 2 x 2 block at (0,2).
    TransparentStretchBlt(f.c->Handle(), 0, 0, 4, 4, glyph->Canvas(), 0, 0, 2, 2, mask.Canvas(), 0,
                          0);
    EXPECT_EQ(f.Art(), gfxtest::Art(R"(
bbbb
bbbb
rrbb
rrbb
)"));
}

TEST(CanvasBrushes, PatternBitmapsRepeatFromTheBrushOrigin) {
    // A one-bit 2x2 checker: black pattern pixels take the text colour, white ones the background
    // colour, which the brush's own colour sets.
    TBitmap checker(2, 2);
    checker.SetMonochrome(true);
    checker.Canvas()->SetPixel(0, 0, clBlack);
    checker.Canvas()->SetPixel(1, 1, clBlack);
    Fixture f(4, 3);
    SetTextColor(f.c->Handle(), clRed);
    f.c->Brush()->SetColor(clBlue);
    // The brush colour blue fills the checker's white pixels, and the text colour red fills its
    // black ones. Rows 0 and 1 start from the default brush origin.
    f.c->Brush()->SetBitmap(&checker);
    f.c->FillRect(Rect(0, 0, 4, 2));
    // The third row is filled after the brush origin moves to (1,0). Its expected row is "rbrb".
    SetBrushOrgEx(f.c->Handle(), 1, 0, nullptr);
    f.c->FillRect(Rect(0, 2, 4, 3));
    EXPECT_EQ(f.Art(), "rbrb\nbrbr\nrbrb\n");

    // A colour pattern draws its own colours.
    TBitmap stripes(2, 1);
    stripes.Canvas()->SetPixel(0, 0, clLime);
    Fixture g(4, 1);
    // A colour pattern ignores the text and background colours and tiles its own two pixels.
    g.c->Brush()->SetBitmap(&stripes);
    g.c->FillRect(Rect(0, 0, 4, 1));
    EXPECT_EQ(g.Art(), "g.g.\n");
}

TEST(CanvasPens, InsideFrameKeepsAWidePenWithinTheBox) {
    // With InsideFrame, a 5-wide pen is pulled inward so that the ink box is exactly
    // (3,3)-(17,17).
    Fixture f(20, 20);
    f.c->Pen()->SetWidth(5);
    f.c->Pen()->SetStyle(psInsideFrame);
    f.c->Brush()->SetStyle(bsClear);
    f.c->Rectangle(3, 3, 17, 17);
    EXPECT_EQ(InkBox(TGraphicsQt::Image(*f.bmp), clWhite), Rect(3, 3, 17, 17)) << f.Art();
    Fixture g(20, 20);
    g.c->Pen()->SetWidth(5);
    g.c->Brush()->SetStyle(bsClear);
    // A plain wide pen is centred on the outline, so ink spills out past both sides.
    g.c->Rectangle(3, 3, 17, 17); // centred on the outline: reaches outside the box
    TRect ink = InkBox(TGraphicsQt::Image(*g.bmp), clWhite);
    EXPECT_LT(ink.Left, 3);
    EXPECT_GT(ink.Right, 17);
}

// A bitmap is drawn for the screen: its device's size in millimetres is the screen's (at 96 dots
// to the inch), whatever the bitmap's shape; its resolution is its own.
TEST(DeviceCaps, TheDeviceSizeIsTheScreensWhateverTheBitmapsShape) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Converts pixels to millimetres at 96 dots per inch, rounding to the nearest. A 1920-pixel
    // width gives 1920 * 25.4 / 96 = 508.
    const auto millimetres = [](int pixels) { return static_cast<int>(pixels * 25.4 / 96 + 0.5); };
    for (const auto& [w, h] : {std::pair{600, 200}, std::pair{200, 600}, std::pair{1, 1}}) {
        Fixture f(w, h);
        // The physical sizes must follow the primary screen for wide, tall and 1 x 1 bitmaps
        // alike. The pixel resolutions must follow the bitmap itself.
        EXPECT_EQ(GetDeviceCaps(f.c, HORZSIZE), millimetres(screen.width())) << w << "x" << h;
        EXPECT_EQ(GetDeviceCaps(f.c, VERTSIZE), millimetres(screen.height())) << w << "x" << h;
        EXPECT_EQ(GetDeviceCaps(f.c, HORZRES), w);
        EXPECT_EQ(GetDeviceCaps(f.c, VERTRES), h);
    }
}
