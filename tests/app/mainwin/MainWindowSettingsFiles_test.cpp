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
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/CheckBox.h"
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
#include <sstream>
#include <string>
#include <vector>

using namespace mwtest;

// "current.ini" whole, as the program saves its factory values, with the keys of `fragment` (an
// ini text) over them: the file lacks no field, so that a start tells only what the fragment does.
static std::string WholeCurrentIni(const std::string& fragment) {
    TWindowRig saver;
    saver.Start();
    saver.Quit();
    const std::string part = saver.Folder() + "fragment.ini";
    WriteFile(part, fragment);
    TMemIniFile whole(saver.IniFile());
    TMemIniFile given(part);
    TStringList sections;
    given.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        TStringList keys;
        given.ReadSection(sections[i], keys);
        for (int k = 0; k < keys.Count(); ++k)
            whole.WriteString(sections[i], keys[k], given.ReadString(sections[i], keys[k], ""));
    }
    whole.UpdateFile();
    return ReadFile(saver.IniFile());
}

// The one box the start put up, which says that "current.ini" was not taken whole.
static std::string StartBoxNotWhole(TWindowRig& rig) {
    PumpUntil([] { return !apptest::Messages().empty(); }, 5000);
    EXPECT_EQ(apptest::Messages().size(), 1u);
    const std::string box = apptest::Messages().empty() ? "" : apptest::Messages()[0];
    EXPECT_NE(box.find("Настройки из файла «" + rig.IniFile() + "» взяты не полностью:"),
              std::string::npos)
        << box;
    return box;
}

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
    const std::string told = "«GPRS»: Поле \"Имя пользователя GPRS\": в файле 5242884 символа, а "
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
// an item the list lacks leaves the list with nothing chosen (before, the list kept its item and
// the value was told as not taken), a check box's "yes" unticks it as a missing key does, the
// reasons are told in Russian (in a box only the values not taken), and only the fields the file
// changed lose their blue "read from the unit" mark.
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

    const std::string file = rig.Folder() + "partial.ini";
    WriteFile(file, "[formCommon]\r\netObjNum=0123\r\ncbOhr=yes\r\n"
                    "[formGPRS]\r\ncbMRst=42\r\netPswd=ab\x01z\r\n");
    const std::vector<std::string> boxes = LoadSettings(rig, file);

    // Taken: the object number. Factory values: what the file lacks. Kept: what it could not
    // give. None chosen: the restart time, marked.
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "0123");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "internet");
    EXPECT_EQ(dynamic_cast<TComboBox*>(rig.Control(rig.Page("TformGPRS"), "cbMRst"))->ItemIndex(),
              -1);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbMRst"), clRed);
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etPswd"), rig.Sim().Value("servpswd"));
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetObjNum"), clWindowText);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clWindowText);
    // The factory reporting period is the unit's own: still what the unit holds.
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetPeriodgsm"), clBlue);

    // The value not taken is told in the box and the log; the list left with nothing chosen
    // and the fields the file lacks in the log only.
    const std::string notTaken = "«GPRS»: Поле \"Пароль для идентификации через GPRS\": в файле "
                                 "текст с управляющими символами; значение не взято";
    // What each field the file lacks took: a check box is unticked, whatever its factory value,
    // and a radio button stays as it was (before, all were told as given their factory values).
    const std::vector<std::string> logged = {
        "«GPRS»: Поле \"Время до перезагрузки модема в режиме GPRS\": в файле пункт 42, а в "
        "списке пункты от 0 до 10; в списке ничего не выбрано, значение не передаётся",
        "«GPRS»: в файле нет значений полей \"Номер телефона GPRS\", \"Точка доступа GPRS\"",
        "\"Телефон оповещения\", \"Канал оповещения\"; для них взяты заводские значения",
        "«GPRS»: в файле нет значений флажков \"Включен GPRS\"; флажки сняты",
        "«Питание»: в файле нет значений флажков \"Не заряжать аккумулятор\", ",
        "«Общие»: в файле нет значений переключателей \"Однократное включение\", \"Включение до "
        "входа в зону\"; они оставлены как были",
    };
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Настройки загружены из файла «" + file + "» не полностью:\n" + notTaken +
                            "\nПодробности — в журнале.");
    EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(notTaken); }, 5000));
    for (const std::string& line : logged)
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(line); }, 5000)) << line;
    EXPECT_FALSE(rig.LogHolds("not a number"));
    EXPECT_FALSE(rig.LogHolds("Охранная зона"));
    EXPECT_FALSE(
        dynamic_cast<TCheckBox*>(rig.Control(rig.Page("TformCommon"), "cbOhr"))->Checked());

    // Bytes that are no settings file at all: nothing changes, and the engineer is told.
    WriteFile(file, std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16));
    const std::vector<std::string> refused = LoadSettings(rig, file);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], "В файле «" + file + "» нет настроек: ничего не загружено.");
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "0123");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "internet");

    // A name that names no file (typed in the dialog), or a folder: told as such (before, "нет
    // настроек", as if the file were there).
    const std::string none = rig.Folder() + "no-such.ini";
    EXPECT_EQ(LoadSettings(rig, none),
              (std::vector<std::string>{"Файл «" + none + "» не найден: ничего не загружено."}));
    EXPECT_EQ(LoadSettings(rig, rig.Folder()),
              (std::vector<std::string>{
                  "«" + rig.Folder() + "» — это папка, а не файл настроек: ничего не загружено."}));
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "0123");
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
// own, which replaces it. A threshold the engineer moves the bar to stays shown to be written,
// without the blue of a value read, and the engine state follows the threshold shown. No supply
// reading is kept in "current.ini".
TEST(MainWindowSettingsFiles, TheUnitsThresholdReplacesTheSavedOneAndTheShownOneDecidesTheEngine) {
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

    // The engineer's 15,00 V against a supply of 16,00 V: running, while the unit holds 19,18 V.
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
    EXPECT_EQ(engine(), "Двигатель включен");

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
        [&] { return rig.ToolEnabled("tbtnConnect") && rig.Main()->Connection() == nullptr; },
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
// edit its hint), and the log names them and says so; a field whose factory value is the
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

    // The fields the file lacks take their factory values as the load's rule gives them: named
    // in the log, with no box.
    EXPECT_EQ(boxes, std::vector<std::string>{});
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

// A mark goes with the value it describes: a file's "12ab" and 99999 are marked (the letters told
// as no number); write all ends at "12ab", the common page's first value, and the connection with
// it, the log naming the value, and the label of "12ab" says so while the field shows it, also
// once the connection has ended and after a new connect; a file that gives neither field a value
// then gives them their factory values, and their labels no longer speak of "12ab" and 99999
// (before, 'введено "12ab"' stayed red over a field showing 0050).
TEST(MainWindowSettingsFiles, AMarkGoesWithTheValueItDescribes) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    const std::string bad = rig.Folder() + "bad.ini";
    WriteFile(bad, "[formCommon]\r\netObjNum=12ab\r\n[formGPRS]\r\netPort=99999\r\n");
    LoadSettings(rig, bad);
    const auto hint = [&](const char* page, const char* label) {
        return PageLabel(rig, page, label)->Hint();
    };
    EXPECT_EQ(hint("TformCommon", "lbetObjNum"),
              "Значение не число: нужно целое число от -2147483648 до 2147483647");
    EXPECT_EQ(hint("TformGPRS", "lbetPort"), "Значение вне допустимого диапазона: от 0 до 65535");
    rig.Sim().ClearRecords();
    apptest::Messages().clear();
    rig.ClickTool("tbtnWriteAll");
    ASSERT_TRUE(EndsDisconnected(rig));
    ASSERT_EQ(apptest::Messages().size(), 1u);
    EXPECT_TRUE(StartsWith(apptest::Messages()[0], "Запись настроек прервана: "))
        << apptest::Messages()[0];
    EXPECT_TRUE(rig.LogHolds("Поле \"Номер объекта\": нужно целое число от -2147483648 до "
                             "2147483647, введено \"12ab\"; значение не передано"));
    EXPECT_TRUE(UnitWrites(rig, "object").empty());
    EXPECT_TRUE(UnitWrites(rig, "IPport").empty());
    // The marks of the file's values stay with them: the value that ended the write says so
    // (before, the box's OK took it off, and the range's mark came back in its place).
    const std::string ended = "Поле \"Номер объекта\": нужно целое число от -2147483648 до "
                              "2147483647, введено \"12ab\"; значение не передано";
    EXPECT_EQ(hint("TformCommon", "lbetObjNum"), ended);
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetObjNum"), clRed);
    EXPECT_EQ(hint("TformGPRS", "lbetPort"), "Значение вне допустимого диапазона: от 0 до 65535");
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(hint("TformCommon", "lbetObjNum"), ended);
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetObjNum"), clRed);

    const std::string partial = rig.Folder() + "partial.ini";
    WriteFile(partial, "[formGPRS]\r\netLoginGPRS=partial\r\n");
    LoadSettings(rig, partial);
    ASSERT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "0050");
    for (const auto& [page, label] :
         {std::pair{"TformCommon", "lbetObjNum"}, std::pair{"TformGPRS", "lbetPort"}}) {
        EXPECT_NE(LabelColour(rig, page, label), clRed) << label;
        EXPECT_EQ(hint(page, label), "") << label;
    }
    // Written now as the fields show them.
    rig.Sim().ClearRecords();
    RunAll(rig, "tbtnWriteAll");
    EXPECT_EQ(rig.Sim().Value("object"), "0050");
}

