#include "app/firmware/FlashingCloseGuard.h"
#include "app/firmware/FormUpdateIns.h"

#include "controls/progress/FrProgressBar.h"
#include "device/util/Helpers.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/rtl/Files.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Label.h"
#include "tests/app/firmware/FakeHosts.h"
#include "tests/app/firmware/FirmwareTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/TestFirmwareImages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

// The test images are installed beside the program, in a folder of the tests' own; the user's
// data folder is one of theirs too.
[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new apptest::ApplicationEnvironment("app-firmware-fonts", [] {
        RegisterFirmwareDialogClasses();
        const std::string folder = fwtest::TempFolder() + "/";
        SetProgramFileName(folder + "quorvan4");
        setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
        apptest::InstallTestFirmwareImages(folder + "firmware");
    }));

// Runs the hand-overs and the windows until `done` holds or `ms` of wall time pass.
bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        CheckSynchronize(5);
        Application->ProcessMessages();
    }
    return true;
}

void Shoot(TCustomForm* form, const char* file) {
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    Application->ProcessMessages();
    const QImage shot = form->Handle()->grab().toImage();
    EXPECT_FALSE(SaveSnapshot(shot, std::string(Q4_BINARY_DIR "/app-snapshots/") + file).empty());
}

class UpdateDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.link = &rig.Link();
        dialog = TformUpdateIns::Create(nullptr, host, &rig.Clock());
    }
    void TearDown() override { dialog->Free(); }

    std::string Text(const char* name) {
        return static_cast<TControl*>(dialog->FindComponent(name))->Caption();
    }
    TButton* Button(const char* name) { return static_cast<TButton*>(dialog->FindComponent(name)); }
    TLabel* Label(const char* name) { return static_cast<TLabel*>(dialog->FindComponent(name)); }
    TFrProgressBar* Bar() {
        return static_cast<TFrProgressBar*>(dialog->FindComponent("FrProgressBar1"));
    }

    fwtest::TFlashRig rig;
    fwtest::TFakeUpdateHost host;
    TformUpdateIns* dialog = nullptr;
};

TEST_F(UpdateDialogTest, OffersTheImageChosenForTheUnitAndLocksTheMainWindow) {
    EXPECT_EQ(host.caption, "Конфигуратор (REV 07.503.090)");
    dialog->Show();
    EXPECT_TRUE(host.locked);
    EXPECT_EQ(dialog->State(), 0);
    EXPECT_EQ(Text("lbNewName"), "REV 07.503.090");
    EXPECT_EQ(Text("lbOldName"), "REV 07.503.060");
    EXPECT_TRUE(Button("btnUpdateVer")->Enabled());
    EXPECT_TRUE(Button("btnExit")->Enabled());
    EXPECT_EQ(Text("btnExit"), "Выйти без перепрошивки");
    EXPECT_FALSE(Label("lbTimeAfter")->Visible());
    Shoot(dialog, "update-offer.png");

    // Closed with its close box before flashing: the main window is free again and the
    // connection stays.
    dialog->Close();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(host.locked);
    EXPECT_TRUE(host.reconnects.empty());

    struct Unit {
        int build;
        bool variant;
        const char* flash;
        const char* offered;
        bool canLeave;
    };
    for (const Unit& u : {Unit{88, false, "M45PE16", "REV 07.503.088p", true},
                          Unit{89, false, "M45PE16", "REV 07.503.090", true},
                          Unit{88, true, "AT45DB161D", "REV 07.503.090", false}}) {
        host.build = u.build;
        host.variant = u.variant;
        host.flash = u.flash;
        dialog->Show();
        EXPECT_EQ(Text("lbNewName"), u.offered) << u.build;
        EXPECT_EQ(Button("btnExit")->Enabled(), u.canLeave) << u.build;
        dialog->Hide();
    }
    EXPECT_EQ(dialog->ChosenImage(), 1);
}

// The unit's firmware image files, moved aside while `action` runs (the dialog made inside it
// finds none installed).
void WithoutInstalledImages(const std::function<void()>& action) {
    const std::string folder = fwtest::TempFolder() + "/";
    std::string installed = FirmwareFolders().front();
    installed.pop_back(); // its trailing "/"
    const std::string aside = folder + "aside";
    ASSERT_TRUE(QDir().rename(QString::fromStdString(installed), QString::fromStdString(aside)));
    action();
    ASSERT_TRUE(QDir().rename(QString::fromStdString(aside), QString::fromStdString(installed)));
}

