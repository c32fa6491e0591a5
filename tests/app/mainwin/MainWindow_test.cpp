// The program's main window, made as the program makes it, against a simulated unit on a
// pseudo-terminal: start and quit in a fresh settings folder, connecting and disconnecting over
// the cable and the GSM modem, a port that does not exist, reading all pages from a unit that
// went silent, closing while connected, and a picture of the connected window.

#include "app/connect/DlgConnect.h"
#include "app/controller/Controller.h"
#include "app/controller/ControllerPageLink.h"
#include "app/controller/FailureText.h"
#include "app/controller/PageExchange.h"
#include "app/mainwin/DlgSplash.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/worker/IdlePoll.h"
#include "controls/progress/FrProgressBar.h"
#include "controls/tree/FrTreeView.h"
#include "device/DevQuorvan.h"
#include "platform/forms/Menus.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/ScopedRegistrations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <utility>

using namespace mwtest;

namespace {

std::vector<std::string> CommandLines(TUnitSim& sim) {
    std::vector<std::string> out;
    for (const std::string& line : sim.UnitLines())
        out.push_back(line);
    return out;
}

bool MenuEnabled(TformMain* main, const char* name) {
    return dynamic_cast<TMenuItem*>(main->FindComponent(name))->Enabled();
}

} // namespace

