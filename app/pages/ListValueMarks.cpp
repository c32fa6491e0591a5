/*
 * Builds the texts for a list whose unit value is not among its items, and keeps the labels of
 * such lists marked. Declare records a setting's keyword, control names and word builders. Follow
 * takes the page and a lookup of untouched raw values, finds each list and label by name, and
 * marks or unmarks the label. It stores in the entry the hint it set, so a later run can tell its
 * own mark from another reason's.
 */
#include "app/pages/ListValueMarks.h"

#include "app/pages/RangeMark.h"
#include "device/DeviceSettings.h"
#include "platform/forms/Controls.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/ComboBox.h"

#include <cstdint>
#include <utility>

const char* const NoItemChosenHint =
    "В списке ничего не выбрано: при записи значение не передаётся, пока в списке не выбран пункт";

std::string NotListedText(const std::string& held, const std::string& offered) {
    return "Устройство хранит " + held + ": такого значения нет в списке (" + offered +
           "); оно записывается обратно без изменений, пока в списке не выбрано другое";
}

std::string RawValueWords(const std::string& raw) {
    return "значение \"" + raw + "\"";
}

namespace {

std::string Minutes(int n) {
    return CountWords(n, "минуту", "минуты", "минут");
}

} // namespace

std::string HexMinutesWords(const std::string& raw) {
    int32_t minutes = 0;
    // A text that is no hex number, or is negative, falls back to the quoted raw text; "05" gives
    // Minutes(5).
    return ReadHexValue(raw, minutes) && minutes >= 0 ? Minutes(minutes) : RawValueWords(raw);
}

std::string HexSecondsWords(const std::string& raw) {
    int32_t seconds = 0;
    if (!ReadHexValue(raw, seconds) || seconds < 0)
        return RawValueWords(raw);
    // Only a positive whole number of minutes switches units: 1200 seconds gives Minutes(20),
    // while 100 and 0 stay in seconds.
    if (seconds > 0 && seconds % 60 == 0)
        return Minutes(seconds / 60);
    return CountWords(seconds, "секунду", "секунды", "секунд");
}

void TListValueMarks::Declare(const std::string& keyword, const std::string& list,
                              const std::string& label, THeldWords held, TOfferedWords offered) {
    // Declaring a keyword again replaces its entry, and the new entry moves to the end.
    std::erase_if(entries_, [&keyword](const TEntry& e) { return e.Keyword == keyword; });
    entries_.push_back({keyword, list, label, std::move(held), std::move(offered), {}});
}

namespace {

std::string ItemsText(const TCustomComboBox& list) {
    std::string text;
    for (int i = 0; i < list.Items()->Count(); ++i)
        text += (i > 0 ? ", " : "") + list.Items()->Strings(i);
    return text;
}

} // namespace

void TListValueMarks::Follow(TComponent& page, const TUntouched& untouched) {
    for (TEntry& entry : entries_) {
        auto* list = dynamic_cast<TCustomComboBox*>(page.FindComponent(entry.List));
        auto* label = dynamic_cast<TControl*>(page.FindComponent(entry.Label));
        if (list == nullptr || label == nullptr)
            continue;
        const std::optional<std::string> raw = untouched(entry.Keyword);
        // A mark counts as this entry's own only while the label's hint is still exactly the text
        // it last set.
        const bool ours = !entry.Shown.empty() && label->Hint() == entry.Shown;
        if (raw && list->ItemIndex() < 0) {
            // Another reason told on the label stays (a failed request, a refusal, not read).
            if (!label->Hint().empty() && !ours)
                continue;
            entry.Shown =
                NotListedText(entry.Held(*raw), entry.Offered ? entry.Offered() : ItemsText(*list));
            MarkRange(*label, entry.Shown);
        } else if (!entry.Shown.empty()) {
            if (ours)
                ClearRangeMark(*label);
            entry.Shown.clear();
        }
    }
}
