// Stopping a read or write that runs: "Отключиться" (the tool button, or Ctrl+D) stays enabled
// while every page is read or written and stops the run after the page in progress (the page's
// requests all go, the next page's never); every other command greys it out, and closing the
// window stops it the same way. The command's end says in the log and a message box what was and
// was not done, and the connection ends after it. Closing the window during a read, a write, a
// history read or a transfer of the GPS receiver's data asks nothing, tells the end before the
// window goes and still saves "current.ini". A receiver transfer stops between two frames, the
// receiver switched back to text and the pass-through closed. A line lost after the stop is no
// stop: the command ends where the line went, saying why.

#include "app/controller/Controller.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "controls/tree/FrTreeView.h"
#include "device/GpsFrame.h"
#include "platform/forms/Dialogs.h"
#include "platform/serial/SerialDevice.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/mainwin/MainWindowKeys.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/GpsReceiverModel.h"
#include "tools/unitsim/HistoryRing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace mwtest;

namespace {

// Each reply of the unit comes this late (wall time): long enough for the engineer's click to
// land while a request waits for its answer, well inside the program's time limits.
constexpr int ReplyDelayMs = 120;

// The values typed before a write: one on the common page, two on the GPRS page (the port is
// written before the server's password).
void TypeValues(TWindowRig& rig) {
    rig.Control(rig.Page("TformCommon"), "etObjNum")->SetText("0777");
    rig.Control(rig.Page("TformGPRS"), "etPort")->SetText("4321");
    rig.Control(rig.Page("TformGPRS"), "etPswd")->SetText("NewWord");
}

// The unit slowed, refusing the request `refuse` (empty: none).
void SlowUnit(TWindowRig& rig, const std::string& refuse = {}) {
    TUnitFaults faults;
    faults.DelayMs = ReplyDelayMs;
    faults.RefuseKeyword = refuse;
    rig.Sim().SetFaults(faults);
}

// The lines the unit received that begin with `head`.
int LinesSent(TWindowRig& rig, const std::string& head) {
    int n = 0;
    for (const std::string& line : rig.Sim().UnitLines())
        n += StartsWith(line, head);
    return n;
}

// The unit's lines after the last one that begins with `head` (the hang-up's left out).
std::vector<std::string> LinesAfter(TWindowRig& rig, const std::string& head) {
    std::vector<std::string> after;
    for (const std::string& line : rig.Sim().UnitLines()) {
        if (StartsWith(line, head))
            after.clear();
        else if (line != "CABLE DISCONNECT")
            after.push_back(line);
    }
    return after;
}

// Waits until the unit has been sent a line beginning with `head`.
bool WaitForRequest(TWindowRig& rig, const std::string& head, int ms = 30000) {
    return PumpUntil([&] { return LinesSent(rig, head) > 0; }, ms);
}

int HistoryRows(TWindowRig& rig) {
    return dynamic_cast<TCustomListView*>(rig.Control(rig.Page("TformHistory"), "lv1"))
        ->Items()
        ->Count();
}

// The simulated unit's history ring for the length of a test.
class TRigHistory {
public:
    TRigHistory(TUnitSim& sim, int records) : sim_(sim) {
        sim_.Access([&](TSimUnit& unit, TSimModem*) {
            ring_ = std::make_unique<THistoryRing>(unit);
            ring_->Fill(records);
        });
    }
    ~TRigHistory() {
        sim_.Access([this](TSimUnit&, TSimModem*) { ring_.reset(); });
    }
    void Run(const std::function<void(THistoryRing&)>& step) {
        sim_.Access([&](TSimUnit&, TSimModem*) { step(*ring_); });
    }

private:
    TUnitSim& sim_;
    std::unique_ptr<THistoryRing> ring_;
};

// Starts and connects, then types the values and shows the page of tree node `page` (null:
// none), ready for a command; false when the connect failed.
bool ConnectReady(TWindowRig& rig, const char* page) {
    rig.Start();
    if (!rig.Connect())
        return false;
    TypeValues(rig);
    if (page != nullptr)
        ShowPageNode(rig, page);
    return true;
}

// ConnectReady, then the unit with `faults` from then on, its records cleared and no box told.
bool ConnectReadyWithFaults(TWindowRig& rig, const char* page, const TUnitFaults& faults) {
    if (!ConnectReady(rig, page))
        return false;
    rig.Sim().SetFaults(faults);
    rig.Sim().ClearRecords();
    apptest::Messages().clear();
    return true;
}

const std::string GprsFieldsToThePort =
    "Номер телефона GPRS, Точка доступа GPRS, Имя пользователя GPRS, Пароль пользователя GPRS, "
    "IP адрес сервера для GPRS соединения, Порт сервера для GPRS соединения";

// The records the history page shows of a ring of 500 (its write pointer at 01F4).
const std::string HistoryPageRead = "Прочитано и показано записей истории: 32 (RID с 01D4 по 01F3)";

// The last request of each page, and the first of the page after it.
constexpr const char* GprsWriteEnd = "+allogic";
constexpr const char* GprsReadEnd = "+allogic";
constexpr const char* PhonesFirst = "+enaing";
constexpr const char* PowerReadEnd = "+edgeign";

// A write all on a unit with `faults`, stopped while the GPRS page's port is on the wire: true
// when the window ends disconnected with one box.
bool StopWriteAllAtThePort(TWindowRig& rig, const TUnitFaults& faults) {
    rig.Sim().SetFaults(faults);
    apptest::Messages().clear();
    rig.ClickTool("tbtnWriteAll");
    if (!WaitForRequest(rig, "+IPport"))
        return false;
    rig.ClickTool("tbtnDisconnect");
    return EndsDisconnected(rig, 20000) && apptest::Messages().size() == 1;
}

// "Отключиться" as the tool button, or as its menu's Ctrl+D.
void AskStop(TWindowRig& rig, bool keyboard) {
    if (keyboard)
        TypeIn(rig.Main()->Handle(), Qt::Key_D, Qt::ControlModifier);
    else
        rig.ClickTool("tbtnDisconnect");
}

// A command other than a read all or a write all greys "Отключиться" out with the other main
// controls; closing the window stops it, with no question, and the window may go once its end
// was told.
void StopByClosing(TWindowRig& rig) {
    EXPECT_FALSE(rig.ToolEnabled("tbtnDisconnect"));
    TMessageAnswers answers(mrNo);
    EXPECT_TRUE(rig.Main()->CloseQuery());
    EXPECT_EQ(answers.Texts, std::vector<std::string>{}) << "asked";
}

} // namespace