// "current.ini" holds a user name no field can hold (a control character): the field shows its
// factory value, a box tells it once the window runs (as a loaded file's report does), and the
// label is red with what the file held; write all sends no user name (the unit keeps its own) and
// names the field, until the engineer types one (before, only the log told it, and write all sent
// the factory "internet" and ended "завершена").
TEST(MainWindowSettingsFiles, AValueCurrentIniCouldNotGiveIsToldAtStartAndNotSent) {
    TWindowRig rig;
    rig.Sim().SetValue("gprsname", "fleetuser");
    apptest::Messages().clear();
    rig.Start("[formGPRS]\r\netLoginGPRS=ab\x01z\r\n");
    const std::string told = "«GPRS»: Поле \"Имя пользователя GPRS\": в файле текст с "
                             "управляющими символами; значение не взято";
    const std::string box = StartBoxNotWhole(rig);
    EXPECT_NE(box.find(told), std::string::npos) << box;
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "internet");
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
    EXPECT_NE(PageLabel(rig, "TformGPRS", "lbetLoginGPRS")->Hint().find("значение не взято"),
              std::string::npos);

    ASSERT_TRUE(rig.Connect());
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
              "Запись настроек завершена с ошибками: GPRS (Имя пользователя GPRS)");
    EXPECT_TRUE(UnitWrites(rig, "gprsname").empty());
    EXPECT_EQ(rig.Sim().Value("gprsname"), "fleetuser");
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);

    rig.Control(rig.Page("TformGPRS"), "etLoginGPRS")->SetText("driver");
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(rig.Sim().Value("gprsname"), "driver");
}

