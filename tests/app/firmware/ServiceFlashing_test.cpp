#include "app/firmware/FormUpdateInsertion.h"
#include "app/firmware/ServiceFlashing.h"

#include "app/firmware/BootLink.h"
#include "app/firmware/FirmwareImage.h"
#include "app/firmware/IntelHexFile.h"
#include "device/WorkerClock.h"

#include "controls/buttons/FrDialogButtons.h"
#include "controls/progress/FrProgressBar.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"
#include "tests/app/firmware/FakeHosts.h"
#include "tests/app/firmware/FirmwareTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <QDir>
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using fwtest::kEnd;
using fwtest::Record;

class ServiceFlashingTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new TForm(nullptr);
        bar = new TFrProgressBar(window);
        bar->SetParent(window);
        host.link = &rig.Link();
        folder = fwtest::TempFolder();
    }
    void TearDown() override {
        SetFileDialogHook({});
        SetModalHook({});
        window->Free();
    }
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = folder + "/" + name;
        fwtest::WriteFile(path, text);
        return path;
    }
    // The menu item with the operator picking `path` and pressing OK (or, when OK stays
    // disabled, Cancel).
    bool RunPicking(const std::string& path) {
        SetFileDialogHook([path](const TFileDialogRequest&) {
            TFileDialogAnswer answer;
            answer.Accepted = true;
            answer.Files = {path};
            return answer;
        });
        SetModalHook([](TCustomForm* form) {
            auto* dialog = static_cast<TformUpdateInsertion*>(form);
            dialog->FindComponent("FrBitBtn1") != nullptr
                ? static_cast<TControl*>(dialog->FindComponent("FrBitBtn1"))->Click()
                : void();
            auto* buttons =
                static_cast<TFrDialogButtons*>(dialog->FindComponent("FrDialogButtons1"));
            form->SetModalResult(buttons->ButtonEnabled(1) ? mrOk : mrCancel);
        });
        return flashing.Run(nullptr);
    }

    fwtest::TFlashRig rig;
    TForm* window = nullptr;
    TFrProgressBar* bar = nullptr;
    fwtest::TFakeServiceHost host{nullptr};
    TServiceFlashing flashing{host, &rig.Clock()};
    std::string folder;
};

TEST_F(ServiceFlashingTest, TheDialogShowsTheFileAsSixteenByteLines) {
    auto* dialog = TCustomForm::Create<TformUpdateInsertion>(nullptr);
    TStringGrid* grid = dialog->Grid();
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(grid->ColCount(), 17);
    EXPECT_EQ(grid->Cells(1, 0), "00");
    EXPECT_EQ(grid->Cells(16, 0), "0F");

    dialog->LoadHexFile(File("lines.hex", fwtest::LinesFile(128))); // 0000 to 07FF
    EXPECT_TRUE(dialog->FileLoaded());
    EXPECT_EQ(grid->RowCount(), 129);
    EXPECT_EQ(grid->Cells(0, 1), "0000");
    EXPECT_EQ(grid->Cells(0, 128), "007F");
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", fwtest::LinesByte(0x7F * 16 + 15));
    EXPECT_EQ(grid->Cells(16, 128), pair);
    dialog->Show();
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    Application->ProcessMessages();
    EXPECT_FALSE(SaveSnapshot(dialog->Handle()->grab().toImage(),
                              Q4_BINARY_DIR "/app-snapshots/service-flashing-loaded.png")
                     .empty());

    // A bad check byte on line 5: the four lines before it are shown, OK stays disabled and the
    // dialog says where and why.
    std::string text = fwtest::LinesFile(20);
    const size_t line5 = text.find(":10004000");
    text[line5 + 41] = text[line5 + 41] == '0' ? '1' : '0';
    dialog->LoadHexFile(File("bad.hex", text));
    EXPECT_FALSE(dialog->FileLoaded());
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(grid->Cells(0, 4), "0003");
    EXPECT_EQ(grid->Cells(0, 5), "");
    const std::string state = static_cast<TLabel*>(dialog->FindComponent("lbLoadState"))->Caption();
    EXPECT_NE(state.find("строке 5"), std::string::npos) << state;
    EXPECT_FALSE(static_cast<TFrDialogButtons*>(dialog->FindComponent("FrDialogButtons1"))
                     ->ButtonEnabled(1));
    Application->ProcessMessages();
    EXPECT_FALSE(SaveSnapshot(dialog->Handle()->grab().toImage(),
                              Q4_BINARY_DIR "/app-snapshots/service-flashing-refused.png")
                     .empty());
    dialog->Free();
}

