#include "app/firmware/FlashingCloseGuard.h"
#include "app/firmware/FormUpdateIns.h"

#include "controls/progress/FrProgressBar.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Timer.h"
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
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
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

TEST_F(UpdateDialogTest, FlashesThroughItsThreadAndReconnectsSilentlyAfterwards) {
    TForm* mainWindow = new TForm(nullptr);
    mainWindow->Show();
    RefuseCloseWhileFlashing(*mainWindow, [this] { return dialog->Flashing(); });
    dialog->Show();
    Button("btnUpdateVer")->Click();
    EXPECT_EQ(host.workerStops, 1);
    EXPECT_TRUE(dialog->Flashing());
    // The exit is now the way to give up.
    EXPECT_EQ(Text("btnExit"), "Прервать перепрошивку");
    EXPECT_TRUE(Button("btnExit")->Enabled());
    EXPECT_TRUE(Label("lbTimeAfter")->Visible());
    ASSERT_TRUE(PumpUntil([&] { return Bar()->PartsComplete() > 20; }, 20000));
    EXPECT_EQ(dialog->State(), 2);
    EXPECT_EQ(Text("lbError"), "Идет загрузка новой версии прошивки...");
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
    EXPECT_EQ(host.lineTakes, 1);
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

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(UpdateDialogTest, AFailedFlashingSaysTheStepTheUnitsStateAndWhatToDo) {
    rig.Boot([](TSimBootloader& boot) { boot.Faults().EraseError = true; });
    dialog->Show();
    Button("btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 30000));
    EXPECT_EQ(dialog->State(), 2);
    // The dialog's own line in red; the step that failed, what became of the unit and what to
    // do under it; the buttons say what they now do.
    const std::string line = "ОШИБКА! Прошивка не обновлена! Не удалось стереть содержимое флэш.";
    EXPECT_EQ(Text("lbError"), "В процессе перепрошивки возникли ошибки!");
    EXPECT_EQ(Label("lbError")->Font()->Color(), clRed);
    const std::string details = Text("lbDetails");
    EXPECT_TRUE(Label("lbDetails")->Visible());
    EXPECT_EQ(details.rfind(line + "\n", 0), 0u) << details;
    for (const char* part : {"могла быть стёрта", "осталось в режиме загрузчика",
                             "Загрузчик устройства отвечает.", "«Повторить перепрошивку»"})
        EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
    EXPECT_EQ(Text("btnExit"), "Подключиться заново");
    EXPECT_TRUE(Button("btnExit")->Enabled());
    EXPECT_EQ(Text("btnUpdateVer"), "Повторить перепрошивку");
    EXPECT_TRUE(Button("btnUpdateVer")->Enabled());
    EXPECT_GT(Button("btnExit")->Top(), Label("lbDetails")->Top() + Label("lbDetails")->Height());
    // The erase was asked for: neither the dialog nor the status bar names the old firmware.
    EXPECT_EQ(Text("lbOldName"), "неизвестна");
    EXPECT_EQ(host.versionPanel, "неизвестна");
    Shoot(dialog, "update-failed.png");
    // The log says the same, after the steps.
    EXPECT_TRUE(Holds(host.log, "Идет очистка памяти..."));
    EXPECT_TRUE(Holds(host.log, line));
    ASSERT_GE(host.log.size(), 2u);
    EXPECT_NE(host.log[host.log.size() - 2].find("осталось в режиме загрузчика"),
              std::string::npos);
    EXPECT_NE(host.log.back().find("«Повторить перепрошивку»"), std::string::npos);
    // The image is kept at hand for the unit left in its bootloader.
    EXPECT_EQ(host.atHand.Name, "REV 07.503.090");
    EXPECT_FALSE(host.atHand.Empty());
    // The unit heard the erase three times, then once whether its bootloader still answers.
    const std::vector<std::string> lines = rig.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "+BE"), 3);
    EXPECT_EQ(lines.back(), "+v");

    // The close box leaves as the exit button does: the connection is made again with the dialog.
    dialog->Close();
    EXPECT_FALSE(dialog->Visible());
    ASSERT_TRUE(PumpUntil([&] { return !host.reconnects.empty(); }, 2000));
    EXPECT_EQ(host.reconnects, std::vector<bool>{false});
    EXPECT_FALSE(host.locked);
}

