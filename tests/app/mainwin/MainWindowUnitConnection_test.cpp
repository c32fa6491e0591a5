// What a unit holds is the unit's only on the connection it was read or written on, in the program
// against the simulated unit on the cable: once that connection ends (a disconnect, the program
// closed, whatever file is loaded meanwhile), the next unit on the port gets what the window shows,
// checked as the engineer's; no flag bit and no empty text of the unit before reaches it, and
// nothing "current.ini" recorded of a unit's values is trusted over the page.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/pages/RangeMark.h"
#include "app/pages/common/FormCommon.h"
#include "controls/buttons/FrCheckBox.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/SpeedButton.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace mwtest;

namespace {

// How the first unit's connection ends before the next unit is connected.
enum class TBetween {
    Disconnect, // "Отключиться"
    Restart,    // the program closed and started again
    File,       // a settings file saved from the first unit, loaded after "Отключиться"
};

const char* Name(TBetween between) {
    switch (between) {
    case TBetween::Disconnect:
        return "disconnect";
    case TBetween::Restart:
        return "restart";
    case TBetween::File:
        return "file";
    }
    return "";
}

void Disconnect(TWindowRig& rig) {
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnConnect"); }, 10000));
}

// The first unit (the simulator as the test set it) read all, then its connection ended as
// `between` says.
void ReadFirstUnit(TWindowRig& rig, TBetween between) {
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    switch (between) {
    case TBetween::Disconnect:
        Disconnect(rig);
        break;
    case TBetween::Restart:
        rig.Quit();
        rig.Start();
        break;
    case TBetween::File: {
        const std::string file = rig.Folder() + "first-unit.ini";
        SaveSettings(rig, file);
        Disconnect(rig);
        LoadSettings(rig, file);
        break;
    }
    }
}

TCheckBox* CheckBox(TWindowRig& rig, const char* page, const char* name) {
    return dynamic_cast<TCheckBox*>(rig.Control(rig.Page(page), name));
}

} // namespace

// Unit A holds the history events 3F, unit B none: the power event the engineer ticks for B goes
// alone ("+zact40"). Before, A's six other flags went with it ("+zact7F"), after "Отключиться", a
// restart ("current.ini" recorded A's text) or a settings file loaded in between.
TEST(MainWindowUnitConnection, AnotherUnitsHiddenFlagsNeverReachTheNextUnit) {
    for (const TBetween between : {TBetween::Disconnect, TBetween::Restart, TBetween::File}) {
        SCOPED_TRACE(Name(between));
        TWindowRig rig;
        rig.Start();
        rig.Sim().SetValue("zact", "3F");
        // An alert phone of its own: an empty one of the engineer's has no form to go as.
        rig.Sim().SetValue("alphon0", "+79161112233");
        ReadFirstUnit(rig, between);

        rig.Sim().SetValue("zact", "00");
        ASSERT_TRUE(rig.Connect());
        TCheckBox* trigger = CheckBox(rig, "TformCommon", "cbHS1");
        ASSERT_FALSE(trigger->Checked());
        trigger->SetChecked(true);
        rig.Sim().ClearRecords();
        EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
        EXPECT_EQ(LinesStarting(rig, "+zact"), (std::vector<std::string>{"+zact40"}));
        EXPECT_EQ(rig.Sim().Value("zact"), "40");
    }
}

