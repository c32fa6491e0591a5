// The common page as a window: typing into its checked fields, the mode state, the three
// questions before the deep sleep, and the page read and written through a connection's
// controller against quorvan4-unitsim, on the cable and through the modem.

#include "app/pages/common/FormCommon.h"

#include "app/pages/RangeMark.h"
#include "app/pages/common/CommonFields.h"
#include "app/worker/CommandCodes.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/SpeedButton.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/PageConnection.h"
#include "tests/app/support/PageTestSupport.h"
#include "tests/app/support/PageTyping.h"
#include "tests/app/support/UnlistedListValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using pagetest::Part;

struct TCommonPage {
    TCommonPage() {
        page = TCustomForm::Create<TformCommon>(&host);
        page->SetModePause(0);
        page->SetDefaults();
        page->ApplyModeState();
    }
    std::string Text(const char* name) const { return Part<TCustomEdit>(*page, name)->GetText(); }
    void Type(const char* name, const std::string& text) const {
        Part<TCustomEdit>(*page, name)->SetText(text);
    }
    TSpeedButton* Button(const char* name) const { return Part<TSpeedButton>(*page, name); }
    bool Enabled(const char* name) const { return Part<TControl>(*page, name)->Enabled(); }
    TColor LabelColour(const char* name) const {
        return Part<TLabel>(*page, name)->Font()->Color();
    }
    pagetest::TCommandHost host;
    TformCommon* page = nullptr;
};

// The questions a settings file loaded while connected asks, each answered `answer`.
std::vector<std::string> AnswerFileMode(TCommonPage& p, TModalResult answer) {
    std::vector<std::string> asked;
    const TMessageDlgHook previous = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        asked.push_back(r.Text);
        return answer;
    });
    p.page->SettingsFileLoaded();
    SetMessageDlgHook(previous);
    return asked;
}

// The page shown in the sleep with constant fixing, anti-theft off: every period and zone field
// takes the keyboard.
void ShowForTyping(TCommonPage& p) {
    p.Button("btnDontsleep0F")->SetDown(true);
    p.Button("btnWakeFr")->SetDown(false);
    p.page->ApplyModeState();
    p.page->SetBounds(0, 0, 660, 760);
    p.page->Show();
    Application->ProcessMessages();
}

// Digits typed over a selection are the digits the field shows, the cursor after the last one;
// the period or coordinate is checked only when the field is left, and its label is marked with
// the allowed range when the value had to change.
TEST(CommonPage, TypingIntoTheCheckedFields) {
    using pagetest::TEntry;
    const pagetest::TTypingCase cases[] = {
        {"etPeriodgpsH", TEntry::DoubleClick, "12", "12", 2,
         "etPeriodgpsS=00 etPeriodgpsH=12 etPeriodgpsM=10", "lbetPeriodgps", false},
        {"etPeriodgpsH", TEntry::DoubleClick, "05", "05", 2, "etPeriodgpsH=05", "lbetPeriodgps",
         false},
        {"etPeriodgpsH", TEntry::CtrlA, "30", "30", 2, "etPeriodgpsH=23 etPeriodgpsM=10",
         "lbetPeriodgps", true},
        {"etPeriodgpsM", TEntry::TabIn, "7", "7_", 1, "etPeriodgpsM=07", "lbetPeriodgps", false},
        {"etPeriodgsmS", TEntry::TabIn, "08", "08", 2,
         "etPeriodgsmS=07 etPeriodgsmH=00 etPeriodgsmM=00", "lbetPeriodgsm", true},
        {"etPeriodgsmM", TEntry::CtrlA, "5", "5_", 1,
         "etPeriodgsmS=00 etPeriodgsmH=00 etPeriodgsmM=10", "lbetPeriodgsm", true},
        {"etPeriodgsmM", TEntry::DoubleClick, "45", "45", 2, "etPeriodgsmM=45", "lbetPeriodgsm",
         false},
        {"meMinShG", TEntry::DoubleClick, "95", "95", 2, "meMinShG=00", "lbMinSh", true},
        {"meMinShG", TEntry::CtrlA, "45", "45", 2, "meMinShG=45", "lbMinSh", false},
        {"meMinDG", TEntry::CtrlA, "7", "7__", 1, "meMinDG=007", "lbMinD", false},
        {"meMaxDG", TEntry::TabIn, "180", "180", 3, "meMaxDG=180 meMaxDM=00 meMaxDS=00,00",
         "lbMaxD", true},
        {"meMaxDG", TEntry::DoubleClick, "179", "179", 3, "meMaxDG=179 meMaxDM=30 meMaxDS=12,34",
         "lbMaxD", false},
        {"meMinShM", TEntry::DoubleClick, "75", "75", 2, "meMinShM=00", "lbMinSh", true},
        {"meMinShS", TEntry::CtrlA, "3050", "30,50", 5, "meMinShS=30,50", "lbMinSh", false},
        {"meMaxShS", TEntry::TabIn, "7", "7_,__", 1, "meMaxShS=07,00", "lbMaxSh", false},
        {"meMaxShS", TEntry::CtrlA, "6150", "61,50", 5, "meMaxShS=00,50", "lbMaxSh", true},
    };
    for (const pagetest::TTypingCase& c : cases) {
        TCommonPage p;
        ShowForTyping(p);
        // Minutes and seconds that a coordinate at its limit cannot have.
        p.Type("meMaxDM", "30");
        p.Type("meMaxDS", "12,34");
        pagetest::RunTypingCase(*p.page, c);
    }
}

TEST(CommonPage, PeriodsHoldToTheirLimitsByMode) {
    TCommonPage p;
    const auto fix = [&] {
        return p.Text("etPeriodgpsS") + ":" + p.Text("etPeriodgpsH") + ":" + p.Text("etPeriodgpsM");
    };
    const auto reporting = [&] {
        return p.Text("etPeriodgsmS") + ":" + p.Text("etPeriodgsmH") + ":" + p.Text("etPeriodgsmM");
    };
    for (const char* f : {"etPeriodgpsS", "etPeriodgpsH", "etPeriodgpsM"})
        p.Type(f, "00");
    p.page->ApplyModeState(); // duty
    EXPECT_EQ(fix(), "00:00:01");
    p.Button("btnDontsleepFF")->SetDown(true);
    p.page->ApplyModeState(); // the mode read from the unit
    EXPECT_EQ(p.page->MinFixMinutes(), 10);
    EXPECT_EQ(fix(), "00:00:10");
    // A settings file's periods go through the same checks (before, they stood as the file gave
    // them: 08:00:00 and 00:30:10).
    const std::string path = std::string(Q4_BINARY_DIR) + "/common-page-periods.ini";
    {
        TMemIniFile ini(path);
        for (const auto& [key, value] : {std::pair{"etPeriodgsmS", "08"},
                                         {"etPeriodgsmH", "00"},
                                         {"etPeriodgsmM", "00"},
                                         {"etPeriodgpsS", "00"},
                                         {"etPeriodgpsH", "30"},
                                         {"etPeriodgpsM", "10"}})
            ini.WriteString("formCommon", key, value);
        ini.UpdateFile();
    }
    {
        TMemIniFile ini(path);
        p.page->LoadFromIni(ini);
    }
    std::remove(path.c_str());
    EXPECT_EQ(reporting(), "07:00:00");
    EXPECT_EQ(fix(), "00:23:10");
    p.Type("etPeriodgsmS", "01");
    p.Type("etPeriodgsmH", "02");
    p.Type("etPeriodgsmM", "30");
    EXPECT_EQ(p.page->ReportingPeriodText(), "1 сут. 2 час. 30 мин.");
}

