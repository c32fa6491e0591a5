/*
 * Converts settings between the form the program edits and the codes the unit exchanges. It covers
 * numbers read from hex or decimal text, on/off codes, flag arrays packed into a byte, interleaved
 * event-flag words, alarm logic codes, zone bounds as signed eight-digit hex, and threshold and
 * period values as four hex digits. Flag arrays and zone bounds each have a packing function and
 * an inverse that reads the result back, so each pair must change together. Bad input either
 * returns false or raises EConvertError, depending on the function.
 */
#include "device/DeviceSettings.h"

#include "device/util/Helpers.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Strings.h"

#include <cctype>

namespace {

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

[[noreturn]] void RaiseOutOfRange(const std::string& text, const char* range) {
    throw EConvertError("'" + text + "' is out of range " + range);
}

} // namespace

bool ReadHexValue(const std::string& Value, int32_t& Number) {
    int n = 0;
    // The "$" prefix has TryStrToInt read the digits as hexadecimal; on failure Number is left
    // unchanged.
    if (!TryStrToInt("$" + Value, n)) {
        return false;
    }
    Number = n;
    return true;
}

bool ReadDecimalValue(const std::string& Value, int32_t& Number) {
    int n = 0;
    // Number is written only when the whole text converts.
    if (!TryStrToInt(Value, n)) {
        return false;
    }
    Number = n;
    return true;
}

std::string OnOffValue(bool On) {
    // On is "00" and off is "FF"; ParseZoneValue reads the same code back and takes only "00" as
    // enabled.
    return On ? "00" : "FF";
}

std::string ClearableTextValue(const std::string& Text) {
    // An empty text is sent as one space, so a cleared field still carries a value.
    return Text.empty() ? std::string(" ") : Text;
}

