// The axis panel's drawing: the order of its steps and events, the plot rectangle the axes leave,
// the order series are painted in, the clip around them, and a drawing that raises.

#include "tests/chart/axispanel/AxisPanelTestSupport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "tests/chart/support/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace axistest;

namespace {

// Tests the axis panel's drawing by comparing the event log each drawing writes against expected
// sequences joined from the fixed fragments below, and by checking pixels, depth slots and the
// plot rectangle. Most tests build a fresh panel, clear panel->log, call Draw and compare what
// PipelineEvents returns for that log. panel->logCanvas counts open groups and clip depth, so a
// drawing that leaves either above zero has left a group or clip open. kBefore holds the 2D events
// up to and including the walls; a true 3D canvas reorders them (see the test near the end).
const TEventLog kBefore = {"background",    "ctkBeforeDraw", "OnBeforeDrawChart",
                           "titles before", "wall room",     "walls"};
// The axes block: it comes before kSeries when the axes are behind and after it otherwise.
const TEventLog kAxes = {"ctkBeforeDrawAxes", "group axes", "OnBeforeDrawAxes", "end axes"};
// Each series that draws gives group, before values, clip, unclip, after values and end, in list
// order, between the chart-wide series events; on a true 3D canvas the clip pair is absent.
const TEventLog kSeries = {"ctkBeforeDrawSeries",
                           "OnBeforeDrawSeries",
                           "group Line1",
                           "before values Line1",
                           "clip",
                           "unclip",
                           "after values Line1",
                           "end Line1",
                           "group Line2",
                           "before values Line2",
                           "clip",
                           "unclip",
                           "after values Line2",
                           "end Line2",
                           "ctkAfterDrawSeries"};
const TEventLog kAfter = {"titles after", "ctkAfterDraw", "OnAfterDraw"};

// Concatenates the fragments in the order given, so Join({kBefore, kAxes}) is kBefore's six
// entries followed by kAxes' four; an empty list gives an empty log.
TEventLog Join(std::initializer_list<TEventLog> parts) {
    TEventLog out;
    for (const TEventLog& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A series tool that hears only the chart-wide events.
class TChartEventsSeriesTool : public TPlotCustomToolSeries {
    Q4_CLASS(TChartEventsSeriesTool, TPlotCustomToolSeries)
public:
    explicit TChartEventsSeriesTool(TComponent* owner) : TPlotCustomToolSeries(owner) {}
    // Every call is appended, so a kind delivered twice shows up as a duplicate entry and fails
    // the comparison with the once-only list.
    void ChartToolEvent(TChartToolEventKind kind) override { heard.push_back(ToolEventName(kind)); }
    TEventLog heard;
};

class PipelineTest : public AxisPanelFixture {
protected:
    // Two series, Line1 and Line2, plus a log tool writing into the panel's own log; the log is
    // cleared last so setup does not count as drawing.
    TTestAxisPanel* ChartWithTwoSeries() {
        TTestAxisPanel* panel = MakePanel();
        AddSeries(panel, {{0, 1}, {10, 5}}, "Line1");
        AddSeries(panel, {{0, 3}, {10, 2}}, "Line2");
        auto* tool = new TLogTool(form);
        tool->log = &panel->log;
        tool->SetParentChart(panel);
        panel->log.clear();
        return panel;
    }
};

} // namespace

TEST_F(PipelineTest, EventOrderWithTheAxesBehindAndInFront) {
    struct Case {
        bool axisBehind;
        TEventLog expected;
    };
    const Case cases[] = {
        {true, Join({kBefore, kAxes, kSeries, kAfter})},
        {false, Join({kBefore, kSeries, kAxes, kAfter})},
    };
    // Each case builds and frees its own panel so one placement's state cannot leak into the
    // other.
    for (const Case& c : cases) {
        TTestAxisPanel* panel = ChartWithTwoSeries();
        panel->SetAxisBehind(c.axisBehind);
        // Cleared again after the setter so only the drawing's own events are compared.
        panel->log.clear();
        Draw(panel);
        EXPECT_EQ(PipelineEvents(panel->log), c.expected) << "AxisBehind " << c.axisBehind;
        // After a full drawing repainting is on again and every group and clip the canvas opened
        // has been closed.
        EXPECT_TRUE(panel->RepaintEnabled());
        EXPECT_EQ(panel->logCanvas->OpenGroups(), 0);
        EXPECT_EQ(panel->logCanvas->ClipDepth(), 0);
        // The series are destroyed before the panel is freed.
        panel->DestroySeries();
        panel->Free();
    }
}

TEST_F(PipelineTest, InactiveToolsHearNothingAndTheZoomBandComesLast) {
    TTestAxisPanel* panel = ChartWithTwoSeries();
    auto* quiet = new TLogTool(form);
    quiet->log = &panel->log;
    quiet->SetParentChart(panel);
    // The inactive tool writes to the same log, so anything it heard would appear as an extra
    // entry in the comparison.
    quiet->SetActive(false);
    // An active zoom from (20,20) to (120,90) makes the drawing add a "zoom band" between the
    // after-titles and ctkAfterDraw.
    panel->Zoom()->Active = true;
    panel->Zoom()->X0 = 20;
    panel->Zoom()->Y0 = 20;
    panel->Zoom()->X1 = 120;
    panel->Zoom()->Y1 = 90;
    panel->log.clear();
    Draw(panel);
    const TEventLog expected = Join(
        {kBefore, kAxes, kSeries, {"titles after", "zoom band", "ctkAfterDraw", "OnAfterDraw"}});
    // The inactive tool adds no second "ctkBeforeDraw" and the band is inverted once only.
    EXPECT_EQ(PipelineEvents(panel->log), expected);
}

// A series' own drawing events go to the series-event handler alone, which does nothing by
// default: a series tool that overrides only the chart-wide handler hears each kind once.
TEST_F(PipelineTest, ASeriesToolHearsTheChartEventsOnceAndNotItsSeriesEvents) {
    TTestAxisPanel* panel = ChartWithTwoSeries();
    auto* tool = new TChartEventsSeriesTool(form);
    tool->SetParentChart(panel);
    tool->SetSeries(panel->SeriesAt(0));
    // The log is not cleared here because only the tool's own list is checked.
    Draw(panel);
    const TEventLog once = {"ctkBeforeDraw", "ctkBeforeDrawAxes", "ctkBeforeDrawSeries",
                            "ctkAfterDrawSeries", "ctkAfterDraw"};
    EXPECT_EQ(tool->heard, once);
}

TEST_F(PipelineTest, SeriesPaintInListOrderAndOnlyVisibleOnesOpenAGroup) {
    TTestAxisPanel* panel = MakePanel();
    AddSeries(panel, {{0, 1}, {10, 5}}, "Line1");
    // A series with no points; it draws nothing and opens no group, and its first visible index is
    // -1.
    TStraightLineSeries* empty = AddSeries(panel, {}, "Line2");
    AddSeries(panel, {{0, 2}, {10, 4}}, "Line3");
    TStraightLineSeries* hidden = AddSeries(panel, {{0, 2}, {10, 4}}, "Line4");
    hidden->SetActive(false);
    panel->log.clear();
    Draw(panel);
    TEventLog groups;
    // rfind(prefix, 0) == 0 is a prefix test, keeping only the per-series group entries.
    for (const std::string& line : panel->log)
        if (line.rfind("group Line", 0) == 0)
            groups.push_back(line);
    // Line2 (empty) and Line4 (inactive) open no group; the rest keep their list order.
    EXPECT_EQ(groups, (TEventLog{"group Line1", "group Line3"}));
    EXPECT_EQ(empty->FirstVisibleIndex(), -1);
}

TEST_F(PipelineTest, AFailingTitleLeavesTheChartRepaintable) {
    // One panel is reused for every case; each case mends what it broke before the next begins.
    TTestAxisPanel* panel = ChartWithTwoSeries();
    struct Case {
        const char* what;
        std::function<void(TTestAxisPanel*)> breakIt;
    };
    const Case cases[] = {
        {"title before the series",
         [](TTestAxisPanel* p) {
             p->titles = [](bool before) {
                 if (before)
                     throw Exception("title markup is not closed");
             };
         }},
        {"title after the series",
         [](TTestAxisPanel* p) {
             p->titles = [](bool before) {
                 if (!before)
                     throw Exception("title markup is not closed");
             };
         }},
        {"before-draw event",
         [](TTestAxisPanel* p) {
             p->OnBeforeDrawSeries = [](TObject*) { throw Exception("handler failed"); };
         }},
        {"a series' before-draw event",
         [](TTestAxisPanel* p) {
             dynamic_cast<TChartSeries*>(p->SeriesAt(0))->BeforeDrawValues = [](TObject*) {
                 throw Exception("series failed");
             };
         }},
        {"a series' point",
         [](TTestAxisPanel* p) {
             // Makes the second series raise while drawing its point at index 1; -1 switches this
             // off again.
             dynamic_cast<TStraightLineSeries*>(p->SeriesAt(1))->raiseAtPoint = 1;
         }},
    };
    for (const Case& c : cases) {
        c.breakIt(panel);
        EXPECT_THROW(Draw(panel), Exception) << c.what;
        // After the throw, repainting is back on, no group or clip is left open and the plot
        // rectangle is not left fixed.
        EXPECT_TRUE(panel->RepaintEnabled()) << c.what;
        EXPECT_EQ(panel->logCanvas->OpenGroups(), 0) << c.what;
        EXPECT_EQ(panel->logCanvas->ClipDepth(), 0) << c.what;
        EXPECT_FALSE(panel->FixedPlotRect()) << c.what;
        // Mended, the next drawing runs through to its end.
        panel->titles = nullptr;
        // Puts back a logging handler so the mended drawing's log has the full shape and ends with
        // OnAfterDraw.
        panel->OnBeforeDrawSeries = [panel](TObject*) {
            panel->log.push_back("OnBeforeDrawSeries");
        };
        panel->SeriesAt(0)->BeforeDrawValues = nullptr;
        dynamic_cast<TStraightLineSeries*>(panel->SeriesAt(1))->raiseAtPoint = -1;
        panel->log.clear();
        Draw(panel);
        EXPECT_EQ(PipelineEvents(panel->log).back(), "OnAfterDraw") << c.what;
    }
}

// The fault this guards against: repainting left switched off by a drawing that raised, so that
// every later change was ignored and the window kept showing the old picture.
TEST_F(PipelineTest, AWindowWhoseTitleRaisedShowsNewPointsOnceTheTitleIsMended) {
    TTestAxisPanel* panel = ChartWithTwoSeries();
    // A white background and three distinct colours, so counting green pixels measures the second
    // line alone.
    panel->SetColor(clWhite);
    TChartSeries* line = panel->SeriesAt(0);
    line->SetSeriesColor(clRed);
    panel->SeriesAt(1)->SetSeriesColor(clGreen);
    // Raises on both title calls, before and after the series.
    panel->titles = [](bool) { throw Exception("title markup is not closed"); };
    EXPECT_THROW(Draw(panel), Exception);
    panel->titles = nullptr;
    // The window draws the mended chart; then a new point must reach the window too.
    const QImage mended = Grab(panel);
    charttest::SavePicture(mended, "axispanel-mended");
    // The new point at x = 20 widens the x range from 0..10 to 0..20, so Line2, still ending at x
    // = 10, spans about half the width.
    line->AddXYValue(20, 9);
    const QImage grown = Grab(panel);
    charttest::SavePicture(grown, "axispanel-repainted");
    // The second line now stops half way: the window shows the new scale.
    EXPECT_NE(grown, mended);
    // With integer arithmetic count * 3 / 4 truncates, e.g. 101 * 3 / 4 = 75.
    EXPECT_LT(charttest::CountColor(grown, clGreen),
              charttest::CountColor(mended, clGreen) * 3 / 4);
}

namespace {

// The order the series' points were drawn in, as "Line1 0" entries.
TEventLog PointsDrawn(const TEventLog& log) {
    // substr(6) drops the six characters of "point ", turning "point Line1 0" into "Line1 0".
    TEventLog out;
    for (const std::string& line : log)
        if (line.rfind("point ", 0) == 0)
            out.push_back(line.substr(6));
    return out;
}

} // namespace

TEST_F(PipelineTest, SeriesOrderFollowsTheDepth) {
    struct Case {
        const char* what;
        bool view3D, depthInverted;
        int zOrder; // of both series; -1: the chart chooses
        TEventLog points;
    };
    const Case cases[] = {
        {"2D: list order", false, false, -1, {"Line1 0", "Line1 1", "Line2 0", "Line2 1"}},
        {"3D: the first series lies deepest and is drawn first",
         true,
         false,
         -1,
         {"Line1 0", "Line1 1", "Line2 0", "Line2 1"}},
        {"3D, depth axis inverted: the last series first",
         true,
         true,
         -1,
         {"Line2 0", "Line2 1", "Line1 0", "Line1 1"}},
        {"3D, both in one depth slot: point by point across the series",
         true,
         false,
         0,
         {"Line1 0", "Line2 0", "Line1 1", "Line2 1"}},
    };
    for (const Case& c : cases) {
        // A fresh panel per case, freed at the end of the loop.
        TTestAxisPanel* panel = ChartWithTwoSeries();
        panel->SetView3D(c.view3D);
        panel->DepthAxis()->SetInverted(c.depthInverted);
        // With -1 the chart assigns slots; 0 puts both series in one slot, so their points
        // interleave by index.
        panel->SeriesAt(0)->SetZOrder(c.zOrder);
        panel->SeriesAt(1)->SetZOrder(c.zOrder);
        panel->log.clear();
        Draw(panel);
        // Seen from the front: neither the front nor the back plane faces away.
        EXPECT_FALSE(panel->PlaneFacesAway(0)) << c.what;
        // Depth3DX() is the back plane's depth, 0 the front's.
        EXPECT_FALSE(panel->PlaneFacesAway(panel->Depth3DX())) << c.what;
        EXPECT_EQ(PointsDrawn(panel->log), c.points) << c.what;
        EXPECT_EQ(panel->logCanvas->OpenGroups(), 0) << c.what;
        EXPECT_EQ(panel->logCanvas->ClipDepth(), 0) << c.what;
        panel->DestroySeries();
        panel->Free();
    }
}

TEST_F(PipelineTest, ThreeDimensionalChartKeepsTheEventOrderAndClipsToTheDepth) {
    TTestAxisPanel* panel = ChartWithTwoSeries();
    panel->SetView3D(true);
    panel->log.clear();
    Draw(panel);
    EXPECT_EQ(PipelineEvents(panel->log), Join({kBefore, kAxes, kSeries, kAfter}));
    // Two series, each in a slot of its own.
    EXPECT_GT(panel->SeriesDepth3DX(), 0);
    // Two slots of equal depth make the chart's depth twice a slot; the highest slot index is
    // therefore 1.
    EXPECT_EQ(panel->Depth3DX(), 2 * panel->SeriesDepth3DX());
    EXPECT_EQ(panel->MaxDepthOrder(), 1);
    charttest::SavePicture(Grab(panel), "axispanel-3d");
}

TEST_F(PipelineTest, ATrue3DCanvasGetsTheBackgroundAndTitlesAfterTheProjection) {
    TTestAxisPanel* flat = ChartWithTwoSeries();
    // Shared by reference by both title lambdas and written only on the call before the series.
    TRect titlesRect;
    flat->titles = [&](bool before) {
        if (before)
            titlesRect = flat->PlotRect();
    };
    // The flat chart's log is not cleared; only the rectangle its titles saw is kept.
    Draw(flat);
    const TRect flatTitles = titlesRect;
    flat->DestroySeries();
    flat->Free();

    TTestAxisPanel* panel = ChartWithTwoSeries();
    panel->SetView3D(true);
    // Switches the log canvas to true 3D, which moves "wall room" ahead of the background and
    // titles and drops the series clip.
    panel->logCanvas->true3D = true;
    panel->titles = [&](bool before) {
        if (before)
            titlesRect = panel->PlotRect();
    };
    panel->log.clear();
    Draw(panel);
    const TEventLog expected =
        Join({{"ctkBeforeDraw", "OnBeforeDrawChart", "wall room", "background", "titles before",
               "walls"},
              kAxes,
              {"ctkBeforeDrawSeries", "OnBeforeDrawSeries", "group Line1", "before values Line1",
               "after values Line1", "end Line1", "group Line2", "before values Line2",
               "after values Line2", "end Line2", "ctkAfterDrawSeries"},
              kAfter});
    // No clip: a true 3D canvas clips by itself.
    EXPECT_EQ(PipelineEvents(panel->log), expected);
    // The titles see the rectangle the axes had not taken room from yet, as they do in 2D.
    EXPECT_EQ(titlesRect, flatTitles);
    // By the end of the drawing the axes have taken room, so the final rectangle differs from the
    // one the titles saw.
    EXPECT_NE(panel->PlotRect(), titlesRect);
    const TRect fitted = panel->PlotRect();

    // Raising while the rectangle is lent: the chart keeps the rectangle it had, unfixed.
    panel->titles = [](bool before) {
        if (before)
            throw Exception("title markup is not closed");
    };
    EXPECT_THROW(Draw(panel), Exception);
    // The throw happens while the titles have the rectangle, yet the chart ends with the rectangle
    // fitted by the previous drawing.
    EXPECT_EQ(panel->PlotRect(), fitted);
    EXPECT_FALSE(panel->FixedPlotRect());
    EXPECT_TRUE(panel->RepaintEnabled());
}

TEST_F(PipelineTest, TwoLinesRenderInTheirSeriesColours) {
    TTestAxisPanel* panel = MakePanel(400, 250);
    panel->SetColor(clWhite);
    TStraightLineSeries* voltage = AddSeries(panel, {{0, 12}, {5, 13.5}, {10, 11}, {15, 12.5}});
    TStraightLineSeries* threshold = AddSeries(panel, {{0, 10}, {15, 10}});
    voltage->SetSeriesColor(clGreen);
    threshold->SetSeriesColor(clRed);
    // A left axis of 6 to 30 keeps both lines (10 to 13.5) well inside the plot.
    panel->LeftAxis()->SetMinMax(6, 30);
    // An offscreen bitmap the size of the chart, drawn at the origin, so the image and the series'
    // pixel coordinates agree.
    TBitmap target(400, 250);
    panel->DrawToCanvas(target.Canvas(), {0, 0, 400, 250});
    const QImage& image = TGraphicsQt::Image(target);
    charttest::SavePicture(image, "axispanel-two-lines");
    // Only the inner points are checked; the first and last are skipped.
    for (int i = 1; i + 1 < voltage->Count(); ++i)
        EXPECT_EQ(charttest::PixelAt(image, voltage->PixelX(i), voltage->PixelY(i)), clGreen) << i;
    const int y = threshold->PixelY(0);
    const TRect plot = panel->PlotRect();
    EXPECT_EQ(y, panel->LeftAxis()->PixelOfY(10));
    // Samples every 37th pixel across the plot, one pixel in from each side.
    for (int x = plot.Left + 1; x < plot.Right - 1; x += 37)
        EXPECT_EQ(charttest::PixelAt(image, x, y), clRed) << x;
    // The threshold runs from the left axis (whose line covers its first pixel) to the right
    // edge and no further.
    const TRect red = charttest::ColorBox(image, clRed);
    // The red box may start up to two pixels right of the plot's left edge but never left of it.
    EXPECT_LE(red.Left, plot.Left + 2);
    EXPECT_GE(red.Left, plot.Left);
    EXPECT_EQ(red.Right, plot.Right);
}

TEST_F(PipelineTest, AChartSeenFromBehindPaintsItsSeriesTheOtherWayAndHidesTheBottomAxis) {
    struct Case {
        const char* what;
        int rotation, elevation;
        bool fromBehind;
        TEventLog order;
    };
    const Case cases[] = {
        {"turned a little: from the front",
         345,
         345,
         false,
         {"Line1 0", "Line1 1", "Line2 0", "Line2 1"}},
        {"turned round: from behind", 180, 345, true, {"Line2 0", "Line2 1", "Line1 0", "Line1 1"}},
    };
    for (const Case& c : cases) {
        TTestAxisPanel* panel = ChartWithTwoSeries();
        panel->SetView3D(true);
        // A perspective view with the given rotation and elevation; a rotation of 180 turns the
        // chart round so both planes face away.
        panel->View3DOptions()->SetOrthogonal(false);
        panel->View3DOptions()->SetRotation(c.rotation);
        panel->View3DOptions()->SetElevation(c.elevation);
        panel->log.clear();
        Draw(panel);
        EXPECT_EQ(panel->PlaneFacesAway(0), c.fromBehind) << c.what;
        EXPECT_EQ(panel->PlaneFacesAway(panel->Depth3DX()), c.fromBehind) << c.what;
        EXPECT_EQ(PointsDrawn(panel->log), c.order) << c.what;
        // Counts the axes reporting themselves shown, to compare with the number of axis groups
        // drawn.
        int shown = 0;
        for (int i = 0; i < panel->Axes()->Count(); ++i)
            shown += panel->Axes()->Items(i)->Shown() ? 1 : 0;
        // std::count matches whole entries, so only exact "group axis" lines count.
        const auto drawn = std::count(panel->log.begin(), panel->log.end(), "group axis");
        // Seen from behind one shown axis draws no group; from the front every shown axis draws
        // one.
        EXPECT_EQ(drawn, shown - (c.fromBehind ? 1 : 0)) << c.what;
        panel->DestroySeries();
        panel->Free();
    }
}