// Once the memory is erased the firmware the unit had is gone: while the blocks are written, and
// after the flashing failed, the dialog's current version and the status bar's version panel say
// so instead of naming it.
TEST_F(UpdateDialogTest, FromTheEraseOnTheErasedVersionIsNamedNowhere) {
    rig.Boot([](TSimBootloader& boot) {
        boot.Faults().ErrorBlock = 0x0100;
        boot.Times().BlockMs = 5;
    });
    struct Seen {
        std::string step, dialog, panel;
    };
    std::vector<Seen> seen;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer([&](TObject*) {
        if (dialog->Flashing())
            seen.push_back({Text("lbError"), Text("lbOldName"), host.versionPanel});
    });
    timer.SetEnabled(true);
    dialog->Show();
    Button("btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    timer.SetEnabled(false);
    ASSERT_EQ(dialog->LastResult().Outcome, foWriteFailed);
    int before = 0, writing = 0;
    for (const Seen& s : seen) {
        if (s.step == "Идет переход в режим перепрошивки...") {
            ++before;
            EXPECT_EQ(s.dialog, "REV 07.503.060");
            EXPECT_EQ(s.panel, "REV 07.503.060");
        } else if (s.step == "Идет загрузка новой версии прошивки...") {
            ++writing;
            EXPECT_EQ(s.dialog, "нет (память стёрта)");
            EXPECT_EQ(s.panel, "нет (память стёрта)");
        }
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(writing, 0);
    EXPECT_EQ(Text("lbOldName"), "нет (память стёрта)");
    EXPECT_EQ(host.versionPanel, "нет (память стёрта)");
    // Leaving clears the panel: the connection is made again.
    Button("btnExit")->Click();
    EXPECT_EQ(host.versionPanel, "");
}

TEST_F(UpdateDialogTest, RepeatFlashesTheUnitLeftInItsBootloaderWithoutTellingItToEnterAgain) {
    rig.Boot([](TSimBootloader& boot) { boot.Faults().ErrorBlock = 0x0100; });
    dialog->Show();
    Button("btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 30000));
    ASSERT_EQ(dialog->LastResult().Outcome, foWriteFailed);
    EXPECT_EQ(dialog->LastResult().Bootloader, TBootloaderAnswer::Answers);
    EXPECT_EQ(Bar()->BarColor(), clRed);

    rig.Boot([](TSimBootloader& boot) { boot.Faults() = TBootFaults(); });
    rig.Sim().ClearRecords();
    Button("btnUpdateVer")->Click();
    EXPECT_EQ(Text("btnExit"), "Прервать перепрошивку");
    EXPECT_NE(Bar()->BarColor(), clRed);
    EXPECT_FALSE(Label("lbDetails")->Visible());
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    EXPECT_EQ(dialog->State(), 3);
    EXPECT_EQ(Text("lbError"), "Перепрошивка успешно завершена!");
    const std::vector<std::string> lines = rig.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "+v");
    EXPECT_FALSE(Holds(lines, "+BL"));
    const std::vector<uint8_t> flash = rig.Flash();
    const std::string image = dialog->Images()[0].Image().Bytes(0, TFirmwareImage::FlashSize);
    EXPECT_TRUE(std::equal(flash.begin(), flash.end(), image.begin(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
    EXPECT_TRUE(host.atHand.Empty()) << "nothing left to flash again";
    EXPECT_TRUE(Holds(host.log, "Перепрошивка успешно завершена!"));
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
    EXPECT_NE(Text("lbDetails").find("режиме загрузчика"), std::string::npos);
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
    Button("btnExit")->Click();
    EXPECT_EQ(host.reconnects, std::vector<bool>{true});
    EXPECT_EQ(host.hangUps, 1);
    // A later offer to a connected unit is the installed image's again.
    dialog->Show();
    EXPECT_EQ(Text("lbOldName"), "REV 07.503.060");
    EXPECT_EQ(Text("btnExit"), "Выйти без перепрошивки");
    dialog->Hide();
}

// The seconds a duration text ("1 ч 2 мин 5 сек ") stands for; -1 for no duration.
int DurationSeconds(const std::string& text) {
    std::istringstream in(text);
    int total = 0;
    int number = 0;
    std::string unit;
    bool any = false;
    while (in >> number >> unit) {
        any = true;
        total += number * (unit == "ч" ? 3600 : unit == "мин" ? 60 : unit == "сек" ? 1 : 86400);
    }
    return any ? total : -1;
}

// The flashing's time as the unit's work makes it: each block the unit programs takes 400 ms of
// it, and a wait of the flashing's own (the unit's restart) takes what it waits; nothing else
// moves it. The blocks keep one pace however busy the machine running the test is, so an
// estimate is measured against the pace it was made from.
class TBlockPacedClock : public TWorkerClock {
public:
    static constexpr uint32_t BlockMs = 400;
    explicit TBlockPacedClock(fwtest::TFlashRig& rig) : rig_(rig) {}
    uint32_t Ticks() override {
        size_t blocks = 0;
        rig_.Boot([&](TSimBootloader& boot) { blocks = boot.Blocks().size(); });
        return static_cast<uint32_t>(blocks) * BlockMs + slept_;
    }
    void Sleep(uint32_t ms) override {
        slept_ += ms;
        std::this_thread::sleep_for(
            std::chrono::microseconds(ms * 1000 / fwtest::TFastClock::Factor));
    }

private:
    fwtest::TFlashRig& rig_;
    std::atomic<uint32_t> slept_{0};
};

TEST_F(UpdateDialogTest, TheTimeLeftComesTrueAtThePaceOfTheBlocks) {
    TBlockPacedClock clock(rig);
    dialog->SetClock(&clock);
    struct TClockBack {
        TformUpdateIns* dialog;
        TWorkerClock* clock;
        ~TClockBack() { dialog->SetClock(clock); }
    } clockBack{dialog, &rig.Clock()};
    struct Sample {
        int blocksDone;
        int gone;
        int left;
    };
    std::vector<Sample> samples;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer([&](TObject*) {
        if (dialog->Flashing() && DurationSeconds(Text("lbTimeLost")) >= 0)
            samples.push_back({static_cast<int>(Bar()->PartsComplete()) - 3,
                               DurationSeconds(Text("lbTimeAfter")),
                               DurationSeconds(Text("lbTimeLost"))});
    });
    timer.SetEnabled(true);
    dialog->Show();
    Button("btnUpdateVer")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 120000));
    timer.SetEnabled(false);
    ASSERT_EQ(dialog->State(), 3);
    // Each estimate made while the blocks went out against the time the flashing then took.
    const int total = DurationSeconds(Text("lbTimeAfter"));
    const int blocks = static_cast<int>(dialog->Images()[0].Blocks().size());
    int checked = 0;
    for (const Sample& s : samples) {
        if (s.blocksDone < 10 || s.blocksDone > blocks - 10)
            continue;
        const int actual = total - s.gone;
        EXPECT_LE(std::abs(s.left - actual), std::max(5, actual / 5))
            << s.blocksDone << " blocks done at " << s.gone << " s: " << s.left << " s left told, "
            << actual << " s it took";
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

TEST_F(UpdateDialogTest, ASilentUnitKeepsTheTimeGoingAndCanBeGivenUp) {
    rig.Boot([](TSimBootloader& boot) { boot.Faults().PowerCutAfter = 20; });
    dialog->Show();
    Button("btnUpdateVer")->Click();
    bool off = false;
    ASSERT_TRUE(PumpUntil(
        [&] {
            rig.Boot([&](TSimBootloader& boot) { off = boot.PoweredOff(); });
            return off;
        },
        30000));
    // Two seconds of the wall clock, forty of the flashing's, with nothing from the unit.
    std::set<std::string> gone;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) { gone.insert(Text("lbTimeAfter")); });
    timer.SetEnabled(true);
    PumpUntil([] { return false; }, 2000);
    timer.SetEnabled(false);
    ASSERT_TRUE(dialog->Flashing());
    EXPECT_GE(gone.size(), 6u) << "the time gone stood still";
    EXPECT_EQ(Text("lbTimeLost"), "неизвестно");
    EXPECT_EQ(Text("lbDetails"), TformUpdateIns::UnansweredText);
    Shoot(dialog, "update-unanswered.png");

    // Giving up is asked first; "No" goes on waiting.
    EXPECT_EQ(Text("btnExit"), "Прервать перепрошивку");
    ASSERT_TRUE(Button("btnExit")->Enabled());
    std::vector<std::string> questions;
    TModalResult answer = mrNo;
    const TMessageDlgHook previous = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        questions.push_back(r.Text);
        return answer;
    });
    Button("btnExit")->Click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].rfind("Прервать перепрошивку?", 0), 0u) << questions[0];
    EXPECT_NE(questions[0].find("уже стёрта"), std::string::npos) << questions[0];
    EXPECT_TRUE(dialog->Flashing());
    EXPECT_EQ(host.cancels, 0);
    answer = mrYes;
    Button("btnExit")->Click();
    SetMessageDlgHook(previous);
    EXPECT_EQ(host.cancels, 1);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 10000));
    EXPECT_EQ(dialog->State(), 2);
    EXPECT_EQ(Text("lbError"), TformUpdateIns::FailedText);
    EXPECT_EQ(Text("lbDetails").rfind("ОШИБКА! Прошивка не обновлена! Перепрошивка прервана.\n", 0),
              0u)
        << Text("lbDetails");
    EXPECT_NE(Text("lbDetails").find("записана не вся"), std::string::npos) << Text("lbDetails");
    EXPECT_EQ(Text("btnExit"), "Подключиться заново");
    // The block on its way was not sent again after the stop.
    const std::vector<std::string> lines = rig.Lines();
    EXPECT_LE(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("+W00A0", 0) == 0; }),
              3);
}

