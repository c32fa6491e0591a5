// The power page's reader, writer and supply-voltage poll against quorvan4-unitsim, on the cable
// and through the modem.

#include "app/pages/power/PowerExchange.h"

#include "tests/app/support/RecordingPageLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pagetest::TPageBench;

// What the page would show of readings, in order.
class TRecordingDisplay : public TPowerDisplay {
public:
    // Each reading is recorded as text, so a test can compare the whole ordered sequence of calls
    // with one vector.
    void ShowSupply(int hundredths) override {
        Calls.push_back("supply " + std::to_string(hundredths));
    }
    // Returns true for every threshold, so this recorder never rejects one.
    bool ShowUnitThreshold(int hundredths) override {
        Calls.push_back("threshold " + std::to_string(hundredths));
        return true;
    }
    // Only the enum tells the two periods apart, so any value other than Reporting is recorded as
    // "fix".
    void ShowUnitPeriod(TAltPeriod period, int minutes) override {
        Calls.push_back((period == TAltPeriod::Reporting ? "reporting " : "fix ") +
                        std::to_string(minutes));
    }
    std::vector<std::string> Calls;
};

// The requests' keywords ("+periodgs10078" gives "+periodgs1").
std::vector<std::string> Keywords(const std::vector<std::string>& lines) {
    // Each keyword is tried as a prefix of the line. Every match overwrites the last, so the last
    // matching entry wins.
    static const char* const known[] = {"dontcharge", "edgeign",   "cursupp",   "lookign",
                                        "periodgs1",  "periodgp1", "activetim1"};
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // A line that matches no keyword is kept whole, so an unexpected request shows up verbatim
        // when a comparison fails.
        std::string keyword = line;
        for (const char* k : known)
            if (line.rfind(std::string("+") + k, 0) == 0)
                keyword = std::string("+") + k;
        out.push_back(keyword);
    }
    return out;
}

// These values produce the lines checked in WriteThenReadBack. The threshold "23,50" is 2350
// hundredths, sent as 092E. Reporting of 1 day, 2 hours and 3 minutes is 1440+120+3 = 1563
// minutes, sent as 061B. Fix is 90 minutes, sent as 005A.
TPowerValues SampleValues() {
    TPowerValues v;
    v.DontCharge = false;
    v.Threshold = "23,50";
    v.LookIgn = true;
    v.Reporting = {"01", "02", "03"}; // 1563 minutes
    v.Fix = {"00", "01", "30"};       // 90 minutes
    v.ActiveItem = 2;
    return v;
}

// These are the labels a write turns blue. lbetCursupp is not among them because only reading
// touches it.
const char* const kLabels[] = {"lbetCharge", "lbetEdgeign", "lbLookIgn",
                               "lbPerGPRS",  "lbPerGPS",    "lbetActivetime"};

// Each test runs once over the cable and once through the modem, as set by the instantiation at
// the end.
class PowerExchange : public ::testing::TestWithParam<TLinkKind> {
protected:
    // Members initialise in declaration order, so bench exists before link binds a reference into
    // it. Swapping the two lines would bind link to a bench that is not yet built.
    TPageBench bench{GetParam()};
    pagetest::TRecordingPageLink& link = bench.Link();
    TRecordingDisplay display;
};

TEST_P(PowerExchange, WriteThenReadBack) {
    // The write sends its lines in a fixed order: charge, threshold, ignition watch, the two
    // periods, then active time.
    WritePowerPage(link, SampleValues());
    EXPECT_EQ(bench.Lines(),
              (std::vector<std::string>{"+dontchargeFF", "+edgeign092E", "+lookign00",
                                        "+periodgs1061B", "+periodgp1005A", "+activetim10258"}));
    for (const char* label : kLabels)
        EXPECT_EQ(link.Colour(label), "blue") << label;

    // Clearing both the simulator's records and the link's state means the read's requests and
    // colours are checked on their own.
    bench.Sim().ClearRecords();
    link.Clear();
    ReadPowerPage(link, display);
    // The read asks for the periods and active time before the current supply and threshold,
    // unlike the write, which sends the threshold second.
    EXPECT_EQ(Keywords(bench.Lines()),
              (std::vector<std::string>{"+dontcharge", "+lookign", "+periodgs1", "+periodgp1",
                                        "+activetim1", "+cursupp", "+edgeign"}));
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"cbCharge", "false"}, {"cbLookIgn", "true"}, {"cbActivetime", "2"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(link.Value(name), text) << name;
    // The periods, the reading and the threshold reach the page in one hand-over each, never
    // through the queue: a period's fields are never shown one by one.
    EXPECT_EQ(display.Calls, (std::vector<std::string>{"reporting 1563", "fix 90", "supply 1200",
                                                       "threshold 2350"}));
    for (const char* field : {"etCursupp", "etPerGPRSS", "etPerGPRSH", "etPerGPRSM", "etPerGPSS",
                              "etPerGPSH", "etPerGPSM"})
        EXPECT_EQ(link.Value(field), "<none>") << field;
    // The four hand-overs are the two periods, the supply reading and the threshold.
    EXPECT_EQ(link.HandOvers, 4);
    for (const char* label : kLabels)
        EXPECT_EQ(link.Colour(label), "blue") << label;
    EXPECT_EQ(link.Colour("lbetCursupp"), "blue");
}

