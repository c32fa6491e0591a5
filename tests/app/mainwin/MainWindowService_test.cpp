// The service flashing from the main window's "N4" menu item against the simulated unit's
// bootloader: the worker stays off the line for the whole dialogue, the window refuses to close
// meanwhile, the flashed bytes are the file's, and the connection ends once, with one hang-up.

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
    TRigBootloader boot(rig.Sim());
    // Slow enough that the worker's keep-alive query falls due meanwhile.
    boot.Run([](TSimBootloader& b) { b.Times().BlockMs = 700; });
    const std::string file = rig.Folder() + "service.hex";
    WriteFile(file, HexFile(96)); // twelve blocks
    PickFile(rig, file);

    // While the flashing runs, the operator tries to close the window, and a page's own command
    // is asked for behind the locked page's back.
    int closeTries = 0;
    bool closed = false;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) {
        TServiceFlashing* service = rig.Main()->ServiceFlashing();
        if (service != nullptr && service->Running()) {
            if (closeTries == 0) {
                EXPECT_TRUE(rig.Main()->RunPageCommand(cmdReadAll));
            }
            ++closeTries;
            closed = closed || rig.Main()->CloseQuery();
        }
    });
    timer.SetEnabled(true);
    rig.Sim().ClearRecords();
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    timer.SetEnabled(false);
    SetFileDialogHook({});

    TServiceFlashing* service = rig.Main()->ServiceFlashing();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->LastResult().Ok());
    EXPECT_GT(closeTries, 0);
    EXPECT_FALSE(closed);
    // Each refused close told the engineer why.
    EXPECT_EQ(std::count(apptest::Messages().begin(), apptest::Messages().end(),
                         std::string(FlashingCloseRefusedText)),
              closeTries);

    // Nothing but the bootloader's dialogue reached the unit until the session's end: neither
    // the idle poll nor the command asked for meanwhile.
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
    EXPECT_TRUE(PumpUntil([&] { return rig.Main()->ClosingConnections() == 0; }, 5000));
    EXPECT_EQ(rig.Sim().UnitLines().back(), "CABLE DISCONNECT");
    EXPECT_EQ(rig.Main()->Connection(), nullptr);
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));

    std::vector<uint8_t> flash;
    boot.Run([&](TSimBootloader& b) { flash = b.Flash(); });
    for (uint32_t a = 0; a < 96 * 16; ++a)
        ASSERT_EQ(flash[a], (a * 5 + 3) & 0xFF) << a;
    // The closing is possible again once the flashing is over.
    EXPECT_TRUE(rig.Main()->CloseQuery());
}

TEST(MainWindowService, WithoutAConnectionNothingIsSentAndTheEngineerIsToldWhy) {
    TWindowRig rig;
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    TRigBootloader boot(rig.Sim());
    const std::string file = rig.Folder() + "service.hex";
    WriteFile(file, HexFile(8));
    PickFile(rig, file);
    std::vector<std::string> boxes;
    const TMessageDlgHook previous = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        boxes.push_back(r.Text);
        return mrOk;
    });
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    SetMessageDlgHook(previous);
    SetFileDialogHook({});
    EXPECT_TRUE(rig.Sim().UnitLines().empty());
    EXPECT_FALSE(rig.Main()->ServiceFlashing()->Running());
    // The file was read whole and OK pressed: the box and the log say why nothing follows.
    EXPECT_EQ(boxes, std::vector<std::string>{TServiceFlashing::NotConnectedText});
    EXPECT_TRUE(rig.LogHolds(TServiceFlashing::NotConnectedText));
}

TEST(MainWindowService, AWorkerThatStaysInACommandKeepsTheFlashingFromStarting) {
    TWindowRig rig;
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    ASSERT_TRUE(rig.Connect());
    TRigBootloader boot(rig.Sim());
    // The common page's reader runs until the test lets it go.
    TformIncl* common = rig.Page("TformCommon");
    const TPageExchange* registered = FindPageExchange(*common);
    const TPageExchange before = registered != nullptr ? *registered : TPageExchange{};
    std::atomic<bool> inside{false}, release{false};
    RegisterPageExchange("TformCommon",
                         {[&](TController&, TformIncl&) {
                              inside = true;
                              while (!release)
                                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
                          },
                          before.Write});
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
    RegisterPageExchange("TformCommon", before);
}