TEST(MainWindowStop, DisconnectStopsARunningCommandAfterThePageInProgress) {
    const struct Case {
        const char* name;
        bool modem;
        bool keyboard; // Ctrl+D instead of the tool button
        const char* tool;
        const char* page;        // the tree node shown first (null: none)
        const char* stopAt;      // the request on the wire when the stop is asked
        const char* pageEnd;     // the last request of the page in progress
        const char* neverSent;   // the first request of the page after it (null: none)
        std::string text;        // the end of the command, in the log and a box
        std::string refuse = {}; // a request the unit refuses
    } cases[] = {
        {"write all", false, false, "tbtnWriteAll", nullptr, "+IPport", GprsWriteEnd, PhonesFirst,
         "Запись настроек остановлена. Записаны: Общие; GPRS. Не записаны: Инженерные номера; "
         "Питание"},
        {"write all through the modem, Ctrl+D", true, true, "tbtnWriteAll", nullptr, "+IPport",
         GprsWriteEnd, PhonesFirst,
         "Запись настроек остановлена. Записаны: Общие; GPRS. Не записаны: Инженерные номера; "
         "Питание"},
        {"page write", false, false, "tbtnWrite", "GPRS", "+IPport", GprsWriteEnd, nullptr,
         "Запись страницы остановлена. Записаны: GPRS"},
        {"page write, a value refused", false, false, "tbtnWrite", "GPRS", "+gprspswd",
         GprsWriteEnd, nullptr,
         "Запись страницы остановлена. Записаны: GPRS. С ошибками: GPRS (Порт сервера для GPRS "
         "соединения)",
         "IPport"},
        {"read all, Ctrl+D", false, true, "tbtnReadAll", nullptr, "+gprsname", GprsReadEnd,
         "+point",
         "Чтение настроек остановлено. Прочитаны: Общие; GPRS. Не прочитаны: История; "
         "Инженерные номера; Питание"},
        {"read all, in its last page", false, false, "tbtnReadAll", nullptr, "+dontcharge",
         PowerReadEnd, nullptr,
         "Чтение настроек остановлено. Прочитаны: Общие; GPRS; История; Инженерные номера; "
         "Питание"},
        {"history read", false, false, "tbtnRead", "История", "+point", "+read", nullptr,
         std::string(TController::HistoryStoppedText) + ". " + HistoryPageRead},
        {"history read, closed on its last request", false, false, "tbtnRead", "История", "+read",
         "+read", nullptr, std::string(TController::HistoryStoppedText) + ". " + HistoryPageRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRigOptions options;
        options.Modem = c.modem;
        options.FastClock = !c.modem; // the modem's escape needs its guard time
        TWindowRig rig(options);
        TRigHistory history(rig.Sim(), 500);
        ASSERT_TRUE(ConnectReady(rig, c.page));
        SlowUnit(rig, c.refuse);
        rig.Sim().ClearRecords();
        apptest::Messages().clear();

        rig.ClickTool(c.tool);
        ASSERT_TRUE(WaitForRequest(rig, c.stopAt));
        EXPECT_TRUE(PumpUntil([&] { return !rig.ToolEnabled("tbtnRead"); }, 1000));
        const std::string tool = c.tool;
        if (tool == "tbtnReadAll" || tool == "tbtnWriteAll") {
            // The one control left to the engineer while every page is read or written.
            ASSERT_TRUE(rig.ToolEnabled("tbtnDisconnect"));
            AskStop(rig, c.keyboard);
            EXPECT_FALSE(rig.ToolEnabled("tbtnDisconnect")) << "asked once";
        } else {
            StopByClosing(rig);
        }
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(TController::StopAskedText); }, 2000));

        ASSERT_TRUE(EndsDisconnected(rig, 20000)) << "nothing hangs";
        // The page in progress went whole; nothing of the next page, nothing after but the
        // hang-up.
        EXPECT_EQ(LinesSent(rig, c.stopAt), 1);
        EXPECT_EQ(LinesSent(rig, c.pageEnd), 1);
        if (c.neverSent != nullptr) {
            EXPECT_EQ(LinesSent(rig, c.neverSent), 0);
        }
        EXPECT_TRUE(LinesAfter(rig, c.pageEnd).empty())
            << "sent after the page: " << LinesAfter(rig, c.pageEnd).front();
        if (c.modem) {
            const std::vector<std::string> modem = rig.Sim().ModemCommands();
            EXPECT_NE(std::find(modem.begin(), modem.end(), "+++"), modem.end());
            EXPECT_NE(std::find(modem.begin(), modem.end(), "ATH"), modem.end());
        } else {
            EXPECT_EQ(LinesSent(rig, "CABLE DISCONNECT"), 1);
        }
        // Read all, write all and a history read end in a box; a settings page's own write in
        // the log only.
        if (tool == "tbtnWrite") {
            EXPECT_EQ(apptest::Messages(), std::vector<std::string>{});
        } else {
            ASSERT_EQ(apptest::Messages().size(), 1u);
            EXPECT_EQ(apptest::Messages().back(), c.text);
        }
        EXPECT_TRUE(rig.LogHolds(c.text));
        EXPECT_FALSE(rig.Main()->Connected());
        if (c.page != nullptr && std::string(c.page) == "История") {
            EXPECT_EQ(HistoryRows(rig), 32);
        }
    }
}

