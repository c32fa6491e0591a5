// The series pointer: the calls each style makes flat and at the series' depth, shadows,
// transparency, gradients, canvas set-up, margins, size checks and the stored form.

#include "CoreTestSupport.h"
#include "chart/core/SeriesPointer.h"
#include "chart/draw/DrawRoutines.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/draw/View3DOptions.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "tests/chart/support/CanvasCallLog.h"
#include "tests/chart/support/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using charttest::PointsText;

// A chart canvas that also notes the depth operations the pointer asks of it (not those the
// canvas makes of itself while carrying one out), then carries them out.
class TDepthNotingCanvas : public TPlotCanvas3D {
public:
    // Returned by RendersTrue3D; the depth table shows a 3D circle turning into a sphere only when
    // this is set.
    bool true3D = false;
    // One text line per depth operation the pointer asked for, in call order, cleared by Begin.
    std::vector<std::string> calls;

    bool RendersTrue3D() override { return true3D; }
    void BoxShape(int l, int r, int t, int b, int z0, int z1, bool dark) override {
        Note("BOX", {l, r, t, b, z0, z1, dark});
        // Holds depth_ above zero while the base box draws its faces, so the polygons and lines it
        // makes for them are not noted a second time.
        Nested n(*this);
        TPlotCanvas3D::BoxShape(l, r, t, b, z0, z1, dark);
    }
    void PyramidShape(bool vertical, int l, int t, int r, int b, int z0, int z1,
                      bool dark) override {
        Note("PYRAMID", {vertical, l, t, r, b, z0, z1, dark});
        Nested n(*this);
        TPlotCanvas3D::PyramidShape(vertical, l, t, r, b, z0, z1, dark);
    }
    void SphereShape(int x, int y, int z, double radius) override {
        // The radius is truncated for the note only; the base call still gets the double, so a
        // radius of 5.0 is noted as 5.
        Note("SPHERE", {x, y, z, static_cast<int>(radius)});
        Nested n(*this);
        TPlotCanvas3D::SphereShape(x, y, z, radius);
    }
    void EllipseAtDepth(int l, int t, int r, int b, int z) override {
        Note("ELLIPSE@", {l, t, r, b, z});
        Nested n(*this);
        TPlotCanvas3D::EllipseAtDepth(l, t, r, b, z);
    }
    void RectangleAtDepth(const TRect& r, int z) override {
        Note("RECTANGLE@", {r.Left, r.Top, r.Right, r.Bottom, z});
        Nested n(*this);
        TPlotCanvas3D::RectangleAtDepth(r, z);
    }
    void VerticalLineAtDepth(int x, int y0, int y1, int z) override {
        Note("VLINE@", {x, y0, y1, z});
        Nested n(*this);
        TPlotCanvas3D::VerticalLineAtDepth(x, y0, y1, z);
    }
    void HorizontalLineAtDepth(int x0, int x1, int y, int z) override {
        Note("HLINE@", {x0, x1, y, z});
        Nested n(*this);
        TPlotCanvas3D::HorizontalLineAtDepth(x0, x1, y, z);
    }
    void SegmentAtDepth(int x0, int y0, int x1, int y1, int z) override {
        Note("SEGMENT@", {x0, y0, x1, y1, z});
        Nested n(*this);
        TPlotCanvas3D::SegmentAtDepth(x0, y0, x1, y1, z);
    }
    void SetPixelAtDepth(int x, int y, int z, TColor color) override {
        Note("PIXEL@", {x, y, z, static_cast<int>(color)});
        Nested n(*this);
        TPlotCanvas3D::SetPixelAtDepth(x, y, z, color);
    }
    void Polygon(const TPointList& points) override {
        // Notes a polygon only when no noted shape is being carried out, so a flat polygon the
        // pointer asks for shows as "POLYGON" with its points. A polygon the base canvas draws
        // while building a box or pyramid is left out of the record.
        if (depth_ == 0)
            calls.push_back("POLYGON " + PointsText(points));
        TPlotCanvas3D::Polygon(points);
    }

private:
    // Raises depth_ for as long as it lives and lowers it on leaving scope. Any override the base
    // implementation reaches in the meantime therefore sees a nonzero depth and writes nothing.
    struct Nested {
        explicit Nested(TDepthNotingCanvas& c) : c_(c) { ++c_.depth_; }
        ~Nested() { --c_.depth_; }
        TDepthNotingCanvas& c_;
    };
    // Builds one line of the form "NAME a b c" from the arguments, in order. Bools and colours
    // reach it already turned into ints, so dark true shows as 1 and clRed as 255, as in "BOX 45
    // 55 57 63 15 30 1".
    void Note(const std::string& name, std::initializer_list<int> args) {
        if (depth_ != 0)
            return;
        std::string line = name;
        for (int a : args)
            line += " " + std::to_string(a);
        calls.push_back(line);
    }
    // Counts noted calls now in progress; zero means the next call comes straight from the
    // pointer.
    int depth_ = 0;
};

// A chart with a series in its second depth slot (depths 15, 22 and 30 in 3D) and a pointer of
// that series, drawing on a white bitmap whose platform calls are logged.
class PointerTest : public ::testing::Test {
protected:
    // The bitmap's size, also used as the whole drawing rectangle and the area Begin paints white.
    static constexpr int W = 280, H = 200;

    // log is declared after bitmap, so it is built around a bitmap canvas that already exists.
    PointerTest() : bitmap(W, H), log(*bitmap.Canvas()) {
        // The series joins the chart in z order 1, and CalcZRange then gives it start, middle and
        // end depths of 15, 22 and 30, which EachStyleAtTheSeriesDepths asserts before it relies
        // on them.
        series.SetParentChart(&chart);
        series.SetZOrder(1);
        series.CalcZRange();
        // The pointer is built on the series only once the depth range is known.
        pointer = std::make_unique<TSeriesPointer>(&series);
        chart.canvas = &canvas;
        // Every test starts from a flat, white, empty-logged drawing; tests that need 3D call
        // Begin again.
        Begin(false);
    }
    ~PointerTest() override {
        // Unhooks the noting canvas, frees the pointer while its series is still in the chart, and
        // only then takes the series out.
        chart.canvas = nullptr;
        pointer.reset();
        series.SetParentChart(nullptr);
    }

