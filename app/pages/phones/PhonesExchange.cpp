#include "app/pages/phones/PhonesExchange.h"

#include "app/pages/PageLink.h"
#include "app/pages/PageValues.h"
#include "app/pages/SettingsLoad.h"
#include "device/DevQuorvan.h"
#include "platform/rtl/Strings.h"

const char* const PhoneGridName = "SG1";

namespace {

const char* const kSwitchField = "Включить инженерные номера";
// A row may be left empty: the number then goes as the unit's empty form.
constexpr bool kNumberMayBeEmpty = true;

} // namespace

std::string ServicePhoneKeyword(int n) {
    return "ing" + IntToStr(n);
}

std::string ServicePhoneField(int n) {
    return "Инженерный номер " + IntToStr(n + 1);
}

std::string ServicePhoneCell(int n) {
    return std::string(PhoneGridName) + "[" + IntToStr(PhoneColumn) + "," + IntToStr(n + 1) + "]";
}

std::vector<TPageSetting> PhonesSettings() {
    std::vector<TPageSetting> settings = {{"enaing", {{"lbPhones", {"cbPhones"}}}, kSwitchField}};
    // A number's row is marked on the grid (TformPhones), not on a label.
    for (int n = 0; n < ServicePhoneCount; ++n)
        settings.push_back(
            {ServicePhoneKeyword(n), {{"", {ServicePhoneCell(n)}}}, ServicePhoneField(n)});
    return settings;
}

void ReadPhonesPage(TPageLink& link) {
    TDevQuorvan& dev = link.Device();
    bool on = false;
    const bool read = dev.GetServicePhonesEnabled(on);
    if (read)
        link.Show("cbPhones", on ? "true" : "false");
    MarkOutcome(link, read, "enaing", "lbPhones", kSwitchField, dev.LastValue());
    for (int n = 0; n < ServicePhoneCount; ++n) {
        std::string number;
        const bool ok = dev.GetServicePhone(n, number);
        if (ok)
            link.ShowCell(PhoneGridName, PhoneColumn, n + 1, number);
        MarkOutcome(link, ok, ServicePhoneKeyword(n), {}, ServicePhoneField(n), number);
    }
}

namespace {

// The engineer's number: one longer than a row takes (a settings file's) or that cannot cross the
// line is refused, named, and not sent.
bool CheckNumber(TPageLink& link, const std::string& number, const std::string& field) {
    if (EditLength(number) > static_cast<size_t>(MaxPhoneLength)) {
        link.RefuseValue({}, LengthRefusal(field, MaxPhoneLength, EditLength(number)), field);
        return false;
    }
    if (!TextCrossesTheLine(number)) {
        link.RefuseValue({}, CharactersRefusal(field), field);
        return false;
    }
    return true;
}

} // namespace

TPhoneRows WritePhonesPage(TPageLink& link, TPhonesValues values) {
    TDevQuorvan& dev = link.Device();
    // The numbers are off when there are none, whatever the switch shows or where it came from:
    // only when every number is known.
    bool allKnown = true;
    for (int n = 0; n < ServicePhoneCount; ++n)
        allKnown = allKnown && !values.Unit.NotRead(ServicePhoneKeyword(n));
    const bool noNumbers = allKnown && NoPhoneNumbers(values.Numbers);
    const TSettingSend how =
        noNumbers ? TSettingSend::Page
                  : PlanSetting(link, values.Unit, "enaing", "lbPhones", kSwitchField);
    if (noNumbers && values.Enabled) {
        values.Enabled = false;
        link.Show("cbPhones", "false");
    }
    if (how == TSettingSend::Unit)
        SendUnitText(link, values.Unit, "enaing", "lbPhones", kSwitchField);
    else if (how == TSettingSend::Page)
        MarkOutcome(link, dev.SetServicePhonesEnabled(values.Enabled), "enaing", "lbPhones",
                    kSwitchField);
    TPhoneRows failed{};
    for (int n = 0; n < ServicePhoneCount; ++n) {
        const std::string keyword = ServicePhoneKeyword(n);
        const std::string field = ServicePhoneField(n);
        bool ok = true;
        switch (PlanSetting(link, values.Unit, keyword, {}, field)) {
        case TSettingSend::Unit:
            ok = SendUnitText(link, values.Unit, keyword, {}, field, kNumberMayBeEmpty);
            break;
        case TSettingSend::Page: {
            const std::string& number = values.Numbers[static_cast<size_t>(n)];
            if (!CheckNumber(link, number, field)) {
                ok = false;
                break;
            }
            ok = dev.SetServicePhone(n, number);
            MarkOutcome(link, ok, keyword, {}, field, number);
            break;
        }
        case TSettingSend::NotRead:
            break;
        }
        failed[static_cast<size_t>(n)] = !ok;
    }
    return failed;
}
