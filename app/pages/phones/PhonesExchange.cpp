#include "app/pages/phones/PhonesExchange.h"

#include "app/pages/PageLink.h"
#include "app/pages/PageValues.h"
#include "app/pages/SettingsLoad.h"
#include "device/DevQuorvan.h"
#include "platform/rtl/Strings.h"

#include <array>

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

// What the writer decided for each number before sending anything (Page: checked here).
struct TNumbersPlan {
    std::array<TSettingSend, ServicePhoneCount> How{};
    std::array<TTextSend, ServicePhoneCount> Check{};
    TConvertStop Stop; // the first number the setter cannot encode: the write ends there
};

// The engineer's numbers: one longer than a row takes (a settings file's) or holding a control
// character is refused, named, and not sent; one with a character outside Windows-1251 ends the
// write when it comes to it.
// A number is at most 30 characters in the unit, and typing on the grid stops there. A paste or a
// settings file gives a longer one: the page keeps it as it came and the write refuses it
// rather than send it, for what the unit makes of it is not known: a unit that kept its first 30
// characters would answer the write as done and call a number other than the one the grid shows
// (the number corrupted, told as written).
TNumbersPlan CheckNumbers(TPageLink& link, const TPhonesValues& values) {
    TNumbersPlan plan;
    for (int n = 0; n < ServicePhoneCount; ++n) {
        const size_t row = static_cast<size_t>(n);
        const std::string keyword = ServicePhoneKeyword(n);
        const std::string field = ServicePhoneField(n);
        plan.How[row] = PlanSetting(link, values.Unit, keyword, {}, field);
        plan.Check[row] = TTextSend::Send;
        if (plan.How[row] == TSettingSend::Page)
            plan.Check[row] = CheckPageText(link, plan.Stop, keyword, values.Numbers[row], {},
                                            field, kNumberMayBeEmpty, MaxPhoneLength);
    }
    return plan;
}

} // namespace

void WritePhonesPage(TPageLink& link, TPhonesValues values, TPhoneRows& unwritten) {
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
    const TNumbersPlan plan = CheckNumbers(link, values);
    // A number its check refused is not written, the one the write may end at among them.
    for (size_t row = 0; row < unwritten.size(); ++row)
        unwritten[row] = plan.How[row] == TSettingSend::Page && plan.Check[row] != TTextSend::Send;
    if (noNumbers && values.Enabled) {
        values.Enabled = false;
        link.Show("cbPhones", "false");
    }
    if (how == TSettingSend::Unit)
        SendUnitText(link, values.Unit, "enaing", "lbPhones", kSwitchField);
    else if (how == TSettingSend::Page)
        MarkOutcome(link, dev.SetServicePhonesEnabled(values.Enabled), "enaing", "lbPhones",
                    kSwitchField);
    for (int n = 0; n < ServicePhoneCount; ++n) {
        const size_t row = static_cast<size_t>(n);
        const std::string keyword = ServicePhoneKeyword(n);
        const std::string field = ServicePhoneField(n);
        plan.Stop.Reached(keyword);
        bool ok = true;
        switch (plan.How[row]) {
        case TSettingSend::Unit:
            ok = SendUnitText(link, values.Unit, keyword, {}, field, kNumberMayBeEmpty);
            break;
        case TSettingSend::Page: {
            const std::string& number = values.Numbers[row];
            if (plan.Check[row] != TTextSend::Send) {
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
        unwritten[row] = !ok;
    }
}
