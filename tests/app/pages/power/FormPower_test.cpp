// The power page as a window: the threshold between its track bar, edit and chart line, the
// engine state, the alternative periods, the supply-voltage chart fed reading by reading on an
// injected clock, a threshold the unit holds outside the track bar's range, and the page read and
// written through a connection's controller against quorvan4-unitsim.

#include "app/pages/power/FormPower.h"

#include "app/controller/PageExchange.h"
#include "app/pages/RangeMark.h"
#include "app/pages/common/CommonFields.h"
#include "app/pages/power/PowerFields.h"
#include "platform/rtl/Format.h"

#include "chart/control/Chart.h"
#include "chart/series/LineSeries.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Threads.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/TrackBar.h"
#include "tests/app/support/PageConnection.h"
#include "tests/app/support/PageTestSupport.h"
#include "tests/app/support/PageTyping.h"
#include "tests/app/support/ResidentMemory.h"
#include "tests/app/support/UnlistedListValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using pagetest::Part;

constexpr double kSecond = 1.0 / 86400;
constexpr double kMillisecond = kSecond / 1000;

struct TPowerPage {
    // `defaults`: the factory values, as a read all's prepare gives them; else the page as its
    // form makes it, as the program starts.
    explicit TPowerPage(bool defaults = true) {
        page = TCustomForm::Create<TformPower>(nullptr);
        page->SetClock([this] { return now; });
        if (defaults)
            page->SetDefaults();
    }
    ~TPowerPage() { page->Free(); }
    std::string Text(const char* name) const { return Part<TCustomEdit>(*page, name)->GetText(); }
    void Type(const char* name, const std::string& text) const {
        Part<TCustomEdit>(*page, name)->SetText(text);
    }
    TTrackBar* Bar() const { return Part<TTrackBar>(*page, "TrackBar1"); }
    TChartAxis* Bottom() const { return page->Chart()->BottomAxis(); }
    // The threshold line's two points as "x0 y0 x1 y1" relative to the window.
    void ExpectThresholdLine(double volts) const {
        TLineSeries* line = page->ThresholdSeries();
        ASSERT_EQ(line->Count(), 2);
        EXPECT_DOUBLE_EQ(line->XValues()->ValueAt(0), Bottom()->Minimum());
        EXPECT_DOUBLE_EQ(line->XValues()->ValueAt(1), Bottom()->Maximum());
        EXPECT_DOUBLE_EQ(line->YValues()->ValueAt(0), volts);
        EXPECT_DOUBLE_EQ(line->YValues()->ValueAt(1), volts);
    }
    TDateTime now = EncodeDateTime(2024, 3, 15, 10, 22, 5, 400);
    TformPower* page = nullptr;
};

// The track bar moves the edit, the line and the engine state: the supply shown against the
// threshold shown, whether the unit holds it yet or not. The threshold's label is blue only while
// the edit shows what the unit holds.
TEST(PowerPage, TrackBarMovesTheEditTheLineAndTheEngineState) {
    TPowerPage p;
    // Defaults: the bar at its bottom, 10,00 V.
    EXPECT_EQ(p.Bar()->Position(), 2500);
    EXPECT_EQ(p.Text("meEdgeign"), "10,00");
    p.ExpectThresholdLine(10);
    const auto engine = [&] {
        return std::string(Part<TControl>(*p.page, "imEngineOn")->Visible() ? "on " : "") +
               (Part<TControl>(*p.page, "imEngineOff")->Visible() ? "off " : "") +
               Part<TLabel>(*p.page, "Label6")->Caption();
    };
    auto* label = Part<TLabel>(*p.page, "lbetEdgeign");

    p.page->PrepareRead(); // the factory value was the operator's; a read shows the unit's
    p.page->ShowSupply(2400);
    label->Font()->SetColor(clBlue); // the read's outcome, queued before the value
    p.page->ShowUnitThreshold(2500);
    EXPECT_EQ(p.Text("meEdgeign"), "25,00");
    p.ExpectThresholdLine(25);
    EXPECT_EQ(engine(), "off Двигатель выключен"); // 24,00 V against 25,00 V
    EXPECT_EQ(label->Font()->Color(), clBlue);

    // The bar moved to 1200: 23,00 V shown and drawn, below the supply of 24 V, while the unit
    // still holds 25,00 V.
    p.Bar()->SetPosition(1200);
    EXPECT_EQ(p.Text("meEdgeign"), "23,00");
    p.ExpectThresholdLine(23);
    EXPECT_EQ(engine(), "on Двигатель включен");
    EXPECT_EQ(label->Font()->Color(), clWindowText);
    // The next poll reads the unit's 25,00 again: the operator's threshold stays, unmarked, and
    // so does the engine state it gives.
    label->Font()->SetColor(clBlue);
    p.page->ShowUnitThreshold(2500);
    EXPECT_EQ(p.Text("meEdgeign"), "23,00");
    EXPECT_EQ(label->Font()->Color(), clWindowText);
    EXPECT_EQ(p.page->Values().Threshold, "23,00");
    EXPECT_EQ(engine(), "on Двигатель включен");
    // Once the unit holds it, the label may be blue again.
    label->Font()->SetColor(clBlue);
    p.page->ShowUnitThreshold(2300);
    EXPECT_EQ(label->Font()->Color(), clBlue);
    EXPECT_EQ(engine(), "on Двигатель включен");
    p.page->ShowSupply(2250);
    EXPECT_EQ(engine(), "off Двигатель выключен");

    p.page->SetDefaults();
    EXPECT_EQ(p.Bar()->Position(), 2500);
    EXPECT_EQ(p.Text("meEdgeign"), "10,00");
    EXPECT_EQ(engine(), "on Двигатель включен");
}