// "current.ini" cut short between two runs (here the GPRS access point, user name, its password
// and the server port lost): at start each field the file lacks is named in the log and counted
// in a box, as a loaded file's are, and its label is red with what it took while it shows it. A
// first start, or a file holding nothing of any page, gives the factory values untold.
TEST(MainWindowSettingsFiles, ACurrentIniCutShortIsToldAndMarkedAtStart) {
    TWindowRig rig;
    apptest::Messages().clear();
    rig.Start();
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(apptest::Messages().empty());
    rig.Quit();
    const char* const lost[] = {"etAccessPoint", "etLoginGPRS", "etPswdGPRS", "etPort"};
    std::string cut;
    std::istringstream whole(ReadFile(rig.IniFile()));
    for (std::string line; std::getline(whole, line);)
        if (std::none_of(std::begin(lost), std::end(lost), [&](const char* key) {
                return line.rfind(std::string(key) + "=", 0) == 0;
            }))
            cut += line + "\n";
    ASSERT_EQ(cut.find("etPort="), std::string::npos);

    rig.Start(cut);
    const std::string box = StartBoxNotWhole(rig);
    EXPECT_NE(box.find("«GPRS»: в файле нет значений полей: 4; для них взяты заводские значения"),
              std::string::npos)
        << box;
    EXPECT_NE(box.find("Поля, значений которых нет в файле, отмечены красным"), std::string::npos)
        << box;
    EXPECT_TRUE(rig.LogHolds("«GPRS»: в файле нет значений полей \"Точка доступа GPRS\", \"Имя "
                             "пользователя GPRS\", \"Пароль пользователя GPRS\", \"Порт сервера "
                             "для GPRS соединения\"; для них взяты заводские значения"));
    const std::string hint = MissingAtStartHint(TMissingGives::Factory);
    for (const char* label : {"lbetAccessPoint", "lbetLoginGPRS", "lbetPswdGPRS", "lbetPort"}) {
        EXPECT_EQ(LabelColour(rig, "TformGPRS", label), clRed) << label;
        EXPECT_EQ(PageLabel(rig, "TformGPRS", label)->Hint(), hint) << label;
    }
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "internet");
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetGPRSphone"), clRed);
    EXPECT_NE(LabelColour(rig, "TformCommon", "lbetObjNum"), clRed);
    // A value the engineer gives takes its field's mark off.
    rig.Control(rig.Page("TformGPRS"), "etPort")->SetText("4000");
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetPort"), clRed);
    EXPECT_EQ(PageLabel(rig, "TformGPRS", "lbetPort")->Hint(), "");
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
    rig.Quit();

    // Nothing of any page: nothing told, nothing marked.
    apptest::Messages().clear();
    rig.Start("[Connect]\r\nComPortName=COM9\r\n");
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(apptest::Messages().empty());
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetPort"), clRed);
}