namespace {

// What the status bar shows while a flashing runs, sampled as the windows are kept alive.
struct TSample {
    bool barVisible = false;
    int percent = 0;
    std::string state;
    std::string version; // the version panel
};

// The seconds after "Осталось: " in a state text; -1 when it tells none.
int SecondsLeft(const std::string& state) {
    const size_t at = state.find("Осталось: ");
    return at == std::string::npos ? -1 : std::atoi(state.c_str() + at + strlen("Осталось: "));
}

TFrProgressBar* StatusProgress(TWindowRig& rig) {
    return dynamic_cast<TFrProgressBar*>(rig.Main()->FindComponent("FrProgressBar1"));
}

// The message boxes shown, with what the status bar showed behind each.
class TBoxWatch {
public:
    explicit TBoxWatch(TWindowRig& rig) {
        previous_ = SetMessageDlgHook([this, &rig](const TMessageDlgRequest& r) {
            Texts.push_back(r.Text);
            Types.push_back(r.Type);
            TFrProgressBar* bar = StatusProgress(rig);
            Bars.push_back({bar->Visible(), bar->BarColor(), static_cast<int>(bar->Percent())});
            if (WhileShown)
                WhileShown(r);
            // As the engineer reads the box, the ended connection goes.
            PumpUntil([&] { return rig.Main()->ClosingConnections() == 0; }, 30000);
            States.push_back(rig.StatusText(TformMain::FlashStatePanel));
            return Answer;
        });
    }
    ~TBoxWatch() { SetMessageDlgHook(previous_); }
    std::vector<std::string> Texts;
    std::vector<TMsgDlgType> Types;
    std::vector<std::string> States;
    // The status bar's progress bar behind each box.
    struct TBar {
        bool Visible;
        TColor Color;
        int Percent;
    };
    std::vector<TBar> Bars;
    TModalResult Answer = mrOk;
    // Runs while a box is shown, as the engineer reads it.
    std::function<void(const TMessageDlgRequest&)> WhileShown;

private:
    TMessageDlgHook previous_;
};

// Clicks the menu item and samples the status bar every 10 ms while the flashing runs (the
// timer fires only while the windows are kept alive).
std::vector<TSample> FlashWatched(TWindowRig& rig) {
    std::vector<TSample> samples;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer([&](TObject*) {
        TServiceFlashing* service = rig.Main()->ServiceFlashing();
        if (service != nullptr && service->Running())
            samples.push_back({StatusProgress(rig)->Visible(),
                               static_cast<int>(StatusProgress(rig)->Percent()),
                               rig.StatusText(TformMain::FlashStatePanel), rig.StatusText(2)});
    });
    timer.SetEnabled(true);
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    timer.SetEnabled(false);
    return samples;
}

// The seconds after "Прошло: " in a state text; -1 when it tells none.
int SecondsGone(const std::string& state) {
    const size_t at = state.find("Прошло: ");
    return at == std::string::npos ? -1 : std::atoi(state.c_str() + at + strlen("Прошло: "));
}

} // namespace

