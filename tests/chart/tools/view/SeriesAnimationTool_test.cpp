/*
 * Checks how the series animation tool moves a seven-point line series from a start value toward
 * its own values in steps, and how it puts those values back afterwards. The fixture builds the
 * series and the tool. Its OnStep handler records each step number, a copy of the values and the
 * Backward flag, and then calls the test's optional onStep hook, so a test can stop, fail, free or
 * switch things in the middle of a run. Snapshots line up with the recorded steps by index. The
 * tests then check the recorded sequence, the OnStart and OnStop counts, the restored values and
 * an update depth of zero.
 */
#include "chart/core/ChartValueList.h"
#include "chart/tools/SeriesAnimationTool.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<double>;

class SeriesAnimationTest : public tooltest::ToolChartFixture {
protected:
    void SetUp() override {
        ToolChartFixture::SetUp();
        series = AddSeries({{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 60}, {6, 70}});
        tool = new TSeriesAnimationTool(form);
        tool->SetParentChart(chart);
        tool->SetSeries(series);
        tool->OnStart = [this](TObject*) { ++starts; };
        tool->OnStop = [this](TObject*) { ++stops; };
        tool->OnStep = [this](TSeriesAnimationTool*, int step) { Record(step); };
    }
    // Reads the mandatory value list point by point, so it shows what the animation has written at
    // the moment of the call.
    Values Current() const {
        Values values;
        for (int i = 0; i < series->Count(); ++i)
            values.push_back(series->MandatoryValueList()->ValueAt(i));
        return values;
    }
    // Runs the hook last, so the snapshot holds the values this step drew before the hook acts on
    // anything.
    void Record(int step) {
        steps.push_back(step);
        snapshots.push_back(Current());
        backward.push_back(tool->Backward());
        if (onStep)
            onStep(step);
    }

    TLineSeries* series = nullptr;
    TSeriesAnimationTool* tool = nullptr;
    int starts = 0;
    int stops = 0;
    std::vector<int> steps;
    std::vector<Values> snapshots;
    std::vector<bool> backward;
    // Empty by default; tests set it to act at a chosen step.
    std::function<void(int)> onStep;
};

// The values the fixture series holds before any run, which every run must give back.
const Values kOriginal{10, 20, 30, 40, 50, 60, 70};