// "Настройки по умолчанию" gives 10,00 V whatever threshold was shown, also when the bar already
// stands at its bottom (a unit's threshold below 10 V, the factory threshold shown before, a
// threshold kept from a unit now disconnected): shown, drawn and written.
TEST(PowerPage, DefaultsGiveTenVoltsWhenTheBarIsAlreadyAtItsBottom) {
    const struct {
        const char* what;
        bool defaultsFirst; // the operator's factory threshold shown before the unit's came
        int unit;
        bool disconnect;
    } cases[] = {
        {"unit below the bar", false, 900, false},
        {"unit below the bar, disconnected", false, 900, true},
        {"factory shown, unit at 20 V", true, 2000, false},
        {"factory shown, unit at 30 V", true, 3000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPowerPage p(c.defaultsFirst);
        if (!c.defaultsFirst)
            p.page->PrepareRead();
        p.page->ShowUnitThreshold(c.unit);
        ASSERT_EQ(p.Bar()->Position(), 2500);
        if (c.disconnect)
            p.page->ReleaseUnitValues();
        p.page->SetDefaults();
        EXPECT_EQ(p.Text("meEdgeign"), "10,00");
        p.ExpectThresholdLine(10);
        EXPECT_EQ(p.page->Values().Threshold, "10,00");
    }
}

// The time axis labels each second with its date above its time, day, month and year as
// "dd:mm:yy", the time as "hh:mm:ss": the month and the minutes are told apart by their place.
TEST(PowerPage, TheTimeAxisLabelsTheDateAboveTheTime) {
    TPowerPage p;
    const struct {
        TDateTime now;
        const char* first;
        const char* last;
    } cases[] = {
        {EncodeDateTime(2024, 3, 15, 10, 22, 5, 400), "15:03:24\r10:22:04", "15:03:24\r10:22:05"},
        // Midnight between the two ends of the window: each end has its own date.
        {EncodeDateTime(2026, 1, 1, 0, 0, 0, 0), "31:12:25\r23:59:59", "01:01:26\r00:00:00"},
    };
    for (const auto& c : cases) {
        p.now = c.now;
        p.page->ShowSupply(1200);
        // As a drawing starts: the axis takes its labels as dates from the voltage series.
        ASSERT_TRUE(p.Bottom()->IsDateTime());
        p.Bottom()->CheckDateTime();
        EXPECT_EQ(p.Bottom()->LabelValueText(p.Bottom()->Minimum()), c.first);
        EXPECT_EQ(p.Bottom()->LabelValueText(p.Bottom()->Maximum()), c.last);
    }
}

// The engine's two pictures are drawn: whichever the engine state shows stands in its group.
TEST(PowerPage, TheEnginePicturesAreDrawn) {
    TPowerPage p;
    p.page->SetBounds(0, 0, 660, 580);
    p.page->Show();
    p.page->ShowUnitThreshold(1000);
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "stopped");
        p.page->ShowSupply(running ? 1400 : 900);
        Application->ProcessMessages();
        auto* shown = Part<TImage>(*p.page, running ? "imEngineOn" : "imEngineOff");
        ASSERT_TRUE(shown->Visible());
        EXPECT_EQ(shown->Picture()->Width(), 32);
        EXPECT_EQ(shown->Picture()->Height(), 32);
        const QImage group = Part<TWinControl>(*p.page, "GroupBox2")->Handle()->grab().toImage();
        const QRgb ground = group.pixel(shown->Left() - 2, shown->Top());
        int drawn = 0;
        for (int y = shown->Top(); y < shown->Top() + 32; ++y)
            for (int x = shown->Left(); x < shown->Left() + 32; ++x)
                drawn += group.pixel(x, y) != ground;
        EXPECT_GT(drawn, 200);
        // Its ground is transparent: the corner shows the group's own colour.
        EXPECT_EQ(group.pixel(shown->Left(), shown->Top()), ground);
        pagetest::SnapshotPage(*p.page, running ? "page-power-engine-on" : "page-power-engine-off",
                               660, 580);
    }
}

// Digits typed over a selection are the digits the field shows, the cursor after the last one;
// the period is checked only when the field is left, and its label is marked with the allowed
// range when the value had to change.
TEST(PowerPage, TypingIntoTheAlternativePeriods) {
    using pagetest::TEntry;
    const pagetest::TTypingCase cases[] = {
        {"etPerGPRSH", TEntry::DoubleClick, "12", "12", 2,
         "etPerGPRSS=00 etPerGPRSH=12 etPerGPRSM=00", "lbPerGPRS", false},
        {"etPerGPRSH", TEntry::CtrlA, "1", "1_", 1, "etPerGPRSS=00 etPerGPRSH=02 etPerGPRSM=00",
         "lbPerGPRS", true},
        {"etPerGPRSS", TEntry::TabIn, "08", "08", 2, "etPerGPRSS=07 etPerGPRSH=00 etPerGPRSM=00",
         "lbPerGPRS", true},
        {"etPerGPSM", TEntry::TabIn, "45", "45", 2, "etPerGPSS=00 etPerGPSH=01 etPerGPSM=45",
         "lbPerGPS", false},
        {"etPerGPSH", TEntry::DoubleClick, "00", "00", 2, "etPerGPSS=00 etPerGPSH=01 etPerGPSM=00",
         "lbPerGPS", true},
        {"etPerGPSM", TEntry::CtrlA, "75", "75", 2, "etPerGPSH=01 etPerGPSM=59", "lbPerGPS", true},
        {"etPerGPSS", TEntry::DoubleClick, "5", "5_", 1, "etPerGPSS=05 etPerGPSH=01 etPerGPSM=00",
         "lbPerGPS", false},
    };
    for (const pagetest::TTypingCase& c : cases) {
        TPowerPage p;
        Part<TCheckBox>(*p.page, "cbLookIgn")->SetChecked(true);
        p.page->SetBounds(0, 0, 660, 580);
        p.page->Show();
        Application->ProcessMessages();
        pagetest::RunTypingCase(*p.page, c);
    }
}