TEST(MainWindowService, WithoutTheServiceCodeTheFlashingShowsItsProgressAndEndsWithTheSuccess) {
    TWindowRig rig;
    rig.Start(); // no service code: the bar is hidden
    ASSERT_FALSE(StatusProgress(rig)->Visible());
    ASSERT_TRUE(rig.Connect());
    TRigBootloader boot(rig.Sim());
    boot.Run([](TSimBootloader& b) { b.Times().BlockMs = 60; });
    const std::string file = rig.Folder() + "service.hex";
    WriteFile(file, HexFile(48)); // six blocks
    PickFile(rig, file);

    TBoxWatch boxes(rig);
    const std::vector<TSample> samples = FlashWatched(rig);
    SetFileDialogHook({});
    ASSERT_TRUE(rig.Main()->ServiceFlashing()->LastResult().Ok());

    // While it ran: the bar with its percent, and the step with the time gone and left.
    ASSERT_FALSE(samples.empty());
    bool midway = false, writing = false, restarting = false;
    for (const TSample& s : samples) {
        EXPECT_TRUE(s.barVisible);
        midway = midway || (s.percent > 0 && s.percent < 100);
        const int left = SecondsLeft(s.state);
        // The blocks still ahead, then the 15 s restart.
        if (s.state.rfind("Идет загрузка новой версии прошивки... Прошло: ", 0) == 0 && left > 15)
            writing = true;
        if (s.state.rfind("Идет перепрошивка... Прошло: ", 0) == 0 && left >= 0 && left <= 2)
            restarting = true;
        EXPECT_LE(left, 30) << s.state;
    }
    EXPECT_TRUE(midway);
    EXPECT_TRUE(writing);
    EXPECT_TRUE(restarting);

    // The end: the success in a box, with the bar full and the success behind it; the window is
    // disconnected, and the bar and the state go once the box is closed.
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0].rfind("Перепрошивка успешно завершена!\n\n", 0), 0u) << boxes.Texts[0];
    EXPECT_EQ(boxes.Types[0], mtInformation);
    EXPECT_EQ(boxes.States[0], "Перепрошивка успешно завершена!");
    EXPECT_EQ(StatusProgress(rig)->Percent(), 100);
    EXPECT_FALSE(StatusProgress(rig)->Visible());
    EXPECT_EQ(rig.StatusText(TformMain::FlashStatePanel), "");
    EXPECT_TRUE(rig.LogHolds("Идет загрузка новой версии прошивки..."));
    EXPECT_TRUE(rig.LogHolds("Перепрошивка успешно завершена!"));
    EXPECT_EQ(rig.Main()->Connection(), nullptr);
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
}