// The start's box says of the values "current.ini" could not give only what is so: the GPS page's
// file names and the history page's pointer are no settings of the unit, so their fields show
// their factory values (empty) unmarked and are held back from nothing, as those pages send
// nothing from them; a setting's field is marked red and not sent (before, the box said every
// field was marked red, over a GPS page with no mark).
TEST(MainWindowSettingsFiles, TheStartBoxSaysWhichFieldsNotTakenAreMarkedAndHeldBack) {
    const std::string gpsAndHistory = "[GPSfix]\r\nSL_AlEh=1\r\n[formGPS]\r\netLoad=a\x01.txt\r\n"
                                      "[formHistory]\r\netNspoint=00\x02"
                                      "40\r\n";
    const std::string userName = "[formGPRS]\r\netLoginGPRS=ab\x01z\r\n";
    const std::string marked = "отмечены красным и при записи в устройство не передаются, пока "
                               "значения не заданы или не прочитаны из устройства";
    struct Case {
        const char* what;
        std::string ini;
        const char* says; // what the box says after "Эти поля показывают заводские значения."
    } cases[] = {
        {"no unit setting", gpsAndHistory, ""},
        {"a unit setting", userName, " Они "},
        {"both", gpsAndHistory + userName, " Поля настроек устройства среди них "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ini = WholeCurrentIni(c.ini);
        TWindowRig rig;
        apptest::Messages().clear();
        rig.Start(ini);
        ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 5000));
        const std::string box = apptest::Messages()[0];
        const std::string factory = "Эти поля показывают заводские значения.";
        const std::string says = *c.says == '\0' ? factory + "\n" : factory + c.says + marked;
        EXPECT_NE(box.find(says), std::string::npos) << box;
        if (*c.says == '\0') {
            EXPECT_EQ(box.find("красным"), std::string::npos) << box;
        }
        EXPECT_EQ(ControlText(rig, "TformGPS", "etLoad"), "");
        EXPECT_NE(LabelColour(rig, "TformGPS", "lbLoad"), clRed);
    }
}