// A loaded file's report names each field as the page declares it: a setting under one label by
// its name, the zone's bounds and the two actions on leaving it each by their own label, among
// the values not taken and among the fields the file lacks.
TEST(CommonPage, ALoadedFilesReportNamesTheFieldsAsThePageDeclaresThem) {
    const struct {
        const char* control;
        const char* stored;
        const char* field;
    } cases[] = {
        {"etPeriodgsmH", "0\x01", "Период выхода устройства в GPRS (сут:чч:мм)"},
        {"meMinDG", "1\x02", "Минимальное значение долготы зоны"},
        {"cbSN2", "north", "Максимальное значение широты зоны"},
    };
    TMemIniFile file("");
    for (const auto& c : cases)
        file.WriteString("formCommon", c.control, c.stored);
    TCommonPage p;
    const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
    ASSERT_EQ(outcome.Problems.size(), std::size(cases));
    for (const auto& c : cases) {
        const auto problem =
            std::find_if(outcome.Problems.begin(), outcome.Problems.end(),
                         [&](const TLoadProblem& told) { return told.Control == c.control; });
        ASSERT_NE(problem, outcome.Problems.end()) << c.control;
        EXPECT_EQ(problem->Field, c.field) << c.control;
    }
    const struct {
        TMissingGives gives;
        const char* field;
    } missing[] = {
        {TMissingGives::Unticked, "Охранная зона"},
        {TMissingGives::Kept, "Включение до входа в зону"},
        {TMissingGives::Factory, "Противоугонный режим"},
    };
    for (const auto& m : missing) {
        const std::vector<std::string>& fields = MissingFields(outcome, m.gives);
        EXPECT_NE(std::find(fields.begin(), fields.end(), m.field), fields.end()) << m.field;
    }
}

std::vector<std::string> ToldLines(const TLoadOutcome& outcome) {
    std::vector<std::string> lines;
    for (const TLoadProblem& problem : outcome.Problems)
        lines.push_back(LoadProblemText(problem));
    return lines;
}

// The text of three fields: a period "00:00:10", a coordinate "95 00 00,00".
std::string Fields(const TCommonPage& p, const std::vector<std::string>& names,
                   const char* between) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : between) + p.Text(name.c_str());
    return text;
}