TEST(MainWindowStop, WhatTheEndOfAStoppedWriteNamesIsWhatTheUnitHolds) {
    TWindowRig rig;
    ASSERT_TRUE(ConnectReady(rig, nullptr));
    TUnitFaults slow;
    slow.DelayMs = ReplyDelayMs;
    ASSERT_TRUE(StopWriteAllAtThePort(rig, slow));
    // Written: the common page and the GPRS page whole; nothing of the pages after them.
    EXPECT_EQ(rig.Sim().Value("object"), "0777");
    EXPECT_EQ(rig.Sim().Value("IPport"), "4321");
    EXPECT_EQ(rig.Sim().Value("servpswd"), "NewWord");
    EXPECT_EQ(LinesSent(rig, "+enaing"), 0);
    EXPECT_EQ(LinesSent(rig, "+dontcharge"), 0);
    EXPECT_NE(apptest::Messages().back().find("Не записаны: Инженерные номера; Питание"),
              std::string::npos);

    // Connected again, the engineer can write the rest.
    ASSERT_TRUE(rig.Connect());
    rig.Sim().SetFaults(TUnitFaults{});
    apptest::Messages().clear();
    rig.ClickTool("tbtnWriteAll");
    ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 30000));
    EXPECT_EQ(apptest::Messages().back(), "Запись настроек завершена");
    EXPECT_EQ(LinesSent(rig, "+dontcharge"), 1);
}

