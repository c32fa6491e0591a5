#pragma once
// TformPower, the power page ("Питание"): battery charging, the ignition threshold with its track
// bar, the present supply voltage drawn as a live chart against the threshold, the ignition watch
// and the alternative periods. The page is read from its description (after the page base's); its
// controls are its settings, which the page base loads, saves and sets to their factory values
// (their hints).
//
// The chart shows a two-second window that moves with each reading: the bottom axis is set to
// [t - 1 s, t + 1 ms] in one call, so a clock that steps back never leaves it with its minimum
// above its maximum; the threshold line spans the window; voltage points are kept for the whole
// run.
//
// The page keeps what the unit holds apart from what the operator changed. The threshold the
// operator chose (by the track bar, the factory value or a settings file) is shown and written
// until the unit reports that same value or the page is read, so that the idle poll's reading does
// not undo it; each alternative period the unit holds (or a file gave) is kept until the operator
// types into it. Showing a value runs no edit handler: the period fields are checked only when the
// operator leaves them or the page is written, and the track bar's change takes the bar's own
// value only when the bar no longer stands where the threshold shown puts it. A value the unit
// holds outside the page's range (threshold 10,00 to 25,00 V, reporting period from 2 hours, fix
// period from 1 hour, both up to 7 days) is shown as given, its label red with the allowed range
// as its hint; the colour and the hint stay together (RangeMark.h), also when a connection ends.
// It goes back as given while its connection lasts; the engineer's is refused at the write. A
// settings file's is brought into the range as it loads, its label marked with the change.
//
// The engine's group shows whether the supply shown is above the threshold shown (the one to be
// written, whoever gave it); until the first supply reading it shows neither picture nor text.

#include "app/pages/FormIncl.h"
#include "app/pages/power/PowerExchange.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <optional>
#include <string>

class TChart;
class TLineSeries;

class TformPower : public TformIncl, public TPowerDisplay {
    Q4_CLASS(TformPower, TformIncl)
public:
    explicit TformPower(TComponent* owner);
    static void DeclareMethods(TMethodTable& m);

    // Besides the base: the alternative periods and the fix time to their factory values.
    void PrepareRead() override;
    // Besides the base: a period still being typed in is brought into its range.
    void PrepareWrite() override;
    // Besides the base: the marks of the values kept outside their ranges stay.
    void ClearMarks() override;
    // Besides the base: the unit's threshold and periods are the engineer's as shown.
    void ReleaseUnitValues() override;
    // Besides the base: the track bar to the threshold the file holds, the alternative periods
    // enabled with the ignition watch. A threshold or period outside the page's range goes through
    // the check the engineer's goes through (the track bar's range, the period fields' check),
    // its label marked and the change told; the unit's own (a file giving what the unit holds)
    // stays as it is.
    void LoadFromIni(TCustomIniFile& ini) override;
    // The track bar to its bottom (10,00 V) and the fix time to its first item, then the base;
    // the alternative periods then follow the ignition watch (off).
    void SetDefaults() override;

    // The present date and time; the program's clock unless a test sets another.
    void SetClock(std::function<TDateTime()> clock);
    // The clock each page made from now on starts with (a page read from its description sets
    // its time axis from it at once); returns the one it replaces.
    static std::function<TDateTime()> SetClockOfNewPages(std::function<TDateTime()> clock);

    // Supply voltage reading: the voltage text, the time window, the threshold line, the point.
    void ShowSupply(int hundredths) override;
    // The unit's threshold: the track bar moved to it (to its nearest end when it cannot show the
    // value), the edit and the line at the unit's value; a threshold the operator chose and the
    // unit does not hold yet stays shown instead (false).
    bool ShowUnitThreshold(int hundredths) override;
    // The threshold shown (the unit's; a settings file's one it records as not read) is outside
    // the track bar's range and is kept as it is (a threshold not read has its own mark).
    bool ThresholdOutOfRange() const;
    // The unit's period: the three fields at once, then its range marked.
    void ShowUnitPeriod(TAltPeriod period, int minutes) override;
    // The period shown (the unit's) is outside the page's range and is kept as it is; a period
    // being typed or not read is not (a settings file's is brought into the range as it loads).
    bool PeriodOutOfRange(TAltPeriod period) const;
    // The labels of the values kept outside the range marked (red, the range as hint); the others'
    // range marks taken off. After a request (`afterRequest`) a label keeps the colour of its
    // outcome and only loses a hint that no longer applies.
    void MarkRanges(bool afterRequest);

