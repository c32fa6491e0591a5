// The update from a built-in image through the real main window against the simulated unit's
// bootloader: a unit with older firmware is offered the image installed for its variant when it
// connects, the update thread takes the line over from the stopped worker (which leaves without
// hanging up), the flashed bytes are the image's, and leaving the dialog hangs up (the cable's
// session end, or the modem's escape and hang-up) and connects again without the connect dialog,
// to the unit's new firmware. Without an image installed for the unit's variant nothing is
// offered, and the update menu item says why.

#include "app/connect/DlgConnect.h"
#include "app/firmware/FlashOutcome.h"
#include "app/firmware/FlashingCloseGuard.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/firmware/ServiceFlashing.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/Button.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/SimBootloader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace mwtest;

namespace {

TButton* DialogButton(TformUpdateIns* dialog, const char* name) {
    return dynamic_cast<TButton*>(dialog->FindComponent(name));
}

size_t CountLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// Where `line` first stands in `lines` (their count when it is not there).
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

} // namespace

class MainWindowUpdate : public ::testing::TestWithParam<bool> {};

TEST_P(MainWindowUpdate, AnOlderUnitIsOfferedTheImageFlashedHungUpAndConnectedAgainSilently) {
    const bool modem = GetParam();
    TRigOptions options;
    options.Version = "REV 07.503.088";
    options.Modem = modem;
    TWindowRig rig(options);
    if (modem)
        rig.Sim().SetModemOptions(QuickModem());
    TRigBootloader boot(rig.Sim());
    boot.Run([](TSimBootloader& b) { b.SetVersionAfterUpdate("REV 07.503.090"); });
    rig.InstallFirmware();
    rig.Start();
    int connectDialogs = 0;
    const auto choose = rig.OnConnectDialog;
    rig.OnConnectDialog = [&](TdlgConnect& dialog) {
        ++connectDialogs;
        choose(dialog);
    };
    rig.ClickConnect();
    ASSERT_TRUE(rig.Main()->Connected());
    TformUpdateIns* dialog = rig.Update();
    ASSERT_TRUE(PumpUntil([&] { return dialog->Visible(); }, 3000)) << "no offer";
    // The offer locks the main window, also when it came while the progress window showed: the
    // default buttons and the page shown too.
    for (const char* tool : {"tbtnRead", "tbtnDisconnect", "tbtnDefault", "tbtnDefaultAll"})
        EXPECT_FALSE(rig.ToolEnabled(tool)) << tool;
    EXPECT_FALSE(rig.PageOnTop()->Enabled());
    // It stays in front of the window it locks, whatever is clicked there: it is that window's
    // transient window on the desktop.
    ASSERT_NE(dialog->Handle()->windowHandle(), nullptr);
    EXPECT_EQ(dialog->Handle()->windowHandle()->transientParent(),
              rig.Main()->Handle()->windowHandle());

    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnUpdateVer")->Click();
    EXPECT_TRUE(dialog->Flashing());
    // Neither window closes while the flashing runs, and the engineer is told why.
    {
        TMessageAnswers answers;
        EXPECT_FALSE(rig.Main()->CloseQuery());
        EXPECT_FALSE(dialog->CloseQuery());
        EXPECT_EQ(answers.Texts,
                  (std::vector<std::string>{FlashingCloseRefusedText, FlashingCloseRefusedText}));
    }
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    EXPECT_EQ(dialog->State(), 3);
    const std::vector<std::string> flashing = rig.Sim().UnitLines();
    ASSERT_FALSE(flashing.empty());
    EXPECT_EQ(flashing.front(), "+BL");
    // The stopped worker gave the line up as it was.
    EXPECT_EQ(CountLines(flashing, "CABLE DISCONNECT"), 0u);
    EXPECT_EQ(CountLines(rig.Sim().ModemCommands(), "ATH"), 0u);

    std::vector<uint8_t> flash;
    boot.Run([&](TSimBootloader& b) { flash = b.Flash(); });
    const TBuiltInImage& image = dialog->Images()[dialog->ChosenImage() - 1];
    const std::string bytes = image.Image().Bytes(0, TFirmwareImage::FlashSize);
    ASSERT_EQ(flash.size(), bytes.size());
    EXPECT_TRUE(std::equal(flash.begin(), flash.end(), bytes.begin(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));

    // Leaving hangs up, then connects again with the stored choices, without the connect
    // dialog.
    const int dialogsBefore = connectDialogs;
    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnExit")->Click();
    EXPECT_FALSE(dialog->Visible());
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 20000));
    EXPECT_EQ(connectDialogs, dialogsBefore);
    EXPECT_EQ(rig.StatusText(2), "REV 07.503.090");
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_FALSE(rig.ToolEnabled("tbtnConnect"));
    const std::vector<std::string> unit = rig.Sim().UnitLines();
    if (modem) {
        const std::vector<std::string> commands = rig.Sim().ModemCommands();
        ASSERT_LT(IndexOf(commands, "+++"), commands.size()) << ::testing::PrintToString(commands);
        EXPECT_LT(IndexOf(commands, "+++"), IndexOf(commands, "ATH"));
        EXPECT_LT(IndexOf(commands, "ATH"), IndexOf(commands, "ATD +70001112233"));
        EXPECT_LT(IndexOf(commands, "ATD +70001112233"), commands.size());
        EXPECT_EQ(unit.front(), "+v");
    } else {
        ASSERT_GE(unit.size(), 2u);
        EXPECT_EQ(unit[0], "CABLE DISCONNECT");
        EXPECT_EQ(unit[1], "CABLE CONNECT");
    }
    rig.Quit();
}

