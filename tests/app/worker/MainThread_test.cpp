// The worker thread against a controller that records what it is asked: the connect sequence
// and its hand-overs, one run per command code, idling, stopping, failures, and a stop while the
// thread waits in a hand-over.

#include "app/worker/ControllerCommands.h"
#include "app/worker/MainThread.h"

#include "device/WorkerClock.h"
#include "platform/rtl/Threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Time that moves only when the thread sleeps on it, so passes cost no real time.
class TVirtualClock : public TWorkerClock {
public:
    // Reads atomically because the worker thread's Sleep moves the count while the test thread
    // polls Ticks() to wait for a number of virtual milliseconds to pass.
    uint32_t Ticks() override { return ticks_.load(); }
    // Moves the count by the full `ms` but yields only 100 microseconds of real time, so a test
    // that waits for 2000 or 3000 virtual milliseconds finishes quickly while the worker still
    // gets through real passes.
    void Sleep(uint32_t ms) override {
        ticks_ += ms;
        std::this_thread::sleep_for(100us);
    }

private:
    // Starts at 0 for each test; it moves only through Sleep, so a virtual count that keeps rising
    // shows the worker is still passing through its loop.
    std::atomic<uint32_t> ticks_{0};
};

// Records the name of each operation the thread asks for, in order and under a mutex. It can be
// told to make one named operation throw, and it notes whether any hand-over ran off the main
// thread.
class TRecordingController : public TControllerCommands {
public:
    // What Connect returns; the failure test sets it false so that the connect sequence fails.
    bool connectResult = true;
    // A recorded call whose name equals this throws after it is recorded, so the call list still
    // ends with the failing operation.
    std::string raiseIn; // the operation that raises
    // Set inside Connect just before it returns; the deadlock test spins on it to know the thread
    // has reached the hand-overs.
    std::atomic<bool> connectDone{false};
    // What Connected() reports; one failure case sets it false to show the exit path skips
    // Disconnect for a controller that is already down.
    std::atomic<bool> connected{true};

    bool Connect() override {
        Record("Connect");
        connectDone = true;
        return connectResult;
    }
    void Disconnect() override { Record("Disconnect"); }
    bool Connected() const override { return connected; }
    // AdaptToFirmware, ClearUpdateState and OfferUpdate go through RecordOnUi, because these three
    // are the hand-overs that must run on the main thread.
    void AdaptToFirmware() override { RecordOnUi("AdaptToFirmware"); }
    void ClearUpdateState() override { RecordOnUi("ClearUpdateState"); }
    void OfferUpdate() override {
        RecordOnUi("OfferUpdate");
        // Lets a test act from inside the last hand-over, before the thread has reached its
        // command loop.
        if (duringOfferUpdate)
            duringOfferUpdate();
    }
    std::function<void()> duringOfferUpdate;
    void Cancel() override { Record("Cancel"); }
    void StopRun() override { Record("StopRun"); }
    // Records the error text as well, e.g. "EndedBy WriteAll failed" when WriteAll is the
    // operation set to raise.
    void EndedBy(const std::exception& error) override {
        Record(std::string("EndedBy ") + error.what());
    }
    // Counted rather than recorded, so idle polls never show up in the call lists that the tests
    // compare exactly; the counter is atomic because the worker increments it.
    void IdlePoll() override { ++idlePolls; }
    void ReadPage() override { Record("ReadPage"); }
    void WritePage() override { Record("WritePage"); }
    // The duringReadAll hook lets a test write a new command code while ReadAll is still running.
    void ReadAll() override {
        Record("ReadAll");
        if (duringReadAll)
            duringReadAll();
    }
    std::function<void()> duringReadAll;
    void WriteAll() override { Record("WriteAll"); }
    void EraseHistory() override { Record("EraseHistory"); }
    void HistoryPointer() override { Record("HistoryPointer"); }
    void ResetEventFlags() override { Record("ResetEventFlags"); }
    void SaveAlmanac() override { Record("SaveAlmanac"); }
    void LoadAlmanac() override { Record("LoadAlmanac"); }
    void HistoryForward() override { Record("HistoryForward"); }
    void HistoryBack() override { Record("HistoryBack"); }
    void ApplySleepMode() override { Record("ApplySleepMode"); }
    void ApplyAntiTheft() override { Record("ApplyAntiTheft"); }

