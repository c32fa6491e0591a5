// Stopping a read or write that runs: "Отключиться" stays enabled while settings or the history
// are read or written, stops the command between two requests (the request on the wire is
// answered, the next one never goes), the command's end says in the log and a message box what
// was and was not done, and the connection ends after it. Closing the window during a read or
// write asks first, tells the end before the window goes and still saves "current.ini"; so does
// closing during a history read or a transfer of the GPS receiver's data. A receiver transfer
// stops between two frames, the receiver switched back to text and the pass-through closed.

#include "app/controller/Controller.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "controls/tree/FrTreeView.h"
#include "device/GpsFrame.h"
#include "platform/forms/Dialogs.h"
#include "platform/serial/SerialDevice.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/GpsReceiverModel.h"
#include "tools/unitsim/HistoryRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

void SlowUnit(TWindowRig& rig) {
    TUnitFaults faults;
    faults.DelayMs = ReplyDelayMs;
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

private:
    TUnitSim& sim_;
    std::unique_ptr<THistoryRing> ring_;
};

// Starts and connects with the history page shown and a slow unit; false when the connect
// failed.
bool ConnectToSlowHistory(TWindowRig& rig) {
    rig.Start();
    if (!rig.Connect())
        return false;
    ShowPageNode(rig, "История");
    SlowUnit(rig);
    return true;
}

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

const std::string GprsFieldsToThePort =
    "Номер телефона GPRS, Точка доступа GPRS, Имя пользователя GPRS, Пароль пользователя GPRS, "
    "IP адрес сервера для GPRS соединения, Порт сервера для GPRS соединения";

} // namespace

TEST(MainWindowStop, DisconnectStopsARunningCommandBetweenTwoRequests) {
    const struct Case {
        const char* name;
        bool modem;
        const char* tool;
        const char* page;      // the tree node shown first (null: none)
        const char* stopAt;    // the request on the wire when "Отключиться" is clicked
        const char* neverSent; // the request that would have come next
        std::string text;      // the end of the command, in the log and a box
    } cases[] = {
        {"write all", false, "tbtnWriteAll", nullptr, "+IPport", "+servpswd",
         "Запись настроек остановлена. Записаны: Общие; GPRS (поля " + GprsFieldsToThePort +
             "). Не записаны: остальные поля страницы GPRS; Инженерные номера; Питание"},
        {"write all through the modem", true, "tbtnWriteAll", nullptr, "+IPport", "+servpswd",
         "Запись настроек остановлена. Записаны: Общие; GPRS (поля " + GprsFieldsToThePort +
             "). Не записаны: остальные поля страницы GPRS; Инженерные номера; Питание"},
        {"page write", false, "tbtnWrite", "GPRS", "+IPport", "+servpswd",
         "Запись страницы остановлена. Записаны: GPRS (поля " + GprsFieldsToThePort +
             "). Не записаны: остальные поля страницы GPRS"},
        {"read all", false, "tbtnReadAll", nullptr, "+gprsname", "+gprspswd",
         "Чтение настроек остановлено. Прочитаны: Общие; GPRS (поля Номер телефона GPRS, Точка "
         "доступа GPRS, Имя пользователя GPRS). Не прочитаны: остальные поля страницы GPRS; "
         "История; Инженерные номера; Питание"},
        {"history read", false, "tbtnRead", "История", "+point", "+read",
         TController::HistoryStoppedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRigOptions options;
        options.Modem = c.modem;
        options.FastClock = !c.modem; // the modem's escape needs its guard time
        TWindowRig rig(options);
        TRigHistory history(rig.Sim(), 500);
        ASSERT_TRUE(ConnectReady(rig, c.page));
        SlowUnit(rig);
        rig.Sim().ClearRecords();
        apptest::Messages().clear();

        rig.ClickTool(c.tool);
        ASSERT_TRUE(WaitForRequest(rig, c.stopAt));
        // The one control left to the engineer while the command runs.
        EXPECT_TRUE(PumpUntil([&] { return !rig.ToolEnabled("tbtnRead"); }, 1000));
        ASSERT_TRUE(rig.ToolEnabled("tbtnDisconnect"));
        rig.ClickTool("tbtnDisconnect");
        EXPECT_FALSE(rig.ToolEnabled("tbtnDisconnect")) << "asked once";
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(TController::StopAskedText); }, 2000));

        ASSERT_TRUE(EndsDisconnected(rig, 15000)) << "nothing hangs";
        // The request on the wire was answered; nothing was sent after it but the hang-up.
        EXPECT_EQ(LinesSent(rig, c.stopAt), 1);
        EXPECT_EQ(LinesSent(rig, c.neverSent), 0);
        EXPECT_TRUE(LinesAfter(rig, c.stopAt).empty())
            << "sent after the stop: " << LinesAfter(rig, c.stopAt).front();
        if (c.modem) {
            const std::vector<std::string> modem = rig.Sim().ModemCommands();
            EXPECT_NE(std::find(modem.begin(), modem.end(), "+++"), modem.end());
            EXPECT_NE(std::find(modem.begin(), modem.end(), "ATH"), modem.end());
        } else {
            EXPECT_EQ(LinesSent(rig, "CABLE DISCONNECT"), 1);
        }
        ASSERT_EQ(apptest::Messages().size(), 1u);
        EXPECT_EQ(apptest::Messages().back(), c.text);
        EXPECT_TRUE(rig.LogHolds(c.text));
        EXPECT_FALSE(rig.Main()->Connected());
    }
}