INSTANTIATE_TEST_SUITE_P(Links, MainWindowUpdate, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Modem" : "Cable";
                         });

TEST(MainWindowUpdateImages, NoImageForTheUnitsVariantNoOfferAndTheLogSaysWhy) {
    struct Case {
        std::vector<int> installed;
        const char* typepan; // "38": AT45DB161D, "30": M45PE16
        bool offered;
    } cases[] = {{{}, "38", false},
                 {{2, 3}, "38", false},
                 {{1, 3}, "30", false},
                 {{1}, "38", true},
                 {{2}, "30", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.installed) + " " + c.typepan);
        TWindowRig rig(TRigOptions{.Version = "REV 07.503.089"});
        rig.Sim().SetValue("typepan", c.typepan);
        if (!c.installed.empty())
            rig.InstallFirmware(c.installed);
        rig.Start();
        ASSERT_TRUE(rig.Connect());
        PumpUntil([&] { return rig.Update()->Visible(); }, 1000);
        EXPECT_EQ(rig.Update()->Visible(), c.offered);
        // The service flashing's item says what it does, image or not: it needs none.
        EXPECT_EQ(dynamic_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Hint(),
                  TServiceFlashing::MenuHint);
        // The missing image is told where the offer would have come: in the log at the connect.
        const std::vector<std::string> log = rig.MemoLines();
        const auto told = std::find_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find(" Обновление прошивки не предлагается. ") != std::string::npos;
        });
        if (c.offered) {
            EXPECT_EQ(told, log.end()) << *told;
        } else {
            ASSERT_NE(told, log.end());
            const std::string file =
                std::string(c.typepan) == "38" ? "firmware-AT45DB161D.txt" : "firmware-M45PE16.txt";
            EXPECT_NE(told->find(file), std::string::npos) << *told;
            EXPECT_NE(told->find(rig.Folder() + "firmware/"), std::string::npos) << *told;
            // The window stays free to use.
            EXPECT_TRUE(rig.ToolEnabled("tbtnRead"));
        }
        rig.Quit();
    }
}

// An installed image cut short (no end record) is not offered, and the log names its lines as an
// editor counts them: the version line and 256 records.
TEST(MainWindowUpdateImages, AnImageWithoutItsEndRecordIsNotOfferedAndItsLinesAreCounted) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.089"});
    rig.InstallFirmware({1});
    const std::string image = rig.Folder() + "firmware/firmware-AT45DB161D.txt";
    // The version line and the first 256 records, each line ended.
    const std::string text = ReadFile(image);
    size_t end = 0;
    for (int line = 0; line < 257; ++line)
        end = text.find('\n', end) + 1;
    WriteFile(image, text.substr(0, end));
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    PumpUntil([&] { return rig.Update()->Visible(); }, 1000);
    EXPECT_FALSE(rig.Update()->Visible());
    EXPECT_TRUE(rig.LogHolds("неполный (строк в файле: 257)."));
    rig.Quit();
}

// The cable is pulled while the update is only offered: the worker still serves the connection,
// and the connection ends as every lost one does (told in a box, nothing of the unit left in the
// status bar); the offer, whose "Перепрошить панель" could no longer reach the unit, goes with it
// and the main window is free again.
TEST(MainWindowUpdateImages, ALostConnectionWithdrawsTheOfferAndClearsTheStatusBar) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    rig.InstallFirmware();
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    TformUpdateIns* dialog = rig.Update();
    ASSERT_TRUE(PumpUntil([&] { return dialog->Visible(); }, 3000)) << "no offer";
    EXPECT_EQ(rig.StatusText(0), "COM9");
    EXPECT_EQ(rig.StatusText(2), "REV 07.503.088");
    apptest::Messages().clear();
    rig.Sim().Stop();
    ASSERT_TRUE(EndsDisconnected(rig, 20000)) << "still connected under the offer";
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(rig.Main()->Connected());
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.StatusText(panel), "") << panel;
    ASSERT_EQ(apptest::Messages().size(), 1u);
    EXPECT_TRUE(StartsWith(apptest::Messages()[0], "Соединение с устройством потеряно: "))
        << apptest::Messages()[0];
    // Unlocked, in the disconnected state.
    EXPECT_TRUE(rig.PageOnTop()->Enabled());
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
    EXPECT_FALSE(rig.ToolEnabled("tbtnDisconnect"));
    EXPECT_TRUE(rig.Main()->CloseQuery());
    rig.Quit();
}

