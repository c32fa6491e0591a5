#include "app/pages/power/FormPower.h"

#include "app/controller/ControllerPageLink.h"
#include "app/controller/PageExchange.h"
#include "app/pages/MaskedNumber.h"
#include "app/pages/PagePart.h"
#include "app/pages/PagePictures.h"
#include "app/pages/RangeMark.h"
#include "app/pages/power/PowerFields.h"
#include "chart/control/Chart.h"
#include "chart/series/LineSeries.h"
#include "chart/series/SeriesLibrary.h"
#include "controls/containers/ContainerControls.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Registration.h"
#include "platform/stdctrls/TrackBar.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kMillisecond = kSecond / 1000;
constexpr int MaskedThresholdLimit = 9999; // "99,99"

// The alternative periods' fields and what else the ignition watch enables.
const char* const kAltParts[] = {"lbPerGPRS",      "etPerGPRSS",  "etPerGPRSSSep", "etPerGPRSH",
                                 "etPerGPRSHSep",  "etPerGPRSM",  "lbPerGPS",      "etPerGPSS",
                                 "etPerGPSSSep",   "etPerGPSH",   "etPerGPSHSep",  "etPerGPSM",
                                 "lbetActivetime", "cbActivetime"};

TDateTime WholeSeconds(TDateTime t) {
    return std::floor(t * 86400 + 1e-6) / 86400;
}

// The controls and limits of an alternative period.
struct TPeriodParts {
    const char* Prefix; // the fields are Prefix + "S", "H", "M" (days, hours, minutes)
    const char* Label;
    int Minimum; // minutes
    const char* Keyword;
};

const TPeriodParts& PartsOf(TAltPeriod period) {
    static const TPeriodParts reporting{"etPerGPRS", "lbPerGPRS", MinAltReportingMinutes,
                                        "periodgs1"};
    static const TPeriodParts fix{"etPerGPS", "lbPerGPS", MinAltFixMinutes, "periodgp1"};
    return period == TAltPeriod::Reporting ? reporting : fix;
}

} // namespace

namespace {

std::function<TDateTime()>& ClockOfNewPages() {
    static std::function<TDateTime()> clock = [] { return Now(); };
    return clock;
}

} // namespace

TformPower::TformPower(TComponent* owner) : TformIncl(owner), clock_(ClockOfNewPages()) {}

std::function<TDateTime()> TformPower::SetClockOfNewPages(std::function<TDateTime()> clock) {
    std::swap(ClockOfNewPages(), clock);
    return clock;
}

void TformPower::DeclareMethods(TMethodTable& m) {
    m.Add("TrackBar1Change", &TformPower::TrackBar1Change);
    m.Add("cbLookIgnClick", &TformPower::cbLookIgnClick);
    m.Add("PeriodGPRSExit", &TformPower::PeriodGPRSExit);
    m.Add("PeriodGPSExit", &TformPower::PeriodGPSExit);
}

void TformPower::Loaded() {
    TformIncl::Loaded();
    // The page base's description comes first and has no chart yet.
    if (FindComponent("Chart1") == nullptr)
        return;
    DeclareSettings(PowerSettings());
    // The unit may hold a fix time limit (seconds) the list has no item for.
    DeclareListSetting("activetim1", HexSecondsWords);
    for (const auto& [image, picture] :
         {std::pair{"imEngineOn", "ENGINE_ON"}, std::pair{"imEngineOff", "ENGINE_OFF"}})
        PagePart<TImage>(*this, image)->Picture()->SetGraphic(LoadPagePicture(picture));
    UpdateTimeAxis();
}

// The supply voltage is a reading, not a setting: kept in a file, it showed the last run's
// voltage as the unit's current one at start (a plainly wrong result).
bool TformPower::IsReading(const TComponent& c) const {
    return c.Name() == "etCursupp";
}

void TformPower::SetClock(std::function<TDateTime()> clock) {
    clock_ = std::move(clock);
}

TChart* TformPower::Chart() const {
    return PagePart<TChart>(*this, "Chart1");
}
TLineSeries* TformPower::VoltageSeries() const {
    return PagePart<TLineSeries>(*this, "Series1");
}
TLineSeries* TformPower::ThresholdSeries() const {
    return PagePart<TLineSeries>(*this, "Series2");
}