bool HasControlCharacters(const std::string& Text) {
    for (unsigned char c : Text) {
        // Codes below 0x20 and DEL count as control characters; bytes from 0x80 up pass.
        if (c < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

uint8_t FlagBit(int Flag) {
    // Flags 1 to 4 take bits 8, 4, 2 and 1 in reverse order, and flags 5 to 7 take 16, 32 and 64.
    // Other numbers give 0, so bit 128 is never produced.
    switch (Flag) {
    case 1:
        return 8;
    case 2:
        return 4;
    case 3:
        return 2;
    case 4:
        return 1;
    case 5:
        return 16;
    case 6:
        return 32;
    case 7:
        return 64;
    default:
        return 0;
    }
}

uint8_t FlagArrayToByte(const TFlagArray& Flags) {
    uint8_t sum = 0;
    // Index 0 of the array is not read. Each flag adds a distinct bit, so flags 1 and 5 give 8 +
    // 16 = 24, and the sum stays below 128.
    for (int flag = 1; flag <= 7; ++flag) {
        if (Flags[flag]) {
            sum += FlagBit(flag);
        }
    }
    return sum;
}

TFlagArray FlagArrayFromNumber(uint32_t Number) {
    TFlagArray flags;
    for (int flag = 1; flag <= 7; ++flag) {
        // The inverse of FlagArrayToByte: 24 sets flags 1 and 5 and clears the rest; bit 128 and
        // higher bits are ignored.
        flags[flag] = (Number & FlagBit(flag)) != 0;
    }
    return flags;
}

void SplitEventFlags(uint32_t Number, TEventFlagArray& Trigger, TEventFlagArray& Restore) {
    // Bits 0 to 13 alternate: even bits fill Trigger and odd bits fill Restore, both at index bit
    // / 2. So Number 6 (bits 1 and 2) sets Restore[0] and Trigger[1]; higher bits are ignored.
    for (int bit = 0; bit <= 13; ++bit) {
        const bool set = (Number >> bit) & 1u;
        if (bit % 2 == 0) {
            Trigger[bit / 2] = set;
        } else {
            Restore[bit / 2] = set;
        }
    }
}

uint8_t AlarmLogicCode(int Item, int Kind, bool Flag) {
    // The item fills the low three bits (item 0 as 7), the kind adds a multiple of 8 (kind 0 as
    // 56), and a cleared flag adds 192. For example, item 2, kind 1 and flag false give 2 + 8 +
    // 192 = 202. An item or kind outside 0 to 3 adds nothing.
    static constexpr uint8_t kItemCodes[] = {7, 1, 2, 3};
    static constexpr uint8_t kKindCodes[] = {56, 8, 16, 24};
    uint8_t code = 0;
    if (Item >= 0 && Item <= 3) {
        code = kItemCodes[Item];
    }
    if (Kind >= 0 && Kind <= 3) {
        code += kKindCodes[Kind];
    }
    if (!Flag) {
        code += 192;
    }
    return code;
}

bool AlarmLogicItem(uint32_t Number, int& Item) {
    // Only the low three bits are read, and 7 maps back to item 0. Values 0, 4, 5 and 6 leave Item
    // unchanged and return false.
    switch (Number & 7u) {
    case 1:
    case 2:
    case 3:
        Item = static_cast<int>(Number & 7u);
        return true;
    case 7:
        Item = 0;
        return true;
    default:
        return false;
    }
}

std::string ZoneBoundToHex(const TZoneBound& Bound) {
    // Minutes must be exactly seven decimal digits, and degrees must not be negative.
    bool sevenDigits = Bound.Minutes.size() == 7;
    for (char c : Bound.Minutes) {
        sevenDigits = sevenDigits && c >= '0' && c <= '9';
    }
    if (!sevenDigits) {
        throw EConvertError("'" + Bound.Minutes + "' is not a valid minutes text");
    }
    if (Bound.Degrees < 0) {
        RaiseOutOfRange(IntToStr(Bound.Degrees), "0..214");
    }
    // Degrees and minutes as one decimal number ddmmmmmmm; 215 degrees and more do not fit the
    // 31 bits of magnitude and fail here.
    const int magnitude = StrToInt(IntToStr(Bound.Degrees) + Bound.Minutes);
    // Degrees 12 with minutes "3456789" give 123456789, which is hex "075BCD15". The first bit of
    // the leading digit is then set for a negative sign and cleared otherwise.
    std::string hex = IntToHex(magnitude, 8);
    std::string bits = HexDigitToBits(hex.substr(0, 1));
    bits[0] = Bound.Sign < 0 ? '1' : '0';
    hex.replace(0, 1, BitsToHexDigit(bits));
    return hex;
}

bool ZoneCoordinateFromHex(const std::string& Hex, TZoneCoordinate& Coordinate) {
    // Exactly eight hex digits are needed; anything else returns false with Coordinate unchanged.
    if (Hex.size() != 8) {
        return false;
    }
    for (char c : Hex) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    // The digit tables are upper case; the unit's letter case must not change the sign.
    std::string hex = UpperCase(Hex);
    std::string bits = HexDigitToBits(hex.substr(0, 1));
    // The leading bit is the sign, and it is cleared before the rest is read as the magnitude.
    const int sign = bits[0] == '1' ? -1 : 1;
    bits[0] = '0';
    hex.replace(0, 1, BitsToHexDigit(bits));
    int32_t magnitude = 0;
    if (!ReadHexValue(hex, magnitude)) {
        return false;
    }
    // The magnitude is divided by 100000, so 123456789 gives 1234.56789.
    Coordinate.Value = magnitude / 100000.0;
    Coordinate.Sign = sign;
    return true;
}

std::string ZoneValue(bool Enabled, const TZoneBounds& Bounds) {
    std::string value;
    for (const TZoneBound& bound : Bounds) {
        value += ZoneBoundToHex(bound);
    }
    // Eight hex digits per bound in array order, followed by the two-digit on/off code.
    return value + OnOffValue(Enabled);
}

bool ParseZoneValue(const std::string& Value, TZoneCoordinates& Coordinates, bool& Enabled) {
    TZoneCoordinates parsed;
    for (size_t k = 0; k < parsed.size(); ++k) {
        // A value too short for a group yields a short or empty text, which ZoneCoordinateFromHex
        // refuses, so the whole parse fails.
        const std::string hex = k * 8 < Value.size() ? Value.substr(k * 8, 8) : std::string();
        if (!ZoneCoordinateFromHex(hex, parsed[k])) {
            return false;
        }
    }
    // Coordinates and Enabled are written only after every group has parsed; Enabled is true only
    // for a value ending in "00".
    Coordinates = parsed;
    Enabled = Value.size() >= 2 && Value.compare(Value.size() - 2, 2, "00") == 0;
    return true;
}

std::string EdgeIgnValue(const std::string& Volts) {
    // Hundredths of a volt: the product is printed with fifteen significant digits first, so that
    // 0,29 x 100 (28.999999999999996 in binary) is read as 29, while 12,345 stays fractional and
    // is refused.
    // The field shows a decimal comma whatever the desktop uses; a point is taken as well. Read
    // with the desktop's separator, a "12,5" the page shows (as the unit gave it) would raise a
    // conversion error on a desktop that uses a point, and the threshold could not be written.
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = ',';
    const double volts = StrToFloat(Volts, settings);
    const int hundredths = StrToInt(FloatToStr(volts * 100, settings));
    // The field takes four hex digits, hence the bound; "12,5" gives 1250, written as "04E2".
    if (hundredths < 0 || hundredths > 0xFFFF) {
        RaiseOutOfRange(Volts, "0..655.35");
    }
    return IntToHex(hundredths, 4);
}

std::string ActiveGsmValue(const std::string& Seconds) {
    // Decimal seconds go out as four hex digits, so "300" gives "012C".
    const int seconds = StrToInt(Seconds);
    if (seconds < 0 || seconds > 0xFFFF) {
        RaiseOutOfRange(Seconds, "0..65535");
    }
    return IntToHex(seconds, 4);
}

std::string DontSleepValue(bool Duty, bool SleepWithFix, bool Sleep) {
    // Later flags override earlier ones: Sleep wins over SleepWithFix, which wins over Duty. With
    // none set, the code is empty.
    std::string code;
    if (Duty) {
        code = "00";
    }
    if (SleepWithFix) {
        code = "0F";
    }
    if (Sleep) {
        code = "FF";
    }
    return code;
}
