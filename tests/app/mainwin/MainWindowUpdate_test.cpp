// The update from a built-in image through the real main window against the simulated unit's
// bootloader: a unit with older firmware is offered the image installed for its variant when it
// connects, the update thread takes the line over from the stopped worker (which leaves without
// hanging up), the flashed bytes are the image's, and leaving the dialog hangs up (the cable's
// session end, or the modem's escape and hang-up) and connects again without the connect dialog,
// to the unit's new firmware. Without an image installed for the unit's variant nothing is
// offered, and the update menu item says why.

#include "app/connect/DlgConnect.h"
#include "app/firmware/FlashingCloseGuard.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/firmware/ServiceFlashing.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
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
    // The offer locks the main window's commands to the unit, also when it came while the
    // progress window showed, and the page shown; the factory values, which only change the
    // pages, stay as the connection left them.
    for (const char* tool :
         {"tbtnRead", "tbtnReadAll", "tbtnWrite", "tbtnWriteAll", "tbtnDisconnect"})
        EXPECT_FALSE(rig.ToolEnabled(tool)) << tool;
    for (const char* tool : {"tbtnDefault", "tbtnDefaultAll"})
        EXPECT_TRUE(rig.ToolEnabled(tool)) << tool;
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

// A failed update says what became of the unit under its red line; "Выйти без перепрошивки" ends
// the connection and connects through the connect dialog, which finds the unit in its
// bootloader and offers the image at hand: flashed, the unit runs its new firmware.
TEST(MainWindowUpdateFailures, AFailedUpdateIsToldAndTheNextConnectFlashesTheUnitInItsBootloader) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog = FailedUpdate(rig, boot);
    ASSERT_NE(dialog, nullptr);
    const TBuiltInImage chosen = dialog->Images()[dialog->ChosenImage() - 1];

    EXPECT_EQ(Caption(dialog, "lbError"), "В процессе перепрошивки возникли ошибки!");
    const std::string details = Caption(dialog, "lbDetails");
    for (const char* part : {"Память устройства стёрта", "осталось в режиме загрузчика"})
        EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
    EXPECT_FALSE(DialogButton(dialog, "btnUpdateVer")->Enabled());
    EXPECT_TRUE(DialogButton(dialog, "btnExit")->Enabled());
    EXPECT_EQ(Caption(dialog, "btnExit"), "Выйти без перепрошивки");
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
    EXPECT_FALSE(rig.LogHolds("ОШИБКА! Прошивка не обновлена!"));

    int connectDialogs = 0;
    const auto choose = rig.OnConnectDialog;
    rig.OnConnectDialog = [&](TdlgConnect& d) {
        ++connectDialogs;
        boot.Run([](TSimBootloader& b) { b.Faults() = TBootFaults(); });
        choose(d);
    };
    rig.Sim().ClearRecords();
    {
        TScriptedDialogs dialogs({}, {mrYes});
        DialogButton(dialog, "btnExit")->Click();
        ASSERT_TRUE(PumpUntil([&] { return dialog->Visible(); }, 30000));
        EXPECT_EQ(connectDialogs, 1);
        ASSERT_EQ(dialogs.Questions.size(), 1u);
        EXPECT_NE(dialogs.Questions[0].find("Записать его в устройство?"), std::string::npos)
            << dialogs.Questions[0];
    }
    EXPECT_EQ(Caption(dialog, "lbOldName"), "нет (режим загрузчика)");
    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    EXPECT_EQ(dialog->State(), 3) << Caption(dialog, "lbError");
    const std::vector<std::string> lines = rig.Sim().UnitLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "+v");
    EXPECT_EQ(CountLines(lines, "+BL"), 0u);
    EXPECT_TRUE(FlashHolds(boot, chosen));
    DialogButton(dialog, "btnExit")->Click();
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 20000));
    EXPECT_EQ(rig.StatusText(2), "REV 07.503.090");
    EXPECT_EQ(connectDialogs, 1) << "after a success the stored choices are taken";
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
    EXPECT_FALSE(DialogButton(dialog, "btnUpdateVer")->Enabled());

    // "Выйти без перепрошивки": the connect finds the unit in its bootloader and offers the image,
    // which the engineer declines; the unit is hung up, still without firmware, and closing asks
    // again.
    {
        TScriptedDialogs dialogs({}, {mrNo, mrNo});
        DialogButton(dialog, "btnExit")->Click();
        ASSERT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 30000));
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
    ASSERT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 30000));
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

