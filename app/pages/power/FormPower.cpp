#include "app/pages/power/FormPower.h"

#include "app/controller/ControllerPageLink.h"
#include "app/controller/PageExchange.h"
#include "app/pages/PagePart.h"
#include "app/pages/PagePictures.h"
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
    const char* RangeHint;
};

const TPeriodParts& PartsOf(TAltPeriod period) {
    static const TPeriodParts reporting{
        "etPerGPRS", "lbPerGPRS", MinAltReportingMinutes,
        "Значение вне допустимого диапазона: от 00:02:00 до 07:00:00 (сут:чч:мм)"};
    static const TPeriodParts fix{
        "etPerGPS", "lbPerGPS", MinAltFixMinutes,
        "Значение вне допустимого диапазона: от 00:01:00 до 07:00:00 (сут:чч:мм)"};
    return period == TAltPeriod::Reporting ? reporting : fix;
}

} // namespace

TformPower::TformPower(TComponent* owner) : TformIncl(owner), clock_([] { return Now(); }) {}

void TformPower::DeclareMethods(TMethodTable& m) {
    m.Add("TrackBar1Change", &TformPower::TrackBar1Change);
    m.Add("cbLookIgnClick", &TformPower::cbLookIgnClick);
    m.Add("meEdgeignChange", &TformPower::meEdgeignChange);
    m.Add("PeriodGPRSChange", &TformPower::PeriodGPRSChange);
    m.Add("PeriodGPSChange", &TformPower::PeriodGPSChange);
}

