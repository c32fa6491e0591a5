// Every connect that fails ends disconnected with its log line and no box: a unit that answers
// nothing, that does not accept the session, whose version or flash type holds no number or is
// not one the program works with, that does not answer the first reads, on the cable and through
// the modem; a modem call that does not stand (busy, no carrier, no answer, no network, no
// "CONNECT" at all) or that drops before the unit answered. A unit that answers as its bootloader
// is told what was found. A unit that answers every request just past the time limit is
// connected. The operator's own cancel is not told, not even as a failed hang-up, and a hang-up
// the modem refuses is logged, since the call may still stand.

#include "app/controller/Controller.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/mainwin/DlgSplash.h"
#include "app/mainwin/FormMain.h"
#include "platform/forms/Dialogs.h"
#include "platform/stdctrls/Button.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/SimBootloader.h"
#include "tools/unitsim/SimModem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace mwtest;

namespace {

// Connects, the attempt failing: the window ends disconnected, the progress window closed and
// no box shown.
void FailedConnect(TWindowRig& rig) {
    TMessageAnswers boxes;
    EXPECT_FALSE(rig.Connect());
    EXPECT_TRUE(EndsDisconnected(rig));
    EXPECT_EQ(rig.Main()->Connection(), nullptr);
    EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts.front();
}

} // namespace

TEST(MainWindowConnectFailures, ACallThatDoesNotStandIsLoggedWithTheModemsWords) {
    struct Case {
        const char* dial;   // the modem's result of "ATD"
        int dropAfterLines; // the call drops after this many lines reach the unit (-1: never)
        const char* words;  // the modem's report, as logged
    } cases[] = {
        {"BUSY", -1, "ОШИБКА! Линия занята(BUSY)!"},
        {"NO CARRIER", -1, "(NO CARRIER)!"},
        {"NO ANSWER", -1, "ОШИБКА! Нет ответа(NO ANSWER)!"},
        {"NO DIALTONE", -1, "ОШИБКА! Нет сигнала в линии(NO DIALTONE)!"},
        {"", 0, "(NO CARRIER)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dial) + "/" + std::to_string(c.dropAfterLines));
        TWindowRig rig(TRigOptions{.Modem = true});
        TModemOptions modem = QuickModem();
        modem.DialResult = c.dial;
        modem.HangUpAfterLines = c.dropAfterLines;
        rig.Sim().SetModemOptions(modem);
        rig.Start();
        FailedConnect(rig);
        EXPECT_TRUE(rig.LogHolds(c.words));
    }
}

TEST(MainWindowConnectFailures, EveryFailedConnectIsLoggedWithNoBox) {
    const auto silent = [](TUnitSim& sim) {
        TUnitFaults faults;
        faults.Silent = true;
        sim.SetFaults(faults);
    };
    const auto refuse = [](const char* keyword) {
        return [keyword](TUnitSim& sim) {
            TUnitFaults faults;
            faults.RefuseKeyword = keyword;
            sim.SetFaults(faults);
        };
    };
    // The session is confirmed, and every try of the version request gets `answer`, with no
    // "OK" after it.
    const auto versionAnswer = [](std::string answer) {
        return [answer](TUnitSim& sim) {
            sim.ScriptReply("OK\r\n");
            for (int i = 0; i < 3; ++i)
                sim.ScriptReply(answer);
        };
    };
    struct Case {
        const char* name;
        bool modem;
        std::function<void(TUnitSim&)> arrange;
        std::string logged; // the log line
    } cases[] = {
        {"a unit that answers nothing", false, silent, TController::UnitSilentAtConnectText},
        {"a unit that answers nothing through the modem", true, silent,
         TController::UnitSilentAtVersionText},
        {"the session refused", false, refuse("CABLE CONNECT"), TController::SessionRefusedText},
        {"a version without its number", false, [](TUnitSim& sim) { sim.SetVersion("REV 07."); },
         TController::VersionUnreadableText},
        {"another shell", false, [](TUnitSim& sim) { sim.SetVersion("REV 07.502.090"); },
         "Несовместимая оболочка"},
        {"a panel type without a number", false,
         [](TUnitSim& sim) { sim.SetValue("typepan", "z~#"); },
         TController::FlashTypeUnreadableText},
        {"a version answer cut short", false, versionAnswer("v>REV 07.5"),
         TController::VersionUnreadableText},
        {"noise for a version answer", false, versionAnswer("~#\x01\x02 garbage\x7f!"),
         TController::VersionUnreadableText},
        {"the anti-theft mode refused", false, refuse("wakefr"),
         "Устройство отклонило запрос режима охраны (wakefr) при подключении: ответ «ERROR»"},
        {"the anti-theft mode unanswered", false,
         [](TUnitSim& sim) {
             TUnitFaults faults;
             faults.SilentKeyword = "wakefr";
             sim.SetFaults(faults);
         },
         "Устройство не ответило на запрос режима охраны (wakefr) при подключении"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig(TRigOptions{.Modem = c.modem});
        if (c.modem)
            rig.Sim().SetModemOptions(QuickModem());
        c.arrange(rig.Sim());
        rig.Start();
        FailedConnect(rig);
        EXPECT_TRUE(rig.LogHolds(c.logged)) << c.logged;
    }
}

// Every reply comes 3.2 s late, just past the cable's time limit: each request is answered on
// its second try, and the late "OK" of "CABLE CONNECT" is not taken for the version's reply.
TEST(MainWindowConnectFailures, AUnitAnsweringJustPastTheLimitIsConnected) {
    TWindowRig rig(TRigOptions{.FastClock = false});
    TUnitFaults faults;
    faults.DelayMs = 3200;
    rig.Sim().SetFaults(faults);
    rig.Start();
    TMessageAnswers boxes;
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(rig.StatusText(2), "REV 07.503.090");
    EXPECT_TRUE(rig.LogHolds("Пропущен ответ на другой запрос: OK"));
    EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts.front();
}

TEST(MainWindowConnectFailures, TheOperatorsCancelAndAUnitThatConnectsAreNotTold) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled while dialling" : "connected");
        TWindowRig rig(TRigOptions{.Modem = true});
        TModemOptions modem = QuickModem();
        modem.DialDelayMs = cancel ? 3000 : 50;
        rig.Sim().SetModemOptions(modem);
        rig.Start();
        TMessageAnswers boxes;
        if (cancel)
            rig.OnSplash = [&](TdlgSplash& splash) {
                EXPECT_TRUE(PumpUntil(
                    [&] { return rig.Sim().FromPc().find("ATD") != std::string::npos; }, 10000));
                splash.CancelButton()->Click();
            };
        apptest::Messages().clear();
        EXPECT_EQ(rig.Connect(), !cancel);
        if (cancel) {
            ASSERT_TRUE(EndsDisconnected(rig));
            // The modem ends the dial on the escape and says "NO CARRIER": the call the engineer
            // called off is gone, which is what the hang-up is for, not a failure of it.
            EXPECT_FALSE(rig.LogHolds("Ошибка при отключении")) << rig.Sim().WireDump();
            EXPECT_FALSE(rig.LogHolds(TController::HangUpUnconfirmedText));
            const std::vector<std::string> commands = rig.Sim().ModemCommands();
            EXPECT_NE(std::find(commands.begin(), commands.end(), "ATZ"), commands.end());
        }
        EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts.front();
        EXPECT_TRUE(apptest::Messages().empty()) << apptest::Messages().front();
    }
}

