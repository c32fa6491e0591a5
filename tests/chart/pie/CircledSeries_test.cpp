// The circle a circled series works out, its rotation, and the chart's 3D view options it swaps
// for its own while it is active.

#include "tests/chart/pie/PieTestSupport.h"

#include "chart/core/SeriesMarks.h"
#include "platform/graphics/Metafile.h"

#include <memory>
#include <string>

using namespace pietest;

namespace {

TEST(CircleRect, OddSidesLoseTheirLastPixelAndTinyOnesGrowToFour) {
    struct Case {
        TRect in, out;
    } const cases[] = {
        {{0, 0, 101, 60}, {0, 0, 100, 60}}, {{10, 20, 13, 23}, {10, 20, 14, 24}},
        {{5, 5, 50, 51}, {5, 5, 49, 51}},   {{0, 0, 4, 4}, {0, 0, 4, 4}},
        {{7, 7, 7, 7}, {7, 7, 11, 11}},
    };
    for (const Case& c : cases) {
        const TRect r = TCircledSeries::NormalizeCircleRect(c.in);
        EXPECT_EQ(r, c.out) << c.in.Left << "," << c.in.Top << "," << c.in.Right << ","
                            << c.in.Bottom;
    }
}

TEST(CircleRect, MakeRoundNarrowsTheWiderSideOnBothSides) {
    struct Case {
        int xr, yr;
        double ratio;
        TRect out; // from (0, 0, 2 xr, 2 yr)
    } const cases[] = {
        {50, 30, 1.0, {20, 0, 80, 60}},  // too wide: 20 off each side
        {30, 50, 1.0, {0, 20, 60, 80}},  // too high: 20 off top and bottom
        {40, 40, 1.0, {0, 0, 80, 80}},   // round already
        {50, 30, 1.25, {12, 0, 88, 60}}, // wide pixels: D = 38 (37.5 ties to even)
        {30, 50, 2.0, {0, 35, 60, 65}},  // x/r = 15 -> 35 off top and bottom
    };
    for (const Case& c : cases) {
        TRect r{0, 0, 2 * c.xr, 2 * c.yr};
        TCircledSeries::MakeRound(r, c.xr, c.yr, c.ratio);
        EXPECT_EQ(r, c.out) << c.xr << " " << c.yr << " " << c.ratio;
    }
}

class CircledSeries : public PieFixture {};

TEST_F(CircledSeries, RotationKeepsTheRemainderWithItsSign) {
    TPieSeries* pie = AddPie({1, 2});
    const std::pair<int, int> cases[] = {{370, 10}, {-30, -30}, {720, 0}, {359, 359}, {-725, -5}};
    for (const auto& [in, out] : cases) {
        pie->SetRotationAngle(in);
        EXPECT_EQ(pie->RotationAngle(), out) << in;
        EXPECT_DOUBLE_EQ(pie->Rotation(), out * 0.017453292519943295);
    }
}

TEST_F(CircledSeries, ThePlotRectangleNormalisedIsTheCircleWithoutMarks) {
    TPieSeries* pie = AddPie({1, 2, 3});
    pie->Marks()->SetVisible(false);
    chart->SetPlotRect({10, 20, 111, 80}); // 101 x 60
    pie->DoBeforeDrawValues();
    EXPECT_EQ(pie->CircleRect(), (TRect{10, 20, 110, 80}));
    EXPECT_EQ(pie->XRadius(), 50);
    EXPECT_EQ(pie->YRadius(), 30);
    EXPECT_EQ(pie->CircleXCenter(), 60);
    EXPECT_EQ(pie->CircleYCenter(), 50);
    chart->SetPlotRect({10, 20, 13, 23});
    pie->DoBeforeDrawValues();
    EXPECT_EQ(pie->CircleWidth(), 4);
    EXPECT_EQ(pie->CircleHeight(), 4);
    // Fixed radii win over the plot's.
    pie->SetCustomXRadius(25);
    pie->SetCustomYRadius(15);
    chart->SetPlotRect({0, 0, 200, 200});
    pie->DoBeforeDrawValues();
    EXPECT_EQ(pie->CircleRect(), (TRect{75, 85, 125, 115}));
}

TEST_F(CircledSeries, VisibleMarksTakeTheirRoomRoundTheCircle) {
    TPieSeries* pie = AddPie({1, 2, 3}, {"a", "b", "c"});
    chart->SetPlotRect({0, 0, 300, 200});
    pie->Marks()->SetVisible(false);
    pie->DoBeforeDrawValues();
    const TRect bare = pie->CircleRect();
    pie->Marks()->SetVisible(true);
    pie->DoBeforeDrawValues();
    const TRect marked = pie->CircleRect();
    EXPECT_GT(marked.Top, bare.Top);
    EXPECT_LT(marked.Bottom, bare.Bottom);
    EXPECT_GT(marked.Left, bare.Left + pie->Marks()->Callout()->Length());
    EXPECT_LT(marked.Right, bare.Right);
}

TEST_F(CircledSeries, CircledAndTheRadiiGoToEveryPieOfTheChart) {
    TPieSeries* a = AddPie({1});
    TPieSeries* b = AddPie({2});
    b->SetCustomXRadius(40);
    EXPECT_EQ(a->CustomXRadius(), 40);
    b->SetCustomYRadius(30);
    EXPECT_EQ(a->CustomYRadius(), 30);
    a->SetCircled(true);
    EXPECT_TRUE(b->Circled());
    EXPECT_EQ(b->CustomXRadius(), 0) << "Circled clears the fixed radii";
    EXPECT_EQ(a->CustomYRadius(), 0);
}

// A pie of a class of its own, to tell the series a setting goes to by their class.
class TOwnPie : public TPieSeries {
    Q4_CLASS(TOwnPie, TPieSeries)
public:
    explicit TOwnPie(TComponent* owner) : TPieSeries(owner) {}
};

// Circled and the radii go to the series whose class the changed series belongs to: a plain
// pie's setting passes a pie of a derived class by, the derived pie's reaches the plain one.
TEST_F(CircledSeries, SettingsGoToTheSeriesOfClassesTheChangedOneBelongsTo) {
    TPieSeries* plain = AddPie({1});
    auto* own = new TOwnPie(owner);
    own->SetParentChart(chart);
    plain->SetCircled(true);
    plain->SetCustomXRadius(30);
    EXPECT_FALSE(own->Circled());
    EXPECT_EQ(own->CustomXRadius(), 0);
    own->SetCustomYRadius(20);
    EXPECT_EQ(plain->CustomYRadius(), 20);
    own->SetCircled(false);
    EXPECT_EQ(plain->CustomYRadius(), 0) << "cleared again by Circled";
    EXPECT_FALSE(plain->Circled());
    own->SetCustomXRadius(45);
    EXPECT_EQ(plain->CustomXRadius(), 45);
}

TEST_F(CircledSeries, AnActivePieReplacesTheChartsViewOptionsUntilItGoes) {
    chart->SetView3D(true);
    TView3DOptions* options = chart->View3DOptions();
    options->SetOrthogonal(true);
    options->SetRotation(345);
    options->SetElevation(340);
    options->SetPerspective(25);
    options->SetTilt(7);
    auto expectOwn = [&] {
        EXPECT_FALSE(options->Orthogonal());
        EXPECT_EQ(options->Rotation(), 360);
        EXPECT_EQ(options->Elevation(), 315);
        EXPECT_EQ(options->Perspective(), 0);
        EXPECT_EQ(options->Tilt(), 0);
    };
    auto expectChart = [&] {
        EXPECT_TRUE(options->Orthogonal());
        EXPECT_EQ(options->Rotation(), 345);
        EXPECT_EQ(options->Elevation(), 340);
        EXPECT_EQ(options->Perspective(), 25);
        EXPECT_EQ(options->Tilt(), 7);
    };
    TPieSeries* pie = AddPie({1, 2});
    expectOwn();
    pie->SetActive(false);
    expectChart();
    pie->SetActive(true);
    expectOwn();
    pie->SetParentChart(nullptr);
    expectChart();
    pie->SetParentChart(chart);
    expectOwn();
    pie->Free();
    expectChart();
}

// With two pies the chart shows the pie view until the last one goes, in whichever order they
// go, and then has its own options back (not a pie's view saved by the second pie).
TEST_F(CircledSeries, TwoPiesGiveTheChartItsOwnViewBackWhenTheLastGoes) {
    TView3DOptions* options = chart->View3DOptions();
    auto isChartsOwn = [&] {
        return options->Orthogonal() && options->Rotation() == 345 && options->Elevation() == 340 &&
               options->Perspective() == 15;
    };
    auto isPieView = [&] {
        return !options->Orthogonal() && options->Rotation() == 360 &&
               options->Elevation() == 315 && options->Perspective() == 0;
    };
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "freed in adding order" : "freed in reverse order");
        options->SetOrthogonal(true);
        options->SetRotation(345);
        options->SetElevation(340);
        options->SetPerspective(15);
        TPieSeries* first = AddPie({1, 2});
        TPieSeries* second = AddPie({3, 4});
        EXPECT_TRUE(isPieView());
        // Switched off and on again while the other pie stays, one pie leaves the view alone.
        first->SetActive(false);
        EXPECT_TRUE(isPieView());
        first->SetActive(true);
        EXPECT_TRUE(isPieView());
        (firstGoesFirst ? first : second)->Free();
        EXPECT_TRUE(isPieView()) << "one pie is still shown";
        (firstGoesFirst ? second : first)->Free();
        EXPECT_TRUE(isChartsOwn());
    }
}