TEST(MainWindowStop, ClosingDuringAReadOrWriteStopsItAndTellsWhatWasNotDone) {
    const struct Case {
        const char* name;
        const char* tool;
        const char* page; // the tree node shown first (null: none)
        const char* stopAt;
        std::string text; // the box
        const char* neverSent;
    } cases[] = {
        {"write all", "tbtnWriteAll", nullptr, "+IPport",
         "Запись настроек остановлена. Записаны: Общие; GPRS. Не записаны: Инженерные номера; "
         "Питание",
         PhonesFirst},
        {"read all", "tbtnReadAll", nullptr, "+IPport",
         "Чтение настроек остановлено. Прочитаны: Общие; GPRS. Не прочитаны: История; Инженерные "
         "номера; Питание",
         "+point"},
        {"history read", "tbtnRead", "История", "+point",
         std::string(TController::HistoryStoppedText) + ". " + HistoryPageRead, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        TRigHistory history(rig.Sim(), 500);
        ASSERT_TRUE(ConnectReady(rig, c.page));
        SlowUnit(rig);
        apptest::Messages().clear();
        rig.ClickTool(c.tool);
        ASSERT_TRUE(WaitForRequest(rig, c.stopAt));

        // No question: the end was told before the window went, and the settings were saved as
        // ever.
        TMessageAnswers answer(mrNo);
        EXPECT_TRUE(rig.Main()->CloseQuery());
        EXPECT_EQ(answer.Texts, std::vector<std::string>{});
        ASSERT_EQ(apptest::Messages().size(), 1u);
        EXPECT_EQ(apptest::Messages().back(), c.text);
        EXPECT_TRUE(rig.LogHolds(c.text));
        if (c.neverSent != nullptr) {
            EXPECT_EQ(LinesSent(rig, c.neverSent), 0);
        }
        // What the GPRS page showed: the port read from the unit, or the one typed.
        EXPECT_EQ(IniValue(rig.IniFile(), "formGPRS", "etPort"),
                  std::string(c.tool) == "tbtnReadAll" ? "3055" : "4321");
        if (StartsWith(c.tool, "tbtnWrite")) {
            // The GPRS page went whole.
            EXPECT_EQ(rig.Sim().Value("IPport"), "4321");
            EXPECT_EQ(rig.Sim().Value("servpswd"), "NewWord");
        }
        if (StartsWith(c.name, "history")) {
            EXPECT_EQ(HistoryRows(rig), 32);
        }
        const auto start = std::chrono::steady_clock::now();
        rig.Quit();
        EXPECT_LT(MsSince(start), 5000) << "nothing hangs";
    }
}

namespace {

// The receiver's data read into a file of the rig's folder, to load back (the receiver's data
// then cleared); the GPS page is shown.
std::string SaveReceiverFile(TWindowRig& rig, TRigGps& gps) {
    rig.Main()->ShowPage(rig.Page("TformGPS"));
    const std::string file = rig.Folder() + "aiding.txt";
    EXPECT_EQ(GpsTransfer(rig, true, file), clBlue);
    gps.Run([](TGpsReceiverModel& g) {
        g.ClearData();
        g.ClearRecords();
    });
    rig.Sim().ClearRecords();
    apptest::Messages().clear();
    return file;
}

// Connected to a receiver with the ephemeris of all 32 satellites, its data saved into a file
// (then cleared from the receiver), and a transfer under way: a load of that file that has
// written three ephemeris frames, or a save into another file (or over the saved one,
// `overSaved`) that has polled the almanac. The transfer's file; empty when it did not get so far.
std::string TransferUnderWay(TWindowRig& rig, TRigGps& gps, bool save, bool overSaved = false) {
    gps.Run([](TGpsReceiverModel& g) { g.SetEphemerisCount(32); });
    rig.Start();
    if (!rig.Connect())
        return {};
    const std::string saved = SaveReceiverFile(rig, gps);
    const std::string file = save && !overSaved ? rig.Folder() + "other.txt" : saved;
    StartGpsTransfer(rig, save, file);
    const bool underWay =
        PumpUntil([&] { return save ? gps.Received(0x92) > 0 : gps.Received(0x95) >= 3; }, 30000);
    return underWay ? file : std::string();
}

// What the engineer is told to do about a pass-through that may still stand, before the transfer
// to do again.
const std::string kPassThroughAdvice =
    " Приёмник GPS, возможно, остался подключён к линии напрямую (доступ к приёмнику не "
    "закрыт): пока это так, устройство не выполняет команды программы. Выключите и снова "
    "включите питание устройства, подключитесь заново и повторите ";

const std::string kToNmea = [] {
    const TGpsBytes frame = TGpsFrame::SwitchToNmea();
    return std::string(frame.begin(), frame.end());
}();

// After a stopped transfer: the receiver was written no further, switched back to text, and the
// pass-through closed before the cable session ended.
void ExpectReceiverLeftAlone(TWindowRig& rig, TRigGps& gps, bool save) {
    if (save) {
        EXPECT_EQ(gps.Received(0x93), 0) << "no ephemeris poll after the stop";
    } else {
        EXPECT_LT(gps.Received(0x95), 32) << "ephemeris written after the stop";
        EXPECT_EQ(gps.Received(0x80), 0) << "the receiver initialised after the stop";
    }
    EXPECT_EQ(TimesSent(rig, kToNmea), 1);
    EXPECT_EQ(TimesSent(rig, "GPSACCESS_OFF\r"), 1);
    const std::string sent = rig.Sim().FromPc();
    ASSERT_NE(sent.find("CABLE DISCONNECT"), std::string::npos);
    EXPECT_LT(sent.find("GPSACCESS_OFF\r"), sent.find("CABLE DISCONNECT"));
    gps.Run([](TGpsReceiverModel& g) {
        EXPECT_FALSE(g.PassThrough());
        EXPECT_FALSE(g.Binary());
    });
}

} // namespace

// While the GPS page reads the receiver into a file or loads a file into it, "Отключиться" is
// greyed out with the other main controls; closing the window stops the transfer between two
// frames: nothing more is read or written, the receiver is switched back to text and the
// pass-through closed, the end says how far it got, and the connection ends. Meanwhile the
// transfer's file names cannot be changed: both edits and both pick buttons are disabled, and a
// name typed goes nowhere; the log names the file the transfer uses, and the edits, free again at
// the end, still show it.
TEST(MainWindowStop, ClosingStopsAReceiverTransferBetweenFrames) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "load");
        TWindowRig rig;
        TRigGps gps(rig.Sim());
        const std::string file = TransferUnderWay(rig, gps, save);
        ASSERT_FALSE(file.empty());
        TformIncl* page = rig.Page("TformGPS");
        for (const char* name : {"etSave", "etLoad", "FrBitBtn1", "FrBitBtn2"})
            EXPECT_FALSE(rig.Control(page, name)->Enabled()) << name;
        auto* edit = dynamic_cast<TEdit*>(rig.Control(page, save ? "etSave" : "etLoad"));
        ASSERT_NE(edit, nullptr);
        // Keys typed into the edit, as the keyboard would give them.
        for (const QString& key : {QStringLiteral("x"), QStringLiteral("y")}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, key);
            QApplication::sendEvent(edit->Handle(), &press);
        }
        EXPECT_EQ(edit->GetText(), file);
        EXPECT_TRUE(rig.LogHolds(
            save ? "Чтение альманахов и эфемерид из приёмника GPS в файл «" + file + "»..."
                 : "Загрузка альманахов и эфемерид в приёмник GPS из файла «" + file + "»..."));
        StopByClosing(rig);
        // The log says what the stop does: the transfer ends after the frame on the wire.
        EXPECT_TRUE(
            PumpUntil([&] { return rig.LogHolds(TController::TransferStopAskedText); }, 2000));
        EXPECT_FALSE(rig.LogHolds(TController::StopAskedText));
        ASSERT_TRUE(EndsDisconnected(rig, 15000)) << "nothing hangs";

        ExpectReceiverLeftAlone(rig, gps, save);
        ASSERT_EQ(apptest::Messages().size(), 1u);
        const std::string& told = apptest::Messages()[0];
        if (save) {
            EXPECT_EQ(told, "Чтение альманахов и эфемерид остановлено: файл «" + file +
                                "» не записан. Доступ к приёмнику закрыт (GPSACCESS_OFF).");
            EXPECT_FALSE(std::filesystem::exists(file));
        } else {
            EXPECT_TRUE(StartsWith(told, "Загрузка альманахов и эфемерид из файла «" + file +
                                             "» остановлена. В приёмник записаны: альманахи, "
                                             "эфемериды из строк 35–"))
                << told;
            EXPECT_NE(
                told.find("уход часов и время GPS. Доступ к приёмнику закрыт (GPSACCESS_OFF)."),
                std::string::npos)
                << told;
        }
        EXPECT_TRUE(rig.LogHolds(told));
        EXPECT_FALSE(rig.Main()->Connected());
        for (const char* name : {"etSave", "etLoad"})
            EXPECT_TRUE(rig.Control(page, name)->Enabled()) << name;
        EXPECT_EQ(edit->GetText(), file);
    }
}