TEST(MainWindow, AFreshFolderGetsTheFactoryValuesOnQuit) {
    TWindowRig rig;
    rig.Start();
    // Every window and page read its description whole.
    EXPECT_EQ(apptest::Messages(), std::vector<std::string>{});
    auto* bar = dynamic_cast<TControl*>(rig.Main()->FindComponent("FrProgressBar1"));
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(rig.Main()->CurrentPage(), rig.Page("TformCommon"));
    // The page tree's nodes, from the description: text and the state index that picks the page.
    const std::vector<std::pair<std::string, int>> nodes = {
        {"Общие", 0}, {"GPRS", 1}, {"История", 2}, {"Инженерные номера", 3}, {"Питание", 4}};
    TTreeNodes* items = PageTree(rig)->Items();
    ASSERT_EQ(items->Count(), static_cast<int>(nodes.size()));
    const char* pages[] = {"TformCommon", "TformGPRS", "TformHistory", "TformPhones", "TformPower"};
    for (int i = 0; i < items->Count(); ++i) {
        EXPECT_EQ(items->Item(i)->Text(), nodes[i].first) << i;
        EXPECT_EQ(items->Item(i)->StateIndex(), nodes[i].second) << i;
        PageTree(rig)->SetSelected(items->Item(i));
        EXPECT_EQ(rig.Main()->CurrentPage(), rig.Page(pages[nodes[i].second])) << i;
    }
    PageTree(rig)->SetSelected(items->Item(0));
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
    for (const char* name : {"tbtnDisconnect", "tbtnRead", "tbtnReadAll", "tbtnWrite",
                             "tbtnWriteAll", "tbtnDefault", "tbtnDefaultAll"})
        EXPECT_FALSE(rig.ToolEnabled(name)) << name;
    EXPECT_FALSE(MenuEnabled(rig.Main(), "mnuDisconnect"));
    rig.Quit();

    const std::string ini = rig.IniFile();
    struct Key {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {{"formCommon", "etObjNum", "0050"},    {"formCommon", "etPeriodgsmM", "10"},
                {"formCommon", "btnDontsleep00", "1"}, {"formCommon", "cbActivetime", "0"},
                {"formGPRS", "etGPRSphone", "*99#"},   {"formGPRS", "etPort", "3055"},
                {"formPower", "meEdgeign", "10,00"},   {"formPhones", "cbPhones", "0"},
                {"formHistory", "cbFormat", "0"},      {"formGPS", "etSave", ""}};
    for (const Key& k : keys)
        EXPECT_EQ(IniValue(ini, k.section, k.key), k.value) << k.section << "." << k.key;
}

// The service code shows the service flashing's item and its progress bar, which lies inside
// the fourth panel, over the flash type.
TEST(MainWindow, TheServiceCodeShowsTheServiceItemAndTheProgressBarLiesInTheFourthPanel) {
    TWindowRig rig;
    rig.Start("[Update]\r\nUpdatePanelVersion=trelvo\r\n");
    auto* bar = dynamic_cast<TControl*>(rig.Main()->FindComponent("FrProgressBar1"));
    auto* status = dynamic_cast<TStatusBar*>(rig.Main()->FindComponent("StatusBar1"));
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(status->Panels()->Count(), 4);
    EXPECT_EQ(bar->Parent(), status);
    const TRect panel = status->PanelRect(3);
    EXPECT_EQ(bar->Left(), 60 + 1 + 80 + 1 + 120 + 1);
    EXPECT_EQ(bar->Top(), 1);
    EXPECT_EQ(bar->Width(), 200 - 4);
    EXPECT_EQ(bar->Height(), status->Height() - 1);
    EXPECT_LE(std::abs(bar->Left() - panel.Left), 3);
    EXPECT_TRUE(dynamic_cast<TMenuItem*>(rig.Main()->FindComponent("N4"))->Visible());
}

TEST(MainWindow, ConnectsOverTheCableInTheRequestOrderAndFillsStatusAndLog) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    const std::vector<std::string> expected = {"CABLE CONNECT", "+v",    "+typepan",
                                               "+dontsleep",    "+PGPS", "+wakefr"};
    EXPECT_EQ(CommandLines(rig.Sim()), expected);
    EXPECT_EQ(rig.StatusText(0), "COM9");
    EXPECT_EQ(rig.StatusText(2), "REV 07.503.090");
    EXPECT_EQ(rig.StatusText(3), "AT45DB161D");
    for (const char* name : {"tbtnDisconnect", "tbtnRead", "tbtnReadAll", "tbtnWrite",
                             "tbtnWriteAll", "tbtnDefault", "tbtnDefaultAll"})
        EXPECT_TRUE(rig.ToolEnabled(name)) << name;
    EXPECT_FALSE(rig.ToolEnabled("tbtnConnect"));
    EXPECT_TRUE(MenuEnabled(rig.Main(), "mnuDisconnect"));
    EXPECT_FALSE(MenuEnabled(rig.Main(), "mnuConnect"));

    // Every log line: the date, the time, a blank, then the direction of the traffic.
    ASSERT_TRUE(PumpUntil([&] { return rig.MemoLines().size() >= 12; }, 2000));
    const std::regex stamped(R"(^\d{2}\.\d{2}\.\d{4} \d{1,2}:\d{2}:\d{2} )");
    int sent = 0, received = 0;
    for (const std::string& line : rig.MemoLines()) {
        EXPECT_TRUE(std::regex_search(line, stamped)) << line;
        sent += line.find(" #com<-: ") != std::string::npos;
        received += line.find(" @com->: ") != std::string::npos;
    }
    EXPECT_GE(sent, 6);
    EXPECT_GE(received, 6);

    rig.Sim().ClearRecords();
    ASSERT_NE(rig.Main()->Connection(), nullptr);
    rig.ClickTool("tbtnDisconnect");
    // The click returns once the worker thread and its session end are over and the connection
    // is freed: the window shows disconnected only after the unit heard the end.
    EXPECT_EQ(rig.Main()->Connection(), nullptr);
    EXPECT_NE(rig.Sim().FromPc().find("CABLE DISCONNECT\r"), std::string::npos);
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
    for (const char* name : {"tbtnDisconnect", "tbtnRead", "tbtnReadAll", "tbtnWrite",
                             "tbtnWriteAll", "tbtnDefault", "tbtnDefaultAll"})
        EXPECT_FALSE(rig.ToolEnabled(name)) << name;
    EXPECT_EQ(rig.StatusText(0), "");
    EXPECT_EQ(rig.StatusText(1), "");
}