// Unit A holds an empty GPRS user name, password and service phones; unit B holds its own. Write
// all to B without a read sends what the window shows where it can: the empty service phone as
// its empty form, the label-less row counted as written; the user name and its password have no
// empty form, so they are refused, named and red, and B keeps its own. Before, nothing was sent
// for them at all and the run ended "завершена"; then they went as one blank, which B kept as a
// blank.
TEST(MainWindowUnitConnection, AnotherUnitsEmptyValuesAreWrittenToTheNextUnitAsShown) {
    const std::vector<std::pair<const char*, const char*>> second = {
        {"gprsname", "fleetuser"}, {"gprspswd", "fleetpass"}, {"ing3", "+79165550003"}};
    for (const TBetween between : {TBetween::Disconnect, TBetween::Restart, TBetween::File}) {
        SCOPED_TRACE(Name(between));
        TWindowRig rig;
        rig.Start();
        for (const auto& [keyword, value] : second)
            rig.Sim().SetValue(keyword, "");
        rig.Sim().SetValue("alphon0", "+79161112233");
        ReadFirstUnit(rig, between);

        for (const auto& [keyword, value] : second)
            rig.Sim().SetValue(keyword, value);
        ASSERT_TRUE(rig.Connect());
        rig.Sim().ClearRecords();
        EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
                  "Запись настроек завершена с ошибками: GPRS (Имя пользователя GPRS, Пароль "
                  "пользователя GPRS)");
        EXPECT_EQ(LinesStarting(rig, "+ing3"), (std::vector<std::string>{"+ing3 "}));
        EXPECT_EQ(rig.Sim().Value("ing3"), "");
        for (const char* keyword : {"gprsname", "gprspswd"})
            EXPECT_TRUE(LinesStarting(rig, std::string("+") + keyword).empty()) << keyword;
        EXPECT_EQ(rig.Sim().Value("gprsname"), "fleetuser");
        EXPECT_EQ(rig.Sim().Value("gprspswd"), "fleetpass");
        EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "");
        EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
        EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetPswdGPRS"), clRed);
    }
}

// A "current.ini" that records unit values beside the page's own: the page is what goes. Before,
// the record went instead ("+object9999" with 5555 shown and the label turned blue, a phone shown
// empty sent as "+ing2+79160000002", 3,000 characters into a 35-character field) and a character
// outside Windows-1251 ended write all with "внутренняя ошибка программы" and a disconnect.
TEST(MainWindowUnitConnection, AUnitRecordInCurrentIniIsIgnored) {
    const std::string longText(3000, 'x');
    TWindowRig rig;
    rig.Start("[formCommon]\r\netObjNum=5555\r\n"
              "[Unit.formCommon]\r\nobject=9999\r\n"
              "[formGPRS]\r\netLoginGPRS=olduser\r\netPswd=Server1\r\n"
              "[Unit.formGPRS]\r\ngprsname=" +
              longText +
              "\r\nservpswd=Пароль\xE2\x9C\x93\r\n"
              "[EnPhones]\r\nEnPhone3=\r\n"
              "[Unit.formPhones]\r\ning2=+79160000002\r\n");
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "5555");
    ASSERT_TRUE(rig.Connect());
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(LinesStarting(rig, "+object"), (std::vector<std::string>{"+object5555"}));
    EXPECT_EQ(LinesStarting(rig, "+gprsname"), (std::vector<std::string>{"+gprsnameolduser"}));
    EXPECT_EQ(LinesStarting(rig, "+servpswd"), (std::vector<std::string>{"+servpswdServer1"}));
    EXPECT_EQ(LinesStarting(rig, "+ing2"), (std::vector<std::string>{"+ing2 "}));
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_FALSE(rig.LogHolds("внутренняя ошибка программы"));

    // The program keeps no such record.
    rig.Quit();
    for (const char* section : {"Unit.formCommon", "Unit.formGPRS", "Unit.formPhones"})
        EXPECT_EQ(ReadFile(rig.IniFile()).find(std::string("[") + section + "]"), std::string::npos)
            << section;
}

