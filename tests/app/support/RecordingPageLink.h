#pragma once
// A settings page's link to a simulated unit for the readers' and writers' tests: the command
// object talks to quorvan4-unitsim on a pseudo-terminal (cable, or a data call through the
// simulated modem), and what the reader or writer queues for the page is recorded by control
// name instead of being applied. The port's waits run ten times faster than the wall clock.

#include "app/pages/PageLink.h"
#include "app/pages/PageValues.h"
#include "tests/app/support/FastClock.h"
#include "tests/device/UnitLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace pagetest {

// Ten milliseconds of its own for each one of the wall clock.
using TFastClock = apptest::TFastClock<10>;

class TRecordingPageLink : public TPageLink {
public:
    explicit TRecordingPageLink(TDevQuorvan& dev) : dev_(dev) {}

    TDevQuorvan& Device() override { return dev_; }
    bool NewerThan(int build) const override { return Build > build; }
    void Show(const std::string& name, const std::string& text) override {
        Shown.push_back(name + "=" + text);
        values_[name] = text;
    }
    void MarkValue(const std::string& name, bool ok, const std::string& field) override {
        if (!name.empty()) {
            Marks.push_back(name + (ok ? "=blue" : "=red"));
            marks_[name] = ok ? "blue" : "red";
        }
        if (!ok && !field.empty())
            Failed.push_back(field);
    }
    void RefuseValue(const std::string& name, const std::string& reason,
                     const std::string& field) override {
        Refusals.push_back(name + ": " + reason);
        MarkValue(name, false, field);
    }
    void ShowHeld(const std::string& name) override {
        Marks.push_back(name + "=held");
        marks_[name] = "blue";
    }
    void Hold(const std::string& keyword, const std::optional<std::string>& raw) override {
        Holds.push_back(keyword + (raw ? "=" + *raw : std::string()));
    }
    void Keep(const std::string& keyword) override { Kept.push_back(keyword); }
    void ShowCell(const std::string& name, int col, int row, const std::string& text) override {
        Show(name + "[" + std::to_string(col) + "," + std::to_string(row) + "]", text);
    }
    void OnUserInterface(const std::function<void()>& step) override {
        ++HandOvers;
        step();
    }
    bool ReadSleepMode() override {
        Calls.push_back("ReadSleepMode");
        return true;
    }
    bool ReadAntiTheft() override {
        Calls.push_back("ReadAntiTheft");
        return true;
    }

    // The last text shown for a control, "<none>" when nothing was.
    std::string Value(const std::string& name) const {
        const auto found = values_.find(name);
        return found == values_.end() ? "<none>" : found->second;
    }
    // Whether one value alone was refused, on `label`, red, with a line holding `part`.
    ::testing::AssertionResult RefusedOnly(const std::string& label,
                                           const std::string& part) const {
        if (Refusals.size() != 1)
            return ::testing::AssertionFailure() << Refusals.size() << " refusals";
        const std::string& line = Refusals[0];
        if (line.rfind(label + ": ", 0) != 0 || line.find(part) == std::string::npos ||
            Colour(label) != "red")
            return ::testing::AssertionFailure() << line << " (" << Colour(label) << ")";
        return ::testing::AssertionSuccess();
    }
    // The last colour of a label: "blue", "red", "<none>".
    std::string Colour(const std::string& name) const {
        const auto found = marks_.find(name);
        return found == marks_.end() ? "<none>" : found->second;
    }
    void Clear() {
        Shown.clear();
        Marks.clear();
        Calls.clear();
        Refusals.clear();
        Failed.clear();
        Holds.clear();
        values_.clear();
        marks_.clear();
        HandOvers = 0;
    }

    int Build = 90; // of shell 503
    std::vector<std::string> Shown;
    std::vector<std::string> Marks;
    std::vector<std::string> Calls;
    // Each refusal as "label: reason".
    std::vector<std::string> Refusals;
    // The names of the failed values that were named (a run counts them).
    std::vector<std::string> Failed;
    // Each setting the page was told it holds from the unit: "keyword=raw", or "keyword" when
    // the text is not known.
    std::vector<std::string> Holds;
    std::vector<std::string> Kept; // the settings a read did not ask for
    int HandOvers = 0;

private:
    TDevQuorvan& dev_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> marks_;
};

// The unit fails the request `keyword`: on the cable it refuses it with "ERROR"; through the
// modem it leaves it unanswered, since the modem link takes "ERROR" replies in a row as the
// modem's own trouble and may end the call.
inline void FailRequest(TUnitSim& sim, TLinkKind kind, const std::string& keyword) {
    TUnitFaults faults = sim.Faults();
    (kind == lkModem ? faults.SilentKeyword : faults.RefuseKeyword) = keyword;
    sim.SetFaults(faults);
}

// A simulated unit, the command object on its link and the recording page link.
class TPageBench : public TUnitLink {
public:
    explicit TPageBench(TLinkKind kind) : TUnitLink(kind), link_(Dev()) { Port().SetClock(clock_); }
    ~TPageBench() override { Close(); }

    TRecordingPageLink& Link() { return link_; }
    // The lines the unit received since the records were cleared ("+object0123", ...).
    std::vector<std::string> Lines() { return Sim().UnitLines(); }
    // Those that start with `prefix`.
    std::vector<std::string> LinesStarting(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : Lines())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    void Refuse(const std::string& keyword) { FailRequest(Sim(), Kind(), keyword); }
    // Runs a page's write, on a clean record, that must end at a value that is no number: the
    // log line the write's end names it with (empty, and the test failed, when it went on or
    // ended another way).
    std::string WriteEndingAtNoNumber(const std::function<void(TPageLink&)>& write) {
        return WriteEndingAt<EValueNotConverted>(write);
    }
    // The same for a text with a character outside Windows-1251.
    std::string WriteEndingAtUnencodedText(const std::function<void(TPageLink&)>& write) {
        return WriteEndingAt<ETextNotEncoded>(write);
    }

private:
    template <class E> std::string WriteEndingAt(const std::function<void(TPageLink&)>& write) {
        Sim().ClearRecords();
        link_.Clear();
        try {
            write(link_);
            ADD_FAILURE() << "the write went on";
        } catch (const EValueNotConverted& e) {
            if (typeid(e) == typeid(E))
                return e.Message();
            ADD_FAILURE() << "the write ended with " << e.ClassName() << ": " << e.Message();
        }
        return {};
    }

    TFastClock clock_;
    TRecordingPageLink link_;
};

} // namespace pagetest