    // Starts a drawing flat or in the default orthogonal 3D view, with a white background.
    void Begin(bool is3D) {
        chart.view3D = is3D;
        canvas.SetBufferedDisplay(false);
        // View options go in only for a 3D drawing; a flat one gets null.
        canvas.BeginDrawing(bitmap.Canvas(), is3D ? &options : nullptr, is3D, {0, 0, W, H});
        if (is3D)
            canvas.SetProjectionCenter(30, {0, 0, W, H}, {20, 20, W - 40, H - 20});
        canvas.ResetAttributes();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect({0, 0, W, H});
        // The white fill is wiped from both records, so a test sees only what the pointer drew
        // afterwards.
        log.Clear();
        canvas.calls.clear();
    }
    void DrawAt(int x, int y, TColor color, TSeriesPointerStyle style) {
        // The canvas gets its pen and brush for this colour before Draw, which draws with whatever
        // the canvas holds.
        pointer->SetupCanvas(canvas, color);
        pointer->Draw(x, y, color, style);
    }
    // The platform calls' geometry: operation and coordinates, no pens, brushes or clips, no
    // pen moves (a line names its start).
    std::vector<std::string> Geometry() const {
        std::vector<std::string> out;
        // rfind with position 0 is a "starts with" test, so only lines that begin with CLIP or
        // MOVETO are dropped.
        for (const std::string& line : log.Lines()) {
            if (line.rfind("CLIP", 0) == 0 || line.rfind("MOVETO", 0) == 0)
                continue;
            // Cuts at the pen text, for example "RECTANGLE 45 57 56 64 pen=..." becomes "RECTANGLE
            // 45 57 56 64". A line without " pen=" gives npos, and substr then keeps it whole.
            out.push_back(line.substr(0, line.find(" pen=")));
        }
        return out;
    }
    QImage Image() {
        // Flushes pending drawing to the bitmap first, or the image could miss the latest strokes.
        bitmap.Canvas()->Flush();
        return TGraphicsQt::Image(bitmap);
    }

    // Declared first, so it is built before the chart and series and destroyed after them.
    ChartCoreSession session;
    TTestChart chart;
    TChartSeries series{nullptr};
    std::unique_ptr<TSeriesPointer> pointer;
    TView3DOptions options;
    TBitmap bitmap;
    TDepthNotingCanvas canvas;
    charttest::TCanvasCallLog log;
};

struct FlatCase {
    TSeriesPointerStyle style;
    std::vector<std::string> calls;
};

// Centre (50, 60), 5 pixels each way across and 3 up and down: the box is 45..55 x 57..63.
TEST_F(PointerTest, EachStyleDrawsItsShapeFlat) {
    // The rectangle and line ends reach one past the box (45..55 becomes 45..56), the ellipse
    // keeps 55 and 63, and each triangle's flat side is on the side opposite its point. The second
    // diagonal runs from 55,57 to 44,64.
    const std::vector<FlatCase> cases = {
        {psRectangle, {"RECTANGLE 45 57 56 64"}},
        {psCircle, {"ELLIPSE 45 57 55 63"}},
        {psTriangle, {"POLYGON 45,63 55,63 50,57"}},
        {psDownTriangle, {"POLYGON 45,57 55,57 50,63"}},
        {psCross, {"LINETO 50,57 50,64", "LINETO 45,60 56,60"}},
        {psDiagCross, {"LINETO 45,57 56,64", "LINETO 55,57 44,64"}},
        {psStar,
         {"LINETO 50,57 50,64", "LINETO 45,60 56,60", "LINETO 45,57 56,64", "LINETO 55,57 44,64"}},
        {psDiamond, {"POLYGON 45,60 50,57 55,60 50,63"}},
        {psSmallDot, {"SETPIXEL 50,60 0000FF"}},
        {psNothing, {}},
        {psLeftTriangle, {"POLYGON 45,60 55,63 55,57"}},
        {psRightTriangle, {"POLYGON 55,60 45,63 45,57"}},
        {psHexagon, {"POLYGON 50,57 55,59 55,61 50,63 45,61 45,59"}},
    };
    // Half sizes: 5 each way across and 3 up and down from the centre.
    pointer->SetHorizSize(5);
    pointer->SetVertSize(3);
    for (const FlatCase& c : cases) {
        // The style is set on the pointer and also passed to Draw.
        pointer->SetStyle(c.style);
        // Both records are cleared per style, so each row is compared alone.
        log.Clear();
        canvas.calls.clear();
        DrawAt(50, 60, clRed, c.style);
        EXPECT_EQ(Geometry(), c.calls) << "style " << c.style;
        // A flat drawing may still pass polygons through the noting canvas, but none of the depth
        // operations, so every noted line must start with POLYGON.
        for (const std::string& call : canvas.calls) // nothing at a depth
            EXPECT_EQ(call.rfind("POLYGON", 0), 0u) << "style " << c.style << ": " << call;
    }
}

TEST_F(PointerTest, FourPixelSquareAndDiamondAroundAPoint) {
    // With the default half size of 4, the square at 30,40 covers 26..34 and 36..44 and is logged
    // with exclusive ends 35 and 45. The diamond's corners are 4 away from 80,40.
    DrawAt(30, 40, clRed, psRectangle);
    DrawAt(80, 40, clRed, psDiamond);
    EXPECT_EQ(Geometry(), (std::vector<std::string>{"RECTANGLE 26 36 35 45",
                                                    "POLYGON 76,40 80,36 84,40 80,44"}));
}

TEST_F(PointerTest, SmallDotIsOnePixelWhateverTheSizes) {
    // Half sizes of 1/3, 4/6 and 30/32 all give the same single pixel.
    for (int size : {1, 4, 30}) {
        pointer->SetHorizSize(size);
        pointer->SetVertSize(size + 2);
        // A fresh white drawing per size, so each image holds only this dot; InkBox must be the
        // 1x1 box at 70,50.
        Begin(false);
        DrawAt(70, 50, clBlue, psSmallDot);
        EXPECT_EQ(Geometry(), std::vector<std::string>{"SETPIXEL 70,50 FF0000"}) << size;
        const QImage image = Image();
        EXPECT_EQ(charttest::InkBox(image, clWhite), (TRect{70, 50, 71, 51})) << size;
    }
}

struct DepthCase {
    TSeriesPointerStyle style;
    bool draw3D;
    bool true3D;
    // Depth cases: with draw3D and no true 3D, a rectangle is a box from 15 to 30 and a triangle
    // is a vertical pyramid, the down triangle swapping its top and bottom (63, 57). Otherwise
    // they are drawn at the start depth 15. A sphere and a small dot use the middle depth 22.
    std::vector<std::string> calls; // "POLYGON" alone: the style's corners projected at depth 15
};

