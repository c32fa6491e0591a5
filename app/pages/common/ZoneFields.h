#pragma once
// A guard-zone bound between the common page's fields (degrees, minutes, seconds with hundredths,
// hemisphere) and the unit's form of it (degrees, minutes as seven digits, sign).

#include "device/DeviceSettings.h"

#include <array>
#include <optional>
#include <string>

// One coordinate as its four fields. Hemisphere is the combo box's item: 0 north or east, 1 south
// or west (-1: none chosen; the writer refuses such a coordinate, BoundFromFields takes it as north
// or east).
struct TCoordinateFields {
    std::string Degrees = "00";
    std::string Minutes = "00";
    std::string Seconds = "00,00";
    int Hemisphere = 0;
    bool operator==(const TCoordinateFields&) const = default;
};

// The four coordinates in the unit's order: minimum latitude, maximum latitude, minimum longitude,
// maximum longitude.
using TZoneFields = std::array<TCoordinateFields, 4>;

// The degree fields of a latitude have two digits, those of a longitude three.
int DegreeDigits(int bound);

// A coordinate's fields once the operator left them (`bound` 0 to 3, in the unit's order):
// degrees above 90 (a latitude) or 180 (a longitude) become 0, minutes of 60 or more become 0,
// seconds of 60 or more become 0 keeping their hundredths, and a coordinate at 90 or 180 degrees
// has no minutes or seconds; every field is written in full ("05", "005", "07,40").
TCoordinateFields NormaliseCoordinate(const TCoordinateFields& fields, int bound);
// The same numbers written in full: what the fields show once left, when the coordinate is inside
// its range.
TCoordinateFields CoordinateInFull(const TCoordinateFields& fields, int bound);

// The page's coordinate for the unit: the minutes text is the two minute digits followed by the
// seconds as five digits of a minute. Nothing for a field that is no number; the seconds may be
// written with "," or ".".
std::optional<TZoneBound> BoundFromFields(const TCoordinateFields& fields);
// The coordinate `bound` (0 to 3) for the unit when its fields are numbers inside its range, as
// they show once left (NormaliseCoordinate changes nothing); nothing otherwise.
std::optional<TZoneBound> BoundToSend(const TCoordinateFields& fields, int bound);
// The coordinate's range in words, as its label's hint and the log name it: "градусы от 0 до 90,
// минуты от 0 до 59, секунды от 0 до 59,99".
std::string CoordinateRangeText(int bound);

// The coordinate as its fields read, "181° 12' 20,74\"", for the log lines.
std::string CoordinateText(const TCoordinateFields& fields);

// The unit's coordinate (ddmm.mmmmm and a sign) as the page's fields, seconds to the hundredth;
// a fraction that rounds to 60 seconds is carried into the minutes (and degrees): 60 seconds
// fail the field's own check and became 00, a bound one minute off (a plainly wrong result).
TCoordinateFields FieldsFromCoordinate(const TZoneCoordinate& coordinate, int degreeDigits);
