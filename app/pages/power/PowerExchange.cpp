#include "app/pages/power/PowerExchange.h"

#include "app/controller/FirmwareGates.h"
#include "app/pages/PageLink.h"
#include "app/pages/PageValues.h"
#include "app/pages/common/CommonExchange.h"
#include "app/pages/power/PowerFields.h"
#include "device/DevQuorvan.h"
#include "device/DeviceSettings.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <optional>

namespace {

// The fields as their labels read, for the log lines of refused values; the three periods of
// power saving by their group too, as the common page has fields of the same captions.
const char* const kChargeField = "Не заряжать аккумулятор";
const char* const kThresholdField = "Порог зажигания (В)";
const char* const kLookIgnField = "Включить энергосбережение при выключенном двигателе";
const char* const kReportingField = "Альтернативные временные параметры для энергосбережения: "
                                    "Период выхода устройства в GPRS (сут:чч:мм)";
const char* const kFixField = "Альтернативные временные параметры для энергосбережения: "
                              "Период фиксации координат (сут:чч:мм)";
const char* const kActiveTimeField = "Альтернативные временные параметры для энергосбережения: "
                                     "Максимальное время для GPS фиксации";

struct TWritePlan {
    TSettingSend Charge = TSettingSend::Page;
    bool ThresholdRead = true;    // false: not read from the unit, not sent
    std::optional<int> Threshold; // hundredths of a volt
    TSettingSend LookIgn = TSettingSend::Page;
    TSettingSend ReportingSend = TSettingSend::Page;
    std::optional<int> Reporting; // minutes
    TSettingSend FixSend = TSettingSend::Page;
    std::optional<int> Fix;
    TSettingSend ActiveTime = TSettingSend::Page;
    TConvertStop Stop; // the first value that is no number: the write ends there
};

// The engineer's period, inside the page's range as typing gives it; one whose fields are no
// numbers ends the write at `keyword`.
std::optional<int> CheckPeriod(TPageLink& link, TConvertStop& stop, const TPeriodFields& fields,
                               int minimum, const char* keyword, const char* label,
                               const char* field) {
    const std::optional<int> minutes = PeriodMinutes(fields);
    if (minutes && NormaliseAltPeriod(fields, minimum) == PeriodInFull(fields))
        return minutes;
    const std::string wanted =
        ValueWanted("время " + PeriodRangeText(minimum), PeriodClock(fields));
    if (!minutes)
        stop.Note(keyword, label, field, wanted);
    else
        link.Refuse(label, RefusalLine(field, wanted));
    return std::nullopt;
}

TWritePlan CheckValues(TPageLink& link, const TPowerValues& values) {
    TWritePlan plan;
    plan.Charge = PlanSetting(link, values.Unit, "dontcharge", "lbetCharge", kChargeField);
    // The threshold the page shows is the unit's or the operator's (the page keeps them apart);
    // one not read from the unit since the read's prepare is not sent.
    plan.ThresholdRead = PlanSetting(link, values.Unit, "edgeign", "lbetEdgeign",
                                     kThresholdField) != TSettingSend::NotRead;
    if (plan.ThresholdRead) {
        // The unit's own goes back as it holds it; any other is one the track bar gives.
        const bool unitsOwn = values.Unit.Untouched("edgeign");
        plan.Threshold = UnitThreshold(values.Threshold);
        if (plan.Threshold && !unitsOwn && !ThresholdInRange(*plan.Threshold))
            plan.Threshold.reset();
        double volts = 0;
        const std::string wanted =
            unitsOwn ? std::string("напряжение от 00,00 до 655,35 с двумя знаками после запятой")
                     : "напряжение " + ThresholdRangeText();
        if (!TryVolts(Trim(values.Threshold), volts))
            plan.Stop.Note("edgeign", "lbetEdgeign", kThresholdField,
                           ValueWanted(wanted, values.Threshold));
        else if (!plan.Threshold)
            link.Refuse("lbetEdgeign", ValueRefusal(kThresholdField, wanted, values.Threshold));
    }
    if (link.NewerThan(GateIgnition)) {
        plan.LookIgn = PlanSetting(link, values.Unit, "lookign", "lbLookIgn", kLookIgnField);
        plan.ReportingSend =
            PlanSetting(link, values.Unit, "periodgs1", "lbPerGPRS", kReportingField);
        if (plan.ReportingSend == TSettingSend::Page)
            plan.Reporting = CheckPeriod(link, plan.Stop, values.Reporting, MinAltReportingMinutes,
                                         "periodgs1", "lbPerGPRS", kReportingField);
        plan.FixSend = PlanSetting(link, values.Unit, "periodgp1", "lbPerGPS", kFixField);
        if (plan.FixSend == TSettingSend::Page)
            plan.Fix = CheckPeriod(link, plan.Stop, values.Fix, MinAltFixMinutes, "periodgp1",
                                   "lbPerGPS", kFixField);
        plan.ActiveTime =
            PlanSetting(link, values.Unit, "activetim1", "lbetActivetime", kActiveTimeField);
    }
    return plan;
}

const char* BoolText(bool on) {
    return on ? "true" : "false";
}

// The unit's threshold: its label is marked before the page takes the value, so that the page
// may mark it again (a value outside the track bar's range).
void ReadThreshold(TPageLink& link, TPowerDisplay& display) {
    std::string value;
    int32_t hundredths = 0;
    const bool ok = link.Device().GetEdgeIgn(value) && ReadHexValue(value, hundredths);
    link.Mark("lbetEdgeign", ok);
    if (!ok)
        return;
    // Held only while shown, in the same step: a threshold the operator chose (or one a file
    // records as not read), even one he chose while the request was on the wire, stays his.
    link.OnUserInterface([&] { display.ShowUnitThreshold(hundredths); });
}

// An on/off setting whose reply holds "00" when on.
void ReadSwitch(TPageLink& link, bool (TDevQuorvan::*get)(std::string&), const char* keyword,
                const char* box, const char* label, const char* field) {
    std::string reply;
    const bool ok = (link.Device().*get)(reply);
    if (ok)
        link.Show(box, BoolText(reply.find("00") != std::string::npos));
    MarkOutcome(link, ok, keyword, label, field, reply);
}

// The label is marked before the page takes the value, so that the page may mark it again (a
// value outside the page's range).
void ReadPeriod(TPageLink& link, TPowerDisplay& display, bool (TDevQuorvan::*get)(int32_t&),
                TAltPeriod period, const char* keyword, const char* label, const char* field) {
    int32_t minutes = 0;
    const bool ok = (link.Device().*get)(minutes);
    const std::string raw = link.Device().LastValue();
    link.MarkValue(label, ok, field);
    if (!ok)
        return;
    link.OnUserInterface([&] { display.ShowUnitPeriod(period, minutes); });
    link.Hold(keyword, raw);
}

void ReadIgnitionWatch(TPageLink& link, TPowerDisplay& display) {
    ReadSwitch(link, &TDevQuorvan::GetLookIgn, "lookign", "cbLookIgn", "lbLookIgn", kLookIgnField);
    ReadPeriod(link, display, &TDevQuorvan::GetPeriodGs1, TAltPeriod::Reporting, "periodgs1",
               "lbPerGPRS", kReportingField);
    ReadPeriod(link, display, &TDevQuorvan::GetPeriodGp1, TAltPeriod::Fix, "periodgp1", "lbPerGPS",
               kFixField);
    std::string code;
    const bool ok = link.Device().GetActiveTim1(code);
    if (ok)
        link.Show("cbActivetime", IntToStr(ActiveTimeItem(code)));
    MarkOutcome(link, ok, "activetim1", "lbetActivetime", kActiveTimeField, code);
}

void WriteIgnitionWatch(TPageLink& link, const TPowerValues& values, const TWritePlan& plan) {
    TDevQuorvan& dev = link.Device();
    const auto unit = [&](const char* keyword, const char* label, const char* field) {
        SendUnitText(link, values.Unit, keyword, label, field);
    };
    if (plan.LookIgn == TSettingSend::Unit)
        unit("lookign", "lbLookIgn", kLookIgnField);
    else if (plan.LookIgn == TSettingSend::Page)
        MarkOutcome(link, dev.SetLookIgn(values.LookIgn), "lookign", "lbLookIgn");
    plan.Stop.Reached("periodgs1");
    if (plan.ReportingSend == TSettingSend::Unit)
        unit("periodgs1", "lbPerGPRS", kReportingField);
    else if (plan.Reporting)
        MarkOutcome(link, dev.SetPeriodGs1(static_cast<uint32_t>(*plan.Reporting)), "periodgs1",
                    "lbPerGPRS");
    plan.Stop.Reached("periodgp1");
    if (plan.FixSend == TSettingSend::Unit)
        unit("periodgp1", "lbPerGPS", kFixField);
    else if (plan.Fix)
        MarkOutcome(link, dev.SetPeriodGp1(static_cast<uint32_t>(*plan.Fix)), "periodgp1",
                    "lbPerGPS");
    if (plan.ActiveTime == TSettingSend::Unit) {
        unit("activetim1", "lbetActivetime", kActiveTimeField);
    } else if (plan.ActiveTime == TSettingSend::Page) {
        const bool chosen =
            values.ActiveItem >= 0 && values.ActiveItem < static_cast<int>(ActiveTimeCodes.size());
        if (chosen)
            MarkOutcome(link,
                        dev.SetActiveTim1(ActiveTimeCodes[static_cast<size_t>(values.ActiveItem)]),
                        "activetim1", "lbetActivetime");
        else
            link.Refuse("lbetActivetime", NoItemRefusal(kActiveTimeField));
    }
}

} // namespace