TEST_F(PointerTest, EachStyleAtTheSeriesDepths) {
    const std::vector<DepthCase> cases = {
        {psRectangle, true, false, {"BOX 45 55 57 63 15 30 1"}},
        {psRectangle, false, false, {"RECTANGLE@ 45 57 55 63 15"}},
        {psCircle, true, false, {"ELLIPSE@ 45 57 55 63 15"}},
        {psCircle, true, true, {"SPHERE 50 60 22 5"}},
        {psCircle, false, true, {"ELLIPSE@ 45 57 55 63 15"}},
        {psTriangle, true, false, {"PYRAMID 1 45 57 55 63 15 30 1"}},
        {psDownTriangle, true, false, {"PYRAMID 1 45 63 55 57 15 30 1"}},
        {psTriangle, false, false, {"POLYGON"}},
        {psDownTriangle, false, false, {"POLYGON"}},
        {psCross, true, false, {"VLINE@ 50 57 64 15", "HLINE@ 45 56 60 15"}},
        {psDiagCross, true, false, {"SEGMENT@ 45 57 56 64 15", "SEGMENT@ 55 57 44 64 15"}},
        {psStar,
         true,
         false,
         {"VLINE@ 50 57 64 15", "HLINE@ 45 56 60 15", "SEGMENT@ 45 57 56 64 15",
          "SEGMENT@ 55 57 44 64 15"}},
        {psDiamond, true, false, {"POLYGON"}},
        {psSmallDot, true, false, {"PIXEL@ 50 60 22 255"}},
        {psNothing, true, false, {}},
        {psLeftTriangle, true, false, {"POLYGON"}},
        {psRightTriangle, true, false, {"POLYGON"}},
        {psHexagon, true, false, {"POLYGON"}},
    };
    // The flat corners of each polygon style for centre 50,60 and half sizes 5 and 3, matching the
    // flat table.
    const std::map<TSeriesPointerStyle, TPointList> corners = {
        {psTriangle, {{45, 63}, {55, 63}, {50, 57}}},
        {psDownTriangle, {{45, 57}, {55, 57}, {50, 63}}},
        {psDiamond, {{45, 60}, {50, 57}, {55, 60}, {50, 63}}},
        {psLeftTriangle, {{45, 60}, {55, 63}, {55, 57}}},
        {psRightTriangle, {{55, 60}, {45, 63}, {45, 57}}},
        {psHexagon, {{50, 57}, {55, 59}, {55, 61}, {50, 63}, {45, 61}, {45, 59}}},
    };
    pointer->SetHorizSize(5);
    pointer->SetVertSize(3);
    ASSERT_EQ(series.StartZ(), 15);
    ASSERT_EQ(series.MiddleZ(), 22);
    ASSERT_EQ(series.EndZ(), 30);
    for (const DepthCase& c : cases) {
        pointer->SetDraw3D(c.draw3D);
        canvas.true3D = c.true3D;
        // Begin(true) per case clears both records and repaints white, so cases don't mix.
        Begin(true);
        DrawAt(50, 60, clRed, c.style);
        std::vector<std::string> expected = c.calls;
        // A lone "POLYGON" placeholder is turned into the style's corners as the canvas projects
        // them at depth 15.
        if (expected == std::vector<std::string>{"POLYGON"}) {
            const TPointList projected = canvas.ProjectPoints(corners.at(c.style), 15);
            // If projection left the corners where they were, a flat polygon would match too and
            // the case would prove nothing about depth.
            ASSERT_NE(projected, corners.at(c.style)) << "the view must move points at depth";
            expected = {"POLYGON " + PointsText(projected)};
        }
        EXPECT_EQ(canvas.calls, expected)
            << "style " << c.style << " draw3D " << c.draw3D << " true3D " << c.true3D;
    }
}

TEST_F(PointerTest, AMarkerAskedForFlatIsFlatOnA3DChart) {
    // As a legend draws its symbol: flat, with the half sizes it gives, whatever the chart.
    Begin(true);
    pointer->SetupCanvas(canvas, clRed);
    // Half sizes 3 and 2 around 20,30 give 17..23 by 28..32, logged with exclusive ends 24 and 33.
    pointer->DrawMarker(canvas, false, 20, 30, 3, 2, clRed, psRectangle);
    pointer->DrawMarker(canvas, false, 40, 30, 3, 2, clRed, psTriangle);
    EXPECT_EQ(Geometry(),
              (std::vector<std::string>{"RECTANGLE 17 28 24 33", "POLYGON 37,32 43,32 40,28"}));
    // Only the flat triangle's polygon reaches the noting canvas: no depth operation even though
    // the drawing is in 3D.
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"POLYGON 37,32 43,32 40,28"});
}

TEST_F(PointerTest, InATurnedViewAFlatRectangleTakesItsGradientAsTheTurnedQuad) {
    // A non-orthogonal view turned by 330 and raised by 340, so a rectangle at depth comes out as
    // a slanted quad.
    options.SetOrthogonal(false);
    options.SetRotation(330);
    options.SetElevation(340);
    pointer->SetDraw3D(false);
    pointer->SetHorizSize(10);
    pointer->SetVertSize(10);
    pointer->Gradient()->SetVisible(true);
    Begin(true);
    DrawAt(100, 100, clBlue, psRectangle);
    // The pen of width 1 moves every side of the area 90..110 in by one pixel.
    const TPointList quad = canvas.ProjectCorners({91, 91, 109, 109}, 15);
    // Equal Y on the first two corners would mean the view did not turn the rectangle.
    ASSERT_NE(quad[0].Y, quad[1].Y) << "the view must turn the rectangle";
    // The first clip set is the gradient's; its box must be the projected quad's bounds, and a
    // FILLRECT shows that the gradient was filled through it.
    const std::vector<std::string> clips = log.Matching("CLIP");
    ASSERT_FALSE(clips.empty()) << log.Text();
    const TRect bounds =
        PointsBounds(quad); // a polygon region leaves out its right and bottom ends
    EXPECT_EQ(clips.front(), "CLIP " + std::to_string(bounds.Left) + " " +
                                 std::to_string(bounds.Top) + " " + std::to_string(bounds.Right) +
                                 " " + std::to_string(bounds.Bottom));
    EXPECT_FALSE(log.Matching("FILLRECT").empty());
}

TEST_F(PointerTest, WithoutASeriesThePointerDrawsAtDepthZero) {
    // A pointer with no series takes its chart directly; with draw3D off it draws a rectangle at
    // depth 0.
    TSeriesPointer own(nullptr);
    own.SetParentChart(&chart);
    own.SetDraw3D(false);
    Begin(true);
    own.SetupCanvas(canvas, clRed);
    own.Draw(50, 60, clRed, psRectangle);
    // Default half size 4 around 50,60 gives 46..54 by 56..64 at depth 0.
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"RECTANGLE@ 46 56 54 64 0"});
    TSeriesPointer detached(nullptr);
    // A pointer with neither series nor chart must draw nothing and must not crash.
    detached.Draw(50, 60, clRed, psRectangle); // no chart: nothing, and no crash
}

