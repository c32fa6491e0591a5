/*
 * Reads and writes the common page's settings with the unit through a TPageLink. Each reader asks
 * the device for one setting, shows the value only when the request succeeded, and then marks the
 * label with the outcome. A write first builds a TWritePlan in CheckValues: PlanSetting decides,
 * setting by setting, whether the page's value, the unit's untouched text or nothing goes, and
 * page values are checked before anything is sent. WriteCommonPage then sends in the same order,
 * calling Stop.Reached before each setting so the write can end at the first value that is no
 * number. The zone and the leave action pass GateZone, and the anti-theft switch and power events
 * pass GateAntiTheft, or the reader keeps their held values.
 */
#include "app/pages/common/CommonExchange.h"

#include "app/controller/FirmwareGates.h"
#include "app/pages/PageLink.h"
#include "app/pages/PageValues.h"
#include "device/DevQuorvan.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <optional>

// One entry per zone coordinate, in the order of kCoordinateFields (minimum and maximum latitude,
// then minimum and maximum longitude). The index k into this array is the coordinate number that
// CheckZone, ReadZone, DegreeDigits and BoundToSend take, so the two arrays must stay in step.
const std::array<TCoordinateNames, 4> ZoneControlNames = {{
    {"lbMinSh", "meMinShG", "meMinShM", "meMinShS", "cbSN1"},
    {"lbMaxSh", "meMaxShG", "meMaxShM", "meMaxShS", "cbSN2"},
    {"lbMinD", "meMinDG", "meMinDM", "meMinDS", "cbEW1"},
    {"lbMaxD", "meMaxDG", "meMaxDM", "meMaxDS", "cbEW2"},
}};

// The index is the combo box item. ActiveTimeItem searches a reply for these codes in this order,
// and WriteCommonPage sends the code of the item chosen.
const std::array<const char*, 4> ActiveTimeCodes = {"FFFF", "012C", "0258", "0384"};

