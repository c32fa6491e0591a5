// What the unit holds stays on the unit unless the engineer changed it, in the program against the
// simulated unit on the cable: a value whose read failed, or that a cut read never reached, is
// not written (the unit keeps it) and the run names it; a value read and left untouched goes back
// exactly as the unit gave it, whatever the page's ranges; every failed request of a run is named
// as the engineer knows the field; a label is blue only while its field holds the unit's value;
// and a value refused by "Записать страницу" tells its reason on its label.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/pages/RangeMark.h"
#include "app/pages/phones/FormPhones.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mwtest;

namespace {

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// A value whose read the unit refused is not written back by the next write all (before, the
// service phone went as "+ing3 " and the user name as "+gprsname ", erasing the unit's); both
// runs name it, as the engineer knows the field. A value the unit refuses to take is named the
// same way, two fields of one caption apart.
TEST(MainWindowUnitValues, AValueWhoseReadFailedIsNeverWrittenAndEveryRunNamesIt) {
    struct Case {
        const char* keyword;
        const char* held; // what the unit holds
        const char* named;
    } cases[] = {
        {"ing3", "+79165550003", "Инженерные номера (Инженерный номер 4)"},
        {"gprsname", "fleetuser", "GPRS (Имя пользователя GPRS)"},
        {"alphon0", "+79161112233", "GPRS (Телефон оповещения)"},
        {"allogic", "FB", "GPRS (Канал оповещения)"},
        {"wakefr", "FF", "Общие (Противоугонный режим)"},
        {"zren", "40", "Общие (События для записи в историю: Восстановление)"},
        {"flagren", "40", "Общие (События для флагов: Восстановление)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        TWindowRig rig;
        rig.Start();
        rig.Sim().SetValue(c.keyword, c.held);
        rig.Sim().SetValue("ing0", "+79160000000");
        ASSERT_TRUE(rig.Connect());

        RefuseKeyword(rig, c.keyword);
        EXPECT_EQ(RunAll(rig, "tbtnReadAll"),
                  std::string("Чтение настроек завершено с ошибками: ") + c.named);
        rig.Sim().SetFaults({});
        rig.Sim().ClearRecords();
        EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
                  std::string("Запись настроек завершена с ошибками: ") + c.named);
        // Not sent: the unit keeps its value; the log says why.
        EXPECT_TRUE(LinesStarting(rig, std::string("+") + c.keyword).empty());
        EXPECT_EQ(rig.Sim().Value(c.keyword), c.held);
        EXPECT_TRUE(rig.LogHolds("не прочитано из устройства: значение не передано"));
        // What was read goes back as it came.
        EXPECT_EQ(LinesStarting(rig, "+ing0"), (std::vector<std::string>{"+ing0+79160000000"}));

        // Refused by the unit on the way in: named as well, the unit keeping its value.
        RefuseKeyword(rig, c.keyword);
        EXPECT_EQ(RunAll(rig, "tbtnReadAll"),
                  std::string("Чтение настроек завершено с ошибками: ") + c.named);
        rig.Sim().SetFaults({});
        RunAll(rig, "tbtnReadAll");
        RefuseKeyword(rig, c.keyword);
        EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
                  std::string("Запись настроек завершена с ошибками: ") + c.named);
        EXPECT_EQ(rig.Sim().Value(c.keyword), c.held);
        EXPECT_TRUE(rig.Main()->Connected());
    }
}