TEST_F(SeriesAnimationTest, GroupsOfThreeGrowOneAfterTheOtherFromTheLowestValue) {
    tool->SetSteps(4);
    tool->SetDrawEvery(3);
    EXPECT_TRUE(tool->Stopped());
    tool->Execute();
    // 7 points in groups of 3, 3 and 1, each in steps 0 to 4.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
    // With Steps 4 and the lowest value 10 as start, step k of a group sets each value to 10 + (v
    // - 10) * k / 4, and points of later groups wait at 10. For example, snapshot 1 turns 20 into
    // 12.5, snapshot 7 is group two at step 2 (40 becomes 25), and snapshot 13 is the last group
    // at step 3 (70 becomes 55).
    EXPECT_EQ(snapshots[0], (Values{10, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(snapshots[1], (Values{10, 12.5, 15, 10, 10, 10, 10}));
    EXPECT_EQ(snapshots[4], (Values{10, 20, 30, 10, 10, 10, 10}));
    EXPECT_EQ(snapshots[7], (Values{10, 20, 30, 25, 30, 35, 10}));
    EXPECT_EQ(snapshots[13], (Values{10, 20, 30, 40, 50, 60, 55}));
    EXPECT_EQ(Current(), kOriginal);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(tool->Stopped());
    EXPECT_EQ(series->UpdateDepth(), 0);
}

// OnStop comes before the series leaves its update state; a handler that raises or frees the
// tool there still leaves the series with its values and out of its update state.
TEST_F(SeriesAnimationTest, OnStopFiresWhileTheSeriesIsStillBeingUpdated) {
    tool->SetSteps(2);
    int depthAtStop = -1;
    tool->OnStop = [&](TObject*) { depthAtStop = series->UpdateDepth(); };
    tool->Execute();
    EXPECT_EQ(depthAtStop, 1);
    EXPECT_EQ(series->UpdateDepth(), 0);

    // An exception from OnStop reaches the caller, and the series must still be restored.
    tool->OnStop = [](TObject*) { throw std::runtime_error("stop failed"); };
    EXPECT_THROW(tool->Execute(), std::runtime_error);
    EXPECT_EQ(Current(), kOriginal);
    EXPECT_EQ(series->UpdateDepth(), 0);

    tool->OnStop = [this](TObject*) {
        // Nothing of the handler is touched once the tool (and with it the handler) is gone.
        TSeriesAnimationTool* doomed = std::exchange(tool, nullptr);
        doomed->Free();
    };
    tool->Execute();
    EXPECT_EQ(tool, nullptr);
    EXPECT_EQ(Current(), kOriginal);
    EXPECT_EQ(series->UpdateDepth(), 0);
}

TEST_F(SeriesAnimationTest, AllPointsAtOnceFromAStartValue) {
    tool->SetSteps(2);
    tool->SetStartAtMin(false);
    tool->SetStartValue(100);
    tool->Execute();
    ASSERT_EQ(steps, (std::vector<int>{0, 1, 2}));
    // All seven points move together; step 1 of 2 is halfway from 100, so 10 becomes 55 and 70
    // becomes 85.
    EXPECT_EQ(snapshots[0], Values(7, 100));
    EXPECT_EQ(snapshots[1], (Values{55, 60, 65, 70, 75, 80, 85}));
    EXPECT_EQ(snapshots[2], kOriginal);
}

// The settings keep what is set; the run reads them: Steps 0 runs as one step (no division by
// nothing), Steps below 0 and DrawEvery below 0 run no step, a Delay below 0 waits for nothing.
TEST_F(SeriesAnimationTest, SettingsKeepWhatIsSetAndTheRunReadsThem) {
    struct Case {
        const char* what;
        int steps, drawEvery, delay;
        std::vector<int> runSteps;
    } const cases[] = {
        {"no steps", 0, 0, 0, {0, 1}},
        {"negative steps", -3, 0, 0, {}},
        {"negative groups", 2, -2, 0, {}},
        {"negative delay", 1, 0, -5, {0, 1}},
    };
    for (const Case& c : cases) {
        // Only steps and snapshots are reset between cases; the Backward record is not checked
        // here.
        steps.clear();
        snapshots.clear();
        tool->SetSteps(c.steps);
        tool->SetDrawEvery(c.drawEvery);
        tool->SetDelay(c.delay);
        EXPECT_EQ(tool->Steps(), c.steps) << c.what;
        EXPECT_EQ(tool->DrawEvery(), c.drawEvery) << c.what;
        EXPECT_EQ(tool->Delay(), c.delay) << c.what;
        tool->Execute();
        EXPECT_EQ(steps, c.runSteps) << c.what;
        for (const Values& values : snapshots)
            for (double v : values)
                EXPECT_TRUE(std::isfinite(v)) << c.what;
        if (!snapshots.empty()) {
            EXPECT_EQ(snapshots.back(), kOriginal) << c.what;
        }
        EXPECT_EQ(Current(), kOriginal) << c.what;
        EXPECT_TRUE(tool->Stopped()) << c.what;
        EXPECT_EQ(series->UpdateDepth(), 0) << c.what;
    }
}

TEST_F(SeriesAnimationTest, StopDuringAStepEndsTheRunWithTheValuesBack) {
    tool->SetSteps(4);
    tool->SetDrawEvery(3);
    onStep = [this](int step) {
        // The eighth recorded step is the second group's step 2 (five steps for the first group,
        // then 0, 1, 2), so Stop lands in the middle of a group.
        if (steps.size() == 8) {
            EXPECT_EQ(step, 2);
            tool->Stop();
            EXPECT_TRUE(tool->Stopped());
            EXPECT_EQ(stops, 1);
        }
    };
    tool->Execute();
    EXPECT_EQ(steps.size(), 8u);
    EXPECT_EQ(Current(), kOriginal);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(series->UpdateDepth(), 0);
}

TEST_F(SeriesAnimationTest, LoopsRepeatUntilStopAndACircularOneShrinksEverySecondPass) {
    struct LoopCase {
        TSeriesAnimationLoop Loop;
        Values SecondPassMiddle;
    };
    // Snapshot 4 is step 1 of the second pass. One-way grows again from 10, so 70 becomes 40,
    // while circular runs toward 0 and halves each value.
    const LoopCase cases[] = {{salOneWay, {10, 15, 20, 25, 30, 35, 40}},
                              {salCircular, {5, 10, 15, 20, 25, 30, 35}}};
    for (const LoopCase& c : cases) {
        steps.clear();
        snapshots.clear();
        backward.clear();
        tool->SetLoop(c.Loop);
        tool->SetSteps(2);
        onStep = [this](int) {
            // Loops repeat until Stop, so the eighth step, pass three's step 1, ends the run.
            if (steps.size() == 8)
                tool->Stop();
        };
        tool->Execute();
        ASSERT_EQ(steps, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
        EXPECT_EQ(backward, (std::vector<bool>{true, true, true, false, false, false, true, true}));
        EXPECT_EQ(snapshots[4], c.SecondPassMiddle);
        EXPECT_EQ(Current(), kOriginal);
    }
    // The circular loop's shrinking pass ends at nothing.
    EXPECT_EQ(snapshots[5], Values(7, 0));
}

TEST_F(SeriesAnimationTest, ExecuteWhileRunningOrWithoutASeriesDoesNothing) {
    tool->SetSteps(2);
    // A nested Execute from inside a step; the recorded steps and single start show the run went
    // on unchanged.
    onStep = [this](int) { tool->Execute(); };
    tool->Execute();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);

    // With no series, Execute raises no start event.
    tool->SetSeries(nullptr);
    tool->Execute();
    EXPECT_EQ(starts, 1);
}

TEST_F(SeriesAnimationTest, AFailingStepLeavesTheSeriesAsItWas) {
    tool->SetSteps(4);
    onStep = [](int step) {
        if (step == 2)
            throw std::runtime_error("step failed");
    };
    EXPECT_THROW(tool->Execute(), std::runtime_error);
    EXPECT_EQ(Current(), kOriginal);
    EXPECT_EQ(series->UpdateDepth(), 0);
    EXPECT_TRUE(tool->Stopped());
    EXPECT_EQ(stops, 1);
    // And it runs again.
    onStep = nullptr;
    // A second run proves the failed one left the tool stopped and ready.
    tool->Execute();
    EXPECT_EQ(starts, 2);
}

TEST_F(SeriesAnimationTest, TheSeriesFreedDuringARunEndsItQuietly) {
    tool->SetSteps(4);
    // A circular loop would run on, so only the freed series ends this run.
    tool->SetLoop(salCircular);
    onStep = [this](int step) {
        if (step == 1)
            series->Free();
    };
    tool->Execute();
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(tool->Series(), nullptr);
    EXPECT_TRUE(tool->Stopped());
    EXPECT_EQ(stops, 1);
    // The series is gone, so the fixture no longer holds its pointer.
    series = nullptr;
}

TEST_F(SeriesAnimationTest, TheToolFreedDuringARunGivesTheSeriesItsValuesBack) {
    tool->SetSteps(4);
    // Replaces the fixture's handler, so Record, which reads the tool, is not called after the
    // free.
    tool->OnStep = [this](TSeriesAnimationTool*, int step) {
        if (step == 1)
            tool->Free();
    };
    tool->Execute();
    // The tool freed itself, so the fixture drops its pointer.
    tool = nullptr;
    EXPECT_EQ(Current(), kOriginal);
    EXPECT_EQ(series->UpdateDepth(), 0);
}

TEST_F(SeriesAnimationTest, ASwitchToAnotherSeriesGivesTheFirstItsValuesBack) {
    TLineSeries* other = AddSeries({{0, 1}, {1, 2}});
    tool->SetSteps(4);
    onStep = [this, other](int step) {
        if (step == 1)
            tool->SetSeries(other);
    };
    tool->Execute();
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(Current(), kOriginal);
    EXPECT_EQ(series->UpdateDepth(), 0);
    EXPECT_EQ(other->UpdateDepth(), 0);
    EXPECT_EQ(stops, 1);
}

TEST_F(SeriesAnimationTest, EachStepLastsAtLeastTheDelayByTheToolsClock) {
    std::uint32_t now = 1000;
    int reads = 0;
    // Each clock read returns the count and then advances it by one millisecond. Waiting 2 ms from
    // a first read t therefore takes at least the reads t, t + 1 and t + 2.
    tool->SetTicks([&] {
        ++reads;
        return now++;
    });
    tool->SetDelay(2);
    tool->SetSteps(1);
    tool->Execute();
    // Four repaints (the start, two steps, the end), each reading the clock until 2 ms passed,
    // and not spinning on it.
    EXPECT_GE(reads, 12);
    EXPECT_LT(reads, 100);
    EXPECT_GE(now - 1000, 8u);
    EXPECT_EQ(Current(), kOriginal);
}

} // namespace
