// The service flashing from the main window's "N4" menu item against the simulated unit's
// bootloader: the worker stays off the line for the whole dialogue, the main controls (the
// disconnect with them) and the page shown are locked and the window refuses to close meanwhile,
// the flashed bytes are the file's, the progress bar shows only with the service code, a failure
// is one log line (two when the unit was left erased), and the connection ends once, with one
// hang-up.

#include "app/controller/Controller.h"
#include "app/controller/PageExchange.h"
#include "app/firmware/FlashingCloseGuard.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/firmware/FormUpdateInsertion.h"
#include "app/firmware/ServiceFlashing.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/worker/CommandCodes.h"
#include "controls/buttons/FrDialogButtons.h"
#include "controls/progress/FrProgressBar.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/Button.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/ScopedRegistrations.h"
#include "tools/unitsim/SimBootloader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace mwtest;

namespace {

// 16-byte data records from address 0, `lines` of them, then the end record; the byte at
// address a is (a * 5 + 3) & 0xFF.
std::string HexFile(int lines) {
    std::string text;
    for (int line = 0; line < lines; ++line) {
        const int address = line * 16;
        char head[16];
        std::snprintf(head, sizeof head, ":10%04X00", address);
        text += head;
        unsigned sum = 0x10 + (address >> 8) + (address & 0xFF);
        for (int i = 0; i < 16; ++i) {
            const unsigned byte = ((address + i) * 5 + 3) & 0xFF;
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02X", byte);
            text += pair;
            sum += byte;
        }
        char check[8];
        std::snprintf(check, sizeof check, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
        text += check;
    }
    return text + ":00000001FF\r\n";
}

// The operator picks `path` in the HEX dialog and presses OK.
void PickFile(TWindowRig& rig, const std::string& path) {
    SetFileDialogHook([path](const TFileDialogRequest&) {
        TFileDialogAnswer answer;
        answer.Accepted = true;
        answer.Files = {path};
        return answer;
    });
    rig.OnOtherModal = [](TCustomForm& form) {
        if (auto* dialog = dynamic_cast<TformUpdateInsertion*>(&form)) {
            static_cast<TControl*>(dialog->FindComponent("FrBitBtn1"))->Click();
            auto* buttons =
                static_cast<TFrDialogButtons*>(dialog->FindComponent("FrDialogButtons1"));
            form.SetModalResult(buttons->ButtonEnabled(1) ? mrOk : mrCancel);
        } else {
            form.SetModalResult(mrOk);
        }
    };
}

bool IsBootloaderLine(const std::string& line) {
    for (const char* head : {"+BL", "+v", "+BE", "+W", "+EE"})
        if (line.rfind(head, 0) == 0)
            return true;
    return false;
}

} // namespace

TEST(MainWindowService, FlashesAHexFileWithTheWorkerOffTheLineAndRefusesToCloseMeanwhile) {
    TWindowRig rig;
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    ASSERT_TRUE(rig.Connect());
    rig.Main()->ShowPage(rig.Page("TformGPS"));
    TRigBootloader boot(rig.Sim());
    // Slow enough that the worker's keep-alive query falls due meanwhile.
    boot.Run([](TSimBootloader& b) { b.Times().BlockMs = 700; });
    const std::string file = rig.Folder() + "service.hex";
    WriteFile(file, HexFile(96)); // twelve blocks
    PickFile(rig, file);

    // While the flashing runs, the operator tries to close the window and to disconnect, and a
    // page's own command is asked for behind the locked page's back.
    struct TLocks {
        bool seen = false, disconnect = true, connectionMenu = true, defaults = true, page = true;
    } locks;
    int closeTries = 0;
    bool closed = false;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) {
        TServiceFlashing* service = rig.Main()->ServiceFlashing();
        if (service == nullptr || !service->Running())
            return;
        if (closeTries == 0) {
            EXPECT_TRUE(rig.Main()->RunPageCommand(cmdReadAll));
            locks = {true, rig.ToolEnabled("tbtnDisconnect"),
                     static_cast<TMenuItem*>(rig.Main()->FindComponent("mnuConnection"))->Enabled(),
                     rig.ToolEnabled("tbtnDefault"), rig.Page("TformGPS")->Enabled()};
            rig.ClickTool("tbtnDisconnect");
        }
        ++closeTries;
        closed = closed || rig.Main()->CloseQuery();
    });
    timer.SetEnabled(true);
    rig.Sim().ClearRecords();
    apptest::Messages().clear();
    const size_t logBefore = rig.MemoLines().size();
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    timer.SetEnabled(false);
    SetFileDialogHook({});

    TServiceFlashing* service = rig.Main()->ServiceFlashing();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->LastResult().Ok());
    ASSERT_TRUE(locks.seen);
    EXPECT_FALSE(locks.disconnect);
    EXPECT_FALSE(locks.connectionMenu);
    EXPECT_FALSE(locks.defaults);
    EXPECT_FALSE(locks.page);
    EXPECT_GT(closeTries, 0);
    EXPECT_FALSE(closed);
    // Each refused close told the engineer why; nothing else was shown.
    EXPECT_EQ(apptest::Messages(),
              std::vector<std::string>(static_cast<size_t>(closeTries), FlashingCloseRefusedText));
    // A success adds nothing of its own to the log.
    const std::vector<std::string> log = rig.MemoLines();
    for (size_t i = logBefore; i < log.size(); ++i)
        EXPECT_EQ(log[i].find("прошивк"), std::string::npos) << log[i];

    // Nothing but the bootloader's dialogue reached the unit until the session's end: neither
    // the idle poll nor the command asked for meanwhile, nor a disconnect.
    const std::vector<std::string> lines = rig.Sim().UnitLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "+BL");
    size_t writes = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_TRUE(IsBootloaderLine(lines[i])) << i << ": " << lines[i];
        writes += lines[i].rfind("+W", 0) == 0;
    }
    EXPECT_EQ(writes, 12u);
    // The window hangs up once and ends disconnected.
    EXPECT_EQ(lines.back(), "CABLE DISCONNECT");
    EXPECT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 5000));
    EXPECT_EQ(rig.Sim().UnitLines().back(), "CABLE DISCONNECT");
    EXPECT_EQ(rig.Main()->Connection(), nullptr);
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
    EXPECT_TRUE(rig.Page("TformGPS")->Enabled());

    std::vector<uint8_t> flash;
    boot.Run([&](TSimBootloader& b) { flash = b.Flash(); });
    for (uint32_t a = 0; a < 96 * 16; ++a)
        ASSERT_EQ(flash[a], (a * 5 + 3) & 0xFF) << a;
    // The closing is possible again once the flashing is over.
    EXPECT_TRUE(rig.Main()->CloseQuery());
}

