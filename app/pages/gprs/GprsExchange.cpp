/*
 * Exchanges the GPRS page's settings with the unit, one request per setting. ReadGprsPage asks
 * each getter, shows a value only when its read succeeded and marks every outcome on the setting's
 * label. Writing takes two passes. CheckValues builds a TWritePlan from every value before
 * anything is sent: it refuses out-of-range values on their labels and notes the first value that
 * cannot be converted in the plan's Stop. WriteGprsPage then sends in the same order, calling
 * Stop.Reached before each setting so the write ends at the noted value. The GPRS switch, online
 * time, alert phone and alert channel are read, planned and written only when the unit is newer
 * than GateGprsSwitch.
 */
#include "app/pages/gprs/GprsExchange.h"

#include "app/controller/FirmwareGates.h"
#include "app/pages/MaskedNumber.h"
#include "app/pages/PageLink.h"
#include "app/pages/SettingsLoad.h"
#include "app/pages/gprs/GprsFields.h"
#include "device/DevQuorvan.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <functional>
#include <optional>
#include <vector>

// Defined outside the unnamed namespace, so the header's extern declarations link to these
// captions.
const char* const ServerPortField = "Порт сервера для GPRS соединения";
const char* const OnlineTimeField = "Время на связи (сек.)";
const char* const AlertChannelField = "Канал оповещения";