// A settings file's periods and coordinates go through the checks the operator's leaving their
// fields runs (the fix period's with the mode's shortest): a value outside its range is brought
// into it, its label red with the change as its hint, and the load names it with the file's
// value and the one shown; the writer gets what is shown. Before, they stood as the file gave
// them, marked as outside the range, and every write refused them. The object number has no such
// check: "12ab" stands as it is, marked as no number, and is not named. A value inside its range
// changes no mark.
TEST(CommonPage, AFilesPeriodsAndCoordinatesGoThroughTheFieldsChecks) {
    const std::string latitude = "градусы от 0 до 90, минуты от 0 до 59, секунды от 0 до 59,99";
    const std::string longitude = "градусы от 0 до 180, минуты от 0 до 59, секунды от 0 до 59,99";
    const struct {
        std::vector<std::string> controls; // the file gives them in order
        std::vector<std::string> stored;
        const char* label;
        const char* field;
        std::string from; // as the load names it
        std::string to;
        std::string range;
    } cases[] = {
        {{"etPeriodgsmS", "etPeriodgsmH", "etPeriodgsmM"},
         {"00", "00", "07"},
         "lbetPeriodgsm",
         "Период выхода устройства в GPRS (сут:чч:мм)",
         "00:00:07",
         "00:00:10",
         PeriodRangeText(MinReportingMinutes)},
        {{"etPeriodgpsS", "etPeriodgpsH", "etPeriodgpsM"},
         {"08", "00", "00"},
         "lbetPeriodgps",
         "Период фиксации координат (сут:чч:мм)",
         "08:00:00",
         "07:00:00",
         PeriodRangeText(MinFixMinutesAwake)},
        {{"meMinShG", "meMinShM", "meMinShS"},
         {"95", "00", "00,00"},
         "lbMinSh",
         "Минимальное значение широты зоны",
         "95° 00' 00,00\"",
         "00° 00' 00,00\"",
         latitude},
        {{"meMaxShG", "meMaxShM", "meMaxShS"},
         {"90", "30", "12,00"},
         "lbMaxSh",
         "Максимальное значение широты зоны",
         "90° 30' 12,00\"",
         "90° 00' 00,00\"",
         latitude},
        {{"meMinDG", "meMinDM", "meMinDS"},
         {"181", "12", "20,74"},
         "lbMinD",
         "Минимальное значение долготы зоны",
         "181° 12' 20,74\"",
         "000° 12' 20,74\"",
         longitude},
        {{"meMaxDG", "meMaxDM", "meMaxDS"},
         {"010", "75", "61,50"},
         "lbMaxD",
         "Максимальное значение долготы зоны",
         "010° 75' 61,50\"",
         "010° 00' 00,50\"",
         longitude},
    };
    TCommonPage p;
    p.Type("etObjNum", "0050");
    TMemIniFile file("");
    file.WriteString("formCommon", "etObjNum", "12ab");
    for (const auto& c : cases)
        for (size_t i = 0; i < c.controls.size(); ++i)
            file.WriteString("formCommon", c.controls[i], c.stored[i]);
    const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
    EXPECT_TRUE(outcome.Problems.empty());
    std::vector<std::string> told;
    for (const TLoadChange& change : outcome.Adjusted)
        told.push_back(LoadChangeText(change));
    const auto hint = [&](const char* label) { return Part<TLabel>(*p.page, label)->Hint(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string shown = Fields(p, c.controls, c.controls[0][0] == 'e' ? ":" : " ");
        std::string expected = c.to;
        if (c.controls[0][0] == 'm') { // the coordinate's text without its signs
            expected.clear();
            for (char ch : std::string(c.to))
                if (ch == ' ' || ch == ',' || (ch >= '0' && ch <= '9'))
                    expected += ch;
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(p.LabelColour(c.label), clRed);
        EXPECT_EQ(hint(c.label), BroughtIntoRangeWords + c.range);
        const std::string line = "Поле \"" + std::string(c.field) + "\": значение из файла " +
                                 c.from + " вне допустимого диапазона (" + c.range +
                                 "), приведено к " + c.to;
        EXPECT_NE(std::find(told.begin(), told.end(), line), told.end()) << line;
    }
    EXPECT_EQ(told.size(), std::size(cases));
    EXPECT_EQ(p.Text("etObjNum"), "12ab");
    EXPECT_EQ(hint("lbetObjNum"),
              "Значение не число: нужно целое число от -2147483648 до 2147483647");
    // The writer gets them as shown, each one it may send.
    const TCommonValues values = p.page->Values();
    EXPECT_EQ(PeriodToSend(values.Reporting, MinReportingMinutes), 10);
    EXPECT_EQ(PeriodToSend(values.Fix, p.page->MinFixMinutes()), MaxPeriodMinutes);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(BoundToSend(values.Zone[static_cast<size_t>(k)], k)) << k;
    EXPECT_EQ(values.ObjectNumber, "12ab");
    // A mark tells the change while the fields show it: another value takes it off.
    p.Type("etPeriodgsmM", "20");
    EXPECT_EQ(hint("lbetPeriodgsm"), "");
    EXPECT_NE(p.LabelColour("lbetPeriodgsm"), clRed);
    EXPECT_EQ(hint("lbMinD"), BroughtIntoRangeWords + longitude);

    // Values inside their ranges: nothing is named, no mark.
    TMemIniFile inside("");
    for (const auto& [key, value] : {std::pair{"etPeriodgsmS", "07"},
                                     {"etPeriodgsmH", "00"},
                                     {"etPeriodgsmM", "00"},
                                     {"meMinDG", "180"},
                                     {"meMinDM", "00"},
                                     {"meMinDS", "00,00"}})
        inside.WriteString("formCommon", key, value);
    TCommonPage q;
    EXPECT_TRUE(q.page->LoadSettings(inside, TIniLoad::File).Adjusted.empty());
    for (const char* label : {"lbetPeriodgsm", "lbMinD"}) {
        EXPECT_NE(q.LabelColour(label), clRed) << label;
        EXPECT_EQ(Part<TLabel>(*q.page, label)->Hint(), "") << label;
    }
}

// "current.ini" holds a reporting period of 00:00:07 (the program saved it from a unit that held
// it) while the page shows the duty mode, which greys the period's fields: it comes back as
// 00:00:10, marked and named, the engineer's to be written (before, it came back as 00:00:07 with
// no word, and every write refused it). One the file records as not read stays as it is, not
// read.
TEST(CommonPage, ACurrentIniReportingPeriodOutsideItsRangeIsBroughtInAtStart) {
    for (const bool notRead : {false, true}) {
        SCOPED_TRACE(notRead ? "recorded as not read" : "the engineer's");
        TCommonPage p;
        TMemIniFile current("");
        for (const auto& [key, value] : {std::pair{"etPeriodgsmS", "00"},
                                         {"etPeriodgsmH", "00"},
                                         {"etPeriodgsmM", "07"},
                                         {"btnDontsleep00", "1"}})
            current.WriteString("formCommon", key, value);
        if (notRead)
            current.WriteString("NotRead", "formCommon", "periodgsm");
        const TLoadOutcome start = p.page->LoadSettings(current, TIniLoad::Start);
        ASSERT_TRUE(p.Button("btnDontsleep00")->Down());
        EXPECT_FALSE(p.Enabled("etPeriodgsmM"));
        EXPECT_TRUE(start.Problems.empty());
        const std::string hint = Part<TLabel>(*p.page, "lbetPeriodgsm")->Hint();
        EXPECT_EQ(p.LabelColour("lbetPeriodgsm"), clRed);
        if (notRead) {
            EXPECT_EQ(Fields(p, {"etPeriodgsmS", "etPeriodgsmH", "etPeriodgsmM"}, ":"), "00:00:07");
            EXPECT_TRUE(start.Adjusted.empty());
            EXPECT_NE(hint.find("не прочитано из устройства"), std::string::npos) << hint;
            EXPECT_TRUE(p.page->Values().Unit.NotRead("periodgsm"));
            continue;
        }
        EXPECT_EQ(Fields(p, {"etPeriodgsmS", "etPeriodgsmH", "etPeriodgsmM"}, ":"), "00:00:10");
        ASSERT_EQ(start.Adjusted.size(), 1u);
        EXPECT_EQ(LoadChangeText(start.Adjusted[0]),
                  "Поле \"Период выхода устройства в GPRS (сут:чч:мм)\": значение из файла "
                  "00:00:07 вне допустимого диапазона (от 00:00:10 до 07:00:00 (сут:чч:мм)), "
                  "приведено к 00:00:10");
        EXPECT_EQ(hint, BroughtIntoRangeWords + PeriodRangeText(MinReportingMinutes));
        const TCommonValues values = p.page->Values();
        EXPECT_FALSE(values.Unit.NotRead("periodgsm"));
        EXPECT_EQ(PeriodToSend(values.Reporting, MinReportingMinutes), 10);
    }
}

// An item index a file gives that a list lacks (the fix time limit, a hemisphere) leaves the list
// with nothing chosen, its label red with what the file held, and the load names it; at start
// too, where nothing is held back (the write names the list as not sent). Before, the list kept
// its item (a loaded file) or took its factory item (at start), and the load told the value as
// not taken.
TEST(CommonPage, AFilesItemTheListLacksLeavesTheListUnchosenAndMarked) {
    for (const TIniLoad how : {TIniLoad::File, TIniLoad::Start}) {
        SCOPED_TRACE(how == TIniLoad::File ? "a loaded file" : "current.ini");
        TCommonPage p;
        Part<TComboBox>(*p.page, "cbActivetime")->SetItemIndex(2);
        TMemIniFile file("");
        file.WriteString("formCommon", "cbActivetime", "7");
        file.WriteString("formCommon", "cbSN1", "-1"); // saved with nothing chosen
        file.WriteString("formCommon", "cbSN2", "-3");
        file.WriteString("formCommon", "cbEW1", "1");
        const TLoadOutcome outcome = p.page->LoadSettings(file, how);
        EXPECT_TRUE(outcome.Problems.empty());
        EXPECT_EQ(Part<TComboBox>(*p.page, "cbActivetime")->ItemIndex(), -1);
        EXPECT_EQ(Part<TComboBox>(*p.page, "cbSN2")->ItemIndex(), -1);
        EXPECT_EQ(Part<TComboBox>(*p.page, "cbEW1")->ItemIndex(), 1);
        std::vector<std::string> told;
        for (const TLoadChange& change : outcome.Adjusted)
            told.push_back(LoadChangeText(change));
        EXPECT_EQ(told, (std::vector<std::string>{
                            "Поле \"Максимальное время для GPS фиксации\": в файле пункт 7, а в "
                            "списке пункты от 0 до 3; в списке ничего не выбрано, значение не "
                            "передаётся",
                            "Поле \"Минимальное значение широты зоны\": в файле в списке ничего "
                            "не выбрано (пункт -1); значение не передаётся",
                            "Поле \"Максимальное значение широты зоны\": в файле пункт -3, а в "
                            "списке пункты от 0 до 1; в списке ничего не выбрано, значение не "
                            "передаётся"}));
        EXPECT_EQ(p.LabelColour("lbetActivetime"), clRed);
        EXPECT_EQ(Part<TLabel>(*p.page, "lbetActivetime")->Hint(),
                  "В файле настроек пункт 7: такого значения нет в списке (пункты от 0 до 3); при "
                  "записи значение не передаётся, пока в списке не выбран пункт");
        EXPECT_EQ(p.LabelColour("lbMaxSh"), clRed);
        EXPECT_EQ(Part<TLabel>(*p.page, "lbMinSh")->Hint(),
                  "В файле настроек в списке ничего не выбрано (пункт -1); при записи значение не "
                  "передаётся, пока в списке не выбран пункт");
        EXPECT_NE(p.LabelColour("lbMinD"), clRed);
        EXPECT_FALSE(p.page->Values().Unit.NotRead("activetime"));
        // The marks outlast a connection's end (which clears the outcomes' colours): the lists
        // still send nothing.
        p.page->ClearMarks();
        for (const char* label : {"lbetActivetime", "lbMinSh", "lbMaxSh"}) {
            EXPECT_EQ(p.LabelColour(label), clRed) << label;
            EXPECT_EQ(Part<TLabel>(*p.page, label)->Hint(), NoItemChosenHint) << label;
        }
        // An item chosen takes the mark off.
        Part<TComboBox>(*p.page, "cbActivetime")->SetItemIndex(1);
        Part<TComboBox>(*p.page, "cbActivetime")->OnChange(nullptr);
        EXPECT_NE(p.LabelColour("lbetActivetime"), clRed);
        EXPECT_EQ(Part<TLabel>(*p.page, "lbetActivetime")->Hint(), "");
        EXPECT_EQ(p.LabelColour("lbMaxSh"), clRed);
        // What the program saves of it (-1) is told and marked when it is loaded again.
        TMemIniFile saved("");
        p.page->SaveToIni(saved);
        TCommonPage again;
        const TLoadOutcome reloaded = again.page->LoadSettings(saved, how);
        EXPECT_EQ(reloaded.Adjusted.size(), 2u);
        EXPECT_EQ(again.LabelColour("lbMinSh"), clRed);
        EXPECT_EQ(again.LabelColour("lbMaxSh"), clRed);
        EXPECT_NE(again.LabelColour("lbetActivetime"), clRed);
    }
}

// A mode change brings a fix period shorter than the mode allows to the mode's shortest, whoever
// gave it, the label red with the change as its hint, and the writer gets the raised period; a
// fix period not read stays as it is, not read (before, one that a settings file, "current.ini",
// the unit or an ended connection gave stayed 00:00:05 and was refused at the write).
TEST(CommonPage, AModeChangeBringsAnyFixPeriodToTheModesShortest) {
    const auto fill = [](TMemIniFile& file, bool notRead) {
        for (const auto& [key, value] :
             {std::pair{"etPeriodgpsS", "00"}, {"etPeriodgpsH", "00"}, {"etPeriodgpsM", "05"}})
            file.WriteString("formCommon", key, value);
        if (notRead)
            file.WriteString("NotRead", "formCommon", "periodgps");
    };
    const auto typeFive = [](TCommonPage& p) {
        p.Type("etPeriodgpsS", "00");
        p.Type("etPeriodgpsH", "00");
        p.Type("etPeriodgpsM", "05");
    };
    const struct {
        const char* origin;
        std::function<void(TCommonPage&)> give;
    } cases[] = {
        {"typed", typeFive},
        {"a settings file",
         [&](TCommonPage& p) {
             TMemIniFile file("");
             fill(file, false);
             p.page->LoadSettings(file, TIniLoad::File);
         }},
        {"current.ini",
         [&](TCommonPage& p) {
             TMemIniFile file("");
             fill(file, false);
             p.page->LoadSettings(file, TIniLoad::Start);
         }},
        {"the unit",
         [&](TCommonPage& p) {
             typeFive(p);
             p.page->TakeUnitValue("periodgps", "0005");
         }},
        {"an ended connection",
         [&](TCommonPage& p) {
             typeFive(p);
             p.page->TakeUnitValue("periodgps", "0005");
             p.page->ReleaseUnitValues();
         }},
    };
    const auto fix = [](const TCommonPage& p) {
        return p.Text("etPeriodgpsS") + ":" + p.Text("etPeriodgpsH") + ":" + p.Text("etPeriodgpsM");
    };
    const auto hint = [](const TCommonPage& p) {
        return Part<TLabel>(*p.page, "lbetPeriodgps")->Hint();
    };
    for (const auto& c : cases) {
        TCommonPage p;
        c.give(p);
        ASSERT_EQ(fix(p), "00:00:05") << c.origin; // the duty mode's shortest is one minute
        p.Button("btnDontsleepFF")->SetDown(true);
        p.page->ApplyModeState();
        EXPECT_EQ(fix(p), "00:00:10") << c.origin;
        EXPECT_EQ(p.LabelColour("lbetPeriodgps"), clRed) << c.origin;
        EXPECT_EQ(hint(p), BroughtIntoRangeWords + PeriodRangeText(10)) << c.origin;
        const TCommonValues values = p.page->Values();
        EXPECT_EQ(PeriodToSend(values.Fix, p.page->MinFixMinutes()), 10) << c.origin;
        EXPECT_FALSE(values.Unit.Untouched("periodgps")) << c.origin;
        // The next mode checks the fields as they stand: the raised period stays (the duty mode
        // brought the 00:00:05 given before back).
        p.Button("btnDontsleep00")->SetDown(true);
        p.page->ApplyModeState();
        EXPECT_EQ(fix(p), "00:00:10") << c.origin;
        EXPECT_EQ(PeriodToSend(p.page->Values().Fix, p.page->MinFixMinutes()), 10) << c.origin;
        // The mark tells the change while the field shows it: another value takes it off.
        p.Type("etPeriodgpsM", "20");
        EXPECT_NE(p.LabelColour("lbetPeriodgps"), clRed) << c.origin;
        EXPECT_EQ(hint(p), "") << c.origin;
    }
    // A fix period a settings file records as not read, loaded in the duty mode or in the sleep
    // without fixes: neither raised nor sent.
    for (const bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "loaded asleep" : "loaded awake");
        TCommonPage p;
        if (asleep) {
            p.Button("btnDontsleepFF")->SetDown(true);
            p.page->ApplyModeState();
        }
        TMemIniFile file("");
        fill(file, true);
        p.page->LoadSettings(file, TIniLoad::File);
        p.Button("btnDontsleepFF")->SetDown(true);
        p.page->ApplyModeState();
        EXPECT_EQ(fix(p), "00:00:05");
        EXPECT_TRUE(p.page->Values().Unit.NotRead("periodgps"));
        EXPECT_EQ(p.LabelColour("lbetPeriodgps"), clRed);
        EXPECT_NE(hint(p).find("не прочитано из устройства"), std::string::npos) << hint(p);
    }
}

// A fresh page (its lists with nothing chosen) loading "current.ini" that gives every list an item:
// no list is marked once the load has ended (a field loaded before a list had it marked as empty
// on the way, and the mark stayed over the item the list then took).
TEST(CommonPage, ListsTheLoadGivesAnItemAreNotMarked) {
    pagetest::TCommandHost host;
    auto* page = TCustomForm::Create<TformCommon>(&host);
    TMemIniFile file("");
    file.WriteString("formCommon", "etObjNum", "0123");
    file.WriteString("formCommon", "cbActivetime", "0");
    for (const char* list : {"cbSN1", "cbSN2", "cbEW1", "cbEW2"})
        file.WriteString("formCommon", list, "0");
    const TLoadOutcome outcome = page->LoadSettings(file, TIniLoad::Start);
    EXPECT_TRUE(outcome.Adjusted.empty());
    for (const char* label : {"lbetActivetime", "lbMinSh", "lbMaxSh", "lbMinD", "lbMaxD"}) {
        EXPECT_NE(Part<TLabel>(*page, label)->Font()->Color(), clRed) << label;
        EXPECT_EQ(Part<TLabel>(*page, label)->Hint(), "") << label;
    }
}

// A file saved while a list showed the unit's value it lacks (100 s) holds -1: loaded again while
// the unit holds it, the list shows what the unit holds, which goes back as it is, so the load
// does not tell the list as not sent (it said "значение не передаётся" of a value that went).
TEST(CommonPage, AListLeftShowingTheUnitsValueIsNotToldAsNotSent) {
    TCommonPage p;
    auto* list = Part<TComboBox>(*p.page, "cbActivetime");
    list->SetItemIndex(-1);
    p.page->TakeUnitValue("activetime", "0064");
    TMemIniFile file("");
    p.page->SaveToIni(file);
    ASSERT_EQ(file.ReadString("formCommon", "cbActivetime", ""), "-1");
    const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
    EXPECT_TRUE(outcome.Adjusted.empty()) << LoadChangeText(outcome.Adjusted.front());
    EXPECT_EQ(p.page->Values().Unit.UntouchedRaw("activetime"), "0064");
    EXPECT_EQ(
        Part<TLabel>(*p.page, "lbetActivetime")->Hint().rfind("Устройство хранит 100 секунд", 0),
        0u)
        << Part<TLabel>(*p.page, "lbetActivetime")->Hint();
}

// The fix period the unit holds goes back as held: the unit's own mode does not raise it (before,
// a unit in the sleep without fixes holding 5 minutes showed 00:00:10 "приведено…" and was sent
// "+periodgps000A" untouched); the engineer's mode change does, and the raised value stays under
// his next mode, which checks the fields as they stand (it brought the unit's 00:00:05 back).
TEST(CommonPage, TheUnitsFixPeriodStandsUntilTheEngineerChangesTheMode) {
    TCommonPage p;
    p.host.IsConnected = false; // the mode buttons ask nothing
    const auto fix = [&] {
        return p.Text("etPeriodgpsS") + ":" + p.Text("etPeriodgpsH") + ":" + p.Text("etPeriodgpsM");
    };
    const auto hint = [&] { return Part<TLabel>(*p.page, "lbetPeriodgps")->Hint(); };
    // As a read gives them: the mode, then the fix period held from the unit, then the mode's
    // state.
    p.Button("btnDontsleepFF")->SetDown(true);
    p.page->ApplyModeState(TformCommon::TModeFrom::Unit);
    p.Type("etPeriodgpsS", "00");
    p.Type("etPeriodgpsH", "00");
    p.Type("etPeriodgpsM", "05");
    p.page->TakeUnitValue("periodgps", "0005");
    p.page->ApplyModeState(TformCommon::TModeFrom::Unit);
    EXPECT_EQ(fix(), "00:00:05");
    EXPECT_NE(hint().rfind(BroughtIntoRangeWords, 0), 0u) << hint();
    EXPECT_EQ(p.page->Values().Unit.UntouchedRaw("periodgps"), "0005");
    p.page->MarkRanges();
    EXPECT_EQ(hint(), OutOfRangeWords + PeriodRangeText(10));

    p.Button("btnDontsleep00")->Click(); // the duty mode allows it
    EXPECT_EQ(fix(), "00:00:05");
    EXPECT_EQ(p.page->Values().Unit.UntouchedRaw("periodgps"), "0005");
    p.Button("btnDontsleepFF")->Click();
    EXPECT_EQ(fix(), "00:00:10");
    EXPECT_EQ(p.LabelColour("lbetPeriodgps"), clRed);
    EXPECT_EQ(hint(), BroughtIntoRangeWords + PeriodRangeText(10));
    EXPECT_FALSE(p.page->Values().Unit.Untouched("periodgps"));
    p.Button("btnDontsleep00")->Click();
    EXPECT_EQ(fix(), "00:00:10");
    EXPECT_FALSE(p.page->Values().Unit.Untouched("periodgps"));
    EXPECT_EQ(PeriodToSend(p.page->Values().Fix, p.page->MinFixMinutes()), 10);
}

// The fix period the engineer gives follows the mode in force, field and hint: a settings file's
// is checked against the file's mode, then against the mode on the buttons, which the load names
// when it raises it (it named only the values its own mode changed), and comes back as the file
// gave it once the engineer takes the file's mode (before, the file's mode taken on "Да" left
// 00:00:10 and the old mode's hint, and sent them). "current.ini" whose fix period a mode raised
// keeps the raised value under the unit's mode read at the connect: the fields as they stand.
TEST(CommonPage, TheEngineersFixPeriodFollowsTheModeInForce) {
    const auto fileOf = [](const char* mode, TMemIniFile& file) {
        for (const char* button : {"btnDontsleep00", "btnDontsleep0F", "btnDontsleepFF"})
            file.WriteString("formCommon", button, std::string(button) == mode ? "1" : "0");
        for (const auto& [key, value] :
             {std::pair{"etPeriodgpsS", "00"}, {"etPeriodgpsH", "00"}, {"etPeriodgpsM", "05"}})
            file.WriteString("formCommon", key, value);
    };
    const auto fix = [](const TCommonPage& p) {
        return p.Text("etPeriodgpsS") + ":" + p.Text("etPeriodgpsH") + ":" + p.Text("etPeriodgpsM");
    };
    const auto hint = [](const TCommonPage& p) {
        return Part<TLabel>(*p.page, "lbetPeriodgps")->Hint();
    };
    const auto toldFix = [](const TLoadOutcome& outcome) {
        return std::any_of(outcome.Adjusted.begin(), outcome.Adjusted.end(),
                           [](const TLoadChange& c) { return c.Control == "etPeriodgpsS"; });
    };
    // A file of the duty mode loaded while the unit sleeps without fixes.
    for (const TModalResult answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer == mrYes ? "the file's mode taken" : "the unit's mode kept");
        TCommonPage p;
        p.Button("btnDontsleepFF")->SetDown(true);
        p.page->ApplyModeState(TformCommon::TModeFrom::Unit);
        TMemIniFile file("");
        fileOf("btnDontsleep00", file);
        const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
        const auto told =
            std::find_if(outcome.Adjusted.begin(), outcome.Adjusted.end(),
                         [](const TLoadChange& c) { return c.Control == "etPeriodgpsS"; });
        ASSERT_NE(told, outcome.Adjusted.end());
        EXPECT_EQ(LoadChangeText(*told),
                  "Поле \"Период фиксации координат (сут:чч:мм)\": значение из файла 00:00:05 вне "
                  "допустимого диапазона (от 00:00:10 до 07:00:00 (сут:чч:мм)), приведено к "
                  "00:00:10");
        EXPECT_TRUE(p.Button("btnDontsleepFF")->Down());
        EXPECT_EQ(fix(p), "00:00:10");
        EXPECT_EQ(hint(p), BroughtIntoRangeWords + PeriodRangeText(10));
        ASSERT_EQ(AnswerFileMode(p, answer).size(), 1u);
        if (answer == mrYes) {
            EXPECT_TRUE(p.Button("btnDontsleep00")->Down());
            EXPECT_EQ(p.host.Codes, std::vector<uint8_t>{cmdSetSleepMode});
            EXPECT_EQ(fix(p), "00:00:05");
            EXPECT_NE(p.LabelColour("lbetPeriodgps"), clRed);
            EXPECT_EQ(hint(p), "");
            EXPECT_EQ(PeriodToSend(p.page->Values().Fix, p.page->MinFixMinutes()), 5);
        } else {
            EXPECT_TRUE(p.Button("btnDontsleepFF")->Down());
            EXPECT_EQ(fix(p), "00:00:10");
            EXPECT_EQ(hint(p), BroughtIntoRangeWords + PeriodRangeText(10));
            EXPECT_EQ(PeriodToSend(p.page->Values().Fix, p.page->MinFixMinutes()), 10);
        }
    }
    // "current.ini" of the one mode, the unit's mode the other, read at the connect.
    const struct {
        const char* fileMode;
        const char* unitMode;
        const char* atStart;
        const char* connected;
        int minimum; // of the unit's mode
    } starts[] = {
        {"btnDontsleepFF", "btnDontsleep00", "00:00:10", "00:00:10", 1},
        {"btnDontsleep00", "btnDontsleepFF", "00:00:05", "00:00:10", 10},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.fileMode);
        TCommonPage p;
        p.host.IsConnected = false;
        TMemIniFile file("");
        fileOf(s.fileMode, file);
        const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::Start);
        EXPECT_EQ(toldFix(outcome), std::string(s.atStart) == "00:00:10");
        EXPECT_EQ(fix(p), s.atStart);
        p.host.IsConnected = true;
        p.Button(s.unitMode)->SetDown(true);
        p.page->ApplyModeState(TformCommon::TModeFrom::Unit);
        EXPECT_EQ(fix(p), s.connected);
        // Raised at start or at the connect, by a sleep without fixes: its mark names that range.
        EXPECT_EQ(hint(p), BroughtIntoRangeWords + PeriodRangeText(10));
        EXPECT_EQ(p.LabelColour("lbetPeriodgps"), clRed);
        EXPECT_EQ(PeriodToSend(p.page->Values().Fix, s.minimum), 10);
    }
}