// The modem answers "ATH" with "ERROR": the call may still stand, and the log says so; the
// window ends disconnected with no box.
TEST(MainWindowConnectFailures, AHangUpTheModemRefusesIsLogged) {
    TWindowRig rig(TRigOptions{.Modem = true});
    TModemOptions modem = QuickModem();
    modem.RefuseHangUp = true;
    rig.Sim().SetModemOptions(modem);
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    apptest::Messages().clear();
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(EndsDisconnected(rig));
    ASSERT_TRUE(PumpUntil([&] { return rig.LogHolds(TController::HangUpUnconfirmedText); }, 5000));
    EXPECT_TRUE(rig.LogHolds("(модем ответил «ERROR»)"));
    EXPECT_TRUE(apptest::Messages().empty()) << apptest::Messages().front();
    bool callUp = false;
    rig.Sim().Access([&](TSimUnit&, TSimModem* m) { callUp = m != nullptr && m->CallUp(); });
    EXPECT_TRUE(callUp);
}

class UnitInBootloader : public ::testing::TestWithParam<bool> {};

// A unit some earlier flashing left in its bootloader: this program has no image of that
// flashing at hand and, without the service code, no way to take one from a file.
TEST_P(UnitInBootloader, WithNoImageAtHandEveryConnectSaysPlainlyWhyItIsNotFlashed) {
    const bool modem = GetParam();
    TWindowRig rig(TRigOptions{.Modem = modem});
    if (modem)
        rig.Sim().SetModemOptions(QuickModem());
    TRigBootloader boot(rig.Sim());
    // A unit whose flashing broke off: powered again, it starts in its bootloader.
    boot.Run([](TSimBootloader& b) { b.PowerOn(); });
    rig.Start();
    // The progress window's step line, as it changes, and as it stands when the window closes.
    std::vector<std::string> steps;
    rig.OnSplash = [&](TdlgSplash& splash) {
        PumpUntil(
            [&] {
                const std::string step = splash.StepPanel()->Caption();
                if (steps.empty() || steps.back() != step)
                    steps.push_back(step);
                return splash.ModalResult() != mrNone;
            },
            30000);
        steps.push_back(splash.StepPanel()->Caption());
    };
    TMessageAnswers boxes;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        steps.clear();
        EXPECT_FALSE(rig.Connect());
        ASSERT_TRUE(EndsDisconnected(rig));
        // On the cable the session not taken shows the failed connect.
        ASSERT_FALSE(steps.empty());
        if (!modem) {
            EXPECT_EQ(steps.back(), "Ошибка подключения");
        }
        ASSERT_EQ(boxes.Texts.size(), static_cast<size_t>(attempt));
        const std::string& text = boxes.Texts.back();
        EXPECT_EQ(
            text.rfind("Устройство не подключено: на запрос версии оно отвечает как загрузчик", 0),
            0u)
            << text;
        EXPECT_NE(text.find("образа прерванной перепрошивки у программы нет"), std::string::npos)
            << text;
        EXPECT_NE(text.find("Обратитесь в сервисный центр"), std::string::npos) << text;
        EXPECT_FALSE(rig.Update()->Visible());
        EXPECT_TRUE(rig.LogHolds(TController::UnitInBootloaderText));
        // Through the modem the call is ended every time, also when the window has let go of
        // the connection while its worker hangs up: the next dial must not talk into it.
        if (modem) {
            const std::vector<std::string> commands = rig.Sim().ModemCommands();
            EXPECT_EQ(std::count(commands.begin(), commands.end(), "ATH"), attempt);
        }
    }
    // Nothing but what a connect asks was sent: the bootloader was never told to do anything.
    int erases = -1, entries = -1;
    boot.Run([&](TSimBootloader& b) {
        erases = b.Erases();
        entries = b.Entries();
    });
    EXPECT_EQ(erases, 0);
    EXPECT_EQ(entries, 1);
}

INSTANTIATE_TEST_SUITE_P(Links, UnitInBootloader, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Modem" : "Cable";
                         });