std::optional<int> TformPower::GivenThreshold() const {
    if (editedThreshold_)
        return editedThreshold_;
    return unit_.Threshold ? unit_.Threshold : savedThreshold_;
}

int TformPower::ThresholdHundredths() const {
    if (const std::optional<int> given = GivenThreshold())
        return *given;
    return ThresholdOfPosition(PagePart<TTrackBar>(*this, "TrackBar1")->Position());
}

int TformPower::BarPositionOf(int hundredths) const {
    const auto* bar = PagePart<TTrackBar>(*this, "TrackBar1");
    return std::clamp(PositionOfThreshold(hundredths), bar->Min(), bar->Max());
}

bool TformPower::ThresholdOutOfRange() const {
    return ThresholdOutsideBar() && !NotReadSetting("edgeign");
}

bool TformPower::ThresholdOutsideBar() const {
    const std::optional<int> given = GivenThreshold();
    return given && !ThresholdInRange(*given);
}

void TformPower::UpdateTimeAxis() {
    const TDateTime t = WholeSeconds(clock_());
    // One call: setting the ends one by one raises when the clock stepped back past the window.
    Chart()->BottomAxis()->SetAutomatic(false);
    Chart()->BottomAxis()->SetMinMax(t - kSecond, t + kMillisecond);
    UpdateThresholdLine();
}

void TformPower::UpdateThresholdLine() {
    const int hundredths = ThresholdHundredths();
    auto* edit = PagePart<TCustomMaskEdit>(*this, "meEdgeign");
    // The edit's mask holds two whole digits: a held value above 99,99 V shows as the most it
    // can hold, and is still written back as the unit holds it.
    const std::string text = ThresholdText(std::min(hundredths, MaskedThresholdLimit));
    if (edit->GetText() != text)
        edit->SetText(text);
    TLineSeries* line = ThresholdSeries();
    TChartAxis* bottom = Chart()->BottomAxis();
    const double volts = hundredths / 100.0;
    line->ClearValues();
    line->AddXYValue(bottom->Minimum(), volts, "", clRed);
    line->AddXYValue(bottom->Maximum(), volts, "", clRed);
    ShowEngineState();
}

void TformPower::ShowEngineState() {
    // The supply shown against the threshold shown; a text that is no number leaves the pictures
    // as they are.
    const std::optional<bool> running =
        EngineRunning(PagePart<TCustomEdit>(*this, "etCursupp")->GetText(),
                      PagePart<TCustomMaskEdit>(*this, "meEdgeign")->GetText());
    if (!running)
        return;
    PagePart<TControl>(*this, "imEngineOn")->SetVisible(*running);
    PagePart<TControl>(*this, "imEngineOff")->SetVisible(!*running);
    PagePart<TLabel>(*this, "Label6")
        ->SetCaption(*running ? "Двигатель включен" : "Двигатель выключен");
}

void TformPower::EnableAltPeriods() {
    const bool on = PagePart<TCustomCheckBox>(*this, "cbLookIgn")->Checked();
    for (const char* name : kAltParts)
        PagePart<TControl>(*this, name)->SetEnabled(on);
}

void TformPower::ShowSupply(int hundredths) {
    PagePart<TCustomEdit>(*this, "etCursupp")->SetText(Format("%2.2f", {hundredths / 100.0}));
    UpdateTimeAxis();
    VoltageSeries()->AddXYValue(WholeSeconds(clock_()), hundredths / 100.0, "", clGreen);
}

bool TformPower::ShowUnitThreshold(int hundredths) {
    unit_.Threshold = hundredths;
    // A threshold the operator chose stays shown until the unit holds it too; then the read's
    // outcome, held back while another threshold was shown (TellsOutcome), is shown.
    if (editedThreshold_ && editedThreshold_ == hundredths) {
        editedThreshold_.reset();
        auto* label = PagePart<TControl>(*this, "lbetEdgeign");
        label->SetHint("");
        label->Font()->SetColor(clBlue);
    }
    // The value first: the bar's change then finds the bar where that value puts it.
    if (!editedThreshold_)
        PagePart<TTrackBar>(*this, "TrackBar1")->SetPosition(PositionOfThreshold(hundredths));
    UpdateThresholdLine();
    // Read now (held once the reader says so): marked whatever the book says yet. A threshold
    // the engineer gave stays shown, with the mark it has (a file's brought into the bar's range).
    if (!editedThreshold_)
        MarkHeld("lbetEdgeign", ThresholdOutsideBar(), ThresholdRangeText(), true);
    FollowThresholdMark();
    return !editedThreshold_;
}

