// The chart's tools (joining and leaving a chart, a series tool's series going away, an axis
// tool's axis stored by its index) and paging (page counts, the current page, events).

#include "tests/chart/axispanel/AxisPanelTestSupport.h"

#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QWidget>

using namespace axistest;

namespace {

// Each point is (i, i) for i from 0 to count - 1, since LinePoints starts at (0, 0) and steps y by
// 1; for example Points(3) gives (0,0), (1,1), (2,2).
TPoints Points(int count) {
    return LinePoints(count);
}

// Gives every test a shown form, MakePanel, AddSeries and the started chart library.
class ToolsAndPages : public AxisPanelFixture {};

} // namespace

// The cases expect the page count to be the point count of the fullest active series on either
// horizontal axis divided by the page size and rounded up: 25 at 10 a page is 3, 20 is exactly 2,
// and 31 on the top axis beats 5 on the bottom for 4. A page size of 0 or no points at all leaves
// one page.
TEST_F(ToolsAndPages, PageCounts) {
    struct Case {
        const char* what;
        std::vector<int> bottomSeries, topSeries; // point counts of the active series
        int perPage, pages;
    };
    const Case cases[] = {
        {"25 points, 10 a page", {25}, {}, 10, 3},
        {"20 points fill two pages exactly", {20}, {}, 10, 2},
        {"the fullest series counts", {7, 25, 11}, {}, 10, 3},
        {"the fuller of the two axes", {5}, {31}, 10, 4},
        {"no paging", {25}, {}, 0, 1},
        {"series without points", {0}, {}, 10, 1},
    };
    // Each case gets a fresh panel and removes its series and panel at the end, so no case sees
    // another's series.
    for (const Case& c : cases) {
        TTestAxisPanel* panel = MakePanel();
        for (int n : c.bottomSeries)
            AddSeries(panel, Points(n));
        // These series are moved to the top axis to show that it counts as well as the bottom one.
        for (int n : c.topSeries)
            AddSeries(panel, Points(n))->SetHorizAxis(aTopAxis);
        panel->Pages()->SetMaxPointsPerPage(c.perPage);
        EXPECT_EQ(panel->Pages()->PageCount(), c.pages) << c.what;
        EXPECT_EQ(panel->PageCount(), c.pages) << c.what;
        // The series belong to the form, not the panel, so they are destroyed explicitly before
        // the panel is freed.
        panel->DestroySeries();
        panel->Free();
    }
    // No active series on the axes: one page.
    TTestAxisPanel* panel = MakePanel();
    // An inactive series is not counted, so its 25 points make no pages.
    AddSeries(panel, Points(25))->SetActive(false);
    panel->Pages()->SetMaxPointsPerPage(10);
    EXPECT_EQ(panel->Pages()->PageCount(), 1);
}