TEST_F(ServiceFlashingTest, AFileReadWholeIsFlashedAfterTheWorkerPausedAndTheLinkEnds) {
    host.bar = bar;
    const std::string text = fwtest::LinesFile(20); // 3 blocks, the last padded with "FF"
    host.calls.clear();
    rig.Sim().ClearRecords();
    ASSERT_TRUE(RunPicking(File("twenty.hex", text)));
    EXPECT_TRUE(flashing.LastResult().Ok());
    // From the end of the flashing ("EE") on nothing can be given up.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pause", "show", "disable", "no give-up",
                                                    "enable", "disconnect", "hide"}));
    // The log names each step once, and the success.
    EXPECT_EQ(host.log, (std::vector<std::string>{
                            "Идет переход в режим перепрошивки...", "Идет очистка памяти...",
                            "Идет загрузка новой версии прошивки...", "Идет перепрошивка...",
                            "Перепрошивка успешно завершена!"}));
    EXPECT_EQ(bar->TotalParts(), 20u / 8 + 103);
    EXPECT_EQ(bar->Percent(), 100);
    const std::vector<uint8_t> flash = rig.Flash();
    for (uint32_t a = 0; a < 0x180; ++a)
        ASSERT_EQ(flash[a], a < 320 ? fwtest::LinesByte(a) : 0xFF) << a;
    std::vector<std::string> writes;
    for (const std::string& line : rig.Lines())
        if (line.rfind("+W", 0) == 0)
            writes.push_back(line);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[2].substr(0, 7), "+W0010:");
    EXPECT_EQ(writes[2].substr(7 + 128, 128), std::string(128, 'F'));
    EXPECT_FALSE(flashing.Running());
}

// From the end of the flashing ("EE") on, while the unit checks the sums and restarts, there is
// nothing left to give up: "Отключиться" asks nothing and stops nothing.
TEST_F(ServiceFlashingTest, FromTheEndOfTheFlashingOnItIsNotGivenUp) {
    rig.Boot([](TSimBootloader& boot) { boot.Times().EndMs = 400; });
    TFirmwareImage image;
    ReadIntelHex(fwtest::LinesFile(20), image);
    std::vector<std::string> questions;
    const TMessageDlgHook previous = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        questions.push_back(r.Text);
        return mrYes;
    });
    int givenUp = 0;
    int tried = 0;
    TTimer timer(nullptr);
    timer.SetInterval(5);
    timer.SetOnTimer([&](TObject*) {
        const std::vector<std::string> lines = rig.Lines();
        if (!flashing.Running() || tried > 0 ||
            std::none_of(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("+EE", 0) == 0; }))
            return;
        ++tried;
        givenUp += flashing.GiveUp() ? 1 : 0;
    });
    timer.SetEnabled(true);
    apptest::Messages().clear();
    EXPECT_TRUE(flashing.Flash(image, 21, "twenty.hex"));
    timer.SetEnabled(false);
    SetMessageDlgHook(previous);
    EXPECT_EQ(tried, 1);
    EXPECT_EQ(givenUp, 0);
    // Only the success's box.
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions.front().rfind(TServiceFlashing::SuccessText, 0), 0u) << questions.front();
    EXPECT_EQ(host.cancels, 0);
    EXPECT_TRUE(flashing.LastResult().Ok());
}

TEST_F(ServiceFlashingTest, ABadFileNeverReachesTheBootloader) {
    const std::string good = fwtest::LinesFile(4);
    std::string badCheck = good;
    badCheck[good.find(":10001000") + 41] ^= 1;
    const std::vector<std::pair<const char*, std::string>> files = {
        {"truncated.hex", good.substr(0, good.find(kEnd))},
        {"misaligned.hex", Record(0, 0, std::vector<uint8_t>(16, 1)) + "\n" +
                               Record(0, 8, std::vector<uint8_t>(16, 2)) + "\n" + kEnd},
        {"check-byte.hex", badCheck},
        {"empty.hex", ""},
        {"only-end.hex", kEnd + "\n"},
    };
    for (const auto& [name, text] : files) {
        EXPECT_FALSE(RunPicking(File(name, text))) << name;
        EXPECT_TRUE(host.calls.empty()) << name;
    }
    EXPECT_TRUE(rig.Lines().empty());
    // Not connected, or no file: nothing either.
    host.connected = false;
    TFirmwareImage image;
    image.Put(0, 1);
    EXPECT_FALSE(flashing.Flash(image, 9));
    host.connected = true;
    EXPECT_FALSE(flashing.Flash(TFirmwareImage(), 9));
    // A worker that does not hold off in time: nothing is sent, the link stays.
    host.workerHoldsOff = false;
    EXPECT_FALSE(flashing.Flash(image, 9));
    EXPECT_EQ(host.calls, std::vector<std::string>{"pause"});
    EXPECT_TRUE(rig.Lines().empty());
}