// The threshold in hundredths, read with a comma or a point; one outside the track bar's range goes
// only as the unit's own, untouched.
TEST_P(PowerExchange, ThresholdWithCommaOrPointAndFactoryValues) {
    // unitsOwn marks the threshold as the unit's own value, which is the only way the out-of-range
    // "0,29" is still sent.
    const struct {
        const char* text;
        bool unitsOwn;
        const char* line;
    } cases[] = {{"10,00", false, "+edgeign03E8"},
                 {"23.50", false, "+edgeign092E"},
                 {"0,29", true, "+edgeign001D"}};
    // Records are cleared on each pass, so LinesStarting sees only this write's threshold line.
    // "10,00" becomes 1000 hundredths, sent as 03E8; "0,29" becomes 29, sent as 001D.
    for (const auto& c : cases) {
        bench.Sim().ClearRecords();
        TPowerValues v;
        v.Threshold = c.text;
        if (c.unitsOwn)
            v.Unit.Set("edgeign", {TValueOrigin::Unit, true, std::nullopt});
        WritePowerPage(link, v);
        EXPECT_EQ(bench.LinesStarting("+edgeign"), (std::vector<std::string>{c.line})) << c.text;
    }
    // The factory periods: reporting 02:00, fix 01:00.
    EXPECT_EQ(bench.LinesStarting("+periodgs1"), (std::vector<std::string>{"+periodgs10078"}));
    // With no period entered, the defaults go out: reporting 120 minutes as 0078 and fix 60
    // minutes as 003C.
    EXPECT_EQ(bench.LinesStarting("+periodgp1"), (std::vector<std::string>{"+periodgp1003C"}));
}