// 25 points at 10 a page make 3 pages. SetCurrent clamps into 1..3, and both the listener and
// OnPageChange must fire only when the page actually changes: 0 becomes 1 (a change from 2), -3
// stays 1 (no change), 99 becomes 3, and 3 again is no change.
TEST_F(ToolsAndPages, TheCurrentPageStaysWithinThePages) {
    TTestAxisPanel* panel = MakePanel();
    AddSeries(panel, Points(25));
    TSeriesEventCounter events;
    panel->AddListener(&events);
    int pageChanges = 0;
    TObject* sender = nullptr;
    panel->OnPageChange = [&](TObject* s) {
        ++pageChanges;
        sender = s;
    };
    panel->Pages()->SetMaxPointsPerPage(10);
    // Zeroed so the listener counts only the SetCurrent calls below; each case also compares
    // against the counts taken just before it.
    events.pageChanges = 0;
    struct Case {
        int asked, current;
        bool event;
    };
    const Case cases[] = {{2, 2, true},   {2, 2, false}, {0, 1, true},
                          {-3, 1, false}, {99, 3, true}, {3, 3, false}};
    for (const Case& c : cases) {
        const int before = events.pageChanges;
        const int firedBefore = pageChanges;
        panel->Pages()->SetCurrent(c.asked);
        EXPECT_EQ(panel->Pages()->Current(), c.current) << c.asked;
        EXPECT_EQ(events.pageChanges - before, c.event ? 1 : 0) << c.asked;
        EXPECT_EQ(pageChanges - firedBefore, c.event ? 1 : 0) << c.asked;
    }
    // OnPageChange is sent by the pages object, not by the panel.
    EXPECT_EQ(sender, panel->Pages());
    // On page 3 at 10 points a page the first point shown is (3 - 1) * 10 = 20.
    EXPECT_EQ(panel->Pages()->FirstValueIndex(), 20);
    // NextPage on the last page stays on 3, and the third PreviousPage from 3 stays on 1.
    panel->Pages()->NextPage();
    EXPECT_EQ(panel->Pages()->Current(), 3);
    panel->Pages()->PreviousPage();
    panel->Pages()->PreviousPage();
    panel->Pages()->PreviousPage();
    EXPECT_EQ(panel->Pages()->Current(), 1);

    // Fewer pages: the current one moves to the new last page.
    panel->Pages()->SetCurrent(3);
    // At 20 a page the 25 points make 2 pages, so page 3 moves to 2; at 0 there is a single page.
    panel->Pages()->SetMaxPointsPerPage(20);
    EXPECT_EQ(panel->Pages()->Current(), 2);
    panel->Pages()->SetMaxPointsPerPage(0);
    EXPECT_EQ(panel->Pages()->Current(), 1);
    // The handler and listener refer to locals of this test, and the panel lives on the form until
    // TearDown, so both are detached first.
    panel->OnPageChange = nullptr;
    panel->RemoveListener(&events);
}

// A refused size must throw ChartException with this message and leave the earlier size of 8 in
// place.
TEST_F(ToolsAndPages, ANegativePageSizeIsRefused) {
    TTestAxisPanel* panel = MakePanel();
    panel->Pages()->SetMaxPointsPerPage(8);
    try {
        panel->Pages()->SetMaxPointsPerPage(-1);
        // Reached only if the setter took -1 without throwing.
        ADD_FAILURE() << "taken";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), "MaxPointsPerPage must be >= 0");
    }
    EXPECT_EQ(panel->Pages()->MaxPointsPerPage(), 8);
}

// Chart-level MaxPointsPerPage, Page and ScaleLastPage in a description are passed on to the pages
// object. The 40 points make 4 pages at 10 a page, so page 3 is in range.
TEST_F(ToolsAndPages, OlderDescriptionsSetThePagesThroughTheChart) {
    TTestAxisPanel* panel = MakePanel();
    // Named to match the description's object line, which is read into this existing panel.
    panel->SetName("Chart1");
    AddSeries(panel, Points(40));
    const std::string text = "object Chart1: TTestAxisPanel\n"
                             "  MaxPointsPerPage = 10\n"
                             "  Page = 3\n"
                             "  ScaleLastPage = False\n"
                             "end\n";
    ReadComponentDescription(ObjectTextToBinary(text), panel);
    EXPECT_EQ(panel->Pages()->MaxPointsPerPage(), 10);
    EXPECT_EQ(panel->Pages()->Current(), 3);
    EXPECT_FALSE(panel->Pages()->ScaleLastPage());
    // Written back, they are the pages' own.
    const std::string written = ComponentToText(panel);
    EXPECT_NE(written.find("Pages.MaxPointsPerPage = 10"), std::string::npos) << written;
    // A top-level "Page = " at the chart's two-space indent must be gone; only the pages' own
    // properties are written.
    EXPECT_EQ(written.find("\n  Page = "), std::string::npos) << written;
}

