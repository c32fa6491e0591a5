// The power page in the program: connected to a simulated unit and left alone for ten minutes of
// its fast clock, the idle poll reads the supply voltage every 20 s and the chart takes each
// reading while the program's memory stays flat after the first minute; the engine state and the
// range marks across a connection; the whole chart at the window's sizes.

#include "app/mainwin/FormMain.h"
#include "app/pages/power/FormPower.h"
#include "chart/control/Chart.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ScrollBox.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/ResidentMemory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace mwtest;

TEST(MainWindowPower, TenMinutesOfIdlePollingFeedTheChartWithMemoryFlat) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().Access([](TSimUnit& unit, TSimModem*) {
        unit.SetSupplySeries({"04B0", "04C4", "04D8", "0500", "0514"});
    });
    ASSERT_TRUE(rig.Connect());
    auto* power = dynamic_cast<TformPower*>(rig.Page("TformPower"));
    ASSERT_NE(power, nullptr);
    rig.Sim().ClearRecords();
    const int pointsAtConnect = power->VoltageSeries()->Count();

    // A simulated minute is six seconds of the wall clock.
    const int minuteMs = 60 * 1000 / TFastClock::Factor;
    PumpUntil([] { return false; }, minuteMs);
    const long afterFirstMinute = apptest::ResidentBytes();
    PumpUntil([] { return false; }, 9 * minuteMs);
    const long growth = apptest::ResidentBytes() - afterFirstMinute;

    const auto requests = [&] {
        const std::vector<std::string> lines = rig.Sim().UnitLines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("+cursupp", 0) == 0;
        });
    };
    const auto readings = requests();
    // A reading each 21 to 24 s of the program's clock.
    EXPECT_GE(readings, 24);
    EXPECT_LE(readings, 29);
    // Each reading the unit answered is a point on the chart. They are compared once none is in
    // flight: the unit refuses the readings from now on, and once it has been asked for one
    // more, the reading before it has been drawn (the poll draws before it asks again).
    TUnitFaults refusing;
    refusing.RefuseKeyword = "cursupp";
    rig.Sim().SetFaults(refusing);
    const auto asked = requests();
    ASSERT_TRUE(PumpUntil([&] { return requests() > asked; }, 2 * minuteMs));
    const std::string replies = rig.Sim().ToPc();
    long answered = 0;
    for (size_t at = replies.find("cursupp>"); at != std::string::npos;
         at = replies.find("cursupp>", at + 1))
        ++answered;
    EXPECT_GE(answered, 24);
    EXPECT_EQ(power->VoltageSeries()->Count() - pointsAtConnect, answered);
    // One threshold line across the window.
    EXPECT_EQ(power->ThresholdSeries()->Count(), 2);
    if (apptest::ResidentMemoryTellsLeaks()) {
        EXPECT_LT(growth, 1L << 20) << "grew by " << growth << " bytes over nine minutes";
    }
    std::printf("resident memory grew by %ld bytes over minutes 1 to 10 (%ld readings)\n", growth,
                static_cast<long>(readings));
    rig.Quit();
}

// At the window's default size and above, the power page shows its whole chart, its time labels
// included, without scrolling; a smaller window scrolls the page instead of cutting it.
TEST(MainWindowPower, TheWholeChartShowsFromTheDefaultSizeUp) {
    TWindowRig rig;
    rig.Start();
    auto* power = dynamic_cast<TformPower*>(rig.Page("TformPower"));
    ASSERT_NE(power, nullptr);
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    struct Size {
        int width, height;
        bool fits;
    };
    for (const Size size : {Size{1024, 768, true}, Size{1280, 1024, true}, Size{800, 500, false}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        rig.Main()->SetBounds(0, 0, size.width, size.height);
        rig.Main()->ShowPage(power);
        Application->ProcessMessages();
        auto* area = static_cast<QScrollArea*>(power->ScrollBox1()->Handle());
        QWidget* chart = power->Chart()->Handle();
        const QRect shown(chart->mapTo(area->viewport(), QPoint(0, 0)), chart->size());
        EXPECT_EQ(area->viewport()->rect().contains(shown), size.fits)
            << "chart at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
            << shown.height() << " in a view of " << area->viewport()->width() << "x"
            << area->viewport()->height();
        EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, !size.fits);
        const std::string file = std::string(Q4_BINARY_DIR "/app-snapshots/main-window-power-") +
                                 std::to_string(size.width) + "x" + std::to_string(size.height) +
                                 ".png";
        EXPECT_FALSE(SaveSnapshot(rig.Main()->Handle()->grab().toImage(), file).empty());
    }
}

// The engine's group says nothing until the first supply reading, then its picture and its text
// agree. When the connection ends, the threshold and the period the unit holds outside their
// ranges keep their marks with their hints, while every other label goes back to black.
TEST(MainWindowPower, EngineStateAndRangeMarksAcrossAConnection) {
    TWindowRig rig;
    rig.Start();
    auto* power = dynamic_cast<TformPower*>(rig.Page("TformPower"));
    ASSERT_NE(power, nullptr);
    const auto engine = [&] {
        return std::string(rig.Control(power, "imEngineOn")->Visible() ? "on " : "") +
               (rig.Control(power, "imEngineOff")->Visible() ? "off " : "") +
               dynamic_cast<TLabel*>(rig.Control(power, "Label6"))->Caption();
    };
    const auto mark = [&](const char* name) {
        auto* label = rig.Control(power, name);
        const TColor colour = label->Font()->Color();
        return std::string(colour == clRed    ? "red"
                           : colour == clBlue ? "blue"
                                              : "black") +
               (label->Hint().empty() ? "" : " + hint");
    };
    EXPECT_EQ(engine(), "");
    rig.Sim().SetValue("edgeign", "0A5A");   // 26,50 V
    rig.Sim().SetValue("periodgs1", "005A"); // 01:30, below 2 hours
    rig.Sim().Access([](TSimUnit& unit, TSimModem*) { unit.SetSupplySeries({"04B0"}); });
    ASSERT_TRUE(rig.Connect());
    apptest::Messages().clear();
    rig.ClickTool("tbtnReadAll");
    ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 30000));
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 5000));
    EXPECT_EQ(engine(), "off Двигатель выключен"); // 12,00 V against 26,50 V
    // An idle poll may be reading the threshold as the run ends: its outcome is marked a moment
    // before the page marks the value's range again, so the label is looked at once it settled.
    PumpUntil([&] { return mark("lbetEdgeign") == "red + hint"; }, 5000);
    EXPECT_EQ(mark("lbetEdgeign"), "red + hint");
    EXPECT_EQ(mark("lbPerGPRS"), "red + hint");
    EXPECT_EQ(mark("lbPerGPS"), "blue");

    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(PumpUntil(
        [&] { return rig.ToolEnabled("tbtnConnect") && rig.Main()->Connection() == nullptr; },
        10000));
    EXPECT_EQ(mark("lbetEdgeign"), "red + hint");
    EXPECT_EQ(mark("lbPerGPRS"), "red + hint");
    EXPECT_EQ(mark("lbPerGPS"), "black");
    EXPECT_EQ(mark("lbetCursupp"), "black");
    EXPECT_EQ(engine(), "off Двигатель выключен");
}