namespace {

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void ExpectRangeMark(TWindowRig& rig, const char* page, const char* label,
                     const std::string& range) {
    EXPECT_EQ(LabelColour(rig, page, label), clRed) << label;
    EXPECT_EQ(PageLabel(rig, page, label)->Hint(), std::string(OutOfRangeWords) + range) << label;
}

// The object number the line carries (any 32-bit whole number, 12345 too) is no value outside
// its range: its label is not marked (it was marked "от 0 до 9999" and then sent all the same).
void ExpectObjectNumberUnmarked(TWindowRig& rig) {
    EXPECT_NE(LabelColour(rig, "TformCommon", "lbetObjNum"), clRed);
    EXPECT_EQ(PageLabel(rig, "TformCommon", "lbetObjNum")->Hint(), "");
}

void ExpectBroughtInMark(TWindowRig& rig, const char* page, const char* label,
                         const std::string& range) {
    EXPECT_EQ(LabelColour(rig, page, label), clRed) << label;
    EXPECT_EQ(PageLabel(rig, page, label)->Hint(), std::string(BroughtIntoRangeWords) + range)
        << label;
}

// The unit connected and read all, then the settings saved to a file edited to record the
// threshold as not read, with `threshold` as its value; returns the file. Call under
// ASSERT_NO_FATAL_FAILURE.
void SaveThresholdNotRead(TWindowRig& rig, const char* threshold, std::string& file) {
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    file = rig.Folder() + "unread.ini";
    SaveSettings(rig, file);
    TMemIniFile ini(file);
    ini.WriteString("formPower", "meEdgeign", threshold);
    ini.WriteString("NotRead", "formPower", "edgeign");
    ini.UpdateFile();
}

} // namespace

