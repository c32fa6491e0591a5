#include "app/pages/gprs/GprsExchange.h"

#include "app/controller/FirmwareGates.h"
#include "app/pages/MaskedNumber.h"
#include "app/pages/PageLink.h"
#include "app/pages/gprs/GprsFields.h"
#include "device/DevQuorvan.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <functional>
#include <optional>
#include <vector>

const char* const ServerPortField = "Порт сервера для GPRS соединения";

namespace {

using TTextGetter = bool (TDevQuorvan::*)(std::string&);
using TTextSetter = bool (TDevQuorvan::*)(const std::string&);

// The page's text settings: getter, setter, edit, label, the field as its label reads, and
// whether the unit takes an empty value.
struct TTextSetting {
    TTextGetter Get;
    TTextSetter Set;
    const char* Edit;
    const char* Label;
    std::string TGprsValues::*Value;
    const char* Field;
    bool MayBeEmpty;
};

// In the order the unit is asked; the port sits between the address and the server's word.
const TTextSetting kBeforePort[] = {
    {&TDevQuorvan::GetGprsPhone, &TDevQuorvan::SetGprsPhone, "etGPRSphone", "lbetGPRSphone",
     &TGprsValues::DialNumber, "Номер телефона GPRS", false},
    {&TDevQuorvan::GetGprsApn, &TDevQuorvan::SetGprsApn, "etAccessPoint", "lbetAccessPoint",
     &TGprsValues::AccessPoint, "Точка доступа GPRS", false},
    {&TDevQuorvan::GetGprsName, &TDevQuorvan::SetGprsName, "etLoginGPRS", "lbetLoginGPRS",
     &TGprsValues::UserName, "Имя пользователя GPRS", true},
    {&TDevQuorvan::GetGprsPassword, &TDevQuorvan::SetGprsPassword, "etPswdGPRS", "lbetPswdGPRS",
     &TGprsValues::UserPassword, "Пароль пользователя GPRS", true},
    {&TDevQuorvan::GetIpAddress, &TDevQuorvan::SetIpAddress, "etIp", "lbetIp",
     &TGprsValues::ServerAddress, "IP адрес сервера для GPRS соединения", false},
};
const TTextSetting kServerPassword = {
    &TDevQuorvan::GetServerPassword, &TDevQuorvan::SetServerPassword,       "etPswd", "lbetPswd",
    &TGprsValues::ServerPassword,    "Пароль для идентификации через GPRS", false};

const char* const kAlertPhoneEdit = "etPhone1";
const char* const kAlertPhoneField = "Телефон оповещения";
const char* const kOnlineTimeField = "Время на связи (сек.)";

// What the writer decided for each value before sending anything.
struct TWritePlan {
    std::vector<TTextSend> BeforePort;
    TTextSend ServerPassword = TTextSend::Send;
    std::optional<int> Port;
    std::optional<int> OnlineTime; // checked only while GPRS is off
    TTextSend AlertPhone = TTextSend::Send;
};

void ReadText(TPageLink& link, const TTextSetting& setting, THeldTexts& held) {
    std::string text;
    const bool ok = (link.Device().*setting.Get)(text);
    if (ok) {
        link.Show(setting.Edit, text);
        held[setting.Edit] = text;
    }
    link.Mark(setting.Label, ok);
}

TTextSend CheckText(TPageLink& link, const std::string& text, const THeldTexts& held,
                    const char* edit, const char* label, const char* field, bool mayBeEmpty) {
    const TTextSend send = TextSend(text, HeldText(held, edit), mayBeEmpty);
    if (send == TTextSend::Refused) {
        link.Refuse(label, EmptyRefusal(field));
    } else if (send == TTextSend::Send && !TextCrossesTheLine(text)) {
        link.Refuse(label, CharactersRefusal(field));
        return TTextSend::Refused;
    }
    return send;
}

TTextSend CheckText(TPageLink& link, const TTextSetting& setting, const TGprsValues& values) {
    return CheckText(link, values.*setting.Value, values.Held, setting.Edit, setting.Label,
                     setting.Field, setting.MayBeEmpty);
}

// A text that the check let go is sent; what the unit took it holds now.
void WriteText(TPageLink& link, TTextSend send, const std::string& text, const char* edit,
               const char* label, const std::function<bool(const std::string&)>& set,
               THeldTexts& held) {
    if (send != TTextSend::Send)
        return;
    const bool ok = set(text);
    if (ok)
        held[edit] = text;
    link.Mark(label, ok);
}

void WriteText(TPageLink& link, const TTextSetting& setting, TTextSend send,
               const TGprsValues& values, THeldTexts& held) {
    TDevQuorvan& dev = link.Device();
    WriteText(
        link, send, values.*setting.Value, setting.Edit, setting.Label,
        [&](const std::string& text) { return (dev.*setting.Set)(text); }, held);
}

TWritePlan CheckValues(TPageLink& link, const TGprsValues& values) {
    TWritePlan plan;
    for (const TTextSetting& setting : kBeforePort)
        plan.BeforePort.push_back(CheckText(link, setting, values));
    plan.Port = DecimalIn(values.ServerPort, 0, MaxServerPort);
    if (!plan.Port)
        link.Refuse("lbetPort",
                    NumberRefusal(ServerPortField, values.ServerPort, 0, MaxServerPort));
    plan.ServerPassword = CheckText(link, kServerPassword, values);
    if (!link.NewerThan(GateGprsSwitch))
        return plan;
    if (!values.GprsOn) {
        int seconds = 0;
        if (TryMaskedNumber(values.OnlineTime, seconds) && seconds >= MinOnlineSeconds &&
            seconds <= MaxOnlineSeconds)
            plan.OnlineTime = seconds;
        else
            link.Refuse("lbGPRSTime", NumberRefusal(kOnlineTimeField, Trim(values.OnlineTime),
                                                    MinOnlineSeconds, MaxOnlineSeconds));
    }
    plan.AlertPhone = CheckText(link, values.AlertPhone, values.Held, kAlertPhoneEdit, "lbp1",
                                kAlertPhoneField, true);
    return plan;
}

void ReadSwitchedPart(TPageLink& link, THeldTexts& held) {
    TDevQuorvan& dev = link.Device();
    bool on = false;
    const bool read = dev.GetGprsEnabled(on);
    if (read)
        link.Show("cbGPRS", on ? "true" : "false");
    link.Mark("lbGPRS", read);
    // The online time counts only while GPRS is off.
    if (!read || !on) {
        int32_t seconds = 0;
        const bool ok = dev.GetActiveGsm(seconds);
        if (ok)
            link.Show("meGPRSTime", Format("%.5d", {seconds}));
        link.Mark("lbGPRSTime", ok);
    }
    std::string phone;
    const bool phoneRead = dev.GetAlarmPhone(0, phone);
    if (phoneRead) {
        link.Show(kAlertPhoneEdit, phone);
        held[kAlertPhoneEdit] = phone;
    }
    link.Mark("lbp1", phoneRead);
    // A channel the list does not hold leaves the combo box with nothing chosen.
    int item = -1;
    const bool itemRead = dev.GetAlarmLogic(item);
    if (itemRead)
        link.Show("cb1", IntToStr(item));
    link.Mark("lbp1", itemRead);
}

void WriteSwitchedPart(TPageLink& link, const TGprsValues& values, const TWritePlan& plan,
                       THeldTexts& held) {
    TDevQuorvan& dev = link.Device();
    link.Mark("lbGPRS", dev.SetGprsEnabled(values.GprsOn));
    if (plan.OnlineTime)
        link.Mark("lbGPRSTime", dev.SetActiveGsm(IntToStr(*plan.OnlineTime)));
    WriteText(
        link, plan.AlertPhone, values.AlertPhone, kAlertPhoneEdit, "lbp1",
        [&](const std::string& text) { return dev.SetAlarmPhone(0, text); }, held);
    if (values.AlertItem >= 0)
        dev.SetAlarmLogic(values.AlertItem, 0, false);
    else
        link.Mark("lbp1", false);
}

} // namespace