// The service phone whose read failed is marked on the grid and its row is not written; a
// number the engineer then types into that row is written.
TEST(MainWindowUnitValues, AServicePhoneNotReadIsMarkedOnTheGridUntilTheEngineerFillsIt) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("ing3", "+79165550003");
    ASSERT_TRUE(rig.Connect());
    auto* phones = dynamic_cast<TformPhones*>(rig.Page("TformPhones"));
    RefuseKeyword(rig, "ing3");
    RunAll(rig, "tbtnReadAll");
    rig.Sim().SetFaults({});
    EXPECT_TRUE(phones->RowMarked(4));
    EXPECT_FALSE(phones->RowMarked(3));
    EXPECT_FALSE(phones->FindComponent("SG1") == nullptr);
    EXPECT_TRUE(Holds(dynamic_cast<TControl*>(phones->FindComponent("SG1"))->Hint(),
                      "не прочитаны из устройства"));
    // Disconnected and connected again: still not read, still not written.
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnConnect"); }, 10000));
    ASSERT_TRUE(rig.Connect());
    RunAll(rig, "tbtnWriteAll");
    EXPECT_EQ(rig.Sim().Value("ing3"), "+79165550003");
    EXPECT_TRUE(phones->RowMarked(4));

    // The engineer types a number into the row: it is his, and written.
    rig.Main()->ShowPage(phones);
    auto* grid = dynamic_cast<TStringGrid*>(phones->FindComponent("SG1"));
    grid->SetCells(1, 4, "+79990000004");
    grid->OnSetEditText(grid, 1, 4, "+79990000004");
    EXPECT_FALSE(phones->RowMarked(4));
    rig.Sim().ClearRecords();
    RunPageCommand(rig, "tbtnWrite");
    EXPECT_EQ(rig.Sim().Value("ing3"), "+79990000004");

    // A number the unit refuses to take is marked on its row, the reason in the log, while the
    // row shows it: another number typed into the row takes the mark off, as a read does.
    grid->SetCells(1, 4, "+79990000044");
    grid->OnSetEditText(grid, 1, 4, "+79990000044");
    RefuseKeyword(rig, "ing3");
    RunPageCommand(rig, "tbtnWrite");
    rig.Sim().SetFaults({});
    EXPECT_EQ(rig.Sim().Value("ing3"), "+79990000004");
    EXPECT_TRUE(phones->RowMarked(4));
    EXPECT_FALSE(phones->RowMarked(3));
    EXPECT_TRUE(Holds(grid->Hint(), "не записаны в устройство"));
    EXPECT_TRUE(rig.LogHolds(
        "Поле \"Инженерный номер 4\" не записано в устройство: устройство отклонило запрос"));
    grid->SetCells(1, 4, "+79990000045");
    grid->OnSetEditText(grid, 1, 4, "+79990000045");
    EXPECT_FALSE(phones->RowMarked(4));
    EXPECT_FALSE(Holds(grid->Hint(), "не записаны в устройство")) << grid->Hint();
    RefuseKeyword(rig, "ing3");
    RunPageCommand(rig, "tbtnWrite");
    rig.Sim().SetFaults({});
    ASSERT_TRUE(phones->RowMarked(4));
    RunPageCommand(rig, "tbtnRead");
    EXPECT_FALSE(phones->RowMarked(4));
    EXPECT_EQ(grid->Cells(1, 4), "+79990000004");
}

// A read all cut short by a pulled cable, then a reconnect and write all: nothing the read never
// reached is written (before, the user name, its password, the alert phone and the service
// phones were erased and "Не заряжать аккумулятор" switched off).
TEST(MainWindowUnitValues, AfterACutReadAWriteAllKeepsWhatTheReadNeverReached) {
    TWindowRig rig;
    rig.Start();
    const std::vector<std::pair<const char*, const char*>> held = {
        {"gprsname", "fleetuser"}, {"gprspswd", "fleetpass"}, {"alphon0", "+79161112233"},
        {"ing0", "+79160000000"},  {"ing9", "+79160000009"},  {"dontcharge", "00"},
        {"enaing", "00"},          {"lookign", "00"},         {"edgeign", "0776"}};
    for (const auto& [keyword, value] : held)
        rig.Sim().SetValue(keyword, value);
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(ReadAllCutAt(rig, "gprsname"));

    rig.PlugUnitAgain();
    ASSERT_TRUE(rig.Connect());
    rig.Sim().ClearRecords();
    const std::string end = RunAll(rig, "tbtnWriteAll");
    EXPECT_TRUE(Holds(end, "Запись настроек завершена с ошибками: ")) << end;
    for (const char* named : {"Имя пользователя GPRS", "Телефон оповещения", "Инженерный номер 1",
                              "Не заряжать аккумулятор"})
        EXPECT_TRUE(Holds(end, named)) << named << " in " << end;
    for (const auto& [keyword, value] : held) {
        EXPECT_EQ(rig.Sim().Value(keyword), value) << keyword;
        EXPECT_TRUE(UnitWrites(rig, keyword).empty()) << keyword;
    }
    // The page the read had finished went back as it was read.
    EXPECT_EQ(LinesStarting(rig, "+object").size(), 1u);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
    EXPECT_TRUE(Holds(PageLabel(rig, "TformGPRS", "lbetLoginGPRS")->Hint(), "не прочитано"));
}