// Until the first supply reading the engine's group shows neither picture nor text; from then on
// the picture and the text agree, by the threshold shown.
TEST(PowerPage, TheEngineStateShowsFromTheFirstReading) {
    TPowerPage p;
    const auto shown = [&] {
        return std::string(Part<TControl>(*p.page, "imEngineOn")->Visible() ? "on " : "") +
               (Part<TControl>(*p.page, "imEngineOff")->Visible() ? "off " : "") +
               Part<TLabel>(*p.page, "Label6")->Caption();
    };
    EXPECT_EQ(shown(), "");
    p.Bar()->SetPosition(1300); // 22,00 V, the operator's
    EXPECT_EQ(shown(), "");
    p.page->ShowSupply(1250);
    EXPECT_EQ(shown(), "off Двигатель выключен");
    p.page->ShowUnitThreshold(1200); // the operator's 22,00 V stays shown
    EXPECT_EQ(shown(), "off Двигатель выключен");
    p.page->ShowSupply(2400);
    EXPECT_EQ(shown(), "on Двигатель включен");
    // A read clears the voltage text; the last state stays until the next reading.
    p.page->PrepareRead();
    EXPECT_EQ(shown(), "on Двигатель включен");
    p.Bar()->SetPosition(1000); // no supply shown: the pictures stay as they are
    EXPECT_EQ(shown(), "on Двигатель включен");
}

TEST(PowerPage, IgnitionWatchEnablesTheAlternativePeriods) {
    TPowerPage p;
    auto* watch = Part<TCheckBox>(*p.page, "cbLookIgn");
    // The factory values have the watch off.
    EXPECT_FALSE(Part<TControl>(*p.page, "etPerGPRSS")->Enabled());
    for (bool on : {true, false}) {
        watch->SetChecked(on);
        for (const char* name : {"etPerGPRSS", "etPerGPSM", "cbActivetime", "lbPerGPS"})
            EXPECT_EQ(Part<TControl>(*p.page, name)->Enabled(), on) << name;
    }
}

TEST(PowerPage, EachReadingAddsAPointAndMovesTheWindow) {
    TPowerPage p;
    const int readings = 12;
    for (int i = 0; i < readings; ++i) {
        p.now += 20 * kSecond;
        p.page->ShowSupply(1100 + 10 * i);
        const TDateTime t = EncodeDateTime(2024, 3, 15, 10, 22, 5, 0) + (i + 1) * 20 * kSecond;
        EXPECT_NEAR(p.Bottom()->Minimum(), t - kSecond, 1e-9) << i;
        EXPECT_NEAR(p.Bottom()->Maximum(), t + kMillisecond, 1e-9) << i;
        TLineSeries* voltage = p.page->VoltageSeries();
        ASSERT_EQ(voltage->Count(), i + 1);
        EXPECT_NEAR(voltage->XValues()->ValueAt(i), t, 1e-9);
        EXPECT_DOUBLE_EQ(voltage->YValues()->ValueAt(i), (1100 + 10 * i) / 100.0);
    }
    p.ExpectThresholdLine(10);
    EXPECT_EQ(p.Text("etCursupp"), Format("%2.2f", {12.1}));
}

TEST(PowerPage, AClockSteppingBackMovesTheWindowBack) {
    TPowerPage p;
    p.page->ShowSupply(1200);
    const double before = p.Bottom()->Minimum();
    p.now -= 3600 * kSecond; // the desktop's clock set back an hour
    EXPECT_NO_THROW(p.page->ShowSupply(1250));
    EXPECT_NEAR(p.Bottom()->Minimum(), before - 3600 * kSecond, 1e-9);
    EXPECT_LT(p.Bottom()->Minimum(), p.Bottom()->Maximum());
    p.ExpectThresholdLine(10);
    EXPECT_EQ(p.page->VoltageSeries()->Count(), 2);
}

TEST(PowerPage, AReadingWritesTextThenWindowThenLineThenPoint) {
    TPowerPage p;
    p.page->ShowSupply(1100);
    p.now += 20 * kSecond;
    // When the threshold line is cleared, the text and window are new and the point not yet added.
    std::vector<std::string> seen;
    p.page->ThresholdSeries()->OnClearValues = [&](TChartSeries*) {
        seen.push_back(p.Text("etCursupp") + " " +
                       (p.Bottom()->Maximum() > p.now - kSecond ? "moved" : "old") + " " +
                       std::to_string(p.page->VoltageSeries()->Count()));
    };
    p.page->ShowSupply(2400);
    EXPECT_EQ(seen, (std::vector<std::string>{Format("%2.2f", {24.0}) + " moved 1"}));
    EXPECT_EQ(p.page->VoltageSeries()->Count(), 2);
    // The page's end clears the line again, after what the handler reads is gone.
    p.page->ThresholdSeries()->OnClearValues = nullptr;
}

