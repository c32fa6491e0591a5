// A value not read from the unit stays not read wherever the window keeps it, in the program
// against the simulated unit on the cable: through "current.ini" across a restart and through a
// settings file saved and loaded again it is never written (the unit keeps its own) and the run
// names it, until the engineer sets a value; a label two settings share turns blue only when both
// hold the unit's value; and a request the unit refused or left unanswered says why on its label
// and in the log, on a read and on a write of one page.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/pages/phones/FormPhones.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

using namespace mwtest;

namespace {

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TformPhones* PhonesPage(TWindowRig& rig) {
    return dynamic_cast<TformPhones*>(rig.Page("TformPhones"));
}

// How the engineer sees that a setting is not read, and how he sets it.
struct TUnreadCase {
    const char* keyword;
    const char* held;  // what the unit holds
    const char* named; // in a run's end
    std::function<bool(TWindowRig&)> marked;
    std::function<void(TWindowRig&, const std::string&)> type;
};

std::vector<TUnreadCase> UnreadCases() {
    return {
        {"gprsname", "fleetuser", "GPRS (Имя пользователя GPRS)",
         [](TWindowRig& rig) {
             const TLabel* label = PageLabel(rig, "TformGPRS", "lbetLoginGPRS");
             return label->Font()->Color() == clRed &&
                    Holds(label->Hint(), "\"Имя пользователя GPRS\" не прочитано из устройства");
         },
         [](TWindowRig& rig, const std::string& text) {
             rig.Control(rig.Page("TformGPRS"), "etLoginGPRS")->SetText(text);
         }},
        {"ing0", "+79160000000", "Инженерные номера (Инженерный номер 1)",
         [](TWindowRig& rig) { return PhonesPage(rig)->RowMarked(1); },
         [](TWindowRig& rig, const std::string& text) {
             auto* grid = dynamic_cast<TStringGrid*>(PhonesPage(rig)->FindComponent("SG1"));
             grid->SetCells(1, 1, text);
             grid->OnSetEditText(grid, 1, 1, text);
         }},
    };
}

// Write all: the setting is not sent, the unit keeps its value, and the end names it.
void ExpectKeptByWriteAll(TWindowRig& rig, const TUnreadCase& c) {
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
              std::string("Запись настроек завершена с ошибками: ") + c.named);
    EXPECT_TRUE(LinesStarting(rig, std::string("+") + c.keyword).empty());
    EXPECT_EQ(rig.Sim().Value(c.keyword), c.held);
}

// The engineer sets a value: it is his, and written.
void ExpectTypedValueWritten(TWindowRig& rig, const TUnreadCase& c, const std::string& typed) {
    c.type(rig, typed);
    EXPECT_FALSE(c.marked(rig));
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(rig.Sim().Value(c.keyword), typed);
}

// Starts the program against a unit holding the case's value, and reads all with the unit
// refusing that value's request; the unit answers it again afterwards.
bool ReadAllRefusing(TWindowRig& rig, const TUnreadCase& c) {
    rig.Start();
    rig.Sim().SetValue(c.keyword, c.held);
    // An alert phone of its own: the factory unit holds none, and an empty field of the engineer's
    // (once the connection that read it has ended) is refused, as its keyword has no empty form.
    rig.Sim().SetValue("alphon0", "+79161112233");
    if (!rig.Connect())
        return false;
    RefuseKeyword(rig, c.keyword);
    RunAll(rig, "tbtnReadAll");
    rig.Sim().SetFaults({});
    return true;
}

} // namespace

// The program closed after a read the unit refused a value of, then started again: before, the
// empty field came back from "current.ini" as the engineer's and write all erased the unit's
// value ("+gprsname ", "+ing0 ").
TEST(MainWindowUnreadValues, AValueNotReadStaysNotReadThroughARestart) {
    for (const TUnreadCase& c : UnreadCases()) {
        SCOPED_TRACE(c.keyword);
        TWindowRig rig;
        ASSERT_TRUE(ReadAllRefusing(rig, c));
        rig.Quit();

        rig.Start();
        EXPECT_TRUE(c.marked(rig)) << "marked at start";
        ASSERT_TRUE(rig.Connect());
        ExpectKeptByWriteAll(rig, c);
        ExpectTypedValueWritten(rig, c,
                                c.keyword == std::string("ing0") ? "+79990000001" : "user2");
    }
}

// A settings file saved while a value was not read, loaded again after a read that gave it:
// the value is not read again, and write all leaves it on the unit.
TEST(MainWindowUnreadValues, AValueNotReadStaysNotReadThroughASettingsFile) {
    for (const TUnreadCase& c : UnreadCases()) {
        SCOPED_TRACE(c.keyword);
        TWindowRig rig;
        ASSERT_TRUE(ReadAllRefusing(rig, c));
        const std::string file = rig.Folder() + "unread.ini";
        SaveSettings(rig, file);
        EXPECT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
        EXPECT_FALSE(c.marked(rig));

        LoadSettings(rig, file);
        EXPECT_TRUE(c.marked(rig)) << "marked by the load";
        ExpectKeptByWriteAll(rig, c);
        ExpectTypedValueWritten(rig, c,
                                c.keyword == std::string("ing0") ? "+79990000001" : "user2");
    }
}

// A settings file of an older program, which records nothing as not read, loads as before: its
// values are the engineer's and written.
TEST(MainWindowUnreadValues, AFileWithoutTheRecordLoadsItsValuesAsTheEngineers) {
    TWindowRig rig;
    rig.Start("[formGPRS]\r\netLoginGPRS=olduser\r\n");
    rig.Sim().SetValue("gprsname", "fleetuser");
    EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
    ASSERT_TRUE(rig.Connect());
    RunAll(rig, "tbtnWriteAll");
    EXPECT_EQ(rig.Sim().Value("gprsname"), "olduser");
}