TEST_F(ServiceFlashingTest, EachFailedStepLogsItsOwnLineAndTheLinkStillEnds) {
    struct Case {
        std::function<void(TSimBootloader&)> fault;
        const char* line;
        const char* state; // what became of the unit
        // What the status bar's version panel was given in turn: from the erase on, the old
        // firmware's version no longer stands for the unit's.
        std::vector<std::string> versions;
    };
    const std::string head = "ОШИБКА! Прошивка не обновлена! ";
    for (const Case& c : {
             Case{[](TSimBootloader& b) { b.Faults().NoAnswer = true; },
                  "Не удалось активировать загрузчик.",
                  "память устройства не стиралась",
                  {}},
             Case{[](TSimBootloader& b) { b.Faults().EraseError = true; },
                  "Не удалось стереть содержимое флэш.",
                  "могла быть стёрта",
                  {"неизвестна"}},
             Case{[](TSimBootloader& b) { b.Faults().ErrorBlock = 0x08; },
                  "Не удалось записать строку из файла прошивки.",
                  "записана не вся",
                  {"неизвестна", "нет (память стёрта)"}},
         }) {
        rig.Boot([&](TSimBootloader& b) {
            b.Faults() = TBootFaults();
            c.fault(b);
        });
        host.connected = true;
        host.calls.clear();
        host.log.clear();
        host.versions.clear();
        TFirmwareImage image;
        for (uint32_t a = 0; a < 300; ++a)
            image.Put(a, static_cast<uint8_t>(a));
        apptest::Messages().clear();
        EXPECT_TRUE(flashing.Flash(image, 20, "unit.hex"));
        // The log: the failed step, what became of the unit, what to do.
        ASSERT_GE(host.log.size(), 3u);
        EXPECT_EQ(host.log[host.log.size() - 3], head + c.line);
        EXPECT_NE(host.log[host.log.size() - 2].find(c.state), std::string::npos)
            << host.log[host.log.size() - 2];
        EXPECT_EQ(host.log.back().rfind("Подключитесь к устройству снова", 0), 0u)
            << host.log.back();
        // The file is kept at hand for a unit left in its bootloader.
        EXPECT_EQ(host.atHand.Name, "unit.hex");
        EXPECT_EQ(host.atHand.Blocks.size(), 3u);
        EXPECT_EQ(host.versions, c.versions) << c.line;
        EXPECT_EQ(host.calls, (std::vector<std::string>{"pause", "show", "disable", "enable",
                                                        "disconnect", "hide"}));
        // The same line heads the message box, which goes on to say what became of the unit.
        ASSERT_EQ(apptest::Messages().size(), 1u);
        EXPECT_EQ(apptest::Messages()[0].rfind(head + c.line + "\n\n", 0), 0u)
            << apptest::Messages()[0];
        EXPECT_NE(apptest::Messages()[0].find(c.state), std::string::npos)
            << apptest::Messages()[0];
    }
}

// A clock that moves only when slept on or told to.
class TManualClock : public TWorkerClock {
public:
    uint32_t Ticks() override { return now.load(); }
    void Sleep(uint32_t ms) override { now += ms; }
    std::atomic<uint32_t> now{0};
};

