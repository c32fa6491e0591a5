// Settings files in the program against the simulated unit: a value far longer than any the unit
// takes is not taken, without the window stalling; a partial or damaged file gives the fields it
// does not hold their factory values, tells in Russian what it lacks and what it could not take,
// and takes the "read from the unit" marks off what it changed; a file loaded while connected
// leaves the unit's mode shown unless the engineer sends the file's; "current.ini" keeps no supply
// reading and its threshold gives way to the unit's; the status bar shows a phone number only for a
// modem link.

#include "app/connect/DlgConnect.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/pages/RangeMark.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/TrackBar.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace mwtest;

// A user name of 5 MB in a settings file, far beyond any text the unit takes: the field keeps
// its value, the engineer is told so, and write all sends the field's value and ends (the whole
// value once stalled the window for minutes in the log, and was later cut to 35 characters and
// written cut).
TEST(MainWindowSettingsFiles, AFiveMegabyteValueIsNotTakenAndToldWithoutStallingTheWindow) {
    TWindowRig rig;
    rig.Start();
    const std::string file = rig.Folder() + "big.ini";
    SaveSettings(rig, file);
    const std::string value = "user" + std::string(5 << 20, 'x');
    {
        TMemIniFile ini(file);
        ini.WriteString("formGPRS", "etLoginGPRS", value);
        ini.UpdateFile();
    }
    const std::string before = ControlText(rig, "TformGPRS", "etLoginGPRS");
    const std::vector<std::string> boxes = LoadSettings(rig, file);
    // Compared whole, printed by length only: a failure must not print megabytes.
    const std::string shown = ControlText(rig, "TformGPRS", "etLoginGPRS");
    ASSERT_TRUE(shown == before) << shown.size() << " characters";
    const std::string told = "«GPRS»: Поле \"Имя пользователя GPRS\": в файле 5242884 символов, а "
                             "поле вмещает 35; значение не взято";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(told), std::string::npos) << boxes[0];
    ASSERT_TRUE(PumpUntil([&] { return rig.LogHolds(told); }, 5000));

    ASSERT_TRUE(rig.Connect());
    rig.Sim().ClearRecords();
    ASSERT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(LinesStarting(rig, "+gprsname"), (std::vector<std::string>{"+gprsname" + before}));
}

// A file that holds only some fields, some of them damaged: what it holds is taken, the fields it
// does not hold take their factory values, a value no field could hold leaves its field as it was,
// the reasons are told in Russian, and only the fields the file changed lose their blue "read
// from the unit" mark.
TEST(MainWindowSettingsFiles, APartialDamagedFileTellsWhatItLacksAndCouldNotGive) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("object", "1777");
    rig.Sim().SetValue("gprsname", "engineer");
    ASSERT_TRUE(rig.Connect());
    ASSERT_FALSE(RunAll(rig, "tbtnReadAll").empty());
    ASSERT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "1777");
    ASSERT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "engineer");
    ASSERT_EQ(LabelColour(rig, "TformCommon", "lbetObjNum"), clBlue);
    ASSERT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);
    const int restart =
        dynamic_cast<TComboBox*>(rig.Control(rig.Page("TformGPRS"), "cbMRst"))->ItemIndex();

    const std::string file = rig.Folder() + "partial.ini";
    WriteFile(file, "[formCommon]\r\netObjNum=0123\r\ncbOhr=yes\r\n"
                    "[formGPRS]\r\ncbMRst=42\r\netPswd=ab\x01z\r\n");
    const std::vector<std::string> boxes = LoadSettings(rig, file);

    // Taken: the object number. Factory values: what the file lacks. Kept: what it could not
    // give.
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "0123");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "internet");
    EXPECT_EQ(dynamic_cast<TComboBox*>(rig.Control(rig.Page("TformGPRS"), "cbMRst"))->ItemIndex(),
              restart);
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etPswd"), rig.Sim().Value("servpswd"));
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetObjNum"), clWindowText);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clWindowText);
    // The factory reporting period is the unit's own: still what the unit holds.
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetPeriodgsm"), clBlue);

    // Each value not taken is told in the box and the log; the fields kept are counted in the
    // box and named in the log.
    const std::vector<std::string> reasons = {
        "«Общие»: Поле \"Охранная зона\": в файле \"yes\" вместо числа; значение не взято",
        "«GPRS»: Поле \"Пароль для идентификации через GPRS\": в файле текст с управляющими "
        "символами; значение не взято",
        "«GPRS»: Поле \"Время до перезагрузки модема в режиме GPRS\": в файле пункт 42, а в "
        "списке пункты от 0 до 10; значение не взято",
    };
    const std::vector<std::string> logged = {
        "«GPRS»: в файле нет значений полей \"Номер телефона GPRS\", \"Точка доступа GPRS\"",
        "\"Телефон оповещения\", \"Канал оповещения\"; для них взяты заводские значения",
    };
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Настройки загружены из файла «" + file + "» не полностью:"),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("«GPRS»: в файле нет значений полей: 10; для них взяты заводские "
                            "значения"),
              std::string::npos)
        << boxes[0];
    for (const std::string& reason : reasons) {
        EXPECT_NE(boxes[0].find(reason), std::string::npos) << reason;
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(reason); }, 5000)) << reason;
    }
    for (const std::string& line : logged)
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(line); }, 5000)) << line;
    EXPECT_FALSE(rig.LogHolds("not a number"));

    // Bytes that are no settings file at all: nothing changes, and the engineer is told.
    WriteFile(file, std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16));
    const std::vector<std::string> refused = LoadSettings(rig, file);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], "В файле «" + file + "» нет настроек: ничего не загружено.");
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "0123");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "internet");
}