// ---- shadow ----------------------------------------------------------------------------------

TEST_F(PointerTest, OnlyRectangleCircleAndHexagonCastAShadow) {
    // Sharp (not smoothed) grey shadow; the loop toggles it per style to compare the same drawing
    // without and with it.
    pointer->Shadow()->SetVisible(true);
    pointer->Shadow()->SetSmooth(false);
    pointer->Shadow()->SetColor(clGray);
    for (TSeriesPointerStyle style :
         {psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar,
          psDiamond, psSmallDot, psNothing, psLeftTriangle, psRightTriangle, psHexagon}) {
        pointer->Shadow()->SetVisible(false);
        // First pass without a shadow, kept as the reference record.
        Begin(false);
        DrawAt(50, 60, clRed, style);
        const std::vector<std::string> plain = log.Lines();
        pointer->Shadow()->SetVisible(true);
        Begin(false);
        DrawAt(50, 60, clRed, style);
        // Only these three styles may add to the record; every other style must give exactly the
        // reference.
        const bool casts = style == psRectangle || style == psCircle || style == psHexagon;
        if (!casts) {
            EXPECT_EQ(log.Lines(), plain) << "style " << style;
            continue;
        }
        // The shadow comes first, three pixels down and right, in its colour; the pointer is
        // then drawn with the pen and brush it was set up with.
        ASSERT_GT(log.Lines().size(), plain.size()) << "style " << style;
        // The last plain.size() lines must be the reference record, so the shadow calls all come
        // before the pointer.
        const std::vector<std::string> tail(log.Lines().end() - plain.size(), log.Lines().end());
        EXPECT_EQ(tail, plain) << "style " << style;
        const QImage image = Image();
        // With half size 4 the pointer covers 46..54 by 56..64; shifted by 3 the shadow covers
        // 49..57 by 59..67. So 56,63 is shadow alone and 50,60 is the pointer.
        EXPECT_EQ(charttest::PixelAt(image, 56, 63), clGray) << "style " << style;
        EXPECT_EQ(charttest::PixelAt(image, 50, 60), clRed) << "style " << style;
    }
}

TEST_F(PointerTest, NothingIsDrawnForTheEmptyStyleWhateverItsLook) {
    pointer->Shadow()->SetVisible(true);
    pointer->Gradient()->SetVisible(true);
    pointer->SetTransparency(40);
    // psNothing must draw nothing, flat or in 3D, even with a shadow, a gradient and a
    // transparency set.
    DrawAt(50, 60, clRed, psNothing);
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
    Begin(true);
    DrawAt(50, 60, clRed, psNothing);
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
    EXPECT_TRUE(canvas.calls.empty());
}

// ---- transparency ----------------------------------------------------------------------------

TEST_F(PointerTest, TransparencyMixesThePointerWithWhatLiesUnder) {
    // Without the pen, the centre pixel is the fill alone.
    pointer->Pen()->SetVisible(false);
    pointer->SetTransparency(50);
    // Half red over white gives 255 for red and about 128 for green and blue. The pixel at 60,60
    // lies past the box's right end at 54 and stays white.
    DrawAt(50, 60, clRed, psRectangle);
    const QImage image = Image();
    const TColor mixed = charttest::PixelAt(image, 50, 60);
    EXPECT_EQ(GetRValue(mixed), 255);
    EXPECT_NEAR(GetGValue(mixed), 128, 2);
    EXPECT_NEAR(GetBValue(mixed), 128, 2);
    EXPECT_EQ(charttest::PixelAt(image, 60, 60), clWhite);
}

TEST_F(PointerTest, ABoxSeenFromTheSideIsTransparentOverItsDepthToo) {
    pointer->Pen()->SetVisible(false);
    // Dark3D off keeps every face plain red before blending, so any pure red pixel would be an
    // unblended face.
    pointer->SetDark3D(false);
    pointer->SetTransparency(50);
    Begin(true);
    DrawAt(60, 60, clRed, psRectangle);
    const QImage image = Image();
    // Every pixel the box put down is a mix of red and white, none pure red: the blend covers
    // the faces that lie beside and above the front one.
    int inked = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const TColor c = charttest::PixelAt(image, x, y);
            if (c == clWhite)
                continue;
            ++inked;
            EXPECT_NE(c, clRed) << x << "," << y;
        }
    // The front face, 56..64 each way with exclusive end 65, projected at depth 15. More inked
    // pixels than its area means the side and top faces were drawn and blended too.
    const TRect front = canvas.ProjectRect({56, 56, 65, 65}, 15);
    EXPECT_GT(inked, (front.Right - front.Left) * (front.Bottom - front.Top));
}

// ---- gradient --------------------------------------------------------------------------------

TEST_F(PointerTest, GradientRunsFromItsStartToThePointColourInsideTheShape) {
    pointer->Pen()->SetVisible(false);
    // Half size 20 puts the box at 40..80 both ways, so rows 41 and 79 are just inside its two
    // ends.
    pointer->SetHorizSize(20);
    pointer->SetVertSize(20);
    TPlotGradient* gradient = pointer->Gradient();
    gradient->SetVisible(true);
    gradient->SetStartColor(clWhite);
    gradient->SetEndColor(clYellow);
    gradient->SetDirection(gdTopBottom);
    // The repaint count before drawing; drawing must not ask the chart to repaint.
    const int repaints = chart.invalidations;
    DrawAt(60, 60, clBlue, psRectangle);
    QImage image = Image();
    // Blue at one end, white at the other (the direction decides which), the stored end colour
    // kept (drawing that left the point's colour there lost the colour set, and a form saved
    // afterwards stored the point's) and no repaint asked for while drawing.
    const TColor top = charttest::PixelAt(image, 60, 41);
    const TColor bottom = charttest::PixelAt(image, 60, 79);
    EXPECT_TRUE((top == clWhite && bottom != clWhite) || (bottom == clWhite && top != clWhite))
        << std::hex << top << " " << bottom;
    // The end that is not white must be close to the point's blue: blue above 200, red below 40.
    const TColor far = top == clWhite ? bottom : top;
    EXPECT_GT(GetBValue(far), 200);
    EXPECT_LT(GetRValue(far), 40);
    EXPECT_EQ(gradient->EndColor(), clYellow);
    EXPECT_EQ(chart.invalidations, repaints);

    // The owner's own end colour with a full gradient.
    pointer->SetFullGradient(true);
    Begin(false);
    DrawAt(60, 60, clBlue, psRectangle);
    image = Image();
    // The far end is the one that was blue in the first drawing.
    const TColor yellowEnd = charttest::PixelAt(image, 60, top == clWhite ? 79 : 41);
    EXPECT_GT(GetRValue(yellowEnd), 200);
    EXPECT_GT(GetGValue(yellowEnd), 200);
    EXPECT_LT(GetBValue(yellowEnd), 40);
}