// A unit of the variant firmware may not leave the offer without flashing, unless nothing could
// be flashed: with no usable image its only way out stays open (left closed, the dialog could
// never be left and the main window stayed locked for good).
TEST(UpdateDialogImages, AVariantUnitWithNothingToFlashCanLeave) {
    WithoutInstalledImages([] {
        fwtest::TFakeUpdateHost host;
        host.variant = true;
        TformUpdateIns* dialog = TformUpdateIns::Create(nullptr, host);
        dialog->Show();
        auto* flash = static_cast<TButton*>(dialog->FindComponent("btnUpdateVer"));
        auto* exit = static_cast<TButton*>(dialog->FindComponent("btnExit"));
        EXPECT_FALSE(flash->Enabled());
        EXPECT_TRUE(exit->Enabled());
        auto* status = static_cast<TLabel*>(dialog->FindComponent("lbError"));
        EXPECT_NE(status->Caption(), "") << "the dialog says why nothing can be flashed";
        exit->Click();
        EXPECT_FALSE(dialog->Visible());
        EXPECT_FALSE(host.locked);
        EXPECT_TRUE(host.reconnects.empty());
        dialog->Free();
    });
}

TEST_F(UpdateDialogTest, FlashesThroughItsThreadAndReconnectsSilentlyAfterwards) {
    TForm* mainWindow = new TForm(nullptr);
    mainWindow->Show();
    RefuseCloseWhileFlashing(*mainWindow, [this] { return dialog->Flashing(); });
    dialog->Show();
    Button("btnUpdateVer")->Click();
    EXPECT_EQ(host.workerStops, 1);
    EXPECT_TRUE(dialog->Flashing());
    // Neither button acts until the flashing has ended.
    EXPECT_EQ(Text("btnExit"), "Выйти без перепрошивки");
    EXPECT_FALSE(Button("btnExit")->Enabled());
    EXPECT_FALSE(Button("btnUpdateVer")->Enabled());
    EXPECT_TRUE(Label("lbTimeAfter")->Visible());
    EXPECT_TRUE(Label("lbTimeLost")->Visible());
    ASSERT_TRUE(PumpUntil([&] { return Bar()->PartsComplete() > 20; }, 20000));
    EXPECT_EQ(dialog->State(), 2);
    EXPECT_EQ(Text("lbError"), "Идет загрузка новой версии прошивки...");
    EXPECT_FALSE(Button("btnExit")->Enabled());
    EXPECT_NE(Text("lbTimeAfter"), "");
    EXPECT_NE(Text("lbTimeLost"), "");
    Shoot(dialog, "update-running.png");

    // Neither window closes while the flashing runs.
    dialog->Close();
    EXPECT_TRUE(dialog->Visible());
    mainWindow->Close();
    EXPECT_TRUE(mainWindow->Visible());

    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    EXPECT_EQ(dialog->State(), 3);
    EXPECT_EQ(Text("lbError"), "Перепрошивка успешно завершена!");
    EXPECT_EQ(Label("lbError")->Font()->Color(), clGreen);
    EXPECT_EQ(Text("btnExit"), "Завершить перепрошивку");
    EXPECT_TRUE(Button("btnExit")->Enabled());
    EXPECT_FALSE(Button("btnUpdateVer")->Enabled());
    EXPECT_FALSE(Label("lbNewName")->Visible());
    EXPECT_EQ(Text("lbOldName"), "REV 07.503.090");
    EXPECT_EQ(host.versionPanel, "REV 07.503.090");
    EXPECT_EQ(Text("lbTimeLost"), SecondsToDurationText(0));
    EXPECT_EQ(host.lineTakes, 1);
    EXPECT_TRUE(host.log.empty()) << host.log.front();
    // One part for every eight of its lines and its end record, 104 for the steps and the wait.
    EXPECT_EQ(Bar()->TotalParts(),
              static_cast<uint32_t>((dialog->Images()[0].Lines() + 1) / 8 + 104));
    EXPECT_EQ(Bar()->Percent(), 100);
    Shoot(dialog, "update-done.png");

    const std::vector<uint8_t> flash = rig.Flash();
    const std::string image = dialog->Images()[0].Image().Bytes(0, TFirmwareImage::FlashSize);
    EXPECT_TRUE(std::equal(flash.begin(), flash.end(), image.begin(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));

    Button("btnExit")->Click();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(host.locked);
    EXPECT_EQ(host.reconnects, std::vector<bool>{true});
    EXPECT_EQ(host.versionPanel, "");
    mainWindow->Close();
    EXPECT_FALSE(mainWindow->Visible());
    mainWindow->Free();
}

TEST(UpdateDialogTimes, TheTimeLeftIsTheTimeGoneForEachPartStillToDo) {
    const struct Case {
        uint32_t elapsed, done, total, left;
    } cases[] = {
        {10, 5, 15, 20}, // two seconds a part, ten parts to go
        {7, 3, 10, 16},  // 16.3 rounded
        {5, 3, 10, 12},  // 11.7 rounded
        {0, 4, 120, 0},  // no time gone yet
        {30, 0, 10, 0},  // nothing done: nothing to go by
        {30, 10, 10, 0}, // all done
    };
    for (const Case& c : cases)
        EXPECT_EQ(TformUpdateIns::TimeLeftSeconds(c.elapsed, c.done, c.total), c.left)
            << c.elapsed << " s for " << c.done << " of " << c.total;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What the unit received, once the line has been quiet for a while.
std::vector<std::string> SettledLines(fwtest::TFlashRig& rig) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return rig.Lines();
}

TEST_F(UpdateDialogTest, AFailedFlashingSaysWhatBecameOfTheUnitAndLeavesThroughTheConnectDialog) {
    rig.Boot([](TSimBootloader& boot) { boot.Faults().EraseError = true; });
    dialog->Show();
    Button("btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 30000));
    EXPECT_EQ(dialog->State(), 2);
    EXPECT_EQ(Text("lbError"), "В процессе перепрошивки возникли ошибки!");
    EXPECT_EQ(Label("lbError")->Font()->Color(), clRed);
    // The erase was asked for: under the status line, that the unit may be left without working
    // firmware in its bootloader.
    const std::string details = Text("lbDetails");
    EXPECT_TRUE(Label("lbDetails")->Visible());
    for (const char* part : {"могла быть стёрта", "осталось в режиме загрузчика"})
        EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
    EXPECT_GT(Button("btnExit")->Top(), Label("lbDetails")->Top() + Label("lbDetails")->Height());
    EXPECT_FALSE(Button("btnUpdateVer")->Enabled());
    EXPECT_EQ(Text("btnUpdateVer"), "Перепрошить панель");
    EXPECT_TRUE(Button("btnExit")->Enabled());
    EXPECT_EQ(Text("btnExit"), "Выйти без перепрошивки");
    EXPECT_EQ(Text("lbOldName"), "REV 07.503.060");
    EXPECT_TRUE(host.log.empty()) << host.log.front();
    Shoot(dialog, "update-failed.png");
    // The image is kept at hand for the unit left in its bootloader.
    EXPECT_EQ(host.atHand.Name, "REV 07.503.090");
    EXPECT_FALSE(host.atHand.Empty());
    // The unit heard the erase three times, and nothing after it.
    const std::vector<std::string> lines = SettledLines(rig);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "+BE"), 3);
    EXPECT_EQ(lines.back(), "+BE");

    // The close box leaves as the exit button does: the connection is made again with the dialog.
    dialog->Close();
    EXPECT_FALSE(dialog->Visible());
    ASSERT_TRUE(PumpUntil([&] { return !host.reconnects.empty(); }, 2000));
    EXPECT_EQ(host.reconnects, std::vector<bool>{false});
    EXPECT_FALSE(host.locked);
    EXPECT_EQ(host.versionPanel, "");
}