TEST(MainWindowService, OkWithoutAConnectionDoesNothing) {
    TWindowRig rig;
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    TRigBootloader boot(rig.Sim());
    const std::string file = rig.Folder() + "service.hex";
    WriteFile(file, HexFile(8));
    PickFile(rig, file);
    apptest::Messages().clear();
    const std::vector<std::string> logBefore = rig.MemoLines();
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    SetFileDialogHook({});
    EXPECT_TRUE(rig.Sim().UnitLines().empty());
    EXPECT_FALSE(rig.Main()->ServiceFlashing()->Running());
    EXPECT_TRUE(apptest::Messages().empty());
    EXPECT_EQ(rig.MemoLines(), logBefore);
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
}

TEST(MainWindowService, AWorkerThatStaysInACommandKeepsTheFlashingFromStarting) {
    TWindowRig rig;
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    ASSERT_TRUE(rig.Connect());
    TRigBootloader boot(rig.Sim());
    // The common page's reader runs until the test lets it go.
    TformIncl* common = rig.Page("TformCommon");
    std::atomic<bool> inside{false}, release{false};
    const TPageExchange* registered = FindPageExchange(*common);
    const apptest::TPageExchangeOverride reader(
        *common, {[&](TController&, TformIncl&) {
                      inside = true;
                      while (!release)
                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                  },
                  registered != nullptr ? registered->Write : TPageOperation{}});
    rig.Main()->ShowPage(common);
    rig.ClickTool("tbtnRead");
    ASSERT_TRUE(PumpUntil([&] { return inside.load(); }, 5000));

    const std::string file = rig.Folder() + "service.hex";
    WriteFile(file, HexFile(8));
    PickFile(rig, file);
    rig.Sim().ClearRecords();
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    SetFileDialogHook({});
    release = true;

    // Nothing was sent, the operator reads why, and the connection goes on.
    EXPECT_TRUE(rig.Sim().UnitLines().empty());
    const std::vector<std::string> log = rig.MemoLines();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Прошивка не начата: устройство занято выполнением команды."),
              std::string::npos)
        << log.back();
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 5000));
}