TEST(PowerPage, AUnitThresholdOutsideTheRangeIsKeptAndMarked) {
    TPowerPage p;
    p.page->PrepareRead(); // as a page read does: the unit's values are shown
    for (int hundredths : {2650, 800, 0xFFFF}) {
        p.page->ShowUnitThreshold(hundredths);
        EXPECT_TRUE(p.page->ThresholdOutOfRange());
        // The edit's mask holds two whole digits; the value sent back is the unit's all the same.
        EXPECT_EQ(p.Text("meEdgeign"), ThresholdText(std::min(hundredths, 9999)));
        EXPECT_EQ(Part<TLabel>(*p.page, "lbetEdgeign")->Font()->Color(), clRed);
        EXPECT_EQ(Part<TLabel>(*p.page, "lbetEdgeign")->Hint(),
                  "Значение вне допустимого диапазона: от 10,00 до 25,00 (В)");
        p.ExpectThresholdLine(hundredths / 100.0);
        EXPECT_EQ(p.page->Values().Threshold, ThresholdText(hundredths));
        // A reading redraws the line where the unit holds it.
        p.page->ShowSupply(1200);
        p.ExpectThresholdLine(hundredths / 100.0);
        EXPECT_EQ(Part<TLabel>(*p.page, "Label6")->Caption(),
                  hundredths < 1200 ? "Двигатель включен" : "Двигатель выключен");
    }
    // Moving the bar takes its value instead, and the mark goes with its hint.
    p.page->SetBounds(0, 0, 660, 580);
    p.page->Show();
    p.Bar()->SetFocus();
    SendKey(p.Bar()->Handle(), Qt::Key_Down);
    ASSERT_EQ(p.Bar()->Position(), 1001); // a hundredth down from the top
    EXPECT_FALSE(p.page->ThresholdOutOfRange());
    EXPECT_EQ(p.page->Values().Threshold, "24,99");
    EXPECT_EQ(p.Text("meEdgeign"), "24,99");
    p.ExpectThresholdLine(24.99);
    EXPECT_NE(Part<TLabel>(*p.page, "lbetEdgeign")->Font()->Color(), clRed);
    EXPECT_EQ(Part<TLabel>(*p.page, "lbetEdgeign")->Hint(), "");
    p.Bar()->SetPosition(1500);
    EXPECT_EQ(p.page->Values().Threshold, "20,00");
    p.ExpectThresholdLine(20);
    // A reading does not undo the operator's threshold; after a page read the unit's is shown.
    p.page->ShowUnitThreshold(1300);
    EXPECT_EQ(p.Bar()->Position(), 1500);
    EXPECT_EQ(p.page->Values().Threshold, "20,00");
    p.page->PrepareRead();

    p.page->ShowUnitThreshold(1300);
    EXPECT_FALSE(p.page->ThresholdOutOfRange());
    EXPECT_EQ(p.Bar()->Position(), 2200);
    EXPECT_EQ(p.Text("meEdgeign"), "13,00");
}

TEST(PowerPage, SettingsFileMovesTheTrackBar) {
    const std::string path = std::string(Q4_BINARY_DIR) + "/power-page-settings.ini";
    {
        TPowerPage p;
        p.Bar()->SetPosition(1350);
        Part<TCheckBox>(*p.page, "cbLookIgn")->SetChecked(true);
        TMemIniFile ini(path);
        p.page->SaveToIni(ini);
        ini.UpdateFile();
    }
    TPowerPage fresh;
    TMemIniFile ini(path);
    fresh.page->LoadFromIni(ini);
    EXPECT_EQ(fresh.Bar()->Position(), 1350);
    EXPECT_EQ(fresh.Text("meEdgeign"), "21,50");
    EXPECT_TRUE(Part<TControl>(*fresh.page, "etPerGPRSH")->Enabled());
    std::remove(path.c_str());
}

// "current.ini" keeps the threshold shown last time: the unit's own replaces it when read. A file
// the engineer loads gives his threshold, which stays to be written, its label not blue. The supply
// voltage is a reading: no file keeps it.
TEST(PowerPage, TheSavedThresholdGivesWayToTheUnitsWhileALoadedOneStays) {
    TPowerPage p;
    auto* label = Part<TLabel>(*p.page, "lbetEdgeign");
    TMemIniFile current("");
    current.WriteString("formPower", "meEdgeign", "10,00");
    current.WriteString("formPower", "etCursupp", "12,80"); // left by an older program
    p.page->LoadSettings(current, TIniLoad::Start);
    EXPECT_EQ(p.Text("meEdgeign"), "10,00");
    EXPECT_EQ(p.Text("etCursupp"), "");
    label->Font()->SetColor(clBlue);
    EXPECT_TRUE(p.page->ShowUnitThreshold(1918));
    EXPECT_EQ(p.Text("meEdgeign"), "19,18");
    EXPECT_EQ(p.Bar()->Position(), 3500 - 1918);
    EXPECT_EQ(label->Font()->Color(), clBlue);
    // A file without a threshold gives the factory threshold, the engineer's.
    TMemIniFile partial("");
    partial.WriteString("formPower", "cbCharge", "0");
    p.page->LoadSettings(partial, TIniLoad::File);
    EXPECT_EQ(p.Text("meEdgeign"), "10,00");
    EXPECT_FALSE(p.page->ShowUnitThreshold(1918));
    EXPECT_EQ(p.Text("meEdgeign"), "10,00");
    EXPECT_EQ(p.page->Values().Threshold, "10,00");

    TMemIniFile file("");
    file.WriteString("formPower", "meEdgeign", "15,00");
    const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
    EXPECT_NE(std::find(outcome.Changed.begin(), outcome.Changed.end(), "meEdgeign"),
              outcome.Changed.end());
    EXPECT_EQ(p.Text("meEdgeign"), "15,00");
    EXPECT_EQ(label->Font()->Color(), clWindowText);
    label->Font()->SetColor(clBlue);
    p.page->ShowUnitThreshold(1918);
    EXPECT_EQ(p.Text("meEdgeign"), "15,00");
    EXPECT_EQ(label->Font()->Color(), clWindowText);
    EXPECT_EQ(p.page->Values().Threshold, "15,00");

    const std::string reading = Format("%2.2f", {12.8});
    p.page->ShowSupply(1280);
    EXPECT_EQ(p.Text("etCursupp"), reading);
    p.page->SaveToIni(current);
    EXPECT_FALSE(current.ValueExists("formPower", "etCursupp"));
    EXPECT_EQ(current.ReadString("formPower", "meEdgeign", ""), "15,00");
    // Nor do the factory values touch it.
    p.page->SetDefaults();
    EXPECT_EQ(p.Text("etCursupp"), reading);
}

