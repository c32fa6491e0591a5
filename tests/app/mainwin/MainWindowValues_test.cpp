// What the engineer types reaches the unit, or is refused on its page: in the program against a
// simulated unit on the cable, a number out of its field's range ("Порт") turns its label red with
// a Russian log line naming the field and its range while the rest of the page is written and the
// connection stays; a value that is no number, or a text with a character outside Windows-1251,
// ends the page's write where the write comes to it, and the connection with it, the log naming the
// field; an empty text the unit lets be empty is sent as its empty form, whether the unit already
// holds it empty or the engineer cleared it, and one the unit needs is refused.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/pages/phones/FormPhones.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/ScopedRegistrations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mwtest;

namespace {

// Clicks a page's tool and waits until the unit had the page's last request `last` and the main
// controls are back, or the connection has ended.
bool RunPage(TWindowRig& rig, const char* tool, const std::string& last) {
    rig.Sim().ClearRecords();
    rig.ClickTool(tool);
    return PumpUntil(
        [&] {
            if (rig.ToolEnabled("tbtnConnect"))
                return true; // the connection ended
            return !LinesStarting(rig, last).empty() && rig.ToolEnabled("tbtnRead");
        },
        20000);
}

TEdit* Edit(TWindowRig& rig, const char* page, const char* name) {
    return dynamic_cast<TEdit*>(rig.Control(rig.Page(page), name));
}

// The connection stands after a page's command: the window is connected, its status bar still
// names the port, and the unit's cable session was not ended.
void ExpectConnectionStays(TWindowRig& rig, const std::string& status) {
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_FALSE(rig.ToolEnabled("tbtnConnect"));
    EXPECT_EQ(rig.StatusText(0), status);
    EXPECT_EQ(rig.Sim().FromPc().find("CABLE DISCONNECT"), std::string::npos);
    EXPECT_FALSE(rig.LogHolds("not a valid"));
}

// Connects by cable and shows `page`; returns what the status bar's first panel shows while
// connected.
std::string ConnectOnPage(TWindowRig& rig, const char* page) {
    rig.Start();
    EXPECT_TRUE(rig.Connect());
    rig.Main()->ShowPage(rig.Page(page));
    const std::string status = rig.StatusText(0);
    EXPECT_FALSE(status.empty());
    return status;
}

} // namespace

TEST(MainWindowValues, APortOutOfRangeIsRefusedOnItsPageAndTheRestIsWritten) {
    TWindowRig rig;
    const std::string status = ConnectOnPage(rig, "TformGPRS");
    ASSERT_TRUE(RunPage(rig, "tbtnRead", "+allogic"));
    ASSERT_EQ(Edit(rig, "TformGPRS", "etPort")->GetText(), "3055");

    struct Case {
        const char* port;
        const char* told;
    } cases[] = {{"99999999", "введено \"99999999\""}, {"65536", "введено \"65536\""}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("port '") + c.port + "'");
        const std::string user = "user" + std::to_string(++n);
        const std::string server = "198.51.100." + std::to_string(n);
        Edit(rig, "TformGPRS", "etPort")->SetText(c.port);
        Edit(rig, "TformGPRS", "etLoginGPRS")->SetText(user);
        Edit(rig, "TformGPRS", "etIp")->SetText(server);
        ASSERT_TRUE(RunPage(rig, "tbtnWrite", "+allogic"));
        ExpectConnectionStays(rig, status);
        EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetPort"), clRed);
        EXPECT_TRUE(rig.LogHolds("Поле \"Порт сервера для GPRS соединения\": нужно целое число "
                                 "от 0 до 65535, " +
                                 std::string(c.told) + "; значение не передано"));
        // The port is not sent; the page's other values reached the unit.
        EXPECT_TRUE(LinesStarting(rig, "+IPport").empty());
        EXPECT_EQ(rig.Sim().Value("IPport"), "3055");
        EXPECT_EQ(rig.Sim().Value("gprsname"), user);
        EXPECT_EQ(rig.Sim().Value("IPadr"), server);
        EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);
        EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetPswd"), clBlue);
    }

    // A port the unit takes goes again, and its label turns blue.
    Edit(rig, "TformGPRS", "etPort")->SetText("50321");
    ASSERT_TRUE(RunPage(rig, "tbtnWrite", "+allogic"));
    ExpectConnectionStays(rig, status);
    EXPECT_EQ(rig.Sim().Value("IPport"), "50321");
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetPort"), clBlue);
}

