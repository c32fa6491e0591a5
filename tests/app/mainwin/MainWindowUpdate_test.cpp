// The update from a built-in image through the real main window against the simulated unit's
// bootloader: a unit with older firmware is offered the image installed for its variant when it
// connects, the update thread takes the line over from the stopped worker (which leaves without
// hanging up), the flashed bytes are the image's, and leaving the dialog hangs up (the cable's
// session end, or the modem's escape and hang-up) and connects again without the connect dialog,
// to the unit's new firmware. Without an image installed for the unit's variant nothing is
// offered, and the update menu item says why.

#include "app/firmware/FormUpdateIns.h"
#include "app/mainwin/FormMain.h"
#include "platform/forms/Menus.h"
#include "platform/stdctrls/Button.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tools/unitsim/SimBootloader.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    if (modem) {
        TModemOptions quick;
        quick.DialDelayMs = 50;
        quick.GuardMs = 0;
        rig.Sim().SetModemOptions(quick);
    }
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
    // The offer locks the main window, also when it came while the progress window showed.
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
    EXPECT_FALSE(rig.ToolEnabled("tbtnDisconnect"));

    rig.Sim().ClearRecords();
    DialogButton(dialog, "btnUpdateVer")->Click();
    EXPECT_TRUE(dialog->Flashing());
    // Neither window closes while the flashing runs.
    EXPECT_FALSE(rig.Main()->CloseQuery());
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

TEST(MainWindowUpdateImages, NoImageForTheUnitsVariantNoOfferAndTheMenuSaysWhy) {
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
        const std::string hint = dynamic_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Hint();
        if (c.offered) {
            EXPECT_EQ(hint, "");
        } else {
            EXPECT_EQ(hint.rfind("Обновление прошивки не предлагается. ", 0), 0u) << hint;
            const std::string file =
                std::string(c.typepan) == "38" ? "firmware-AT45DB161D.txt" : "firmware-M45PE16.txt";
            EXPECT_NE(hint.find(file), std::string::npos) << hint;
            EXPECT_NE(hint.find(rig.Folder() + "firmware/"), std::string::npos) << hint;
            // The window stays free to use.
            EXPECT_TRUE(rig.ToolEnabled("tbtnRead"));
        }
        rig.Quit();
    }
}