namespace {

std::string Caption(TformUpdateIns* dialog, const char* name) {
    return dynamic_cast<TControl*>(dialog->FindComponent(name))->Caption();
}

bool FlashHolds(TRigBootloader& boot, const TBuiltInImage& image) {
    std::vector<uint8_t> flash;
    boot.Run([&](TSimBootloader& b) { flash = b.Flash(); });
    const std::string bytes = image.Image().Bytes(0, TFirmwareImage::FlashSize);
    return flash.size() == bytes.size() &&
           std::equal(flash.begin(), flash.end(), bytes.begin(),
                      [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
}

// Installs the images, starts the windows, connects the unit (at 503.088; its bootloader, with
// `fault`, reports 503.090 after a flashing) and starts the update offered; null when no offer
// came.
TformUpdateIns* StartOfferedUpdate(TWindowRig& rig, TRigBootloader& boot,
                                   const std::function<void(TSimBootloader&)>& fault) {
    boot.Run([&](TSimBootloader& b) {
        b.SetVersionAfterUpdate("REV 07.503.090");
        fault(b);
    });
    rig.InstallFirmware();
    rig.Start();
    TformUpdateIns* dialog = rig.Update();
    if (!rig.Connect() || !PumpUntil([&] { return dialog->Visible(); }, 3000))
        return nullptr;
    DialogButton(dialog, "btnUpdateVer")->Click();
    return dialog;
}

// The offered update started with a block the unit refuses, and its end waited for: the dialog,
// showing the failure (null when it did not fail so).
TformUpdateIns* FailedUpdate(TWindowRig& rig, TRigBootloader& boot) {
    TformUpdateIns* dialog =
        StartOfferedUpdate(rig, boot, [](TSimBootloader& b) { b.Faults().ErrorBlock = 0x0100; });
    if (dialog == nullptr || !PumpUntil([&] { return !dialog->Flashing(); }, 60000) ||
        dialog->State() != 2)
        return nullptr;
    return dialog;
}

} // namespace

TEST(MainWindowUpdateFailures, AFailedUpdateSaysItsStepTheUnitsStateAndWhatToDoAndIsRepeated) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog = FailedUpdate(rig, boot);
    ASSERT_NE(dialog, nullptr);

    // The step, what became of the unit and what to do: in the dialog and in the log.
    const std::string line =
        "ОШИБКА! Прошивка не обновлена! Не удалось записать строку из файла прошивки.";
    EXPECT_EQ(Caption(dialog, "lbError"), "В процессе перепрошивки возникли ошибки!");
    const std::string details = Caption(dialog, "lbDetails");
    EXPECT_TRUE(StartsWith(details, line + "\n")) << details;
    // The erased firmware is no longer named as the unit's, in the dialog or the status bar.
    EXPECT_EQ(Caption(dialog, "lbOldName"), "нет (память стёрта)");
    EXPECT_EQ(rig.StatusText(2), "нет (память стёрта)");
    for (const char* part : {"Память устройства стёрта", "осталось в режиме загрузчика",
                             "Загрузчик устройства отвечает.", "«Повторить перепрошивку»"}) {
        EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
        EXPECT_TRUE(rig.LogHolds(part)) << part;
    }
    EXPECT_TRUE(rig.LogHolds(line));
    // Nothing offers to leave as if nothing had happened.
    EXPECT_EQ(Caption(dialog, "btnExit"), "Подключиться заново");
    EXPECT_EQ(Caption(dialog, "btnUpdateVer"), "Повторить перепрошивку");
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));

    // Repeated over the same line: the unit is in its bootloader already.
    boot.Run([](TSimBootloader& b) { b.Faults() = TBootFaults(); });
    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    EXPECT_EQ(dialog->State(), 3);
    const std::vector<std::string> lines = rig.Sim().UnitLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "+v");
    EXPECT_EQ(CountLines(lines, "+BL"), 0u);
    EXPECT_TRUE(FlashHolds(boot, dialog->Images()[dialog->ChosenImage() - 1]));
    DialogButton(dialog, "btnExit")->Click();
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 20000));
    EXPECT_EQ(rig.StatusText(2), "REV 07.503.090");
    rig.Quit();
}

