// What the main window tells when the unit goes away: a read all or write all that a lost unit
// cut short says so and leaves the pages it never reached as they were, but for the values a read
// never read, which are marked before the box tells it; a unit lost while the
// window idles is told in a message box and logged as a lost connection; and a connection that
// ends, however it ends, leaves nothing of its unit in the status bar or in the labels' colours.
// A unit whose version or panel type answer holds no number is not connected, and the log says
// which answer it was.

#include "app/controller/Controller.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/pages/common/FormCommon.h"
#include "app/pages/common/ModeState.h"
#include "app/pages/history/FormHistory.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/SpeedButton.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace mwtest;

namespace {

// One label of each settings page the runs below touch, and the colour it shows.
struct TMarked {
    const char* Page;
    const char* Label;
};
const TMarked kMarked[] = {{"TformCommon", "lbetObjNum"},
                           {"TformGPRS", "lbetGPRSphone"},
                           {"TformPhones", "lbPhones"},
                           {"TformPower", "lbetCharge"}};

std::map<std::string, TColor> LabelColours(TWindowRig& rig) {
    std::map<std::string, TColor> colours;
    for (const TMarked& m : kMarked)
        colours[m.Page] =
            dynamic_cast<TLabel*>(rig.Control(rig.Page(m.Page), m.Label))->Font()->Color();
    return colours;
}

// Records each message box with the labels' colours as they were when it showed (the window is
// still connected then: the connection ends after the box).
class TMessageWatch {
public:
    explicit TMessageWatch(TWindowRig& rig) {
        previous_ = SetMessageBoxHook([this, &rig](const TMessageBoxRequest& r) {
            Texts.push_back(r.Text);
            Colours.push_back(LabelColours(rig));
            return 1; // IDOK
        });
    }
    ~TMessageWatch() { SetMessageBoxHook(previous_); }
    std::vector<std::string> Texts;
    std::vector<std::map<std::string, TColor>> Colours;

private:
    TMessageBoxHook previous_;
};

} // namespace

// The pages a run never reached keep what they showed, but a read marks the values it did not
// read (red) before its box tells it ended (before, they showed as black under the box and turned
// red only when it closed).
TEST(MainWindowFailures, AUnitLostInTheMiddleOfARunIsToldOverWhatThePagesShow) {
    struct Case {
        const char* tool;
        const char* head;
        TColor notReached; // the later pages' labels under the box
    } cases[] = {{"tbtnWriteAll", "Запись настроек прервана: ", clWindowText},
                 {"tbtnReadAll", "Чтение настроек прервано: ", clRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        TWindowRig rig;
        rig.Start();
        ASSERT_TRUE(rig.Connect());
        dynamic_cast<TEdit*>(rig.Control(rig.Page("TformCommon"), "etObjNum"))->SetText("0123");
        rig.Sim().SetValue("object", "0077");
        // The unit goes with the GPRS page's first request: the common page is done by then.
        TUnitFaults faults;
        faults.VanishKeyword = "gphone";
        rig.Sim().SetFaults(faults);
        TMessageWatch watch(rig);
        rig.ClickTool(c.tool);
        ASSERT_TRUE(EndsDisconnected(rig, 20000));
        ASSERT_EQ(watch.Texts.size(), 1u) << watch.Texts.back();
        EXPECT_TRUE(StartsWith(watch.Texts[0], c.head)) << watch.Texts[0];
        EXPECT_NE(watch.Texts[0].find("соединение с устройством потеряно"), std::string::npos)
            << watch.Texts[0];
        // When the box showed, the common page told its outcome; nothing else was reached.
        std::map<std::string, TColor> shown = watch.Colours[0];
        EXPECT_EQ(shown["TformCommon"], clBlue);
        EXPECT_EQ(shown["TformGPRS"], c.notReached);
        EXPECT_EQ(shown["TformPhones"], c.notReached);
        EXPECT_EQ(shown["TformPower"], c.notReached);
        // A blue label is a value the unit holds (written) or sent (read).
        const std::string object =
            dynamic_cast<TEdit*>(rig.Control(rig.Page("TformCommon"), "etObjNum"))->GetText();
        if (std::string(c.tool) == "tbtnWriteAll") {
            EXPECT_EQ(rig.Sim().Value("object"), "0123");
        } else {
            EXPECT_EQ(rig.Sim().Value("object"), "0077");
            EXPECT_EQ(object, "77");
        }
        EXPECT_EQ(rig.PageOnTop(), rig.Page("TformCommon"));
    }
}

TEST(MainWindowFailures, AUnitLostWhileIdleIsToldAndLoggedAsALostConnection) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    rig.ClickTool("tbtnRead"); // the common page, with its labels blue
    ASSERT_TRUE(PumpUntil(
        [&] { return rig.ToolEnabled("tbtnRead") && LabelColours(rig)["TformCommon"] == clBlue; },
        10000));
    apptest::Messages().clear();
    rig.Sim().Stop(); // the cable is pulled
    ASSERT_TRUE(EndsDisconnected(rig, 20000));
    ASSERT_EQ(apptest::Messages().size(), 1u);
    const std::string& text = apptest::Messages()[0];
    EXPECT_TRUE(StartsWith(text, "Соединение с устройством потеряно: ")) << text;
    EXPECT_EQ(text.find("Unable"), std::string::npos) << text;
    EXPECT_TRUE(rig.LogHolds(text));
    EXPECT_FALSE(rig.LogHolds("Ошибка при отключении"));
    // Nothing of the lost unit stays in the window.
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.StatusText(panel), "") << panel;
    for (const auto& [page, colour] : LabelColours(rig))
        EXPECT_EQ(colour, clWindowText) << page;
}