bool TformPower::TellsOutcome(const TControl& label, bool ok) const {
    // A threshold read from the unit while the page shows another (the operator's, a file's, one
    // a file records as not read): the label goes on telling the one shown. A write of the
    // threshold shown leaves the page holding it from the unit, and is told.
    return !(ok && label.Name() == "lbetEdgeign" && editedThreshold_ && !UnitUntouched("edgeign"));
}

void TformPower::FollowThresholdMark() {
    // Blue says that the edit holds what the unit holds: not while it shows the operator's
    // threshold instead.
    auto* label = PagePart<TControl>(*this, "lbetEdgeign");
    if (editedThreshold_ && label->Font()->Color() == clBlue)
        label->Font()->SetColor(clWindowText);
    // A threshold outside the bar's range (a file's) stays marked until it is written or
    // changed, whatever the idle poll reads meanwhile.
    if (editedThreshold_ && ThresholdOutOfRange())
        MarkOutOfRange(*label, ThresholdRangeText());
}

void TformPower::ShowGivenThreshold(int hundredths) {
    editedThreshold_ = hundredths;
    PagePart<TTrackBar>(*this, "TrackBar1")->SetPosition(PositionOfThreshold(hundredths));
    UpdateThresholdLine();
}

void TformPower::TrackBar1Change(TObject*) {
    if (ComponentState().Contains(csLoading))
        return;
    // The bar stands where the threshold shown puts it until the operator moves it elsewhere;
    // then the bar's own value is the operator's threshold.
    const int position = PagePart<TTrackBar>(*this, "TrackBar1")->Position();
    const std::optional<int> given = GivenThreshold();
    if (!given || position != BarPositionOf(*given)) {
        editedThreshold_ = ThresholdOfPosition(position);
        if (editedThreshold_ == unit_.Threshold)
            editedThreshold_.reset(); // moved back to what the unit holds
        ClearRangeHint(*PagePart<TControl>(*this, "lbetEdgeign"));
    }
    UpdateThresholdLine();
    FollowThresholdMark();
}

void TformPower::cbLookIgnClick(TObject*) {
    EnableAltPeriods();
}

std::optional<int>& TformPower::UnitPeriod(TAltPeriod period) {
    return period == TAltPeriod::Reporting ? unit_.Reporting : unit_.Fix;
}

const std::optional<int>& TformPower::UnitPeriod(TAltPeriod period) const {
    return period == TAltPeriod::Reporting ? unit_.Reporting : unit_.Fix;
}

TPeriodFields TformPower::PeriodFieldsOf(TAltPeriod period) const {
    const std::string name = PartsOf(period).Prefix;
    return {PagePart<TCustomMaskEdit>(*this, name + "S")->GetText(),
            PagePart<TCustomMaskEdit>(*this, name + "H")->GetText(),
            PagePart<TCustomMaskEdit>(*this, name + "M")->GetText()};
}

void TformPower::SetPeriodFields(TAltPeriod period, const TPeriodFields& fields) {
    const std::string name = PartsOf(period).Prefix;
    const std::pair<const char*, const std::string*> parts[] = {
        {"S", &fields.Days}, {"H", &fields.Hours}, {"M", &fields.Minutes}};
    for (const auto& [suffix, text] : parts) {
        auto* edit = PagePart<TCustomMaskEdit>(*this, name + suffix);
        edit->SetText(*text);
        edit->SetModified(false);
    }
}

bool TformPower::PeriodTyped(TAltPeriod period) const {
    const std::string name = PartsOf(period).Prefix;
    for (const char* suffix : {"S", "H", "M"})
        if (PagePart<TCustomMaskEdit>(*this, name + suffix)->Modified())
            return true;
    return false;
}

bool TformPower::PeriodOutOfRange(TAltPeriod period) const {
    // One not read has its own mark.
    return PeriodOutsideRange(period) && !NotReadSetting(PartsOf(period).Keyword);
}