// A failed update leaves the unit in its bootloader, without working firmware, and only this
// session of the program holds the image to flash it again: closing the window asks first and
// says what is lost ("Нет" keeps the window, the failure shown and the line), also after a
// connect that found the unit there and was not let flash it. The session that follows finds
// the unit in its bootloader with no image, and sends it to the service centre.
TEST(MainWindowUpdateFailures, ClosingWhileAFailedUpdateLeftTheUnitInItsBootloaderAsksFirst) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog = FailedUpdate(rig, boot);
    ASSERT_NE(dialog, nullptr);
    const std::string image = Caption(dialog, "lbNewName");
    const auto expectLossTold = [&](const std::string& question) {
        for (const std::string& part :
             {std::string("осталось в режиме загрузчика, рабочей прошивки в нём нет"),
              "образ «" + image + "» у неё есть", std::string("только с кодом сервисного доступа"),
              std::string("сервисный центр"), std::string("Закрыть программу?")})
            EXPECT_NE(question.find(part), std::string::npos) << part << " in " << question;
    };
    {
        TScriptedDialogs dialogs({}, {mrNo});
        EXPECT_FALSE(rig.Main()->CloseQuery());
        ASSERT_EQ(dialogs.Questions.size(), 1u);
        expectLossTold(dialogs.Questions[0]);
        EXPECT_EQ(dialogs.Types[0], mtWarning);
    }
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->State(), 2);
    EXPECT_TRUE(DialogButton(dialog, "btnUpdateVer")->Enabled());

    // "Подключиться заново": the connect finds the unit in its bootloader and offers the image,
    // which the engineer declines; the unit is hung up, still without firmware, and closing asks
    // again.
    {
        TScriptedDialogs dialogs({}, {mrNo, mrNo});
        DialogButton(dialog, "btnExit")->Click();
        ASSERT_TRUE(PumpUntil([&] { return rig.Main()->ClosingConnections() == 0; }, 30000));
        EXPECT_FALSE(rig.Main()->Connected());
        EXPECT_FALSE(rig.Main()->CloseQuery());
        ASSERT_EQ(dialogs.Questions.size(), 2u);
        EXPECT_NE(dialogs.Questions[0].find("Записать его в устройство?"), std::string::npos)
            << dialogs.Questions[0];
        expectLossTold(dialogs.Questions[1]);
    }
    {
        TScriptedDialogs dialogs({}, {mrYes});
        EXPECT_TRUE(rig.Main()->CloseQuery());
        EXPECT_EQ(dialogs.Questions.size(), 1u);
    }
    rig.Quit();

    // The next session has no image for it: without the service code, the service centre.
    rig.Start();
    apptest::Messages().clear();
    EXPECT_FALSE(rig.Connect());
    ASSERT_TRUE(PumpUntil([&] { return rig.Main()->ClosingConnections() == 0; }, 30000));
    ASSERT_EQ(apptest::Messages().size(), 1u);
    EXPECT_NE(apptest::Messages()[0].find("Обратитесь в сервисный центр"), std::string::npos)
        << apptest::Messages()[0];
    // Nothing this session could flash is lost by closing it: no question.
    TScriptedDialogs dialogs({}, {});
    EXPECT_TRUE(rig.Main()->CloseQuery());
    EXPECT_TRUE(dialogs.Questions.empty());
}

// The close question after a failed update: "Да" loses the image the unit needs, so a plain Enter
// answers "Нет" and keeps the window, as Esc does.
TEST(MainWindowUpdateFailures, EnterOrEscOnTheCloseQuestionKeepsTheWindow) {
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Esc");
        TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
        TRigBootloader boot(rig.Sim());
        TformUpdateIns* dialog = FailedUpdate(rig, boot);
        ASSERT_NE(dialog, nullptr);
        TShownQuestion shown;
        EXPECT_FALSE(CloseWithRealQuestion(
            rig, shown, [key](QMessageBox& box) { PressKeyIn(box, key); }, [] { return true; },
            3000));
        EXPECT_TRUE(shown.Shown);
        EXPECT_TRUE(StartsWith(shown.Text, "Перепрошивка не завершена")) << shown.Text;
        EXPECT_FALSE(shown.Lingered) << "the key did not answer the question";
        EXPECT_TRUE(shown.Later.empty());
        EXPECT_TRUE(dialog->Visible());
        EXPECT_EQ(dialog->State(), 2);
        rig.Quit();
    }
}