TEST(MainWindow, TheFlashTypeFollowsThePanelTypeFromBuild87) {
    struct Case {
        const char* version;
        const char* typepan;
        bool asked;
        const char* flash;
    } cases[] = {{"REV 07.503.086", "30", false, "AT45DB161D"},
                 {"REV 07.503.090", "38", true, "AT45DB161D"},
                 {"REV 07.503.090", "30", true, "M45PE16"}};
    for (const Case& c : cases) {
        TWindowRig rig(TRigOptions{.Version = c.version});
        rig.Sim().SetValue("typepan", c.typepan);
        rig.Start();
        ASSERT_TRUE(rig.Connect()) << c.version;
        const auto lines = CommandLines(rig.Sim());
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "+typepan") != lines.end(), c.asked)
            << c.version;
        EXPECT_EQ(rig.StatusText(3), c.flash) << c.version << " " << c.typepan;
        EXPECT_EQ(rig.Main()->FlashTypeText(), c.flash);
    }
}

TEST(MainWindow, AnotherShellIsRefusedAndTheWindowStaysDisconnected) {
    TWindowRig rig(TRigOptions{.Version = "REV 07.502.090"});
    rig.Start();
    EXPECT_FALSE(rig.Connect());
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const std::string& line : rig.MemoLines())
                if (line.find("Несовместимая оболочка") != std::string::npos)
                    return true;
            return false;
        },
        2000));
    // The ended attempt still closes the unit's session, and nothing of it changes the window.
    EXPECT_TRUE(PumpUntil(
        [&] { return rig.Sim().FromPc().find("CABLE DISCONNECT\r") != std::string::npos; }, 3000));
    EXPECT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 3000));
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
    EXPECT_FALSE(rig.ToolEnabled("tbtnDisconnect"));
}

TEST(MainWindow, AnUnansweredSessionRequestEndsDisconnectedWithoutACrash) {
    TWindowRig rig;
    TUnitFaults faults;
    faults.Silent = true;
    rig.Sim().SetFaults(faults);
    rig.Start();
    std::vector<std::string> steps;
    rig.OnSplash = [&](TdlgSplash& splash) {
        PumpUntil([&] { return splash.ModalResult() != mrNone; }, 20000);
        steps.push_back(splash.StepPanel()->Caption());
    };
    EXPECT_FALSE(rig.Connect());
    EXPECT_EQ(steps, std::vector<std::string>{"Ошибка подключения"});
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
    // A click on the tool that a disconnected window still got does nothing.
    rig.Main()->tbtnReadClick(nullptr);
    rig.Main()->tbtnReadAllClick(nullptr);
    EXPECT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 8000));
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
}

TEST(MainWindow, APortThatDoesNotExistGivesTheMessageAndKeepsTheChoices) {
    TWindowRig rig;
    rig.Start();
    rig.OnConnectDialog = [](TdlgConnect& dialog) {
        dialog.ComPorts()->Items()->Add("COM77");
        dialog.ComPorts()->SetItemIndex(dialog.ComPorts()->Items()->IndexOf("COM77"));
        dialog.SetModalResult(mrOk);
    };
    EXPECT_FALSE(rig.Connect());
    ASSERT_EQ(apptest::Messages().size(), 1u);
    EXPECT_EQ(apptest::Messages()[0].rfind("Ошибка при открытии Com порта! ", 0), 0u)
        << apptest::Messages()[0];
    EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
    EXPECT_EQ(rig.Main()->Connection(), nullptr);
    EXPECT_EQ(IniValue(rig.IniFile(), "Connect", "ComPortName"), "COM77");

    // Cancelling the dialog still writes its section.
    std::filesystem::remove(rig.IniFile());
    rig.OnConnectDialog = [](TdlgConnect& dialog) { dialog.SetModalResult(mrCancel); };
    rig.ClickConnect();
    EXPECT_EQ(IniValue(rig.IniFile(), "Connect", "Fphone"), "0");
    EXPECT_TRUE(apptest::Messages().size() == 1u);
}