TEST_F(PointerTest, GradientStaysInsideTheShape) {
    pointer->SetHorizSize(20);
    pointer->SetVertSize(20);
    pointer->Gradient()->SetVisible(true);
    // A black start colour makes the gradient differ from white everywhere inside the shape.
    pointer->Gradient()->SetStartColor(clBlack);
    // The box is 40..80 both ways; a pixel of the box outside the shape stays white.
    const std::vector<std::pair<TSeriesPointerStyle, TPoint>> outside = {
        {psCircle, {41, 41}},  {psTriangle, {41, 41}},     {psDownTriangle, {41, 79}},
        {psDiamond, {41, 41}}, {psLeftTriangle, {41, 41}}, {psRightTriangle, {79, 41}},
        {psHexagon, {41, 41}},
    };
    for (const auto& [style, out] : outside) {
        Begin(false);
        DrawAt(60, 60, clBlue, style);
        const QImage image = Image();
        EXPECT_EQ(charttest::PixelAt(image, out.X, out.Y), clWhite) << "style " << style;
        // The shape is drawn once, then filled through the clip: no outline goes over the
        // gradient afterwards (a diamond is the canvas' gradient polygon).
        const std::vector<std::string> ops = log.Ops();
        const auto outlines = std::count_if(ops.begin(), ops.end(), [](const std::string& op) {
            return op == "POLYGON" || op == "ELLIPSE";
        });
        if (style != psDiamond) {
            EXPECT_EQ(outlines, 1) << "style " << style << "\n" << log.Text();
            EXPECT_TRUE(ops.back() != "POLYGON" && ops.back() != "ELLIPSE") << log.Text();
        }
        // The centre is neither pure blue nor white, so the gradient was painted there.
        EXPECT_NE(charttest::PixelAt(image, 60, 60), clBlue) << "style " << style;
        EXPECT_NE(charttest::PixelAt(image, 60, 60), clWhite) << "style " << style;
    }
}

TEST_F(PointerTest, PyramidsAndLinesGetNoGradient) {
    pointer->Gradient()->SetVisible(true);
    // In 3D, triangles become pyramids and lines stay lines; none of them may clip or fill a
    // gradient.
    Begin(true);
    for (TSeriesPointerStyle style : {psTriangle, psDownTriangle, psCross, psDiagCross, psStar}) {
        log.Clear();
        DrawAt(60, 60, clBlue, style);
        EXPECT_TRUE(log.Matching("FILLRECT").empty()) << "style " << style;
        EXPECT_TRUE(log.Matching("CLIP").empty()) << "style " << style;
    }
    log.Clear();
    // The hexagon still gets its gradient fill in 3D, and its clip is removed afterwards.
    DrawAt(60, 60, clBlue, psHexagon);
    EXPECT_FALSE(log.Matching("FILLRECT").empty()) << log.Text();
    EXPECT_EQ(canvas.ClipDepth(), 0); // the clip set for the gradient is gone
}

// ---- canvas set-up ---------------------------------------------------------------------------

struct SetupCase {
    // Pen and brush settings given to the pointer, then the pen style and the pen and brush
    // colours the canvas must have after setup with red.
    TColor penColor;
    bool penVisible;
    TColor brushColor;
    TBrushStyle brushStyle;
    TPenStyle wantPenStyle;
    TColor wantPen;
    TColor wantBrush;
};

TEST_F(PointerTest, SetupTakesThePointColourWhereTheColoursAreDefault) {
    // A default pen or brush colour takes the point's red and a set one is kept. An invisible pen
    // makes the canvas pen clear, and a cross-hatched brush is checked by its yellow pattern in
    // the picture.
    const std::vector<SetupCase> cases = {
        {clDefault, true, clDefault, bsSolid, psSolid, clRed, clRed},
        {clGreen, true, clDefault, bsSolid, psSolid, clGreen, clRed},
        {clDefault, true, clNavy, bsSolid, psSolid, clRed, clNavy},
        {clDefault, false, clDefault, bsSolid, psClear, clBlack, clRed},
        {clGreen, true, clDefault, bsCross, psSolid, clGreen, clYellow},
    };
    for (const SetupCase& c : cases) {
        pointer->Pen()->SetColor(c.penColor);
        pointer->Pen()->SetVisible(c.penVisible);
        pointer->Brush()->SetColor(c.brushColor);
        pointer->Brush()->SetStyle(c.brushStyle);
        pointer->Brush()->SetBackColor(clYellow);
        // The canvas pen is reset before each row so the previous row's result can't satisfy this
        // one.
        canvas.Pen()->SetColor(clBlack);
        canvas.Pen()->SetStyle(psSolid);
        pointer->SetupCanvas(canvas, clRed);
        EXPECT_EQ(canvas.Pen()->Style(), c.wantPenStyle) << c.penColor << " " << c.brushColor;
        // An invisible pen's colour is not checked, only its clear style.
        if (c.penVisible) {
            EXPECT_EQ(canvas.Pen()->Color(), c.wantPen);
        }
        if (c.brushStyle == bsSolid) {
            EXPECT_EQ(canvas.Brush()->Color(), c.wantBrush);
        } else {
            // A patterned brush paints its pattern in the back colour over the point's colour.
            Begin(false);
            // Half size 10 puts the square at 40..60; row 50 from 42 to 57 must show at least one
            // yellow pattern pixel.
            pointer->SetHorizSize(10);
            pointer->SetVertSize(10);
            pointer->SetupCanvas(canvas, clRed);
            pointer->Draw(50, 50, clRed, psRectangle);
            const QImage image = Image();
            bool yellow = false;
            for (int x = 42; x < 58; ++x)
                yellow = yellow || charttest::PixelAt(image, x, 50) == clYellow;
            EXPECT_TRUE(yellow);
        }
    }
    // Without a point, the chart's canvas takes the brush's own colour.
    pointer->Brush()->SetStyle(bsSolid);
    pointer->Brush()->SetColor(clNavy);
    canvas.Brush()->SetColor(clWhite);
    // Without arguments the brush colour comes from the pointer's own brush: navy, not the canvas'
    // white.
    pointer->SetupCanvas();
    EXPECT_EQ(canvas.Brush()->Color(), clNavy);
}

// ---- margins, sizes, changes -----------------------------------------------------------------

struct MarginCase {
    bool visible;
    bool inflate;
    int given;
    int wantH, wantV;
};