// Values of a settings file or of an older "current.ini" whose fields have no check of their own
// are taken as they stand: shown whole, marked where the page's range does not hold them, and
// refused at the write on their page where the unit could not take them as they are, named at the
// run's end, never sent changed (before, the object number 12345 showed as 1234 and went as
// "+object1234", a user name of 40 characters was cut to 35, and the port 99999 was not taken
// while its label lost its blue). The object number 12345 goes as it is, with at least four digits
// (it was refused, while the unit's own 12345 went back), unmarked. A value whose field
// has a check goes through it, told and marked, and is written as shown: the threshold 25,60
// becomes 25,00, the longitude 200 becomes 000 and the fix period of 45 days 7 days (this test
// had them stand as the file gave them, marked, and refused by every write). Only what no field
// could hold is not taken, and told.
TEST(MainWindowUnitConnection, AFilesValuesAreTakenWholeOrThroughTheirFieldsChecks) {
    TWindowRig rig;
    rig.Start("[formCommon]\r\netObjNum=12345\r\n[formPower]\r\nmeEdgeign=25,60\r\n");
    const std::string threshold = "от 10,00 до 25,00 (В)";
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "12345");
    ExpectObjectNumberUnmarked(rig);
    // The threshold of "current.ini" through the track bar's range until the unit's own is read.
    EXPECT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "25,00");
    ExpectBroughtInMark(rig, "TformPower", "lbetEdgeign", threshold);
    ASSERT_TRUE(rig.Connect());
    // The idle poll reads the unit's threshold, which replaces the saved one.
    ASSERT_TRUE(
        PumpUntil([&] { return ControlText(rig, "TformPower", "meEdgeign") == "10,00"; }, 20000));
    EXPECT_EQ(PageLabel(rig, "TformPower", "lbetEdgeign")->Hint(), "");
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(LinesStarting(rig, "+object"), (std::vector<std::string>{"+object12345"}));
    EXPECT_EQ(rig.Sim().Value("object"), "12345");
    EXPECT_FALSE(rig.LogHolds("Поле \"Номер объекта\": нужно"));

    // A file loaded while connected, after a read of a unit in the sleep with fixes.
    SetUnitZone(rig, "2359399023C3460011E1A30092914D1E00");
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    const std::string file = rig.Folder() + "whole.ini";
    SaveSettings(rig, file);
    const std::string fortyLetters(40, 'u');
    {
        TMemIniFile ini(file);
        ini.WriteString("formCommon", "etObjNum", "12345");
        ini.WriteString("formCommon", "etPeriodgpsS", "45");
        ini.WriteString("formCommon", "meMinDG", "200");
        ini.WriteString("formGPRS", "etPort", "99999");
        ini.WriteString("formGPRS", "etLoginGPRS", fortyLetters);
        ini.WriteString("formGPRS", "etAccessPoint", std::string(3000, 'a'));
        ini.WriteString("formGPRS", "etPswd", "Пароль\xE2\x9C\x93");
        ini.WriteString("formPower", "meEdgeign", "25,60");
        ini.UpdateFile();
    }
    const std::vector<std::string> boxes = LoadSettings(rig, file);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string longitude = "градусы от 0 до 180, минуты от 0 до 59, секунды от 0 до 59,99";
    // The values not taken are told in the box and the log; those brought into range in the
    // log only.
    for (const std::string& told :
         {std::string("«GPRS»: Поле \"Точка доступа GPRS\": в файле 3000 символов, а поле "
                      "вмещает 35; значение не взято"),
          std::string("«GPRS»: Поле \"Пароль для идентификации через GPRS\": в файле текст с "
                      "символами вне кодировки Windows-1251; значение не взято")}) {
        EXPECT_TRUE(Holds(boxes[0], told)) << told << "\n" << boxes[0];
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(told); }, 5000)) << told;
    }
    for (const std::string& told :
         {std::string("«Общие»: Поле \"Период фиксации координат (сут:чч:мм)\": значение из файла "
                      "45:00:10 вне допустимого диапазона (от 00:00:01 до 07:00:00 (сут:чч:мм)), "
                      "приведено к 07:00:00"),
          "«Общие»: Поле \"Минимальное значение долготы зоны\": значение из файла 200° 00' "
          "00,00\" вне допустимого диапазона (" +
              longitude + "), приведено к 000° 00' 00,00\"",
          "«Питание»: Поле \"Порог зажигания (В)\": значение из файла 25,60 вне допустимого "
          "диапазона (" +
              threshold + "), приведено к 25,00"}) {
        EXPECT_FALSE(Holds(boxes[0], told)) << told << "\n" << boxes[0];
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(told); }, 5000)) << told;
    }
    EXPECT_FALSE(Holds(boxes[0], "Номер объекта")) << boxes[0];
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "12345");
    EXPECT_EQ(ControlText(rig, "TformCommon", "etPeriodgpsS"), "07");
    EXPECT_EQ(ControlText(rig, "TformCommon", "meMinDG"), "000");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etPort"), "99999");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), fortyLetters);
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etAccessPoint"), rig.Sim().Value("GAPN"));
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etPswd"), rig.Sim().Value("servpswd"));
    EXPECT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "25,00");
    ExpectObjectNumberUnmarked(rig);
    ExpectBroughtInMark(rig, "TformCommon", "lbMinD", longitude);
    ExpectBroughtInMark(rig, "TformCommon", "lbetPeriodgps", "от 00:00:01 до 07:00:00 (сут:чч:мм)");
    ExpectRangeMark(rig, "TformGPRS", "lbetPort", "от 0 до 65535");
    ExpectBroughtInMark(rig, "TformPower", "lbetEdgeign", threshold);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);

    // The idle poll reads the unit's threshold meanwhile: the file's stays shown, marked.
    rig.Sim().ClearRecords();
    ASSERT_TRUE(PumpUntil([&] { return LinesStarting(rig, "+edgeign").size() >= 2; }, 20000));
    EXPECT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "25,00");
    ExpectBroughtInMark(rig, "TformPower", "lbetEdgeign", threshold);

    rig.Sim().ClearRecords();
    const std::string end = RunAll(rig, "tbtnWriteAll");
    EXPECT_TRUE(Holds(end, "Запись настроек завершена с ошибками: ")) << end;
    for (const char* keyword : {"IPport", "gprsname"})
        EXPECT_TRUE(UnitWrites(rig, keyword).empty()) << keyword;
    for (const char* named : {"Порт сервера для GPRS соединения", "Имя пользователя GPRS"})
        EXPECT_TRUE(Holds(end, named)) << named << " in " << end;
    for (const char* written :
         {"Номер объекта", "Период фиксации координат", "Охранная зона", "Порог зажигания"})
        EXPECT_FALSE(Holds(end, written)) << written << " in " << end;
    // The file's 12345 is what the unit holds since the first write: it goes back as it is.
    EXPECT_EQ(UnitWrites(rig, "object"), (std::vector<std::string>{"+object12345"}));
    EXPECT_EQ(UnitWrites(rig, "periodgps"), (std::vector<std::string>{"+periodgps2760"}));
    EXPECT_EQ(UnitWrites(rig, "edgeign"), (std::vector<std::string>{"+edgeign09C4"}));
    // The lower longitude 0° 00' 00,00"; the other bounds as the unit gave them.
    EXPECT_EQ(UnitWrites(rig, "zone"),
              (std::vector<std::string>{"+zone2359399023C346000000000092914D1E00"}));
    EXPECT_TRUE(rig.LogHolds("Поле \"Имя пользователя GPRS\": нужен текст не длиннее 35 "
                             "символов, введено 40 символов; значение не передано"));
    EXPECT_TRUE(rig.Main()->Connected());
}