namespace {

TFrProgressBar* StatusProgress(TWindowRig& rig) {
    return dynamic_cast<TFrProgressBar*>(rig.Main()->FindComponent("FrProgressBar1"));
}

// The status bar's progress bar, sampled every 10 ms while the flashing runs (the timer fires
// only while the windows are kept alive).
struct TBarSample {
    bool visible = false;
    int percent = 0;
};

std::vector<TBarSample> FlashWatched(TWindowRig& rig) {
    std::vector<TBarSample> samples;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer([&](TObject*) {
        TServiceFlashing* service = rig.Main()->ServiceFlashing();
        if (service != nullptr && service->Running())
            samples.push_back(
                {StatusProgress(rig)->Visible(), static_cast<int>(StatusProgress(rig)->Percent())});
    });
    timer.SetEnabled(true);
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    timer.SetEnabled(false);
    return samples;
}

} // namespace

// The progress bar is the service code's: with it, it shows at rest (over the flash type) and
// counts the flashing up to full; without it, it never shows. Neither way is a box shown.
TEST(MainWindowService, TheProgressBarShowsOnlyWithTheServiceCode) {
    for (const bool code : {false, true}) {
        SCOPED_TRACE(code ? "with the service code" : "without");
        TWindowRig rig;
        rig.Start(code ? "[Update]\r\nUpdatePanelVersion=trelvo\r\n" : "");
        EXPECT_EQ(StatusProgress(rig)->Visible(), code);
        ASSERT_TRUE(rig.Connect());
        EXPECT_EQ(StatusProgress(rig)->Visible(), code);
        TRigBootloader boot(rig.Sim());
        boot.Run([](TSimBootloader& b) { b.Times().BlockMs = 60; });
        const std::string file = rig.Folder() + "service.hex";
        WriteFile(file, HexFile(48)); // six blocks
        PickFile(rig, file);
        apptest::Messages().clear();
        const std::vector<TBarSample> samples = FlashWatched(rig);
        SetFileDialogHook({});
        ASSERT_TRUE(rig.Main()->ServiceFlashing()->LastResult().Ok());
        ASSERT_FALSE(samples.empty());
        bool midway = false;
        for (const TBarSample& s : samples) {
            EXPECT_EQ(s.visible, code);
            midway = midway || (s.percent > 0 && s.percent < 100);
        }
        EXPECT_TRUE(midway);
        EXPECT_EQ(StatusProgress(rig)->Percent(), 100);
        EXPECT_TRUE(apptest::Messages().empty());
        ASSERT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 5000));
        EXPECT_EQ(rig.Main()->Connection(), nullptr);
        EXPECT_EQ(StatusProgress(rig)->Visible(), code);
    }
}