TEST(MainWindow, ReadAllFromASilentUnitSaysOnceThatTheUnitDoesNotAnswerAndEnds) {
    // One setting per page, read as every page's reader does: a request, then the label's mark;
    // each reader notes the page the operator sees while it reads, and whether its request went
    // through.
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"TformCommon", "lbetObjNum"}, {"TformGPRS", "lbetGPRSphone"}, {"TformHistory", nullptr},
        {"TformPhones", "Label1"},     {"TformPower", "lbetCharge"},   {"TformGPS", nullptr}};
    TWindowRig rig;
    rig.Start();
    std::vector<std::string> onTop;
    std::vector<bool> marks;
    std::vector<std::unique_ptr<apptest::TPageExchangeOverride>> readers;
    for (const auto& [pageClass, label] : labels) {
        if (label == nullptr)
            continue;
        const std::string name = label;
        readers.push_back(std::make_unique<apptest::TPageExchangeOverride>(
            *rig.Page(pageClass),
            TPageExchange{[name, &rig, &onTop, &marks](TController& c, TformIncl& page) {
                              TControllerPageLink(c, page).OnUserInterface([&] {
                                  TformIncl* top = rig.PageOnTop();
                                  onTop.push_back(top ? top->ClassName() : "none");
                              });
                              int32_t number = 0;
                              marks.push_back(c.Device().GetObjectNumber(number));
                              c.MarkLabel(&page, dynamic_cast<TControl*>(page.FindComponent(name)),
                                          marks.back());
                          },
                          {}}));
    }
    ASSERT_TRUE(rig.Connect());
    rig.Main()->ShowPage(rig.Page("TformPower"));
    TUnitFaults faults;
    faults.Silent = true;
    rig.Sim().SetFaults(faults);
    rig.Sim().ClearRecords();
    rig.ClickTool("tbtnReadAll");
    ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 30000));
    // Not "Чтение настроек завершено": nothing came back, and the connection ends as for a lost
    // unit, with one box, which says what the run did and did not do, as any run cut short.
    const std::string runEnd =
        "Чтение настроек прервано: устройство не отвечает. Прочитаны: Общие; GPRS; История. Не "
        "прочитаны: Инженерные номера; Питание. С ошибками: Общие (Номер объекта); GPRS (Номер "
        "телефона GPRS); История; Инженерные номера (Номера)";
    EXPECT_EQ(apptest::Messages(),
              std::vector<std::string>{runEnd + "\n\n" + std::string(UnitSilentText)});
    EXPECT_TRUE(rig.LogHolds(runEnd));
    // The run stops at the third value in a row that got nothing back.
    EXPECT_EQ(marks, std::vector<bool>(TIdlePoll::SilentPolls, false));
    EXPECT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnConnect"); }, 20000));
    EXPECT_FALSE(rig.ToolEnabled("tbtnRead"));
    EXPECT_TRUE(rig.LogHolds(UnitSilentText));
    // The pages were asked in component order (the history page's own reader asks for the
    // unit's write pointer) up to that value, each request tried three times, before the
    // session's end was sent: the power page was never asked.
    const std::string sent = rig.Sim().FromPc();
    EXPECT_EQ(sent.substr(0, sent.find("CABLE DISCONNECT")).size(),
              3u * std::string("+object\r").size() * 3u + std::string("+point\r").size() * 3u);
    EXPECT_TRUE(rig.LogHolds("Значений без ответа устройства подряд при чтении или записи: 3"));
    // Each page came to the front while it was read, and the common page is in front at the end
    // (the pages are docked: being visible says nothing of which one is seen).
    EXPECT_EQ(onTop, (std::vector<std::string>{"TformCommon", "TformGPRS", "TformPhones"}));
    EXPECT_EQ(rig.PageOnTop(), rig.Page("TformCommon"));
    EXPECT_EQ(apptest::Messages().size(), 1u);
}