// A file of the sleep with fixes, anti-theft off and the guard zone on, loaded while the unit
// runs the same mode with anti-theft on: the unit's switch stays and unticks the zone; "Да"
// takes the file's switch and with it the file's zone (before, the zone stayed unticked and the
// next write turned it off at the unit); "Нет" keeps the unit's state, the zone unticked.
TEST(CommonPage, TheFilesZoneSwitchComesBackWithItsAntiTheftState) {
    for (const TModalResult answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer == mrYes ? "the file's state taken" : "the unit's state kept");
        TCommonPage p;
        Part<TControl>(*p.page, "FrGroupBox5")->SetVisible(true);
        p.Button("btnDontsleep0F")->SetDown(true);
        p.Button("btnWakeFr")->SetDown(true);
        p.page->ApplyModeState(TformCommon::TModeFrom::Unit);
        ASSERT_FALSE(p.Enabled("FrGroupBox3"));
        TMemIniFile file("");
        for (const auto& [key, value] : {std::pair{"btnDontsleep00", "0"},
                                         {"btnDontsleep0F", "1"},
                                         {"btnDontsleepFF", "0"},
                                         {"btnWakeFr", "0"},
                                         {"cbOhr", "1"}})
            file.WriteString("formCommon", key, value);
        p.page->LoadSettings(file, TIniLoad::File);
        EXPECT_TRUE(p.Button("btnWakeFr")->Down());
        EXPECT_FALSE(Part<TCheckBox>(*p.page, "cbOhr")->Checked());
        ASSERT_EQ(AnswerFileMode(p, answer).size(), 1u);
        const bool taken = answer == mrYes;
        EXPECT_EQ(p.Button("btnWakeFr")->Down(), !taken);
        EXPECT_EQ(p.Enabled("FrGroupBox3"), taken);
        EXPECT_EQ(Part<TCheckBox>(*p.page, "cbOhr")->Checked(), taken);
        EXPECT_EQ(p.page->Values().ZoneOn, taken);
        EXPECT_EQ(p.host.Codes,
                  taken ? std::vector<uint8_t>{cmdSetAntiTheft} : std::vector<uint8_t>{});
    }
}