TEST(MainWindowService, AFailedFlashingIsLoggedAndTheNextConnectOffersTheFileAgain) {
    const std::string erased = "рабочей прошивки в нём нет.";
    const std::string perhaps = "а его память могла быть стёрта: рабочей прошивки в нём может не "
                                "быть.";
    struct Case {
        const char* name;
        std::function<void(TSimBootloader&)> fault;
        const char* line;   // the failure line of the log
        bool leftInLoader;  // the unit answers as its bootloader afterwards
        std::string memory; // what the close question says of the unit's memory
    } cases[] = {
        {"silent bootloader", [](TSimBootloader& b) { b.Faults().NoAnswer = true; },
         "Не удалось активировать загрузчик.", false, ""},
        {"erase refused", [](TSimBootloader& b) { b.Faults().EraseError = true; },
         "Не удалось стереть содержимое флэш.", true, perhaps},
        {"block refused", [](TSimBootloader& b) { b.Faults().ErrorBlock = 0x10; },
         "Не удалось записать строку из файла прошивки.", true, erased},
        {"power cut", [](TSimBootloader& b) { b.Faults().PowerCutAfter = 1; },
         "Не удалось записать строку из файла прошивки.", true, erased},
        {"sums refused", [](TSimBootloader& b) { b.Faults().UnconfirmedEnd = true; },
         "Не удалось записать строку из файла прошивки.", true, erased},
    };
    const std::string head = "ОШИБКА! Прошивка не обновлена! ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
        ASSERT_TRUE(rig.Connect());
        TRigBootloader boot(rig.Sim());
        boot.Run(c.fault);
        const std::string file = rig.Folder() + "service.hex";
        WriteFile(file, HexFile(32)); // four blocks
        PickFile(rig, file);
        apptest::Messages().clear();
        const size_t logBefore = rig.MemoLines().size();
        static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
        SetFileDialogHook({});
        ASSERT_FALSE(rig.Main()->ServiceFlashing()->LastResult().Ok());
        EXPECT_TRUE(apptest::Messages().empty());
        // The failure's line, as it is (no time stamp); a unit left erased, or perhaps erased,
        // gets a second line that says so.
        const std::vector<std::string> log = rig.MemoLines();
        const auto failure =
            std::find(log.begin() + static_cast<long>(logBefore), log.end(), head + c.line);
        ASSERT_NE(failure, log.end());
        const bool stateLine = failure + 1 != log.end() &&
                               (failure + 1)->find("режиме загрузчика") != std::string::npos;
        EXPECT_EQ(stateLine, c.leftInLoader);
        // The bar stays where the flashing stopped.
        EXPECT_TRUE(StatusProgress(rig)->Visible());
        EXPECT_LT(StatusProgress(rig)->Percent(), 100);
        ASSERT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 30000));
        EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
        {
            // Closing now would lose the file's image for a unit left without firmware: asked
            // first, "Нет" keeps the window. A unit that kept its firmware is let go.
            TScriptedDialogs dialogs({}, {mrNo});
            EXPECT_EQ(rig.Main()->CloseQuery(), !c.leftInLoader);
            ASSERT_EQ(dialogs.Questions.size(), c.leftInLoader ? 1u : 0u);
            if (c.leftInLoader) {
                EXPECT_NE(dialogs.Questions[0].find("осталось в режиме загрузчика"),
                          std::string::npos)
                    << dialogs.Questions[0];
                EXPECT_NE(dialogs.Questions[0].find("образ «service.hex»"), std::string::npos)
                    << dialogs.Questions[0];
                // What is known of the memory: erased, or after a refused erase perhaps.
                EXPECT_NE(dialogs.Questions[0].find("режиме загрузчика, " + c.memory),
                          std::string::npos)
                    << dialogs.Questions[0];
            }
        }

        // The engineer connects again.
        boot.Run([](TSimBootloader& b) {
            if (b.PoweredOff())
                b.PowerOn(); // the power is back: the unit starts in its bootloader
        });
        rig.Sim().ClearRecords();
        apptest::Messages().clear();
        std::vector<std::string> boxes;
        const TMessageDlgHook previous = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
            boxes.push_back(r.Text);
            return mrNo;
        });
        EXPECT_FALSE(rig.Connect());
        ASSERT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 30000));
        SetMessageDlgHook(previous);
        if (!c.leftInLoader) {
            // A bootloader that answers nothing leaves a unit that answers nothing: the failed
            // connect ends with its log line, offering nothing.
            EXPECT_TRUE(boxes.empty()) << boxes[0];
            EXPECT_TRUE(rig.LogHolds(TController::UnitSilentAtConnectText));
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        // The unit answers as its bootloader: the file is offered again (answered "no" here),
        // and the unit is hung up.
        EXPECT_NE(boxes[0].find("осталось в режиме загрузчика"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("образ прерванной перепрошивки: «" + file + "»"), std::string::npos)
            << boxes[0];
        EXPECT_TRUE(rig.LogHolds(TController::UnitInBootloaderText));
        EXPECT_FALSE(rig.Update()->Visible());
        EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
        EXPECT_FALSE(rig.Main()->Connected());
    }
}