// The position of the first log line holding `text`, or -1.
int LogIndex(TWindowRig& rig, const std::string& text) {
    const std::vector<std::string> lines = rig.MemoLines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

// A page write meets a value that is no number, or a text with a character outside Windows-1251:
// the settings before it reach the unit, none after, the log names the field (and a number's
// value), then the write's end cut short naming the field, its page and the connection's end (a
// page's own write ends with no box), and the connection ends. Before, the value was refused on
// its label, the rest of the page went and the connection stayed; then the end said only
// "значение на странице не может быть передано устройству".
TEST(MainWindowValues, AValueThatCannotBeConvertedEndsThePageWriteAndTheConnection) {
    struct Case {
        const char* page;
        const char* edit;
        const char* text;
        std::vector<std::string> sent; // the page's settings that went, in order
        const char* line;
        const char* label;
        const char* reason; // the log's, after "Запись страницы прервана: "
    } cases[] = {
        {"TformGPRS",
         "etPort",
         "abc",
         {"+gphone", "+GAPN", "+gprsname", "+gprspswd", "+IPadr"},
         "Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 до 65535, введено "
         "\"abc\"; значение не передано",
         "lbetPort",
         "значение поля \"Порт сервера для GPRS соединения\" на странице «GPRS» не может быть "
         "передано устройству (нужно целое число от 0 до 65535, введено \"abc\"), и соединение с "
         "устройством завершается. Записаны: GPRS (поля "},
        {"TformCommon",
         "etObjNum",
         "",
         {},
         "Поле \"Номер объекта\": нужно целое число от -2147483648 до 2147483647, поле пустое; "
         "значение не передано",
         "lbetObjNum",
         "значение поля \"Номер объекта\" на странице «Общие» не может быть передано устройству "
         "(нужно целое число от -2147483648 до 2147483647, поле пустое), и соединение с "
         "устройством завершается. Не записаны: Общие. С ошибками: Общие (Номер объекта)"},
        {"TformGPRS",
         "etLoginGPRS",
         "имя✓",
         {"+gphone", "+GAPN"},
         "Поле \"Имя пользователя GPRS\": нужен текст из символов кодировки Windows-1251; "
         "значение не передано",
         "lbetLoginGPRS",
         "значение поля \"Имя пользователя GPRS\" на странице «GPRS» не может быть передано "
         "устройству (нужен текст из символов кодировки Windows-1251), и соединение с "
         "устройством завершается. Записаны: GPRS (поля "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TWindowRig rig;
        ConnectOnPage(rig, c.page);
        Edit(rig, c.page, c.edit)->SetText(c.text);
        rig.Sim().ClearRecords();
        apptest::Messages().clear();
        rig.ClickTool("tbtnWrite");
        ASSERT_TRUE(EndsDisconnected(rig));
        // The two pages' settings by keyword (the idle poll's reads are not among them).
        static const char* const kSettings[] = {
            "+gphone",   "+GAPN",      "+gprsname",  "+gprspswd",   "+IPadr",  "+IPport",
            "+servpswd", "+timegpres", "+gprsena",   "+activegsm",  "+alphon", "+allogic",
            "+object",   "+periodgsm", "+periodgps", "+activetime", "+zone",   "+dzonesleep",
            "+wakefr",   "+zact",      "+zren",      "+flagact",    "+flagren"};
        std::vector<std::string> sent;
        for (const std::string& line : rig.Sim().UnitLines())
            for (const char* keyword : kSettings)
                if (StartsWith(line, keyword))
                    sent.push_back(keyword);
        EXPECT_EQ(sent, c.sent);
        EXPECT_NE(rig.Sim().FromPc().find("CABLE DISCONNECT"), std::string::npos);
        EXPECT_TRUE(rig.LogHolds(c.line));
        // The page's own write ends in the log, with no box.
        EXPECT_TRUE(rig.LogHolds(std::string("Запись страницы прервана: ") + c.reason));
        EXPECT_EQ(apptest::Messages(), std::vector<std::string>{});
        // The value is told before the write's end.
        EXPECT_LT(LogIndex(rig, c.line), LogIndex(rig, "Запись страницы прервана"));
    }
}

// Service phone rows have no label of their own: the rows the unit answered before a row that
// cannot be sent ended the write are named as written, with the switch (before, the page was
// named as not written while its first four rows, sent as blanks, had emptied the unit's), and
// the row that ended it is marked on the grid while write all's closing box tells it, as a
// refused row is (before, only the box and the count named it).
TEST(MainWindowValues, TheRowsTheUnitAnsweredBeforeTheWriteEndedAreNamedAsWritten) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("ing1", "+79160000001");
    ASSERT_TRUE(rig.Connect());
    rig.Main()->ShowPage(rig.Page("TformPhones"));
    auto* grid = dynamic_cast<TStringGrid*>(rig.Page("TformPhones")->FindComponent("SG1"));
    ASSERT_NE(grid, nullptr);
    grid->SetCells(1, 5,
                   "+7900\xE2\x9C\x93"
                   "1");
    rig.Sim().ClearRecords();
    apptest::Messages().clear();
    auto* phones = dynamic_cast<TformPhones*>(rig.Page("TformPhones"));
    std::vector<int> marked;
    std::string why;
    {
        const apptest::TScopedHook<TMessageBoxHook> boxes(SetMessageBoxHook,
                                                          [&](const TMessageBoxRequest& r) {
                                                              apptest::Messages().push_back(r.Text);
                                                              for (int row = 1; row <= 10; ++row)
                                                                  if (phones->RowMarked(row))
                                                                      marked.push_back(row);
                                                              why = grid->Hint();
                                                              return 1; // IDOK
                                                          });
        rig.ClickTool("tbtnWriteAll");
        ASSERT_TRUE(EndsDisconnected(rig));
    }
    EXPECT_EQ(marked, std::vector<int>{5});
    EXPECT_EQ(why, "Номера, отмеченные красным, не записаны в устройство (причина — в журнале)");
    EXPECT_TRUE(rig.LogHolds("Поле \"Инженерный номер 5\": нужен текст из символов кодировки "
                             "Windows-1251; значение не передано"));
    EXPECT_EQ(rig.Sim().Value("ing1"), "");
    ASSERT_EQ(apptest::Messages().size(), 1u);
    const std::string& box = apptest::Messages()[0];
    EXPECT_TRUE(StartsWith(box, "Запись настроек прервана: значение поля \"Инженерный номер 5\" на "
                                "странице «Инженерные номера» не может быть передано устройству "
                                "(нужен текст из символов кодировки Windows-1251), и соединение с "
                                "устройством завершается. Записаны: "))
        << box;
    EXPECT_NE(box.find("Инженерные номера (поля Включить инженерные номера, Инженерный номер 1, "
                       "Инженерный номер 2, Инженерный номер 3, Инженерный номер 4). Не записаны: "
                       "остальные поля страницы Инженерные номера; Питание. С ошибками: "),
              std::string::npos)
        << box;
    EXPECT_TRUE(EndsWith(box, "Инженерные номера (Инженерный номер 5)")) << box;
}

// Write all after read all sends every text the pages write: the service phones the unit holds
// empty go as their empty form, a number as it came (before, nothing was sent for an empty text
// the unit held); the alert phone, which has no empty form, held empty sends nothing.
TEST(MainWindowValues, WriteAllSendsTheEmptyTextsTheUnitHolds) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("ing4", "+79165550004");
    ASSERT_EQ(rig.Sim().Value("alphon0"), "");
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    for (int n = 0; n < 10; ++n) {
        const std::string keyword = "ing" + std::to_string(n);
        const std::string held = n == 4 ? "+79165550004" : "";
        EXPECT_EQ(LinesStarting(rig, "+" + keyword),
                  (std::vector<std::string>{"+" + keyword + (held.empty() ? " " : held)}));
        EXPECT_EQ(rig.Sim().Value(keyword), held) << keyword;
    }
    // The alert phone has no empty form: it is held empty already, and nothing is sent for it.
    EXPECT_TRUE(LinesStarting(rig, "+alphon").empty());
    EXPECT_EQ(rig.Sim().Value("alphon0"), "");
    EXPECT_TRUE(rig.Main()->Connected());
}