    // The window [now - 1 s, now + 1 ms], now cut to whole seconds, then the threshold line.
    void UpdateTimeAxis();
    // The threshold edit and line from the track bar (or the held value), then the engine state.
    void UpdateThresholdLine();
    // The alternative periods' controls enabled exactly when the ignition watch is on.
    void EnableAltPeriods();

    TChart* Chart() const;
    TLineSeries* VoltageSeries() const;
    TLineSeries* ThresholdSeries() const;

    // The page's values as the writer sends them, with what the page holds from the unit.
    TPowerValues Values();

    // Handlers named by the description.
    void TrackBar1Change(TObject* sender);
    void cbLookIgnClick(TObject* sender);
    // The operator left a field of a period: when any of its fields was typed in, the period is
    // brought into its range and replaces the unit's, its label marked when it had to change.
    void PeriodGPRSExit(TObject* sender);
    void PeriodGPSExit(TObject* sender);

protected:
    void Loaded() override;
    // The supply voltage is a reading, never a setting.
    bool IsReading(const TComponent& c) const override;
    int FieldLength(const TControl& edit) const override;
    bool FieldTakes(TControl& edit, const std::string& text) const override;
    bool TellsOutcome(const TControl& label, bool ok) const override;
    void ShowRangeMarks() override { MarkRanges(false); }

private:
    // What the unit holds, or a settings file gave, while the operator has not changed it.
    struct TUnitValues {
        std::optional<int> Threshold; // hundredths of a volt
        std::optional<int> Reporting; // minutes
        std::optional<int> Fix;       // minutes
    };

    // The threshold the operator chose, else the unit's; nothing when neither is known (the bar's
    // position then is the threshold).
    std::optional<int> GivenThreshold() const;
    int ThresholdHundredths() const;
    // A settings file's threshold, shown as the operator's.
    void ShowGivenThreshold(int hundredths);
    // The threshold of "current.ini" (kept until the unit's is read) or of a file the engineer
    // loads (his), as it stands, outside the track bar's range too (marked); a text that is no
    // threshold is told and leaves the page's.
    void LoadThreshold(TCustomIniFile& ini);
    // Where the track bar stands for a threshold (its nearest end when it cannot show it).
    int BarPositionOf(int hundredths) const;
    void ShowEngineState();
    // The threshold's label loses its blue while the edit shows the operator's threshold.
    void FollowThresholdMark();
    // The threshold shown, or the period's fields, outside the page's range, whatever the book
    // says of the setting.
    bool ThresholdOutsideBar() const;
    bool PeriodOutsideRange(TAltPeriod period) const;
    std::optional<int>& UnitPeriod(TAltPeriod period);
    const std::optional<int>& UnitPeriod(TAltPeriod period) const;
    TPeriodFields PeriodFieldsOf(TAltPeriod period) const;
    void SetPeriodFields(TAltPeriod period, const TPeriodFields& fields);
    bool PeriodTyped(TAltPeriod period) const;
    // The period through its check, replacing the unit's; true when its value had to change.
    // With `mark`, its label shows whether it had to.
    bool SettlePeriod(TAltPeriod period, bool mark);
    void PeriodExit(TAltPeriod period);
    void MarkHeld(const char* label, bool held, const std::string& range, bool afterRequest);

    std::function<TDateTime()> clock_;
    TUnitValues unit_;
    // The threshold the operator chose (the track bar, the factory value or a settings file), until
    // the unit reports it or the page is read.
    std::optional<int> editedThreshold_;
    // The threshold "current.ini" kept from the last run, shown until the unit's is read.
    std::optional<int> savedThreshold_;
};

// Puts the page and the classes its description names (the chart with its line series among
// them) in the class registry, and the page's reader, writer and supply-voltage poll with the
// controller's.
void RegisterPowerPage();