    // Returns a copy taken under the lock, so the test thread can inspect it while the worker
    // keeps appending.
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    // Waits (running hand-overs) until `call` was recorded `times` times.
    bool WaitForCall(const std::string& call, int times = 1) {
        // Waits up to 5 s of real time and returns false on timeout, so the assertion fails
        // instead of the test hanging.
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            // Runs the hand-overs the worker has queued for the main thread. Without this, a
            // worker blocked in a hand-over would never record the call being waited for.
            CheckSynchronize(5);
            int n = 0;
            // The bool adds as 0 or 1, so n counts the exact matches.
            for (const std::string& c : Calls())
                n += c == call;
            if (n >= times)
                return true;
        }
        return false;
    }
    // Waits (running hand-overs) until the thread polls from its command loop.
    bool WaitForLoop() {
        // OfferUpdate is the last step of ConnectSteps, so once it is recorded the connect
        // sequence is done. Waiting for an idle poll then shows the thread has reached its command
        // loop; this second wait runs no hand-overs.
        if (!WaitForCall("OfferUpdate"))
            return false;
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (idlePolls == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        return idlePolls > 0;
    }
    // Atomic because the worker increments it while the test thread reads it.
    std::atomic<int> idlePolls{0};
    // Starts true; any hand-over seen off the main thread clears it for good, and the tests expect
    // it to stay true.
    std::atomic<bool> handOversOnUi{true};

private:
    void Record(const std::string& call) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back(call);
        }
        // Throws after the lock's scope has closed, so the exception never leaves with the mutex
        // held.
        if (call == raiseIn)
            throw std::runtime_error(call + " failed");
    }
    void RecordOnUi(const std::string& call) {
        // Only clears the flag; the call is still recorded, so the sequence checks stay
        // meaningful.
        if (!IsMainThread())
            handOversOnUi = false;
        Record(call);
    }
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

// The calls of a successful connect in their required order: Connect on the worker, then the three
// hand-overs.
const std::vector<std::string> ConnectSteps = {"Connect", "AdaptToFirmware", "ClearUpdateState",
                                               "OfferUpdate"};

} // namespace

TEST(MainThreadTest, EachCommandCodeRunsItsOperationOnceAndTheByteGoesBackToIdle) {
    // std::map walks the codes in ascending order, and the expected list is later built from the
    // same map, so the commands and the expected calls line up.
    const std::map<uint8_t, std::string> codes = {{cmdReadPage, "ReadPage"},
                                                  {cmdWritePage, "WritePage"},
                                                  {cmdReadAll, "ReadAll"},
                                                  {cmdWriteAll, "WriteAll"},
                                                  {cmdEraseHistory, "EraseHistory"},
                                                  {cmdHistoryPointer, "HistoryPointer"},
                                                  {cmdResetFlags, "ResetEventFlags"},
                                                  {cmdSaveAlmanac, "SaveAlmanac"},
                                                  {cmdLoadAlmanac, "LoadAlmanac"},
                                                  {cmdHistoryForward, "HistoryForward"},
                                                  {cmdHistoryBack, "HistoryBack"},
                                                  {cmdSetSleepMode, "ApplySleepMode"},
                                                  {cmdSetAntiTheft, "ApplyAntiTheft"}};
    TRecordingController controller;
    TVirtualClock clock;
    TMainThread thread(controller, clock);
    thread.Start();
    // Commands are written only once the thread is in its loop, so none is taken up by the connect
    // sequence.
    ASSERT_TRUE(controller.WaitForLoop());
    for (const auto& [code, call] : codes) {
        thread.SetCommand(code);
        ASSERT_TRUE(controller.WaitForCall(call)) << call;
        // The byte is back to idle and the operation ran once, also after further passes.
        const int polls = controller.idlePolls;
        while (controller.idlePolls < polls + 3)
            std::this_thread::sleep_for(1ms);
        EXPECT_EQ(thread.Command(), cmdIdle) << call;
    }
    thread.Stop();
    thread.WaitFor();
    // After the connect steps come the operations once each in code order; Stop then adds Cancel
    // before Disconnect.
    std::vector<std::string> expected = ConnectSteps;
    for (const auto& [code, call] : codes)
        expected.push_back(call);
    expected.insert(expected.end(), {"Cancel", "Disconnect"});
    EXPECT_EQ(controller.Calls(), expected);
    EXPECT_TRUE(controller.handOversOnUi);
    EXPECT_GT(controller.idlePolls, 0);
}