namespace {

// The power event is flag 7 of the unit's event flag sets.
constexpr int PowerFlag = 7;

// The fields as the engineer knows them, for the log lines of refused values and a run's account.
const char* const kObjectNumberField = "Номер объекта";
const char* const kReportingField = "Период выхода устройства в GPRS (сут:чч:мм)";
const char* const kFixField = "Период фиксации координат (сут:чч:мм)";
const char* const kActiveTimeField = "Максимальное время для GPS фиксации";
const char* const kZoneField = "Охранная зона";
const char* const kLeaveField = "Варианты действий при выходе за пределы охранной зоны";
const char* const kAntiTheftField = "Противоугонный режим";
const char* const kModeField = "Установка режима";
const char* const kRaisedFlagsField = "Флаги событий";
const std::array<const char*, 4> kCoordinateFields = {
    "Минимальное значение широты зоны", "Максимальное значение широты зоны",
    "Минимальное значение долготы зоны", "Максимальное значение долготы зоны"};

// The power event settings: keyword, getter, setter, check box, label, name, and whether the
// unit's value is read from its first two characters only.
struct TEventSetting {
    const char* Keyword;
    // Getter and setter are member pointers called on link.Device(), so one table row drives the
    // read, the fallback write and the settings list.
    bool (TDevQuorvan::*Get)(TFlagArray&);
    bool (TDevQuorvan::*Set)(const TFlagArray&);
    const char* Box;
    const char* Label;
    const char* Field;
    // When true, KeepOtherFlags parses only the held raw value's first two characters as the flag
    // byte.
    bool FirstTwo;
    // Member pointer to the page's check box state in TCommonValues, read by WriteEvent as
    // values.*Value.
    bool TCommonValues::*Value;
};
// The order of this table is the order of reading, writing and listing in CommonSettings. The two
// flag sets take their byte from the first two characters of the unit's reply.
const TEventSetting kEvents[] = {
    {"zact", &TDevQuorvan::GetZAct, &TDevQuorvan::SetZAct, "cbHS1", "lbSrab",
     "События для записи в историю: Срабатывание", false, &TCommonValues::HistoryTrigger},
    {"zren", &TDevQuorvan::GetZRen, &TDevQuorvan::SetZRen, "cbHV1", "lbVost",
     "События для записи в историю: Восстановление", false, &TCommonValues::HistoryRestore},
    {"flagact", &TDevQuorvan::GetFlagAct, &TDevQuorvan::SetFlagAct, "cbFS1", "lbSrab2",
     "События для флагов: Срабатывание", true, &TCommonValues::FlagTrigger},
    {"flagren", &TDevQuorvan::GetFlagRen, &TDevQuorvan::SetFlagRen, "cbFV1", "lbVost2",
     "События для флагов: Восстановление", true, &TCommonValues::FlagRestore},
};

// What the writer decided before sending anything: how each setting goes, and the page's values
// that passed their checks (refused ones left empty).
struct TWritePlan {
    // Every TSettingSend starts as Page and CheckValues overwrites it with PlanSetting's answer.
    // An optional value stays empty when the setting is not Page or its check refused it, and the
    // writer then sends nothing.
    TSettingSend Object = TSettingSend::Page;
    std::optional<int> ObjectNumber;
    TSettingSend ReportingSend = TSettingSend::Page;
    std::optional<int> Reporting;
    TSettingSend FixSend = TSettingSend::Page;
    std::optional<int> Fix;
    // Carries no checked value; the chosen item is tested when WriteCommonPage sends it.
    TSettingSend ActiveTime = TSettingSend::Page;
    TSettingSend ZoneSend = TSettingSend::Page;
    std::optional<TZoneBounds> Zone; // checked only when the zone is written
    TSettingSend Leave = TSettingSend::Page;
    TConvertStop Stop; // the first value that is no number: the write ends there
};

// Put on the zone's own label when CheckZone gave no bounds, because the coordinate labels already
// carry their own reasons.
std::string ZoneHeldBackRefusal() {
    return "Поле \"" + std::string(kZoneField) +
           "\": зона передаётся только целиком, а значения её границ, отмеченных красным, "
           "передать нельзя; значение не передано";
}

// A period whose fields are no numbers ends the write at `keyword`.
std::optional<int> CheckPeriod(TPageLink& link, TConvertStop& stop, const TPeriodFields& fields,
                               int minimum, const char* keyword, const char* label,
                               const char* field) {
    // Built once, before the check, because both outcomes need it: the stop's note and the label's
    // refusal.
    const std::string wanted =
        ValueWanted("время " + PeriodRangeText(minimum), PeriodClock(fields));
    // Fields that are not numbers are not refused. They stop the write at this keyword, and
    // nothing is returned.
    if (!PeriodMinutes(fields)) {
        stop.Note(keyword, label, field, wanted);
        return std::nullopt;
    }
    // PeriodToSend also requires the fields to read as they would once normalised. With minimum 10
    // and fields 00:00:05, PeriodMinutes gives 5 but NormalisePeriod gives 00:00:10, so the label
    // is refused and the write goes on without this period.
    const std::optional<int> minutes = PeriodToSend(fields, minimum);
    if (!minutes)
        link.Refuse(label, RefusalLine(field, wanted));
    return minutes;
}

// Every coordinate is checked; the zone goes only when all four may. A coordinate whose fields
// are no numbers ends the write at the zone.
std::optional<TZoneBounds> CheckZone(TPageLink& link, TConvertStop& stop, const TZoneFields& zone) {
    TZoneBounds bounds;
    bool all = true;
    // The loop checks all four coordinates even after a failure, so each bad one gets its own note
    // or refusal on its own label.
    for (size_t k = 0; k < zone.size(); ++k) {
        // A coordinate whose fields are no numbers notes the stop at "zone" with that coordinate's
        // range text and value.
        if (!BoundFromFields(zone[k])) {
            stop.Note(
                "zone", ZoneControlNames[k].Label, kCoordinateFields[k],
                ValueWanted(CoordinateRangeText(static_cast<int>(k)), CoordinateText(zone[k])));
            all = false;
            continue;
        }
        const std::optional<TZoneBound> bound = BoundToSend(zone[k], static_cast<int>(k));
        // A hemisphere list with nothing chosen (a settings file's item it lacks) gives no side.
        const bool side = zone[k].Hemisphere == 0 || zone[k].Hemisphere == 1;
        if (bound && side) {
            bounds[k] = *bound;
            continue;
        }
        all = false;
        // The refusal names the range when the value is out of it, or the missing item when only
        // the hemisphere is unset.
        link.Refuse(ZoneControlNames[k].Label,
                    !bound ? ValueRefusal(kCoordinateFields[k],
                                          CoordinateRangeText(static_cast<int>(k)),
                                          CoordinateText(zone[k]))
                           : NoItemRefusal(kCoordinateFields[k]));
    }
    // A single failed coordinate drops the whole zone; bounds is returned only with all four set.
    if (!all)
        return std::nullopt;
    return bounds;
}

// The zone, when it is written: as the unit gave it, not read, or the page's checked.
void PlanZone(TPageLink& link, const TCommonValues& values, TWritePlan& plan) {
    // The bounds are checked only when the page's zone is to go. For Unit or any other plan,
    // plan.Zone stays empty.
    plan.ZoneSend = PlanSetting(link, values.Unit, "zone", "lbOhr", kZoneField);
    if (plan.ZoneSend == TSettingSend::Page)
        plan.Zone = CheckZone(link, plan.Stop, values.Zone);
}

// Plans every setting in the order WriteCommonPage sends them, so the stop's notes and the Reached
// calls meet in the same sequence.
TWritePlan CheckValues(TPageLink& link, const TCommonValues& values) {
    TWritePlan plan;
    plan.Object = PlanSetting(link, values.Unit, "object", "lbetObjNum", kObjectNumberField);
    if (plan.Object == TSettingSend::Page) {
        int32_t number = 0;
        // TryStrToInt accepts any 32-bit number, so "0050" becomes 50, and only a text that is no
        // number notes the stop, with the full int32 range as the hint.
        if (TryStrToInt(values.ObjectNumber, number))
            plan.ObjectNumber = number;
        else
            plan.Stop.Note("object", "lbetObjNum", kObjectNumberField,
                           NumberWanted(values.ObjectNumber, MinObjectNumber, MaxObjectNumber));
    }
    plan.ReportingSend =
        PlanSetting(link, values.Unit, "periodgsm", "lbetPeriodgsm", kReportingField);
    if (plan.ReportingSend == TSettingSend::Page)
        plan.Reporting = CheckPeriod(link, plan.Stop, values.Reporting, MinReportingMinutes,
                                     "periodgsm", "lbetPeriodgsm", kReportingField);
    plan.FixSend = PlanSetting(link, values.Unit, "periodgps", "lbetPeriodgps", kFixField);
    // The fix period's minimum depends on the mode and the anti-theft switch through ModeLook, so
    // the same fields can pass in one mode and be refused in another.
    if (plan.FixSend == TSettingSend::Page)
        plan.Fix = CheckPeriod(link, plan.Stop, values.Fix,
                               ModeLook(values.Mode, values.AntiTheft).MinFixMinutes, "periodgps",
                               "lbetPeriodgps", kFixField);
    plan.ActiveTime =
        PlanSetting(link, values.Unit, "activetime", "lbetActivetime", kActiveTimeField);
    // These conditions are the same ones WriteCommonPage tests before SendZone, so a zone is
    // planned exactly when it may be sent.
    if (link.NewerThan(GateZone) && values.Mode.SleepWithFix)
        PlanZone(link, values, plan);
    // The leave action is planned whenever the firmware passes GateZone, whatever the mode.
    if (link.NewerThan(GateZone))
        plan.Leave = PlanSetting(link, values.Unit, "dzonesleep", "lbDZ1", kLeaveField);
    return plan;
}

// The text form that Show takes for check boxes and radio buttons.
const char* BoolText(bool on) {
    return on ? "true" : "false";
}

// The fallback flag set for WriteEvent: the power flag takes `on`, and the other flags are
// whatever a fresh TFlagArray holds.
TFlagArray PowerFlags(bool on) {
    TFlagArray flags;
    flags[PowerFlag] = on;
    return flags;
}

// The stem plus "S", "H" and "M" names the days, hours and minutes controls, as listed in
// CommonSettings (for example "etPeriodgsmS").
void ShowPeriod(TPageLink& link, const char* stem, int minutes) {
    const TPeriodFields fields = PeriodFromMinutes(minutes);
    const std::string name(stem);
    link.Show(name + "S", fields.Days);
    link.Show(name + "H", fields.Hours);
    link.Show(name + "M", fields.Minutes);
}

// The zone's label and all four coordinate labels always get the same outcome.
void MarkZone(TPageLink& link, bool ok) {
    link.Mark("lbOhr", ok);
    for (const TCoordinateNames& names : ZoneControlNames)
        link.Mark(names.Label, ok);
}

void ReadPeriods(TPageLink& link) {
    TDevQuorvan& dev = link.Device();
    int32_t minutes = 0;
    // One minutes variable serves both reads; each value is shown right after its own successful
    // request.
    const bool reporting = dev.GetPeriodGsm(minutes);
    if (reporting)
        ShowPeriod(link, "etPeriodgsm", minutes);
    // The label is marked on failure too, with the device's last value for the run's account.
    MarkOutcome(link, reporting, "periodgsm", "lbetPeriodgsm", kReportingField, dev.LastValue());
    const bool fix = dev.GetPeriodGps(minutes);
    if (fix)
        ShowPeriod(link, "etPeriodgps", minutes);
    MarkOutcome(link, fix, "periodgps", "lbetPeriodgps", kFixField, dev.LastValue());
}

void ReadActiveTime(TPageLink& link) {
    std::string code;
    const bool ok = link.Device().GetActiveTime(code);
    // A code the list does not hold leaves the combo box with nothing chosen.
    if (ok)
        link.Show("cbActivetime", IntToStr(ActiveTimeItem(code)));
    // The code is passed as the value whether or not the request succeeded.
    MarkOutcome(link, ok, "activetime", "lbetActivetime", kActiveTimeField, code);
}

void ReadZone(TPageLink& link) {
    TZoneCoordinates coordinates;
    bool enabled = false;
    const bool ok = link.Device().GetZone(coordinates, enabled);
    if (ok) {
        link.Show("cbOhr", BoolText(enabled));
        for (size_t k = 0; k < coordinates.size(); ++k) {
            const TCoordinateNames& names = ZoneControlNames[k];
            const TCoordinateFields fields =
                FieldsFromCoordinate(coordinates[k], DegreeDigits(static_cast<int>(k)));
            link.Show(names.Degrees, fields.Degrees);
            link.Show(names.Minutes, fields.Minutes);
            link.Show(names.Seconds, fields.Seconds);
            // The hemisphere goes to its combo box as an item number in text.
            link.Show(names.Hemisphere, IntToStr(fields.Hemisphere));
        }
    }
    // All the zone's labels are marked even when the read failed, so none keeps an outcome from an
    // earlier run.
    MarkZone(link, ok);
    if (ok)
        link.Hold("zone", link.Device().LastValue());
}

void MarkLeaveAction(TPageLink& link, bool ok, const std::optional<std::string>& raw) {
    link.Mark("lbDZ2", ok);
    MarkOutcome(link, ok, "dzonesleep", "lbDZ1", kLeaveField, raw);
}

void ReadLeaveAction(TPageLink& link) {
    std::string value;
    const bool ok = link.Device().GetDZoneSleep(value);
    if (ok)
        link.Show(value.find("FF") != std::string::npos ? "rbDZ1" : "rbDZ2", "true");
    MarkLeaveAction(link, ok, value);
}

// One power event check box from one of the unit's flag sets.
void ReadPowerFlag(TPageLink& link, const TEventSetting& event) {
    TFlagArray flags;
    // Calls the row's getter through its member pointer on the link's device.
    const bool ok = (link.Device().*event.Get)(flags);
    if (ok)
        link.Show(event.Box, BoolText(flags[PowerFlag]));
    MarkOutcome(link, ok, event.Keyword, event.Label, event.Field, link.Device().LastValue());
}

void ReadEvents(TPageLink& link) {
    // The switch shown is held by the page as the unit gave it (the controller's read).
    link.MarkValue({}, link.ReadAntiTheft(), kAntiTheftField);
    for (const TEventSetting& event : kEvents)
        ReadPowerFlag(link, event);
    // Zero-initialised, so both arrays read as not raised when nothing else is set.
    TEventFlagArray trigger{};
    TEventFlagArray restore{};
    const bool raised = link.Device().GetMFlags(trigger, restore);
    if (raised) {
        // The raised-flag arrays are indexed one lower than TFlagArray, so the power flag sits at
        // element PowerFlag - 1.
        if (trigger[PowerFlag - 1])
            link.Show("shs1", "clLime");
        if (restore[PowerFlag - 1])
            link.Show("shv1", "clLime");
    }
    link.MarkValue({}, raised, kRaisedFlagsField);
}

// A zone with a coordinate refused is not sent; its switch's label tells it too. An untouched
// zone goes back as the unit gave it; one not read is not sent (refused when planned).
void SendZone(TPageLink& link, const TCommonValues& values, TSettingSend how,
              const std::optional<TZoneBounds>& bounds, const TConvertStop& stop) {
    if (how == TSettingSend::Unit) {
        // An untouched zone is sent as the raw text held from the read, and that text is held
        // again once sent.
        const std::string raw = *values.Unit.UntouchedRaw("zone");
        const bool ok = link.Device().SetParam("zone", raw, kZoneField);
        MarkZone(link, ok);
        if (ok)
            link.Hold("zone", raw);
        return;
    }
    // Any other plan (the zone not read) sends nothing here; PlanSetting already refused it.
    if (how != TSettingSend::Page)
        return;
    // Reached comes before the bounds check, so a value that was no number earlier in the write
    // ends the write before the zone.
    stop.Reached("zone");
    if (!bounds) {
        // The bounds' labels say why; the zone's own says that it did not go either.
        link.Refuse("lbOhr", ZoneHeldBackRefusal());
        return;
    }
    // The switch and the four bounds go in one request, which is why the zone is sent only whole.
    const bool ok = link.Device().SetZone(values.ZoneOn, *bounds);
    MarkZone(link, ok);
    if (ok)
        link.Hold("zone", std::nullopt);
}

void WriteZone(TPageLink& link, const TCommonValues& values) {
    // A fresh plan and stop, separate from any full write, so only the zone's own checks can hold
    // it back.
    TWritePlan plan;
    PlanZone(link, values, plan);
    SendZone(link, values, plan.ZoneSend, plan.Zone, plan.Stop);
}

// The unit's flag set with the power event set as the page shows it: the flags the page does not
// show stay as the unit holds them, when its value is known (a set sent with only flag 7 cleared
// six event settings the page does not show: lost data).
std::optional<std::string> KeepOtherFlags(const std::optional<std::string>& raw, bool firstTwo,
                                          bool on) {
    int32_t number = 0;
    // The function returns nothing, and the caller falls back to PowerFlags, when the raw value is
    // missing, is not hex, or lies outside one byte (0 to 0xFF).
    if (!raw || !ReadHexValue(firstTwo ? raw->substr(0, 2) : *raw, number) || number < 0 ||
        number > 0xFF)
        return std::nullopt;
    TFlagArray flags;
    flags[PowerFlag] = true;
    // The power flag's bit, as FlagArrayToByte places flag 7 in the byte.
    const int bit = FlagArrayToByte(flags);
    // The power bit is set or cleared and every other bit is kept. The result is written as two
    // uppercase hex digits, so 0x3A with the bit cleared stays in the same two-digit form.
    return Format("%.2X", {on ? (number | bit) : (number & ~bit)});
}

void WriteEvent(TPageLink& link, const TCommonValues& values, const TEventSetting& event) {
    const TSettingSend how =
        PlanSetting(link, values.Unit, event.Keyword, event.Label, event.Field);
    if (how == TSettingSend::Unit) {
        SendUnitText(link, values.Unit, event.Keyword, event.Label, event.Field);
        return;
    }
    if (how != TSettingSend::Page)
        return;
    TDevQuorvan& dev = link.Device();
    const bool on = values.*event.Value;
    const std::optional<std::string> kept =
        KeepOtherFlags(values.Unit.Of(event.Keyword).Raw, event.FirstTwo, on);
    // With the unit's byte known, the kept text goes as a raw parameter; without it, the row's
    // setter sends the set with only the power flag as the page shows it.
    const bool ok =
        kept ? dev.SetParam(event.Keyword, *kept, event.Field) : (dev.*event.Set)(PowerFlags(on));
    // Kept is passed as the value for the account, and it is empty when the fallback setter was
    // used.
    MarkOutcome(link, ok, event.Keyword, event.Label, event.Field, kept);
}

void WriteAntiTheftSwitch(TPageLink& link, bool on) {
    const bool ok = link.Device().SetWakeFr(on);
    // The switch has no label, so its outcome is marked with an empty one and only counted in the
    // run's account.
    MarkOutcome(link, ok, "wakefr", {}, kAntiTheftField);
}

void WriteEvents(TPageLink& link, const TCommonValues& values) {
    // The switch goes before the power events, each with its own plan.
    const TSettingSend wake = PlanSetting(link, values.Unit, "wakefr", {}, kAntiTheftField);
    if (wake == TSettingSend::Unit)
        SendUnitText(link, values.Unit, "wakefr", {}, kAntiTheftField);
    else if (wake == TSettingSend::Page)
        WriteAntiTheftSwitch(link, values.AntiTheft);
    for (const TEventSetting& event : kEvents)
        WriteEvent(link, values, event);
}

} // namespace

