// The chart control: its parts and defaults, the titles-and-legend step, the answers other chart
// parts ask of it, the palette it applies and stores, copying and loading.

#include "tests/chart/control/ControlTestSupport.h"

#include "chart/control/ChartPalettes.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace controltest;

namespace {

// A newly built chart: titles on top and feet below, the foot in red, the legend on the right, and
// walls in their default colours with the right wall hidden.
TEST_F(ChartFixture, ConstructionDefaults) {
    EXPECT_TRUE(chart->RepaintEnabled());
    EXPECT_EQ(chart->Title()->Text()->Count(), 0);
    EXPECT_TRUE(chart->Title()->OnTop());
    EXPECT_TRUE(chart->SubTitle()->OnTop());
    EXPECT_FALSE(chart->Foot()->OnTop());
    EXPECT_FALSE(chart->SubFoot()->OnTop());
    EXPECT_EQ(chart->Foot()->Font()->Color(), clRed);
    EXPECT_TRUE(chart->Legend()->Visible());
    EXPECT_EQ(chart->Legend()->Alignment(), laRight);
    EXPECT_EQ(chart->ScrollMouseButton(), mbRight);
    EXPECT_FALSE(chart->ScalesSaved());
    EXPECT_EQ(chart->ColorPaletteIndex(), 0);
    EXPECT_EQ(chart->BackWall()->Color(), clSilver);
    EXPECT_TRUE(chart->BackWall()->Transparent());
    EXPECT_FALSE(chart->BackWall()->Shadow()->Visible());
    EXPECT_EQ(chart->BackWall()->Shadow()->Color(), clGray);
    EXPECT_EQ(chart->LeftWall()->Color(), static_cast<TColor>(0x80FFFF));
    EXPECT_EQ(chart->BottomWall()->Color(), clWhite);
    EXPECT_EQ(chart->RightWall()->Color(), clSilver);
    EXPECT_FALSE(chart->RightWall()->Visible());
    // The chart's frame pen is the back wall's own pen object, not a separate one.
    EXPECT_EQ(chart->Frame(), chart->BackWall()->Pen());
    // The back and left walls share the same defaults: dark 3D sides, the full 0..100 extent and
    // no thickness.
    for (TCustomChartWall* wall : {static_cast<TCustomChartWall*>(chart->BackWall()),
                                   static_cast<TCustomChartWall*>(chart->LeftWall())}) {
        EXPECT_TRUE(wall->Dark3D());
        EXPECT_EQ(wall->EndPosition(), 100);
        EXPECT_EQ(wall->StartPosition(), 0);
        EXPECT_EQ(wall->Size(), 0);
    }
}

// Made on a form being designed, a chart's title names its class and the design creation hook
// hears of it, unless the form is being loaded; made anywhere else, neither.
TEST(ChartDesignTime, ADesignedChartIsTitledWithItsClassAndTheHookHearsOfIt) {
    std::vector<TCustomChart*> heard;
    // The hook records every chart it is told of. It is cleared again before the test ends,
    // because it captures the local vector by reference.
    ChartDesignCreationHook = [&](TCustomChart* c) { heard.push_back(c); };
    struct Case {
        const char* what;
        bool designing, loading;
        std::vector<std::string> title;
        bool hookHears;
    };
    // A designing form that is not loading titles the chart "TChart" and calls the hook. While
    // loading, the title is still set but the hook is silent. On a running form neither happens.
    const Case cases[] = {
        {"designed", true, false, {"TChart"}, true},
        {"designed, owner loading", true, true, {"TChart"}, false},
        {"running", false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        TComponent form(nullptr);
        form.SetDesigning(c.designing);
        form.SetLoading(c.loading);
        auto* made = new TChart(&form);
        std::vector<std::string> title;
        for (int i = 0; i < made->Title()->Text()->Count(); ++i)
            title.push_back(made->Title()->Text()->Strings(i));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(heard,
                  c.hookHears ? std::vector<TCustomChart*>{made} : std::vector<TCustomChart*>{});
        form.SetLoading(false);
    }
    ChartDesignCreationHook = nullptr;
    // A chart without an owner gets no title and is released explicitly with Free.
    TChart* plain = new TChart(nullptr);
    EXPECT_EQ(plain->Title()->Text()->Count(), 0);
    plain->Free();
}

// AxesInUse looks only at active series. It is false only when every active series draws without
// axes, and true when there are no series or none of them is active.
TEST_F(ChartFixture, AxesInUseUnlessEveryActiveSeriesDrawsWithoutAxes) {
    EXPECT_TRUE(chart->AxesInUse()) << "no series";
    auto* pie = AddSeries<TAxislessSeries>({{0, 1}});
    EXPECT_FALSE(chart->AxesInUse()) << "only an axis-less series";
    auto* line = AddSeries({{0, 1}});
    EXPECT_TRUE(chart->AxesInUse()) << "one series uses axes";
    line->SetActive(false);
    EXPECT_FALSE(chart->AxesInUse()) << "the series with axes is inactive";
    pie->SetActive(false);
    EXPECT_TRUE(chart->AxesInUse()) << "no active series";
}

// Even with no series, the back wall frame is drawn in 2D, but no Legend group appears.
TEST_F(ChartFixture, ChartWithoutSeriesDrawsTheBackWallAndNoLegend) {
    chart->SetView3D(false);
    auto rec = Draw();
    const TRect plot = chart->PlotRect();
    const std::string frame = "RECTANGLE " + std::to_string(plot.Left) + " " +
                              std::to_string(plot.Top) + " " + std::to_string(plot.Right + 1) +
                              " " + std::to_string(plot.Bottom + 1);
    // On failure, the message reports how many rectangles were drawn.
    EXPECT_NE(rec->FirstLine(frame, ""), std::string::npos) << rec->Matching("RECTANGLE").size();
    const auto groups = rec->GroupOrder();
    EXPECT_EQ(std::count(groups.begin(), groups.end(), "Legend"), 0);
}

// A chart whose only series is axis-less draws no back wall frame. In 2D the prefix omits the
// bottom so that a rectangle of any height at the plot's left, top and right would match.
TEST_F(ChartFixture, OnlyAnAxislessSeriesMeansNoWallsAndNoBackWallRoom) {
    chart->SetView3D(false);
    AddSeries<TAxislessSeries>({{0, 1}, {1, 2}});
    auto rec = Draw();
    const TRect plot = chart->PlotRect();
    const std::string frame = "RECTANGLE " + std::to_string(plot.Left) + " " +
                              std::to_string(plot.Top) + " " + std::to_string(plot.Right + 1);
    EXPECT_EQ(rec->FirstLine(frame, ""), std::string::npos);

    // In orthogonal 3D the back wall's thickness takes no room, the depth still does.
    chart->SetView3D(true);
    // ReserveWallRoom only changes a plot rectangle that is not fixed, so the flag is cleared
    // after setting the rectangle. With Right 310, the new right is 310 - |Depth3DX|, and the wall
    // size of 7 is not subtracted.
    chart->BackWall()->SetSize(7);
    chart->SetPlotRect({10, 20, 310, 220});
    chart->SetFixedPlotRect(false);
    chart->ReserveWallRoom();
    EXPECT_EQ(chart->PlotRect().Right, 310 - std::abs(chart->Depth3DX()));
    EXPECT_EQ(chart->PlotRect().Top, 20 + std::abs(chart->Depth3DY()));
}

// A left or right legend is drawn before the titles, a top or bottom legend after them. Only the
// Legend and title groups are kept from the group order.
TEST_F(ChartFixture, SideLegendGoesBeforeTheTitlesATopOneAfter) {
    chart->SetView3D(false);
    chart->Title()->Text()->Add("Заголовок");
    AddSeries({{0, 1}, {1, 2}});
    const struct {
        TLegendAlignment alignment;
        std::vector<std::string> order;
    } cases[] = {
        {laLeft, {"Legend", "title"}},
        {laRight, {"Legend", "title"}},
        {laTop, {"title", "Legend"}},
        {laBottom, {"title", "Legend"}},
    };
    for (const auto& c : cases) {
        chart->Legend()->SetAlignment(c.alignment);
        auto rec = Draw();
        std::vector<std::string> order;
        for (const auto& g : rec->GroupOrder())
            if (g == "Legend" || g == "title")
                order.push_back(g);
        EXPECT_EQ(order, c.order) << "alignment " << c.alignment;
    }
}

// The four titles are drawn in the order title, subtitle, foot, subfoot, once each group has been
// found in the record.
TEST_F(ChartFixture, TitlesDrawInTheirOrderAndPlacedOnesAfterTheSeries) {
    chart->SetView3D(false);
    chart->Legend()->SetVisible(false);
    chart->Title()->Text()->Add("T");
    chart->SubTitle()->Text()->Add("S");
    chart->Foot()->Text()->Add("F");
    chart->SubFoot()->Text()->Add("SF");
    auto* series = AddSeries({{0, 1}, {1, 2}});
    series->SetName("Series1");
    auto rec = Draw();
    std::vector<std::string> order;
    for (const auto& g : rec->GroupOrder())
        if (g == "title" || g == "subtitle" || g == "foot" || g == "subfoot")
            order.push_back(g);
    EXPECT_EQ(order, (std::vector<std::string>{"title", "subtitle", "foot", "subfoot"}));

    // A placed title waits until the series are drawn.
    chart->Title()->SetLeft(5);
    rec = Draw();
    const auto seriesLine = rec->FirstLine("LINETO", "");
    ASSERT_NE(seriesLine, std::string::npos);
    const auto titleText = rec->FirstLine("TEXT", "\"T\"");
    ASSERT_NE(titleText, std::string::npos);
    EXPECT_GT(titleText, seriesLine);
}

// An Exception raised while the title is drawn must leave the canvas unfrozen and repaint enabled.
// The next draw must close all its groups and draw the title.
TEST_F(ChartFixture, TitleThatRaisesWhileDrawingLeavesTheChartRepaintable) {
    chart->SetView3D(true);
    chart->Title()->Text()->Add("Broken");
    AddSeries({{0, 1}, {1, 2}});
    EXPECT_THROW(Draw(400, 250, "Broken"), Exception);
    auto* canvas = chart->DrawCanvas();
    EXPECT_EQ(canvas->FreezeCount(), 0);
    EXPECT_TRUE(chart->RepaintEnabled());
    auto rec = Draw();
    EXPECT_EQ(rec->OpenGroups(), 0);
    EXPECT_NE(rec->FirstLine("TEXT", "\"Broken\""), std::string::npos);
}

// An index of -1 or a null series gives an empty text instead of failing.
TEST_F(ChartFixture, PointLegendTextOfNoPointIsEmpty) {
    auto* series = AddSeries({{0, 1}});
    EXPECT_EQ(chart->PointLegendText(series, -1), "");
    EXPECT_EQ(chart->PointLegendText(nullptr, 0), "");
}

// The legend text style decides which columns a point's legend text has and in what order. In the
// expected texts the columns are separated by the character 0x06.
TEST_F(ChartFixture, PointLegendTextFollowsTheLegendsTextStyle) {
    auto* series = AddSeries();
    series->AddXYValue(1, 1);
    series->AddXYValue(2, 3, "Север\rЮг");
    struct Case {
        TLegendTextStyle style;
        int index;
        std::string text;
    };
    // The label "Север\rЮг" is written with a blank instead of its line break. The percentage is 3
    // of the total 1 + 3, that is 75 %. The unlabelled point 0 gives an empty plain text.
    const Case cases[] = {
        {ltsLeftValue, 1, "3\x06Север Юг"}, // line breaks of the label become blanks
        {ltsLeftValue, 0, "1"},
        {ltsRightValue, 1,
         "Север Юг\x06"
         "3"},
        {ltsPlain, 0, ""},
        {ltsRightPercent, 1,
         "Север Юг\x06"
         "75 %"},
        {ltsXAndValue, 0,
         "1\x06"
         "1"},
    };
    for (const Case& c : cases) {
        chart->Legend()->SetTextStyle(c.style);
        EXPECT_EQ(chart->PointLegendText(series, c.index), c.text) << c.style << " " << c.index;
    }
    // LegendValueText, unlike PointLegendText, keeps the label's line break.
    chart->Legend()->SetTextStyle(ltsRightValue);
    EXPECT_EQ(chart->LegendValueText(series, 1), "Север\rЮг\x06"
                                                 "3");
}

// OnGetLegendText receives the text and may change it. Here it appends the index and the style,
// showing that LegendItemText passes lsValues.
TEST_F(ChartFixture, LegendItemTextIsOfferedToTheEvent) {
    chart->OnGetLegendText = [](TCustomAxisPanel*, TLegendStyle style, int index,
                                std::string& text) {
        text += "/" + std::to_string(index) + "/" + std::to_string(style);
    };
    EXPECT_EQ(chart->LegendItemText(3, "abc"), "abc/3/" + std::to_string(lsValues));
}

// A series type that answers the chart in its own way: every point is under the mouse, clicks
// count as handled, values are shown tenfold, legend rows have texts of their own, and the marks
// and legend symbols it draws are counted.
class TOwnWaySeries : public TTestLineSeries {
    Q4_CLASS(TOwnWaySeries, TTestLineSeries)
public:
    explicit TOwnWaySeries(TComponent* owner) : TTestLineSeries(owner) {}
    // Any point asked for is answered as point 0, so every position on the chart hits the series.
    int PointAt(int, int) override { return 0; }
    bool HasClickHandlers() const override { return true; }
    double MandatoryValueAt(int index) const override {
        return 10 * TTestLineSeries::MandatoryValueAt(index);
    }
    std::string LegendItemText(int index, int) const override {
        return "row " + std::to_string(index);
    }
    void DrawMarks() override {
        ++marksDrawn;
        TTestLineSeries::DrawMarks();
    }
    void DrawLegendEntry(int index, const TRect& rect) override {
        ++entriesDrawn;
        TTestLineSeries::DrawLegendEntry(index, rect);
    }
    // The counters are read by the test after drawing.
    int marksDrawn = 0;
    int entriesDrawn = 0;
};

// DrawMarks is called once for the whole series, while DrawLegendEntry is called once per legend
// row, here one for each of the 2 points. The mark texts 20 and 50 are the tenfold values 2 and 5,
// and the rows show the series' own texts. PartAt at (1, 1) finds the series, because PointAt
// always answers 0.
TEST_F(ChartFixture, TheChartReachesASeriesThroughItsOverridableOperations) {
    auto* series = AddSeries<TOwnWaySeries>({{0, 2}, {1, 5}});
    series->Marks()->SetVisible(true);
    series->Marks()->SetStyle(smsValue);
    auto rec = Draw();
    EXPECT_EQ(series->marksDrawn, 1);
    EXPECT_EQ(series->entriesDrawn, 2);
    const std::vector<std::string> texts = rec->Texts();
    for (const char* text : {"20", "50", "row 0", "row 1"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    const TChartClickedPart part = chart->PartAt(1, 1, true);
    EXPECT_EQ(part.Part, cpSeries);
    EXPECT_EQ(part.ASeries, series);
}

// A colour used by another series is refused, but not when the series asking is the one that has
// it. With background checking, both the chart colour and the back wall's yellow are refused, even
// though the wall is transparent. Without it, both are free.
TEST_F(ChartFixture, ColorIsFreeRefusesOtherSeriesColoursAndTheBackground) {
    auto* a = AddSeries();
    auto* b = AddSeries();
    a->SetSeriesColor(clRed);
    b->SetSeriesColor(clGreen);
    chart->SetColor(clBtnFace);
    chart->BackWall()->SetColor(clYellow);
    ASSERT_TRUE(chart->BackWall()->Transparent());
    const struct {
        TColor color;
        bool checkBackground;
        TChartSeries* series;
        bool free;
    } cases[] = {
        {clRed, false, b, false},          {clRed, false, a, true},
        {clGreen, false, nullptr, false},  {clYellow, false, nullptr, true},
        {clYellow, true, nullptr, false},  {clBtnFace, true, nullptr, false},
        {clBtnFace, false, nullptr, true}, {clBlue, true, nullptr, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart->ColorIsFree(c.color, c.checkBackground, c.series), c.free)
            << std::hex << c.color << " background " << c.checkBackground;
}

// BackColorOf answers the chart's colour while the back wall is transparent and the wall's colour
// once it is opaque.
TEST_F(ChartFixture, BackColorIsTheChartsBehindATransparentBackWall) {
    chart->SetColor(clAqua);
    chart->BackWall()->SetColor(clYellow);
    EXPECT_EQ(chart->BackColorOf(), clAqua);
    chart->BackWall()->SetTransparent(false);
    EXPECT_EQ(chart->BackColorOf(), clYellow);
}

// The left axis takes the left wall's size and the bottom axis the bottom wall's. The right axis
// takes the right wall's size only while that wall is visible. The top and depth axes take the
// back wall's size. The answer is 0 in 2D, with walls off, and for a wall that is hidden.
TEST_F(ChartFixture, WallSizeOfAxisIsTheVisibleWallItStandsOn) {
    chart->BackWall()->SetSize(2);
    chart->LeftWall()->SetSize(3);
    chart->BottomWall()->SetSize(4);
    chart->RightWall()->SetSize(5);
    struct Case {
        bool view3D, walls, rightVisible;
        TChartAxis* axis;
        int size;
    };
    const Case cases[] = {
        {true, true, false, chart->LeftAxis(), 3},  {true, true, false, chart->BottomAxis(), 4},
        {true, true, false, chart->RightAxis(), 0}, {true, true, true, chart->RightAxis(), 5},
        {true, true, false, chart->TopAxis(), 2},   {true, true, false, chart->DepthAxis(), 2},
        {false, true, true, chart->LeftAxis(), 0},  {true, false, true, chart->LeftAxis(), 0},
    };
    for (const Case& c : cases) {
        chart->SetView3D(c.view3D);
        chart->SetView3DWalls(c.walls);
        chart->RightWall()->SetVisible(c.rightVisible);
        EXPECT_EQ(chart->WallSizeOfAxis(c.axis), c.size)
            << "axis " << chart->Axes()->IndexOf(c.axis) << " 3D " << c.view3D;
    }
    chart->SetView3D(true);
    chart->SetView3DWalls(true);
    chart->LeftWall()->SetVisible(false);
    EXPECT_EQ(chart->WallSizeOfAxis(chart->LeftAxis()), 0);
}

// In orthogonal 3D the plot rectangle gives up room for the depth, the back wall and a visible
// side wall, on the side that the orthogonal angle turns towards.
TEST_F(ChartFixture, WallRoomInOrthogonal3D) {
    struct Case {
        int orthoAngle;
        int backSize;
        bool sideVisible;
        int sideSize;
    };
    const Case cases[] = {{45, 0, false, 0},  {45, 6, false, 0}, {45, 6, true, 4},
                          {135, 6, false, 0}, {135, 6, true, 4}, {90, 2, true, 0}};
    AddSeries({{0, 1}});
    for (const Case& c : cases) {
        chart->View3DOptions()->SetOrthoAngle(c.orthoAngle);
        chart->BackWall()->SetSize(c.backSize);
        chart->RightWall()->SetVisible(c.sideVisible);
        chart->RightWall()->SetSize(c.sideSize);
        chart->LeftWall()->SetVisible(c.sideVisible);
        chart->LeftWall()->SetSize(c.sideSize);
        chart->SetPlotRect({10, 20, 310, 220});
        chart->SetFixedPlotRect(false);
        chart->ReserveWallRoom();
        const int dx = std::abs(chart->Depth3DX());
        // A visible side wall costs its size plus one. For example, at angle 45 with a back wall
        // of 6 and a side wall of 4, Right = 310 - dx - 6 - 5.
        const int side = c.sideVisible ? c.sideSize + 1 : 0;
        const TRect r = chart->PlotRect();
        // Angles up to 90 take the room from the right edge, larger angles from the left edge. The
        // top always moves down by the back wall's size plus |Depth3DY|, and the bottom stays
        // where it is.
        if (c.orthoAngle <= 90) {
            EXPECT_EQ(r.Left, 10);
            EXPECT_EQ(r.Right, 310 - dx - c.backSize - side) << c.orthoAngle;
        } else {
            EXPECT_EQ(r.Left, 10 + dx + c.backSize + side) << c.orthoAngle;
            EXPECT_EQ(r.Right, 310);
        }
        EXPECT_EQ(r.Top, 20 + c.backSize + std::abs(chart->Depth3DY()));
        EXPECT_EQ(r.Bottom, 220);
        // Reserving room must not make the rectangle fixed.
        EXPECT_FALSE(chart->FixedPlotRect());
    }
}

// A plot rectangle just set stays as it is. Once it is no longer fixed, 2D still reserves no room
// for the walls.
TEST_F(ChartFixture, WallRoomLeavesAFixedPlotRectangleAnd2DAlone) {
    chart->BackWall()->SetSize(6);
    chart->SetPlotRect({10, 20, 310, 220});
    chart->ReserveWallRoom();
    EXPECT_EQ(chart->PlotRect(), (TRect{10, 20, 310, 220}));
    chart->SetFixedPlotRect(false);
    chart->SetView3D(false);
    chart->ReserveWallRoom();
    EXPECT_EQ(chart->PlotRect(), (TRect{10, 20, 310, 220}));
}

// Palette index 0 is the default and is not written. Index 13 applies a 12-colour palette, is
// written, and on reading applies the same palette to the copy. Applying 0 empties the palette
// again.
TEST_F(ChartFixture, PaletteIndexIsStoredAboveZeroAndAppliedWhenRead) {
    EXPECT_EQ(ComponentToText(chart).find("ColorPaletteIndex"), std::string::npos);
    chart->ApplyColorPalette(13);
    ASSERT_EQ(chart->ColorPalette().size(), 12u);
    EXPECT_EQ(chart->ColorPalette()[0], static_cast<TColor>(0xA36644));
    const std::string text = ComponentToText(chart);
    EXPECT_NE(text.find("ColorPaletteIndex = 13"), std::string::npos) << text;

    TChart copy(nullptr);
    ReadComponentDescription(text, &copy);
    EXPECT_EQ(copy.ColorPaletteIndex(), 13);
    ASSERT_FALSE(copy.ColorPalette().empty());
    EXPECT_EQ(copy.ColorPalette()[0], static_cast<TColor>(0xA36644));
    EXPECT_EQ(ColorPaletteName(13), "Opera");

    chart->ApplyColorPalette(0);
    EXPECT_TRUE(chart->ColorPalette().empty());
    EXPECT_EQ(chart->ColorPaletteIndex(), 0);
}

// A chart of a descendant form stores its palette index against its ancestor's: a return to
// the default palette is written, an index the ancestor already has is not.
TEST_F(ChartFixture, PaletteIndexIsStoredAgainstTheAncestorChart) {
    TChart ancestor(nullptr);
    ancestor.ApplyColorPalette(13);
    // The writer lives only in the inner block, so it is finished before the stream's data is
    // turned into text.
    const auto descendantText = [&ancestor](TChart& descendant) {
        TStringStream stream;
        {
            TWriter writer(stream);
            writer.WriteDescendent(&descendant, &ancestor);
        }
        return ObjectBinaryToText(stream.DataString());
    };
    struct Case {
        int index;
        const char* written; // nullptr: not written
    };
    for (const Case& c :
         {Case{0, "ColorPaletteIndex = 0"}, Case{13, nullptr}, Case{5, "ColorPaletteIndex = 5"}}) {
        TChart descendant(nullptr);
        // Each descendant first receives the ancestor's palette 13 and then the index of its case.
        // So 13 matches the ancestor and is not written, while 0 and 5 differ from it and are.
        descendant.ApplyColorPalette(13);
        descendant.ApplyColorPalette(c.index);
        const std::string text = descendantText(descendant);
        if (c.written == nullptr)
            EXPECT_EQ(text.find("ColorPaletteIndex"), std::string::npos) << text;
        else
            EXPECT_NE(text.find(c.written), std::string::npos) << text;
    }
}

// Only a series whose colour is clDefault takes the palette's first colour; a series with a colour
// of its own keeps it.
TEST_F(ChartFixture, ApplyingAPaletteRecoloursOnlySeriesWithoutTheirOwnColour) {
    auto* automatic = AddSeries();
    auto* own = AddSeries();
    own->SetSeriesColor(clRed);
    automatic->SetSeriesColor(clDefault);
    chart->ApplyColorPalette(13);
    EXPECT_EQ(automatic->SeriesColor(), static_cast<TColor>(0xA36644));
    EXPECT_EQ(own->SeriesColor(), clRed);
}

// The older BackColor property sets the back wall's colour, whether it is given by name or as the
// number 255, which is clRed as a TColor.
TEST_F(ChartFixture, OlderBackColorSetsTheBackWallsColour) {
    const std::string text = "object Chart1: TChart\n  BackColor = clYellow\nend\n";
    TChart copy(nullptr);
    ReadComponentDescription(text, &copy);
    EXPECT_EQ(copy.BackWall()->Color(), clYellow);
    const std::string numeric = "object Chart1: TChart\n  BackColor = 255\nend\n";
    ReadComponentDescription(numeric, &copy);
    EXPECT_EQ(copy.BackWall()->Color(), clRed);
}

// A whole chart description loads into a new TChart. The title's text reads back with a CRLF after
// its single line.
TEST_F(ChartFixture, DescriptionOfTheApplicationsChartLoads) {
    const std::string text = "object Chart1: TChart\n"
                             "  Legend.Visible = False\n"
                             "  Title.Text.Strings = (\n"
                             "    'Изменение напряжения питания прибора')\n"
                             "  View3D = False\n"
                             "  ColorPaletteIndex = 13\n"
                             "end\n";
    std::unique_ptr<TComponent> loaded(ReadComponentDescription(text, nullptr));
    auto* loadedChart = dynamic_cast<TChart*>(loaded.get());
    ASSERT_NE(loadedChart, nullptr);
    EXPECT_FALSE(loadedChart->Legend()->Visible());
    EXPECT_FALSE(loadedChart->View3D());
    EXPECT_EQ(loadedChart->Title()->Text()->Text(), "Изменение напряжения питания прибора\r\n");
    EXPECT_EQ(loadedChart->ColorPaletteIndex(), 13);
}

// Changed settings survive being written and read back. Settings left at their defaults, such as
// the subtitle, the floor and the shadow, are not written. Once the back wall's shadow is shown,
// it is written as well.
TEST_F(ChartFixture, PartsAndSettingsRoundTripThroughADescription) {
    chart->Title()->Text()->Add("Один");
    chart->Foot()->SetAlignment(taLeftJustify);
    chart->Legend()->SetAlignment(laBottom);
    chart->LeftWall()->SetSize(4);
    chart->RightWall()->SetVisible(true);
    chart->BackWall()->SetTransparent(false);
    chart->SetScrollMouseButton(mbMiddle);
    const std::string text = ComponentToText(chart);
    TChart copy(nullptr);
    ReadComponentDescription(text, &copy);
    EXPECT_EQ(copy.Title()->Text()->Get(0), "Один");
    EXPECT_EQ(copy.Foot()->Alignment(), taLeftJustify);
    EXPECT_EQ(copy.Legend()->Alignment(), laBottom);
    EXPECT_EQ(copy.LeftWall()->Size(), 4);
    EXPECT_TRUE(copy.RightWall()->Visible());
    EXPECT_FALSE(copy.BackWall()->Transparent());
    EXPECT_EQ(copy.ScrollMouseButton(), mbMiddle);
    // Defaults are not written.
    EXPECT_EQ(text.find("SubTitle"), std::string::npos) << text;
    EXPECT_EQ(text.find("BottomWall"), std::string::npos) << text;
    EXPECT_EQ(text.find("Shadow"), std::string::npos) << text;
    copy.BackWall()->Shadow()->SetVisible(true);
    TChart again(nullptr);
    ReadComponentDescription(ComponentToText(&copy), &again);
    EXPECT_TRUE(again.BackWall()->Shadow()->Visible());
}

// Assign takes over the titles, the legend alignment, the wall sizes, the scroll button and the
// palette index from the other chart.
TEST_F(ChartFixture, AssignCopiesTitlesLegendWallsPaletteAndScrollButton) {
    TChart other(nullptr);
    other.Title()->Text()->Add("x");
    other.SubFoot()->SetVertMargin(11);
    other.Legend()->SetAlignment(laTop);
    other.BackWall()->SetSize(9);
    other.SetScrollMouseButton(mbLeft);
    other.ApplyColorPalette(13);
    chart->Assign(&other);
    EXPECT_EQ(chart->Title()->Text()->Count(), 1);
    EXPECT_EQ(chart->SubFoot()->VertMargin(), 11);
    EXPECT_EQ(chart->Legend()->Alignment(), laTop);
    EXPECT_EQ(chart->BackWall()->Size(), 9);
    EXPECT_EQ(chart->ScrollMouseButton(), mbLeft);
    EXPECT_EQ(chart->ColorPaletteIndex(), 13);
}

// Nothing is listed until the series has a data source. After that, the source's value list names
// are offered, here X and Y.
TEST_F(ChartFixture, EditorsListTheValueListsOfASeriesSource) {
    auto* source = AddSeries({{0, 1}});
    auto* linked = AddSeries();
    std::vector<std::string> names;
    const auto add = [&](const std::string& name) { names.push_back(name); };
    chart->FillSeriesSourceItems(linked, add);
    EXPECT_TRUE(names.empty());
    linked->AddDataSourceItem(source);
    chart->FillSeriesSourceItems(linked, add);
    EXPECT_EQ(names, (std::vector<std::string>{"X", "Y"}));
}

// A tool with nothing of its own, only enough to be attached to a chart.
class TTestTool : public TPlotCustomTool {
    Q4_CLASS(TTestTool, TPlotCustomTool)
public:
    explicit TTestTool(TComponent* owner) : TPlotCustomTool(owner) {}
};

// The tool is created before the series, yet GetChildren reports the series first and the tools
// after them.
TEST_F(ChartFixture, ChildrenAreTheSeriesThenTheTools) {
    auto* tool = new TTestTool(owner);
    tool->SetParentChart(chart);
    auto* first = AddSeries();
    auto* second = AddSeries();
    std::vector<TComponent*> children;
    chart->GetChildren([&](TComponent* c) { children.push_back(c); }, owner);
    EXPECT_EQ(children, (std::vector<TComponent*>{first, second, tool}));
}

} // namespace