// Sizes 6 and 2 give wanted margins of at least 7 and 3. A given margin larger than that (5
// vertically, 10 both ways) is kept, and a pointer that is hidden or not inflating leaves the
// given value untouched.
TEST_F(PointerTest, MarginsGrowToTheSizePlusOneOnlyWhenVisibleAndInflating) {
    pointer->SetHorizSize(6);
    pointer->SetVertSize(2);
    const std::vector<MarginCase> cases = {
        {true, true, 0, 7, 3},  {true, true, 5, 7, 5},  {true, true, 10, 10, 10},
        {false, true, 0, 0, 0}, {true, false, 0, 0, 0}, {false, false, 2, 2, 2},
    };
    for (const MarginCase& c : cases) {
        pointer->SetVisible(c.visible);
        pointer->SetInflateMargins(c.inflate);
        int left = c.given, right = c.given, top = c.given, bottom = c.given;
        pointer->CalcHorizMargins(left, right);
        pointer->CalcVerticalMargins(top, bottom);
        EXPECT_EQ(left, c.wantH) << c.visible << c.inflate << c.given;
        EXPECT_EQ(right, c.wantH) << c.visible << c.inflate << c.given;
        EXPECT_EQ(top, c.wantV) << c.visible << c.inflate << c.given;
        EXPECT_EQ(bottom, c.wantV) << c.visible << c.inflate << c.given;
    }
}