// Wherever a flashing fails, the dialog says so in red and both ways on are the exit's; what
// became of the unit is said only where its memory may have been erased.
TEST(UpdateDialogFailure, EachFaultIsToldAndLeftThroughTheExit) {
    struct Case {
        const char* what;
        std::function<void(TSimBootloader&)> fault;
        const char* picture; // written for looking at, when not null
        const char* state;   // what the dialog says became of the unit; empty: nothing
        const char* last;    // the last line the unit heard
    };
    const Case cases[] = {
        {"no bootloader", [](TSimBootloader& b) { b.Faults().NoAnswer = true; }, nullptr, "", "+v"},
        {"a block refused", [](TSimBootloader& b) { b.Faults().ErrorBlock = 0x0200; },
         "update-failed-midway.png", "записана не вся", "+W0200"},
        {"power cut", [](TSimBootloader& b) { b.Faults().PowerCutAfter = 150; }, nullptr,
         "записана не вся", "+W0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fwtest::TFlashRig rig;
        fwtest::TFakeUpdateHost host;
        host.link = &rig.Link();
        TformUpdateIns* dialog = TformUpdateIns::Create(nullptr, host, &rig.Clock());
        rig.Boot(c.fault);
        dialog->Show();
        static_cast<TButton*>(dialog->FindComponent("btnUpdateVer"))->Click();
        ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
        auto* status = static_cast<TLabel*>(dialog->FindComponent("lbError"));
        EXPECT_EQ(status->Caption(), TformUpdateIns::FailedText);
        EXPECT_EQ(status->Font()->Color(), clRed);
        auto* details = static_cast<TLabel*>(dialog->FindComponent("lbDetails"));
        if (*c.state == '\0') {
            EXPECT_FALSE(details->Visible()) << details->Caption();
        } else {
            EXPECT_NE(details->Caption().find(c.state), std::string::npos) << details->Caption();
        }
        EXPECT_FALSE(static_cast<TButton*>(dialog->FindComponent("btnUpdateVer"))->Enabled());
        auto* exit = static_cast<TButton*>(dialog->FindComponent("btnExit"));
        EXPECT_TRUE(exit->Enabled());
        EXPECT_EQ(exit->Caption(), TformUpdateIns::ExitCaption);
        EXPECT_LT(static_cast<TFrProgressBar*>(dialog->FindComponent("FrProgressBar1"))->Percent(),
                  100);
        const std::vector<std::string> lines = SettledLines(rig);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind(c.last, 0), 0u) << "nothing after the failed step";
        if (c.picture != nullptr)
            Shoot(dialog, c.picture);
        exit->Click();
        EXPECT_EQ(host.reconnects, std::vector<bool>{false});
        dialog->Free();
    }
}