// A threshold "current.ini" could not give (no threshold, or too long to take) is held back until
// the engineer gives one, the field and the bar at the factory threshold meanwhile; a file whose
// threshold the page cannot read either gives none, and the factory threshold still never goes.
TEST(PowerPage, AThresholdHeldBackAtStartStaysSoThroughAFileWhoseThresholdIsUnreadable) {
    for (const std::string& saved : {std::string("abc"), std::string(300, '1')}) {
        SCOPED_TRACE(saved.substr(0, 5));
        TPowerPage p(false);
        ASSERT_NO_FATAL_FAILURE(
            pagetest::StartHoldingBack(*p.page, "formPower", "meEdgeign", saved, "edgeign"));
        EXPECT_EQ(p.Text("meEdgeign"), "10,00");
        EXPECT_EQ(p.Bar()->Position(), 3500 - 1000);

        TMemIniFile unreadable("");
        unreadable.WriteString("formPower", "meEdgeign", "xyz");
        const TLoadOutcome load = p.page->LoadSettings(unreadable, TIniLoad::File);
        ASSERT_EQ(load.Problems.size(), 1u);
        EXPECT_EQ(load.Problems[0].Control, "meEdgeign");
        EXPECT_TRUE(p.page->UnitSends().NotRead("edgeign"));
        EXPECT_EQ(Part<TLabel>(*p.page, "lbetEdgeign")->Font()->Color(), clRed);
        EXPECT_EQ(p.Text("meEdgeign"), "10,00");

        TMemIniFile readable("");
        readable.WriteString("formPower", "meEdgeign", "15,00");
        p.page->LoadSettings(readable, TIniLoad::File);
        EXPECT_FALSE(p.page->UnitSends().NotRead("edgeign"));
        EXPECT_EQ(p.page->Values().Threshold, "15,00");
    }
}

// One supply-voltage reading of the idle poll, on a worker thread as the program runs it.
void Poll(pagetest::TPageConnection& connection) {
    const TControllerOperation* poll = FindSupplyPoll();
    ASSERT_NE(poll, nullptr);
    apptest::RunOffUserInterface([&] { (*poll)(connection.Controller()); });
}

// A settings file's threshold is the engineer's, through the track bar's range as the bar gives
// his: one beyond it is brought to the bar's nearest end, its label red with the change and the
// load naming it (before, it was shown as the file gave it, marked, and the write refused it); a
// text that is no threshold is told and leaves the bar where it was.
TEST(PowerPage, SettingsFileThresholdsBeyondTheTrackBarAreBroughtToItsEnds) {
    struct TCase {
        const char* stored;
        int position;
        const char* shown;
        const char* from; // the change named, "" for none
        const char* told; // "" for nothing
    };
    const TCase cases[] = {
        {"26,50", 1000, "25,00", "26,50", ""},
        {"99,99", 1000, "25,00", "99,99", ""},
        {"9.50", 2500, "10,00", "09,50", ""},
        {"12.25", 2275, "12,25", "", ""}, // a point is read as the comma
        {"25,00", 1000, "25,00", "", ""},
        {"12,345", 2500, "10,00", "",
         "Поле \"Порог зажигания (В)\": значение не подходит полю; значение не взято"},
        {"ab,cd", 2500, "10,00", "",
         "Поле \"Порог зажигания (В)\": значение не подходит полю; значение не взято"},
    };
    const std::string range = "от 10,00 до 25,00 (В)";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.stored);
        TPowerPage p;
        TMemIniFile ini("");
        ini.WriteString("formPower", "meEdgeign", c.stored);
        const TLoadOutcome outcome = p.page->LoadSettings(ini, TIniLoad::File);
        EXPECT_EQ(p.Bar()->Position(), c.position);
        EXPECT_FALSE(p.page->ThresholdOutOfRange());
        EXPECT_EQ(p.page->Values().Threshold, c.shown);
        EXPECT_EQ(p.Text("meEdgeign"), c.shown);
        std::vector<std::string> told;
        for (const TLoadProblem& problem : outcome.Problems)
            told.push_back(LoadProblemText(problem));
        EXPECT_EQ(told,
                  *c.told == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        const bool changed = *c.from != '\0';
        std::vector<std::string> changes;
        for (const TLoadChange& change : outcome.Adjusted)
            changes.push_back(LoadChangeText(change));
        EXPECT_EQ(changes, changed ? std::vector<std::string>{"Поле \"Порог зажигания (В)\": "
                                                              "значение из файла " +
                                                              std::string(c.from) +
                                                              " вне допустимого диапазона (" +
                                                              range + "), приведено к " + c.shown}
                                   : std::vector<std::string>{});
        auto* label = Part<TLabel>(*p.page, "lbetEdgeign");
        EXPECT_EQ(label->Font()->Color() == clRed, changed);
        EXPECT_EQ(label->Hint(), changed ? BroughtIntoRangeWords + range : "");
    }
}

// A threshold of 30,00 V in "current.ini" comes back as 25,00 V, marked, until the unit's own is
// read; one of a file loaded while connected stays the engineer's, its mark kept through the idle
// poll's readings of the unit's, until the bar is moved.
TEST(PowerPage, AThresholdBroughtToTheBarsEndKeepsItsMarkUntilAnotherIsShown) {
    TPowerPage p(false);
    auto* label = Part<TLabel>(*p.page, "lbetEdgeign");
    TMemIniFile current("");
    current.WriteString("formPower", "meEdgeign", "30,00");
    const TLoadOutcome start = p.page->LoadSettings(current, TIniLoad::Start);
    ASSERT_EQ(start.Adjusted.size(), 1u);
    EXPECT_TRUE(start.Problems.empty());
    EXPECT_EQ(p.Text("meEdgeign"), "25,00");
    EXPECT_EQ(p.page->Values().Threshold, "25,00");
    EXPECT_EQ(label->Hint(), BroughtIntoRangeWords + ThresholdRangeText());
    // The unit's threshold replaces the saved one: the change is no longer shown.
    p.page->ShowingUnitValue([&] { p.page->ShowUnitThreshold(1250); });
    p.page->TakeUnitValue("edgeign", std::nullopt);
    label->Font()->SetColor(clBlue); // the reading's outcome
    EXPECT_EQ(p.Text("meEdgeign"), "12,50");
    EXPECT_EQ(label->Hint(), "");
    p.page->FollowHeldValues();
    EXPECT_EQ(label->Font()->Color(), clBlue);

    TMemIniFile file("");
    file.WriteString("formPower", "meEdgeign", "30,00");
    p.page->LoadSettings(file, TIniLoad::File);
    EXPECT_EQ(p.Text("meEdgeign"), "25,00");
    EXPECT_FALSE(p.page->ShowUnitThreshold(1250));
    EXPECT_EQ(p.Text("meEdgeign"), "25,00");
    EXPECT_EQ(label->Font()->Color(), clRed);
    EXPECT_EQ(label->Hint(), BroughtIntoRangeWords + ThresholdRangeText());
    p.Bar()->SetPosition(1500);
    EXPECT_EQ(p.Text("meEdgeign"), "20,00");
    EXPECT_EQ(label->Hint(), "");
    EXPECT_NE(label->Font()->Color(), clRed);
}