TEST(MainWindowStop, WhatTheEndOfAStoppedWriteNamesIsWhatTheUnitHolds) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    TypeValues(rig);
    SlowUnit(rig);
    apptest::Messages().clear();
    rig.ClickTool("tbtnWriteAll");
    ASSERT_TRUE(WaitForRequest(rig, "+IPport"));
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(EndsDisconnected(rig, 15000));
    ASSERT_EQ(apptest::Messages().size(), 1u);
    // Written: the common page whole and the GPRS page up to its port; not the server's password.
    EXPECT_EQ(rig.Sim().Value("object"), "0777");
    EXPECT_EQ(rig.Sim().Value("IPport"), "4321");
    EXPECT_EQ(rig.Sim().Value("servpswd"), "MildRain");
    EXPECT_NE(apptest::Messages().back().find("Не записаны: остальные поля страницы GPRS"),
              std::string::npos);
    EXPECT_EQ(apptest::Messages().back().find("Пароль для идентификации через GPRS"),
              std::string::npos);

    // Connected again, the engineer can write the rest.
    ASSERT_TRUE(rig.Connect());
    rig.Sim().SetFaults(TUnitFaults{});
    apptest::Messages().clear();
    rig.ClickTool("tbtnWriteAll");
    ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 30000));
    EXPECT_EQ(apptest::Messages().back(), "Запись настроек завершена");
    EXPECT_EQ(rig.Sim().Value("servpswd"), "NewWord");
}

TEST(MainWindowStop, AStopAskedAsACommandEndsLetsItEndWholeAndDisconnects) {
    // The history read's last request is on the wire when the stop comes: no request is left to
    // stop, so the page is shown whole, and the connection still ends as asked.
    TWindowRig rig;
    TRigHistory history(rig.Sim(), 500);
    ASSERT_TRUE(ConnectToSlowHistory(rig));
    apptest::Messages().clear();
    rig.ClickTool("tbtnRead");
    ASSERT_TRUE(WaitForRequest(rig, "+read"));
    ASSERT_TRUE(PumpUntil([&] { return !rig.ToolEnabled("tbtnRead"); }, 1000));
    ASSERT_TRUE(rig.ToolEnabled("tbtnDisconnect"));
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(EndsDisconnected(rig, 15000));
    EXPECT_EQ(HistoryRows(rig), 32);
    EXPECT_TRUE(apptest::Messages().empty());
    EXPECT_FALSE(rig.LogHolds(TController::HistoryStoppedText));
}