// An empty text goes where the result is what the field shows: an alert phone and a user name
// the unit holds empty, read and written back, send nothing and stay empty; a user name or alert
// phone cleared by the engineer is refused as the access point is, and the unit keeps its own
// (before, each went as one blank, "+gprsname ", and a unit that held an empty user name held a
// blank after a write all in which nothing was changed).
TEST(MainWindowValues, EmptyTextsGoAsTheUnitsEmptyFormOrAreRefused) {
    TWindowRig rig;
    const std::string status = ConnectOnPage(rig, "TformGPRS");
    // The unit's factory state: no alert phone; and no user name or password.
    ASSERT_EQ(rig.Sim().Value("alphon0"), "");
    rig.Sim().SetValue("gprsname", "");
    rig.Sim().SetValue("gprspswd", "");
    ASSERT_TRUE(RunPage(rig, "tbtnRead", "+allogic"));
    ASSERT_EQ(Edit(rig, "TformGPRS", "etPhone1")->GetText(), "");
    ASSERT_EQ(Edit(rig, "TformGPRS", "etLoginGPRS")->GetText(), "");

    // Written back unchanged: nothing goes for them, nothing is red, the unit holds them empty.
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    ExpectConnectionStays(rig, status);
    for (const char* keyword : {"+alphon", "+gprsname", "+gprspswd"})
        EXPECT_TRUE(LinesStarting(rig, keyword).empty()) << keyword;
    for (const char* keyword : {"alphon0", "gprsname", "gprspswd"})
        EXPECT_EQ(rig.Sim().Value(keyword), "") << keyword;
    EXPECT_FALSE(rig.LogHolds("не может быть пустым"));
    // The labels say what the unit holds: the empty values too, as the alert phone's label says
    // it (once the user name and its password went black while the alert phone's stayed blue).
    for (const char* label : {"lbetGPRSphone", "lbetLoginGPRS", "lbetPswdGPRS", "lbp1"})
        EXPECT_EQ(LabelColour(rig, "TformGPRS", label), clBlue) << label;

    // A user name and an alert phone set, then cleared: refused, the unit keeps them.
    rig.Main()->ShowPage(rig.Page("TformGPRS"));
    Edit(rig, "TformGPRS", "etLoginGPRS")->SetText("fleet");
    Edit(rig, "TformGPRS", "etPhone1")->SetText("+79161234567");
    ASSERT_TRUE(RunPage(rig, "tbtnWrite", "+allogic"));
    EXPECT_EQ(rig.Sim().Value("alphon0"), "+79161234567");
    EXPECT_EQ(rig.Sim().Value("gprsname"), "fleet");
    Edit(rig, "TformGPRS", "etLoginGPRS")->SetText("");
    Edit(rig, "TformGPRS", "etPhone1")->SetText("");
    rig.Sim().ClearRecords();
    ASSERT_TRUE(RunPage(rig, "tbtnWrite", "+allogic"));
    ExpectConnectionStays(rig, status);
    for (const char* keyword : {"+alphon", "+gprsname"})
        EXPECT_TRUE(LinesStarting(rig, keyword).empty()) << keyword;
    EXPECT_EQ(rig.Sim().Value("alphon0"), "+79161234567");
    EXPECT_EQ(rig.Sim().Value("gprsname"), "fleet");
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbp1"), clRed);
    EXPECT_TRUE(rig.LogHolds("Поле \"Имя пользователя GPRS\" не может быть пустым"));
    EXPECT_TRUE(rig.LogHolds("Поле \"Телефон оповещения\" не может быть пустым"));

    // The access point cannot be empty: refused on its label, the unit keeps its own.
    const std::string apn = rig.Sim().Value("GAPN");
    Edit(rig, "TformGPRS", "etAccessPoint")->SetText("");
    ASSERT_TRUE(RunPage(rig, "tbtnWrite", "+allogic"));
    ExpectConnectionStays(rig, status);
    EXPECT_TRUE(LinesStarting(rig, "+GAPN").empty());
    EXPECT_EQ(rig.Sim().Value("GAPN"), apn);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetAccessPoint"), clRed);
    EXPECT_TRUE(rig.LogHolds("Поле \"Точка доступа GPRS\" не может быть пустым"));
}
