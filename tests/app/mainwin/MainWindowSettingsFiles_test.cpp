// Settings files in the program against the simulated unit: a value longer than its field is cut
// as typing would and written cut, without the window stalling; a partial or damaged file keeps
// the fields it does not hold, tells in Russian what it could not take, and takes the "read from
// the unit" marks off what it changed; a file loaded while connected leaves the unit's mode shown
// unless the engineer sends the file's; "current.ini" keeps no supply reading and its threshold
// gives way to the unit's; the status bar shows a phone number only for a modem link.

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

// A user name of 5 MB in a settings file: the field takes its first 35 characters, the engineer is
// told so, and write all sends those 35 and ends (the whole value once stalled the window for
// minutes in the log).
TEST(MainWindowSettingsFiles, AFiveMegabyteValueIsCutToItsFieldAndWrittenCut) {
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
    const std::vector<std::string> boxes = LoadSettings(rig, file);
    const std::string cut = value.substr(0, 35);
    // Compared whole, printed by length only: a failure must not print megabytes.
    const std::string shown = ControlText(rig, "TformGPRS", "etLoginGPRS");
    ASSERT_TRUE(shown == cut) << shown.size() << " characters";
    const std::string told = "«GPRS»: Поле \"Имя пользователя GPRS\": в файле 5242884 символов, а "
                             "поле вмещает 35; взяты первые 35";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(told), std::string::npos) << boxes[0];
    ASSERT_TRUE(PumpUntil([&] { return rig.LogHolds(told); }, 5000));

    ASSERT_TRUE(rig.Connect());
    rig.Sim().ClearRecords();
    ASSERT_FALSE(RunAll(rig, "tbtnWriteAll").empty());
    const std::vector<std::string> sent = LinesStarting(rig, "+gprsname");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0] == "+gprsname" + cut) << sent[0].substr(0, 80) << " " << sent[0].size();
    EXPECT_TRUE(rig.Sim().Value("gprsname") == cut);
}

// A file that holds only some fields, some of them damaged: what it holds and fits is taken, the
// rest of the window stays as it was (not reset to factory values), the reasons are told in
// Russian, and only the fields the file changed lose their blue "read from the unit" mark.
TEST(MainWindowSettingsFiles, APartialDamagedFileKeepsTheRestAndTellsWhy) {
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

    // Taken: the object number. Kept: everything the file lacks or could not give.
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "0123");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "engineer");
    EXPECT_EQ(dynamic_cast<TComboBox*>(rig.Control(rig.Page("TformGPRS"), "cbMRst"))->ItemIndex(),
              restart);
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etPswd"), rig.Sim().Value("servpswd"));
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetObjNum"), clWindowText);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);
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
        "\"Телефон оповещения\", \"Канал оповещения\"; они оставлены как были",
    };
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Настройки загружены из файла «" + file + "» не полностью:"),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("«GPRS»: в файле нет значений полей: 10; они оставлены как были"),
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
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "engineer");
}