TEST(MainWindowStop, ClosingDuringAReadOrWriteAsksAndTellsWhatWasNotDone) {
    const struct Case {
        const char* name;
        const char* tool;
        TModalResult answer;
        const char* question;
        std::string text; // the last box
    } cases[] = {
        {"write, stopped", "tbtnWriteAll", mrYes, TformMain::CloseDuringWriteText,
         "Запись настроек остановлена. Записаны: Общие; GPRS (поля " + GprsFieldsToThePort +
             "). Не записаны: остальные поля страницы GPRS; Инженерные номера; Питание"},
        {"write, kept on", "tbtnWriteAll", mrNo, TformMain::CloseDuringWriteText,
         "Запись настроек завершена"},
        {"read, stopped", "tbtnReadAll", mrYes, TformMain::CloseDuringReadText,
         "Чтение настроек остановлено. Прочитаны: Общие; GPRS (поля " + GprsFieldsToThePort +
             "). Не прочитаны: остальные поля страницы GPRS; История; Инженерные номера; Питание"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        rig.Start();
        ASSERT_TRUE(rig.Connect());
        TypeValues(rig);
        SlowUnit(rig);
        apptest::Messages().clear();
        rig.ClickTool(c.tool);
        ASSERT_TRUE(WaitForRequest(rig, "+IPport"));

        TMessageAnswers answer(c.answer);
        const bool closes = rig.Main()->CloseQuery();
        ASSERT_EQ(answer.Texts.size(), 1u);
        EXPECT_EQ(answer.Texts[0], c.question);
        if (c.answer == mrYes) {
            // The end was told before the window went, and the settings were saved as ever.
            EXPECT_TRUE(closes);
            ASSERT_EQ(apptest::Messages().size(), 1u);
            EXPECT_EQ(apptest::Messages().back(), c.text);
            EXPECT_TRUE(rig.LogHolds(c.text));
            EXPECT_EQ(LinesSent(rig, "+servpswd"), 0);
            EXPECT_EQ(IniValue(rig.IniFile(), "formGPRS", "etPort"),
                      StartsWith(c.tool, "tbtnWrite") ? "4321" : "3055");
        } else {
            // The window stays and the write goes on to its end.
            EXPECT_FALSE(closes);
            EXPECT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 30000));
            ASSERT_FALSE(apptest::Messages().empty());
            EXPECT_EQ(apptest::Messages().back(), c.text);
            EXPECT_EQ(rig.Sim().Value("servpswd"), "NewWord");
            EXPECT_TRUE(rig.Main()->Connected());
        }
        if (StartsWith(c.tool, "tbtnWrite")) {
            EXPECT_EQ(rig.Sim().Value("IPport"), "4321");
        }
        const auto start = std::chrono::steady_clock::now();
        rig.Quit();
        EXPECT_LT(MsSince(start), 5000) << "nothing hangs";
    }
}

TEST(MainWindowStop, ClosingDuringAHistoryReadAsksFirst) {
    for (const TModalResult answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer == mrYes ? "stopped" : "kept on");
        TWindowRig rig;
        TRigHistory history(rig.Sim(), 500);
        ASSERT_TRUE(ConnectToSlowHistory(rig));
        rig.ClickTool("tbtnRead");
        ASSERT_TRUE(WaitForRequest(rig, "+point"));
        TMessageAnswers answers(answer);
        const bool closes = rig.Main()->CloseQuery();
        EXPECT_EQ(answers.Texts, std::vector<std::string>{TformMain::CloseDuringHistoryReadText});
        EXPECT_EQ(closes, answer == mrYes);
        if (answer == mrNo) {
            // The read goes on to its end.
            EXPECT_TRUE(PumpUntil([&] { return HistoryRows(rig) == 32; }, 30000));
            EXPECT_TRUE(rig.Main()->Connected());
        }
        const auto start = std::chrono::steady_clock::now();
        rig.Quit();
        EXPECT_LT(MsSince(start), 5000);
        if (answer == mrYes) {
            EXPECT_EQ(LinesSent(rig, "+read"), 0);
        }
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
// written three ephemeris frames, or a save into another file that has polled the almanac. The
// transfer's file; empty when it did not get so far.
std::string TransferUnderWay(TWindowRig& rig, TRigGps& gps, bool save) {
    gps.Run([](TGpsReceiverModel& g) { g.SetEphemerisCount(32); });
    rig.Start();
    if (!rig.Connect())
        return {};
    const std::string saved = SaveReceiverFile(rig, gps);
    const std::string file = save ? rig.Folder() + "other.txt" : saved;
    StartGpsTransfer(rig, save, file);
    const bool underWay =
        PumpUntil([&] { return save ? gps.Received(0x92) > 0 : gps.Received(0x95) >= 3; }, 30000);
    return underWay ? file : std::string();
}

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

// "Отключиться" stays enabled while the GPS page reads the receiver into a file or loads a file
// into it, and stops it between two frames: nothing more is read or written, the receiver is
// switched back to text and the pass-through closed, the end says how far it got, and the
// connection ends.
TEST(MainWindowStop, DisconnectStopsAReceiverTransferBetweenFrames) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "load");
        TWindowRig rig;
        TRigGps gps(rig.Sim());
        const std::string file = TransferUnderWay(rig, gps, save);
        ASSERT_FALSE(file.empty());
        ASSERT_TRUE(rig.ToolEnabled("tbtnDisconnect"));
        rig.ClickTool("tbtnDisconnect");
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(TController::StopAskedText); }, 2000));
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
    }
}