// Read and written back untouched, a value goes back exactly as the unit gave it: a zone with
// low bits the page's hundredths of a second cannot show, an object number above 9999, an online
// time below 120 s and a reporting period below 10 minutes. No write turns into an error; the
// values outside the page's ranges are shown marked, the range as their hint (the object number
// is inside its own: any whole number the line carries).
TEST(MainWindowUnitValues, UntouchedValuesGoBackExactlyAndNeverTurnAWriteIntoAnError) {
    const std::string zone = "A38052B9238052BB0123456B80ABCDEF00";
    TWindowRig rig;
    rig.Start();
    SetUnitZone(rig, zone);
    rig.Sim().SetValue("object", "12345");
    rig.Sim().SetValue("gprsena", "FF");
    rig.Sim().SetValue("activegsm", "003C");
    rig.Sim().SetValue("periodgsm", "0005");
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "meGPRSTime"), "00060");
    EXPECT_EQ(ControlText(rig, "TformCommon", "etObjNum"), "12345");
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(LinesStarting(rig, "+zone"), (std::vector<std::string>{"+zone" + zone}));
    EXPECT_EQ(rig.Sim().Value("zone"), zone);
    EXPECT_EQ(rig.Sim().Value("object"), "12345");
    EXPECT_EQ(rig.Sim().Value("activegsm"), "003C");
    EXPECT_EQ(rig.Sim().Value("periodgsm"), "0005");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "meGPRSTime"), "00060");
    const struct {
        const char* page;
        const char* label;
        const char* range;
    } marked[] = {
        {"TformGPRS", "lbGPRSTime", "от 120 до 65534 (сек.)"},
        {"TformCommon", "lbetPeriodgsm", "от 00:00:10 до 07:00:00 (сут:чч:мм)"},
    };
    for (const auto& m : marked) {
        EXPECT_EQ(LabelColour(rig, m.page, m.label), clRed) << m.label;
        EXPECT_EQ(PageLabel(rig, m.page, m.label)->Hint(), std::string(OutOfRangeWords) + m.range)
            << m.label;
    }
    EXPECT_NE(LabelColour(rig, "TformCommon", "lbetObjNum"), clRed);
    EXPECT_FALSE(rig.LogHolds("значение не передано"));
}

// An object number longer than its field's four digits, as the unit holds it, is shown whole
// (it was cut to "1234" on the screen), unmarked; a digit typed after it is refused, and the
// number goes back to the unit as it came.
TEST(MainWindowUnitValues, AnObjectNumberLongerThanItsFieldIsShownWholeAndGoesBackAsItCame) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("object", "12345");
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    rig.Main()->ShowPage(rig.Page("TformCommon"));
    auto* field = dynamic_cast<TEdit*>(rig.Control(rig.Page("TformCommon"), "etObjNum"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->MaxLength(), 4);
    QLineEdit* shown = WidgetOf(field);
    EXPECT_EQ(shown->text().toStdString(), "12345");
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetObjNum"), clBlue);
    EXPECT_EQ(PageLabel(rig, "TformCommon", "lbetObjNum")->Hint(), "");

    field->SetFocus();
    shown->setCursorPosition(5);
    TypeText(shown, "6");
    EXPECT_EQ(shown->text().toStdString(), "12345");
    EXPECT_EQ(field->GetText(), "12345");

    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(rig.Sim().Value("object"), "12345");
    EXPECT_EQ(shown->text().toStdString(), "12345");
    EXPECT_FALSE(rig.LogHolds("значение не передано"));
}

