/*
 * Builds the modem restart time list and its wording, maps minutes to list items, and writes the
 * online time clamped to its limits.
 */
#include "app/pages/gprs/GprsFields.h"

#include "app/pages/MaskedNumber.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

std::vector<std::string> RestartTimeItems(int first) {
    std::vector<std::string> items;
    for (int minutes = first; minutes <= RestartTimeLast; ++minutes)
        items.push_back(IntToStr(minutes) + " минут");
    return items;
}

// Example: 15 minutes in a list from 10 is item 5; 25 minutes or 7 minutes gives -1.
int RestartTimeItem(int minutes, int first) {
    return minutes >= first && minutes <= RestartTimeLast ? minutes - first : -1;
}

std::string RestartTimeListText(int first) {
    return "от " + IntToStr(first) + " до " + IntToStr(RestartTimeLast) + " минут";
}

std::string AlertChannelHeldWords(const std::string& raw) {
    return "канал оповещения с кодом " + raw;
}

std::string ClampOnlineTime(const std::string& text) {
    // "90" becomes 90, is held up to 120 and is written "00120"; a value above 65534 is held to
    // "65534".
    return Format("%.5d", {std::clamp(MaskedNumber(text), MinOnlineSeconds, MaxOnlineSeconds)});
}

std::string OnlineTimeRangeText() {
    return "от " + IntToStr(MinOnlineSeconds) + " до " + IntToStr(MaxOnlineSeconds) + " (сек.)";
}