// The page's factory values take every mark of the values shown before: a reporting period a
// file's value was brought to (00:00:10, which reads as the factory value does), the unit's fix
// period and zone bound outside their ranges. Before, the three labels stayed red with their
// hints over the factory values.
TEST(CommonPage, TheFactoryValuesTakeTheMarksOfTheValuesShownBefore) {
    TCommonPage p;
    p.host.IsConnected = false;
    TMemIniFile file("");
    for (const auto& [key, value] :
         {std::pair{"etPeriodgsmS", "00"}, {"etPeriodgsmH", "00"}, {"etPeriodgsmM", "07"}})
        file.WriteString("formCommon", key, value);
    p.page->LoadSettings(file, TIniLoad::File);
    // As a read gives them: the unit's mode, then its fix period and zone.
    p.Button("btnDontsleep0F")->SetDown(true);
    p.Button("btnWakeFr")->SetDown(false);
    p.page->ApplyModeState(TformCommon::TModeFrom::Unit);
    p.Type("etPeriodgpsS", "08");
    p.page->TakeUnitValue("periodgps", "2D00");
    p.Type("meMinDG", "181");
    p.page->TakeUnitValue("zone", std::nullopt);
    p.page->MarkRanges();
    const char* const labels[] = {"lbetPeriodgsm", "lbetPeriodgps", "lbMinD"};
    for (const char* label : labels)
        ASSERT_EQ(p.LabelColour(label), clRed) << label;
    ASSERT_EQ(Part<TLabel>(*p.page, "lbetPeriodgsm")->Hint(),
              BroughtIntoRangeWords + PeriodRangeText(MinReportingMinutes));

    p.page->SetDefaults();
    p.page->FollowHeldValues();
    EXPECT_EQ(Fields(p, {"etPeriodgsmS", "etPeriodgsmH", "etPeriodgsmM"}, ":"), "00:00:10");
    EXPECT_EQ(Fields(p, {"etPeriodgpsS", "etPeriodgpsH", "etPeriodgpsM"}, ":"), "00:00:10");
    EXPECT_EQ(p.Text("meMinDG"), "000");
    for (const char* label : labels) {
        EXPECT_NE(p.LabelColour(label), clRed) << label;
        EXPECT_EQ(Part<TLabel>(*p.page, label)->Hint(), "") << label;
    }
}