TEST(MainThreadTest, AnUnknownCodeIdlesWithoutPollingUntilAListedOneArrives) {
    TRecordingController controller;
    TVirtualClock clock;
    TMainThread thread(controller, clock);
    thread.Start();
    ASSERT_TRUE(controller.WaitForLoop());
    // A code that is not among the commands the thread knows: it must neither run anything nor
    // poll, and it must leave the byte as it is.
    thread.SetCommand(7);
    // Real time, so the worker has taken up the code before the poll count is recorded.
    std::this_thread::sleep_for(20ms); // the thread has seen the code
    const int polls = controller.idlePolls;
    // Virtual time moves only while the worker sleeps, so 2000 virtual milliseconds passing shows
    // the thread is still looping, even though it does not poll.
    const uint32_t before = clock.Ticks();
    while (clock.Ticks() < before + 2000)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(controller.idlePolls, polls);
    // The unknown code is neither cleared nor reset to idle, so the command written next is the
    // one that runs.
    EXPECT_EQ(thread.Command(), 7);
    thread.SetCommand(cmdReadPage);
    EXPECT_TRUE(controller.WaitForCall("ReadPage"));
    thread.Stop();
    thread.WaitFor();
}

TEST(MainThreadTest, ACodeWrittenWhileACommandRunsRunsNext) {
    TRecordingController controller;
    TVirtualClock clock;
    TMainThread thread(controller, clock);
    // Writes WriteAll while ReadAll is still running, i.e. while the byte still holds the command
    // in progress.
    controller.duringReadAll = [&] { thread.SetCommand(cmdWriteAll); };
    thread.Start();
    ASSERT_TRUE(controller.WaitForLoop());
    thread.SetCommand(cmdReadAll);
    ASSERT_TRUE(controller.WaitForCall("WriteAll"));
    thread.Stop();
    thread.WaitFor();
    const std::vector<std::string> calls = controller.Calls();
    // One each: the reset to idle after ReadAll must not wipe out the code written during it, and
    // ReadAll must not run a second time.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ReadAll"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "WriteAll"), 1);
}

TEST(MainThreadTest, APausedThreadRunsNeitherCommandNorPollUntilResumed) {
    TRecordingController controller;
    TVirtualClock clock;
    TMainThread thread(controller, clock);
    thread.Start();
    ASSERT_TRUE(controller.WaitForLoop());
    ASSERT_TRUE(thread.LinePause().Pause(2000));
    // Held: whatever pass was running has ended; from now on nothing reaches the controller.
    const std::vector<std::string> calls = controller.Calls();
    const int polls = controller.idlePolls;
    thread.SetCommand(cmdReadAll);
    // The worker keeps sleeping on the clock while paused, so 3000 virtual milliseconds pass
    // without any controller call.
    const uint32_t before = clock.Ticks();
    while (clock.Ticks() < before + 3000)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(controller.Calls(), calls);
    EXPECT_EQ(controller.idlePolls, polls);
    // The code written during the pause is kept, not dropped, and runs as soon as the thread
    // resumes.
    EXPECT_EQ(thread.Command(), cmdReadAll);
    // Resumed: the code set meanwhile runs, and polling goes on.
    thread.LinePause().Resume();
    EXPECT_TRUE(controller.WaitForCall("ReadAll"));
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (controller.idlePolls == polls && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    EXPECT_GT(controller.idlePolls, polls);
    thread.Stop();
    thread.WaitFor();
}

TEST(MainThreadTest, ACodeWrittenDuringTheHandOversAfterTheConnectRuns) {
    // The window turns connected as soon as the connect succeeded; the operator's first click may
    // come while the hand-overs still run.
    TRecordingController controller;
    TVirtualClock clock;
    TMainThread thread(controller, clock);
    // Writes the code from inside OfferUpdate, before the thread has entered its command loop.
    controller.duringOfferUpdate = [&] { thread.SetCommand(cmdReadAll); };
    thread.Start();
    // No WaitForLoop here: WaitForCall runs the hand-overs itself, including OfferUpdate, whose
    // hook writes the code.
    EXPECT_TRUE(controller.WaitForCall("ReadAll"));
    thread.Stop();
    thread.WaitFor();
}

TEST(MainThreadTest, StopEndsAnIdleThreadWithin150Milliseconds) {
    TRecordingController controller;
    // No clock passed, so the thread runs on real time.
    TMainThread thread(controller); // the real clock: 50 ms passes
    thread.Start();
    ASSERT_TRUE(controller.WaitForLoop());
    // The 150 ms bound is three 50 ms passes, so Stop has to break off the pass in progress rather
    // than wait for longer timers.
    std::this_thread::sleep_for(230ms); // somewhere inside a pass
    const auto start = std::chrono::steady_clock::now();
    thread.Stop();
    thread.WaitFor();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, 150ms) << std::chrono::duration<double, std::milli>(took).count() << " ms";
    // Even an idle stop ends through the exit path, with Disconnect as the last call.
    EXPECT_EQ(controller.Calls().back(), "Disconnect");
}