// A chart shown on its third page comes back on it: the page is read with the chart, before
// the series whose points make the pages.
TEST_F(ToolsAndPages, TheCurrentPageComesBackFromADescription) {
    // Registered so the reader can create these classes by name; they are unregistered at the end.
    RegisterClasses({TTestAxisPanel::StaticClass(), TStraightLineSeries::StaticClass()});
    auto* source = new TForm(nullptr);
    source->SetName("Form1");
    auto* chart = new TTestAxisPanel(source);
    chart->SetName("Chart1");
    chart->SetParent(source);
    auto* series = new TStraightLineSeries(source);
    series->SetName("Series1");
    for (const auto& [x, y] : Points(25))
        series->AddXYValue(x, y);
    series->SetForceSaveData(true); // the points go with the description
    chart->AttachSeries(series);
    chart->Pages()->SetMaxPointsPerPage(10);
    chart->Pages()->SetCurrent(3);
    ASSERT_EQ(chart->Pages()->Current(), 3);
    // The text of the whole form, with the chart, the series and its 25 points.
    const std::string text = ComponentToText(source);
    source->Free();
    ASSERT_NE(text.find("Pages.Current = 3"), std::string::npos) << text;

    struct Case {
        const char* what;
        std::string from, to;
        int current;
    };
    // The series' 25 points are read with the description, so there are 3 pages. A page of 9 is
    // held to 3 and -2 to 1, which shows the page is clamped against the points read.
    const Case cases[] = {
        {"the page as written", "", "", 3},
        {"a page beyond the last is the last", "Pages.Current = 3", "Pages.Current = 9", 3},
        {"a page before the first is the first", "Pages.Current = 3", "Pages.Current = -2", 1},
    };
    for (const Case& c : cases) {
        std::string description = text;
        // An empty from leaves the description as written.
        if (!c.from.empty())
            description.replace(description.find(c.from), c.from.size(), c.to);
        auto* read = new TForm(nullptr);
        ReadComponentDescription(ObjectTextToBinary(description), read);
        // The cast is null if Chart1 is missing or of another class, which the assert below
        // catches.
        auto* readChart = dynamic_cast<TTestAxisPanel*>(read->FindComponent("Chart1"));
        ASSERT_NE(readChart, nullptr) << c.what;
        ASSERT_EQ(readChart->SeriesCount(), 1) << c.what;
        EXPECT_EQ(readChart->Pages()->PageCount(), 3) << c.what;
        EXPECT_EQ(readChart->Pages()->Current(), c.current) << c.what;
        read->Free();
    }
    UnRegisterClasses({TTestAxisPanel::StaticClass(), TStraightLineSeries::StaticClass()});
}

// SetParentChart moves a tool from one chart's tool list to the other's, and nullptr takes it out
// of both. Freeing a tool takes it out of its chart.
TEST_F(ToolsAndPages, ToolsFollowTheirChart) {
    TTestAxisPanel* first = MakePanel();
    TTestAxisPanel* second = MakePanel();
    auto* tool = new TLogTool(form);
    tool->SetParentChart(first);
    EXPECT_EQ(first->Tools()->IndexOf(tool), 0);
    tool->SetParentChart(second);
    EXPECT_EQ(first->Tools()->Count(), 0);
    EXPECT_EQ(second->Tools()->IndexOf(tool), 0);
    tool->SetParentChart(nullptr);
    EXPECT_EQ(second->Tools()->Count(), 0);
    tool->SetParentChart(first);
    tool->Free();
    EXPECT_EQ(first->Tools()->Count(), 0);
    // A chart freed with its tools.
    auto* kept = new TLogTool(form);
    kept->SetName("Kept");
    kept->SetParentChart(second);
    second->Free();
    // Kept is owned by the form, yet it is gone from it: freeing the chart freed its tools.
    EXPECT_EQ(form->FindComponent("Kept"), nullptr);
}