// Returns the first item whose code occurs whole in the reply. A reply containing "0258" gives 2,
// and a reply holding only part of a code, such as "2C", gives -1.
int ActiveTimeItem(const std::string& reply) {
    for (size_t item = 0; item < ActiveTimeCodes.size(); ++item)
        if (reply.find(ActiveTimeCodes[item]) != std::string::npos)
            return static_cast<int>(item);
    return -1;
}

std::vector<TPageSetting> CommonSettings() {
    std::vector<TPageSetting> settings = {
        {"object", {{"lbetObjNum", {"etObjNum"}}}, kObjectNumberField},
        {"periodgsm",
         {{"lbetPeriodgsm", {"etPeriodgsmS", "etPeriodgsmH", "etPeriodgsmM"}}},
         kReportingField},
        {"periodgps",
         {{"lbetPeriodgps", {"etPeriodgpsS", "etPeriodgpsH", "etPeriodgpsM"}}},
         kFixField},
        {"activetime", {{"lbetActivetime", {"cbActivetime"}}}, kActiveTimeField},
    };
    // Each bound of the zone stands under a label of its own.
    TPageSetting zone{"zone", {{"lbOhr", {"cbOhr"}}}, kZoneField};
    for (const TCoordinateNames& names : ZoneControlNames)
        zone.Parts.push_back(
            {names.Label, {names.Degrees, names.Minutes, names.Seconds, names.Hemisphere}});
    settings.push_back(zone);
    settings.push_back({"dzonesleep", {{"lbDZ1", {"rbDZ1"}}, {"lbDZ2", {"rbDZ2"}}}, kLeaveField});
    // The empty label matches the empty label the anti-theft writers pass.
    settings.push_back({"wakefr", {{"", {"btnWakeFr"}}}, kAntiTheftField});
    for (const TEventSetting& event : kEvents)
        settings.push_back({event.Keyword, {{event.Label, {event.Box}}}, event.Field});
    return settings;
}