bool TformPower::PeriodOutsideRange(TAltPeriod period) const {
    // A period being typed is checked once left.
    if (PeriodTyped(period))
        return false;
    const TPeriodFields fields = PeriodFieldsOf(period);
    return NormaliseAltPeriod(fields, PartsOf(period).Minimum) != PeriodInFull(fields);
}

void TformPower::MarkHeld(const char* name, bool held, const std::string& range,
                          bool afterRequest) {
    auto* label = PagePart<TControl>(*this, name);
    if (held)
        MarkOutOfRange(*label, range);
    else if (afterRequest && HasRangeHint(*label))
        label->SetHint(""); // the colour is the request's outcome
    else
        ClearOutOfRangeMark(*label); // a refusal, a setting not read or a change keeps its reason
}

void TformPower::MarkRanges(bool afterRequest) {
    MarkHeld("lbetEdgeign", ThresholdOutOfRange(), ThresholdRangeText(), afterRequest);
    for (const TAltPeriod period : {TAltPeriod::Reporting, TAltPeriod::Fix})
        MarkHeld(PartsOf(period).Label, PeriodOutOfRange(period),
                 PeriodRangeText(PartsOf(period).Minimum), afterRequest);
}

void TformPower::ShowUnitPeriod(TAltPeriod period, int minutes) {
    UnitPeriod(period) = minutes;
    SetPeriodFields(period, PeriodFromMinutes(minutes));
    MarkHeld(PartsOf(period).Label, PeriodOutsideRange(period),
             PeriodRangeText(PartsOf(period).Minimum), true);
}

bool TformPower::SettlePeriod(TAltPeriod period, bool mark) {
    // What the operator typed replaces the unit's value.
    UnitPeriod(period).reset();
    const TPeriodFields typed = PeriodFieldsOf(period);
    const TPeriodFields settled = NormaliseAltPeriod(typed, PartsOf(period).Minimum);
    SetPeriodFields(period, settled);
    const bool broughtIn = settled != PeriodInFull(typed);
    if (!mark)
        return broughtIn;
    auto* label = PagePart<TControl>(*this, PartsOf(period).Label);
    if (broughtIn) {
        // It tells the change while the fields show what it was changed to.
        MarkRange(*label, BroughtIntoRangeWords + PeriodRangeText(PartsOf(period).Minimum));
        TieMarkToValue(PartsOf(period).Label);
    } else {
        ClearRangeMark(*label);
    }
    return broughtIn;
}

void TformPower::PeriodExit(TAltPeriod period) {
    if (!ComponentState().Contains(csLoading) && PeriodTyped(period))
        SettlePeriod(period, true);
}

void TformPower::PeriodGPRSExit(TObject*) {
    PeriodExit(TAltPeriod::Reporting);
}

void TformPower::PeriodGPSExit(TObject*) {
    PeriodExit(TAltPeriod::Fix);
}

void TformPower::PrepareRead() {
    TformIncl::PrepareRead();
    // The operator asked for the unit's values: the threshold the read gives replaces the bar's.
    editedThreshold_.reset();
    for (const TAltPeriod period : {TAltPeriod::Reporting, TAltPeriod::Fix}) {
        UnitPeriod(period).reset();
        const std::string name = PartsOf(period).Prefix;
        const auto hint = [&](const char* suffix) {
            return PagePart<TCustomMaskEdit>(*this, name + suffix)->Hint();
        };
        SetPeriodFields(period, {hint("S"), hint("H"), hint("M")});
    }
    PagePart<TComboBox>(*this, "cbActivetime")->SetItemIndex(0);
}

void TformPower::PrepareWrite() {
    TformIncl::PrepareWrite();
    // A period still being typed in goes as it would once left; its label then shows the write's
    // outcome.
    for (const TAltPeriod period : {TAltPeriod::Reporting, TAltPeriod::Fix})
        if (PeriodTyped(period))
            SettlePeriod(period, false);
}

void TformPower::ClearMarks() {
    TformIncl::ClearMarks();
    MarkRanges(false);
}

void TformPower::ReleaseUnitValues() {
    TformIncl::ReleaseUnitValues();
    // The threshold shown stays, as the engineer's; the next unit's own replaces it once read,
    // as the threshold of "current.ini" does.
    if (!editedThreshold_ && unit_.Threshold)
        savedThreshold_ = unit_.Threshold;
    unit_ = {};
}