// Values the unit holds that the page cannot offer as they are, a zone whose lower longitude is
// 181 degrees and a modem restart time of 5 minutes where the list runs from 10, are marked with
// what the unit holds after the read and after the write, and go back exactly as the unit gave
// them.
TEST(MainWindowUnitValues, AValueThePageCannotOfferIsMarkedAndGoesBackAsTheUnitHoldsIt) {
    const std::string zone = "A38052B9238052BF6BF53F070000000100";
    TWindowRig rig;
    rig.Start();
    SetUnitZone(rig, zone);
    rig.Sim().SetValue("timegpres", "05");
    // An alert phone of its own: once the connection has ended, an empty one of the engineer's is
    // refused (its keyword has no empty form).
    rig.Sim().SetValue("alphon0", "+79161112233");
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    ASSERT_EQ(ControlText(rig, "TformCommon", "meMinDG"), "181");
    ASSERT_EQ(dynamic_cast<TComboBox*>(rig.Control(rig.Page("TformGPRS"), "cbMRst"))->ItemIndex(),
              -1);
    const std::string longitude = std::string(OutOfRangeWords) +
                                  "градусы от 0 до 180, минуты от 0 до 59, секунды от 0 до 59,99";
    const std::string restart = "Устройство хранит 5 минут: такого значения нет в списке (от 10 "
                                "до 20 минут); оно записывается обратно без изменений, пока в "
                                "списке не выбрано другое";
    const auto expectMarks = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(LabelColour(rig, "TformCommon", "lbMinD"), clRed);
        EXPECT_EQ(PageLabel(rig, "TformCommon", "lbMinD")->Hint(), longitude);
        EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbMRst"), clRed);
        EXPECT_EQ(PageLabel(rig, "TformGPRS", "lbMRst")->Hint(), restart);
        // The bounds inside the range are the unit's, read fine.
        for (const char* label : {"lbMinSh", "lbMaxSh", "lbMaxD"})
            EXPECT_EQ(LabelColour(rig, "TformCommon", label), clBlue) << label;
    };
    expectMarks("after the read");

    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(LinesStarting(rig, "+zone"), (std::vector<std::string>{"+zone" + zone}));
    EXPECT_EQ(LinesStarting(rig, "+timegpres"), (std::vector<std::string>{"+timegpres05"}));
    EXPECT_EQ(rig.Sim().Value("zone"), zone);
    EXPECT_EQ(rig.Sim().Value("timegpres"), "05");
    expectMarks("after the write");

    // Once the connection has ended the empty list is the engineer's: it is not sent, and its
    // label says so through "Отключиться" and a new connect (it lost its red there before).
    const auto expectNoItem = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbMRst"), clRed);
        EXPECT_EQ(PageLabel(rig, "TformGPRS", "lbMRst")->Hint(), NoItemChosenHint);
    };
    rig.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(PumpUntil([&] { return rig.Main()->Connection() == nullptr; }, 10000));
    expectNoItem("disconnected");
    ASSERT_TRUE(rig.Connect());
    PumpUntil([] { return false; }, 500);
    expectNoItem("connected again");
    rig.Sim().ClearRecords();
    // (The zone, the engineer's now too, is refused for its longitude of 181.)
    const std::string end = RunAll(rig, "tbtnWriteAll");
    EXPECT_NE(end.find("; GPRS (Время до перезагрузки модема в режиме GPRS)"), std::string::npos)
        << end;
    EXPECT_TRUE(LinesStarting(rig, "+timegpres").empty());
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbMRst"), clRed);
}