// From the end of the flashing ("EE") on, the unit may be writing its memory and then restarts:
// "Прервать перепрошивку" is disabled, and a click on it asks nothing and cuts nothing short.
TEST_F(UpdateDialogTest, FromTheEndOfTheFlashingOnNothingIsLeftToGiveUp) {
    rig.Boot([](TSimBootloader& boot) { boot.Times().EndMs = 400; });
    std::vector<std::string> questions;
    const TMessageDlgHook previous = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        questions.push_back(r.Text);
        return mrYes;
    });
    dialog->Show();
    Button("btnUpdateVer")->Click();
    bool endSent = false;
    bool disabledAfterEnd = false;
    bool enabledAgain = false;
    bool enabledBefore = false;
    TTimer timer(nullptr);
    timer.SetInterval(5);
    timer.SetOnTimer([&](TObject*) {
        if (!dialog->Flashing())
            return;
        if (!endSent) {
            const std::vector<std::string> lines = rig.Lines();
            endSent = std::any_of(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("+EE", 0) == 0; });
            enabledBefore = enabledBefore || Button("btnExit")->Enabled();
            if (!endSent)
                return;
            // Clicked as soon as "EE" is on the wire: the window may not yet have taken the
            // worker's queued disabling, and the click must give nothing up all the same.
            Button("btnExit")->Click();
        }
        // Once the queued disabling has landed, the give-up stays off to the end.
        if (!disabledAfterEnd) {
            disabledAfterEnd = !Button("btnExit")->Enabled();
            return;
        }
        enabledAgain = enabledAgain || Button("btnExit")->Enabled();
    });
    timer.SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    timer.SetEnabled(false);
    SetMessageDlgHook(previous);
    EXPECT_TRUE(endSent);
    EXPECT_TRUE(enabledBefore) << "the blocks could be given up";
    EXPECT_TRUE(disabledAfterEnd);
    EXPECT_FALSE(enabledAgain);
    EXPECT_TRUE(questions.empty()) << questions.front();
    EXPECT_EQ(host.cancels, 0);
    EXPECT_EQ(dialog->State(), 3);
    EXPECT_EQ(Text("btnExit"), "Завершить перепрошивку");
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

