#include "app/firmware/FormUpdateInsertion.h"
#include "app/firmware/ServiceFlashing.h"

#include "app/firmware/BootLink.h"
#include "app/firmware/FirmwareImage.h"
#include "device/WorkerClock.h"

#include "controls/buttons/FrDialogButtons.h"
#include "controls/progress/FrProgressBar.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"
#include "tests/app/firmware/FakeHosts.h"
#include "tests/app/firmware/FirmwareTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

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
        host.bar = bar;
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

// The line numbers' column is as wide as every other (35 pixels): the last line of the unit's
// 128 KiB, "1FFF", shows whole in it beside the cell's inset of two pixels and the grid line.
TEST_F(ServiceFlashingTest, TheLineNumberColumnHoldsTheLastLineWhole) {
    auto* dialog = TCustomForm::Create<TformUpdateInsertion>(nullptr);
    TStringGrid* grid = dialog->Grid();
    dialog->LoadHexFile(File("whole.hex", fwtest::LinesFile(8192))); // 00000 to 1FFFF
    ASSERT_TRUE(dialog->FileLoaded());
    ASSERT_EQ(grid->Cells(0, 8192), "1FFF");
    EXPECT_EQ(grid->ColWidths(0), 35);
    EXPECT_EQ(grid->ColWidths(0), grid->ColWidths(1));
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->Assign(grid->Font());
    EXPECT_LE(measure.Canvas()->TextWidth("1FFF") + 2, grid->ColWidths(0) - 1);
    dialog->Show();
    grid->SetRow(grid->RowCount() - 1);
    Application->ProcessMessages();
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    EXPECT_FALSE(SaveSnapshot(dialog->Handle()->grab().toImage(),
                              Q4_BINARY_DIR "/app-snapshots/service-flashing-last-lines.png")
                     .empty());
    dialog->Free();
}