// Values of a file the pages cannot hold as given: letters in the object number and the online
// time are not taken (the fields keep the unit's values, which go back as they were); a fix period
// of 45 days, a lower longitude of 181 degrees and an ignition threshold of 99,99 V are brought
// into their ranges, their labels marked with the range. Each is told in the load's box and the
// log, and write all sends what the page shows, nothing beyond the ranges.
TEST(MainWindowSettingsFiles, ValuesAPageCannotHoldAreToldAndNeverSentAsTheFileGaveThem) {
    TWindowRig rig;
    rig.Start();
    // 59 30' 30,00" N .. 60 N, 30 E .. 31 15' 7,41" W, switched on.
    SetUnitZone(rig, "2359399023C3460011E1A30092914D1E00");
    rig.Sim().SetValue("object", "1777");
    rig.Sim().SetValue("periodgps", "0001");
    rig.Sim().SetValue("activegsm", "012C");
    rig.Sim().SetValue("edgeign", "0640");
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    ASSERT_EQ(ControlText(rig, "TformCommon", "meMinDG"), "030");

    const std::string file = rig.Folder() + "ranges.ini";
    SaveSettings(rig, file);
    {
        TMemIniFile ini(file);
        ini.WriteString("formCommon", "etObjNum", "12ab");
        ini.WriteString("formCommon", "etPeriodgpsS", "45");
        ini.WriteString("formCommon", "meMinDG", "181");
        ini.WriteString("formGPRS", "meGPRSTime", "xyz");
        ini.WriteString("formPower", "meEdgeign", "99,99");
        ini.UpdateFile();
    }
    const std::vector<std::string> boxes = LoadSettings(rig, file);
    const std::vector<std::string> told = {
        "«Общие»: Поле \"Номер объекта\": в файле \"12ab\", а такое значение в поле ввести "
        "нельзя; значение не взято",
        "«Общие»: Поле \"Период фиксации координат (сут:чч:мм)\": значение 45:00:01 вне "
        "допустимого диапазона: от ",
        "; приведено к 07:00:00",
        "«Общие»: Поле \"Минимальное значение долготы зоны\": значение 181° 00' 00,00\" вне "
        "допустимого диапазона: градусы от 0 до 180, минуты от 0 до 59, секунды от 0 до 59,99; "
        "приведено к 000° 00' 00,00\"",
        "«GPRS»: Поле \"Время на связи (сек.)\": в файле \"xyz\", а такое значение в поле ввести "
        "нельзя; значение не взято",
        "«Питание»: Поле \"Порог зажигания (В)\": значение 99,99 вне допустимого диапазона: от "
        "10,00 до 25,00 (В); приведено к 25,00",
    };
    ASSERT_EQ(boxes.size(), 1u);
    for (const std::string& line : told) {
        EXPECT_NE(boxes[0].find(line), std::string::npos) << line << "\n" << boxes[0];
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(line); }, 5000)) << line;
    }

    // The idle poll reads the unit's threshold meanwhile (the second read is asked once the
    // first is shown): the file's threshold stays shown and marked.
    rig.Sim().ClearRecords();
    ASSERT_TRUE(PumpUntil([&] { return LinesStarting(rig, "+edgeign").size() >= 2; }, 20000));

    // Not taken: the unit's values stay, and so does their blue.
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "1777");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "meGPRSTime"), "00300");
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetObjNum"), clBlue);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbGPRSTime"), clBlue);
    // Brought into range: shown as they will be written, marked.
    EXPECT_EQ(ControlText(rig, "TformCommon", "etPeriodgpsS"), "07");
    EXPECT_EQ(ControlText(rig, "TformCommon", "meMinDG"), "000");
    EXPECT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "25,00");
    const struct {
        const char* page;
        const char* label;
        const char* range; // "" for any
    } marked[] = {
        {"TformCommon", "lbetPeriodgps", ""},
        {"TformCommon", "lbMinD", "градусы от 0 до 180, минуты от 0 до 59, секунды от 0 до 59,99"},
        {"TformPower", "lbetEdgeign", "от 10,00 до 25,00 (В)"},
    };
    for (const auto& m : marked) {
        EXPECT_EQ(LabelColour(rig, m.page, m.label), clRed) << m.label;
        const std::string hint = PageLabel(rig, m.page, m.label)->Hint();
        EXPECT_TRUE(StartsWith(hint, std::string(BroughtIntoRangeWords) + m.range)) << hint;
    }

    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    const std::vector<std::string> threshold = LinesStarting(rig, "+edgeign");
    EXPECT_NE(std::find(threshold.begin(), threshold.end(), "+edgeign09C4"), threshold.end());
    EXPECT_EQ(std::find(threshold.begin(), threshold.end(), "+edgeign270F"), threshold.end());
    EXPECT_EQ(rig.Sim().Value("edgeign"), "09C4");   // 25,00 V
    EXPECT_EQ(rig.Sim().Value("periodgps"), "2760"); // 7 days
    EXPECT_EQ(rig.Sim().Value("object"), "1777");
    EXPECT_EQ(rig.Sim().Value("activegsm"), "012C");
    // The lower longitude the page showed, 0 degrees east.
    EXPECT_EQ(rig.Sim().Value("zone").substr(16, 8), "00000000");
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