// A settings file loaded while connected holds another mode than the unit's: the window keeps
// showing the unit's mode unless the engineer sends the file's, and write all then writes the
// zone only in the mode the unit really has.
TEST(MainWindowSettingsFiles, AFileLoadedWhileConnectedLeavesTheUnitsModeOrSendsIt) {
    TWindowRig rig;
    rig.Start();
    const std::string file = rig.Folder() + "sleep.ini";
    {
        auto* sleep =
            dynamic_cast<TSpeedButton*>(rig.Control(rig.Page("TformCommon"), "btnDontsleep0F"));
        sleep->SetDown(true);
        SaveSettings(rig, file);
        dynamic_cast<TSpeedButton*>(rig.Control(rig.Page("TformCommon"), "btnDontsleep00"))
            ->SetDown(true);
    }
    ASSERT_EQ(IniValue(file, "formCommon", "btnDontsleep0F"), "1");
    ASSERT_EQ(rig.Sim().Value("dontsleep"), "00"); // duty
    ASSERT_TRUE(rig.Connect());
    const auto mode = [&] {
        std::string down;
        for (const char* name : {"btnDontsleep00", "btnDontsleep0F", "btnDontsleepFF"})
            if (dynamic_cast<TSpeedButton*>(rig.Control(rig.Page("TformCommon"), name))->Down())
                down += name;
        return down;
    };
    ASSERT_EQ(mode(), "btnDontsleep00");

    // Asked, and No: the unit's mode stays shown and nothing is sent.
    rig.Sim().ClearRecords();
    const std::vector<std::string> asked = LoadSettings(rig, file, {mrNo});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "В файле настроек режим «Спящий режим с постоянной фиксацией», а "
                        "устройство работает в режиме «Дежурный режим».\n"
                        "Перевести устройство в режим из файла? Иначе на странице останется "
                        "режим устройства.");
    EXPECT_EQ(mode(), "btnDontsleep00");
    ASSERT_FALSE(RunAll(rig, "tbtnWriteAll").empty());
    EXPECT_TRUE(LinesStarting(rig, "+zone").empty());
    EXPECT_TRUE(LinesStarting(rig, "+dontsleep").empty());
    EXPECT_EQ(rig.Sim().Value("dontsleep"), "00");

    // Yes: sent as a click on the button sends it.
    rig.Sim().ClearRecords();
    LoadSettings(rig, file, {mrYes});
    EXPECT_EQ(mode(), "btnDontsleep0F");
    ASSERT_TRUE(PumpUntil([&] { return rig.Sim().Value("dontsleep") == "0F"; }, 10000));
    EXPECT_EQ(LinesStarting(rig, "+dontsleep").size(), 1u);
}