// Wherever a flashing fails, nothing is left to wait for: the remaining time is cleared and the
// bar stops where the flashing did, in red, until the dialog offers an image again.
TEST(UpdateDialogFailure, ClearsTheEstimateAndMarksTheBar) {
    struct Case {
        const char* what;
        std::function<void(TSimBootloader&)> fault;
        const char* picture; // written for looking at, when not null
        const char* state;   // what the dialog says became of the unit
        bool repeatable;
    };
    const Case cases[] = {
        {"erase refused", [](TSimBootloader& b) { b.Faults().EraseError = true; }, nullptr,
         "Загрузчик устройства отвечает.", true},
        {"a block refused", [](TSimBootloader& b) { b.Faults().ErrorBlock = 0x0200; },
         "update-failed-midway.png", "записана не вся", true},
        // The unit went silent: the engineer is told so, and can try again once it is back.
        {"power cut", [](TSimBootloader& b) { b.Faults().PowerCutAfter = 150; }, nullptr,
         "Устройство перестало отвечать.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fwtest::TFlashRig rig;
        fwtest::TFakeUpdateHost host;
        host.link = &rig.Link();
        TformUpdateIns* dialog = TformUpdateIns::Create(nullptr, host, &rig.Clock());
        auto* bar = static_cast<TFrProgressBar*>(dialog->FindComponent("FrProgressBar1"));
        auto* left = static_cast<TLabel*>(dialog->FindComponent("lbTimeLost"));
        auto* elapsed = static_cast<TLabel*>(dialog->FindComponent("lbTimeAfter"));
        const TColor normal = bar->BarColor();
        EXPECT_NE(normal, clRed);
        rig.Boot(c.fault);
        dialog->Show();
        static_cast<TButton*>(dialog->FindComponent("btnUpdateVer"))->Click();
        ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
        auto* status = static_cast<TLabel*>(dialog->FindComponent("lbError"));
        EXPECT_EQ(status->Caption(), TformUpdateIns::FailedText);
        EXPECT_EQ(status->Font()->Color(), clRed);
        const std::string details =
            static_cast<TLabel*>(dialog->FindComponent("lbDetails"))->Caption();
        EXPECT_EQ(details.rfind("ОШИБКА! Прошивка не обновлена! ", 0), 0u) << details;
        EXPECT_NE(details.find(c.state), std::string::npos) << details;
        EXPECT_EQ(static_cast<TButton*>(dialog->FindComponent("btnUpdateVer"))->Enabled(),
                  c.repeatable);
        EXPECT_EQ(left->Caption(), "");
        EXPECT_TRUE(left->Visible());
        EXPECT_NE(elapsed->Caption(), "");
        EXPECT_EQ(bar->BarColor(), clRed);
        EXPECT_LT(bar->Percent(), 100);
        if (c.picture != nullptr)
            Shoot(dialog, c.picture);
        // Offered again, the bar starts over in its own colour.
        dialog->Hide();
        dialog->Show();
        EXPECT_EQ(bar->BarColor(), normal);
        EXPECT_EQ(bar->Percent(), 0);
        dialog->Hide();
        dialog->Free();
    }
}

} // namespace