// A port the unit holds beyond 65535, read and left untouched, goes back as the unit gave it, as
// the object number 12345 does; the unit that refuses it is named. Before, write all and "Записать
// страницу" sent every other GPRS value but no "+IPport", with no log line, and ended "завершена".
TEST(MainWindowUnitConnection, AnUntouchedPortBeyondItsRangeGoesBackAsTheUnitGaveIt) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("IPport", "70000");
    rig.Sim().SetValue("object", "12345");
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    ExpectRangeMark(rig, "TformGPRS", "lbetPort", "от 0 до 65535");
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
              "Запись настроек завершена с ошибками: GPRS (Порт сервера для GPRS соединения)");
    // The unit refuses it (its three tries); the object number it takes.
    const auto onlyTheUnitsPort = [&] {
        const std::vector<std::string> lines = LinesStarting(rig, "+IPport");
        return !lines.empty() && std::all_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l == "+IPport70000";
        });
    };
    EXPECT_TRUE(onlyTheUnitsPort());
    EXPECT_EQ(LinesStarting(rig, "+object"), (std::vector<std::string>{"+object12345"}));
    const std::string refused =
        "Поле \"Порт сервера для GPRS соединения\" не записано в устройство: устройство отклонило "
        "запрос";
    EXPECT_TRUE(rig.LogHolds(refused));

    rig.Main()->ShowPage(rig.Page("TformGPRS"));
    rig.Sim().ClearRecords();
    RunPageCommand(rig, "tbtnWrite");
    EXPECT_TRUE(onlyTheUnitsPort());
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetPort"), clRed);
    EXPECT_EQ(PageLabel(rig, "TformGPRS", "lbetPort")->Hint(), refused);
}

// The unit holds the service numbers switched on and no number: write all after a read switches
// them off, as the empty grid asks (before, "+enaing00" went back as the unit gave it).
TEST(MainWindowUnitConnection, AnEmptyGridSwitchesTheServiceNumbersOffWhateverTheSwitchShows) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("enaing", "00");
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    ASSERT_TRUE(
        dynamic_cast<TFrCheckBox*>(rig.Control(rig.Page("TformPhones"), "cbPhones"))->GetChecked());
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(LinesStarting(rig, "+enaing"), (std::vector<std::string>{"+enaingFF"}));
    EXPECT_EQ(rig.Sim().Value("enaing"), "FF");
    EXPECT_FALSE(
        dynamic_cast<TFrCheckBox*>(rig.Control(rig.Page("TformPhones"), "cbPhones"))->GetChecked());
}