// The unit refuses the erase, and refuses it again when the flashing is repeated: nothing ever
// confirmed an erase, so every text says that the memory may have been erased (the dialog, the
// status bar while the repeat runs and after it, the log, the question when closing), none that
// it was.
TEST(MainWindowUpdateFailures, TwoRefusedErasesAreToldAsPerhapsErasedUpToTheCloseQuestion) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.089"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog =
        StartOfferedUpdate(rig, boot, [](TSimBootloader& b) { b.Faults().EraseError = true; });
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    ASSERT_EQ(dialog->State(), 2);
    const auto expectPerhapsErased = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::string details = Caption(dialog, "lbDetails");
        EXPECT_TRUE(StartsWith(details,
                               "ОШИБКА! Прошивка не обновлена! Не удалось стереть содержимое "
                               "флэш.\nПамять устройства могла быть стёрта: "))
            << details;
        EXPECT_EQ(Caption(dialog, "lbOldName"), "неизвестна");
        EXPECT_EQ(rig.StatusText(2), "неизвестна");
    };
    expectPerhapsErased("the first try");

    // Repeated: the status bar and the dialog are watched while it runs.
    std::set<std::string> shownVersions;
    TTimer timer(nullptr);
    timer.SetInterval(5);
    timer.SetOnTimer([&](TObject*) {
        shownVersions.insert(rig.StatusText(2));
        shownVersions.insert(Caption(dialog, "lbOldName"));
    });
    timer.SetEnabled(true);
    rig.Sim().ClearRecords();
    ASSERT_TRUE(DialogButton(dialog, "btnUpdateVer")->Enabled());
    DialogButton(dialog, "btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    timer.SetEnabled(false);
    ASSERT_EQ(dialog->State(), 2);
    EXPECT_EQ(CountLines(rig.Sim().UnitLines(), "+BE"), 3u);
    expectPerhapsErased("the second try");
    EXPECT_EQ(shownVersions, std::set<std::string>{"неизвестна"});
    for (const char* told : {"стёрта прежней попыткой", "Память устройства стёрта",
                             "нет (память стёрта)", "Память устройства уже стёрта"}) {
        EXPECT_EQ(Caption(dialog, "lbDetails").find(told), std::string::npos) << told;
        EXPECT_FALSE(rig.LogHolds(told)) << told;
    }

    TScriptedDialogs dialogs({}, {mrNo});
    EXPECT_FALSE(rig.Main()->CloseQuery());
    ASSERT_EQ(dialogs.Questions.size(), 1u);
    const std::string& question = dialogs.Questions[0];
    EXPECT_NE(question.find("осталось в режиме загрузчика, а его память могла быть стёрта: "
                            "рабочей прошивки в нём может не быть."),
              std::string::npos)
        << question;
    EXPECT_EQ(question.find("рабочей прошивки в нём нет"), std::string::npos) << question;
    rig.Quit();
}

// Closing the window while the update flashes is refused with a box that says why; the box goes
// by itself once the flashing has ended, since what it says is no longer so.
TEST(MainWindowUpdateFailures, TheRefusedCloseIsToldUntilTheFlashingEnds) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog = StartOfferedUpdate(
        rig, boot, [](TSimBootloader& b) { b.Times() = TBootTimes{.BlockMs = 20}; });
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Flashing());
    TShownQuestion shown;
    EXPECT_FALSE(CloseWithRealQuestion(
        rig, shown, nullptr, [&] { return !dialog->Flashing(); }, 3000));
    EXPECT_TRUE(shown.Shown);
    EXPECT_EQ(shown.Text, FlashingCloseRefusedText);
    EXPECT_FALSE(shown.Lingered) << "the box stayed after the flashing";
    EXPECT_FALSE(dialog->Flashing());
    EXPECT_EQ(dialog->State(), 3);
    rig.Quit();
}