TEST(MainWindow, ConnectsAndDisconnectsThroughTheModem) {
    TWindowRig rig(TRigOptions{.Modem = true, .FastClock = false});
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    const std::vector<std::string> modem = rig.Sim().ModemCommands();
    const std::vector<std::string> dial = {"ATZ", "AT", "AT+CREG?", "AT+CBST=7,0,1",
                                           "ATD +70001112233"};
    ASSERT_GE(modem.size(), dial.size());
    EXPECT_EQ(std::vector<std::string>(modem.begin(), modem.begin() + 5), dial);
    EXPECT_EQ(CommandLines(rig.Sim()).front(), "+v");
    EXPECT_EQ(rig.StatusText(1), "+70001112233");
    rig.Sim().ClearRecords();
    rig.ClickTool("tbtnDisconnect");
    EXPECT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 10000));
    const std::string sent = rig.Sim().FromPc();
    const size_t escape = sent.find("+++");
    ASSERT_NE(escape, std::string::npos) << sent;
    EXPECT_LT(escape, sent.find("ATH\r"));
    EXPECT_LT(sent.find("ATH\r"), sent.find("ATZ\r"));
}

// A unit that sends line noise before every reply (the simulator's "--garbage": 00 FF 23 00 7E FF,
// so "#~" stands before its "OK" on the line) is connected over the cable and through the modem,
// and every page is read, each request at its first try.
TEST(MainWindow, AUnitThatSendsNoiseBeforeEveryReplyConnectsAndReadsAll) {
    for (const bool modem : {false, true}) {
        SCOPED_TRACE(modem ? "modem" : "cable");
        TWindowRig rig(TRigOptions{.Modem = modem, .FastClock = !modem});
        TUnitFaults faults;
        faults.Garbage = std::string("\0\xFF#\0~\xFF", 6);
        rig.Sim().SetFaults(faults);
        rig.Start();
        ASSERT_TRUE(rig.Connect());
        EXPECT_EQ(rig.StatusText(2), "REV 07.503.090");
        // The connect's requests went once each.
        const std::vector<std::string> lines = CommandLines(rig.Sim());
        for (const char* line : {"CABLE CONNECT", "+v", "+typepan", "+dontsleep", "+wakefr"})
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line),
                      modem && line == std::string("CABLE CONNECT") ? 0 : 1)
                << line;
        EXPECT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
        EXPECT_TRUE(rig.Main()->Connected());
        EXPECT_FALSE(rig.LogHolds("Внимание")) << "a reply was taken without its \"OK\"";
        rig.ClickTool("tbtnDisconnect");
        ASSERT_TRUE(EndsDisconnected(rig));
    }
}

// Pictures of the connected window with each page, at the two screen sizes a service engineer
// works at, for looking at.
TEST(MainWindow, APictureOfTheConnectedWindow) {
    TWindowRig rig;
    rig.Start();
    rig.Main()->SetBounds(0, 0, 1024, 768);
    ASSERT_TRUE(rig.Connect());
    PumpUntil([&] { return rig.MemoLines().size() >= 12; }, 2000);
    Application->ProcessMessages();
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    const QImage shot = rig.Main()->Handle()->grab().toImage();
    EXPECT_EQ(shot.width(), 1024);
    EXPECT_EQ(shot.height(), 768);
    EXPECT_FALSE(
        SaveSnapshot(shot, Q4_BINARY_DIR "/app-snapshots/main-window-connected.png").empty());
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 1024}}) {
        rig.Main()->SetBounds(0, 0, width, height);
        for (const char* page : {"TformCommon", "TformGPRS", "TformHistory", "TformPhones",
                                 "TformPower", "TformGPS"}) {
            rig.Main()->ShowPage(rig.Page(page));
            Application->ProcessMessages();
            const std::string file = std::string(Q4_BINARY_DIR "/app-snapshots/main-window-") +
                                     page + "-" + std::to_string(width) + "x" +
                                     std::to_string(height) + ".png";
            EXPECT_FALSE(SaveSnapshot(rig.Main()->Handle()->grab().toImage(), file).empty());
        }
    }
}