namespace {

TSpeedButton* ModeButton(TWindowRig& rig, const char* name) {
    return dynamic_cast<TSpeedButton*>(rig.Control(rig.Page("TformCommon"), name));
}

// The engineer presses a mode button of the common page; returns when the unit has the mode.
void ChooseMode(TWindowRig& rig, const char* button, const char* unitMode) {
    TSpeedButton* chosen = ModeButton(rig, button);
    chosen->SetDown(true);
    dynamic_cast<TformCommon*>(rig.Page("TformCommon"))->ModeButtonClick(chosen);
    ASSERT_TRUE(PumpUntil([&] { return rig.Sim().Value("dontsleep") == unitMode; }, 10000));
}

const char* const ZoneLabels[] = {"lbOhr", "lbMinSh", "lbMaxSh", "lbMinD", "lbMaxD"};

} // namespace

// A read in duty mode does not ask for the zone: the zone keeps its values and its state, and after
// "Спящий режим с постоянной фиксацией" write all sends it (before, the read left it "not read"
// with black labels, and write all held it back and named it). A zone that was not read before
// stays not read through such a read, its labels red again once its group is enabled.
TEST(MainWindowUnitConnection, AReadForgetsOnlyWhatItAsksFor) {
    TWindowRig rig;
    rig.Start("[formCommon]\r\nmeMinShG=59\r\nmeMaxShG=60\r\nmeMinDG=030\r\nmeMaxDG=031\r\n");
    ASSERT_EQ(rig.Sim().Value("dontsleep"), "00");
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    ChooseMode(rig, "btnDontsleep0F", "0F");
    for (const char* label : ZoneLabels)
        EXPECT_NE(LabelColour(rig, "TformCommon", label), clRed) << label;
    EXPECT_EQ(ControlText(rig, "TformCommon", "meMinShG"), "59");
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(LinesStarting(rig, "+zone").size(), 1u);

    // The zone refused on the way in, then a read in duty mode, then back to the sleep with
    // fixes: still not read, marked, not sent.
    const std::string held = rig.Sim().Value("zone");
    RefuseKeyword(rig, "zone");
    RunAll(rig, "tbtnReadAll");
    rig.Sim().SetFaults({});
    ChooseMode(rig, "btnDontsleep00", "00");
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    ChooseMode(rig, "btnDontsleep0F", "0F");
    for (const char* label : ZoneLabels) {
        EXPECT_EQ(LabelColour(rig, "TformCommon", label), clRed) << label;
        EXPECT_TRUE(Holds(PageLabel(rig, "TformCommon", label)->Hint(), "не прочитано")) << label;
    }
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
              "Запись настроек завершена с ошибками: Общие (Охранная зона)");
    EXPECT_TRUE(LinesStarting(rig, "+zone").empty());
    EXPECT_EQ(rig.Sim().Value("zone"), held);
}

// The threshold not read keeps its red mark and its reason through "Записать страницу" of its page
// and through a read all cut short (before, both took the mark off though nothing was sent).
TEST(MainWindowUnitConnection, TheThresholdNotReadStaysMarkedThroughAWriteAndACutRead) {
    const auto expectNotRead = [](TWindowRig& rig, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(LabelColour(rig, "TformPower", "lbetEdgeign"), clRed);
        EXPECT_TRUE(Holds(PageLabel(rig, "TformPower", "lbetEdgeign")->Hint(),
                          "\"Порог зажигания (В)\" не прочитано из устройства"));
    };
    {
        TWindowRig rig;
        rig.Start();
        ASSERT_TRUE(rig.Connect());
        RefuseKeyword(rig, "edgeign");
        RunAll(rig, "tbtnReadAll");
        expectNotRead(rig, "after the read");
        rig.Main()->ShowPage(rig.Page("TformPower"));
        rig.Sim().ClearRecords();
        RunPageCommand(rig, "tbtnWrite");
        EXPECT_TRUE(UnitWrites(rig, "edgeign").empty());
        expectNotRead(rig, "after the page's write");
    }
    {
        TWindowRig rig;
        rig.Start();
        ASSERT_TRUE(rig.Connect());
        ASSERT_TRUE(ReadAllCutAt(rig, "gprsname"));
        expectNotRead(rig, "after the cut read");
    }
}

