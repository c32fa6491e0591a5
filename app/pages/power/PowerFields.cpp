/*
 * Converts the power page's texts to numbers and back, with no shared state: threshold hundredths
 * to the edit's comma text, volts texts read with a comma or a point, a unit threshold checked as
 * whole hundredths, the engine state from two volts texts, and period fields brought into range.
 */
#include "app/pages/power/PowerFields.h"

#include "app/pages/MaskedNumber.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::string ThresholdText(int hundredths) {
    // "%.2d" pads the whole volts to two digits: 950 gives "09,50", 2500 gives "25,00".
    return Format("%.2d,%.2d", {hundredths / 100, hundredths % 100});
}

bool TryVolts(const std::string& text, double& volts) {
    std::string plain;
    bool separator = false;
    bool digit = false;
    for (char c : text) {
        if (c == ',' || c == '.') {
            if (separator)
                return false;
            separator = true;
            plain += '.';
        } else if (c == ' ') {
            // A blank counts as a zero digit, so "1 ,5 " reads as "10.50", which is 10.5 V.
            plain += '0';
            digit = true;
        } else if (c >= '0' && c <= '9') {
            plain += c;
            digit = true;
        } else {
            return false;
        }
    }
    if (!digit)
        return false;
    volts = std::strtod(plain.c_str(), nullptr);
    return true;
}

std::optional<int> UnitThreshold(const std::string& text) {
    double volts = 0;
    if (!TryVolts(Trim(text), volts))
        return std::nullopt;
    const double hundredths = volts * 100;
    // Texts with more than two decimals are refused: "12,345" gives 1234.5 hundredths.
    if (hundredths > MaxUnitThreshold || std::fabs(hundredths - std::round(hundredths)) >= 1e-6)
        return std::nullopt;
    return static_cast<int>(std::lround(hundredths));
}

std::optional<bool> EngineRunning(const std::string& supply, const std::string& threshold) {
    double volts = 0;
    double edge = 0;
    if (!TryVolts(supply, volts) || !TryVolts(threshold, edge))
        return std::nullopt;
    return volts > edge;
}

TPeriodFields NormaliseAltPeriod(const TPeriodFields& fields, int minimum) {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    if (!TryMaskedNumber(fields.Days, days) || !TryMaskedNumber(fields.Hours, hours) ||
        !TryMaskedNumber(fields.Minutes, minutes))
        return PeriodFromMinutes(minimum);
    // Fields are capped before totalling: 0 days, 30 hours, 90 minutes becomes 23:59, which is
    // 1439 minutes.
    minutes = std::min(minutes, 59);
    hours = std::min(hours, 23);
    const int total = days * 1440 + hours * 60 + minutes;
    if (total < minimum)
        return PeriodFromMinutes(minimum);
    return PeriodFromMinutes(std::min(total, MaxPeriodMinutes));
}

std::string ThresholdRangeText() {
    return "от " + ThresholdText(ThresholdLowest) + " до " + ThresholdText(ThresholdHighest) +
           " (В)";
}