// Closing the window during a receiver transfer asks first. Stopped, the end is told before the
// window goes, the unit is out of pass-through, and the port is free for the next start; kept on,
// the transfer goes to its end.
TEST(MainWindowStop, ClosingDuringAReceiverTransferAsksAndLeavesThePortFree) {
    const struct Case {
        const char* name;
        bool save;
        TModalResult answer;
        const char* question;
    } cases[] = {
        {"load, stopped", false, mrYes, TformMain::CloseDuringAlmanacLoadText},
        {"load, kept on", false, mrNo, TformMain::CloseDuringAlmanacLoadText},
        {"save, stopped", true, mrYes, TformMain::CloseDuringAlmanacSaveText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        TRigGps gps(rig.Sim());
        ASSERT_FALSE(TransferUnderWay(rig, gps, c.save).empty());

        TMessageAnswers answer(c.answer);
        const bool closes = rig.Main()->CloseQuery();
        EXPECT_EQ(answer.Texts, std::vector<std::string>{c.question});
        if (c.answer == mrYes) {
            EXPECT_TRUE(closes);
            ASSERT_EQ(apptest::Messages().size(), 1u);
            EXPECT_NE(apptest::Messages()[0].find("остановлен"), std::string::npos);
            const auto start = std::chrono::steady_clock::now();
            rig.Quit();
            EXPECT_LT(MsSince(start), 5000) << "nothing outlives the window";
            ExpectReceiverLeftAlone(rig, gps, c.save);
            int error = 0;
            EXPECT_NE(OpenSerialDevicePath(rig.Sim().Path(), error), nullptr)
                << "port held: " << error;
        } else {
            EXPECT_FALSE(closes);
            EXPECT_TRUE(
                PumpUntil([&] { return LabelColour(rig, "TformGPS", "Label2") == clBlue; }, 30000));
            EXPECT_EQ(gps.Received(0x95), 32);
            EXPECT_EQ(gps.Received(0x80), 1);
            EXPECT_TRUE(rig.Main()->Connected());
        }
    }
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowRig rig;
        TRigHistory history(rig.Sim(), 500);
        ASSERT_TRUE(ConnectReady(rig, c.page));
        TUnitFaults faults;
        faults.VanishKeyword = c.vanish;
        rig.Sim().SetFaults(faults);
        apptest::Messages().clear();

        rig.ClickTool(c.tool);
        ASSERT_TRUE(EndsDisconnected(rig, 20000)) << "nothing hangs";
        ASSERT_EQ(apptest::Messages().size(), 1u) << apptest::Messages().back();
        const std::string& text = apptest::Messages()[0];
        EXPECT_TRUE(StartsWith(text, c.head)) << text;
        EXPECT_TRUE(text.size() > c.tail.size() &&
                    text.compare(text.size() - c.tail.size(), c.tail.size(), c.tail) == 0)
            << text;
        // Why it ended is told in Russian; the machine's text stays out of the box.
        EXPECT_EQ(text.find("Unable"), std::string::npos) << text;
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(text); }, 2000)) << text;
    }
}