void ReadCommonPage(TPageLink& link, const std::function<bool()>& sleepWithFix) {
    TDevQuorvan& dev = link.Device();
    // The mode is read first, so the sleepWithFix question below reflects the mode just read.
    link.MarkValue({}, link.ReadSleepMode(), kModeField);
    int32_t number = 0;
    const bool object = dev.GetObjectNumber(number);
    if (object)
        link.Show("etObjNum", IntToStr(number));
    MarkOutcome(link, object, "object", "lbetObjNum", kObjectNumberField, dev.LastValue());
    ReadPeriods(link);
    ReadActiveTime(link);
    // What the mode or the firmware keeps out of the read keeps its value and its state.
    if (link.NewerThan(GateZone)) {
        bool withFix = false;
        // The mode buttons are asked on the user-interface thread, and withFix stays false unless
        // the lambda sets it.
        link.OnUserInterface([&] { withFix = sleepWithFix(); });
        if (withFix)
            ReadZone(link);
        else
            link.Keep("zone");
        ReadLeaveAction(link);
    } else {
        link.Keep("zone");
        link.Keep("dzonesleep");
    }
    if (link.NewerThan(GateAntiTheft)) {
        ReadEvents(link);
    } else {
        link.Keep("wakefr");
        for (const TEventSetting& event : kEvents)
            link.Keep(event.Keyword);
    }
}