// A threshold or period out of its range is refused on its label, naming the field; the rest of
// the page is written and nothing raises.
TEST_P(PowerExchange, AValueThatCannotBeSentIsRefusedAndTheRestIsWritten) {
    // Each case has exactly one bad field; the label and a fragment of the expected message name
    // it.
    struct Case {
        const char* threshold;
        TPeriodFields reporting;
        const char* label;
        const char* line;
    } cases[] = {
        {"12,345",
         {"00", "02", "00"},
         "lbetEdgeign",
         "Поле \"Порог зажигания (В)\": нужно напряжение от 10,00 до 25,00 (В), введено "
         "\"12,345\""},
        {"700,00", {"00", "02", "00"}, "lbetEdgeign", "введено \"700,00\""},
        {"25,60", {"00", "02", "00"}, "lbetEdgeign", "введено \"25,60\""},
        {"12,50",
         {"08", "00", "00"},
         "lbPerGPRS",
         "нужно время от 00:02:00 до 07:00:00 (сут:чч:мм), введено \"08:00:00\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        TPowerValues v;
        v.Threshold = c.threshold;
        v.Reporting = c.reporting;
        bench.Sim().ClearRecords();
        link.Clear();
        // A refusal is reported on its label rather than thrown, and the write carries on past the
        // bad field.
        EXPECT_NO_THROW(WritePowerPage(link, v));
        EXPECT_TRUE(link.RefusedOnly(c.label, c.line));
        // Either the threshold or the reporting period is bad in each case, so exactly one of
        // their two lines is missing.
        const bool threshold = std::string(c.label) == "lbetEdgeign";
        EXPECT_EQ(bench.LinesStarting("+edgeign").empty(), threshold);
        EXPECT_EQ(bench.LinesStarting("+periodgs1").empty(), !threshold);
        // Active time is sent in every case, which shows the write reached its end.
        EXPECT_EQ(bench.LinesStarting("+activetim1"),
                  (std::vector<std::string>{"+activetim1FFFF"}));
        EXPECT_EQ(link.Colour("lbetCharge"), "blue");
    }
}

// A threshold or period that is no number ends the write where the write comes to it: what comes
// before it is sent, nothing after, and the error names the field and the value (the log's line).
// Before, it was refused and the rest of the page went.
TEST_P(PowerExchange, AValueThatIsNoNumberEndsTheWriteThere) {
    // sent lists the keywords that went out before the bad field, in write order.
    struct Case {
        const char* threshold;
        TPeriodFields fix;
        std::vector<std::string> sent;
        const char* line;
    } cases[] = {
        {"ab,cd",
         {"00", "01", "30"},
         {"+dontcharge"},
         "Поле \"Порог зажигания (В)\": нужно напряжение от 10,00 до 25,00 (В), введено "
         "\"ab,cd\"; значение не передано"},
        {"", {"00", "01", "30"}, {"+dontcharge"}, "поле пустое"},
        {"23,50",
         {"00", "x1", "30"},
         {"+dontcharge", "+edgeign", "+lookign", "+periodgs1"},
         "Поле \"Альтернативные временные параметры для энергосбережения: Период фиксации "
         "координат (сут:чч:мм)\": нужно время от 00:01:00 до 07:00:00 (сут:чч:мм), введено "
         "\"00:x1:30\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        // Starting from the sample values gives every later field something to send, so any line
        // sent after the bad field would show up.
        TPowerValues v = SampleValues();
        v.Threshold = c.threshold;
        v.Fix = c.fix;
        // WriteEndingAtNoNumber runs the write and returns the text of what ended it. The check
        // only looks for the expected fragment inside that text.
        const std::string told =
            bench.WriteEndingAtNoNumber([&](TPageLink& l) { WritePowerPage(l, v); });
        EXPECT_NE(told.find(c.line), std::string::npos) << told;
        EXPECT_EQ(Keywords(bench.Lines()), c.sent);
        // Ending the write is not a refusal, so no label carries one.
        EXPECT_TRUE(link.Refusals.empty());
    }
}

TEST_P(PowerExchange, ScriptedReadingsReachThePageInTurn) {
    // Access hands the lambda the unit, and the modem, which goes unused here, so it can script
    // the unit's replies.
    bench.Sim().Access([](TSimUnit& unit, TSimModem*) {
        unit.SetSupplySeries({"04B0", "0960", "0000", "0BB8"});
    });
    // Five polls over four scripted replies: the fifth poll gets the first reply again, so the
    // series wraps round.
    for (int i = 0; i < 5; ++i)
        ReadSupplyVoltage(link, display);
    // Each poll shows the supply, then the threshold. "04B0" is 1200 hundredths, "0960" is 2400,
    // "0000" is 0 and "0BB8" is 3000.
    EXPECT_EQ(display.Calls, (std::vector<std::string>{
                                 "supply 1200", "threshold 1000", "supply 2400", "threshold 1000",
                                 "supply 0", "threshold 1000", "supply 3000", "threshold 1000",
                                 "supply 1200", "threshold 1000"}));
    EXPECT_EQ(link.Colour("lbetCursupp"), "blue");
}

TEST_P(PowerExchange, AFailedReadingShowsNothingAndMarksRed) {
    // With cursupp refused, the threshold still shows, so one failed reading does not stop the
    // other.
    bench.Refuse("cursupp");
    ReadSupplyVoltage(link, display);
    EXPECT_EQ(display.Calls, (std::vector<std::string>{"threshold 1000"}));
    EXPECT_EQ(link.Colour("lbetCursupp"), "red");

    display.Calls.clear();
    // The supply shows again here, so only the latest refusal is in effect.
    bench.Refuse("edgeign");
    ReadSupplyVoltage(link, display);
    EXPECT_EQ(display.Calls, (std::vector<std::string>{"supply 1200"}));
    EXPECT_EQ(link.Colour("lbetEdgeign"), "red");
}

TEST_P(PowerExchange, AReadingThatIsNoNumberShowsNothing) {
    // "12V" is not a hexadecimal reading, so it is treated like a failed one: nothing is shown and
    // the label turns red.
    bench.Sim().Access([](TSimUnit& unit, TSimModem*) { unit.SetSupplySeries({"12V"}); });
    ReadSupplyVoltage(link, display);
    EXPECT_EQ(display.Calls, (std::vector<std::string>{"threshold 1000"}));
    EXPECT_EQ(link.Colour("lbetCursupp"), "red");
}

TEST_P(PowerExchange, OlderFirmwareHasNoIgnitionWatch) {
    // Build 60 has no ignition watch. Neither read nor write touches lookign, the periods or
    // active time.
    link.Build = 60;
    // 0898 is 2200 hundredths, shown as "threshold 2200". On this build the threshold is shown
    // before the supply.
    bench.Sim().SetValue("edgeign", "0898");
    ReadPowerPage(link, display);
    EXPECT_EQ(Keywords(bench.Lines()),
              (std::vector<std::string>{"+dontcharge", "+edgeign", "+cursupp"}));
    EXPECT_EQ(display.Calls, (std::vector<std::string>{"threshold 2200", "supply 1200"}));

    bench.Sim().ClearRecords();
    WritePowerPage(link, SampleValues());
    EXPECT_EQ(Keywords(bench.Lines()), (std::vector<std::string>{"+dontcharge", "+edgeign"}));
}

// lkCable and lkModem become GetParam, which the bench is built from.
INSTANTIATE_TEST_SUITE_P(Links, PowerExchange, ::testing::Values(lkCable, lkModem));

} // namespace