TEST(CommonPage, ModeButtonsAntiTheftAndZoneFormOneState) {
    TCommonPage p;
    p.host.IsConnected = false;
    // Duty: no anti-theft, no zone, no reporting period.
    EXPECT_FALSE(p.Enabled("btnWakeFr"));
    EXPECT_FALSE(p.Enabled("FrGroupBox3"));
    EXPECT_FALSE(p.Enabled("etPeriodgsmM"));
    EXPECT_FALSE(p.Enabled("lbetPeriodgsm"));
    // Sleep with constant fixing and anti-theft on: the zone stays off.
    p.Button("btnDontsleep0F")->Click();
    EXPECT_TRUE(p.Enabled("btnWakeFr"));
    EXPECT_TRUE(p.Button("btnWakeFr")->Down());
    EXPECT_FALSE(p.Enabled("FrGroupBox3"));
    EXPECT_TRUE(p.Enabled("etPeriodgsmM"));
    EXPECT_EQ(p.page->MinFixMinutes(), 1);
    // Anti-theft off: the zone may be set.
    p.Button("btnWakeFr")->SetDown(false);
    p.page->ApplyWakeState();
    EXPECT_TRUE(p.Enabled("FrGroupBox3"));
    Part<TCheckBox>(*p.page, "cbOhr")->SetChecked(true);
    // Sleep without constant fixing: the zone goes off and is switched off.
    p.Button("btnDontsleepFF")->Click();
    EXPECT_FALSE(p.Enabled("FrGroupBox3"));
    EXPECT_FALSE(Part<TCheckBox>(*p.page, "cbOhr")->Checked());
    EXPECT_EQ(p.page->MinFixMinutes(), 10);
    EXPECT_TRUE(p.host.Codes.empty()); // nothing is sent while not connected
}