void TformPower::Loaded() {
    TformIncl::Loaded();
    // The page base's description comes first and has no chart yet.
    if (FindComponent("Chart1") == nullptr)
        return;
    for (const auto& [image, picture] :
         {std::pair{"imEngineOn", "ENGINE_ON"}, std::pair{"imEngineOff", "ENGINE_OFF"}})
        PagePart<TImage>(*this, image)->Picture()->SetGraphic(LoadPagePicture(picture));
    UpdateTimeAxis();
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

int TformPower::ThresholdHundredths() const {
    if (held_)
        return *held_;
    return ThresholdOfPosition(PagePart<TTrackBar>(*this, "TrackBar1")->Position());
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
    const std::optional<bool> running = EngineRunning(
        PagePart<TCustomEdit>(*this, "etCursupp")->GetText(), ThresholdText(ThresholdHundredths()));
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

void TformPower::ShowUnitThreshold(int hundredths) {
    auto* bar = PagePart<TTrackBar>(*this, "TrackBar1");
    settingFromUnit_ = true;
    held_.reset();
    if (!ThresholdInRange(hundredths))
        held_ = hundredths;
    // The bar goes to its nearest end when it cannot show the value; the edit and the line keep
    // the unit's value.
    bar->SetPosition(PositionOfThreshold(hundredths));
    settingFromUnit_ = false;
    UpdateThresholdLine();
    if (held_)
        PagePart<TControl>(*this, "lbetEdgeign")->Font()->SetColor(clRed);
}

void TformPower::TrackBar1Change(TObject*) {
    // Moving the bar by hand replaces a held unit value.
    if (!settingFromUnit_)
        held_.reset();
    UpdateThresholdLine();
}

void TformPower::cbLookIgnClick(TObject*) {
    EnableAltPeriods();
}

void TformPower::meEdgeignChange(TObject*) {
    if (ComponentState().Contains(csLoading) || held_)
        return;
    auto* edit = PagePart<TCustomMaskEdit>(*this, "meEdgeign");
    if (const auto checked = CheckThreshold(edit->GetText()))
        edit->SetText(*checked);
}

TPeriodFields TformPower::PeriodFieldsOf(TAltPeriod period) const {
    const std::string name = PartsOf(period).Prefix;
    return {PagePart<TCustomMaskEdit>(*this, name + "S")->GetText(),
            PagePart<TCustomMaskEdit>(*this, name + "H")->GetText(),
            PagePart<TCustomMaskEdit>(*this, name + "M")->GetText()};
}

bool TformPower::PeriodOutOfRange(TAltPeriod period) const {
    const TPeriodFields fields = PeriodFieldsOf(period);
    return NormaliseAltPeriod(fields, PartsOf(period).Minimum) != fields;
}

void TformPower::MarkPeriodRange(TAltPeriod period) {
    auto* label = PagePart<TLabel>(*this, PartsOf(period).Label);
    if (PeriodOutOfRange(period)) {
        label->Font()->SetColor(clRed);
        label->SetHint(PartsOf(period).RangeHint);
        label->SetShowHint(true);
    } else {
        label->SetHint("");
    }
}

void TformPower::ShowUnitPeriod(TAltPeriod period, int minutes) {
    const TPeriodFields fields = PeriodFromMinutes(minutes);
    const std::string name = PartsOf(period).Prefix;
    periodsAsGiven_ = true;
    PagePart<TCustomMaskEdit>(*this, name + "S")->SetText(fields.Days);
    PagePart<TCustomMaskEdit>(*this, name + "H")->SetText(fields.Hours);
    PagePart<TCustomMaskEdit>(*this, name + "M")->SetText(fields.Minutes);
    periodsAsGiven_ = false;
    MarkPeriodRange(period);
}

void TformPower::CheckPeriod(TAltPeriod period) {
    if (ComponentState().Contains(csLoading) || periodsAsGiven_)
        return;
    const std::string name = PartsOf(period).Prefix;
    auto* days = PagePart<TCustomMaskEdit>(*this, name + "S");
    auto* hours = PagePart<TCustomMaskEdit>(*this, name + "H");
    auto* minutes = PagePart<TCustomMaskEdit>(*this, name + "M");
    const TPeriodFields now{days->GetText(), hours->GetText(), minutes->GetText()};
    const TPeriodFields wanted = NormaliseAltPeriod(now, PartsOf(period).Minimum);
    // An edit brings a value kept as it was into the range: its mark no longer applies.
    auto* label = PagePart<TLabel>(*this, PartsOf(period).Label);
    if (!label->Hint().empty()) {
        label->SetHint("");
        label->Font()->SetColor(clWindowText);
    }
    // Each rewrite fires this check again, which then finds the fields as they should be.
    if (wanted.Hours != now.Hours)
        hours->SetText(wanted.Hours);
    if (wanted.Minutes != now.Minutes)
        minutes->SetText(wanted.Minutes);
    if (wanted.Days != now.Days)
        days->SetText(wanted.Days);
}

void TformPower::PeriodGPRSChange(TObject*) {
    CheckPeriod(TAltPeriod::Reporting);
}

void TformPower::PeriodGPSChange(TObject*) {
    CheckPeriod(TAltPeriod::Fix);
}

void TformPower::PrepareRead() {
    TformIncl::PrepareRead();
    for (const char* name :
         {"etPerGPRSS", "etPerGPRSH", "etPerGPRSM", "etPerGPSS", "etPerGPSH", "etPerGPSM"}) {
        auto* edit = PagePart<TCustomMaskEdit>(*this, name);
        edit->SetText(edit->Hint());
    }
    PagePart<TComboBox>(*this, "cbActivetime")->SetItemIndex(0);
}

void TformPower::LoadFromIni(TCustomIniFile& ini) {
    // A stored period is taken whole, as a unit's is: field by field, the range check would see
    // parts of it.
    periodsAsGiven_ = true;
    try {
        TformIncl::LoadFromIni(ini);
    } catch (...) {
        periodsAsGiven_ = false;
        throw;
    }
    periodsAsGiven_ = false;
    MarkPeriodRange(TAltPeriod::Reporting);
    MarkPeriodRange(TAltPeriod::Fix);
    // The stored text itself: the edit's mask and range check have already reshaped what the base
    // put in it, and the file may hold a unit's threshold beyond the track bar or a point.
    std::string text = PagePart<TCustomMaskEdit>(*this, "meEdgeign")->GetText();
    try {
        text = ini.ReadString(Name(), "meEdgeign", text);
    } catch (const std::exception&) {
        // a file that cannot be read leaves what the base loaded
    }
    double volts = 0;
    if (TryVolts(Trim(text), volts)) {
        const double hundredths = volts * 100;
        // A threshold the unit could hold: whole hundredths of at most 655,35 V.
        if (hundredths <= 0xFFFF && std::fabs(hundredths - std::round(hundredths)) < 1e-6)
            ShowUnitThreshold(static_cast<int>(std::lround(hundredths)));
    }
    EnableAltPeriods();
}

void TformPower::SetDefaults() {
    held_.reset();
    auto* bar = PagePart<TTrackBar>(*this, "TrackBar1");
    bar->SetPosition(bar->Max());
    PagePart<TComboBox>(*this, "cbActivetime")->SetItemIndex(0);
    TformIncl::SetDefaults();
    EnableAltPeriods();
}

TPowerValues TformPower::Values() const {
    const auto text = [this](const std::string& name) {
        return PagePart<TCustomEdit>(*this, name)->GetText();
    };
    TPowerValues v;
    v.DontCharge = PagePart<TCustomCheckBox>(*this, "cbCharge")->Checked();
    v.Threshold = held_ ? ThresholdText(*held_) : text("meEdgeign");
    v.LookIgn = PagePart<TCustomCheckBox>(*this, "cbLookIgn")->Checked();
    v.Reporting = {text("etPerGPRSS"), text("etPerGPRSH"), text("etPerGPRSM")};
    v.Fix = {text("etPerGPSS"), text("etPerGPSH"), text("etPerGPSM")};
    v.ActiveItem = PagePart<TComboBox>(*this, "cbActivetime")->ItemIndex();
    return v;
}

namespace {

// The controller's power page, or null when the program has none.
TformPower* PowerPageOf(TController& controller) {
    return dynamic_cast<TformPower*>(FindViewPage(controller, "TformPower"));
}

} // namespace

void RegisterPowerPage() {
    RegisterStdControls();
    RegisterContainerControls();
    StartChartSeries();
    RegisterClasses<TformPower>();
    RegisterPageExchange("TformPower", {[](TController& controller, TformIncl& page) {
                                            auto& power = dynamic_cast<TformPower&>(page);
                                            TControllerPageLink link(controller, page);
                                            ReadPowerPage(link, power);
                                        },
                                        [](TController& controller, TformIncl& page) {
                                            auto& power = dynamic_cast<TformPower&>(page);
                                            TControllerPageLink link(controller, page);
                                            TPowerValues values;
                                            link.OnUserInterface([&] { values = power.Values(); });
                                            WritePowerPage(link, values);
                                        }});
    RegisterSupplyPoll([](TController& controller) {
        if (TformPower* power = PowerPageOf(controller)) {
            TControllerPageLink link(controller, *power);
            ReadSupplyVoltage(link, *power);
        }
    });
}