// "Прервать перепрошивку" asks first, and the question is about a flashing that runs: it goes by
// itself once the flashing has ended, well or not, and once the erase has begun under a question
// that said the memory was not erased yet, it is asked again with what is true now (being erased).
// Esc answers it "Нет". None of these gives the flashing up.
TEST(MainWindowUpdateFailures, TheGiveUpQuestionGoesWithItsFlashingAndEscAnswersNo) {
    const struct Case {
        const char* name;
        TBootTimes times;
        int errorBlock;   // a block the unit refuses (-1: none)
        bool beforeErase; // asked in the pause while the unit enters its bootloader, else while
                          // blocks go
        bool escape;
        int endState; // the dialog's state at the end: 3 done, 2 failed
    } cases[] = {
        {"ends well under it", {.BlockMs = 5}, -1, false, false, 3},
        {"fails under it", {.BlockMs = 20}, 0x0100, false, false, 2},
        // The erase takes a second here, so that the question it brings stands until it is
        // answered rather than giving way at once to the one the blocks bring.
        {"the erase begins under it", {.EraseMs = 1000, .BlockMs = 2}, -1, true, false, 3},
        {"Esc", {.BlockMs = 5}, -1, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
        TRigBootloader boot(rig.Sim());
        TformUpdateIns* dialog = StartOfferedUpdate(rig, boot, [&](TSimBootloader& b) {
            b.Times() = c.times;
            b.Faults().ErrorBlock = c.errorBlock;
        });
        ASSERT_NE(dialog, nullptr);
        size_t blocks = 0;
        ASSERT_TRUE(PumpUntil(
            [&] {
                boot.Run([&](TSimBootloader& b) { blocks = b.Blocks().size(); });
                return dialog->State() == 2 && (c.beforeErase || blocks > 0);
            },
            10000));

        TShownQuestion shown;
        WithRealQuestion([&] { DialogButton(dialog, "btnExit")->Click(); }, shown,
                         [&](QMessageBox& box) {
                             if (!c.escape)
                                 return;
                             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                             QApplication::sendEvent(&box, &press);
                         },
                         [&] { return !dialog->Flashing(); }, 3000);
        EXPECT_TRUE(shown.Shown);
        EXPECT_EQ(shown.Text,
                  FlashGiveUpQuestion(c.beforeErase ? fsEnter : fsWrite, TFlashMemory::Untouched));
        EXPECT_FALSE(shown.Lingered) << "the question outlived its flashing";
        if (c.beforeErase) {
            // Asked again once the erase began, saying the memory is being erased, and answered
            // "Нет".
            EXPECT_EQ(shown.Later, std::vector<std::string>{
                                       FlashGiveUpQuestion(fsErase, TFlashMemory::Untouched)});
        } else {
            EXPECT_TRUE(shown.Later.empty()) << shown.Later.front();
        }
        ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
        EXPECT_EQ(dialog->State(), c.endState) << Caption(dialog, "lbDetails");
        EXPECT_NE(dialog->LastResult().Outcome, foStopped);
        EXPECT_FALSE(rig.LogHolds("ОШИБКА! Прошивка не обновлена! Перепрошивка прервана."));
        if (c.endState == 3) {
            EXPECT_TRUE(FlashHolds(boot, dialog->Images()[dialog->ChosenImage() - 1]));
        }
        rig.Quit();
    }
}

// The cable pulled half-way through the blocks: the dialog says, in Russian, the step, that the
// link to the unit was lost, what became of the unit and what to do; the port's own English text
// goes no further than the log, after the Russian words.
TEST(MainWindowUpdateFailures, ALinkLostWhileFlashingIsToldInRussianWithWhatToDo) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog = StartOfferedUpdate(rig, boot, [](TSimBootloader&) {});
    ASSERT_NE(dialog, nullptr);
    size_t blocks = 0;
    ASSERT_TRUE(PumpUntil(
        [&] {
            boot.Run([&](TSimBootloader& b) { blocks = b.Blocks().size(); });
            return blocks >= 5;
        },
        60000));
    rig.Sim().Stop();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 20000));
    ASSERT_EQ(dialog->State(), 2);

    const std::string line = Caption(dialog, "lbError");
    const std::string details = Caption(dialog, "lbDetails");
    EXPECT_EQ(line, TformUpdateIns::FailedText);
    EXPECT_TRUE(StartsWith(
        details, "ОШИБКА! Прошивка не обновлена! Не удалось записать строку из файла прошивки.\n"))
        << details;
    for (const char* part : {"Связь с устройством прервалась", "Память устройства стёрта",
                             "осталось в режиме загрузчика", "«Подключиться заново»"})
        EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
    // Nothing of the machine's text in the dialog: any system words follow the Russian ones in
    // brackets, in Russian.
    for (const std::string& shown : {line, details}) {
        EXPECT_EQ(shown.find("Unable"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
    }
    // Why, in the port's Russian words: the port's device went away.
    const std::string lost =
        "Связь с устройством прервалась (устройство на порту COM9 отключено или не отвечает).";
    EXPECT_NE(details.find(lost), std::string::npos) << details;
    EXPECT_TRUE(rig.LogHolds(
        "ОШИБКА! Прошивка не обновлена! Не удалось записать строку из файла прошивки."));
    // The log has the same words, then the machine's text for whoever looks deeper.
    EXPECT_TRUE(rig.LogHolds(lost + " [Unable to "));
    // The line is gone: the flashing cannot be repeated over it, only after a new connect.
    EXPECT_FALSE(dynamic_cast<TButton*>(dialog->FindComponent("btnUpdateVer"))->Enabled());
    EXPECT_EQ(Caption(dialog, "btnExit"), "Подключиться заново");
}

class MainWindowUpdateSilentUnit : public ::testing::TestWithParam<bool> {};

// The unit goes silent half-way through the blocks: the dialog's times go on and the engineer
// gives up at once; the unit, powered again, starts in its bootloader, and the next connect
// offers the image at hand and flashes it.
TEST_P(MainWindowUpdateSilentUnit, IsGivenUpAndFlashedAgainWhenConnectedAgain) {
    const bool modem = GetParam();
    TWindowRig rig(TRigOptions{.Modem = modem, .Version = "REV 07.503.088"});
    if (modem)
        rig.Sim().SetModemOptions(QuickModem());
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog =
        StartOfferedUpdate(rig, boot, [](TSimBootloader& b) { b.Faults().PowerCutAfter = 20; });
    ASSERT_NE(dialog, nullptr);
    const TBuiltInImage chosen = dialog->Images()[dialog->ChosenImage() - 1];
    bool off = false;
    ASSERT_TRUE(PumpUntil(
        [&] {
            boot.Run([&](TSimBootloader& b) { off = b.PoweredOff(); });
            return off;
        },
        60000));

    // Two seconds of the wall clock (twenty of the rig's clock) with nothing from the unit.
    std::set<std::string> gone;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) { gone.insert(Caption(dialog, "lbTimeAfter")); });
    timer.SetEnabled(true);
    PumpUntil([] { return false; }, 2000);
    timer.SetEnabled(false);
    ASSERT_TRUE(dialog->Flashing());
    EXPECT_GE(gone.size(), 6u) << "the time gone stood still";
    EXPECT_EQ(Caption(dialog, "lbTimeLost"), TformUpdateIns::UnknownTimeText);
    EXPECT_EQ(Caption(dialog, "lbDetails"), TformUpdateIns::UnansweredText);

    // Given up: the request in flight is cut short, nothing more is sent.
    TMessageAnswers answers(mrYes);
    const size_t sent = rig.Sim().UnitLines().size();
    ASSERT_EQ(Caption(dialog, "btnExit"), "Прервать перепрошивку");
    const auto start = std::chrono::steady_clock::now();
    DialogButton(dialog, "btnExit")->Click();
    ASSERT_EQ(answers.Texts.size(), 1u);
    EXPECT_EQ(answers.Texts[0].rfind("Прервать перепрошивку?", 0), 0u) << answers.Texts[0];
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 5000));
    EXPECT_LT(MsSince(start), 1500);
    EXPECT_EQ(rig.Sim().UnitLines().size(), sent);
    EXPECT_EQ(Caption(dialog, "lbError"), TformUpdateIns::FailedText);
    EXPECT_TRUE(StartsWith(Caption(dialog, "lbDetails"),
                           "ОШИБКА! Прошивка не обновлена! Перепрошивка прервана.\n"));
    EXPECT_TRUE(rig.LogHolds("ОШИБКА! Прошивка не обновлена! Перепрошивка прервана."));

    // "Подключиться заново" with the power back: the unit answers as its bootloader, and the
    // image at hand is offered.
    const auto choose = rig.OnConnectDialog;
    rig.OnConnectDialog = [&](TdlgConnect& d) {
        boot.Run([](TSimBootloader& b) {
            b.Faults() = TBootFaults();
            b.PowerOn();
        });
        choose(d);
    };
    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnExit")->Click();
    ASSERT_EQ(answers.Texts.size(), 2u);
    EXPECT_NE(answers.Texts[1].find("образ прерванной перепрошивки: «" + chosen.Header() + "»"),
              std::string::npos)
        << answers.Texts[1];
    ASSERT_TRUE(dialog->Visible());
    EXPECT_EQ(Caption(dialog, "lbOldName"), "нет (режим загрузчика)");
    EXPECT_FALSE(rig.ToolEnabled("tbtnConnect"));

    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    ASSERT_EQ(dialog->State(), 3) << Caption(dialog, "lbError");
    const std::vector<std::string> lines = rig.Sim().UnitLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "+v");
    EXPECT_EQ(CountLines(lines, "+BL"), 0u);
    EXPECT_TRUE(FlashHolds(boot, chosen));
    // Leaving connects to the unit's new firmware, without the connect dialog.
    DialogButton(dialog, "btnExit")->Click();
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 20000));
    EXPECT_EQ(rig.StatusText(2), "REV 07.503.090");
    EXPECT_TRUE(rig.Main()->Connected());
    rig.Quit();
}