// The unit stops answering during a transfer of the receiver's data (as a unit switched off, or
// the cable pulled at its end): a load once a few ephemeris frames went, or only at its last step
// "GPSACCESS_OFF"; a save (of a receiver that lost its data) at "GPSACCESS_OFF", or once it polled
// the almanac. Nothing of it is told as done: the label is red, and the box (and the log) says
// that the unit stopped answering, that the receiver may still be on the line and what to do; what
// went out is named as sent without an answer, and no account says the pass-through was closed.
// With a stop the same holds for the stop's account.
TEST(MainWindowStop, AUnitThatStopsAnsweringEndsNoReceiverTransferAsDone) {
    const std::string silentClose = "Устройство перестало отвечать: на команду закрытия доступа к "
                                    "приёмнику (GPSACCESS_OFF) ответа нет.";
    const std::string again[] = {"загрузку альманахов и эфемерид.",
                                 "чтение альманахов и эфемерид."};
    const struct Case {
        const char* name;
        bool save;
        bool atSwitchOff; // silent only to "GPSACCESS_OFF", else from now on
        bool stop;
    } cases[] = {
        {"load, silent midway", false, false, false},
        {"load, silent midway, stopped", false, false, true},
        {"load, silent at the switch-off", false, true, false},
        {"save, silent at the switch-off", true, true, false},
        {"save, silent midway, stopped", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        TRigGps gps(rig.Sim());
        const std::string file = TransferUnderWay(rig, gps, c.save);
        ASSERT_FALSE(file.empty());
        TUnitFaults faults;
        if (c.atSwitchOff)
            faults.SilentKeyword = "GPSACCESS_OFF";
        else
            faults.Silent = true;
        rig.Sim().SetFaults(faults);
        if (c.stop) {
            StopByClosing(rig);
            EXPECT_TRUE(
                PumpUntil([&] { return rig.LogHolds(TController::TransferStopAskedText); }, 2000));
        }
        // A stop's end is told in a box; a transfer that ends by itself, on its red label.
        TLabel* label = PageLabel(rig, "TformGPS", c.save ? "Label1" : "Label2");
        std::string told;
        if (c.stop) {
            ASSERT_TRUE(PumpUntil([&] { return !apptest::Messages().empty(); }, 60000));
            told = apptest::Messages()[0];
        } else {
            ASSERT_TRUE(PumpUntil([&] { return !label->Hint().empty(); }, 60000));
            told = label->Hint();
        }
        EXPECT_EQ(TimesSent(rig, "GPSACCESS_OFF\r"), 3);
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(told); }, 5000)) << told;
        EXPECT_EQ(told.find("Доступ к приёмнику закрыт"), std::string::npos) << told;
        EXPECT_EQ(told.find("записаны"), std::string::npos) << told;
        const std::string tail = kPassThroughAdvice + again[c.save];
        EXPECT_TRUE(EndsWith(told, tail)) << told;
        if (c.stop) {
            EXPECT_TRUE(EndsDisconnected(rig, 20000));
        } else {
            EXPECT_EQ(LabelColour(rig, "TformGPS", c.save ? "Label1" : "Label2"), clRed);
        }
        const std::string quoted = "«" + file + "»";
        if (!c.save && !c.stop) {
            EXPECT_EQ(told, "Загрузка альманахов и эфемерид из файла " + quoted +
                                " не подтверждена. " + silentClose +
                                " Отправлены в приёмник без подтверждения: альманахи, эфемериды "
                                "из строк 35–66, уход часов и время GPS; что из этого принял "
                                "приёмник, неизвестно." +
                                tail);
        } else if (!c.save) {
            EXPECT_TRUE(StartsWith(told, "Загрузка альманахов и эфемерид из файла " + quoted +
                                             " остановлена. " + silentClose +
                                             " Отправлены в приёмник без подтверждения: "
                                             "альманахи, эфемериды из строк 35–"))
                << told;
            EXPECT_NE(told.find("Не отправлены: эфемериды из строк "), std::string::npos) << told;
        } else if (!c.stop) {
            EXPECT_EQ(told, "Чтение альманахов и эфемерид не подтверждено. " + silentClose +
                                " Файл " + quoted +
                                " записан из того, что пришло от приёмника до этого (альманахов: "
                                "0 из 32, эфемерид: 0), и может быть неполным." +
                                tail);
        } else {
            EXPECT_EQ(told, "Чтение альманахов и эфемерид остановлено: файл " + quoted +
                                " не записан. " + silentClose + tail);
        }
    }
}