namespace {

using TTextGetter = bool (TDevQuorvan::*)(std::string&);
using TTextSetter = bool (TDevQuorvan::*)(const std::string&);

// The page's text settings: keyword, getter, setter, edit, label, the field as its label reads,
// whether the unit takes an empty value, and the most characters its field holds.
struct TTextSetting {
    const char* Keyword;
    TTextGetter Get;
    TTextSetter Set;
    const char* Edit;
    const char* Label;
    // The TGprsValues member holding this setting's page text, read as values.*Value.
    std::string TGprsValues::*Value;
    const char* Field;
    bool MayBeEmpty;
    // Passed to CheckPageText as the most characters the field may hold.
    int Length;
};

// In the order the unit is asked; the port sits between the address and the server's word.
const TTextSetting kBeforePort[] = {
    {"gphone", &TDevQuorvan::GetGprsPhone, &TDevQuorvan::SetGprsPhone, "etGPRSphone",
     "lbetGPRSphone", &TGprsValues::DialNumber, "Номер телефона GPRS", false, 35},
    {"GAPN", &TDevQuorvan::GetGprsApn, &TDevQuorvan::SetGprsApn, "etAccessPoint", "lbetAccessPoint",
     &TGprsValues::AccessPoint, "Точка доступа GPRS", false, 35},
    {"gprsname", &TDevQuorvan::GetGprsName, &TDevQuorvan::SetGprsName, "etLoginGPRS",
     "lbetLoginGPRS", &TGprsValues::UserName, "Имя пользователя GPRS", false, 35},
    {"gprspswd", &TDevQuorvan::GetGprsPassword, &TDevQuorvan::SetGprsPassword, "etPswdGPRS",
     "lbetPswdGPRS", &TGprsValues::UserPassword, "Пароль пользователя GPRS", false, 35},
    {"IPadr", &TDevQuorvan::GetIpAddress, &TDevQuorvan::SetIpAddress, "etIp", "lbetIp",
     &TGprsValues::ServerAddress, "IP адрес сервера для GPRS соединения", false, 15},
};
// Kept apart from kBeforePort because it is asked after the port; its field holds at most 8
// characters.
const TTextSetting kServerPassword = {
    "servpswd", &TDevQuorvan::GetServerPassword, &TDevQuorvan::SetServerPassword,       "etPswd",
    "lbetPswd", &TGprsValues::ServerPassword,    "Пароль для идентификации через GPRS", false,
    8};

// Shared by the read, which shows the phone here, and by GprsSettings, which lists this edit under
// the shared label.
const char* const kAlertPhoneEdit = "etPhone1";
constexpr int kAlertPhoneLength = 30;
// No form of the keyword empties the unit's text (a blank is stored as a blank): an empty field
// goes only where the unit holds it empty already, which takes nothing sent.
constexpr bool kAlertPhoneMayBeEmpty = false;
const char* const kAlertPhoneField = "Телефон оповещения";
const char* const kRestartField = "Время до перезагрузки модема в режиме GPRS";
const char* const kSwitchField = "Включен GPRS";

// What the writer decided for each value before sending anything (Page: checked here).
struct TWritePlan {
    // One entry per kBeforePort row at the same index, filled by CheckValues and read by index k
    // in WriteGprsPage.
    std::vector<TSettingSend> BeforePort;
    // Parallel to BeforePort: the text check's result, which matters only where the matching entry
    // is Page.
    std::vector<TTextSend> BeforePortText;
    TSettingSend ServerPassword = TSettingSend::Page;
    TTextSend ServerPasswordText = TTextSend::Send;
    TSettingSend Port = TSettingSend::Page;
    // Holds a value only when the port is sent from the page and lies in 0..MaxServerPort; when
    // empty, no port is sent from the page.
    std::optional<int> PortNumber;
    TSettingSend Restart = TSettingSend::Page;
    TSettingSend Switch = TSettingSend::Page;
    TSettingSend OnlineTime = TSettingSend::Page; // checked only while GPRS is off
    // Holds a value only when the typed time is a number inside
    // MinOnlineSeconds..MaxOnlineSeconds.
    std::optional<int> OnlineSeconds;
    TSettingSend AlertPhone = TSettingSend::Page;
    TTextSend AlertPhoneText = TTextSend::Send;
    TSettingSend AlertChannel = TSettingSend::Page;
    TConvertStop Stop; // the first value the setter cannot convert: the write ends there
};

// LastValue goes to MarkOutcome whether or not the read succeeded, so a failed read is also marked
// with what the unit last answered.
void ReadText(TPageLink& link, const TTextSetting& setting) {
    std::string text;
    const bool ok = (link.Device().*setting.Get)(text);
    if (ok)
        link.Show(setting.Edit, text);
    MarkOutcome(link, ok, setting.Keyword, setting.Label, setting.Field, link.Device().LastValue());
}

// An untouched text goes back as the unit gave it, an empty one as its empty form where the
// setting may be empty (`mayBeEmpty`).
void WriteText(TPageLink& link, const TValueSends& sends, TSettingSend how, TTextSend check,
               const char* keyword, const std::string& text, const char* label, const char* field,
               bool mayBeEmpty, const std::function<bool(const std::string&)>& set) {
    // Unit sends back what the page holds from the unit. Page sends the page text only when its
    // check passed. Every other combination sends nothing: for example, Page with a refused text.
    if (how == TSettingSend::Unit)
        SendUnitText(link, sends, keyword, label, field, mayBeEmpty);
    else if (how == TSettingSend::Page && check == TTextSend::Send)
        MarkOutcome(link, set(text), keyword, label, field, text);
}

// Binds the setting's member setter to the link's device, so the general WriteText can call it
// like any other setter.
void WriteText(TPageLink& link, const TGprsValues& values, const TTextSetting& setting,
               TSettingSend how, TTextSend check, const TConvertStop& stop) {
    // Called before anything is sent for this setting, so the write ends here if Stop noted this
    // keyword, leaving it and every later setting unsent.
    stop.Reached(setting.Keyword);
    TDevQuorvan& dev = link.Device();
    WriteText(link, values.Unit, how, check, setting.Keyword, values.*setting.Value, setting.Label,
              setting.Field, setting.MayBeEmpty,
              [&](const std::string& text) { return (dev.*setting.Set)(text); });
}

// PlanSetting decides from the held values. The text is checked only for Page; otherwise `check`
// keeps what the caller gave it, and the writer ignores it.
TSettingSend PlanText(TPageLink& link, const TGprsValues& values, const TTextSetting& setting,
                      TTextSend& check, TConvertStop& stop) {
    const TSettingSend how =
        PlanSetting(link, values.Unit, setting.Keyword, setting.Label, setting.Field);
    if (how == TSettingSend::Page)
        check = CheckPageText(link, stop, setting.Keyword, values.*setting.Value, setting.Label,
                              setting.Field, setting.MayBeEmpty, setting.Length);
    return how;
}

// A page port that is not a number is noted in Stop, so the write ends at the port. A number
// outside 0..65535 is refused on its label, and the rest of the page is still written. Example:
// "70000" converts but DecimalIn gives nothing, so it is refused.
void PlanPort(TPageLink& link, const TGprsValues& values, TWritePlan& plan) {
    plan.Port = PlanSetting(link, values.Unit, "IPport", "lbetPort", ServerPortField);
    if (plan.Port != TSettingSend::Page)
        return;
    // Computed before the conversion test; it is used only when the text converts.
    plan.PortNumber = DecimalIn(values.ServerPort, 0, MaxServerPort);
    if (!ConvertsToNumber(values.ServerPort))
        plan.Stop.Note("IPport", "lbetPort", ServerPortField,
                       NumberWanted(values.ServerPort, 0, MaxServerPort));
    else if (!plan.PortNumber)
        link.Refuse("lbetPort",
                    NumberRefusal(ServerPortField, values.ServerPort, 0, MaxServerPort));
}

// While GPRS is on, the online time stays unplanned: OnlineSeconds stays empty, and the writer
// also tests GprsOn before sending it.
void PlanSwitchedPart(TPageLink& link, const TGprsValues& values, TWritePlan& plan) {
    plan.Switch = PlanSetting(link, values.Unit, "gprsena", "lbGPRS", kSwitchField);
    if (!values.GprsOn) {
        plan.OnlineTime =
            PlanSetting(link, values.Unit, "activegsm", "lbGPRSTime", OnlineTimeField);
        int seconds = 0;
        // Example: "00120" gives 120, which is in range, so OnlineSeconds becomes 120. "00100"
        // gives 100, below MinOnlineSeconds, so it is refused.
        const bool number = TryMaskedNumber(values.OnlineTime, seconds);
        const bool inRange = number && seconds >= MinOnlineSeconds && seconds <= MaxOnlineSeconds;
        if (plan.OnlineTime == TSettingSend::Page && !number)
            plan.Stop.Note(
                "activegsm", "lbGPRSTime", OnlineTimeField,
                NumberWanted(Trim(values.OnlineTime), MinOnlineSeconds, MaxOnlineSeconds));
        else if (plan.OnlineTime == TSettingSend::Page && inRange)
            plan.OnlineSeconds = seconds;
        else if (plan.OnlineTime == TSettingSend::Page)
            link.Refuse("lbGPRSTime", NumberRefusal(OnlineTimeField, Trim(values.OnlineTime),
                                                    MinOnlineSeconds, MaxOnlineSeconds));
    }
    // Checked like the other texts, with no empty value allowed and at most kAlertPhoneLength
    // characters.
    plan.AlertPhone = PlanSetting(link, values.Unit, "alphon0", "lbp1", kAlertPhoneField);
    if (plan.AlertPhone == TSettingSend::Page)
        plan.AlertPhoneText =
            CheckPageText(link, plan.Stop, "alphon0", values.AlertPhone, "lbp1", kAlertPhoneField,
                          kAlertPhoneMayBeEmpty, kAlertPhoneLength);
    // Only the held values decide here; a channel with no item chosen (-1) is refused later, in
    // WriteSwitchedPart.
    plan.AlertChannel = PlanSetting(link, values.Unit, "allogic", "lbp1", AlertChannelField);
}

// Plans in the order WriteGprsPage sends, so the value Stop notes is reached at its own place in
// the write.
TWritePlan CheckValues(TPageLink& link, const TGprsValues& values) {
    TWritePlan plan;
    for (const TTextSetting& setting : kBeforePort) {
        // Starts as Send; only a setting planned as Page has it replaced by CheckPageText's
        // result.
        TTextSend check = TTextSend::Send;
        plan.BeforePort.push_back(PlanText(link, values, setting, check, plan.Stop));
        plan.BeforePortText.push_back(check);
    }
    PlanPort(link, values, plan);
    plan.ServerPassword =
        PlanText(link, values, kServerPassword, plan.ServerPasswordText, plan.Stop);
    plan.Restart = PlanSetting(link, values.Unit, "timegpres", "lbMRst", kRestartField);
    // Without the gate, the switched part's plan keeps its defaults, which WriteGprsPage never
    // uses because it makes the same test.
    if (link.NewerThan(GateGprsSwitch))
        PlanSwitchedPart(link, values, plan);
    return plan;
}

// Reads the switch, the online time, alert phone 0 and its channel, in the order the write sends
// them.
void ReadSwitchedPart(TPageLink& link) {
    TDevQuorvan& dev = link.Device();
    bool on = false;
    const bool read = dev.GetGprsEnabled(on);
    if (read)
        link.Show("cbGPRS", on ? "true" : "false");
    MarkOutcome(link, read, "gprsena", "lbGPRS", kSwitchField, dev.LastValue());
    // The online time counts only while GPRS is off; else it keeps what it was.
    if (!read || !on) {
        int32_t seconds = 0;
        const bool ok = dev.GetActiveGsm(seconds);
        if (ok)
            link.Show("meGPRSTime", Format("%.5d", {seconds}));
        MarkOutcome(link, ok, "activegsm", "lbGPRSTime", OnlineTimeField, dev.LastValue());
    } else {
        // Leaves what the page holds for the online time as it was.
        link.Keep("activegsm");
    }
    std::string phone;
    const bool phoneRead = dev.GetAlarmPhone(0, phone);
    if (phoneRead)
        link.Show(kAlertPhoneEdit, phone);
    MarkOutcome(link, phoneRead, "alphon0", "lbp1", kAlertPhoneField, dev.LastValue());
    // A channel the list does not hold leaves the combo box with nothing chosen.
    int item = -1;
    const bool itemRead = dev.GetAlarmLogic(item);
    if (itemRead)
        link.Show("cb1", IntToStr(item));
    // The alert channel shares the alert phone's label (the page turns it blue only when both
    // hold the unit's value) and is named apart in a run's account.
    MarkOutcome(link, itemRead, "allogic", "lbp1", AlertChannelField, dev.LastValue());
}

// Sends the switch, the online time, the alert phone and the channel, each as its plan says.
void WriteSwitchedPart(TPageLink& link, const TGprsValues& values, const TWritePlan& plan) {
    TDevQuorvan& dev = link.Device();
    if (plan.Switch == TSettingSend::Unit)
        SendUnitText(link, values.Unit, "gprsena", "lbGPRS", kSwitchField);
    else if (plan.Switch == TSettingSend::Page)
        MarkOutcome(link, dev.SetGprsEnabled(values.GprsOn), "gprsena", "lbGPRS", kSwitchField);
    // Stop can end the write at the online time only when that time would be sent from the page,
    // which happens only while GPRS is off.
    if (!values.GprsOn && plan.OnlineTime == TSettingSend::Page)
        plan.Stop.Reached("activegsm");
    // The page's seconds go out unpadded: 120 is sent as "120".
    if (!values.GprsOn && plan.OnlineTime == TSettingSend::Unit)
        SendUnitText(link, values.Unit, "activegsm", "lbGPRSTime", OnlineTimeField);
    else if (!values.GprsOn && plan.OnlineSeconds)
        MarkOutcome(link, dev.SetActiveGsm(IntToStr(*plan.OnlineSeconds)), "activegsm",
                    "lbGPRSTime", OnlineTimeField);
    // Reached unconditionally, before the phone is sent by either way.
    plan.Stop.Reached("alphon0");
    WriteText(link, values.Unit, plan.AlertPhone, plan.AlertPhoneText, "alphon0", values.AlertPhone,
              "lbp1", kAlertPhoneField, kAlertPhoneMayBeEmpty,
              [&](const std::string& text) { return dev.SetAlarmPhone(0, text); });
    // A channel with no item chosen (-1) is refused on the shared label and nothing is sent; any
    // other item is set with the extra arguments 0 and false.
    if (plan.AlertChannel == TSettingSend::Unit) {
        SendUnitText(link, values.Unit, "allogic", "lbp1", AlertChannelField);
    } else if (plan.AlertChannel == TSettingSend::Page && values.AlertItem < 0) {
        link.RefuseValue("lbp1", NoItemRefusal(AlertChannelField), AlertChannelField);
    } else if (plan.AlertChannel == TSettingSend::Page) {
        MarkOutcome(link, dev.SetAlarmLogic(values.AlertItem, 0, false), "allogic", "lbp1",
                    AlertChannelField);
    }
}

} // namespace