void WriteCommonPage(TPageLink& link, const TCommonValues& values) {
    TDevQuorvan& dev = link.Device();
    // The whole plan is made before the first request, so every refusal and stop note exists
    // before anything is sent.
    const TWritePlan plan = CheckValues(link, values);
    const auto unit = [&](const char* keyword, const char* label, const char* field) {
        SendUnitText(link, values.Unit, keyword, label, field);
    };
    // Reached is called before each setting in the order the notes were made, and the write ends
    // at the first noted keyword.
    plan.Stop.Reached("object");
    if (plan.Object == TSettingSend::Unit)
        unit("object", "lbetObjNum", kObjectNumberField);
    else if (plan.ObjectNumber)
        MarkOutcome(link, dev.SetObjectNumber(*plan.ObjectNumber), "object", "lbetObjNum");
    plan.Stop.Reached("periodgsm");
    if (plan.ReportingSend == TSettingSend::Unit)
        unit("periodgsm", "lbetPeriodgsm", kReportingField);
    else if (plan.Reporting)
        MarkOutcome(link, dev.SetPeriodGsm(static_cast<uint32_t>(*plan.Reporting)), "periodgsm",
                    "lbetPeriodgsm");
    plan.Stop.Reached("periodgps");
    if (plan.FixSend == TSettingSend::Unit)
        unit("periodgps", "lbetPeriodgps", kFixField);
    else if (plan.Fix)
        MarkOutcome(link, dev.SetPeriodGps(static_cast<uint32_t>(*plan.Fix)), "periodgps",
                    "lbetPeriodgps");
    if (plan.ActiveTime == TSettingSend::Unit) {
        unit("activetime", "lbetActivetime", kActiveTimeField);
    } else if (plan.ActiveTime == TSettingSend::Page) {
        // Only items 0 to 3 have a code. Item -1 (none chosen) is refused on the label and nothing
        // is sent.
        const bool listed =
            values.ActiveTime >= 0 && values.ActiveTime < static_cast<int>(ActiveTimeCodes.size());
        const char* code = listed ? ActiveTimeCodes[static_cast<size_t>(values.ActiveTime)] : "";
        if (listed)
            MarkOutcome(link, dev.SetActiveTime(code), "activetime", "lbetActivetime",
                        kActiveTimeField, std::string(code));
        else
            link.Refuse("lbetActivetime", NoItemRefusal(kActiveTimeField));
    }
    // The same gate and mode as CheckValues, so SendZone gets a plan made under the same
    // conditions.
    if (link.NewerThan(GateZone)) {
        if (values.Mode.SleepWithFix)
            SendZone(link, values, plan.ZoneSend, plan.Zone, plan.Stop);
        if (plan.Leave == TSettingSend::Unit) {
            // An untouched leave action goes back as the raw text held from the unit.
            const std::string raw = *values.Unit.UntouchedRaw("dzonesleep");
            MarkLeaveAction(link, dev.SetParam("dzonesleep", raw, kLeaveField), raw);
        } else if (plan.Leave == TSettingSend::Page) {
            MarkLeaveAction(link, dev.SetDZoneSleep(values.LeaveOnce), std::nullopt);
        }
    }
    if (link.NewerThan(GateAntiTheft))
        WriteEvents(link, values);
}

// Values are taken by copy so that AntiTheft can be cleared for the follow-up write.
void ApplySleepMode(TPageLink& link, TCommonValues values) {
    link.Device().SetDontSleep(values.Mode.Duty, values.Mode.SleepWithFix, values.Mode.Sleep);
    // The switch is released only when the duty mode is set while anti-theft is on; in every other
    // case the mode alone is sent.
    if (!values.Mode.Duty || !values.AntiTheft)
        return;
    // The button is shown off and the switch is sent off only when the firmware passes
    // GateAntiTheft.
    link.Show("btnWakeFr", "false");
    values.AntiTheft = false;
    if (link.NewerThan(GateAntiTheft))
        ApplyAntiTheft(link, values);
}

void ApplyAntiTheft(TPageLink& link, const TCommonValues& values) {
    // Switching anti-theft on in the sleep with fixing sends the zone first, through WriteZone's
    // own plan.
    if (values.AntiTheft && values.Mode.SleepWithFix)
        WriteZone(link, values);
    WriteAntiTheftSwitch(link, values.AntiTheft);
}

void ResetEventFlags(TPageLink& link) {
    link.Device().ResetMFlags();
}