// The cable pulled during a transfer of the receiver's data: the one box of the connection's end
// says why it ended and what became of the transfer: for a load, what was sent into the receiver
// without an answer and what was not; for a save, that no file was written or that the file of
// that name was left as it was; for both, that "GPSACCESS_OFF" was not confirmed, so that the
// unit may still pass the line through to its receiver, with what to do. Before, the box said
// only that the connection was lost.
TEST(MainWindowStop, ACablePulledDuringAReceiverTransferTellsWhatBecameOfIt) {
    const std::string closing = " Закрытие доступа к приёмнику (GPSACCESS_OFF) устройство не "
                                "подтвердило: связь с ним потеряна.";
    const struct Case {
        const char* name;
        bool save;
        bool overSaved;
    } cases[] = {
        {"load", false, false},
        {"save into a new file", true, false},
        {"save over a file", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        TRigGps gps(rig.Sim());
        const std::string file = TransferUnderWay(rig, gps, c.save, c.overSaved);
        ASSERT_FALSE(file.empty());
        const std::string before = ReadFile(file);
        rig.Sim().Stop(); // the cable is pulled
        ASSERT_TRUE(EndsDisconnected(rig, 20000)) << "nothing hangs";
        ASSERT_EQ(apptest::Messages().size(), 1u) << apptest::Messages().back();
        const std::string& told = apptest::Messages()[0];
        const std::string quoted = "«" + file + "»";
        const std::string head = c.save ? "Чтение альманахов и эфемерид в файл " + quoted +
                                              " прервано: соединение с устройством потеряно ("
                                        : "Загрузка альманахов и эфемерид из файла " + quoted +
                                              " прервана: соединение с устройством потеряно (";
        EXPECT_TRUE(StartsWith(told, head)) << told;
        if (c.save) {
            const std::string fileWords = c.overSaved
                                              ? " Файл " + quoted + " оставлен без изменений."
                                              : " Файл " + quoted + " не записан.";
            const std::string tail =
                ")." + fileWords + closing + kPassThroughAdvice + "чтение альманахов и эфемерид.";
            EXPECT_TRUE(EndsWith(told, tail)) << told;
            EXPECT_EQ(ReadFile(file), before) << "the file was replaced";
        } else {
            const std::string tail = kPassThroughAdvice + "загрузку альманахов и эфемерид.";
            EXPECT_NE(told.find(")." + closing +
                                " Отправлены в приёмник без подтверждения: альманахи, эфемериды "
                                "из строк 35–"),
                      std::string::npos)
                << told;
            EXPECT_NE(told.find("; что из этого принял приёмник, неизвестно. Не отправлены: "
                                "эфемериды из строк "),
                      std::string::npos)
                << told;
            EXPECT_TRUE(EndsWith(told, tail)) << told;
        }
        EXPECT_EQ(told.find("Unable"), std::string::npos) << told;
        EXPECT_TRUE(rig.LogHolds(told));
    }
}

// The unit stops answering while the receiver is read into the engineer's good file (the file
// of a whole save of the same receiver): what came before may be cut short and the unit never
// confirmed the end, so the file stays as it was, byte for byte, and the box says so.
TEST(MainWindowStop, ASaveCutByASilentUnitLeavesTheOldFileAsItWas) {
    TWindowRig rig;
    TRigGps gps(rig.Sim());
    gps.Run([](TGpsReceiverModel& g) { g.SetEphemerisCount(32); });
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    rig.Main()->ShowPage(rig.Page("TformGPS"));
    const std::string file = rig.Folder() + "aiding.txt";
    ASSERT_EQ(GpsTransfer(rig, true, file), clBlue);
    const std::string good = ReadFile(file);
    ASSERT_EQ(std::count(good.begin(), good.end(), '\n'), 66);
    gps.Run([](TGpsReceiverModel& g) { g.ClearRecords(); });
    rig.Sim().ClearRecords();
    apptest::Messages().clear();

    StartGpsTransfer(rig, true, file);
    ASSERT_TRUE(PumpUntil([&] { return gps.Received(0x92) > 0; }, 30000));
    TUnitFaults faults;
    faults.Silent = true;
    rig.Sim().SetFaults(faults);
    ASSERT_TRUE(
        PumpUntil([&] { return !PageLabel(rig, "TformGPS", "Label1")->Hint().empty(); }, 60000));
    const std::string told = PageLabel(rig, "TformGPS", "Label1")->Hint();
    const std::string now = ReadFile(file);
    EXPECT_TRUE(now == good) << "the file was replaced: " << now.size() << " bytes, "
                             << std::count(now.begin(), now.end(), '\n') << " lines";
    EXPECT_TRUE(StartsWith(told, "Чтение альманахов и эфемерид не подтверждено. Устройство "
                                 "перестало отвечать: на команду закрытия доступа к приёмнику "
                                 "(GPSACCESS_OFF) ответа нет. Файл «" +
                                     file +
                                     "» оставлен без изменений: пришедшее от приёмника "
                                     "(альманахов: "))
        << told;
    EXPECT_NE(told.find("может быть неполным, и прежний файл им не заменён."), std::string::npos)
        << told;
    EXPECT_EQ(told.find("записан"), std::string::npos) << told;
    EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(told); }, 5000));
    EXPECT_EQ(LabelColour(rig, "TformGPS", "Label1"), clRed);
}

// Closing the window during a receiver transfer stops it with no question: the end is told before
// the window goes, the unit is out of pass-through, and the port is free for the next start.
TEST(MainWindowStop, ClosingDuringAReceiverTransferLeavesThePortFree) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "load");
        TWindowRig rig;
        TRigGps gps(rig.Sim());
        ASSERT_FALSE(TransferUnderWay(rig, gps, save).empty());

        TMessageAnswers answer(mrNo);
        EXPECT_TRUE(rig.Main()->CloseQuery());
        EXPECT_EQ(answer.Texts, std::vector<std::string>{});
        ASSERT_EQ(apptest::Messages().size(), 1u);
        EXPECT_NE(apptest::Messages()[0].find("остановлен"), std::string::npos);
        const auto start = std::chrono::steady_clock::now();
        rig.Quit();
        EXPECT_LT(MsSince(start), 5000) << "nothing outlives the window";
        ExpectReceiverLeftAlone(rig, gps, save);
        int error = 0;
        EXPECT_NE(OpenSerialDevicePath(rig.Sim().Path(), error), nullptr) << "port held: " << error;
    }
}