namespace {

// The mode button down on the common page.
std::string ModeDown(TWindowRig& rig) {
    for (const char* name : {"btnDontsleep00", "btnDontsleep0F", "btnDontsleepFF"})
        if (dynamic_cast<TSpeedButton*>(rig.Control(rig.Page("TformCommon"), name))->Down())
            return name;
    return "";
}

} // namespace

// A question about what to do to the connected unit (erase its history, put it into the deep
// sleep, send it a loaded file's mode) goes by itself when the connection is lost under it: the
// loss is told as ever, and the page shows what it showed before the question.
TEST(MainWindowFailures, AQuestionAboutTheUnitGoesWhenTheConnectionIsLostUnderIt) {
    const struct Case {
        const char* name;
        const char* question; // how it begins
        std::function<void(TWindowRig&)> ask;
    } cases[] = {
        {"erase the history", TformHistory::EraseQuestion,
         [](TWindowRig& rig) {
             ShowPageNode(rig, "История");
             rig.Control(rig.Page("TformHistory"), "FrToolButton3")->Click();
         }},
        {"the deep sleep", SleepQuestion,
         [](TWindowRig& rig) {
             auto* sleep = dynamic_cast<TSpeedButton*>(
                 rig.Control(rig.Page("TformCommon"), "btnDontsleepFF"));
             sleep->SetDown(true);
             dynamic_cast<TformCommon*>(rig.Page("TformCommon"))->ModeButtonClick(sleep);
         }},
        {"a loaded file's mode", "В файле настроек режим",
         [](TWindowRig& rig) {
             SetFileDialogHook([&rig](const TFileDialogRequest&) {
                 TFileDialogAnswer answer;
                 answer.Accepted = true;
                 answer.Files = {rig.Folder() + "sleep.ini"};
                 return answer;
             });
             rig.Main()->mnuLoadClick(nullptr);
             SetFileDialogHook({});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        rig.Start();
        // A file that holds the sleep with constant fixing; the unit is on duty.
        dynamic_cast<TSpeedButton*>(rig.Control(rig.Page("TformCommon"), "btnDontsleep0F"))
            ->SetDown(true);
        SaveSettings(rig, rig.Folder() + "sleep.ini");
        dynamic_cast<TSpeedButton*>(rig.Control(rig.Page("TformCommon"), "btnDontsleep00"))
            ->SetDown(true);
        ASSERT_TRUE(rig.Connect());
        ASSERT_EQ(ModeDown(rig), "btnDontsleep00");
        apptest::Messages().clear();

        TShownQuestion shown;
        WithRealQuestion([&] { c.ask(rig); }, shown,
                         [&](QMessageBox&) { rig.Sim().Stop(); }, // the cable is pulled
                         [&] { return !rig.Main()->Connected(); }, 3000);
        EXPECT_TRUE(shown.Shown);
        EXPECT_TRUE(StartsWith(shown.Text, c.question)) << shown.Text;
        EXPECT_FALSE(shown.Lingered) << "the question outlived the connection";
        EXPECT_TRUE(shown.Later.empty()) << shown.Later.front();
        ASSERT_TRUE(EndsDisconnected(rig, 20000));
        ASSERT_EQ(apptest::Messages().size(), 1u);
        EXPECT_TRUE(StartsWith(apptest::Messages()[0], "Соединение с устройством потеряно: "))
            << apptest::Messages()[0];
        EXPECT_EQ(ModeDown(rig), "btnDontsleep00");
    }
}

TEST(MainWindowFailures, ADroppedCallIsToldAndTheModemIsStillHungUp) {
    TWindowRig rig(TRigOptions{.Modem = true, .FastClock = false});
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    apptest::Messages().clear();
    rig.Sim().ClearRecords();
    rig.Sim().DropCall();
    rig.ClickTool("tbtnRead");
    ASSERT_TRUE(EndsDisconnected(rig, 30000));
    // The page's read logs why it ended, in the modem's words, and what it did not read; a
    // page's own read ends with no box, and so does the connection.
    EXPECT_TRUE(rig.LogHolds("Чтение страницы прервано: ОШИБКА! Не могу утсановить соединение или "
                             "оно разорвано(NO CARRIER)! Не прочитаны: Общие"));
    EXPECT_EQ(apptest::Messages(), std::vector<std::string>{});
    // The port still works: the modem is put back to its command state.
    const std::vector<std::string> modem = rig.Sim().ModemCommands();
    EXPECT_NE(std::find(modem.begin(), modem.end(), "ATZ"), modem.end());
}

TEST(MainWindowFailures, ADisconnectOrAFailedConnectLeavesNoUnitInTheWindow) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    rig.ClickTool("tbtnReadAll");
    ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 30000));
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 5000));
    for (const auto& [page, colour] : LabelColours(rig))
        EXPECT_EQ(colour, clBlue) << page;
    EXPECT_EQ(rig.StatusText(3), "AT45DB161D");
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(EndsDisconnected(rig, 10000));
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.StatusText(panel), "") << panel;
    for (const auto& [page, colour] : LabelColours(rig))
        EXPECT_EQ(colour, clWindowText) << page;

    // An attempt that fails after the unit named its firmware (a shell the program refuses)
    // leaves nothing of that unit shown either.
    rig.Sim().SetVersion("REV 07.502.090");
    EXPECT_FALSE(rig.Connect());
    ASSERT_TRUE(EndsDisconnected(rig, 20000));
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.StatusText(panel), "") << panel;
}