namespace {

void ClickDialogButton(TWindowRig& rig, const char* name) {
    dynamic_cast<TButton*>(rig.Update()->FindComponent(name))->Click();
}

// The unit's flash holds the bytes of HexFile(lines).
bool FlashHoldsFile(TRigBootloader& boot, int lines) {
    std::vector<uint8_t> flash;
    boot.Run([&](TSimBootloader& b) { flash = b.Flash(); });
    for (uint32_t a = 0; a < static_cast<uint32_t>(lines) * 16; ++a)
        if (flash[a] != ((a * 5 + 3) & 0xFF))
            return false;
    return true;
}

// The update dialog, offered for a unit in its bootloader, flashes it and connects again.
void FlashInBootloaderAndConnectAgain(TWindowRig& rig, TRigBootloader& boot, int lines,
                                      const std::string& file) {
    TformUpdateIns* dialog = rig.Update();
    ASSERT_TRUE(dialog->Visible());
    EXPECT_EQ(dynamic_cast<TControl*>(dialog->FindComponent("lbNewName"))->Caption(),
              file.substr(file.find_last_of('/') + 1));
    rig.Sim().ClearRecords();
    ClickDialogButton(rig, "btnUpdateVer");
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Flashing(); }, 60000));
    ASSERT_EQ(dialog->State(), 3);
    // A file names no version: the dialog says it is not known until the connect reads it
    // (never a blank), and the connect that follows shows the unit's own.
    EXPECT_EQ(dynamic_cast<TControl*>(dialog->FindComponent("lbOldName"))->Caption(),
              TformUpdateIns::UnknownVersionText);
    const std::vector<std::string> sent = rig.Sim().UnitLines();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "+v");
    EXPECT_TRUE(FlashHoldsFile(boot, lines));
    ClickDialogButton(rig, "btnExit");
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 20000));
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_TRUE(StartsWith(rig.StatusText(2), "REV ")) << rig.StatusText(2);
}

// The message boxes shown, answered with `Answer`.
class TBoxWatch {
public:
    TBoxWatch() {
        previous_ = SetMessageDlgHook([this](const TMessageDlgRequest& r) {
            Texts.push_back(r.Text);
            return Answer;
        });
    }
    ~TBoxWatch() { SetMessageDlgHook(previous_); }
    std::vector<std::string> Texts;
    TModalResult Answer = mrOk;

private:
    TMessageDlgHook previous_;
};

} // namespace

// A failed flashing from a file leaves the unit in its bootloader, and the program keeps the
// file's image: closing asks first (Enter keeps the window), and the next connect flashes the
// unit from it.
TEST(MainWindowService, AUnitAFailedFlashingLeftInItsBootloaderIsFlashedAgainFromTheSameFile) {
    TWindowRig rig;
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    ASSERT_TRUE(rig.Connect());
    TRigBootloader boot(rig.Sim());
    boot.Run([](TSimBootloader& b) { b.Faults().ErrorBlock = 0x10; });
    const std::string file = rig.Folder() + "service.hex";
    WriteFile(file, HexFile(32));
    PickFile(rig, file);
    TBoxWatch boxes;
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    SetFileDialogHook({});
    ASSERT_EQ(rig.Main()->ServiceFlashing()->LastResult().Outcome, foWriteFailed);
    EXPECT_TRUE(boxes.Texts.empty());
    // Closing meanwhile would lose the file's image: a plain Enter on the question answers
    // "Нет" and keeps the window, and the image with it.
    TShownQuestion shown;
    EXPECT_FALSE(CloseWithRealQuestion(
        rig, shown, [](QMessageBox& box) { PressKeyIn(box, Qt::Key_Return); }, [] { return true; },
        3000));
    EXPECT_NE(shown.Text.find("образ «service.hex»"), std::string::npos) << shown.Text;
    EXPECT_FALSE(shown.Lingered) << "Enter did not answer the question";
    EXPECT_FALSE(rig.Main()->ImageAtHand().Empty());

    boot.Run([](TSimBootloader& b) { b.Faults() = TBootFaults(); });
    boxes.Answer = mrYes;
    EXPECT_FALSE(rig.Connect());
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("«" + file + "»"), std::string::npos) << boxes.Texts[0];
    FlashInBootloaderAndConnectAgain(rig, boot, 32, file);
}

TEST(MainWindowService, WithNoImageAtHandTheServiceCodeLetsAUnitInItsBootloaderBeFlashedFromAFile) {
    TWindowRig rig;
    TRigBootloader boot(rig.Sim());
    // Left in its bootloader by a flashing this program did not make.
    boot.Run([](TSimBootloader& b) { b.PowerOn(); });
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    const std::string file = rig.Folder() + "unit.hex";
    WriteFile(file, HexFile(24));
    PickFile(rig, file);
    TBoxWatch boxes;
    boxes.Answer = mrYes;
    EXPECT_FALSE(rig.Connect());
    SetFileDialogHook({});
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("Выбрать файл прошивки (HEX)"), std::string::npos)
        << boxes.Texts[0];
    FlashInBootloaderAndConnectAgain(rig, boot, 24, file);
}