// A fix time limit of 100 s, which "Максимальное время для GPS фиксации" does not offer: after
// "Прочитать настройки с данной страницы" on "Общие" the label is red with what the unit holds
// (before, it was blue over an empty list with no hint, as if read well); "Записать страницу"
// sends the unit's value back unchanged and the mark stays; an item the engineer chooses takes
// the mark off, and its code is sent.
TEST(MainWindowUnitValues, AFixTimeLimitTheListLacksIsMarkedAndGoesBackUntilAnItemIsChosen) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("activetime", "0064");
    ASSERT_TRUE(rig.Connect());
    TformIncl* common = rig.Page("TformCommon");
    rig.Main()->ShowPage(common);
    RunPageCommand(rig, "tbtnRead");
    auto* list = dynamic_cast<TComboBox*>(rig.Control(common, "cbActivetime"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ItemIndex(), -1);
    const std::string hint = "Устройство хранит 100 секунд: такого значения нет в списке (до "
                             "фиксации, 5 минут, 10 минут, 15 минут); оно записывается обратно без "
                             "изменений, пока в списке не выбрано другое";
    const auto expectMark = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetActivetime"), clRed);
        EXPECT_EQ(PageLabel(rig, "TformCommon", "lbetActivetime")->Hint(), hint);
    };
    expectMark("after the read");

    rig.Sim().ClearRecords();
    RunPageCommand(rig, "tbtnWrite");
    EXPECT_EQ(LinesStarting(rig, "+activetime"), (std::vector<std::string>{"+activetime0064"}));
    EXPECT_EQ(rig.Sim().Value("activetime"), "0064");
    expectMark("after the write");

    // The engineer chooses "10 минут" with the keyboard.
    list->SetFocus();
    for (int i = 0; i < 3; ++i)
        SendKey(WidgetOf(list), Qt::Key_Down);
    Application->ProcessMessages();
    ASSERT_EQ(list->GetText(), "10 минут");
    EXPECT_NE(LabelColour(rig, "TformCommon", "lbetActivetime"), clRed);
    EXPECT_EQ(PageLabel(rig, "TformCommon", "lbetActivetime")->Hint(), "");
    rig.Sim().ClearRecords();
    RunPageCommand(rig, "tbtnWrite");
    EXPECT_EQ(LinesStarting(rig, "+activetime"), (std::vector<std::string>{"+activetime0258"}));
    EXPECT_EQ(rig.Sim().Value("activetime"), "0258");
    EXPECT_EQ(LabelColour(rig, "TformCommon", "lbetActivetime"), clBlue);
    EXPECT_EQ(PageLabel(rig, "TformCommon", "lbetActivetime")->Hint(), "");
}

// A label is blue only while its field holds what the unit holds: the factory values, a loaded
// settings file and the engineer's edit each take the blue off the fields they changed, and the
// fields they left keep it.
TEST(MainWindowUnitValues, ALabelIsBlueOnlyWhileItsFieldHoldsTheUnitsValue) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("gprsname", "fleetuser");
    rig.Sim().SetValue("servpswd", "Secret1");
    ASSERT_TRUE(rig.Connect());
    RunAll(rig, "tbtnReadAll");
    ASSERT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);
    ASSERT_EQ(LabelColour(rig, "TformGPRS", "lbetPswd"), clBlue);
    ASSERT_EQ(LabelColour(rig, "TformGPRS", "lbetPort"), clBlue);
    ASSERT_EQ(LabelColour(rig, "TformGPRS", "lbetGPRSphone"), clBlue);

    // The engineer's edit.
    rig.Control(rig.Page("TformGPRS"), "etPort")->SetText("4000");
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetPort"), clBlue);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);

    // A settings file that holds another server word only.
    const std::string file = rig.Folder() + "other.ini";
    WriteFile(file, "[formGPRS]\r\netPswd=OtherPw\r\n");
    LoadSettings(rig, file);
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etPswd"), "OtherPw");
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetPswd"), clBlue);

    // The factory values: the user name changes, the dial number the unit holds does not.
    rig.Main()->ShowPage(rig.Page("TformGPRS"));
    rig.ClickTool("tbtnDefault");
    EXPECT_EQ(ControlText(rig, "TformGPRS", "etLoginGPRS"), "internet");
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetGPRSphone"), clBlue);

    // Written, the factory user name goes: it is the engineer's.
    RunAll(rig, "tbtnWriteAll");
    EXPECT_EQ(rig.Sim().Value("gprsname"), "internet");
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);
}

// A value refused by "Записать страницу" tells its reason on its label, and the log ends with
// it, in view after the write.
TEST(MainWindowUnitValues, ARefusedValueTellsItsReasonOnItsLabelAfterTheWrite) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    rig.Main()->ShowPage(rig.Page("TformGPRS"));
    rig.Control(rig.Page("TformGPRS"), "etPort")->SetText("99999");
    RunPageCommand(rig, "tbtnWrite");
    const std::string reason = "Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 "
                               "до 65535, введено \"99999\"; значение не передано";
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetPort"), clRed);
    EXPECT_EQ(PageLabel(rig, "TformGPRS", "lbetPort")->Hint(), reason);
    EXPECT_TRUE(PageLabel(rig, "TformGPRS", "lbetPort")->ShowHint());
    const std::vector<std::string> lines = rig.MemoLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(Holds(lines.back(), reason)) << lines.back();
}