// "current.ini" holds the threshold the window showed last time: the idle poll reads the unit's
// own, which replaces it, and the engine state is the unit's. A threshold the engineer moves the
// bar to stays shown to be written, without the blue of a value read, while the engine state still
// follows the unit's threshold. No supply reading is kept in "current.ini".
TEST(MainWindowSettingsFiles, TheUnitsThresholdReplacesTheSavedOneAndDecidesTheEngineState) {
    TWindowRig rig;
    rig.Start("[formPower]\r\nmeEdgeign=10,00\r\netCursupp=12,80\r\n");
    TformIncl* power = rig.Page("TformPower");
    const auto engine = [&] { return rig.Control(power, "Label6")->GetText(); };
    EXPECT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "10,00");
    EXPECT_EQ(ControlText(rig, "TformPower", "etCursupp"), "");
    rig.Sim().SetValue("edgeign", "077E"); // 19,18 V
    rig.Sim().Access([](TSimUnit& unit, TSimModem*) { unit.SetSupplySeries({"0500"}); });
    ASSERT_TRUE(rig.Connect());
    // The fast clock brings the idle poll within seconds.
    ASSERT_TRUE(
        PumpUntil([&] { return ControlText(rig, "TformPower", "meEdgeign") == "19,18"; }, 15000));
    EXPECT_EQ(ControlText(rig, "TformPower", "etCursupp"), Format("%2.2f", {12.8}));
    EXPECT_EQ(LabelColour(rig, "TformPower", "lbetEdgeign"), clBlue);
    EXPECT_EQ(engine(), "Двигатель выключен"); // 12,80 V against 19,18 V

    // The engineer's 15,00 V against a supply of 16,00 V: the unit (19,18 V) says stopped.
    rig.Sim().Access([](TSimUnit& unit, TSimModem*) { unit.SetSupplySeries({"0640"}); });
    dynamic_cast<TTrackBar*>(rig.Control(power, "TrackBar1"))->SetPosition(3500 - 1500);
    ASSERT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "15,00");
    rig.Sim().ClearRecords();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !LinesStarting(rig, "+edgeign").empty() &&
                   ControlText(rig, "TformPower", "etCursupp") == Format("%2.2f", {16.0});
        },
        15000));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "15,00");
    EXPECT_NE(LabelColour(rig, "TformPower", "lbetEdgeign"), clBlue);
    EXPECT_EQ(engine(), "Двигатель выключен");

    rig.Quit();
    EXPECT_EQ(IniValue(rig.IniFile(), "formPower", "etCursupp"), "<missing>");
    EXPECT_EQ(IniValue(rig.IniFile(), "formPower", "meEdgeign"), "15,00");
}

// The status bar's phone panel shows the connect dialog's phone text on either link: the number a
// modem link dialled, and on a cable link made after it the number the dialog kept, from the
// progress window on; a disconnect empties it.
TEST(MainWindowSettingsFiles, ThePhonePanelShowsTheDialogsPhoneOnACableLinkToo) {
    TWindowRig rig(TRigOptions{.Modem = true});
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(rig.StatusText(1), "+70001112233");
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(PumpUntil(
        [&] { return rig.ToolEnabled("tbtnConnect") && rig.Main()->ClosingConnections() == 0; },
        20000));
    EXPECT_EQ(rig.StatusText(1), "");
    // The same simulated line answers the cable's connect once the modem has hung up; the
    // dialog keeps the phone number it was given.
    rig.OnConnectDialog = [](TdlgConnect& dialog) {
        TComboBox* ports = dialog.ComPorts();
        ports->SetItemIndex(ports->Items()->IndexOf("COM9"));
        dialog.CableLink()->SetChecked(true);
        dialog.SetModalResult(mrOk);
    };
    std::string shownWhileConnecting = "<not shown>";
    rig.OnSplash = [&](TdlgSplash&) { shownWhileConnecting = rig.StatusText(1); };
    rig.ClickConnect();
    EXPECT_EQ(shownWhileConnecting, "+70001112233");
    ASSERT_TRUE(rig.AwaitConnection());
    EXPECT_EQ(rig.StatusText(0), "COM9");
    EXPECT_EQ(rig.StatusText(1), "+70001112233");
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnConnect"); }, 20000));
    EXPECT_EQ(rig.StatusText(1), "");
}

// A file that holds some fields only: every field it does not hold takes its factory value (an
// edit its hint), and the load's report names them and says so; a field whose factory value is the
// unit's own keeps its blue, the others lose it. The fields of the GPS page are not counted while
// that page is not shown (before, the fields kept their values, and the report counted the hidden
// page's two fields).
TEST(MainWindowSettingsFiles, AFileWithoutSomeKeysGivesThemTheirFactoryValuesAndSaysSo) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("object", "1777");
    rig.Sim().SetValue("gprsname", "engineer");
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    ASSERT_EQ(LabelColour(rig, "TformGPRS", "lbetGPRSphone"), clBlue);

    const std::string file = rig.Folder() + "server-word.ini";
    WriteFile(file, "[formGPRS]\r\netPswd=OtherPw\r\n");
    const std::vector<std::string> boxes = LoadSettings(rig, file);
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etPswd"), "OtherPw");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "internet");
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "0050");
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);
    EXPECT_NE(LabelColour(rig, "TformCommon", "lbetObjNum"), clBlue);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetGPRSphone"), clBlue) << "the unit's own";

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("«Общие»: в файле нет значений полей: "), std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("для них взяты заводские значения"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("GPS фиксация"), std::string::npos) << boxes[0];
    EXPECT_TRUE(PumpUntil(
        [&] {
            return rig.LogHolds("«Общие»: в файле нет значений полей \"Номер объекта\"") &&
                   rig.LogHolds("; для них взяты заводские значения");
        },
        5000));
    EXPECT_FALSE(rig.LogHolds("«GPS фиксация»"));

    // Written: the factory user name goes.
    rig.Sim().ClearRecords();
    RunAll(rig, "tbtnWriteAll");
    EXPECT_EQ(rig.Sim().Value("gprsname"), "internet");
    EXPECT_EQ(rig.Sim().Value("object"), "0050");
}