// "current.ini" of a unit in the duty mode holds the fix period 00:00:05; the unit connected is in
// the sleep without fixes, whose shortest fix period is ten minutes: the mode read at the connect
// brings the period to 00:00:10, its label red with the change as its hint, and write all sends it
// and ends whole (before, the period stayed 00:00:05 and write all ended "с ошибками: Общие
// (Период фиксации координат (сут:чч:мм))").
TEST(MainWindowSettingsFiles, TheModeReadAtTheConnectBringsTheFixPeriodToItsShortest) {
    TWindowRig rig;
    rig.Start("[formCommon]\r\netPeriodgpsS=00\r\netPeriodgpsH=00\r\netPeriodgpsM=05\r\n"
              "btnDontsleep00=1\r\nbtnDontsleep0F=0\r\nbtnDontsleepFF=0\r\n");
    const auto fix = [&] {
        return ControlText(rig, "TformCommon", "etPeriodgpsS") + ":" +
               ControlText(rig, "TformCommon", "etPeriodgpsH") + ":" +
               ControlText(rig, "TformCommon", "etPeriodgpsM");
    };
    ASSERT_EQ(fix(), "00:00:05");
    rig.Sim().SetValue("dontsleep", "FF");
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(PumpUntil([&] { return fix() == "00:00:10"; }, 5000)) << fix();
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetPeriodgps"), clRed);
    EXPECT_EQ(PageLabel(rig, "TformCommon", "lbetPeriodgps")->Hint(),
              "Значение приведено к допустимому диапазону: от 00:00:10 до 07:00:00 (сут:чч:мм)");
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(UnitWrites(rig, "periodgps"), (std::vector<std::string>{"+periodgps000A"}));
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetPeriodgps"), clBlue);
}

// "current.ini" holds a reporting period of 00:00:07 (saved from a unit that held it) while the
// window shows the duty mode, which greys the period's fields: the program starts showing
// 00:00:10, the label red with the change, a box names it, and write all sends it and ends whole
// (before, 00:00:07 came back with no word and every write all ended "с ошибками: Общие (Период
// выхода устройства в GPRS (сут:чч:мм))" until a read).
TEST(MainWindowSettingsFiles, ACurrentIniPeriodOutsideItsRangeIsBroughtInToldAtStartAndWritten) {
    const std::string ini =
        WholeCurrentIni("[formCommon]\r\netPeriodgsmS=00\r\netPeriodgsmH=00\r\netPeriodgsmM=07\r\n"
                        "btnDontsleep00=1\r\nbtnDontsleep0F=0\r\nbtnDontsleepFF=0\r\n");
    TWindowRig rig;
    apptest::Messages().clear();
    rig.Start(ini);
    ASSERT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 5000));
    ASSERT_EQ(apptest::Messages().size(), 1u);
    const std::string box = apptest::Messages()[0];
    const std::string told = "«Общие»: Поле \"Период выхода устройства в GPRS (сут:чч:мм)\": "
                             "значение из файла 00:00:07 вне допустимого диапазона (от 00:00:10 "
                             "до 07:00:00 (сут:чч:мм)), приведено к 00:00:10";
    EXPECT_NE(box.find("Настройки из файла «" + rig.IniFile() + "» взяты с изменениями:\n" + told),
              std::string::npos)
        << box;
    EXPECT_NE(box.find("\nЗначения вне допустимого диапазона приведены к нему и отмечены "
                       "красным; при записи в устройство они передаются так, как показаны.\n"),
              std::string::npos)
        << box;
    EXPECT_EQ(box.find("заводские"), std::string::npos) << box;
    EXPECT_TRUE(rig.LogHolds(told));
    const auto reporting = [&] {
        return ControlText(rig, "TformCommon", "etPeriodgsmS") + ":" +
               ControlText(rig, "TformCommon", "etPeriodgsmH") + ":" +
               ControlText(rig, "TformCommon", "etPeriodgsmM");
    };
    EXPECT_EQ(reporting(), "00:00:10");
    EXPECT_FALSE(rig.Control(rig.Page("TformCommon"), "etPeriodgsmM")->Enabled());
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetPeriodgsm"), clRed);
    EXPECT_EQ(PageLabel(rig, "TformCommon", "lbetPeriodgsm")->Hint(),
              "Значение приведено к допустимому диапазону: от 00:00:10 до 07:00:00 (сут:чч:мм)");

    ASSERT_EQ(rig.Sim().Value("dontsleep"), "00");
    ASSERT_TRUE(rig.Connect());
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(UnitWrites(rig, "periodgsm"), (std::vector<std::string>{"+periodgsm000A"}));
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetPeriodgsm"), clBlue);
}