// The device a chart draws for is the screen, whatever the shape of the bitmap or metafile it is
// drawn into: a circled pie is round on a wide, a square and a tall chart alike.
TEST_F(CircledSeries, ACircledPieIsRoundWhateverTheChartsShape) {
    TPieSeries* pie = AddPie({30, 20, 25, 15}, {"a", "b", "c", "d"});
    pie->SetCircled(true);
    struct Case {
        const char* name;
        int width, height;
    } const cases[] = {{"wide", 600, 200}, {"square", 300, 300}, {"tall", 200, 600}};
    for (const Case& c : cases) {
        Draw(c.width, c.height);
        SavePicture(std::string("pie-circled-") + c.name);
        EXPECT_EQ(pie->XRadius(), pie->YRadius()) << c.name;
        EXPECT_GT(pie->XRadius(), 20) << c.name;
        ASSERT_FALSE(canvas->Slices.empty()) << c.name;
        const TRect& ellipse = canvas->Slices.front().bounds;
        EXPECT_EQ(ellipse.Right - ellipse.Left, ellipse.Bottom - ellipse.Top) << c.name;

        const std::unique_ptr<TMetafile> metafile =
            chart->CreateMetafileImage(true, {0, 0, c.width, c.height});
        EXPECT_EQ(pie->XRadius(), pie->YRadius()) << c.name << " metafile";
    }
    // Not circled, the pie fills the wide chart's room as an ellipse.
    pie->SetCircled(false);
    Draw(600, 200);
    EXPECT_GT(pie->XRadius(), pie->YRadius());
}

TEST_F(CircledSeries, TheCirclesBackgroundFallsBackToTheWallThenTheChart) {
    TPieSeries* pie = AddPie({1});
    pie->SetCircleBackColor(clRed);
    EXPECT_EQ(pie->CircleBackColorInUse(), clRed);
    pie->SetCircleBackColor(clDefault);
    chart->BackWall()->SetTransparent(false);
    chart->BackWall()->SetColor(clYellow);
    EXPECT_EQ(pie->CircleBackColorInUse(), clYellow);
    chart->BackWall()->SetTransparent(true);
    chart->SetColor(clAqua);
    EXPECT_EQ(pie->CircleBackColorInUse(), clAqua);
    chart->SetPrinting(true);
    EXPECT_EQ(pie->CircleBackColorInUse(), clWhite);
    chart->SetPrinting(false);
}

} // namespace