// A unit gone silent while a request waits for its answer: the stop ends the request after the
// try on the wire, with no new try of it, whether the history's block is read or a page's setting
// is read or written; the page in progress still goes whole.
TEST(MainWindowStop, AStopSendsNoNewTryOfARequestTheUnitLeftUnanswered) {
    const struct Case {
        const char* name;
        const char* tool;
        const char* page;   // the tree node shown first (null: none)
        const char* silent; // the request the unit takes in and never answers
        // The end comes within this much wall time of the key: one try's limit (32 s on the
        // program's clock for a block of 32 records) and a margin, where the two tries left
        // would take twice that limit (0: not checked; a page runs its other requests first).
        int endWithinMs;
        std::string text; // the end of the command, in the log and a box (empty: not checked)
    } cases[] = {
        {"history read", "tbtnRead", "История", "read", 32000 / TFastClock::Factor + 1500,
         std::string(TController::HistoryStoppedText) + ". Записи истории не прочитаны"},
        {"read all", "tbtnReadAll", nullptr, "gprsname", 0, ""},
        {"write all", "tbtnWriteAll", nullptr, "IPport", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        TRigHistory history(rig.Sim(), 500);
        TUnitFaults faults;
        faults.SilentKeyword = c.silent;
        ASSERT_TRUE(ConnectReadyWithFaults(rig, c.page, faults));

        rig.ClickTool(c.tool);
        const std::string head = std::string("+") + c.silent;
        ASSERT_TRUE(WaitForRequest(rig, head));
        const auto asked = std::chrono::steady_clock::now();
        if (std::string(c.tool) == "tbtnRead") {
            EXPECT_TRUE(PumpUntil([&] { return !rig.ToolEnabled("tbtnRead"); }, 1000));
            StopByClosing(rig);
        } else {
            TypeIn(rig.Main()->Handle(), Qt::Key_D, Qt::ControlModifier);
        }
        ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 30000));
        const long long ms = MsSince(asked);
        ASSERT_TRUE(EndsDisconnected(rig, 20000));

        EXPECT_EQ(LinesSent(rig, head), 1) << rig.Sim().WireDump();
        if (c.endWithinMs > 0) {
            EXPECT_LT(ms, c.endWithinMs) << "the end waited for further tries";
        }
        ASSERT_EQ(apptest::Messages().size(), 1u);
        if (!c.text.empty()) {
            EXPECT_EQ(apptest::Messages().back(), c.text);
        }
        EXPECT_TRUE(rig.LogHolds(apptest::Messages().back()));
        EXPECT_FALSE(rig.Main()->Connected());
    }
}

// A stop during a history read whose replies come cut (16 records, no "OK") ends the read with
// the try in progress: no new "+read" goes, and the end tells the records that came. Before, the
// two tries left went after the stop line, and the box came a minute and a half later.
TEST(MainWindowStop, AStopDuringAHistoryReadOfCutRepliesSendsNoNewTry) {
    TWindowRig rig;
    TRigHistory history(rig.Sim(), 500);
    history.Run([](THistoryRing& ring) { ring.SetReadCut(16); });
    ASSERT_TRUE(ConnectReadyWithFaults(rig, "История", {}));
    rig.ClickTool("tbtnRead");
    ASSERT_TRUE(WaitForRequest(rig, "+read"));
    EXPECT_TRUE(PumpUntil([&] { return !rig.ToolEnabled("tbtnRead"); }, 1000));
    const auto asked = std::chrono::steady_clock::now();
    StopByClosing(rig);
    ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 60000));
    EXPECT_LT(MsSince(asked), 32000 / TFastClock::Factor + 1500) << "the end waited for tries";
    ASSERT_TRUE(EndsDisconnected(rig, 20000));
    EXPECT_EQ(LinesSent(rig, "+read"), 1) << rig.Sim().WireDump();
    ASSERT_EQ(apptest::Messages().size(), 1u);
    EXPECT_EQ(apptest::Messages()[0],
              std::string(TController::HistoryStoppedText) +
                  ". Прочитано и показано записей истории: 16 из 32 (RID с 01D4 по 01F3; не "
                  "прислано устройством: записи RID с 01E4 по 01F3)");
    EXPECT_EQ(HistoryRows(rig), 16);
}

// A stop lets the request on the wire finish with its tries when the unit answers it: a port
// write the unit refused once (the line garbled it) goes again after the stop, and the unit takes
// the typed port (before, the stop made the refused try the request's last: the unit kept its old
// port while the page showed the typed one).
TEST(MainWindowStop, AStopLetsARequestTheUnitAnsweredGoOnWithItsTries) {
    TRigOptions options;
    options.FastClock = false; // the refusal must come within the try, after the stop
    TWindowRig rig(options);
    ASSERT_TRUE(ConnectReady(rig, nullptr));
    rig.Sim().SetValue("IPport", "3055");
    TypeValues(rig);
    TUnitFaults faults;
    faults.RefuseKeyword = "IPport";
    faults.LateKeyword = "IPport"; // the refusal comes a second late, well after the stop
    faults.LateMs = 1000;
    faults.RepeatMs = 0;
    rig.Sim().SetFaults(faults);
    apptest::Messages().clear();
    rig.ClickTool("tbtnWriteAll");
    ASSERT_TRUE(WaitForRequest(rig, "+IPport"));
    rig.ClickTool("tbtnDisconnect");
    rig.Sim().SetFaults({}); // the next try is taken
    ASSERT_TRUE(EndsDisconnected(rig, 30000));
    EXPECT_EQ(LinesSent(rig, "+IPport4321"), 2) << rig.Sim().WireDump();
    EXPECT_EQ(rig.Sim().Value("IPport"), "4321");
}