// The tool's axes follow its series, so moving the series to the right axis changes VertAxisOf.
// Freeing the series clears the tool's Series.
TEST_F(ToolsAndPages, ASeriesToolLosesItsSeriesWhenTheSeriesGoes) {
    TTestAxisPanel* panel = MakePanel();
    TStraightLineSeries* series = AddSeries(panel, Points(3));
    auto* tool = new TTestSeriesTool(form);
    tool->SetParentChart(panel);
    tool->SetSeries(series);
    EXPECT_EQ(tool->HorizAxisOf(), panel->BottomAxis());
    series->SetVertAxis(aRightAxis);
    EXPECT_EQ(tool->VertAxisOf(), panel->RightAxis());
    series->Free();
    EXPECT_EQ(tool->Series(), nullptr);
    // Without a series: the top axis when only it has series bound to it.
    EXPECT_EQ(tool->HorizAxisOf(), panel->BottomAxis());
    AddSeries(panel, Points(3))->SetHorizAxis(aTopAxis);
    EXPECT_EQ(tool->HorizAxisOf(), panel->TopAxis());
    // The new series keeps the default left vertical axis.
    EXPECT_EQ(tool->VertAxisOf(), panel->LeftAxis());
    EXPECT_EQ(tool->EditorClassName(), "TSeriesToolEditor");
}

// The six standard axes come first, so the first custom axis has index 6, which the tool writes as
// AxisID. SetAxis also makes the axis's chart the tool's parent.
TEST_F(ToolsAndPages, AnAxisToolStoresItsAxisByIndex) {
    RegisterClasses({TTestAxisPanel::StaticClass(), TTestAxisTool::StaticClass()});
    auto* source = new TForm(nullptr);
    source->SetName("Form1");
    auto* chart = new TTestAxisPanel(source);
    chart->SetName("Chart1");
    chart->SetParent(source);
    auto* custom = new TChartAxis(chart->CustomAxes());
    ASSERT_EQ(chart->Axes()->IndexOf(custom), 6);
    auto* tool = new TTestAxisTool(source);
    tool->SetName("Tool1");
    tool->SetAxis(custom);
    EXPECT_EQ(tool->ParentChart(), chart);
    EXPECT_EQ(chart->Tools()->IndexOf(tool), 0);
    EXPECT_EQ(tool->EditorClassName(), "TAxisToolEditor");
    const std::string text = ComponentToText(source);
    source->Free();
    ASSERT_NE(text.find("AxisID = 6"), std::string::npos) << text;

    struct Case {
        const char* what;
        std::string from, to;
        int expectIndex; // -1: no axis
    };
    const Case cases[] = {
        {"round trip", "AxisID = 6", "AxisID = 6", 6},
        {"an index beyond the axes", "AxisID = 6", "AxisID = 9", -1},
        {"a negative index", "AxisID = 6", "AxisID = -4", -1},
    };
    for (const Case& c : cases) {
        std::string description = text;
        // Every case's from text is present; the round trip replaces it with itself.
        description.replace(description.find(c.from), c.from.size(), c.to);
        auto* read = new TForm(nullptr);
        ReadComponentDescription(ObjectTextToBinary(description), read);
        auto* readChart = dynamic_cast<TTestAxisPanel*>(read->FindComponent("Chart1"));
        auto* readTool = dynamic_cast<TTestAxisTool*>(read->FindComponent("Tool1"));
        ASSERT_NE(readChart, nullptr) << c.what << description;
        ASSERT_NE(readTool, nullptr) << c.what << description;
        ASSERT_EQ(readChart->Axes()->Count(), 7) << c.what;
        // An index outside 0..6 reads back as no axis, while the chart keeps its 7 axes.
        if (c.expectIndex < 0)
            EXPECT_EQ(readTool->Axis(), nullptr) << c.what;
        else
            EXPECT_EQ(readTool->Axis(), readChart->Axes()->Items(c.expectIndex)) << c.what;
        read->Free();
    }
    UnRegisterClasses({TTestAxisPanel::StaticClass(), TTestAxisTool::StaticClass()});
}