THeldTexts ReadGprsPage(TPageLink& link, int restartFirst) {
    TDevQuorvan& dev = link.Device();
    THeldTexts held;
    for (const TTextSetting& setting : kBeforePort)
        ReadText(link, setting, held);
    int32_t port = 0;
    const bool portRead = dev.GetIpPort(port);
    if (portRead)
        link.Show("etPort", IntToStr(port));
    link.Mark("lbetPort", portRead);
    ReadText(link, kServerPassword, held);
    int32_t minutes = 0;
    const bool restart = dev.GetTimeGpRes(minutes);
    // A time the list does not hold leaves the combo box with nothing chosen.
    if (restart)
        link.Show("cbMRst", IntToStr(RestartTimeItem(minutes, restartFirst)));
    link.Mark("lbMRst", restart);
    if (link.NewerThan(GateGprsSwitch))
        ReadSwitchedPart(link, held);
    return held;
}

THeldTexts WriteGprsPage(TPageLink& link, const TGprsValues& values) {
    TDevQuorvan& dev = link.Device();
    const TWritePlan plan = CheckValues(link, values);
    THeldTexts held;
    for (size_t k = 0; k < std::size(kBeforePort); ++k)
        WriteText(link, kBeforePort[k], plan.BeforePort[k], values, held);
    if (plan.Port)
        link.Mark("lbetPort", dev.SetIpPort(*plan.Port));
    WriteText(link, kServerPassword, plan.ServerPassword, values, held);
    const bool chosen = values.RestartItem >= 0;
    link.Mark("lbMRst", chosen && dev.SetTimeGpRes(static_cast<uint32_t>(values.RestartItem +
                                                                         values.RestartFirst)));
    if (link.NewerThan(GateGprsSwitch))
        WriteSwitchedPart(link, values, plan, held);
    return held;
}