// Lists each setting's keyword, its label with the controls under it, and its field name, in the
// order the page reads and writes them.
std::vector<TPageSetting> GprsSettings() {
    std::vector<TPageSetting> settings;
    const auto text = [&](const TTextSetting& s) {
        // Each text setting has one label holding its one edit.
        settings.push_back({s.Keyword, {{s.Label, {s.Edit}}}, s.Field});
    };
    for (const TTextSetting& s : kBeforePort)
        text(s);
    settings.push_back({"IPport", {{"lbetPort", {"etPort"}}}, ServerPortField});
    text(kServerPassword);
    settings.push_back({"timegpres", {{"lbMRst", {"cbMRst"}}}, kRestartField});
    settings.push_back({"gprsena", {{"lbGPRS", {"cbGPRS"}}}, kSwitchField});
    settings.push_back({"activegsm", {{"lbGPRSTime", {"meGPRSTime"}}}, OnlineTimeField});
    // The alert phone and its channel share the group's one label.
    settings.push_back({"alphon0", {{"lbp1", {kAlertPhoneEdit}}}, kAlertPhoneField});
    // Uses the same label as the alert phone, so that label reflects both settings.
    settings.push_back({"allogic", {{"lbp1", {"cb1"}}}, AlertChannelField});
    return settings;
}

