/*
 * Converts a guard-zone bound between the page's degree, minute and second fields and the unit's
 * degrees with seven-digit minutes. NormaliseCoordinate applies each field's check and then
 * rewrites the result through CoordinateInFull. BoundToSend accepts fields only when that
 * normalisation changes nothing, so a value outside its range is not sent. BoundFromFields and
 * FieldsFromCoordinate are the two directions of the conversion, and turning hundredths into a
 * fraction and back with the helpers below gives the same hundredths.
 */
#include "app/pages/common/ZoneFields.h"

#include "app/pages/MaskedNumber.h"
#include "app/pages/common/CommonFields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Math.h"

#include <cstdint>

namespace {

// Hundredths of a second as hundred-thousandths of a minute: h x 100,000 / 6,000 = h x 50 / 3,
// to the nearest (it is never half-way).
int MinuteFraction(int hundredths) {
    // Adding 3 before dividing by 6 rounds to the nearest: 5999 hundredths give 599903 / 6 =
    // 99983.
    return (hundredths * 100 + 3) / 6;
}

// Hundred-thousandths of a minute as hundredths of a second: f x 6,000 / 100,000 = f x 3 / 50,
// halves to the even neighbour.
int SecondHundredths(int fraction) {
    const int scaled = fraction * 3;
    int hundredths = scaled / 50;
    const int rest = scaled % 50;
    // Ties go to the even value: a fraction of 25 gives 75 / 50 = 1 with a rest of 25, and the odd
    // 1 becomes 2; a fraction of 75 gives 4 with a rest of 25 and stays 4.
    if (rest > 25 || (rest == 25 && hundredths % 2 == 1))
        ++hundredths;
    return hundredths;
}

} // namespace

int DegreeDigits(int bound) {
    // Bounds 0 and 1 are latitudes, bounds 2 and 3 are longitudes.
    return bound < 2 ? 2 : 3;
}

TCoordinateFields CoordinateInFull(const TCoordinateFields& fields, int bound) {
    TCoordinateFields full = fields;
    // The precision in "%.*d" pads with zeros, so 5 becomes "05" for a latitude and "005" for a
    // longitude.
    full.Degrees = Format("%.*d", {DegreeDigits(bound), MaskedNumber(fields.Degrees)});
    full.Minutes = Format("%.2d", {MaskedNumber(fields.Minutes)});
    // A field of the mask holds digits only; anything else counts as 0.
    full.Seconds = SecondsText(SecondsHundredths(fields.Seconds).value_or(0));
    return full;
}

TCoordinateFields NormaliseCoordinate(const TCoordinateFields& fields, int bound) {
    const int limit = bound < 2 ? LatitudeLimit : LongitudeLimit;
    TCoordinateFields checked = fields;
    // When a check gives no replacement, the field keeps its own text.
    checked.Degrees =
        CheckDegrees(fields.Degrees, limit, DegreeDigits(bound)).value_or(fields.Degrees);
    checked.Minutes = CheckMinutes(fields.Minutes).value_or(fields.Minutes);
    checked.Seconds = CheckSeconds(fields.Seconds).value_or(fields.Seconds);
    // A coordinate at its limit loses its minutes and seconds, so it cannot go past the limit
    // through them.
    if (AtCoordinateLimit(checked.Degrees, limit)) {
        checked.Minutes = "00";
        checked.Seconds = SecondsText(0);
    }
    return CoordinateInFull(checked, bound);
}

std::optional<TZoneBound> BoundFromFields(const TCoordinateFields& fields) {
    int degrees = 0;
    int minutes = 0;
    const std::optional<int> hundredths = SecondsHundredths(fields.Seconds);
    if (!TryMaskedNumber(fields.Degrees, degrees) || !TryMaskedNumber(fields.Minutes, minutes) ||
        !hundredths)
        return std::nullopt;
    TZoneBound bound;
    bound.Degrees = degrees;
    // Example: minutes 12 and 2074 hundredths give (207400 + 3) / 6 = 34567, so the minutes text
    // is "1234567".
    bound.Minutes = Format("%.2d", {minutes}) + Format("%.5d", {MinuteFraction(*hundredths)});
    // Only item 1 is negative; item 0 and the unchosen -1 both give +1.
    bound.Sign = fields.Hemisphere == 1 ? -1 : 1;
    return bound;
}

std::optional<TZoneBound> BoundToSend(const TCoordinateFields& fields, int bound) {
    std::optional<TZoneBound> sent = BoundFromFields(fields);
    // Any difference between the normalised fields and the same fields written in full means some
    // field was out of range.
    if (!sent || NormaliseCoordinate(fields, bound) != CoordinateInFull(fields, bound))
        return std::nullopt;
    return sent;
}

std::string CoordinateRangeText(int bound) {
    return bound < 2 ? "градусы от 0 до 90, минуты от 0 до 59, секунды от 0 до 59,99"
                     : "градусы от 0 до 180, минуты от 0 до 59, секунды от 0 до 59,99";
}

std::string CoordinateText(const TCoordinateFields& fields) {
    return fields.Degrees + "° " + fields.Minutes + "' " + fields.Seconds + "\"";
}

TCoordinateFields FieldsFromCoordinate(const TZoneCoordinate& coordinate, int degreeDigits) {
    // Scaling ddmm.mmmmm by 100000 gives one integer: 5512.34567 becomes 551234567, that is 55
    // degrees, 12 minutes and the fraction 34567, which makes 2074 hundredths.
    const int64_t n = Round(coordinate.Value * 100000);
    int64_t degrees = n / 10000000;
    int minutes = static_cast<int>(n / 100000 % 100);
    int hundredths = SecondHundredths(static_cast<int>(n % 100000));
    // A fraction of 99999 rounds to 6000 hundredths, so it becomes 0 seconds and one more minute.
    if (hundredths >= 6000) {
        hundredths -= 6000;
        ++minutes;
    }
    // Minute 59 plus that carry reaches 60 and passes on to the degrees.
    if (minutes >= 60) {
        minutes -= 60;
        ++degrees;
    }
    TCoordinateFields fields;
    fields.Degrees = Format("%.*d", {degreeDigits, degrees});
    fields.Minutes = Format("%.2d", {minutes});
    fields.Seconds = SecondsText(hundredths);
    fields.Hemisphere = coordinate.Sign < 0 ? 1 : 0;
    return fields;
}