class PowerPageLink : public ::testing::TestWithParam<TLinkKind> {
protected:
    PowerPageLink() : connection(GetParam(), {p.page}) {}
    TPowerPage p;
    pagetest::TPageConnection connection;
};

TEST_P(PowerPageLink, WrittenThenReadBack) {
    Part<TCheckBox>(*p.page, "cbCharge")->SetChecked(false);
    p.Bar()->SetPosition(1150); // 23,50 V
    Part<TCheckBox>(*p.page, "cbLookIgn")->SetChecked(true);
    p.Type("etPerGPRSH", "05");
    p.Type("etPerGPSM", "30");
    Part<TComboBox>(*p.page, "cbActivetime")->SetItemIndex(3);
    connection.Write(*p.page);
    EXPECT_EQ(connection.Lines(),
              (std::vector<std::string>{"+dontchargeFF", "+edgeign092E", "+lookign00",
                                        "+periodgs1012C", "+periodgp1005A", "+activetim10384"}));

    TPowerPage fresh;
    connection.Controller().SetPage(fresh.page);
    connection.Sim().Access([](TSimUnit& unit, TSimModem*) { unit.SetSupplySeries({"04B0"}); });
    connection.Read(*fresh.page);
    EXPECT_FALSE(Part<TCheckBox>(*fresh.page, "cbCharge")->Checked());
    EXPECT_TRUE(Part<TCheckBox>(*fresh.page, "cbLookIgn")->Checked());
    // The ignition watch read as on enables the alternative periods.
    EXPECT_TRUE(Part<TControl>(*fresh.page, "etPerGPRSH")->Enabled());
    EXPECT_EQ(fresh.Bar()->Position(), 1150);
    EXPECT_EQ(fresh.Text("meEdgeign"), "23,50");
    EXPECT_EQ(fresh.Text("etPerGPRSH"), "05");
    EXPECT_EQ(fresh.Text("etPerGPSM"), "30");
    EXPECT_EQ(Part<TComboBox>(*fresh.page, "cbActivetime")->ItemIndex(), 3);
    EXPECT_EQ(fresh.Text("etCursupp"), Format("%2.2f", {12.0}));
    EXPECT_EQ(fresh.page->VoltageSeries()->Count(), 1);
    EXPECT_DOUBLE_EQ(fresh.page->VoltageSeries()->YValues()->ValueAt(0), 12.0);
    for (const char* label :
         {"lbetCharge", "lbetEdgeign", "lbLookIgn", "lbPerGPRS", "lbPerGPS", "lbetCursupp"})
        EXPECT_EQ(Part<TLabel>(*fresh.page, label)->Font()->Color(), clBlue) << label;
}

TEST_P(PowerPageLink, AUnitThresholdOutsideTheRangeIsWrittenBackUnchanged) {
    connection.Sim().SetValue("edgeign", "0A5A"); // 26,50 V
    connection.Read(*p.page);
    EXPECT_EQ(p.Text("meEdgeign"), "26,50");
    EXPECT_EQ(p.Bar()->Position(), 1000);
    EXPECT_EQ(Part<TLabel>(*p.page, "lbetEdgeign")->Font()->Color(), clRed);
    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    const std::vector<std::string> lines = connection.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+edgeign0A5A"), lines.end());
    EXPECT_EQ(connection.Sim().Value("edgeign"), "0A5A");
}

