// A unit that stops answering while the port stays open (the cable pulled at the unit's end of a
// USB adapter), against the simulated unit: idle polls unanswered three times in a row, or a run
// with no reply at all, end the connection with one message box saying that the unit does not
// answer; a single lost reply or a refusal does not.

#include "app/controller/FailureText.h"
#include "app/mainwin/FormMain.h"
#include "app/worker/IdlePoll.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mwtest;

namespace {

// The lines the unit's command line of the connect takes: "CABLE CONNECT", "+v", "+typepan",
// "+dontsleep", "+PGPS", "+wakefr".
constexpr int ConnectLines = 6;

// Requests of the idle poll (supply voltage and keep-alive) the unit has taken in since the
// records were cleared.
size_t PollLines(TUnitSim& sim) {
    size_t n = 0;
    for (const std::string& line : sim.UnitLines())
        n += line == "+cursupp" || line == "+PGPS";
    return n;
}

// Starts the windows against a unit that answers the connect and then nothing more.
void StartUnitSilentAfterTheConnect(TWindowRig& rig) {
    TUnitFaults faults;
    faults.SilentAfter = ConnectLines;
    rig.Sim().SetFaults(faults);
    rig.Start();
}

// The connection ended as for a lost unit: one box saying the unit does not answer (after
// `runEnd`, the end of the run it cut short, which the log has too), the log saying so, the
// hang-up sent, the window disconnected with nothing of the unit left.
void ExpectEndedSilent(TWindowRig& rig, const std::string& logDetail,
                       const std::string& runEnd = "") {
    EXPECT_EQ(apptest::Messages(),
              std::vector<std::string>{runEnd.empty() ? UnitSilentText
                                                      : runEnd + "\n\n" + UnitSilentText});
    if (!runEnd.empty()) {
        EXPECT_TRUE(rig.LogHolds(runEnd));
    }
    EXPECT_EQ(std::string(UnitSilentText).rfind("Устройство не отвечает: ", 0), 0u);
    EXPECT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnConnect"); }, 20000));
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
    EXPECT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 20000));
    EXPECT_TRUE(rig.LogHolds(UnitSilentText));
    EXPECT_TRUE(rig.LogHolds(logDetail)) << logDetail;
    EXPECT_NE(rig.Sim().FromPc().find("CABLE DISCONNECT\r"), std::string::npos);
    for (int panel : {0, 2, 3})
        EXPECT_EQ(rig.StatusText(panel), "") << panel;
    EXPECT_EQ(apptest::Messages().size(), 1u);
}

} // namespace

TEST(MainWindowSilentUnit, IdlePollsUnansweredThreeTimesInARowEndTheConnection) {
    TWindowRig rig;
    StartUnitSilentAfterTheConnect(rig);
    ASSERT_TRUE(rig.Connect());
    rig.Sim().ClearRecords();
    apptest::Messages().clear();
    // Each unanswered poll is one request tried three times: while the third poll is under way
    // the connection still stands.
    ASSERT_TRUE(PumpUntil([&] { return PollLines(rig.Sim()) >= 7; }, 30000));
    EXPECT_TRUE(apptest::Messages().empty());
    EXPECT_TRUE(rig.Main()->Connected());
    ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 30000));
    EXPECT_GE(PollLines(rig.Sim()), 3u * TIdlePoll::SilentPolls);
    ExpectEndedSilent(rig, "Опросов устройства без ответа подряд: 3");
}

TEST(MainWindowSilentUnit, ALostReplyOrARefusalDoesNotEndTheSession) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    rig.Sim().ClearRecords();
    apptest::Messages().clear();
    // One poll lost whole (its three tries), then the unit answers again.
    TUnitFaults faults;
    faults.Silent = true;
    rig.Sim().SetFaults(faults);
    ASSERT_TRUE(PumpUntil([&] { return PollLines(rig.Sim()) >= 3; }, 30000));
    rig.Sim().SetFaults({});
    ASSERT_TRUE(PumpUntil([&] { return PollLines(rig.Sim()) >= 5; }, 30000));
    // A unit that refuses every poll with "ERROR" still answers.
    faults = {};
    faults.AnswerError = true;
    rig.Sim().SetFaults(faults);
    const size_t before = PollLines(rig.Sim());
    ASSERT_TRUE(PumpUntil(
        [&] { return PollLines(rig.Sim()) >= before + 3 * (TIdlePoll::SilentPolls + 1); }, 60000));
    rig.Sim().SetFaults({});
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(apptest::Messages(), std::vector<std::string>{});
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_TRUE(rig.ToolEnabled("tbtnDisconnect"));
    EXPECT_FALSE(rig.LogHolds("Устройство не отвечает"));
}

TEST(MainWindowSilentUnit, AWriteAllWithNoReplyAtAllEndsTheConnection) {
    // (A read all from a silent unit: MainWindow_test.cpp.)
    for (const char* tool : {"tbtnWriteAll"}) {
        TWindowRig rig;
        StartUnitSilentAfterTheConnect(rig);
        ASSERT_TRUE(rig.Connect()) << tool;
        apptest::Messages().clear();
        rig.ClickTool(tool);
        ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 60000)) << tool;
        // The run's end says what it did not write, as any run cut short does, and names the
        // values that went out without an answer as sent and not confirmed (before, as errors
        // among what was not written).
        ExpectEndedSilent(rig, "Значений без ответа устройства подряд при чтении или записи: 3",
                          "Запись настроек прервана: устройство не отвечает. Не записаны: "
                          "остальные поля страницы Общие; GPRS; Инженерные номера; Питание. "
                          "Переданы без подтверждения (устройство не ответило, записаны ли "
                          "значения, неизвестно): Общие (Номер объекта, Период выхода устройства "
                          "в GPRS (сут:чч:мм), Период фиксации координат (сут:чч:мм))");
        // It ended at the third value in a row that got nothing back, on the common page: the
        // run did not go on trying every setting of every page.
        for (const std::string& line : rig.Sim().UnitLines())
            EXPECT_NE(line.rfind("+IPport", 0), 0u) << line;
        // The common page is in front, as after every run.
        EXPECT_EQ(rig.PageOnTop(), rig.Page("TformCommon")) << tool;
        EXPECT_EQ(rig.Main()->CurrentPage(), rig.Page("TformCommon")) << tool;
    }
}
