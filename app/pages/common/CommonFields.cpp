/*
 * Text rules for the common page's coordinate and period fields. Masked-edit text becomes numbers
 * through MaskedNumber and TryMaskedNumber; the Check functions return a corrected text or
 * nothing. Periods are normalised, measured in minutes and formatted. PeriodToSend compares
 * NormalisePeriod with PeriodInFull so that only a period the fields would keep unchanged is sent.
 * SplitSeconds is shared by CheckSeconds and SecondsHundredths, so both read "," and "." alike.
 */
#include "app/pages/common/CommonFields.h"

#include "app/pages/MaskedNumber.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

namespace {

std::string TwoDigits(int n) {
    return Format("%.2d", {n});
}

// The seconds and the (at most two) hundredths digits of a seconds field, split at its comma
// (or a point). The whole seconds are the digits typed; a hundredths digit not typed (a blank, or
// missing on the right) counts as 0 in its place, as a decimal fraction's does: "5 " is 50.
void SplitSeconds(const std::string& text, std::string& seconds, std::string& hundredths) {
    // The first comma or point splits the text. With neither, the whole text is seconds and the
    // hundredths become "00", for example "07,4" gives "07" and "40".
    const size_t comma = text.find_first_of(",.");
    seconds = text.substr(0, comma);
    hundredths = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    // Padding goes on the right, as a decimal fraction's digits do.
    if (hundredths.size() < 2)
        hundredths.append(2 - hundredths.size(), '0');
    for (char& c : hundredths)
        if (c == ' ')
            c = '0';
}

} // namespace

std::optional<std::string> CheckDegrees(const std::string& text, int maximum, int width) {
    if (MaskedNumber(text) <= maximum)
        return std::nullopt;
    // The replacement is `width` zeros, for example "000" for a longitude field.
    return std::string(static_cast<size_t>(width), '0');
}

std::optional<std::string> CheckMinutes(const std::string& text) {
    if (MaskedNumber(text) < 60)
        return std::nullopt;
    return std::string("00");
}

std::optional<std::string> CheckSeconds(const std::string& text) {
    std::string seconds;
    std::string hundredths;
    SplitSeconds(text, seconds, hundredths);
    if (MaskedNumber(seconds) < 60)
        return std::nullopt;
    // Seconds of 75 in "75,25" give SecondsText(25), that is "00,25": the hundredths are kept and
    // the seconds become 0.
    return SecondsText(MaskedNumber(hundredths.substr(0, 2)));
}

bool AtCoordinateLimit(const std::string& degrees, int maximum) {
    return MaskedNumber(degrees) == maximum;
}

std::string SecondsText(int hundredths) {
    // For example, 741 gives "07" and "41", joined as "07,41".
    return TwoDigits(hundredths / 100) + "," + TwoDigits(hundredths % 100);
}

std::optional<int> SecondsHundredths(const std::string& text) {
    std::string seconds;
    std::string hundredths;
    SplitSeconds(text, seconds, hundredths);
    // Digits beyond the hundredths are cut, as the field's mask cuts them.
    int whole = 0;
    int all = 0;
    int parts = 0;
    // The bound on whole keeps whole * 100 + parts inside int. All hundredths digits must be a
    // number, but only the first two count: "12.345" gives 1234.
    if (!TryMaskedNumber(seconds, whole) || whole > INT32_MAX / 100 - 100 ||
        !TryMaskedNumber(hundredths, all) || !TryMaskedNumber(hundredths.substr(0, 2), parts))
        return std::nullopt;
    return whole * 100 + parts;
}

TPeriodFields NormalisePeriod(const TPeriodFields& fields, int minimum) {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    // Any field that is no number makes the period exactly `minimum` minutes.
    if (!TryMaskedNumber(fields.Days, days) || !TryMaskedNumber(fields.Hours, hours) ||
        !TryMaskedNumber(fields.Minutes, minutes)) {
        days = 0;
        hours = 0;
        minutes = minimum;
    }
    if (minutes >= 60)
        minutes = 59;
    if (hours > 23)
        hours = 23;
    // 64-bit arithmetic, so large days cannot overflow before the range checks.
    const int64_t total = int64_t{days} * 1440 + hours * 60 + minutes;
    // Fields 00:00:05 with minimum 10 give a total of 5, which becomes 00:00:10.
    if (total < minimum)
        return {"00", "00", TwoDigits(minimum)};
    if (total > MaxPeriodMinutes)
        return {"07", "00", "00"};
    return {TwoDigits(days), TwoDigits(hours), TwoDigits(minutes)};
}

TPeriodFields PeriodInFull(const TPeriodFields& fields) {
    // No clamping here, so this differs from NormalisePeriod exactly when a field or the range
    // would be corrected.
    return {TwoDigits(MaskedNumber(fields.Days)), TwoDigits(MaskedNumber(fields.Hours)),
            TwoDigits(MaskedNumber(fields.Minutes))};
}

std::optional<int> PeriodMinutes(const TPeriodFields& fields) {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    if (!TryMaskedNumber(fields.Days, days) || !TryMaskedNumber(fields.Hours, hours) ||
        !TryMaskedNumber(fields.Minutes, minutes))
        return std::nullopt;
    // Fields 00:90:00 give 5400 here, but PeriodToSend rejects them because NormalisePeriod clamps
    // the hours to 23.
    const int64_t total = int64_t{days} * 1440 + int64_t{hours} * 60 + minutes;
    // A total beyond int is treated like a field that is no number.
    if (total > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(total);
}

std::optional<int> PeriodToSend(const TPeriodFields& fields, int minimum) {
    const std::optional<int> minutes = PeriodMinutes(fields);
    // A period is sent only if its fields are numbers and normalising would leave them as they
    // are.
    if (!minutes || NormalisePeriod(fields, minimum) != PeriodInFull(fields))
        return std::nullopt;
    return minutes;
}

TPeriodFields PeriodFromMinutes(int minutes) {
    // For example, 1530 minutes gives "01", "01" and "30".
    return {TwoDigits(minutes / 1440), TwoDigits(minutes % 1440 / 60), TwoDigits(minutes % 60)};
}

std::string PeriodClock(const TPeriodFields& fields) {
    return fields.Days + ":" + fields.Hours + ":" + fields.Minutes;
}

std::string PeriodRangeText(int minimum) {
    return "от " + PeriodClock(PeriodFromMinutes(minimum)) + " до " +
           PeriodClock(PeriodFromMinutes(MaxPeriodMinutes)) + " (сут:чч:мм)";
}

std::string PeriodText(const TPeriodFields& fields) {
    const std::string days = IntToStr(MaskedNumber(fields.Days));
    const std::string hours = IntToStr(MaskedNumber(fields.Hours));
    const std::string minutes = IntToStr(MaskedNumber(fields.Minutes)) + " мин.";
    // The choice depends on the field texts being "00", not on their numbers.
    if (fields.Days != "00")
        return days + " сут. " + hours + " час. " + minutes;
    if (fields.Hours != "00")
        return hours + " час. " + minutes;
    return minutes;
}
