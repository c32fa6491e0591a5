// Rendering numbers with a parsed mask: plain numbers, scientific numbers, dates and times.

#include "spreadsheet/formats/ExcelMask.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"

#include <cmath>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// At least two digits: 5 gives "05", while 12 stays "12".
std::string TwoDigits(int v) {
    return Format("%.2d", {v});
}

// The whole first UTF-8 character, so a month name that starts with a multi-byte letter keeps that
// letter intact; an empty name gives an empty result.
std::string FirstChar(const std::string& s) {
    size_t i = 0;
    if (!s.empty())
        Utf8Next(s, i);
    return s.substr(0, i);
}

// The whole units (of `unitMs` milliseconds) in a value of days taken to the millisecond, as the
// other fields are: 30 hours 30 minutes are 30 elapsed hours, not 31. A negative value counts
// towards zero, as its time of day does.
std::string Elapsed(double value, double unitMs) {
    const double ms = std::round(value * 86400000.0);
    // Adding 0.0 turns a truncated -0.0 into 0, so no "-0" appears. For example, -0.01 days is
    // -864000 ms, or -0.24 hours, which truncates to -0.
    return Format("%.0f", {std::trunc(ms / unitMs) + 0.0});
}

// The integer part: from `from` leftwards, placeholders take digits of `digits` from the right.
std::string IntegerPart(const TMaskSection& section, int from, std::string digits) {
    std::string out;
    auto prepend = [&out](std::string_view s) { out.insert(0, s); };
    for (int k = from; k >= 0; --k) {
        const TMaskElement& e = section.Elements[static_cast<size_t>(k)];
        // A non-digit at the end of `digits`, such as a thousands separator or the minus sign, is
        // not taken. A # there shows nothing, a 0 shows "0" and a ? a space, and the character
        // waits for the number start.
        const bool digit = !digits.empty() && IsDigit(digits.back());
        switch (e.Kind) {
        case mekZeroDigit:
        case mekSpaceDigit:
        case mekOptDigit:
            if (digit) {
                prepend(digits.substr(digits.size() - 1));
                digits.pop_back();
            } else if (e.Kind == mekZeroDigit) {
                prepend("0");
            } else if (e.Kind == mekSpaceDigit) {
                prepend(" ");
            }
            break;
        // All leftover digits go in front of the leftmost placeholder, which is how every integer
        // digit is shown: "0" with 1234 gives "1234".
        case mekNumberStart:
            prepend(digits);
            digits.clear();
            break;
        case mekPercent:
            prepend("%");
            break;
        case mekLiteral:
        case mekText:
        case mekText0:
            prepend(e.Text);
            break;
        default:
            break;
        }
    }
    return out;
}