void TformPower::LoadFromIni(TCustomIniFile& ini) {
    TformIncl::LoadFromIni(ini);
    // The file's periods are the engineer's now, through the fields' own check; what the unit
    // holds (the file gives it as it is) stays the unit's, and a period the file records as not
    // read stays as the file gives it.
    for (const TAltPeriod period : {TAltPeriod::Reporting, TAltPeriod::Fix}) {
        const char* keyword = PartsOf(period).Keyword;
        if (UnitUntouched(keyword))
            continue;
        UnitPeriod(period).reset();
        if (FileRecordsNotRead(ini, keyword))
            continue;
        const TPeriodFields given = PeriodFieldsOf(period);
        if (SettlePeriod(period, false))
            NoteBroughtIntoRange(std::string(PartsOf(period).Prefix) + "S", PeriodClock(given),
                                 PeriodClock(PeriodFieldsOf(period)),
                                 PeriodRangeText(PartsOf(period).Minimum));
    }
    LoadThreshold(ini);
    // The edit shows the threshold the page holds, whatever the file's text was.
    UpdateThresholdLine();
    MarkRanges(false);
    EnableAltPeriods();
}

int TformPower::FieldLength(const TControl& edit) const {
    // The threshold is taken from the file's own text (below), which may hold more than the
    // edit's mask shows.
    return edit.Name() == "meEdgeign" ? static_cast<int>(ThresholdTextLength)
                                      : TformIncl::FieldLength(edit);
}

bool TformPower::FieldTakes(TControl& edit, const std::string& text) const {
    // The threshold's own text is read below, a point or a value past the mask's digits included.
    return edit.Name() == "meEdgeign" || TformIncl::FieldTakes(edit, text);
}

void TformPower::LoadThreshold(TCustomIniFile& ini) {
    // The stored text itself: the edit's mask has already reshaped what the base put in it, and
    // the file may hold a threshold beyond the track bar or a point. A file without it gives the
    // factory threshold the base put in the edit.
    const auto* edit = PagePart<TCustomMaskEdit>(*this, "meEdgeign");
    std::string text = edit->GetText();
    if (ini.ValueExists(Name(), "meEdgeign")) {
        const std::string stored = ini.ReadString(Name(), "meEdgeign", text);
        // Too long to take (told by the base): kept in a file the engineer chose; at start the
        // edit holds the factory threshold the base gave it.
        if (EditLength(stored) <= MaxFileTextLength)
            text = stored;
        else if (LoadKind() != TIniLoad::Start)
            return;
    }
    std::optional<int> hundredths = UnitThreshold(text);
    if (!hundredths) {
        TLoadProblem problem;
        problem.Kind = TLoadProblem::TKind::Unreadable;
        problem.Control = "meEdgeign";
        problem.Field = FieldName("meEdgeign");
        NoteProblem(std::move(problem));
        // A file the engineer chose leaves the threshold as it was; "current.ini" at start gives
        // the factory threshold, held back as any value the file could not give.
        if (LoadKind() != TIniLoad::Start || !(hundredths = UnitThreshold(edit->Hint())))
            return;
    }
    // Through the track bar's range, as the engineer's threshold is; the unit's own (a file
    // giving what the unit holds) stays as it is. One the file records as not read stays as the
    // file gives it: it is not sent.
    int threshold = *hundredths;
    if (!ThresholdInRange(threshold) && threshold != unit_.Threshold &&
        !FileRecordsNotRead(ini, "edgeign")) {
        threshold = ThresholdOfPosition(BarPositionOf(threshold));
        NoteBroughtIntoRange("meEdgeign", ThresholdText(*hundredths), ThresholdText(threshold),
                             ThresholdRangeText());
    }
    // "current.ini" keeps what the window showed last time: shown until the unit's own is read.
    // A file the engineer loads gives his threshold, shown and written until the unit holds it.
    if (LoadKind() == TIniLoad::Start) {
        savedThreshold_ = threshold;
        editedThreshold_.reset();
        // The bar's change then finds the bar where the saved value puts it.
        PagePart<TTrackBar>(*this, "TrackBar1")->SetPosition(BarPositionOf(threshold));
    } else {
        ShowGivenThreshold(threshold);
        if (editedThreshold_ == unit_.Threshold)
            editedThreshold_.reset(); // the unit holds it already
    }
}