TEST_F(ServiceFlashingTest, AFileReadWholeIsFlashedAfterTheWorkerPausedAndTheLinkEnds) {
    const std::string text = fwtest::LinesFile(20); // 3 blocks, the last padded with "FF"
    host.calls.clear();
    rig.Sim().ClearRecords();
    ASSERT_TRUE(RunPicking(File("twenty.hex", text)));
    EXPECT_TRUE(flashing.LastResult().Ok());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pause", "disable", "enable", "disconnect"}));
    // A success adds nothing to the log; the bar is full.
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(bar->TotalParts(), 20u / 8 + 103);
    EXPECT_EQ(bar->Percent(), 100);
    EXPECT_TRUE(host.atHand.Empty());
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

TEST_F(ServiceFlashingTest, ABadFileOrNoUnitNeverReachesTheBootloader) {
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
    // OK with a good file while no unit is connected does nothing: no request, no word.
    host.connected = false;
    apptest::Messages().clear();
    EXPECT_FALSE(RunPicking(File("good.hex", good)));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(apptest::Messages().empty());
    EXPECT_TRUE(rig.Lines().empty());
    // Not connected, or no image: nothing either.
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

// A failed step logs its own line and no more, unless the unit's memory was erased (or may have
// been): a second line then says so. Nothing more is asked of the unit after the failed step,
// no box is shown, and the link ends as after a success.
TEST_F(ServiceFlashingTest, EachFailedStepLogsItsOwnLineAndTheLinkStillEnds) {
    struct Case {
        std::function<void(TSimBootloader&)> fault;
        const char* line;
        const char* state;    // the second line, what became of the unit; none when empty
        const char* lastSent; // the last request the unit got
    };
    const std::string head = "ОШИБКА! Прошивка не обновлена! ";
    for (const Case& c : {
             Case{[](TSimBootloader& b) { b.Faults().NoAnswer = true; },
                  "Не удалось активировать загрузчик.", "", "+v"},
             Case{[](TSimBootloader& b) { b.Faults().EraseError = true; },
                  "Не удалось стереть содержимое флэш.", "Память устройства могла быть стёрта",
                  "+BE"},
             Case{[](TSimBootloader& b) { b.Faults().ErrorBlock = 0x08; },
                  "Не удалось записать строку из файла прошивки.",
                  "Память устройства стёрта, а новая прошивка записана не вся", "+W0008"},
             Case{[](TSimBootloader& b) { b.Faults().UnconfirmedEnd = true; },
                  "Не удалось записать строку из файла прошивки.",
                  "Память устройства стёрта, новая прошивка записана, но устройство не "
                  "подтвердило её контрольные суммы",
                  "+EE"},
         }) {
        SCOPED_TRACE(c.line);
        rig.Boot([&](TSimBootloader& b) {
            b.Faults() = TBootFaults();
            c.fault(b);
        });
        rig.Sim().ClearRecords();
        host.connected = true;
        host.calls.clear();
        host.log.clear();
        TFirmwareImage image;
        for (uint32_t a = 0; a < 300; ++a)
            image.Put(a, static_cast<uint8_t>(a));
        apptest::Messages().clear();
        EXPECT_TRUE(flashing.Flash(image, 20, "unit.hex"));
        ASSERT_FALSE(host.log.empty());
        EXPECT_EQ(host.log[0], head + c.line);
        if (*c.state == '\0') {
            EXPECT_EQ(host.log.size(), 1u);
        } else {
            ASSERT_EQ(host.log.size(), 2u);
            EXPECT_EQ(host.log[1].rfind(c.state, 0), 0u) << host.log[1];
            EXPECT_NE(host.log[1].find("режиме загрузчика"), std::string::npos) << host.log[1];
        }
        const std::vector<std::string> sent = rig.Lines();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().rfind(c.lastSent, 0), 0u) << sent.back();
        // The file is kept at hand for a unit left in its bootloader.
        EXPECT_EQ(host.atHand.Name, "unit.hex");
        EXPECT_EQ(host.atHand.Blocks.size(), 3u);
        EXPECT_EQ(host.calls,
                  (std::vector<std::string>{"pause", "disable", "enable", "disconnect"}));
        EXPECT_TRUE(apptest::Messages().empty());
        EXPECT_LT(bar->Percent(), 100);
    }
}

// A bootloader that answers at once, noting the progress bar's parts as each request goes.
class TCountingBootLink : public TBootLink {
public:
    explicit TCountingBootLink(TFrProgressBar& bar) : bar_(bar) {}
    bool BootRequest(const std::string& command, std::string& reply) override {
        Note(command);
        reply = command == "v" ? "BootLdr v1.0\r\nOK" : "OK";
        return true;
    }
    bool BootRequestLong(const std::string& command, std::string& reply) override {
        Note(command.substr(0, 2));
        reply = "OK";
        return true;
    }
    bool BootWriteBlock(const std::string& command, std::string& reply) override {
        Note(command.substr(0, 5));
        reply = command.substr(1, 4) + "\r\nOK";
        return true;
    }
    std::vector<std::string> noted;

private:
    // Read on the flashing's thread while the user-interface thread waits for it in its loop:
    // every part counted so far has been handed over.
    void Note(const std::string& request) {
        noted.push_back(request + " " + std::to_string(bar_.PartsComplete()));
    }
    TFrProgressBar& bar_;
};

// A clock that moves only when slept on, noting the bar's parts at its first sleep (the pause
// after "BL").
class TNotingClock : public TWorkerClock {
public:
    explicit TNotingClock(TFrProgressBar& bar) : bar_(bar) {}
    uint32_t Ticks() override { return now_.load(); }
    void Sleep(uint32_t ms) override {
        if (firstSleepParts < 0)
            firstSleepParts = static_cast<int>(bar_.PartsComplete());
        now_ += ms;
    }
    int firstSleepParts = -1;

private:
    TFrProgressBar& bar_;
    std::atomic<uint32_t> now_{0};
};

// The parts, as the flashing steps: one once "BL" went (before the unit's pause), one for the
// erase, one a block, a hundred through the restart wait, and the bar full at the end.
TEST_F(ServiceFlashingTest, TheProgressBarCountsTheStepsInTheirOrder) {
    TCountingBootLink link(*bar);
    host.link = &link;
    TNotingClock clock(*bar);
    TServiceFlashing counted(host, &clock);
    TFirmwareImage image; // two blocks
    for (uint32_t a = 0; a < 2 * 128; ++a)
        image.Put(a, static_cast<uint8_t>(a));
    ASSERT_TRUE(counted.Flash(image, 17));
    EXPECT_EQ(clock.firstSleepParts, 1);
    EXPECT_EQ(link.noted,
              (std::vector<std::string>{"BL 0", "v 1", "BE 1", "W0000 2", "W0008 3", "EE 4"}));
    EXPECT_EQ(bar->TotalParts(), 16u / 8 + 103);
    EXPECT_EQ(bar->PartsComplete(), bar->TotalParts());
}

} // namespace