// Deleting the custom axis clears both the axis and the parent chart of the tool on it, leaves the
// tool on the left axis alone, and brings the axes back to 6.
TEST_F(ToolsAndPages, AnAxisToolLetsGoOfAnAxisThatIsFreed) {
    TTestAxisPanel* panel = MakePanel();
    auto* custom = new TChartAxis(panel->CustomAxes());
    auto* onCustom = new TTestAxisTool(form);
    onCustom->SetAxis(custom);
    auto* onLeft = new TTestAxisTool(form);
    onLeft->SetAxis(panel->LeftAxis());
    ASSERT_EQ(panel->Tools()->Count(), 2);
    delete custom;
    EXPECT_EQ(onCustom->Axis(), nullptr);
    EXPECT_EQ(onCustom->ParentChart(), nullptr);
    EXPECT_EQ(onLeft->Axis(), panel->LeftAxis());
    EXPECT_EQ(panel->Axes()->Count(), 6);
    // The chart going frees its tools; those on its axes first let go of them.
    panel->Free();
    EXPECT_EQ(onCustom->Axis(), nullptr);
    // onCustom left the chart's tools when its axis went, so freeing the chart did not free it.
    onCustom->Free();
}

// Tools that nothing else owns live as long as their chart: those on its axes too, which let go
// of their axes as the chart goes and are freed with it.
TEST_F(ToolsAndPages, AChartFreesTheToolsOnItsAxesWithTheOthers) {
    // No owner, so only the chart can free these; each destructor adds one to the counter.
    struct TCountedTool : TTestAxisTool {
        explicit TCountedTool(int& freed) : TTestAxisTool(nullptr), freed_(freed) {}
        ~TCountedTool() override { ++freed_; }
        int& freed_;
    };
    TTestAxisPanel* panel = MakePanel();
    auto* custom = new TChartAxis(panel->CustomAxes());
    int freed = 0;
    // Covers a tool with no axis, one on a standard axis and one on a custom axis; all three must
    // go with the chart.
    for (TChartAxis* axis : {static_cast<TChartAxis*>(nullptr), panel->LeftAxis(), custom}) {
        auto* tool = new TCountedTool(freed);
        tool->SetParentChart(panel);
        tool->SetAxis(axis);
    }
    ASSERT_EQ(panel->Tools()->Count(), 3);
    panel->Free();
    EXPECT_EQ(freed, 3);
}

// HitTestSeries asks every active series PointAt and returns true when any answers a point (0 or
// more). OnMouseEnter fires only for the series that answered.
TEST_F(ToolsAndPages, EverySeriesIsAskedAboutTheMouseAndToolsHearItLeave) {
    TTestAxisPanel* panel = MakePanel();
    TStraightLineSeries* under = AddSeries(panel, Points(3));
    TStraightLineSeries* last = AddSeries(panel, Points(3));
    TStraightLineSeries* off = AddSeries(panel, Points(3));
    std::vector<std::string> entered;
    for (TStraightLineSeries* s : {under, last, off})
        s->OnMouseEnter = [&entered, s](TObject*) { entered.push_back(s->Name()); };
    // Named after the handler was set; the handler reads the name when it runs, so it logs
    // "Under".
    under->SetName("Under");
    under->pointUnderMouse = 1;
    off->SetActive(false);
    off->pointUnderMouse = 0;
    EXPECT_TRUE(panel->HitTestSeries(10, 10));
    // The answer of the first does not stop the others being asked; inactive ones are not.
    EXPECT_EQ(under->pointQuestions, 1);
    EXPECT_EQ(last->pointQuestions, 1);
    EXPECT_EQ(off->pointQuestions, 0);
    EXPECT_EQ(entered, (std::vector<std::string>{"Under"}));
    under->pointUnderMouse = -1;
    // With no series answering a point, the hit test is false.
    EXPECT_FALSE(panel->HitTestSeries(10, 10));

    auto* tool = new TLogTool(form);
    tool->log = &panel->log;
    tool->SetParentChart(panel);
    // An enter comes first so that the leave follows it; the log is cleared so that only what the
    // leave causes is checked.
    QEnterEvent enter(QPointF(80, 65), QPointF(80, 65), QPointF(80, 65));
    QApplication::sendEvent(panel->Handle(), &enter);
    panel->log.clear();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel->Handle(), &leave);
    EXPECT_EQ(panel->log, (TEventLog{"ctkMouseLeave"}));
    // The handlers capture the local entered vector, so they are cleared before the test returns.
    for (TStraightLineSeries* s : {under, last, off})
        s->OnMouseEnter = nullptr;
}