// What Qt writes to its log while a test runs (warnings about painters, pens, images).
class TQtLog {
public:
    // Installs its own handler and keeps the previous one to put back on destruction.
    TQtLog() { previous_ = qInstallMessageHandler(&TQtLog::Note); }
    ~TQtLog() {
        qInstallMessageHandler(previous_);
        // Clears the shared list so the next test's log starts empty.
        Lines().clear();
    }
    TQtLog(const TQtLog&) = delete;
    TQtLog& operator=(const TQtLog&) = delete;
    // Static storage, because the Qt handler is a plain function with no object to write to.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Note(QtMsgType, const QMessageLogContext&, const QString& text) {
        Lines().push_back(text.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

// The bitmap's pixels that are not white, as the box around them and their count.
struct TInk {
    // The box starts inverted so the first matching pixel sets all four sides; with no match it
    // stays inverted and count stays 0.
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int count = 0;
};

// Counts the pixels exactly equal to color and grows the box around them, with exclusive right and
// bottom (x + 1, y + 1).
TInk InkOf(const QImage& image, TColor color) {
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (charttest::PixelAt(image, x, y) == color) {
                ++ink.count;
                ink.box = {std::min(ink.box.Left, x), std::min(ink.box.Top, y),
                           std::max(ink.box.Right, x + 1), std::max(ink.box.Bottom, y + 1)};
            }
    return ink;
}

TEST_F(PointerTest, HugeSizesAndPlacesDrawWhatShowsOfThemAndQtHasNothingToSay) {
    // Sizes read from a hand-edited description, places far off the chart: what shows of the
    // pointer on the chart is drawn, and Qt never refuses a pen or a painter.
    TQtLog qt;
    // Half sizes of INT_MAX reach far past the 280x200 chart in every direction.
    pointer->SetHorizSize(INT_MAX);
    pointer->SetVertSize(INT_MAX);
    pointer->Pen()->SetColor(clBlack);
    struct Case {
        TSeriesPointerStyle style;
        int inkCount; // of the point's colour (red)
    };
    // A filled shape around the centre covers the whole chart; lines cross it.
    const Case cases[] = {
        {psRectangle, W * H},     {psCircle, W * H},  {psTriangle, W * H},
        {psDownTriangle, W * H},  {psDiamond, W * H}, {psLeftTriangle, W * H},
        {psRightTriangle, W * H}, {psHexagon, W * H}, {psCross, 0},
        {psDiagCross, 0},         {psStar, 0},        {psSmallDot, 1},
    };
    for (const Case& c : cases) {
        Begin(false);
        // Filled styles draw without a pen, so red must cover all W*H pixels. Lines and the dot
        // need the pen: lines come out black with no red, and the dot leaves one red pixel.
        pointer->Pen()->SetVisible(c.inkCount != W * H);
        DrawAt(W / 2, H / 2, clRed, c.style);
        EXPECT_EQ(InkOf(Image(), clRed).count, c.inkCount) << "style " << c.style;
    }
    // The lines run through the centre from edge to edge.
    Begin(false);
    DrawAt(W / 2, H / 2, clRed, psCross);
    // A full column of 200 and a full row of 280 sharing the centre pixel: 280 + 200 - 1 = 479.
    EXPECT_EQ(InkOf(Image(), clBlack).count, W + H - 1);
    Begin(false);
    DrawAt(W / 2, H / 2, clRed, psDiagCross);
    const TInk diagonal = InkOf(Image(), clBlack);
    // Diagonals through 140,100 reach the top and bottom 100 pixels to each side, so they span x
    // 40..240 (exclusive 241) and every row.
    EXPECT_EQ(diagonal.box, (TRect{W / 2 - H / 2, 0, W / 2 + H / 2 + 1, H}));
    EXPECT_GE(diagonal.count, 2 * H - 2);

    // A pen as wide as can be covers the chart with the outline of a small pointer.
    pointer->SetHorizSize(4);
    pointer->SetVertSize(4);
    pointer->Pen()->SetVisible(true);
    // A pen of width INT_MAX around a half-size-4 square must blacken every pixel.
    pointer->Pen()->SetWidth(INT_MAX);
    Begin(false);
    DrawAt(W / 2, H / 2, clRed, psRectangle);
    EXPECT_EQ(InkOf(Image(), clBlack).count, W * H);

    // Far off the chart, a pointer shows as far as its edge reaches: nothing, or the chart from
    // its edge on.
    pointer->Pen()->SetWidth(1);
    pointer->Pen()->SetVisible(false);
    struct Far {
        int x, halfWidth;
        int inkCount;
    };
    // Each case gives a centre and a half width whose sum or difference puts an edge at a known
    // place.
    const Far far[] = {
        {INT_MIN, INT_MAX / 2, 0},
        {INT_MAX, INT_MAX / 2, 0},
        {INT_MIN, INT_MAX, 0},                         // its right edge is at -1
        {1000000000, 1000000000 - 100, (W - 100) * H}, // its left edge is at 100
        {-1000000000, 1000000000 + 59, 59 * H},        // right edge 59 (no pen: to 58)
    };
    // Full height always, so a visible rectangle fills whole columns and the ink is a column count
    // times H.
    pointer->SetVertSize(INT_MAX);
    for (const Far& f : far) {
        pointer->SetHorizSize(f.halfWidth);
        for (TSeriesPointerStyle style : {psRectangle, psCross}) {
            Begin(false);
            DrawAt(f.x, H / 2, clRed, style);
            // The cross is drawn with the hidden pen in this loop, so it never leaves red.
            const int expected = style == psRectangle ? f.inkCount : 0;
            EXPECT_EQ(InkOf(Image(), clRed).count, expected)
                << "style " << style << " at " << f.x << " half " << f.halfWidth;
        }
    }
    pointer->SetHorizSize(INT_MAX);
    pointer->Pen()->SetVisible(true);

    // Everything at once, flat and in 3D: a shadow, a gradient, a transparency (a dot under so
    // wide a pen is a line of no length in 3D, and shows nothing).
    pointer->Pen()->SetWidth(INT_MAX);
    pointer->Gradient()->SetVisible(true);
    pointer->Shadow()->SetVisible(true);
    pointer->SetTransparency(20);
    for (bool is3D : {false, true})
        for (TSeriesPointerStyle style :
             {psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar,
              psDiamond, psLeftTriangle, psRightTriangle, psHexagon}) {
            Begin(is3D);
            DrawAt(W / 2, H / 2, clRed, style);
            // Fewer white pixels than all means something was drawn.
            EXPECT_LT(InkOf(Image(), clWhite).count, W * H)
                << "style " << style << (is3D ? " in 3D" : "");
        }
    // Qt must have logged nothing over all of the drawings above.
    EXPECT_EQ(TQtLog::Lines(), std::vector<std::string>{});

    // With the INT_MAX sizes still set, the size plus one can't be held in an int, and the margins
    // come out as INT_MAX.
    int left = 0, right = 0, top = 0, bottom = 0;
    pointer->CalcHorizMargins(left, right);
    pointer->CalcVerticalMargins(top, bottom);
    EXPECT_EQ(left, INT_MAX);
    EXPECT_EQ(bottom, INT_MAX);
}

TEST_F(PointerTest, SizesOfZeroOrLessAreRefusedAndTheOldSizeStays) {
    // The sizes a refused value must leave in place.
    pointer->SetHorizSize(7);
    pointer->SetVertSize(9);
    for (int bad : {0, -1, -100}) {
        // try/catch instead of EXPECT_THROW so the exception's message can be checked as well.
        try {
            pointer->SetHorizSize(bad);
            ADD_FAILURE() << "HorizSize " << bad << " accepted";
        } catch (const ChartException& e) {
            EXPECT_STREQ(e.what(), "Pointer size must be greater than zero");
        }
        EXPECT_THROW(pointer->SetVertSize(bad), ChartException);
        EXPECT_EQ(pointer->HorizSize(), 7);
        EXPECT_EQ(pointer->VertSize(), 9);
    }
}

TEST_F(PointerTest, ChangesRepaintTheChartOnlyWhenTheyChangeSomething) {
    // Style rectangle, half size 4, draw3D on and transparency 0 already hold, so setting them
    // again must not repaint.
    int before = chart.invalidations;
    pointer->SetStyle(psRectangle);
    pointer->SetHorizSize(4);
    pointer->SetDraw3D(true);
    pointer->SetTransparency(0);
    EXPECT_EQ(chart.invalidations, before);
    // Ten settings that change something, each asking for one repaint.
    pointer->SetStyle(psCircle);
    pointer->SetVertSize(8);
    pointer->SetDark3D(false);
    pointer->SetInflateMargins(false);
    pointer->SetTransparency(30);
    pointer->Gradient()->SetVisible(true);
    pointer->Shadow()->SetVisible(true);
    pointer->Brush()->SetColor(clLime);
    pointer->Pen()->SetWidth(3);
    pointer->SetVisible(false);
    EXPECT_EQ(chart.invalidations, before + 10);
    // Setting visible to false when it already is false changes nothing and asks for no repaint.
    pointer->SetVisible(false);
    EXPECT_EQ(chart.invalidations, before + 10);
}

TEST_F(PointerTest, APointerFollowsItsSeriesOutOfTheChart) {
    // The chart lets the series go (as when the chart is freed before the series): the pointer
    // neither repaints nor draws on that chart any more.
    chart.DetachSeries(&series);
    EXPECT_EQ(pointer->ParentChart(), nullptr);
    const int before = chart.invalidations;
    pointer->SetStyle(psCircle);
    pointer->Brush()->SetColor(clLime);
    pointer->Pen()->SetColor(clLime);
    pointer->SetVisible(false);
    pointer->Gradient()->SetVisible(true);
    EXPECT_EQ(chart.invalidations, before);
    log.Clear();
    // Drawing without a chart logs nothing.
    pointer->Draw(50, 60, clRed, psRectangle);
    EXPECT_TRUE(log.Lines().empty());
    // Back on a chart, the pointer is with it again.
    series.SetParentChart(&chart);
    EXPECT_EQ(pointer->ParentChart(), &chart);
    const int joined = chart.invalidations;
    pointer->SetStyle(psDiamond);
    EXPECT_EQ(chart.invalidations, joined + 1);
}

// ---- stored form and copies ------------------------------------------------------------------

class TPointerHolder : public TComponent {
    Q4_CLASS(TPointerHolder, TComponent)
public:
    // Holds a pointer with no series, built by the holder and freed with it.
    explicit TPointerHolder(TComponent* owner = nullptr)
        : TComponent(owner), pointer(std::make_unique<TSeriesPointer>(nullptr)) {
        SetName("Holder");
    }
    // Registers the one stored property; its settings appear in the text as "Pointer.Name".
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Pointer", &TPointerHolder::Pointer, &TPointerHolder::SetPointer);
    }
    TSeriesPointer* Pointer() const { return pointer.get(); }
    // Reading a description copies the settings into the existing pointer with Assign; the object
    // itself is not replaced.
    void SetPointer(TSeriesPointer* other) { pointer->Assign(other); }
    std::unique_ptr<TSeriesPointer> pointer;
};

TEST(SeriesPointerStored, DefaultsStoreOnlyWhatEveryOwnerChooses) {
    ChartCoreSession session;
    TPointerHolder holder;
    const std::string text = ComponentToText(&holder);
    // Only InflateMargins and Visible are written for a default pointer; the settings in the list
    // below are left out.
    EXPECT_NE(text.find("Pointer.InflateMargins = True"), std::string::npos) << text;
    EXPECT_NE(text.find("Pointer.Visible = True"), std::string::npos) << text;
    for (const char* name :
         {"Pointer.Style", "Pointer.HorizSize", "Pointer.VertSize", "Pointer.Dark3D",
          "Pointer.Draw3D", "Pointer.Transparency", "Pointer.Shadow", "Pointer.Gradient"})
        EXPECT_EQ(text.find(name), std::string::npos) << name << "\n" << text;
    // Defaults that are not in the text: a shadow of size 3, hidden, sizes that may change, and no
    // full gradient.
    EXPECT_EQ(holder.pointer->Shadow()->Size(), 3);
    EXPECT_FALSE(holder.pointer->Shadow()->Visible());
    EXPECT_TRUE(holder.pointer->AllowChangeSize());
    EXPECT_FALSE(holder.pointer->FullGradient());
}

TEST(SeriesPointerStored, EverySettingSurvivesTheDescription) {
    ChartCoreSession session;
    TPointerHolder written;
    TSeriesPointer& p = *written.pointer;
    p.SetStyle(psHexagon);
    p.SetHorizSize(7);
    p.SetVertSize(2);
    p.SetDark3D(false);
    p.SetDraw3D(false);
    p.SetInflateMargins(false);
    p.SetTransparency(35);
    p.SetVisible(false);
    p.Brush()->SetColor(clLime);
    p.Pen()->SetColor(clMaroon);
    p.Pen()->SetWidth(2);
    p.Gradient()->SetVisible(true);
    p.Gradient()->SetStartColor(clAqua);
    p.Shadow()->SetVisible(true);
    p.Shadow()->SetSize(5);
    const std::string text = ComponentToText(&written);

    TPointerHolder read;
    // The text is turned into binary form and read into a fresh holder, whose settings must all
    // match.
    ReadComponentDescription(ObjectTextToBinary(text), &read);
    const TSeriesPointer& q = *read.pointer;
    EXPECT_EQ(q.Style(), psHexagon);
    EXPECT_EQ(q.HorizSize(), 7);
    EXPECT_EQ(q.VertSize(), 2);
    EXPECT_FALSE(q.Dark3D());
    EXPECT_FALSE(q.Draw3D());
    EXPECT_FALSE(q.InflateMargins());
    EXPECT_EQ(q.Transparency(), 35);
    EXPECT_FALSE(q.Visible());
    EXPECT_EQ(q.Brush()->Color(), clLime);
    EXPECT_EQ(q.Pen()->Color(), clMaroon);
    EXPECT_EQ(q.Pen()->Width(), 2);
    EXPECT_TRUE(q.Gradient()->Visible());
    EXPECT_EQ(q.Gradient()->StartColor(), clAqua);
    EXPECT_TRUE(q.Shadow()->Visible());
    EXPECT_EQ(q.Shadow()->Size(), 5);
    // Writing the read holder again must give the same text.
    EXPECT_EQ(ComponentToText(&read), text);

    // A copy takes every setting too.
    TSeriesPointer copy(nullptr);
    copy.Assign(written.pointer.get());
    TPointerHolder copied;
    copied.pointer->Assign(&copy);
    EXPECT_EQ(ComponentToText(&copied), text);
}

// ---- pictures --------------------------------------------------------------------------------

TEST_F(PointerTest, PictureOfEveryStyleFlatAndSolid) {
    const std::vector<TSeriesPointerStyle> styles = {
        psRectangle, psCircle,   psTriangle, psDownTriangle, psCross,         psDiagCross, psStar,
        psDiamond,   psSmallDot, psNothing,  psLeftTriangle, psRightTriangle, psHexagon};
    // Six colours reused in turn over the thirteen styles.
    static constexpr TColor kColors[] = {clRed, clGreen, clBlue, clFuchsia, clTeal, clOlive};
    // A smaller series depth, then CalcZRange again so the pointer's depths follow it.
    chart.seriesDepth3D = 10;
    series.CalcZRange();
    pointer->SetHorizSize(9);
    pointer->SetVertSize(9);
    pointer->Pen()->SetColor(clBlack);
    canvas.true3D = true; // circles become spheres
    for (bool is3D : {false, true}) {
        Begin(is3D);
        for (size_t i = 0; i < styles.size(); ++i) {
            // Five per row, 50 apart from x 30, with rows 60 apart from y 40. The thirteenth style
            // (index 12) lands at 130,160.
            const int x = 30 + static_cast<int>(i % 5) * 50;
            const int y = 40 + static_cast<int>(i / 5) * 60;
            DrawAt(x, y, kColors[i % std::size(kColors)], styles[i]);
        }
        const QImage image = Image();
        charttest::SavePicture(image, is3D ? "pointer-styles-3d" : "pointer-styles-2d");
        // Every pointer stays inside the picture, also when moved by its depth.
        const TRect ink = charttest::InkBox(image, clWhite);
        EXPECT_GT(ink.Left, 0);
        EXPECT_GT(ink.Top, 0);
        EXPECT_LT(ink.Right, W);
        EXPECT_LT(ink.Bottom, H);
    }
}

TEST_F(PointerTest, PictureOfGradientsShadowsAndTransparency) {
    pointer->SetHorizSize(14);
    pointer->SetVertSize(14);
    canvas.Pen()->SetColor(clGray);
    canvas.Pen()->SetWidth(3);
    canvas.Pen()->SetStyle(psSolid);
    canvas.HorizontalLine(0, W, 150);
    // Gradients from white to the point's colour on the top row.
    pointer->Gradient()->SetVisible(true);
    // Pointers 42 apart from x 30, with half size 14 so they don't overlap.
    int x = 30;
    for (TSeriesPointerStyle style :
         {psRectangle, psCircle, psTriangle, psDiamond, psHexagon, psRightTriangle}) {
        DrawAt(x, 35, clNavy, style);
        x += 42;
    }
    // Shadows in the middle row.
    pointer->Gradient()->SetVisible(false);
    pointer->Shadow()->SetVisible(true);
    pointer->Shadow()->SetSmooth(false);
    x = 30;
    for (TSeriesPointerStyle style : {psRectangle, psCircle, psHexagon, psDiamond}) {
        DrawAt(x, 90, clTeal, style);
        x += 42;
    }
    // Half see-through pointers over a grey line at the bottom.
    pointer->Shadow()->SetVisible(false);
    pointer->SetTransparency(50);
    x = 30;
    for (TSeriesPointerStyle style : {psRectangle, psCircle, psTriangle, psHexagon}) {
        DrawAt(x, 150, clRed, style);
        x += 42;
    }
    const QImage image = Image();
    charttest::SavePicture(image, "pointer-looks");
    // The line shows through the see-through rectangle: the pixel on it is darker than the
    // pointer's mix with white beside it.
    const TColor onLine = charttest::PixelAt(image, 30, 150);
    // Row 144 is inside the rectangle at 30,150 (136..163) but off the line; half red over white
    // leaves its green near 128, above 100.
    const TColor offLine = charttest::PixelAt(image, 30, 144);
    EXPECT_LT(GetGValue(onLine), GetGValue(offLine));
    EXPECT_GT(GetGValue(offLine), 100);
}

} // namespace