TEST(CommonPage, DeepSleepIsSentOnlyAfterThreeYeses) {
    struct TCase {
        std::vector<TModalResult> answers;
        bool sent;
    };
    const std::vector<TCase> cases = {
        {{mrYes, mrOk, mrYes}, true}, {{mrNo}, false},
        {{mrCancel}, false},          {{mrYes, mrCancel}, false},
        {{mrYes, mrOk, mrNo}, false},
    };
    for (const TCase& c : cases) {
        TCommonPage p;
        p.Type("etPeriodgsmS", "01");
        p.Type("etPeriodgsmH", "02");
        p.Type("etPeriodgsmM", "30");
        std::vector<std::string> asked;
        size_t next = 0;
        const TMessageDlgHook previous = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
            asked.push_back(r.Text);
            return next < c.answers.size() ? c.answers[next++] : mrCancel;
        });
        p.Button("btnDontsleepFF")->Click();
        SetMessageDlgHook(previous);
        EXPECT_EQ(asked.size(), c.answers.size());
        if (c.sent) {
            EXPECT_EQ(asked, (std::vector<std::string>{
                                 "Вы уверены, что хотите перевести устройство в спящий режим?",
                                 "ВНИМАНИЕ! Устройство не будет доступно в течение 1 сут. 2 "
                                 "час. 30 мин. !",
                                 "Точно?"}));
            EXPECT_EQ(p.host.Codes, std::vector<uint8_t>{cmdSetSleepMode});
            EXPECT_TRUE(p.Button("btnDontsleepFF")->Down());
        } else {
            EXPECT_TRUE(p.host.Codes.empty());
            EXPECT_TRUE(p.Button("btnDontsleep00")->Down()) << "the duty mode comes back";
            EXPECT_FALSE(p.Button("btnDontsleepFF")->Down());
        }
        EXPECT_TRUE(p.Enabled("btnDontsleep00"));
        EXPECT_TRUE(p.Enabled("btnDontsleepFF"));
    }
    // The other modes, and leaving the deep sleep, are sent without a question; the flag reset
    // whitens the flags at once.
    TCommonPage p;
    apptest::Messages().clear();
    p.Button("btnDontsleep0F")->Click();
    p.Button("btnWakeFr")->Click();
    Part<TShape>(*p.page, "shs1")->Brush()->SetColor(clLime);
    Part<TControl>(*p.page, "btnRST")->Click();
    EXPECT_EQ(p.host.Codes,
              (std::vector<uint8_t>{cmdSetSleepMode, cmdSetAntiTheft, cmdResetFlags}));
    EXPECT_EQ(Part<TShape>(*p.page, "shs1")->Brush()->Color(), clWhite);
    EXPECT_TRUE(apptest::Messages().empty());
}

// ---- through a connection ----------------------------------------------------------------------

class CommonPageLink : public ::testing::TestWithParam<TLinkKind> {
protected:
    CommonPageLink() : connection(GetParam(), {p.page}) {}
    void SetUnit() {
        TUnitSim& sim = connection.Sim();
        sim.SetValue("dontsleep", "0F");
        sim.SetValue("wakefr", "FF");
        sim.SetValue("object", "0123");
        sim.SetValue("periodgsm", "05DE");
        sim.SetValue("periodgps", "0001");
        sim.SetValue("activetime", "0258");
        // 59 30' 30,00" N .. 60 N, 30 E .. 31 15' 7,41" W, switched on.
        sim.SetValue("zone", "2359399023C3460011E1A30092914D1E00");
        sim.SetValue("dzonesleep", "00");
        sim.SetValue("zact", "40");
        sim.SetValue("zren", "00");
        sim.SetValue("flagact", "00");
        sim.SetValue("flagren", "40");
        sim.SetValue("MFLAG", "1000");
    }
    TCommonPage p;
    pagetest::TPageConnection connection;
};

TEST_P(CommonPageLink, ReadFillsThePage) {
    SetUnit();
    connection.Read(*p.page);
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"etObjNum", "123"},    {"etPeriodgsmS", "01"}, {"etPeriodgsmH", "01"},
        {"etPeriodgsmM", "02"}, {"etPeriodgpsM", "01"}, {"meMinShG", "59"},
        {"meMinShM", "30"},     {"meMinShS", "30,00"},  {"meMaxShG", "60"},
        {"meMinDG", "030"},     {"meMaxDG", "031"},     {"meMaxDM", "15"},
        {"meMaxDS", "07,41"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(p.Text(name), text) << name;
    EXPECT_TRUE(p.Button("btnDontsleep0F")->Down());
    EXPECT_FALSE(p.Button("btnWakeFr")->Down());
    EXPECT_EQ(Part<TComboBox>(*p.page, "cbActivetime")->ItemIndex(), 2);
    EXPECT_EQ(Part<TComboBox>(*p.page, "cbEW2")->ItemIndex(), 1);
    EXPECT_TRUE(Part<TCheckBox>(*p.page, "cbOhr")->Checked());
    EXPECT_TRUE(Part<TRadioButton>(*p.page, "rbDZ2")->Checked());
    EXPECT_TRUE(Part<TCheckBox>(*p.page, "cbHS1")->Checked());
    EXPECT_TRUE(Part<TCheckBox>(*p.page, "cbFV1")->Checked());
    EXPECT_FALSE(Part<TCheckBox>(*p.page, "cbFS1")->Checked());
    EXPECT_EQ(Part<TShape>(*p.page, "shs1")->Brush()->Color(), clLime);
    EXPECT_EQ(Part<TShape>(*p.page, "shv1")->Brush()->Color(), clWhite);
    // The mode read brought the page's state along: sleep with fixing, anti-theft off.
    EXPECT_TRUE(p.Enabled("FrGroupBox3"));
    EXPECT_TRUE(p.Enabled("btnWakeFr"));
    for (const char* label : {"lbetObjNum", "lbetPeriodgsm", "lbetPeriodgps", "lbetActivetime",
                              "lbOhr", "lbMinSh", "lbMaxD", "lbDZ1", "lbSrab", "lbVost2"})
        EXPECT_EQ(p.LabelColour(label), clBlue) << label;
    pagetest::SnapshotPage(
        *p.page, GetParam() == lkCable ? "page-common-read" : "page-common-read-modem", 840, 560);
}

TEST_P(CommonPageLink, TheModeReadPressesItsButtonAndBringsItsState) {
    SetUnit();
    struct TCase {
        const char* reply;
        const char* pressed;
        bool zoneRead;
        int minFix;
    };
    for (const TCase& c :
         {TCase{"00", "btnDontsleep00", false, 1}, TCase{"FF", "btnDontsleepFF", false, 10},
          TCase{"0F", "btnDontsleep0F", true, 1}}) {
        connection.Sim().SetValue("dontsleep", c.reply);
        connection.Sim().ClearRecords();
        connection.Read(*p.page);
        EXPECT_TRUE(p.Button(c.pressed)->Down()) << c.reply;
        EXPECT_EQ(p.page->MinFixMinutes(), c.minFix) << c.reply;
        EXPECT_EQ(p.Enabled("FrGroupBox3"), c.zoneRead) << c.reply;
        const std::vector<std::string> lines = connection.Lines();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "+zone") != lines.end(), c.zoneRead)
            << c.reply;
    }
}

TEST_P(CommonPageLink, FailedReadMarksRedAndKeepsTheField) {
    SetUnit();
    connection.Refuse("periodgsm");
    connection.Read(*p.page);
    EXPECT_EQ(p.LabelColour("lbetPeriodgsm"), clRed);
    EXPECT_EQ(p.LabelColour("lbetPeriodgps"), clBlue);
    // The field keeps what the read's preparation left: its factory value.
    EXPECT_EQ(p.Text("etPeriodgsmM"), "10");
}