TEST_F(UpdateDialogTest, AUnitFoundInItsBootloaderIsOfferedTheImageAtHand) {
    // A unit whose flashing broke off: powered again, it starts in its bootloader.
    rig.Boot([](TSimBootloader& boot) { boot.PowerOn(); });
    const TBuiltInImage& built = dialog->Images()[0];
    const TFlashImage image{"REV 07.503.090", built.Blocks(),
                            TUpdateThread::TotalParts(built.Lines()), "REV 07.503.090"};
    // Left as it is, the unit is hung up and nothing is connected again.
    dialog->OfferInBootloader(image);
    EXPECT_EQ(Text("lbOldName"), "нет (режим загрузчика)");
    EXPECT_EQ(Text("Label1"), "Образ для записи в устройство:");
    EXPECT_EQ(Text("btnExit"), "Отключиться");
    Button("btnExit")->Click();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(host.hangUps, 1);
    EXPECT_TRUE(host.reconnects.empty());
    EXPECT_FALSE(host.locked);
    EXPECT_TRUE(rig.Lines().empty());

    dialog->OfferInBootloader(image);
    Shoot(dialog, "update-in-bootloader.png");
    Button("btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    EXPECT_EQ(dialog->State(), 3);
    const std::vector<std::string> lines = rig.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "+v");
    EXPECT_FALSE(Holds(lines, "+BL"));
    EXPECT_TRUE(host.atHand.Empty()) << "nothing left to flash again";
    Button("btnExit")->Click();
    EXPECT_EQ(host.reconnects, std::vector<bool>{true});
    EXPECT_EQ(host.hangUps, 1);
    // A later offer to a connected unit is the installed image's again.
    dialog->Show();
    EXPECT_EQ(Text("lbOldName"), "REV 07.503.060");
    EXPECT_EQ(Text("btnExit"), "Выйти без перепрошивки");
    dialog->Hide();
}

// The exit, clicked from code while the flashing runs, stops the flashing first and then leaves
// as after a failure.
TEST_F(UpdateDialogTest, LeavingWhileFlashingStopsTheFlashingFirst) {
    dialog->Show();
    Button("btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return Bar()->PartsComplete() > 10; }, 20000));
    Button("btnExit")->Click();
    EXPECT_FALSE(dialog->Flashing());
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(host.cancels, 1);
    EXPECT_EQ(dialog->LastResult().Outcome, foStopped);
    EXPECT_EQ(host.reconnects, std::vector<bool>{false});
    EXPECT_FALSE(host.locked);
}

TEST_F(UpdateDialogTest, WithoutAConnectionNothingStarts) {
    host.link = nullptr;
    dialog->Show();
    Button("btnUpdateVer")->Click();
    EXPECT_EQ(dialog->State(), 0);
    EXPECT_EQ(host.workerStops, 0);
    EXPECT_FALSE(dialog->Flashing());
    EXPECT_TRUE(rig.Lines().empty());
}

} // namespace