void ReadSupplyVoltage(TPageLink& link, TPowerDisplay& display) {
    std::string value;
    int32_t hundredths = 0;
    const bool ok = link.Device().GetCurSupp(value) && ReadHexValue(value, hundredths);
    link.Mark("lbetCursupp", ok);
    if (ok)
        link.OnUserInterface([&] { display.ShowSupply(hundredths); });
    if (link.NewerThan(GateIgnition))
        ReadThreshold(link, display);
}

std::vector<TPageSetting> PowerSettings() {
    return {
        {"dontcharge", {{"lbetCharge", {"cbCharge"}}}, kChargeField},
        {"edgeign", {{"lbetEdgeign", {"meEdgeign"}}}, kThresholdField},
        {"lookign", {{"lbLookIgn", {"cbLookIgn"}}}, kLookIgnField},
        {"periodgs1", {{"lbPerGPRS", {"etPerGPRSS", "etPerGPRSH", "etPerGPRSM"}}}, kReportingField},
        {"periodgp1", {{"lbPerGPS", {"etPerGPSS", "etPerGPSH", "etPerGPSM"}}}, kFixField},
        {"activetim1", {{"lbetActivetime", {"cbActivetime"}}}, kActiveTimeField},
    };
}

void ReadPowerPage(TPageLink& link, TPowerDisplay& display) {
    ReadSwitch(link, &TDevQuorvan::GetDontCharge, "dontcharge", "cbCharge", "lbetCharge",
               kChargeField);
    if (link.NewerThan(GateIgnition)) {
        ReadIgnitionWatch(link, display);
    } else {
        // The firmware has no ignition watch: its settings keep what they were.
        for (const char* keyword : {"lookign", "periodgs1", "periodgp1", "activetim1"})
            link.Keep(keyword);
        ReadThreshold(link, display);
    }
    ReadSupplyVoltage(link, display);
}

void WritePowerPage(TPageLink& link, const TPowerValues& values) {
    TDevQuorvan& dev = link.Device();
    const TWritePlan plan = CheckValues(link, values);
    if (plan.Charge == TSettingSend::Unit)
        SendUnitText(link, values.Unit, "dontcharge", "lbetCharge", kChargeField);
    else if (plan.Charge == TSettingSend::Page)
        MarkOutcome(link, dev.SetDontCharge(values.DontCharge), "dontcharge", "lbetCharge");
    // The threshold goes in the page's own form, which always converts.
    if (plan.ThresholdRead)
        plan.Stop.Reached("edgeign");
    if (plan.Threshold)
        MarkOutcome(link, dev.SetEdgeIgn(ThresholdText(*plan.Threshold)), "edgeign", "lbetEdgeign");
    if (link.NewerThan(GateIgnition))
        WriteIgnitionWatch(link, values, plan);
}
