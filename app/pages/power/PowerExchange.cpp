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

// The fields as their labels read, for the log lines of refused values.
const char* const kThresholdField = "Порог зажигания (В)";
const char* const kReportingField = "Период выхода устройства в GPRS (сут:чч:мм)";
const char* const kFixField = "Период фиксации координат (сут:чч:мм)";
// The unit keeps a period in four hex digits.
constexpr int MaxUnitPeriod = 0xFFFF;

struct TWritePlan {
    std::optional<int> Threshold; // hundredths of a volt
    std::optional<int> Reporting; // minutes
    std::optional<int> Fix;
};

std::optional<int> CheckPeriod(TPageLink& link, const TPeriodFields& fields, int minimum,
                               const char* label, const char* field) {
    const std::optional<int> minutes = PeriodMinutes(fields);
    if (minutes && *minutes <= MaxUnitPeriod)
        return minutes;
    link.Refuse(label, ValueRefusal(field, "время " + PeriodRangeText(minimum),
                                    fields.Days + ":" + fields.Hours + ":" + fields.Minutes));
    return std::nullopt;
}

TWritePlan CheckValues(TPageLink& link, const TPowerValues& values) {
    TWritePlan plan;
    plan.Threshold = UnitThreshold(values.Threshold);
    if (!plan.Threshold)
        link.Refuse("lbetEdgeign",
                    ValueRefusal(kThresholdField,
                                 "напряжение от 00,00 до 655,35 с двумя знаками после запятой",
                                 values.Threshold));
    if (link.NewerThan(GateIgnition)) {
        plan.Reporting = CheckPeriod(link, values.Reporting, MinAltReportingMinutes, "lbPerGPRS",
                                     kReportingField);
        plan.Fix = CheckPeriod(link, values.Fix, MinAltFixMinutes, "lbPerGPS", kFixField);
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
    if (ok)
        link.OnUserInterface([&] { display.ShowUnitThreshold(hundredths); });
}

// An on/off setting whose reply holds "00" when on.
void ReadSwitch(TPageLink& link, bool (TDevQuorvan::*get)(std::string&), const char* box,
                const char* label) {
    std::string reply;
    const bool ok = (link.Device().*get)(reply);
    if (ok)
        link.Show(box, BoolText(reply.find("00") != std::string::npos));
    link.Mark(label, ok);
}

// The label is marked before the page takes the value, so that the page may mark it again (a
// value outside the page's range).
void ReadPeriod(TPageLink& link, TPowerDisplay& display, bool (TDevQuorvan::*get)(int32_t&),
                TAltPeriod period, const char* label) {
    int32_t minutes = 0;
    const bool ok = (link.Device().*get)(minutes);
    link.Mark(label, ok);
    if (ok)
        link.OnUserInterface([&] { display.ShowUnitPeriod(period, minutes); });
}

void ReadIgnitionWatch(TPageLink& link, TPowerDisplay& display) {
    ReadSwitch(link, &TDevQuorvan::GetLookIgn, "cbLookIgn", "lbLookIgn");
    ReadPeriod(link, display, &TDevQuorvan::GetPeriodGs1, TAltPeriod::Reporting, "lbPerGPRS");
    ReadPeriod(link, display, &TDevQuorvan::GetPeriodGp1, TAltPeriod::Fix, "lbPerGPS");
    std::string code;
    const bool ok = link.Device().GetActiveTim1(code);
    if (ok)
        link.Show("cbActivetime", IntToStr(ActiveTimeItem(code)));
    link.Mark("lbetActivetime", ok);
}

void WriteIgnitionWatch(TPageLink& link, const TPowerValues& values, const TWritePlan& plan) {
    TDevQuorvan& dev = link.Device();
    link.Mark("lbLookIgn", dev.SetLookIgn(values.LookIgn));
    if (plan.Reporting)
        link.Mark("lbPerGPRS", dev.SetPeriodGs1(static_cast<uint32_t>(*plan.Reporting)));
    if (plan.Fix)
        link.Mark("lbPerGPS", dev.SetPeriodGp1(static_cast<uint32_t>(*plan.Fix)));
    const bool chosen =
        values.ActiveItem >= 0 && values.ActiveItem < static_cast<int>(ActiveTimeCodes.size());
    link.Mark("lbetActivetime",
              chosen && dev.SetActiveTim1(ActiveTimeCodes[static_cast<size_t>(values.ActiveItem)]));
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

void ReadPowerPage(TPageLink& link, TPowerDisplay& display) {
    ReadSwitch(link, &TDevQuorvan::GetDontCharge, "cbCharge", "lbetCharge");
    if (link.NewerThan(GateIgnition))
        ReadIgnitionWatch(link, display);
    else
        ReadThreshold(link, display);
    ReadSupplyVoltage(link, display);
}

void WritePowerPage(TPageLink& link, const TPowerValues& values) {
    TDevQuorvan& dev = link.Device();
    const TWritePlan plan = CheckValues(link, values);
    link.Mark("lbetCharge", dev.SetDontCharge(values.DontCharge));
    // The threshold goes in the page's own form, which always converts.
    if (plan.Threshold)
        link.Mark("lbetEdgeign", dev.SetEdgeIgn(ThresholdText(*plan.Threshold)));
    if (link.NewerThan(GateIgnition))
        WriteIgnitionWatch(link, values, plan);
}
