#include "app/pages/gprs/GprsFields.h"

#include "app/pages/MaskedNumber.h"
#include "device/DeviceSettings.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdint>

std::vector<std::string> RestartTimeItems(int first) {
    std::vector<std::string> items;
    for (int minutes = first; minutes <= RestartTimeLast; ++minutes)
        items.push_back(IntToStr(minutes) + " минут");
    return items;
}

int RestartTimeItem(int minutes, int first) {
    return minutes >= first && minutes <= RestartTimeLast ? minutes - first : -1;
}

namespace {

// "1 минута", "3 минуты", "5 минут".
std::string Minutes(int n) {
    const int last = n % 10;
    const int tens = n % 100 / 10;
    const char* word = tens == 1 || last == 0 || last > 4 ? "минут"
                       : last == 1                        ? "минута"
                                                          : "минуты";
    return IntToStr(n) + " " + word;
}

} // namespace

std::string RestartTimeNotListedText(const std::string& raw, int first) {
    int32_t minutes = 0;
    const std::string held =
        ReadHexValue(raw, minutes) && minutes >= 0 ? Minutes(minutes) : "значение \"" + raw + "\"";
    return "Устройство хранит " + held + ": такого значения нет в списке (от " + IntToStr(first) +
           " до " + IntToStr(RestartTimeLast) +
           " минут); оно записывается обратно без изменений, пока в списке не выбрано другое";
}

std::string ClampOnlineTime(const std::string& text) {
    return Format("%.5d", {std::clamp(MaskedNumber(text), MinOnlineSeconds, MaxOnlineSeconds)});
}

std::string OnlineTimeRangeText() {
    return "от " + IntToStr(MinOnlineSeconds) + " до " + IntToStr(MaxOnlineSeconds) + " (сек.)";
}