TEST_P(PowerPageLink, AlternativePeriodsAreShownWholeAndTheUnitKeepsThemUntilEdited) {
    struct TCase {
        const char* keyword;
        const char* held; // the unit's value, hex minutes
        const char* prefix;
        const char* label;
        TPeriodFields shown;
        bool outside;
    };
    const TCase cases[] = {
        {"periodgp1", "001E", "etPerGPS", "lbPerGPS", {"00", "00", "30"}, true},     // below 1 h
        {"periodgs1", "005A", "etPerGPRS", "lbPerGPRS", {"00", "01", "30"}, true},   // below 2 h
        {"periodgp1", "005A", "etPerGPS", "lbPerGPS", {"00", "01", "30"}, false},    // 90 min
        {"periodgs1", "3000", "etPerGPRS", "lbPerGPRS", {"08", "12", "48"}, true},   // past 7 days
        {"periodgs1", "2760", "etPerGPRS", "lbPerGPRS", {"07", "00", "00"}, false}}; // 7 days
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + "=" + c.held);
        connection.Sim().SetValue("lookign", "00");
        connection.Sim().SetValue(c.keyword, c.held);
        connection.Read(*p.page);
        const std::string name = c.prefix;
        EXPECT_EQ((TPeriodFields{p.Text((name + "S").c_str()), p.Text((name + "H").c_str()),
                                 p.Text((name + "M").c_str())}),
                  c.shown);
        auto* label = Part<TLabel>(*p.page, c.label);
        EXPECT_EQ(label->Font()->Color(), c.outside ? clRed : clBlue);
        EXPECT_EQ(label->Hint().empty(), !c.outside) << label->Hint();
        // "Записать" with nothing touched: the unit holds what it held, and a value outside the
        // range keeps its mark with its hint.
        connection.Write(*p.page);
        EXPECT_EQ(connection.Sim().Value(c.keyword), c.held);
        EXPECT_EQ(label->Font()->Color(), c.outside ? clRed : clBlue);
        EXPECT_EQ(label->Hint().empty(), !c.outside) << label->Hint();
    }
    // An edit brings the value into the range, and the unit then holds that.
    connection.Sim().SetValue("periodgp1", "001E");
    connection.Read(*p.page);
    p.page->SetBounds(0, 0, 660, 580);
    p.page->Show();
    auto* minutes = Part<TCustomMaskEdit>(*p.page, "etPerGPSM");
    pagetest::EnterField(minutes, pagetest::TEntry::DoubleClick);
    pagetest::TypeDigits(minutes, "45"); // 00:00:45 is below the hour
    EXPECT_EQ(p.Text("etPerGPSM"), "45");
    pagetest::LeaveField(minutes);
    EXPECT_EQ(p.Text("etPerGPSH"), "01");
    EXPECT_EQ(p.Text("etPerGPSM"), "00");
    EXPECT_EQ(Part<TLabel>(*p.page, "lbPerGPS")->Font()->Color(), clRed);
    EXPECT_EQ(Part<TLabel>(*p.page, "lbPerGPS")->Hint(),
              "Значение приведено к допустимому диапазону: от 00:01:00 до 07:00:00 (сут:чч:мм)");
    EXPECT_FALSE(p.page->PeriodOutOfRange(TAltPeriod::Fix));
    connection.Write(*p.page);
    EXPECT_EQ(connection.Sim().Value("periodgp1"), "003C");
    EXPECT_EQ(Part<TLabel>(*p.page, "lbPerGPS")->Font()->Color(), clBlue);
    EXPECT_EQ(Part<TLabel>(*p.page, "lbPerGPS")->Hint(), "");
}

// A settings file's periods are the engineer's, through the fields' own check: one outside the
// page's range is brought into it, its label red with the change and the load naming it (before,
// it stood as the file gave it, marked, and the write refused it); one inside is taken quietly;
// one the file records as not read stays as the file gives it, not read.
TEST(PowerPage, ASettingsFilePeriodOutsideTheRangeIsBroughtIntoIt) {
    for (const bool notRead : {false, true}) {
        SCOPED_TRACE(notRead ? "recorded as not read" : "the engineer's");
        TMemIniFile ini("");
        for (const auto& [key, value] : {std::pair{"etPerGPSS", "00"},
                                         {"etPerGPSH", "00"},
                                         {"etPerGPSM", "30"},
                                         {"etPerGPRSS", "00"},
                                         {"etPerGPRSH", "03"},
                                         {"etPerGPRSM", "15"}})
            ini.WriteString("formPower", key, value);
        if (notRead)
            ini.WriteString("NotRead", "formPower", "periodgp1");
        TPowerPage p;
        const TLoadOutcome outcome = p.page->LoadSettings(ini, TIniLoad::File);
        EXPECT_TRUE(outcome.Problems.empty());
        EXPECT_EQ(PeriodMinutes(p.page->Values().Reporting), 195);
        auto* fix = Part<TLabel>(*p.page, "lbPerGPS");
        EXPECT_EQ(fix->Font()->Color(), clRed);
        EXPECT_NE(Part<TLabel>(*p.page, "lbPerGPRS")->Font()->Color(), clRed);
        EXPECT_EQ(Part<TLabel>(*p.page, "lbPerGPRS")->Hint(), "");
        if (notRead) {
            EXPECT_EQ(PeriodMinutes(p.page->Values().Fix), 30);
            EXPECT_TRUE(outcome.Adjusted.empty());
            EXPECT_TRUE(p.page->Values().Unit.NotRead("periodgp1"));
            continue;
        }
        EXPECT_EQ(PeriodMinutes(p.page->Values().Fix), 60);
        EXPECT_EQ(p.Text("etPerGPSH") + ":" + p.Text("etPerGPSM"), "01:00");
        EXPECT_FALSE(p.page->PeriodOutOfRange(TAltPeriod::Fix));
        EXPECT_EQ(fix->Hint(), BroughtIntoRangeWords + PeriodRangeText(MinAltFixMinutes));
        ASSERT_EQ(outcome.Adjusted.size(), 1u);
        EXPECT_EQ(LoadChangeText(outcome.Adjusted[0]),
                  "Поле \"Альтернативные временные параметры для энергосбережения: Период "
                  "фиксации координат (сут:чч:мм)\": значение из файла 00:00:30 вне допустимого "
                  "диапазона (от 00:01:00 до 07:00:00 (сут:чч:мм)), приведено к 00:01:00");
    }
}

// When the connection ends, a value kept outside its range keeps its mark with its hint; every
// other label goes back to the window-text colour with no hint.
TEST_P(PowerPageLink, MarksOfValuesOutsideTheRangeOutlastTheConnection) {
    connection.Sim().SetValue("lookign", "00");
    connection.Sim().SetValue("edgeign", "0A5A");   // 26,50 V
    connection.Sim().SetValue("periodgs1", "005A"); // 01:30, below 2 hours
    connection.Sim().SetValue("periodgp1", "005A"); // 01:30, inside
    connection.Read(*p.page);
    const auto mark = [&](const char* name) {
        auto* label = Part<TLabel>(*p.page, name);
        return std::string(label->Font()->Color() == clRed    ? "red"
                           : label->Font()->Color() == clBlue ? "blue"
                                                              : "black") +
               (label->Hint().empty() ? "" : " + hint");
    };
    EXPECT_EQ(mark("lbetEdgeign"), "red + hint");
    EXPECT_EQ(mark("lbPerGPRS"), "red + hint");
    EXPECT_EQ(mark("lbPerGPS"), "blue");
    p.page->ClearMarks(); // as the main window does when the connection ends
    EXPECT_EQ(mark("lbetEdgeign"), "red + hint");
    EXPECT_EQ(mark("lbPerGPRS"), "red + hint");
    EXPECT_EQ(mark("lbPerGPS"), "black");
    EXPECT_EQ(mark("lbetCharge"), "black");
    // Defaults put every value back into its range: no mark, no hint.
    p.page->SetDefaults();
    EXPECT_EQ(mark("lbetEdgeign"), "black");
    EXPECT_EQ(mark("lbPerGPRS"), "black");
}