// A stop is no shield against a lost line: the line that goes while the page runs on ends the
// command there, and its end says why, with what was and was not done.
TEST(MainWindowStop, ALineLostAfterTheStopEndsTheCommandWhereItWent) {
    TWindowRig rig;
    ASSERT_TRUE(ConnectReady(rig, nullptr));
    TUnitFaults faults;
    faults.DelayMs = ReplyDelayMs;
    faults.VanishKeyword = "servpswd";
    ASSERT_TRUE(StopWriteAllAtThePort(rig, faults));
    const std::string& text = apptest::Messages()[0];
    EXPECT_TRUE(StartsWith(text, "Запись настроек прервана: соединение с устройством потеряно ("))
        << text;
    const std::string tail = "). Записаны: Общие; GPRS (поля " + GprsFieldsToThePort +
                             "). Не записаны: остальные поля страницы GPRS; Инженерные номера; "
                             "Питание";
    EXPECT_TRUE(EndsWith(text, tail)) << text;
    EXPECT_TRUE(rig.LogHolds(text));
}

// The cable pulled in the middle of a command: its end names what was and was not done, as a
// stop does, after why it ended, in one box and the same line in the log.
TEST(MainWindowStop, ACommandCutShortByALostLinkTellsWhatWasAndWasNotDone) {
    const struct Case {
        const char* name;
        const char* tool;
        const char* page;   // the tree node shown first (null: none)
        const char* vanish; // the request that pulls the cable
        std::string head;   // the end of the command begins so (why it ended follows)
        std::string tail;   // and ends so
    } cases[] = {
        {"write all", "tbtnWriteAll", nullptr, "IPport",
         "Запись настроек прервана: соединение с устройством потеряно (",
         "). Записаны: Общие; GPRS (поля Номер телефона GPRS, Точка доступа GPRS, Имя "
         "пользователя GPRS, Пароль пользователя GPRS, IP адрес сервера для GPRS соединения). Не "
         "записаны: остальные поля страницы GPRS; Инженерные номера; Питание"},
        {"read all", "tbtnReadAll", nullptr, "gprsname",
         "Чтение настроек прервано: соединение с устройством потеряно (",
         "). Прочитаны: Общие; GPRS (поля Номер телефона GPRS, Точка доступа GPRS). Не "
         "прочитаны: остальные поля страницы GPRS; История; Инженерные номера; Питание"},
        {"page write", "tbtnWrite", "GPRS", "IPport",
         "Запись страницы прервана: соединение с устройством потеряно (",
         "). Записаны: GPRS (поля Номер телефона GPRS, Точка доступа GPRS, Имя пользователя "
         "GPRS, Пароль пользователя GPRS, IP адрес сервера для GPRS соединения). Не записаны: "
         "остальные поля страницы GPRS"},
        {"history read", "tbtnRead", "История", "read",
         "Чтение истории прервано: соединение с устройством потеряно (",
         "). Записи истории не прочитаны"},
        // The anti-theft switch has no label of its own: the unit answered it, and it is named
        // among what was written (it was left out).
        {"page write past the anti-theft switch", "tbtnWrite", "Общие", "zact",
         "Запись страницы прервана: соединение с устройством потеряно (",
         "). Записаны: Общие (поля Номер объекта, Период выхода устройства в GPRS (сут:чч:мм), "
         "Период фиксации координат (сут:чч:мм), Максимальное время для GPS фиксации, Варианты "
         "действий при выходе за пределы охранной зоны, Противоугонный режим). Не записаны: "
         "остальные поля страницы Общие"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        TRigHistory history(rig.Sim(), 500);
        TUnitFaults faults;
        faults.VanishKeyword = c.vanish;
        ASSERT_TRUE(ConnectReadyWithFaults(rig, c.page, faults));

        rig.ClickTool(c.tool);
        ASSERT_TRUE(EndsDisconnected(rig, 20000)) << "nothing hangs";
        PumpUntil([] { return false; }, 200); // what the run queued last is applied
        // The end as logged; read all, write all and a history read show it in a box too, a
        // settings page's own write does not (nor does the connection's end).
        std::string text;
        for (const std::string& line : rig.MemoLines())
            if (const size_t at = line.find(c.head); at != std::string::npos)
                text = line.substr(at);
        EXPECT_TRUE(StartsWith(text, c.head)) << text;
        EXPECT_TRUE(EndsWith(text, c.tail)) << text;
        // Why it ended is told in Russian; the machine's text stays out of it.
        EXPECT_EQ(text.find("Unable"), std::string::npos) << text;
        if (std::string(c.tool) == "tbtnWrite")
            EXPECT_EQ(apptest::Messages(), std::vector<std::string>{});
        else
            EXPECT_EQ(apptest::Messages(), std::vector<std::string>{text});
    }
}