namespace {

// A guard-zone bound on the wire, worked out here on its own: (degrees x 100 + minutes) x 100,000
// plus the minute's fraction (hundred-thousandths), in eight hex digits.
std::string WireBound(int degrees, int minutes, int hundredthsOfSecond) {
    const int fraction = (hundredthsOfSecond * 100 + 3) / 6;
    return Format("%.8X", {(degrees * 100 + minutes) * 100000 + fraction});
}

} // namespace

// A file the engineer loads, connected to a unit in the sleep with fixes, holds a value outside
// its range for every field with a check, and items two lists lack: each checked value is
// brought into its range by its field's check, its label marked; each list is left with nothing
// chosen, marked; the log names them all (no box: every value was taken), and write all sends
// the values shown and
// names the two lists as not sent (before, the values stood as the file gave them, marked, and
// write all refused every one; the lists kept their items and the load said "значение не
// взято").
TEST(MainWindowSettingsFiles, AFilesValuesOutsideTheirRangesAreBroughtInMarkedToldAndWritten) {
    TWindowRig rig;
    rig.Start();
    SetUnitZone(rig, "00000000000000000000000000000000FF");
    rig.Sim().SetValue("gprsena", "FF");
    ASSERT_TRUE(rig.Connect());
    ASSERT_FALSE(RunAll(rig, "tbtnReadAll").empty());
    const std::string file = rig.Folder() + "ranges.ini";
    WriteFile(file, "[formCommon]\r\n"
                    "etPeriodgsmS=00\r\netPeriodgsmH=30\r\netPeriodgsmM=75\r\n"
                    "etPeriodgpsS=08\r\netPeriodgpsH=00\r\netPeriodgpsM=00\r\n"
                    "cbActivetime=7\r\ncbOhr=1\r\n"
                    "meMinShG=95\r\nmeMinShM=00\r\nmeMinShS=00,00\r\ncbSN1=0\r\n"
                    "meMaxShG=90\r\nmeMaxShM=30\r\nmeMaxShS=12,00\r\ncbSN2=0\r\n"
                    "meMinDG=181\r\nmeMinDM=12\r\nmeMinDS=20,74\r\ncbEW1=0\r\n"
                    "meMaxDG=010\r\nmeMaxDM=75\r\nmeMaxDS=61,50\r\ncbEW2=0\r\n"
                    "[formGPRS]\r\ncbGPRS=0\r\nmeGPRSTime=99999\r\ncb1=9\r\n"
                    "[formPower]\r\nmeEdgeign=30,00\r\ncbLookIgn=1\r\n"
                    "etPerGPRSS=00\r\netPerGPRSH=00\r\netPerGPRSM=30\r\n"
                    "etPerGPSS=09\r\netPerGPSH=00\r\netPerGPSM=00\r\n");
    const std::vector<std::string> boxes = LoadSettings(rig, file);
    EXPECT_EQ(boxes, std::vector<std::string>{});
    const std::string brought = " вне допустимого диапазона (";
    const std::string period = "от 00:00:10 до 07:00:00 (сут:чч:мм)";
    const std::string latitude = "градусы от 0 до 90, минуты от 0 до 59, секунды от 0 до 59,99";
    const std::string longitude = "градусы от 0 до 180, минуты от 0 до 59, секунды от 0 до 59,99";
    const std::string unchosen = "; в списке ничего не выбрано, значение не передаётся";
    const std::vector<std::string> told = {
        "«Общие»: Поле \"Максимальное время для GPS фиксации\": в файле пункт 7, а в списке "
        "пункты от 0 до 3" +
            unchosen,
        "«Общие»: Поле \"Период выхода устройства в GPRS (сут:чч:мм)\": значение из файла "
        "00:30:75" +
            brought + period + "), приведено к 00:23:59",
        "«Общие»: Поле \"Период фиксации координат (сут:чч:мм)\": значение из файла 08:00:00" +
            brought + "от 00:00:01 до 07:00:00 (сут:чч:мм)), приведено к 07:00:00",
        "«Общие»: Поле \"Минимальное значение широты зоны\": значение из файла 95° 00' 00,00\"" +
            brought + latitude + "), приведено к 00° 00' 00,00\"",
        "«Общие»: Поле \"Максимальное значение широты зоны\": значение из файла 90° 30' 12,00\"" +
            brought + latitude + "), приведено к 90° 00' 00,00\"",
        "«Общие»: Поле \"Минимальное значение долготы зоны\": значение из файла 181° 12' "
        "20,74\"" +
            brought + longitude + "), приведено к 000° 12' 20,74\"",
        "«Общие»: Поле \"Максимальное значение долготы зоны\": значение из файла 010° 75' "
        "61,50\"" +
            brought + longitude + "), приведено к 010° 00' 00,50\"",
        "«GPRS»: Поле \"Время на связи (сек.)\": значение из файла 99999" + brought +
            "от 120 до 65534 (сек.)), приведено к 65534",
        "«GPRS»: Поле \"Канал оповещения\": в файле пункт 9, а в списке пункты от 0 до 3" +
            unchosen,
        "«Питание»: Поле \"Порог зажигания (В)\": значение из файла 30,00" + brought +
            "от 10,00 до 25,00 (В)), приведено к 25,00",
        "«Питание»: Поле \"Альтернативные временные параметры для энергосбережения: Период "
        "выхода устройства в GPRS (сут:чч:мм)\": значение из файла 00:00:30" +
            brought + "от 00:02:00 до 07:00:00 (сут:чч:мм)), приведено к 00:02:00",
        "«Питание»: Поле \"Альтернативные временные параметры для энергосбережения: Период "
        "фиксации координат (сут:чч:мм)\": значение из файла 09:00:00" +
            brought + "от 00:01:00 до 07:00:00 (сут:чч:мм)), приведено к 07:00:00",
    };
    // The log has every one.
    for (const std::string& line : told)
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(line); }, 5000)) << line;

    for (const auto& [page, label] : {std::pair{"TformCommon", "lbetPeriodgsm"},
                                      {"TformCommon", "lbetPeriodgps"},
                                      {"TformCommon", "lbetActivetime"},
                                      {"TformCommon", "lbMinSh"},
                                      {"TformCommon", "lbMaxSh"},
                                      {"TformCommon", "lbMinD"},
                                      {"TformCommon", "lbMaxD"},
                                      {"TformGPRS", "lbGPRSTime"},
                                      {"TformGPRS", "lbp1"},
                                      {"TformPower", "lbetEdgeign"},
                                      {"TformPower", "lbPerGPRS"},
                                      {"TformPower", "lbPerGPS"}})
        EXPECT_EQ(LabelColour(rig, page, label), clRed) << label;
    EXPECT_EQ(ControlText(rig, "TformGPRS", "meGPRSTime"), "65534");
    EXPECT_EQ(ControlText(rig, "TformPower", "meEdgeign"), "25,00");

    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
              "Запись настроек завершена с ошибками: Общие (Максимальное время для GPS "
              "фиксации); GPRS (Канал оповещения)");
    EXPECT_EQ(UnitWrites(rig, "periodgsm"), (std::vector<std::string>{"+periodgsm059F"}));
    EXPECT_EQ(UnitWrites(rig, "periodgps"), (std::vector<std::string>{"+periodgps2760"}));
    EXPECT_EQ(UnitWrites(rig, "zone"),
              (std::vector<std::string>{"+zone" + WireBound(0, 0, 0) + WireBound(90, 0, 0) +
                                        WireBound(0, 12, 2074) + WireBound(10, 0, 50) + "00"}));
    EXPECT_EQ(UnitWrites(rig, "activegsm"), (std::vector<std::string>{"+activegsmFFFE"}));
    EXPECT_EQ(UnitWrites(rig, "edgeign"), (std::vector<std::string>{"+edgeign09C4"}));
    EXPECT_EQ(UnitWrites(rig, "periodgs1"), (std::vector<std::string>{"+periodgs10078"}));
    EXPECT_EQ(UnitWrites(rig, "periodgp1"), (std::vector<std::string>{"+periodgp12760"}));
    EXPECT_TRUE(UnitWrites(rig, "activetime").empty());
    EXPECT_TRUE(UnitWrites(rig, "allogic").empty());
}