// A settings file that records the threshold as not read keeps it so whatever threshold it holds
// and whatever the idle poll reads meanwhile: write all does not send it (before,
// "+edgeign07D0" went once the poll had read the unit's threshold). The label says so at every
// moment, the file loaded while a poll's request is on the wire too (before, each poll turned it
// blue, then black with the file's value, until the poll's end marked it again; and once in a
// while a poll under way at the load took the threshold for the unit's, leaving it black).
TEST(MainWindowUnitConnection, AFilesNotReadRecordHoldsWhateverItsThresholdSays) {
    TWindowRig rig;
    rig.Start();
    std::string file;
    ASSERT_NO_FATAL_FAILURE(SaveThresholdNotRead(rig, "20,00", file));
    rig.Sim().ClearRecords();
    ASSERT_TRUE(PumpUntil([&] { return !LinesStarting(rig, "+edgeign").empty(); }, 20000));
    LoadSettings(rig, file);
    rig.Sim().ClearRecords();
    std::vector<TColor> seen;
    const auto look = [&] {
        const TColor colour = LabelColour(rig, "TformPower", "lbetEdgeign");
        if (seen.empty() || seen.back() != colour)
            seen.push_back(colour);
    };
    ASSERT_TRUE(PumpUntil(
        [&] {
            look();
            return LinesStarting(rig, "+edgeign").size() >= 2;
        },
        20000));
    // Through the end of the second poll.
    PumpUntil(
        [&] {
            look();
            return false;
        },
        1000);
    EXPECT_EQ(seen, std::vector<TColor>{clRed});
    EXPECT_EQ(LabelColour(rig, "TformPower", "lbetEdgeign"), clRed);
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
              "Запись настроек завершена с ошибками: Питание (Порог зажигания (В))");
    EXPECT_TRUE(UnitWrites(rig, "edgeign").empty());
    EXPECT_EQ(rig.Sim().Value("edgeign"), "03E8");
}

// A settings file that records the threshold as not read, loaded while the unit holds the very
// threshold the file gives (20,00 V): red with the reason until the idle poll reads the unit's
// threshold, which the page shows; from then on the threshold is the unit's: blue with no hint
// (before, the hint still said "не прочитано … при записи значение не передаётся" under the blue),
// and "Записать страницу" sends it as read.
TEST(MainWindowUnitConnection, ANotReadThresholdTheUnitHoldsBecomesTheUnitsAtTheNextPoll) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("edgeign", "07D0");
    std::string file;
    ASSERT_NO_FATAL_FAILURE(SaveThresholdNotRead(rig, "20,00", file));
    const auto hint = [&] { return PageLabel(rig, "TformPower", "lbetEdgeign")->Hint(); };
    // Loaded just after a poll has been answered, so that the next comes well after the load.
    rig.Sim().ClearRecords();
    ASSERT_TRUE(PumpUntil([&] { return !LinesStarting(rig, "+edgeign").empty(); }, 20000));
    PumpUntil([] { return false; }, 200);
    LoadSettings(rig, file);
    ASSERT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "20,00");
    EXPECT_EQ(LabelColour(rig, "TformPower", "lbetEdgeign"), clRed);
    EXPECT_TRUE(Holds(hint(), "не прочитано из устройства")) << hint();

    rig.Sim().ClearRecords();
    ASSERT_TRUE(PumpUntil([&] { return !LinesStarting(rig, "+edgeign").empty(); }, 20000));
    EXPECT_TRUE(
        PumpUntil([&] { return LabelColour(rig, "TformPower", "lbetEdgeign") == clBlue; }, 5000));
    EXPECT_EQ(hint(), "");

    rig.Main()->ShowPage(rig.Page("TformPower"));
    rig.Sim().ClearRecords();
    RunPageCommand(rig, "tbtnWrite");
    EXPECT_EQ(UnitWrites(rig, "edgeign"), (std::vector<std::string>{"+edgeign07D0"}));
    EXPECT_EQ(LabelColour(rig, "TformPower", "lbetEdgeign"), clBlue);
    EXPECT_EQ(hint(), "");
}