INSTANTIATE_TEST_SUITE_P(Links, MainWindowUpdateSilentUnit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Modem" : "Cable";
                         });

// The power goes half-way through the blocks and comes back: the unit starts in its bootloader
// and refuses the block resent to it ("ERROR", its memory not erased since). A unit that answers
// is not shown as silent, the block's tries end, and the failure says the unit refused the block,
// with the flashing offered again, which then erases and writes the whole image.
TEST(MainWindowUpdateFailures, ABlockRefusedAfterAPowerCutEndsItsTriesAndIsToldAsRefused) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog = StartOfferedUpdate(rig, boot, [](TSimBootloader& b) {
        b.Faults().PowerCutAfter = 20;
        b.Faults().PowerBackMs = 500;
        b.Times() = TBootTimes{100, 200, 5, 200};
    });
    ASSERT_NE(dialog, nullptr);
    const TBuiltInImage chosen = dialog->Images()[dialog->ChosenImage() - 1];
    // The first request of the block goes unanswered; the unit, powered again, refuses its next
    // tries. Once that request is back (the third refusal belongs to the next one), the dialog
    // never says that the unit is silent.
    const auto refusals = [&] {
        size_t n = 0;
        boot.Run([&](TSimBootloader& b) {
            for (const auto& record : b.Blocks())
                n += !record.Accepted && !b.PoweredOff() ? 1 : 0;
        });
        return n;
    };
    ASSERT_TRUE(PumpUntil([&] { return refusals() >= 4; }, 60000));
    bool silent = false;
    ASSERT_TRUE(PumpUntil(
        [&] {
            silent = silent || Caption(dialog, "lbDetails") == TformUpdateIns::UnansweredText ||
                     Caption(dialog, "lbTimeLost") == TformUpdateIns::UnknownTimeText;
            return !dialog->Flashing();
        },
        60000));
    EXPECT_FALSE(silent);
    ASSERT_EQ(dialog->State(), 2);

    // The block was tried a bounded number of times: the refusals did not start its count over.
    const std::vector<std::string> lines = rig.Sim().UnitLines();
    std::string block;
    size_t sends = 0;
    for (const std::string& l : lines)
        if (l.rfind("+W00", 0) == 0 && l.find(':') != std::string::npos)
            block = l;
    for (const std::string& l : lines)
        sends += l == block ? 1 : 0;
    EXPECT_LE(sends, 9u) << block;

    const std::string details = Caption(dialog, "lbDetails");
    for (const char* part : {"отказалось принять блок", "режиме загрузчика",
                             "Загрузчик устройства отвечает.", "«Повторить перепрошивку»"}) {
        EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
        EXPECT_TRUE(rig.LogHolds(part)) << part;
    }
    ASSERT_TRUE(DialogButton(dialog, "btnUpdateVer")->Enabled());

    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    EXPECT_EQ(dialog->State(), 3) << Caption(dialog, "lbError");
    EXPECT_TRUE(FlashHolds(boot, chosen));
    rig.Quit();
}