TEST(MainWindowService, AFailedFlashingIsToldAndTheNextConnectOffersTheFileAgain) {
    const std::string erased = "рабочей прошивки в нём нет.";
    const std::string perhaps = "а его память могла быть стёрта: рабочей прошивки в нём может не "
                                "быть.";
    struct Case {
        const char* name;
        std::function<void(TSimBootloader&)> fault;
        const char* line;   // the failure line of the log and the box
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
        // With the service code, whose bar once stayed over the flash type for good.
        rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
        ASSERT_TRUE(rig.Connect());
        const TColor ownColour = StatusProgress(rig)->BarColor();
        TRigBootloader boot(rig.Sim());
        boot.Run(c.fault);
        const std::string file = rig.Folder() + "service.hex";
        WriteFile(file, HexFile(32)); // four blocks
        PickFile(rig, file);
        TBoxWatch boxes(rig);
        const std::vector<TSample> samples = FlashWatched(rig);
        SetFileDialogHook({});
        ASSERT_FALSE(rig.Main()->ServiceFlashing()->LastResult().Ok());
        // The time gone goes on second by second also while a block stays unanswered (each
        // try waits 15 s, nine tries in all): the windows are alive through every wait.
        std::set<int> gone;
        for (const TSample& s : samples)
            gone.insert(SecondsGone(s.state));
        // Once the memory is erased the version panel no longer names the firmware that was
        // there; before, and when nothing was erased, it does.
        bool written = false;
        for (const TSample& s : samples) {
            // (The outcome stays shown after the connection, and the version with it, ended.)
            const bool before = StartsWith(s.state, "Идет переход в режим перепрошивки...");
            const bool blocks = StartsWith(s.state, "Идет загрузка новой версии прошивки...");
            written = written || blocks;
            if (before || (!c.leftInLoader && StartsWith(s.state, "Идет "))) {
                EXPECT_EQ(s.version, "REV 07.503.090") << s.state;
            } else if (blocks) {
                EXPECT_EQ(s.version, "нет (память стёрта)") << s.state;
            }
        }
        if (std::string(c.name) == "power cut") {
            EXPECT_TRUE(written) << "the blocks were never seen";
            EXPECT_GT(gone.size(), 30u) << "a time gone that stood still";
            // No time left is made up meanwhile: the window says it waits for the unit.
            EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](const TSample& s) {
                return s.state.find("Ожидание ответа устройства...") != std::string::npos;
            }));
        }

        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Texts[0].rfind(head + c.line + "\n\n", 0), 0u) << boxes.Texts[0];
        EXPECT_EQ(boxes.Types[0], mtError);
        EXPECT_EQ(boxes.States[0], head + c.line);
        EXPECT_EQ(boxes.Texts[0].find("режиме загрузчика") != std::string::npos, c.leftInLoader)
            << boxes.Texts[0];
        EXPECT_TRUE(rig.LogHolds(head + c.line));
        // Behind the box the bar stands red where the flashing stopped; with the box it goes,
        // and the flash type's panel shows again.
        EXPECT_TRUE(boxes.Bars[0].Visible);
        EXPECT_EQ(boxes.Bars[0].Color, clRed);
        EXPECT_LT(boxes.Bars[0].Percent, 100);
        ASSERT_TRUE(PumpUntil([&] { return rig.Main()->ClosingConnections() == 0; }, 30000));
        EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
        EXPECT_FALSE(StatusProgress(rig)->Visible());
        EXPECT_EQ(StatusProgress(rig)->BarColor(), ownColour);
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
        EXPECT_FALSE(rig.Connect());
        ASSERT_TRUE(PumpUntil([&] { return rig.Main()->ClosingConnections() == 0; }, 30000));
        if (!c.leftInLoader) {
            // A bootloader that answers nothing leaves a unit that answers nothing: the failed
            // connect says so.
            ASSERT_EQ(boxes.Texts.size(), 2u) << boxes.Texts.back();
            EXPECT_EQ(boxes.Texts[1].rfind(
                          "Устройство не подключено: оно не отвечает на запросы программы.", 0),
                      0u)
                << boxes.Texts[1];
            continue;
        }
        // The unit answers as its bootloader: the file is offered again (answered "no" here),
        // and the unit is hung up.
        ASSERT_EQ(boxes.Texts.size(), 2u);
        EXPECT_NE(boxes.Texts[1].find("осталось в режиме загрузчика"), std::string::npos)
            << boxes.Texts[1];
        EXPECT_NE(boxes.Texts[1].find("образ прерванной перепрошивки: «" + file + "»"),
                  std::string::npos)
            << boxes.Texts[1];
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
    TBoxWatch boxes(rig);
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    SetFileDialogHook({});
    ASSERT_EQ(rig.Main()->ServiceFlashing()->LastResult().Outcome, foWriteFailed);
    // The box said what to do: connect again.
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("Подключитесь к устройству снова"), std::string::npos)
        << boxes.Texts[0];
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
    ASSERT_EQ(boxes.Texts.size(), 2u);
    EXPECT_NE(boxes.Texts[1].find("«" + file + "»"), std::string::npos) << boxes.Texts[1];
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
    TBoxWatch boxes(rig);
    boxes.Answer = mrYes;
    EXPECT_FALSE(rig.Connect());
    SetFileDialogHook({});
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("Выбрать файл прошивки (HEX)"), std::string::npos)
        << boxes.Texts[0];
    FlashInBootloaderAndConnectAgain(rig, boot, 24, file);
}