// A bootloader that answers at once, each request taking its time on the manual clock.
class TTimedBootLink : public TBootLink {
public:
    explicit TTimedBootLink(TManualClock& clock) : clock_(clock) {}
    bool BootRequest(const std::string& command, std::string& reply) override {
        clock_.now += 100;
        reply = command == "v" ? "BootLdr v1.0\r\nOK" : "OK";
        return true;
    }
    bool BootRequestLong(const std::string& command, std::string& reply) override {
        clock_.now += command == "BE" ? 1000 : 500;
        reply = "OK";
        return true;
    }
    bool BootWriteBlock(const std::string& command, std::string& reply) override {
        if (blocks_++ == slowBlock) {
            // Long unanswered: the time passes in steps, as the windows watch.
            for (uint32_t waited = 0; waited < slowMs; waited += 100) {
                clock_.now += 100;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } else {
            clock_.now += 2000;
        }
        reply = command.substr(1, 4) + "\r\nOK";
        return true;
    }
    int slowBlock = -1;
    uint32_t slowMs = 0;

private:
    int blocks_ = 0;
    TManualClock& clock_;
};

TEST(ServiceFlashingTimes, TheTimeLeftFollowsThePaceOfTheBlocksAndThenTheRestart) {
    TManualClock clock;
    TTimedBootLink link(clock);
    fwtest::TFakeServiceHost host(nullptr);
    host.link = &link;
    TServiceFlashing flashing(host, &clock);
    TFirmwareImage image; // four blocks
    for (uint32_t a = 0; a < 4 * 128; ++a)
        image.Put(a, static_cast<uint8_t>(a));
    apptest::Messages().clear();
    ASSERT_TRUE(flashing.Flash(image, 33));
    ASSERT_TRUE(flashing.LastResult().Ok());

    const auto has = [&](const std::string& text) {
        return std::find(host.states.begin(), host.states.end(), text) != host.states.end();
    };
    const std::string write = "Идет загрузка новой версии прошивки...";
    const std::string finish = "Идет перепрошивка...";
    // Nothing is told of the time left until a block is done: "BL" (0.1 s), the 3 s pause,
    // "v" (0.1 s) and the erase (1 s) say nothing of the blocks' pace.
    EXPECT_TRUE(has("Идет переход в режим перепрошивки... Прошло: 3 сек."));
    EXPECT_TRUE(has("Идет очистка памяти... Прошло: 3 сек."));
    EXPECT_TRUE(has(write + " Прошло: 4 сек."));
    // Each block takes 2 s: the blocks left at that pace, then the 15 s restart.
    EXPECT_TRUE(has(write + " Прошло: 6 сек. Осталось: 21 сек."));
    EXPECT_TRUE(has(write + " Прошло: 8 сек. Осталось: 19 сек."));
    EXPECT_TRUE(has(write + " Прошло: 10 сек. Осталось: 17 сек."));
    EXPECT_TRUE(has(write + " Прошло: 12 сек. Осталось: 15 сек."));
    // The restart counts down to nothing, second by second, and nothing more is told.
    EXPECT_TRUE(has(finish + " Прошло: 12 сек. Осталось: 15 сек."));
    EXPECT_TRUE(has(finish + " Прошло: 20 сек. Осталось: 7 сек."));
    EXPECT_TRUE(has(finish + " Прошло: 27 сек. Осталось: 0 сек."));
    for (const std::string& state : host.states)
        EXPECT_EQ(state.find("Прошло: 28 сек."), std::string::npos) << state;
    // The end: the success in the status bar and in the box.
    EXPECT_EQ(host.states.back(), "Перепрошивка успешно завершена!");
    ASSERT_EQ(apptest::Messages().size(), 1u);
    EXPECT_EQ(apptest::Messages()[0].rfind("Перепрошивка успешно завершена!\n\n", 0), 0u);
}

TEST(ServiceFlashingTimes, ABlockLongUnansweredTakesTheEstimateAwayAndSaysSo) {
    TManualClock clock;
    TTimedBootLink link(clock);
    link.slowBlock = 2; // blocks 0 and 1 take 2 s each, block 2 is waited for 20 s
    link.slowMs = 20000;
    fwtest::TFakeServiceHost host(nullptr);
    host.link = &link;
    TServiceFlashing flashing(host, &clock);
    TFirmwareImage image;
    for (uint32_t a = 0; a < 4 * 128; ++a)
        image.Put(a, static_cast<uint8_t>(a));
    ASSERT_TRUE(flashing.Flash(image, 33));
    ASSERT_TRUE(flashing.LastResult().Ok());

    // Block 2 went out at 8.2 s; from 7 s of waiting on (more than the blocks' 2 s pace by far)
    // no time left is told, only that the unit's answer is waited for; once it came, the
    // estimate is back.
    const std::string write = "Идет загрузка новой версии прошивки... Прошло: ";
    const auto at = [&](const std::string& text) {
        return std::find(host.states.begin(), host.states.end(), text) - host.states.begin();
    };
    long firstWaiting = -1;
    for (size_t i = 0; i < host.states.size(); ++i) {
        const std::string& state = host.states[i];
        if (state.find("Ожидание ответа устройства...") == std::string::npos)
            continue;
        if (firstWaiting < 0)
            firstWaiting = static_cast<long>(i);
        EXPECT_EQ(state.rfind(write, 0), 0u) << state;
        EXPECT_GE(std::atoi(state.c_str() + write.size()), 15) << state;
        EXPECT_EQ(state.find("Осталось"), std::string::npos) << state;
    }
    ASSERT_GE(firstWaiting, 0);
    EXPECT_LT(at(write + "8 сек. Осталось: 19 сек."), firstWaiting);
    // After block 2 the mean is 8 s a block: one block left, then the restart.
    EXPECT_LT(firstWaiting, at(write + "28 сек. Осталось: 23 сек."));
    EXPECT_LT(at(write + "28 сек. Осталось: 23 сек."), static_cast<long>(host.states.size()));
}

} // namespace