// The decimal part: from the point rightwards, placeholders take digits from the left.
std::string DecimalPart(const TMaskSection& section, std::string_view digits, char separator) {
    std::string out;
    size_t next = 0;
    // Starts at the point itself, so the separator is written here and IntegerPart stops just
    // before it.
    for (size_t k = static_cast<size_t>(section.DecimalPos); k < section.Elements.size(); ++k) {
        const TMaskElement& e = section.Elements[k];
        const bool digit = next < digits.size();
        switch (e.Kind) {
        case mekZeroDigit:
        case mekSpaceDigit:
        case mekOptDigit:
            // FixedText rounded to Decimals digits, one per placeholder after the point, so digits
            // and placeholders pair up: "0.00" with 3.14159 gives "3.14".
            if (digit)
                out += digits[next++];
            else if (e.Kind == mekZeroDigit)
                out += '0';
            else if (e.Kind == mekSpaceDigit)
                out += ' ';
            break;
        case mekPoint:
            out += separator;
            break;
        case mekPercent:
            out += '%';
            break;
        case mekLiteral:
        case mekText:
        case mekText0:
            out += e.Text;
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

void TExcelMask::SetFormatSettings(const TFormatSettings& settings) {
    settings_ = settings;
    plainSettings_ = settings;
    // FixedText uses this copy when the section asks for no grouping.
    plainSettings_.ThousandSeparator.clear();
}

std::string TExcelMask::FixedText(double value, int decimals, bool thousands) const {
    return FloatToStrF(value, ffNumber, 18, decimals, thousands ? settings_ : plainSettings_);
}

std::string TExcelMask::FormatNumber(double value) const {
    // Only this exact mask goes to FormatBytes, bypassing the sections.
    if (mask_ == "##,_b_y_t_e_s")
        return FormatBytes(value);
    const TMaskSection* section = sections_[0].get();
    double shown = value;
    // The negative section gets the absolute value, and its own text supplies any sign. Without
    // that section, section 0 gets the value with its minus sign.
    if (value < 0 && sections_[1]) {
        section = sections_[1].get();
        shown = -value;
    } else if (value == 0 && sections_[2]) {
        section = sections_[2].get();
    }
    // A null section, an empty one or a '@' section shows the plain number text.
    if (!section || section->Elements.empty() || (section->Flags & msfText))
        return FloatToStr(shown, settings_);
    if (section->Flags & msfDateTime)
        return IsDecodableDateTime(shown) ? RenderDate(*section, shown)
                                          : FloatToStr(shown, settings_);
    if (section->Flags & msfScientific)
        // Without decimals the precision is 0 or -1, which the exponent format takes as one
        // digit.
        return FloatToStrF(shown, ffExponent, section->Decimals - 1, section->DecimalPos,
                           settings_);
    return RenderNumber(*section, shown);
}

std::string TExcelMask::RenderNumber(const TMaskSection& section, double value) const {
    std::string number;
    // A zero section leaves `number` empty, so its placeholders print only their 0 or space fills.
    if (!(section.Flags & msfZero)) {
        // Each trailing comma divides by 1000: with Scale 2, the value 2500000 becomes 2.5.
        double v = value / MaskPower(10, 3.0 * section.Scale);
        if (section.Flags & msfPercent)
            v *= 100;
        number = FixedText(v, section.Decimals, section.Flags & msfThousands);
    }
    // With ',' and '.' as separators, "#,##0.00" and 1234.5 give "1,234.50" here. IntegerPart maps
    // "1,234" onto the elements before the point, and DecimalPart maps "50" onto the two zeros
    // after it.
    const size_t sep = number.find(settings_.DecimalSeparator);
    const std::string integer = number.substr(0, sep);
    const std::string decimals = sep == std::string::npos ? std::string() : number.substr(sep + 1);
    const int last = static_cast<int>(section.Elements.size()) - 1;
    const bool point = section.DecimalPos >= 0;
    // With a point, the integer part ends just before it. Without one, the whole section is walked
    // from its last element, so "0%" with 0.25 gives "25%".
    std::string out = IntegerPart(section, point ? section.DecimalPos - 1 : last, integer);
    if (point)
        out += DecimalPart(section, decimals, settings_.DecimalSeparator);
    return out;
}

std::string TExcelMask::RenderDate(const TMaskSection& section, double value) const {
    int year, month, day, hour, minute, second, msec;
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    // DayOfWeek counts from 1, while the name arrays are indexed from 0.
    const int weekDay = DayOfWeek(value) - 1;
    std::string out;
    const auto& e = section.Elements;
    for (size_t k = 0; k < e.size(); ++k) {
        switch (e[k].Kind) {
        case mekLiteral:
            // A literal / or : takes the locale's date or time separator; other literals are
            // copied as they are.
            out += e[k].Text == "/"   ? std::string(1, settings_.DateSeparator)
                   : e[k].Text == ":" ? std::string(1, settings_.TimeSeparator)
                                      : e[k].Text;
            break;
        case mekText:
            out += e[k].Text;
            break;
        case mekYear2:
            out += FormatDateTime("yy", value, settings_);
            break;
        case mekYear4:
            out += FormatDateTime("yyyy", value, settings_);
            break;
        case mekMonth:
            out += std::to_string(month);
            break;
        case mekMonth2:
            out += TwoDigits(month);
            break;
        case mekMonthShort:
            out += settings_.ShortMonthNames[static_cast<size_t>(month - 1)];
            break;
        case mekMonthLong:
            out += settings_.LongMonthNames[static_cast<size_t>(month - 1)];
            break;
        case mekMonthLetter:
            out += FirstChar(settings_.ShortMonthNames[static_cast<size_t>(month - 1)]);
            break;
        case mekDay:
            out += std::to_string(day);
            break;
        case mekDay2:
            out += TwoDigits(day);
            break;
        case mekDayShort:
            out += settings_.ShortDayNames[static_cast<size_t>(weekDay)];
            break;
        case mekDayLong:
            out += settings_.LongDayNames[static_cast<size_t>(weekDay)];
            break;
        case mekHour:
            out += std::to_string(hour);
            break;
        case mekHour2:
            out += TwoDigits(hour);
            break;
        case mekHour12:
            // A 12-hour value: hour 15 gives 3.
            out += std::to_string(hour < 12 ? hour : hour - 12);
            break;
        case mekHour12Two:
            out += TwoDigits(hour < 12 ? hour : hour - 12);
            break;
        case mekMinute:
            out += std::to_string(minute);
            break;
        case mekMinute2:
            out += TwoDigits(minute);
            break;
        case mekSecond:
            out += std::to_string(second);
            break;
        case mekSecond2:
            out += TwoDigits(second);
            break;
        case mekElapsedHours:
            out += Elapsed(value, 3600000);
            break;
        case mekElapsedMinutes:
            out += Elapsed(value, 60000);
            break;
        case mekElapsedSeconds:
            out += Elapsed(value, 1000);
            break;
        case mekAMPM:
            out += hour < 12 ? "AM" : "PM";
            break;
        case mekAmPmLower:
            out += hour < 12 ? "am" : "pm";
            break;
        case mekAP:
            out += hour < 12 ? "a" : "p";
            break;
        case mekPoint: {
            int zeros = 0;
            // Up to three zero digits after the point become fractions of a second. With msec 250,
            // ".00" formats 0.25 to two places and drops the leading 0, giving ".25" with the
            // locale's separator.
            while (zeros < 3 && k + 1 < e.size() && e[k + 1].Kind == mekZeroDigit) {
                ++zeros;
                ++k;
            }
            if (zeros == 0)
                out += '.';
            else
                out += Format("%.*f", {zeros, msec / 1000.0}, settings_).substr(1);
            break;
        }
        default:
            break;
        }
    }
    return out;
}

std::string TExcelMask::FormatBytes(double value) const {
    // Negative values take the bytes branch, since they are below 1024.
    if (value == 0)
        return "0 bytes";
    // Whole bytes: 512.4 gives "512 bytes".
    if (value < 1024)
        return FixedText(std::round(value), 0, false) + " bytes";
    // 1536 gives "1.50 kb".
    if (value < 1048576)
        return FixedText(value / 1024, 2, false) + " kb";
    // Gb is tested first, so the last line only gets values from 1048576 up to below 1073741824.
    if (value >= 1073741824)
        return FixedText(value / 1073741824, 2, false) + " Gb";
    return FixedText(value / 1048576, 2, false) + " Mb";
}