// The alert phone and its channel share the label "1": a channel not read keeps it red through
// a write all that wrote the phone (before, the phone's success turned it blue); both read, it is
// blue.
TEST(MainWindowUnreadValues, ALabelTwoSettingsShareIsBlueOnlyWhenBothHoldTheUnitsValue) {
    TWindowRig rig;
    rig.Start();
    rig.Sim().SetValue("alphon0", "+79161112233");
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(RunAll(rig, "tbtnReadAll"), "Чтение настроек завершено");
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbp1"), clBlue);

    RefuseKeyword(rig, "allogic");
    RunAll(rig, "tbtnReadAll");
    rig.Sim().SetFaults({});
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbp1"), clRed);
    rig.Sim().ClearRecords();
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
              "Запись настроек завершена с ошибками: GPRS (Канал оповещения)");
    EXPECT_EQ(LinesStarting(rig, "+alphon0").size(), 1u);
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbp1"), clRed);
    EXPECT_TRUE(Holds(PageLabel(rig, "TformGPRS", "lbp1")->Hint(), "\"Канал оповещения\""));

    // The phone refused by the unit on the way in, the channel written: still red.
    RunAll(rig, "tbtnReadAll");
    RefuseKeyword(rig, "alphon0");
    rig.Control(rig.Page("TformGPRS"), "etPhone1")->SetText("+79160000001");
    RunAll(rig, "tbtnWriteAll");
    EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbp1"), clRed);
}

// A request of one page's read or write that the unit refused, or did not answer, says so on its
// label at once and in the log; the unit keeps its value. A write left unanswered went out on
// the line: it is told as sent and not confirmed (before, as not written).
TEST(MainWindowUnreadValues, ARequestThatFailedTellsWhyOnItsLabelAndInTheLog) {
    struct Case {
        bool refused; // else unanswered
        const char* why;
        const char* written; // how the write is told, after the field's name
    } cases[] = {
        {true, "устройство отклонило запрос",
         "не записано в устройство: устройство отклонило запрос"},
        {false, "устройство не ответило",
         "передано в устройство без подтверждения: устройство не ответило, и записано ли "
         "значение, неизвестно"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TWindowRig rig;
        rig.Start();
        rig.Sim().SetValue("gprsname", "fleetuser");
        ASSERT_TRUE(rig.Connect());
        rig.Main()->ShowPage(rig.Page("TformGPRS"));
        TUnitFaults faults;
        (c.refused ? faults.RefuseKeyword : faults.SilentKeyword) = "gprsname";
        const auto expectTold = [&](const std::string& line) {
            EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
            const TLabel* label = PageLabel(rig, "TformGPRS", "lbetLoginGPRS");
            EXPECT_EQ(label->Hint(), line);
            EXPECT_TRUE(label->ShowHint());
            EXPECT_TRUE(rig.LogHolds(line)) << line;
        };

        rig.Sim().SetFaults(faults);
        RunPageCommand(rig, "tbtnRead");
        expectTold(std::string("Поле \"Имя пользователя GPRS\" не прочитано из устройства: ") +
                   c.why);

        rig.Sim().SetFaults({});
        RunPageCommand(rig, "tbtnRead");
        EXPECT_EQ(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clBlue);
        rig.Control(rig.Page("TformGPRS"), "etLoginGPRS")->SetText("user2");
        rig.Sim().SetFaults(faults);
        RunPageCommand(rig, "tbtnWrite");
        expectTold(std::string("Поле \"Имя пользователя GPRS\" ") + c.written);
        EXPECT_EQ(rig.Sim().Value("gprsname"), "fleetuser");
        EXPECT_TRUE(rig.Main()->Connected());
        // The mark tells of "user2": another name takes it off (before, it stayed till the next
        // write).
        rig.Control(rig.Page("TformGPRS"), "etLoginGPRS")->SetText("user3");
        EXPECT_NE(LabelColour(rig, "TformGPRS", "lbetLoginGPRS"), clRed);
        EXPECT_EQ(PageLabel(rig, "TformGPRS", "lbetLoginGPRS")->Hint(), "");
    }
}

// A read all cut short at its first request marks every value it did not read before its box
// tells why it ended: the box shows over red labels (before, they were black until the box was
// closed).
TEST(MainWindowUnreadValues, ACutReadMarksWhatItDidNotReadBeforeItTellsIt) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    const struct {
        const char* page;
        const char* label;
    } labels[] = {{"TformCommon", "lbetObjNum"},
                  {"TformGPRS", "lbetLoginGPRS"},
                  {"TformPower", "lbetCharge"}};
    std::string box;
    std::vector<TColor> shown;
    const TMessageBoxHook previous = SetMessageBoxHook([&](const TMessageBoxRequest& request) {
        if (box.empty()) {
            box = request.Text;
            for (const auto& l : labels)
                shown.push_back(LabelColour(rig, l.page, l.label));
        }
        return 1; // IDOK
    });
    const bool ended = ReadAllCutAt(rig, "dontsleep");
    SetMessageBoxHook(previous);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(Holds(box, "Чтение настроек прервано")) << box;
    EXPECT_EQ(shown, std::vector<TColor>(std::size(labels), clRed));
    for (const auto& l : labels)
        EXPECT_EQ(LabelColour(rig, l.page, l.label), clRed) << l.label;
}