// The unit refuses the erase; the connect that follows finds it in its bootloader and flashes it
// again, and it refuses the erase again: nothing ever confirmed an erase, so every text says that
// the memory may have been erased (the dialog after each try, the question when closing), none
// that it was.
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
        EXPECT_TRUE(StartsWith(details, "Память устройства могла быть стёрта: ")) << details;
        for (const char* told :
             {"стёрта прежней попыткой", "Память устройства стёрта", "прошивки в нём нет"})
            EXPECT_EQ(details.find(told), std::string::npos) << told;
    };
    expectPerhapsErased("the first try");

    // Connected again: the unit answers as its bootloader and is flashed with the image at hand.
    {
        TScriptedDialogs dialogs({}, {mrYes});
        DialogButton(dialog, "btnExit")->Click();
        ASSERT_TRUE(PumpUntil([&] { return dialog->Visible(); }, 30000));
    }
    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    ASSERT_EQ(dialog->State(), 2);
    EXPECT_EQ(CountLines(rig.Sim().UnitLines(), "+BE"), 3u);
    expectPerhapsErased("the second try");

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

// The cable pulled half-way through the blocks: the dialog says, in Russian, that the link to the
// unit was lost and what became of the unit; the port's own English text does not show.
TEST(MainWindowUpdateFailures, ALinkLostWhileFlashingIsToldInRussian) {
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
    for (const char* part : {"Память устройства стёрта", "осталось в режиме загрузчика"})
        EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
    // Why, in the port's Russian words: the port's device went away.
    EXPECT_NE(details.find("Связь с устройством прервалась (устройство на порту COM9 отключено "
                           "или не отвечает)."),
              std::string::npos)
        << details;
    for (const std::string& shown : {line, details}) {
        EXPECT_EQ(shown.find("Unable"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
    }
    EXPECT_FALSE(DialogButton(dialog, "btnUpdateVer")->Enabled());
    EXPECT_TRUE(DialogButton(dialog, "btnExit")->Enabled());
}

class MainWindowUpdateSilentUnit : public ::testing::TestWithParam<bool> {};

// The unit goes silent half-way through the blocks: the dialog can neither be left nor closed
// while the block's tries run out, then tells the failure; the unit, powered again, starts in its
// bootloader, and the connect that follows offers the image at hand and flashes it.
TEST_P(MainWindowUpdateSilentUnit, FailsAfterItsTriesAndIsFlashedAgainWhenConnectedAgain) {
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
    ASSERT_TRUE(dialog->Flashing());
    EXPECT_FALSE(DialogButton(dialog, "btnExit")->Enabled());
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 120000));
    ASSERT_EQ(dialog->State(), 2);
    EXPECT_EQ(Caption(dialog, "lbError"), TformUpdateIns::FailedText);
    EXPECT_NE(Caption(dialog, "lbDetails").find("записана не вся"), std::string::npos)
        << Caption(dialog, "lbDetails");
    // The silent block was sent its three tries of three requests, and nothing after it.
    const std::vector<std::string> sent = rig.Sim().UnitLines();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(CountLines(sent, sent.back()), 9u) << sent.back();

    // Left with the power back: the unit answers as its bootloader, and the image at hand is
    // offered.
    const auto choose = rig.OnConnectDialog;
    rig.OnConnectDialog = [&](TdlgConnect& d) {
        boot.Run([](TSimBootloader& b) {
            b.Faults() = TBootFaults();
            b.PowerOn();
        });
        choose(d);
    };
    TMessageAnswers answers(mrYes);
    DialogButton(dialog, "btnExit")->Click();
    ASSERT_TRUE(PumpUntil([&] { return dialog->Visible(); }, 30000));
    ASSERT_EQ(answers.Texts.size(), 1u);
    EXPECT_NE(answers.Texts[0].find("образ прерванной перепрошивки: «" + chosen.Header() + "»"),
              std::string::npos)
        << answers.Texts[0];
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
// and refuses the block resent to it ("ERROR", its memory not erased since). The block's tries
// end, and the failure says the unit refused the block.
TEST(MainWindowUpdateFailures, ABlockRefusedAfterAPowerCutEndsItsTriesAndIsToldAsRefused) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.503.088"});
    TRigBootloader boot(rig.Sim());
    TformUpdateIns* dialog = StartOfferedUpdate(rig, boot, [](TSimBootloader& b) {
        b.Faults().PowerCutAfter = 20;
        b.Faults().PowerBackMs = 500;
        b.Times() = TBootTimes{100, 200, 5, 200};
    });
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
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
    for (const char* part : {"отказалось принять блок", "режиме загрузчика"})
        EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
    rig.Quit();
}
