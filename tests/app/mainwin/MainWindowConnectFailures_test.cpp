// A connect that fails in a way the log alone leaves unexplained is told in a message box, with
// what happened and what to do: a modem call that does not stand (busy, no carrier, no answer, no
// network, no "CONNECT" at all) or that drops before the unit answered, and a unit that answers as
// its bootloader, on the cable and through the modem. The window ends disconnected every time.

#include "app/controller/Controller.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/mainwin/DlgSplash.h"
#include "app/mainwin/FormMain.h"
#include "platform/forms/Dialogs.h"
#include "platform/stdctrls/Button.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tools/unitsim/SimBootloader.h"
#include "tools/unitsim/SimModem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace mwtest;

namespace {

class TErrorBoxes {
public:
    TErrorBoxes() {
        previous_ = SetMessageDlgHook([this](const TMessageDlgRequest& r) {
            Texts.push_back(r.Text);
            Types.push_back(r.Type);
            return mrOk;
        });
    }
    ~TErrorBoxes() { SetMessageDlgHook(previous_); }
    std::vector<std::string> Texts;
    std::vector<TMsgDlgType> Types;

private:
    TMessageDlgHook previous_;
};

bool EndsDisconnected(TWindowRig& rig) {
    return PumpUntil(
        [&] { return rig.ToolEnabled("tbtnConnect") && rig.Main()->ClosingConnections() == 0; },
        30000);
}

TModemOptions QuickModem() {
    TModemOptions options;
    options.DialDelayMs = 50;
    options.GuardMs = 0;
    return options;
}

} // namespace

TEST(MainWindowConnectFailures, ACallThatDoesNotStandIsToldWithWhatToDo) {
    struct Case {
        const char* dial;   // the modem's result of "ATD"
        int dropAfterLines; // the call drops after this many lines reach the unit (-1: never)
        const char* words;  // the modem's report, as logged
        const char* advice; // a piece of what to do
        const char* head;
    } cases[] = {
        {"BUSY", -1, "ОШИБКА! Линия занята(BUSY)!", "Подождите несколько минут",
         "Не удалось дозвониться до устройства (номер +70001112233)."},
        {"NO CARRIER", -1, "(NO CARRIER)!", "Проверьте номер телефона устройства",
         "Не удалось дозвониться до устройства (номер +70001112233)."},
        {"NO ANSWER", -1, "ОШИБКА! Нет ответа(NO ANSWER)!", "не ответило на вызов",
         "Не удалось дозвониться до устройства (номер +70001112233)."},
        {"NO DIALTONE", -1, "ОШИБКА! Нет сигнала в линии(NO DIALTONE)!", "SIM-карту и антенну",
         "Не удалось дозвониться до устройства (номер +70001112233)."},
        {"ERROR", -1, "", "Модем не сообщил о соединении",
         "Не удалось дозвониться до устройства (номер +70001112233)."},
        {"", 0, "(NO CARRIER)!", "уровень сигнала",
         "Связь с устройством прервалась во время подключения (номер +70001112233)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dial) + "/" + std::to_string(c.dropAfterLines));
        TWindowRig rig(TRigOptions{.Modem = true});
        TModemOptions modem = QuickModem();
        modem.DialResult = c.dial;
        modem.HangUpAfterLines = c.dropAfterLines;
        rig.Sim().SetModemOptions(modem);
        rig.Start();
        TErrorBoxes boxes;
        EXPECT_FALSE(rig.Connect());
        ASSERT_TRUE(EndsDisconnected(rig));
        ASSERT_EQ(boxes.Texts.size(), 1u);
        const std::string& text = boxes.Texts[0];
        EXPECT_EQ(boxes.Types[0], mtError);
        EXPECT_EQ(text.rfind(c.head, 0), 0u) << text;
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        EXPECT_NE(text.find(c.advice), std::string::npos) << text;
        if (*c.words != '\0') {
            EXPECT_TRUE(rig.LogHolds(c.words));
        }
        EXPECT_EQ(rig.Main()->Connection(), nullptr);
    }
}

TEST(MainWindowConnectFailures, TheOperatorsCancelAndAUnitThatConnectsAreNotTold) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled while dialling" : "connected");
        TWindowRig rig(TRigOptions{.Modem = true});
        TModemOptions modem = QuickModem();
        modem.DialDelayMs = cancel ? 3000 : 50;
        rig.Sim().SetModemOptions(modem);
        rig.Start();
        TErrorBoxes boxes;
        if (cancel)
            rig.OnSplash = [&](TdlgSplash& splash) {
                EXPECT_TRUE(PumpUntil(
                    [&] { return rig.Sim().FromPc().find("ATD") != std::string::npos; }, 10000));
                splash.CancelButton()->Click();
            };
        EXPECT_EQ(rig.Connect(), !cancel);
        if (cancel) {
            ASSERT_TRUE(EndsDisconnected(rig));
        }
        EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts.front();
    }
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
    TErrorBoxes boxes;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(rig.Connect());
        ASSERT_TRUE(EndsDisconnected(rig));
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