// A unit that goes silent halfway through a service flashing (its power cut, not back) is waited
// for through nine unanswered tries. Meanwhile everything that would change the pages or the
// unit is locked (the default buttons and the page shown, here the GPS page, as well), but
// "Отключиться" stays: asked first, it gives the flashing up at once, nothing more reaches the
// unit, and the box says the flashing was stopped, what became of the unit and what to do.
TEST(MainWindowService, AFlashingOfASilentUnitIsGivenUpWithTheDisconnectButton) {
    TWindowRig rig;
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    ASSERT_TRUE(rig.Connect());
    rig.Main()->ShowPage(rig.Page("TformGPS"));
    TRigBootloader boot(rig.Sim());
    boot.Run([](TSimBootloader& b) { b.Faults().PowerCutAfter = 1; });
    const std::string file = rig.Folder() + "service.hex";
    WriteFile(file, HexFile(32)); // four blocks
    PickFile(rig, file);
    TBoxWatch boxes(rig);
    boxes.Answer = mrYes;
    // The engineer reads the question for a second and a half (fifteen seconds of the rig's
    // clock): behind it the flashing's time gone goes on.
    std::set<int> goneWhileAsked;
    bool askedToStop = false;
    size_t linesAtStop = 0;
    std::chrono::steady_clock::time_point stoppedAt;
    boxes.WhileShown = [&](const TMessageDlgRequest& r) {
        if (r.Type != mtConfirmation)
            return;
        PumpUntil(
            [&] {
                goneWhileAsked.insert(SecondsGone(rig.StatusText(TformMain::FlashStatePanel)));
                return false;
            },
            1500);
        linesAtStop = rig.Sim().UnitLines().size();
        stoppedAt = std::chrono::steady_clock::now();
    };

    struct TLocks {
        bool seen = false, defaults = false, defaultsAll = false, page = false, stop = false;
    } locks;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) {
        TServiceFlashing* service = rig.Main()->ServiceFlashing();
        if (service == nullptr || !service->Running() || askedToStop)
            return;
        const std::string state = rig.StatusText(TformMain::FlashStatePanel);
        if (!locks.seen && state.find("Идет загрузка") != std::string::npos) {
            locks = {true, rig.ToolEnabled("tbtnDefault"), rig.ToolEnabled("tbtnDefaultAll"),
                     rig.Page("TformGPS")->Enabled(), rig.ToolEnabled("tbtnDisconnect")};
        }
        if (state.find("Ожидание ответа устройства...") != std::string::npos) {
            EXPECT_TRUE(rig.LogHolds(TServiceFlashing::GiveUpHint));
            askedToStop = true;
            linesAtStop = rig.Sim().UnitLines().size();
            stoppedAt = std::chrono::steady_clock::now();
            rig.ClickTool("tbtnDisconnect");
        }
    });
    timer.SetEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click();
    timer.SetEnabled(false);
    SetFileDialogHook({});
    ASSERT_TRUE(askedToStop) << "the unit was never waited for";
    const long long afterStop = MsSince(stoppedAt);
    EXPECT_GE(goneWhileAsked.size(), 4u) << "the time gone stood still behind the question";

    EXPECT_TRUE(locks.seen);
    EXPECT_FALSE(locks.defaults);
    EXPECT_FALSE(locks.defaultsAll);
    EXPECT_FALSE(locks.page);
    EXPECT_TRUE(locks.stop);

    // Given up at once: not after the tries that were left (over ten seconds here).
    EXPECT_LT(afterStop, 3000) << "in all " << MsSince(start) << " ms";
    const std::vector<std::string> lines = rig.Sim().UnitLines();
    for (size_t i = linesAtStop; i < lines.size(); ++i)
        EXPECT_FALSE(IsBootloaderLine(lines[i])) << lines[i];
    EXPECT_EQ(rig.Main()->ServiceFlashing()->LastResult().Outcome, foStopped);

    // The question, then the outcome: stopped, the unit erased and left in its bootloader.
    ASSERT_EQ(boxes.Texts.size(), 2u);
    EXPECT_EQ(boxes.Types[0], mtConfirmation);
    EXPECT_NE(boxes.Texts[0].find("Память устройства уже стёрта"), std::string::npos)
        << boxes.Texts[0];
    EXPECT_EQ(boxes.Types[1], mtError);
    EXPECT_EQ(boxes.Texts[1].rfind("ОШИБКА! Прошивка не обновлена! Перепрошивка прервана.\n\n", 0),
              0u)
        << boxes.Texts[1];
    EXPECT_NE(boxes.Texts[1].find("режиме загрузчика"), std::string::npos) << boxes.Texts[1];
    EXPECT_TRUE(rig.LogHolds("Перепрошивка прерывается..."));
    ASSERT_TRUE(PumpUntil([&] { return rig.Main()->ClosingConnections() == 0; }, 30000));
    EXPECT_EQ(rig.Main()->Connection(), nullptr);
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
    EXPECT_TRUE(rig.Page("TformGPS")->Enabled());
}

