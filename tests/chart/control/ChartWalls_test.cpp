// Chart walls: the back wall as the plot frame in 2D with its partial extents, which walls lie
// behind or in front of the series in 3D, their boxes and colours, and pictures of the default
// orthogonal view with and without walls.

#include "tests/chart/control/ControlTestSupport.h"

#include "chart/control/ChartLegend.h"
#include "chart/control/LegendTitle.h"
#include "chart/draw/Shadow.h"
#include "tests/chart/support/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace controltest;

namespace {

// Builds the text a recorded rectangle starts with, from its four coordinates. The trailing blank
// means that a last coordinate such as 40 cannot also match a line whose rectangle ends in 400.
std::string RectangleText(int left, int top, int right, int bottom) {
    return "RECTANGLE " + std::to_string(left) + " " + std::to_string(top) + " " +
           std::to_string(right) + " " + std::to_string(bottom) + " ";
}

// In 2D the back wall is the plot frame. Its start and end percentages cut the frame from the top
// and from the bottom, so this test checks the rectangle drawn for each extent.
TEST_F(ChartFixture, BackWallIn2DFramesThePlotOverItsExtent) {
    chart->SetView3D(false);
    AddSeries({{0, 0}, {10, 10}});
    struct Case {
        int start, end;
    };
    // The cases are the full height, the lower half, the upper half and the middle half.
    const Case cases[] = {{0, 100}, {50, 100}, {0, 50}, {25, 75}};
    for (const Case& c : cases) {
        chart->BackWall()->SetStartPosition(c.start);
        chart->BackWall()->SetEndPosition(c.end);
        auto rec = Draw();
        const TRect p = chart->PlotRect();
        int top = p.Top, bottom = p.Bottom;
        // The end position raises the bottom by the uncovered share of the height. For example,
        // with Top 20, Bottom 220 and end 50, the bottom loses RoundEven(50 * 200 / 100.0) = 100
        // and becomes 120.
        if (c.end != 100)
            bottom -= RoundEven((100 - c.end) * (bottom - p.Top) / 100.0);
        // The start position lowers the top by its share of the full height. With the same plot
        // and start 25, top = 20 + RoundEven(25 * 200 / 100.0) = 70.
        if (c.start != 0)
            top = p.Top + RoundEven(c.start * (p.Bottom - p.Top) / 100.0);
        // Right and bottom are expected one past the plot edge, but a cut bottom is expected
        // exactly as computed, without the extra pixel.
        const std::string expected =
            RectangleText(p.Left, top, p.Right + 1, c.end == 100 ? bottom + 1 : bottom);
        EXPECT_NE(rec->FirstLine(expected, ""), std::string::npos)
            << c.start << ".." << c.end << " wanted " << expected;
    }
}

// In 2D an opaque back wall fills the frame with its own colour. With View3DWalls off, no frame is
// drawn even though the chart is flat.
TEST_F(ChartFixture, BackWallIn2DNeedsView3DWallsAndShowsItsColourWhenOpaque) {
    chart->SetView3D(false);
    AddSeries({{0, 0}, {10, 10}});
    chart->BackWall()->SetTransparent(false);
    chart->BackWall()->SetColor(clYellow);
    auto rec = Draw();
    const TRect p = chart->PlotRect();
    const std::string frame = RectangleText(p.Left, p.Top, p.Right + 1, p.Bottom + 1);
    const auto line = rec->FirstLine(frame, "");
    ASSERT_NE(line, std::string::npos);
    // The record writes brush colours as TColor hex values, so clYellow appears as 00FFFF,
    // followed by the solid style.
    EXPECT_NE(rec->Lines()[line].find("brush=00FFFF/solid"), std::string::npos)
        << rec->Lines()[line];

    // The same frame text is looked up again, and this time it must be absent.
    chart->SetView3DWalls(false);
    rec = Draw();
    EXPECT_EQ(rec->FirstLine(frame, ""), std::string::npos);
}

// The default 3D view is orthogonal. There the left wall and the floor must come before the series
// in the record, and the visible right wall after it, because a line's index in the record is its
// place in the drawing order.
TEST_F(ChartFixture, DefaultOrthogonalViewDrawsTheLeftWallBeforeTheSeriesAndTheRightAfter) {
    ASSERT_TRUE(chart->View3D());
    ASSERT_TRUE(chart->View3DOptions()->Orthogonal());
    chart->RightWall()->SetVisible(true);
    // The legend is hidden so that the only lines and polygons in the record are the plot's own.
    chart->Legend()->SetVisible(false);
    auto* series = AddSeries({{0, 0}, {10, 10}, {20, 5}});
    // The fuchsia pen, recorded as FF00FF, tells the series' LINETO lines apart from the axes and
    // grid.
    series->SetSeriesColor(clFuchsia);
    auto rec = Draw();
    EXPECT_TRUE(chart->Walls()->RightInFront());
    EXPECT_FALSE(chart->Walls()->LeftInFront());
    EXPECT_FALSE(chart->Walls()->BackInFront());
    const auto seriesFirst = rec->FirstLine("LINETO", "pen=FF00FF");
    const auto seriesLast = rec->LastLine("LINETO", "pen=FF00FF");
    // The wall brushes are the default colours: 80FFFF for the left wall, silver (C0C0C0) for the
    // right wall and white for the floor.
    const auto left = rec->FirstLine("POLYGON", "brush=80FFFF/solid");
    const auto right = rec->FirstLine("POLYGON", "brush=C0C0C0/solid");
    const auto floor = rec->FirstLine("POLYGON", "brush=FFFFFF/solid");
    ASSERT_NE(seriesFirst, std::string::npos);
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(right, std::string::npos);
    ASSERT_NE(floor, std::string::npos);
    // The first series line must come after both the left wall and the floor, and the right wall
    // after the last series line.
    EXPECT_LT(left, seriesFirst);
    EXPECT_LT(floor, seriesFirst);
    EXPECT_GT(right, seriesLast);

    // The right axis no series uses is not drawn again over the right wall.
    for (std::size_t i = right; i < rec->Lines().size(); ++i) {
        // rfind with position 0 is true only when the line begins with LINETO. NumbersOf(...)[0]
        // is the line's first number, its x, which must not lie left of the plot.
        if (rec->Lines()[i].rfind("LINETO", 0) == 0) {
            EXPECT_GE(NumbersOf(rec->Lines()[i])[0], chart->PlotRect().Left) << rec->Lines()[i];
        }
    }

    // An AutoHide wall the rotation brings in front is not drawn there.
    chart->RightWall()->SetAutoHide(true);
    // After AutoHide is set, the right wall, which this view puts in front, leaves no silver
    // polygon.
    rec = Draw();
    EXPECT_EQ(rec->FirstLine("POLYGON", "brush=C0C0C0/solid"), std::string::npos);
}

// Orthogonal angle, rotation and elevation decide which of the right, left and back walls are
// drawn after the series. Each case lists the walls expected after it, and every other wall must
// come before the first series line.
TEST_F(ChartFixture, TheRotationDecidesWhichWallsComeAfterTheSeries) {
    chart->RightWall()->SetVisible(true);
    // The back wall is made opaque and aqua so that it is drawn as a polygon with a brush of its
    // own, recorded as FFFF00.
    chart->BackWall()->SetTransparent(false);
    chart->BackWall()->SetColor(clAqua);
    chart->Legend()->SetVisible(false);
    auto* series = AddSeries({{0, 0}, {10, 10}, {20, 5}});
    series->SetSeriesColor(clFuchsia);
    struct Case {
        bool orthogonal;
        int orthoAngle, rotation, elevation;
        bool rightAfter, leftAfter, backAfter;
    };
    // Angle 45 puts the right wall after the series and 135 the left. A perspective view turned to
    // 345 behaves like angle 45, and at rotation 180 only the back wall comes after.
    const Case cases[] = {
        {true, 45, 345, 345, true, false, false},
        {true, 135, 345, 345, false, true, false},
        {false, 45, 345, 345, true, false, false},
        {false, 45, 180, 345, false, false, true},
    };
    for (const Case& c : cases) {
        chart->View3DOptions()->SetOrthogonal(c.orthogonal);
        chart->View3DOptions()->SetOrthoAngle(c.orthoAngle);
        chart->View3DOptions()->SetRotation(c.rotation);
        chart->View3DOptions()->SetElevation(c.elevation);
        auto rec = Draw();
        const auto seriesFirst = rec->FirstLine("LINETO", "pen=FF00FF");
        const auto seriesLast = rec->LastLine("LINETO", "pen=FF00FF");
        ASSERT_NE(seriesFirst, std::string::npos);
        const struct {
            const char* wall;
            const char* brush;
            bool after;
        } walls[] = {{"right", "brush=C0C0C0/solid", c.rightAfter},
                     {"left", "brush=80FFFF/solid", c.leftAfter},
                     {"back", "brush=FFFF00/solid", c.backAfter}};
        for (const auto& w : walls) {
            const auto line = rec->FirstLine("POLYGON", w.brush);
            // Every wall must be drawn in every case; the assertion only checks that it is there
            // before its position is compared.
            ASSERT_NE(line, std::string::npos) << w.wall << " rotation " << c.rotation;
            if (w.after)
                EXPECT_GT(line, seriesLast)
                    << w.wall << " rotation " << c.rotation << " angle " << c.orthoAngle;
            else
                EXPECT_LT(line, seriesFirst)
                    << w.wall << " rotation " << c.rotation << " angle " << c.orthoAngle;
        }
    }
}

// Turned so that the back wall stands in front of the series, the chart draws the horizontal
// axes' grid lines again over the series, and only them: titles and labels stay where the axes
// were drawn, once.
TEST_F(ChartFixture, WithTheBackWallInFrontOnlyTheHorizontalGridIsDrawnAgain) {
    chart->BackWall()->SetTransparent(false);
    chart->BackWall()->SetColor(clAqua);
    chart->Legend()->SetVisible(false);
    auto* series = AddSeries({{0, 0}, {10, 10}, {20, 5}});
    series->SetSeriesColor(clFuchsia);
    // A bottom-axis title gives a text whose draws can be counted. The lime grid, recorded as
    // pen=00FF00, makes the grid lines recognisable.
    chart->BottomAxis()->Title()->SetCaption("Время");
    chart->BottomAxis()->Grid()->SetColor(clLime);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetRotation(180);
    chart->View3DOptions()->SetElevation(345);
    auto rec = Draw();
    // Rotation 180 with elevation 345 in perspective puts the back wall in front, which the rest
    // of the test relies on.
    ASSERT_TRUE(chart->Walls()->BackInFront());
    const auto seriesLast = rec->LastLine("LINETO", "pen=FF00FF");
    const auto back = rec->FirstLine("POLYGON", "brush=FFFF00/solid");
    ASSERT_NE(seriesLast, std::string::npos);
    ASSERT_NE(back, std::string::npos);
    const std::vector<std::string> texts = rec->Texts();
    // The axis title must have been drawn exactly once.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Время"), 1);
    int gridAfter = 0;
    // After the last series line no text may be drawn at all. Lime lines that fall between the
    // last series line and the back wall polygon are counted as grid lines drawn again.
    for (std::size_t i = seriesLast + 1; i < rec->Lines().size(); ++i) {
        const std::string& line = rec->Lines()[i];
        EXPECT_NE(line.rfind("TEXT", 0), 0u) << line;
        if (i < back && line.rfind("LINETO", 0) == 0 &&
            line.find("pen=00FF00") != std::string::npos)
            ++gridAfter;
    }
    EXPECT_GT(gridAfter, 0);
    charttest::SavePicture(rec->Image(), "chart-3d-back-wall-in-front");
    // Seen through a transparent back wall: the series, and the grid over it.
    chart->BackWall()->SetTransparent(true);
    // With the back wall transparent, the axis title must still be drawn only once.
    rec = Draw();
    const std::vector<std::string> again = rec->Texts();
    EXPECT_EQ(std::count(again.begin(), again.end(), "Время"), 1);
    charttest::SavePicture(rec->Image(), "chart-3d-back-wall-in-front-transparent");
}

// In 2D a gradient is painted inside an opaque back wall, while the frame rectangle itself is
// drawn with a clear brush. Axes are hidden and the chart is white so that the sampled pixels show
// only wall and background.
TEST_F(ChartFixture, WallGradientFillsTheWallAndLeavesItsOutlineUnfilled) {
    chart->SetView3D(false);
    chart->Legend()->SetVisible(false);
    chart->SetAxisVisible(false);
    chart->SetColor(clWhite);
    AddSeries({{0, 0}, {10, 10}});
    chart->BackWall()->SetTransparent(false);
    chart->BackWall()->Gradient()->SetVisible(true);
    chart->BackWall()->Gradient()->SetStartColor(clRed);
    chart->BackWall()->Gradient()->SetEndColor(clBlue);
    auto rec = Draw();
    const TRect p = chart->PlotRect();
    // The full frame rectangle is located the same way as in the 2D extent test.
    const auto frame = rec->FirstLine(RectangleText(p.Left, p.Top, p.Right + 1, p.Bottom + 1), "");
    ASSERT_NE(frame, std::string::npos);
    EXPECT_NE(rec->Lines()[frame].find("/clear"), std::string::npos) << rec->Lines()[frame];
    const QImage image = rec->Image();
    // Pixels 3 px inside the top and bottom edges, in the middle column, must differ because the
    // gradient runs from red to blue. The top one must also differ from silver, the wall's default
    // colour.
    const TColor top = charttest::PixelAt(image, (p.Left + p.Right) / 2, p.Top + 3);
    const TColor bottom = charttest::PixelAt(image, (p.Left + p.Right) / 2, p.Bottom - 3);
    EXPECT_NE(top, bottom);
    EXPECT_NE(top, clSilver);

    // A transparent wall shows no gradient.
    chart->BackWall()->SetTransparent(true);
    rec = Draw();
    // A transparent wall paints nothing there, so the same pixel is the chart's white.
    EXPECT_EQ(charttest::PixelAt(rec->Image(), (p.Left + p.Right) / 2, p.Top + 3), clWhite);
}

// A black wall at 50 transparency over a white chart should give a grey near 128 in the red and
// green channels, within 3.
TEST_F(ChartFixture, HalfTransparentWallLetsTheBackgroundThrough) {
    chart->SetView3D(false);
    chart->Legend()->SetVisible(false);
    chart->SetColor(clWhite);
    chart->SetAxisVisible(false);
    AddSeries({{0, 0}, {10, 10}});
    chart->BackWall()->SetTransparent(false);
    chart->BackWall()->SetColor(clBlack);
    chart->BackWall()->SetTransparency(50);
    auto rec = Draw();
    const TRect p = chart->PlotRect();
    const TColor mixed = charttest::PixelAt(rec->Image(), p.Left + 5, (p.Top + p.Bottom) / 2 + 3);
    EXPECT_NEAR(GetRValue(mixed), 128, 3);
    EXPECT_NEAR(GetGValue(mixed), 128, 3);
}

// With View3DWalls off, none of the left, right or floor polygons, identified by their default
// brushes, is drawn even though the right wall is visible.
TEST_F(ChartFixture, WithoutView3DWallsNo3DWallIsDrawn) {
    chart->RightWall()->SetVisible(true);
    chart->SetView3DWalls(false);
    AddSeries({{0, 0}, {10, 10}});
    auto rec = Draw();
    for (const char* brush : {"brush=80FFFF/solid", "brush=C0C0C0/solid", "brush=FFFFFF/solid"})
        EXPECT_EQ(rec->FirstLine("POLYGON", brush), std::string::npos) << brush;
}

// Wall sizes turn into boxes, and this test checks each box's x span, top and depth range.
TEST_F(ChartFixture, WallBoxesTakeTheirThicknessAndTheBackWallsDepth) {
    chart->Legend()->SetVisible(false);
    chart->RightWall()->SetVisible(true);
    chart->RightWall()->SetSize(5);
    chart->BackWall()->SetSize(3);
    chart->LeftWall()->SetSize(4);
    chart->BottomWall()->SetSize(6);
    chart->BottomWall()->SetStartPosition(20);
    chart->BottomWall()->SetEndPosition(80);
    AddSeries({{0, 0}, {10, 10}});
    auto rec = Draw();
    const TRect p = chart->PlotRect();
    const int d = chart->Depth3DX();
    ASSERT_GT(d, 0);
    // Each entry gives the box expected for one wall. The right wall is 5 thick and reaches
    // through the back wall's 3 to depth d + 3. The left wall is 4 thick and spans depth 0..d. The
    // back wall spans from the left wall's outer side to the plot's right edge, over depth d..d +
    // 3.
    const struct {
        const char* wall;
        int left, right, top, z0, z1;
    } expected[] = {
        {"right", p.Right, p.Right + 5, p.Top, 0, d + 3},
        {"left", p.Left - 4, p.Left, p.Top, 0, d},
        {"back", p.Left - 4, p.Right, p.Top, d, d + 3},
        {"floor", p.Left, p.Right, p.Bottom, RoundEven(20 * d / 100.0),
         d - RoundEven(20 * d / 100.0)},
    };
    for (const auto& e : expected) {
        bool found = false;
        // A wall counts as found if any recorded box matches its left, right, top and both depths;
        // the bottom is not compared.
        for (const auto& box : rec->Boxes())
            found = found || (box.left == e.left && box.right == e.right && box.top == e.top &&
                              box.z0 == e.z0 && box.z1 == e.z1);
        EXPECT_TRUE(found) << e.wall << " box " << e.left << ".." << e.right << " z " << e.z0
                           << ".." << e.z1;
    }
}

TEST_F(ChartFixture, PicturesOfTheDefaultOrthogonalViewWithAndWithoutWalls) {
    chart->Title()->Text()->Add("Стены");
    chart->Legend()->SetVisible(false);
    chart->BackWall()->SetTransparent(false);
    auto* series = AddSeries({{0, 2}, {1, 5}, {2, 3}, {3, 8}, {4, 6}});
    series->Pen()->SetWidth(2);
    series->SetSeriesColor(clBlue);
    auto with = Draw(500, 320);
    // copy() gives each picture an image of its own, apart from the record it came from.
    const QImage withWalls = with->Image().copy();
    charttest::SavePicture(withWalls, "chart-3d-walls");
    // The left wall's yellow and the floor's white show; the back wall is silver.
    EXPECT_GT(charttest::CountColor(withWalls, static_cast<TColor>(0x80FFFF)), 500);
    EXPECT_GT(charttest::CountColor(withWalls, clSilver), 1000);

    chart->SetView3DWalls(false);
    auto without = Draw(500, 320);
    const QImage noWalls = without->Image().copy();
    charttest::SavePicture(noWalls, "chart-3d-no-walls");
    EXPECT_EQ(charttest::CountColor(noWalls, static_cast<TColor>(0x80FFFF)), 0);
    // Without walls no 80FFFF pixel may remain, and silver is allowed only in a few stray pixels.
    EXPECT_LT(charttest::CountColor(noWalls, clSilver), 100);

    // Thick walls on every side, the right one shown: boxes with darker sides.
    chart->SetView3DWalls(true);
    // A deeper 3D percent and walls 6 thick on all four sides should yield one box per wall, four
    // in all.
    chart->SetChart3DPercent(40);
    chart->RightWall()->SetVisible(true);
    for (TCustomChartWall* wall : {static_cast<TCustomChartWall*>(chart->BackWall()),
                                   static_cast<TCustomChartWall*>(chart->LeftWall()),
                                   static_cast<TCustomChartWall*>(chart->BottomWall()),
                                   static_cast<TCustomChartWall*>(chart->RightWall())})
        wall->SetSize(6);
    auto boxes = Draw(500, 320);
    const QImage thick = boxes->Image().copy();
    charttest::SavePicture(thick, "chart-3d-wall-boxes");
    EXPECT_EQ(boxes->Boxes().size(), 4u);
    EXPECT_GT(charttest::CountColor(thick, static_cast<TColor>(0x80FFFF)), 1000);
}

// A framed part whose shadow was set to none casts none: the back wall, flat and in 3D, and a
// legend title that is not transparent are laid out and drawn as with their shadows hidden.
TEST_F(ChartFixture, PartsWhoseShadowWasSetToNoneDrawAsWithTheirShadowsHidden) {
    AddSeries({{0, 0}, {10, 10}});
    chart->BackWall()->SetTransparent(false);
    TLegendTitle* title = chart->Legend()->Title();
    title->Text()->Add("Легенда");
    title->SetVisible(true);
    title->SetTransparent(false);
    // The shadow has a size of 4 in both directions but is hidden, so its size must have no effect
    // on layout.
    TPlotShadow hidden;
    hidden.SetHorizSize(4);
    hidden.SetVertSize(4);
    hidden.SetVisible(false);
    for (bool view3D : {false, true}) {
        chart->SetView3D(view3D);
        chart->BackWall()->SetShadow(&hidden);
        title->SetShadow(&hidden);
        const std::vector<std::string> withHidden = Draw()->Lines();
        chart->BackWall()->SetShadow(nullptr);
        title->SetShadow(nullptr);
        // Setting the shadow to nullptr must leave the back wall with no shadow object.
        ASSERT_EQ(chart->BackWall()->Shadow(), nullptr);
        const std::vector<std::string> withNone = Draw()->Lines();
        EXPECT_EQ(withNone, withHidden) << (view3D ? "3D" : "2D");
        // The legend title's text must be present, so the title itself was drawn in both records.
        EXPECT_NE(std::find_if(withNone.begin(), withNone.end(),
                               [](const std::string& line) {
                                   return line.find("Легенда") != std::string::npos;
                               }),
                  withNone.end());
    }
}

} // namespace