// The unit goes silent half-way through the blocks and the engineer gives up; the repeated
// flashing finds no bootloader. The memory the first flashing erased is not told as untouched,
// and the dialog no longer names the firmware that was erased as the unit's.
TEST(MainWindowUpdateFailures, ARepeatAfterAnErasedFlashingKeepsTellingTheMemoryErased) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog =
        StartOfferedUpdate(rig, boot, [](TSimBootloader& b) { b.Faults().PowerCutAfter = 20; });
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil(
        [&] { return Caption(dialog, "lbDetails") == TformUpdateIns::UnansweredText; }, 60000));
    TMessageAnswers answers(mrYes);
    DialogButton(dialog, "btnExit")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 5000));
    EXPECT_EQ(Caption(dialog, "lbOldName").find("REV 07.503.088"), std::string::npos);

    rig.Sim().ClearRecords();
    ASSERT_TRUE(DialogButton(dialog, "btnUpdateVer")->Enabled());
    DialogButton(dialog, "btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    EXPECT_EQ(CountLines(rig.Sim().UnitLines(), "+v"), 3u);
    const std::string line = "ОШИБКА! Прошивка не обновлена! Не удалось активировать загрузчик.";
    EXPECT_EQ(Caption(dialog, "lbError"), TformUpdateIns::FailedText);
    const std::string details = Caption(dialog, "lbDetails");
    EXPECT_TRUE(StartsWith(details, line + "\n")) << details;
    EXPECT_EQ(details.find("не стиралась"), std::string::npos) << details;
    EXPECT_FALSE(rig.LogHolds("память устройства не стиралась"));
    EXPECT_NE(details.find("Память устройства стёрта прежней попыткой перепрошивки"),
              std::string::npos)
        << details;
    EXPECT_TRUE(rig.LogHolds("Память устройства стёрта прежней попыткой перепрошивки"));
    EXPECT_EQ(Caption(dialog, "lbOldName").find("REV 07.503.088"), std::string::npos);

    // Given up again before the erase: the question does not promise the old firmware.
    ASSERT_TRUE(DialogButton(dialog, "btnUpdateVer")->Enabled());
    DialogButton(dialog, "btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return dialog->State() == 2 && dialog->Flashing(); }, 5000));
    DialogButton(dialog, "btnExit")->Click();
    ASSERT_FALSE(answers.Texts.empty());
    EXPECT_EQ(answers.Texts.back().find("прошивка в нём останется прежней"), std::string::npos)
        << answers.Texts.back();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 5000));
    rig.Quit();
}