void TformPower::SetDefaults() {
    // What the unit holds stays known; the factory values are the operator's. The factory
    // threshold (the bar's bottom) is given as the operator's whatever the bar showed: a bar
    // already at its bottom runs no change, and the threshold shown and written would stay the
    // unit's or the saved one.
    unit_.Reporting.reset();
    unit_.Fix.reset();
    auto* bar = PagePart<TTrackBar>(*this, "TrackBar1");
    ShowGivenThreshold(ThresholdOfPosition(bar->Max()));
    if (editedThreshold_ == unit_.Threshold)
        editedThreshold_.reset(); // the unit holds it already
    PagePart<TComboBox>(*this, "cbActivetime")->SetItemIndex(0);
    TformIncl::SetDefaults();
    UpdateThresholdLine();
    MarkRanges(false);
    EnableAltPeriods();
}

TPowerValues TformPower::Values() {
    const auto period = [this](TAltPeriod p) {
        const std::optional<int>& minutes = UnitPeriod(p);
        return minutes && !PeriodTyped(p) ? PeriodFromMinutes(*minutes) : PeriodFieldsOf(p);
    };
    TPowerValues v;
    v.DontCharge = PagePart<TCustomCheckBox>(*this, "cbCharge")->Checked();
    v.Threshold = ThresholdText(ThresholdHundredths());
    v.LookIgn = PagePart<TCustomCheckBox>(*this, "cbLookIgn")->Checked();
    v.Reporting = period(TAltPeriod::Reporting);
    v.Fix = period(TAltPeriod::Fix);
    v.ActiveItem = PagePart<TComboBox>(*this, "cbActivetime")->ItemIndex();
    v.Unit = UnitSends();
    return v;
}

namespace {

// The controller's power page, or null when the program has none.
TformPower* PowerPageOf(TController& controller) {
    return dynamic_cast<TformPower*>(FindViewPage(controller, "TformPower"));
}

// The page as a reader shows the unit's values on it: its labels are marked already, and what
// the page holds follows when the reader says so (TPageLink::Hold).
class TUnitDisplay : public TPowerDisplay {
public:
    explicit TUnitDisplay(TformPower& page) : page_(page) {}
    void ShowSupply(int hundredths) override { page_.ShowSupply(hundredths); }
    bool ShowUnitThreshold(int hundredths) override {
        bool shown = false;
        page_.ShowingUnitValue([&] { shown = page_.ShowUnitThreshold(hundredths); });
        // The page writes its threshold in its own form: no text of the unit's is kept.
        if (shown)
            page_.TakeUnitValue("edgeign", std::nullopt);
        return shown;
    }
    void ShowUnitPeriod(TAltPeriod period, int minutes) override {
        page_.ShowingUnitValue([&] { page_.ShowUnitPeriod(period, minutes); });
    }

private:
    TformPower& page_;
};

} // namespace

void RegisterPowerPage() {
    RegisterStdControls();
    RegisterContainerControls();
    StartChartSeries();
    RegisterClasses<TformPower>();
    RegisterPageExchange("TformPower", {[](TController& controller, TformIncl& page) {
                                            auto& power = dynamic_cast<TformPower&>(page);
                                            TControllerPageLink link(controller, page);
                                            TUnitDisplay display(power);
                                            ReadPowerPage(link, display);
                                        },
                                        [](TController& controller, TformIncl& page) {
                                            auto& power = dynamic_cast<TformPower&>(page);
                                            TControllerPageLink link(controller, page);
                                            TPowerValues values;
                                            link.OnUserInterface([&] { values = power.Values(); });
                                            WritePowerPage(link, values);
                                            // A value written back outside its range keeps
                                            // its mark beside the write's outcome.
                                            link.OnUserInterface([&] { power.MarkRanges(true); });
                                        }});
    RegisterSupplyPoll([](TController& controller) {
        if (TformPower* power = PowerPageOf(controller)) {
            TControllerPageLink link(controller, *power);
            TUnitDisplay display(*power);
            ReadSupplyVoltage(link, display);
        }
    });
}