TEST_P(CommonPageLink, WriteSendsThePageButNotTheMode) {
    SetUnit();
    connection.Read(*p.page);
    p.Type("etObjNum", "0077");
    p.Type("meMinShS", "30,50");
    Part<TComboBox>(*p.page, "cbActivetime")->SetItemIndex(-1);
    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    EXPECT_EQ(
        connection.Lines(),
        (std::vector<std::string>{"+object0077", "+periodgsm05DE", "+periodgps0001",
                                  "+zone23593CD123C3460011E1A30092914D1E00", "+dzonesleep00",
                                  "+wakefrFF", "+zact40", "+zren00", "+flagact00", "+flagren40"}));
    // No fix time limit chosen: nothing sent for it, and its label says so.
    EXPECT_EQ(p.LabelColour("lbetActivetime"), clRed);
    EXPECT_EQ(p.LabelColour("lbetObjNum"), clBlue);
    EXPECT_EQ(p.LabelColour("lbMinSh"), clBlue);
}

// A period still being typed in when "Записать страницу" is clicked goes to the unit as typed
// (brought into its range as leaving it would).
TEST_P(CommonPageLink, WhatIsTypedReachesTheUnitWithoutLeavingTheField) {
    SetUnit();
    connection.Read(*p.page);
    ASSERT_EQ(p.Text("etPeriodgpsM"), "01");
    ShowForTyping(p);
    auto* hours = Part<TCustomMaskEdit>(*p.page, "etPeriodgpsH");
    pagetest::EnterField(hours, pagetest::TEntry::DoubleClick);
    pagetest::TypeDigits(hours, "12");
    auto* days = Part<TCustomMaskEdit>(*p.page, "etPeriodgsmS");
    pagetest::EnterField(days, pagetest::TEntry::CtrlA);
    pagetest::TypeDigits(days, "9");
    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    const std::vector<std::string> lines = connection.Lines();
    // 00:12:01 is 721 minutes; 09 days are brought down to 7 days, 10080 minutes.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+periodgps02D1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+periodgsm2760"), lines.end());
    EXPECT_EQ(p.Text("etPeriodgpsH"), "12");
    EXPECT_EQ(p.Text("etPeriodgsmS"), "07");
    EXPECT_EQ(p.LabelColour("lbetPeriodgps"), clBlue);
}

// Values the unit holds outside the page's ranges, a zone with a longitude of 181 and a fix
// period of eight days, are shown as the unit gave them with the range marked, and stay so (and
// go back exactly) when a settings file that gives them as they are is loaded.
TEST_P(CommonPageLink, TheUnitsValuesOutsideTheRangesAreMarkedAndOutlastAFile) {
    SetUnit();
    const std::string zone = "A38052B9238052BF6BF53F070000000100";
    connection.Sim().SetValue("zone", zone);
    connection.Sim().SetValue("periodgps", "2D00");
    connection.Read(*p.page);
    ASSERT_EQ(p.Text("meMinDG"), "181");
    ASSERT_EQ(p.Text("etPeriodgpsS"), "08");
    const auto expectMarked = [&](const char* label, const std::string& range) {
        EXPECT_EQ(p.LabelColour(label), clRed) << label;
        EXPECT_EQ(Part<TLabel>(*p.page, label)->Hint(), OutOfRangeWords + range) << label;
    };
    const auto expectMarks = [&] {
        expectMarked("lbMinD", "градусы от 0 до 180, минуты от 0 до 59, секунды от 0 до 59,99");
        expectMarked("lbetPeriodgps", PeriodRangeText(p.page->MinFixMinutes()));
        for (const char* label : {"lbMinSh", "lbMaxSh", "lbMaxD", "lbOhr"})
            EXPECT_EQ(p.LabelColour(label), clBlue) << label;
    };
    expectMarks();

    TMemIniFile file("");
    p.page->SaveToIni(file);
    file.WriteString("formCommon", "etObjNum", "0321");
    const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
    EXPECT_TRUE(outcome.Problems.empty()) << ToldLines(outcome).front();
    EXPECT_EQ(p.Text("meMinDG"), "181");
    EXPECT_EQ(p.Text("etPeriodgpsS"), "08");
    expectMarks();

    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    const std::vector<std::string> lines = connection.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+zone" + zone), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+periodgps2D00"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+object0321"), lines.end());
    expectMarks();
}

// A fix time limit the unit holds that the list does not offer (100 s, or a bare "00", which no
// item's code holds) leaves no item chosen: the label says what the unit holds (before, it was
// blue with no hint, as if read well), the value goes back unchanged, and an item the engineer
// chooses takes the mark off and goes instead.
TEST_P(CommonPageLink, AFixTimeLimitTheListLacksIsMarkedAndGoesBackUnchanged) {
    for (const auto& [held, words] : {std::pair{"0064", "100 секунд"}, std::pair{"00", "0 секунд"}})
        ASSERT_NO_FATAL_FAILURE(
            pagetest::CheckUnlistedValue(connection, *p.page,
                                         {"activetime", held, "cbActivetime", "lbetActivetime",
                                          pagetest::FixTimeNotListed(words), "FFFF"}));
}

// A unit in the sleep without fixes holding a fix period of 5 minutes: the read shows it as held,
// marked as outside the mode's range, and a write sends it back as held (before, the read raised
// it to 00:00:10, "приведено…", and the write sent "+periodgps000A" the engineer never typed).
TEST_P(CommonPageLink, AFixPeriodBelowTheModesShortestGoesBackAsTheUnitHoldsIt) {
    SetUnit();
    connection.Sim().SetValue("dontsleep", "FF");
    connection.Sim().SetValue("periodgps", "0005");
    connection.Read(*p.page);
    ASSERT_TRUE(p.Button("btnDontsleepFF")->Down());
    EXPECT_EQ(p.Text("etPeriodgpsM"), "05");
    EXPECT_EQ(p.LabelColour("lbetPeriodgps"), clRed);
    EXPECT_EQ(Part<TLabel>(*p.page, "lbetPeriodgps")->Hint(),
              OutOfRangeWords + PeriodRangeText(10));
    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    const std::vector<std::string> lines = connection.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+periodgps0005"), lines.end());
    EXPECT_EQ(connection.Sim().Value("periodgps"), "0005");
    EXPECT_EQ(p.Text("etPeriodgpsM"), "05");
}

TEST_P(CommonPageLink, DutyModeReleasesAntiTheft) {
    SetUnit();
    connection.Sim().SetValue("wakefr", "00");
    connection.Read(*p.page);
    ASSERT_TRUE(p.Button("btnWakeFr")->Down());
    connection.Sim().ClearRecords();
    p.Button("btnDontsleep00")->SetDown(true);
    connection.Command(&TController::ApplySleepMode);
    EXPECT_EQ(connection.Lines(), (std::vector<std::string>{"+dontsleep00", "+wakefrFF"}));
    EXPECT_FALSE(p.Button("btnWakeFr")->Down());
    EXPECT_EQ(connection.Sim().Value("wakefr"), "FF");
}

TEST_P(CommonPageLink, AntiTheftAndFlagResetCommandsReachTheUnit) {
    SetUnit();
    connection.Read(*p.page); // sleep with fixing, anti-theft off, the zone on
    p.Button("btnWakeFr")->SetDown(true);
    connection.Sim().ClearRecords();
    connection.Command(&TController::ApplyAntiTheft);
    connection.Command(&TController::ResetEventFlags);
    EXPECT_EQ(connection.Lines(),
              (std::vector<std::string>{"+zone2359399023C3460011E1A30092914D1E00", "+wakefr00",
                                        "+mflag"}));
    EXPECT_EQ(connection.Sim().Value("wakefr"), "00");
    EXPECT_EQ(p.LabelColour("lbOhr"), clBlue);
}

INSTANTIATE_TEST_SUITE_P(Links, CommonPageLink, ::testing::Values(lkCable, lkModem));

} // namespace