TEST(MainThreadTest, FailuresEndTheThreadThroughItsExitPath) {
    {
        // A failed connect sequence disconnects and clears the update state, nothing more.
        TRecordingController controller;
        // With the connect failing, no firmware adaptation, update offer or Cancel follows;
        // ClearUpdateState comes after Disconnect. No Stop is called: the thread must end on its
        // own or WaitFor would hang.
        controller.connectResult = false;
        TMainThread thread(controller);
        thread.Start();
        thread.WaitFor();
        EXPECT_EQ(controller.Calls(),
                  (std::vector<std::string>{"Connect", "Disconnect", "ClearUpdateState"}));
    }
    {
        // A command that raises ends the loop; the connected controller is disconnected.
        TRecordingController controller;
        controller.raiseIn = "WriteAll";
        TVirtualClock clock;
        TMainThread thread(controller, clock);
        thread.Start();
        ASSERT_TRUE(controller.WaitForLoop());
        thread.SetCommand(cmdWriteAll);
        // Again no Stop: the exception alone has to end the loop, or WaitFor would not return.
        thread.WaitFor();
        // The controller learns what ended the connection before it hangs up.
        const std::vector<std::string> calls = controller.Calls();
        // Guards the `calls.end() - 3` below against a list shorter than three.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
                  (std::vector<std::string>{"WriteAll", "EndedBy WriteAll failed", "Disconnect"}));
        // The exit path marks the thread as terminated even though Stop was never called.
        EXPECT_TRUE(thread.Terminated());
    }
    {
        // A controller that already hung up is not disconnected again.
        TRecordingController controller;
        controller.raiseIn = "ReadAll";
        // The controller reports it is already down, so the exit path must not call Disconnect.
        controller.connected = false;
        TVirtualClock clock;
        TMainThread thread(controller, clock);
        thread.Start();
        ASSERT_TRUE(controller.WaitForLoop());
        thread.SetCommand(cmdReadAll);
        thread.WaitFor();
        // EndedBy is the last call: no Disconnect follows it.
        EXPECT_EQ(controller.Calls().back(), "EndedBy ReadAll failed");
    }
}

TEST(MainThreadTest, WaitingForAThreadInAHandOverRunsTheHandOverInsteadOfDeadlocking) {
    TRecordingController controller;
    TVirtualClock clock;
    TMainThread thread(controller, clock);
    thread.Start();
    // connectDone is set inside Connect, and the test thread runs no CheckSynchronize here, so the
    // AdaptToFirmware hand-over stays queued and the worker blocks on it.
    while (!controller.connectDone)
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms); // the thread now waits for AdaptToFirmware
    EXPECT_EQ(controller.Calls(), std::vector<std::string>{"Connect"});
    const auto start = std::chrono::steady_clock::now();
    thread.Stop();
    // WaitFor is called on the main thread while the worker waits for that same thread; it has to
    // run the queued hand-overs, or each thread would wait on the other forever.
    thread.WaitFor();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Stop's Cancel lands first; the queued hand-overs then run in order, and the thread still
    // ends with Disconnect.
    EXPECT_EQ(controller.Calls(),
              (std::vector<std::string>{"Connect", "Cancel", "AdaptToFirmware", "ClearUpdateState",
                                        "OfferUpdate", "Disconnect"}));
    EXPECT_TRUE(controller.handOversOnUi);
}
