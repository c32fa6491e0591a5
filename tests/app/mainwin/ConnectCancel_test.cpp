// "Отмена" on the connection-progress window during every step of the connect sequence, on the
// cable and through the modem: the attempt (the worker's connect sequence) ends within a second,
// the window waits for the worker thread and its hang-up, frees the connection, and only then
// shows disconnected.

#include "app/connect/DlgConnect.h"
#include "app/controller/Controller.h"
#include "app/mainwin/DlgSplash.h"
#include "app/mainwin/FormMain.h"
#include "controls/buttons/FrCheckBox.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace mwtest;

namespace {

struct TCancelCase {
    const char* step;
    // Set up the unit (and modem) before connecting.
    std::function<void(TUnitSim&)> arrange;
    // The PC's bytes after which Cancel is pressed, and how long after them.
    std::string trigger;
    int afterMs = 150;
    bool waitReady = false;
    bool waitRegistration = true;
};

// What a cancelled connect left behind.
struct TCancelled {
    std::chrono::steady_clock::time_point pressed;
    long long returnedMs = -1; // from the press to the connect click's return
};

// Connects and presses Cancel at the case's moment; returns when the connect click returns.
TCancelled CancelAt(TWindowRig& rig, const TCancelCase& c) {
    const auto base = rig.OnConnectDialog;
    rig.OnConnectDialog = [&](TdlgConnect& dialog) {
        dialog.WaitReady()->SetChecked(c.waitReady);
        dialog.WaitRegistration()->SetChecked(c.waitRegistration);
        base(dialog);
    };
    TCancelled cancelled;
    rig.OnSplash = [&](TdlgSplash& splash) {
        EXPECT_TRUE(PumpUntil(
            [&] { return rig.Sim().FromPc().find(c.trigger) != std::string::npos; }, 8000))
            << c.step;
        const auto seen = std::chrono::steady_clock::now();
        PumpUntil([&] { return MsSince(seen) >= c.afterMs; }, c.afterMs + 100);
        cancelled.pressed = std::chrono::steady_clock::now();
        splash.CancelButton()->Click();
    };
    rig.ClickConnect();
    cancelled.returnedMs = MsSince(cancelled.pressed);
    // Disconnected, with nothing of the connection left: its thread was waited for and freed.
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect")) << c.step;
    EXPECT_FALSE(rig.ToolEnabled("tbtnDisconnect")) << c.step;
    EXPECT_EQ(rig.Main()->Connection(), nullptr) << c.step;
    return cancelled;
}

// Milliseconds from `since` to the first bytes from the PC holding `text`, or -1.
long long FirstSentAfter(TUnitSim& sim, std::chrono::steady_clock::time_point since,
                         const std::string& text) {
    for (const TWireLog::TEntry& e : sim.Wire())
        if (e.Direction == TWireLog::wdFromPc && e.Time >= since &&
            e.Bytes.find(text) != std::string::npos)
            return std::chrono::duration_cast<std::chrono::milliseconds>(e.Time - since).count();
    return -1;
}

void Late(TUnitSim& sim, const char* keyword) {
    TUnitFaults faults;
    faults.LateKeyword = keyword;
    faults.LateMs = 20000;
    faults.RepeatMs = 0;
    sim.SetFaults(faults);
}

void Silent(TUnitSim& sim) {
    TUnitFaults faults;
    faults.Silent = true;
    sim.SetFaults(faults);
}

} // namespace

TEST(ConnectCancel, EveryCableStepEndsWithinASecond) {
    const TCancelCase cases[] = {
        {"waiting for the unit's AT", [](TUnitSim&) {}, "", 300},
        {"waiting for the unit's readiness", [](TUnitSim&) {}, "", 1500, true},
        {"CABLE CONNECT unanswered", Silent, "CABLE CONNECT\r", 300},
        {"the pause before the version", [](TUnitSim&) {}, "CABLE CONNECT\r", 600},
        {"the version request", [](TUnitSim& s) { Late(s, "v"); }, "+v\r"},
        {"the panel type", [](TUnitSim& s) { Late(s, "typepan"); }, "+typepan\r"},
        {"the unit's mode", [](TUnitSim& s) { Late(s, "dontsleep"); }, "+dontsleep\r"},
        {"the keep-alive", [](TUnitSim& s) { Late(s, "PGPS"); }, "+PGPS\r"},
        {"the anti-theft mode", [](TUnitSim& s) { Late(s, "wakefr"); }, "+wakefr\r"},
    };
    for (const TCancelCase& c : cases) {
        TWindowRig rig(TRigOptions{.FastClock = false});
        c.arrange(rig.Sim());
        rig.Start();
        const TCancelled cancelled = CancelAt(rig, c);
        // The attempt ended and its session end was sent within a second; the window showed
        // disconnected only after it (a silent unit ends it by the link's time-outs).
        const long long hungUp = FirstSentAfter(rig.Sim(), cancelled.pressed, "CABLE DISCONNECT\r");
        EXPECT_GE(hungUp, 0) << c.step;
        EXPECT_LT(hungUp, 1000) << c.step;
        EXPECT_LT(cancelled.returnedMs, 12000) << c.step;
    }
}

TEST(ConnectCancel, EveryModemStepEndsWithinASecond) {
    const auto modem = [](TModemOptions o) {
        return [o](TUnitSim& sim) { sim.SetModemOptions(o); };
    };
    TModemOptions silent;
    silent.Silent = true;
    TModemOptions unregistered;
    unregistered.RegPollsBeforeFinal = 100000;
    TModemOptions slowDial;
    slowDial.DialDelayMs = 60000;
    const TCancelCase cases[] = {
        {"the RTS pulse", [](TUnitSim&) {}, "", 500},
        {"ATZ unanswered", modem(silent), "ATZ\r"},
        {"waiting for the network", modem(unregistered), "AT+CREG?\r", 300},
        {"dialling", modem(slowDial), "ATD", 300},
        {"the pause before the version", [](TUnitSim&) {}, "ATD", 900},
        {"the version request", [](TUnitSim& s) { Late(s, "v"); }, "+v\r"},
    };
    for (const TCancelCase& c : cases) {
        TWindowRig rig(TRigOptions{.Modem = true, .FastClock = false});
        c.arrange(rig.Sim());
        rig.Start();
        const TCancelled cancelled = CancelAt(rig, c);
        // The attempt ended within a second: the hang-up's escape follows after the modem's
        // one-second guard time. The modem was reset (the hang-up's last command) before the
        // window showed disconnected; a modem that never answers ends it by the link's time-outs.
        const long long escaped = FirstSentAfter(rig.Sim(), cancelled.pressed, "+++");
        EXPECT_GE(escaped, 0) << c.step;
        EXPECT_LT(escaped, 1000 + 1000) << c.step;
        EXPECT_GE(FirstSentAfter(rig.Sim(), cancelled.pressed, "ATZ\r"), 0) << c.step;
        EXPECT_LT(cancelled.returnedMs, 20000) << c.step;
    }
}