// The power saving's fix time limit the unit holds that the list does not offer (20 s) is marked
// with what the unit holds, goes back unchanged, and gives way to an item the engineer chooses.
TEST_P(PowerPageLink, AFixTimeLimitTheListLacksIsMarkedAndGoesBackUnchanged) {
    connection.Sim().SetValue("lookign", "00"); // the list is enabled with the power saving
    ASSERT_NO_FATAL_FAILURE(
        pagetest::CheckUnlistedValue(connection, *p.page,
                                     {"activetim1", "0014", "cbActivetime", "lbetActivetime",
                                      pagetest::FixTimeNotListed("20 секунд"), "FFFF"}));
}

// A threshold the operator chose stays shown while the idle poll reads the unit's, and is written;
// once the unit reports it, the bar follows the unit's readings again.
TEST_P(PowerPageLink, TheIdlePollDoesNotUndoTheOperatorsThreshold) {
    connection.Sim().SetValue("edgeign", "03E8"); // 10,00 V
    connection.Read(*p.page);
    ASSERT_EQ(p.Bar()->Position(), 2500);
    p.page->SetBounds(0, 0, 660, 580);
    p.page->Show();
    p.Bar()->SetFocus();
    for (int i = 0; i < 50; ++i)
        SendKey(p.Bar()->Handle(), Qt::Key_Up);
    ASSERT_EQ(p.Bar()->Position(), 2450); // 10,50 V
    for (int i = 0; i < 2; ++i) {
        Poll(connection);
        EXPECT_EQ(p.Bar()->Position(), 2450);
        EXPECT_EQ(p.Text("meEdgeign"), "10,50");
        p.ExpectThresholdLine(10.5);
    }
    connection.Write(*p.page);
    EXPECT_EQ(connection.Sim().Value("edgeign"), "041A");
    Poll(connection);
    connection.Sim().SetValue("edgeign", "0514"); // set at the unit: 13,00 V
    Poll(connection);
    EXPECT_EQ(p.Bar()->Position(), 2200);
    EXPECT_EQ(p.Text("meEdgeign"), "13,00");
}

TEST_P(PowerPageLink, IdlePollsFeedTheChart) {
    connection.Sim().Access([](TSimUnit& unit, TSimModem*) {
        unit.SetSupplySeries({"04B0", "04C4", "04D8", "0500", "0514", "04EC"});
    });
    const int polls = 30;
    for (int i = 0; i < polls; ++i) {
        p.now += 20 * kSecond;
        Poll(connection);
    }
    EXPECT_EQ(p.page->VoltageSeries()->Count(), polls);
    EXPECT_EQ(p.page->ThresholdSeries()->Count(), 2);
    EXPECT_DOUBLE_EQ(p.page->VoltageSeries()->YValues()->ValueAt(polls - 1), 12.6);
    EXPECT_NEAR(p.Bottom()->Maximum(),
                p.page->VoltageSeries()->XValues()->ValueAt(polls - 1) + kMillisecond, 1e-9);
    if (GetParam() == lkCable)
        pagetest::SnapshotPage(*p.page, "page-power-30-readings", 660, 580);
}

// Ten minutes of the program's idle poll on the connection's fast clock (ten times the wall
// clock): a reading every 20 s, a keep-alive every 60 s, the chart fed each time. Past the first
// minute the memory stays where it was, but for the points the chart keeps.
TEST(PowerPageRun, TenMinutesOfPollingKeepMemoryFlat) {
    const char* separator = std::getenv("Q4_DECIMAL_SEPARATOR");
    if (separator != nullptr && std::string(separator) == ".")
        GTEST_SKIP() << "the run's memory does not depend on the decimal separator; it runs once";
    TPowerPage p;
    pagetest::TPageConnection connection(lkCable, {p.page});
    connection.Sim().Access([](TSimUnit& unit, TSimModem*) {
        unit.SetSupplySeries({"04B0", "04C4", "04D8", "0500"});
    });
    const auto start = std::chrono::steady_clock::now();
    const auto minutes = [&] {
        // Simulated minutes passed: the fast clock runs ten times the wall clock.
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() *
               pagetest::TFastClock::Factor / 60;
    };
    long afterFirstMinute = 0;
    apptest::RunOffUserInterface([&] {
        while (minutes() < 10) {
            connection.Controller().IdlePoll();
            if (afterFirstMinute == 0 && minutes() >= 1)
                TThread::Synchronize(TThread::CurrentThread(),
                                     [&] { afterFirstMinute = apptest::ResidentBytes(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // A reading each 21 to 24 s ("more than 20 whole seconds" and the request's own time), each
    // one a point.
    const std::vector<std::string> lines = connection.Lines();
    const auto readings = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("+cursupp", 0) == 0;
    });
    const int points = p.page->VoltageSeries()->Count();
    EXPECT_EQ(points, readings);
    EXPECT_GE(points, 25);
    EXPECT_LE(points, 29);
    EXPECT_EQ(p.page->ThresholdSeries()->Count(), 2);
    const long growth = apptest::ResidentBytes() - afterFirstMinute;
    if (apptest::ResidentMemoryTellsLeaks()) {
        EXPECT_LT(growth, 1L << 20) << "grew by " << growth << " bytes over nine minutes";
    }
    std::printf("resident memory grew by %ld bytes over minutes 1 to 10 (%d readings)\n", growth,
                points);
}

INSTANTIATE_TEST_SUITE_P(Links, PowerPageLink, ::testing::Values(lkCable, lkModem));

} // namespace