// "Отключиться" asks before it gives a service flashing up, and the question is about a flashing
// that runs: it goes by itself once the flashing has ended, well or not, whose end is then told as
// ever; Esc answers it "Нет" and the flashing goes on to its end.
TEST(MainWindowService, TheGiveUpQuestionGoesWithItsFlashingAndEscAnswersNo) {
    const struct Case {
        const char* name;
        int errorBlock; // a block the unit refuses (-1: none); the ninth here
        bool escape;
    } cases[] = {
        {"ends well under it", -1, false},
        {"fails under it", 0x0040, false},
        {"Esc", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool ok = c.errorBlock < 0;
        TWindowRig rig;
        rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
        ASSERT_TRUE(rig.Connect());
        TRigBootloader boot(rig.Sim());
        boot.Run([&](TSimBootloader& b) {
            b.Times().BlockMs = 100;
            b.Faults().ErrorBlock = c.errorBlock;
        });
        const std::string file = rig.Folder() + "service.hex";
        WriteFile(file, HexFile(96)); // twelve blocks
        PickFile(rig, file);
        // Its end, as the unit sees it: the image taken whole, or the block refused nine times
        // (three tries of three requests).
        const auto ended = [&] {
            bool done = false;
            boot.Run([&](TSimBootloader& b) {
                const auto& blocks = b.Blocks();
                done = ok ? b.Updates() > 0
                          : std::count_if(blocks.begin(), blocks.end(), [&](const auto& r) {
                                return r.Number == c.errorBlock && !r.Accepted;
                            }) >= TFlashSession::Tries * TFlashSession::Tries;
            });
            return done;
        };

        // "Отключиться" while the blocks go.
        bool clicked = false;
        TTimer timer(nullptr);
        timer.SetInterval(20);
        timer.SetOnTimer([&](TObject*) {
            TServiceFlashing* service = rig.Main()->ServiceFlashing();
            if (clicked || service == nullptr || !service->Running() ||
                rig.StatusText(TformMain::FlashStatePanel).find("Идет загрузка") ==
                    std::string::npos)
                return;
            clicked = true;
            rig.ClickTool("tbtnDisconnect");
        });
        timer.SetEnabled(true);
        TShownQuestion shown;
        WithRealQuestion([&] { static_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Click(); },
                         shown,
                         [&](QMessageBox& box) {
                             if (!c.escape)
                                 return;
                             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                             QApplication::sendEvent(&box, &press);
                         },
                         ended, 3000);
        timer.SetEnabled(false);
        SetFileDialogHook({});
        ASSERT_TRUE(clicked);

        EXPECT_TRUE(shown.Shown);
        EXPECT_EQ(shown.Text, FlashGiveUpQuestion(fsWrite, TFlashMemory::Untouched));
        EXPECT_FALSE(shown.Lingered) << "the question outlived its flashing";
        // Not given up: the flashing's own end, told in its box.
        const TFlashResult& result = rig.Main()->ServiceFlashing()->LastResult();
        EXPECT_EQ(result.Outcome, ok ? foDone : foWriteFailed);
        ASSERT_EQ(shown.Later.size(), 1u);
        EXPECT_EQ(shown.Later[0], TServiceFlashing::OutcomeMessage(result));
        EXPECT_FALSE(rig.LogHolds(TServiceFlashing::StoppingText));
        EXPECT_TRUE(PumpUntil([&] { return rig.Main()->ClosingConnections() == 0; }, 30000));
    }
}