TEST(MainWindowFailures, AVersionOrPanelTypeWithoutItsNumberEndsTheAttemptAndTheLogSaysWhy) {
    struct Case {
        const char* name;
        std::string version;
        const char* typepan;
        const char* logged;
    } cases[] = {
        {"empty version", "", "38", TController::VersionUnreadableText},
        {"noise for a version", "\x01\xff~#\x7f garbage", "38", TController::VersionUnreadableText},
        {"version cut short", "REV 07.503.", "38", TController::VersionUnreadableText},
        {"empty panel type", "REV 07.503.090", "", TController::FlashTypeUnreadableText},
        {"noise for a panel type", "REV 07.503.090", "z~#", TController::FlashTypeUnreadableText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        rig.Sim().SetVersion(c.version);
        rig.Sim().SetValue("typepan", c.typepan);
        rig.Start();
        EXPECT_FALSE(rig.Connect());
        ASSERT_TRUE(EndsDisconnected(rig, 20000));
        EXPECT_FALSE(rig.Main()->Connected());
        EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
        EXPECT_TRUE(rig.LogHolds(c.logged));
        // The line is the program's own, not a conversion error's text.
        EXPECT_FALSE(rig.LogHolds("not a valid"));
        // The attempt still ends the unit's session, and nothing of the unit stays shown.
        EXPECT_NE(rig.Sim().FromPc().find("CABLE DISCONNECT\r"), std::string::npos);
        for (int panel = 0; panel < 4; ++panel)
            EXPECT_EQ(rig.StatusText(panel), "") << panel;
        rig.Quit();
    }
}