// `restartFirst` converts the unit's minutes to a list item.
void ReadGprsPage(TPageLink& link, int restartFirst) {
    TDevQuorvan& dev = link.Device();
    for (const TTextSetting& setting : kBeforePort)
        ReadText(link, setting);
    int32_t port = 0;
    const bool portRead = dev.GetIpPort(port);
    if (portRead)
        link.Show("etPort", IntToStr(port));
    MarkOutcome(link, portRead, "IPport", "lbetPort", ServerPortField, dev.LastValue());
    ReadText(link, kServerPassword);
    int32_t minutes = 0;
    const bool restart = dev.GetTimeGpRes(minutes);
    // A time the list does not hold leaves the combo box with nothing chosen.
    if (restart)
        link.Show("cbMRst", IntToStr(RestartTimeItem(minutes, restartFirst)));
    MarkOutcome(link, restart, "timegpres", "lbMRst", kRestartField, dev.LastValue());
    // On an older unit the four switched keywords keep what the page held.
    if (link.NewerThan(GateGprsSwitch))
        ReadSwitchedPart(link);
    else
        for (const char* keyword : {"gprsena", "activegsm", "alphon0", "allogic"})
            link.Keep(keyword);
}

// The whole page is planned before the first send, so every refusal is logged before anything
// changes on the unit.
void WriteGprsPage(TPageLink& link, const TGprsValues& values) {
    TDevQuorvan& dev = link.Device();
    const TWritePlan plan = CheckValues(link, values);
    // Index k pairs each kBeforePort row with its plan entries.
    for (size_t k = 0; k < std::size(kBeforePort); ++k)
        WriteText(link, values, kBeforePort[k], plan.BeforePort[k], plan.BeforePortText[k],
                  plan.Stop);
    plan.Stop.Reached("IPport");
    if (plan.Port == TSettingSend::Unit)
        SendUnitText(link, values.Unit, "IPport", "lbetPort", ServerPortField);
    else if (plan.PortNumber)
        MarkOutcome(link, dev.SetIpPort(*plan.PortNumber), "IPport", "lbetPort", ServerPortField,
                    IntToStr(*plan.PortNumber));
    WriteText(link, values, kServerPassword, plan.ServerPassword, plan.ServerPasswordText,
              plan.Stop);
    // The restart time goes out in minutes, as item plus RestartFirst: item 5 with a list from 10
    // sends 15. An item of -1 is refused and nothing is sent.
    if (plan.Restart == TSettingSend::Unit) {
        SendUnitText(link, values.Unit, "timegpres", "lbMRst", kRestartField);
    } else if (plan.Restart == TSettingSend::Page && values.RestartItem < 0) {
        link.Refuse("lbMRst", NoItemRefusal(kRestartField));
    } else if (plan.Restart == TSettingSend::Page) {
        MarkOutcome(
            link, dev.SetTimeGpRes(static_cast<uint32_t>(values.RestartItem + values.RestartFirst)),
            "timegpres", "lbMRst", kRestartField);
    }
    // The same gate as the read and the plan, so the switched part goes only to units that were
    // asked for it.
    if (link.NewerThan(GateGprsSwitch))
        WriteSwitchedPart(link, values, plan);
}
