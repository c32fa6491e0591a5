/*
 * Turns one ring line into the texts of a list row. The line is split at its first ">" into the
 * caption and the raw record, and the record is decoded through THistoryRecord. DecodedTexts then
 * formats the fields in the order HistoryColumnCaptions names them. Whatever is not decoded gets
 * blanks, so that every row has as many sub-items as the list has columns after the caption.
 */
#include "app/history/HistoryRow.h"

#include "device/HistoryRecord.h"
#include "device/util/TimeZone.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Strings.h"

#include <exception>
#include <string_view>

namespace {

// Keeps only the last two decimal digits of a non-negative value; FormatCoordinate passes
// remainders below 100 or 60.
std::string TwoDigits(int64_t value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

// The decoded columns between the caption and the checksum column.
std::vector<std::string> DecodedTexts(const THistoryFields& f, const THistoryRowOptions& options) {
    std::vector<std::string> texts;
    texts.push_back(HistoryTypeText(f.RecordType));
    texts.push_back(DateTimeToStr(UtcToLocal(f.DateTime)));
    if (options.DegreesFormat) {
        texts.push_back(FormatCoordinate(true, f.LatitudeSign, f.Latitude));
        texts.push_back(FormatCoordinate(false, f.LongitudeSign, f.Longitude));
    } else {
        texts.push_back(FloatToStr(f.Latitude * f.LatitudeSign));
        texts.push_back(FloatToStr(f.Longitude * f.LongitudeSign));
    }
    texts.push_back(FloatToStr(f.Speed));
    texts.push_back(IntToStr(f.Supply));
    // The four extra texts take the same place and order as the four extra captions, before the
    // checksum column.
    if (options.Columns >= 13) {
        texts.push_back(f.TenthsText);
        texts.push_back(f.ByteText);
        texts.push_back(f.FixText);
        texts.push_back(f.LayoutByteText);
    }
    return texts;
}

} // namespace

std::vector<std::string> HistoryColumnCaptions(int Columns) {
    std::vector<std::string> captions{
        "RID", "Тип", "Дата", "Широта", "Долгота", "Скорость", "Напряжение питания"};
    if (Columns >= 13) {
        captions.insert(captions.end(), {"Высота над уровнем моря (м)", "Кол-во спутников",
                                         "2/3 D fix", "Уровень приема (dBHz)"});
    }
    captions.insert(captions.end(), {"КС", "Запись"});
    return captions;
}

std::string HistoryTypeText(int Type) {
    switch (Type) {
    case 1:
        return "По времени";
    case 2:
        return "По смещению";
    case 3:
        return "По событию";
    default:
        return IntToStr(Type);
    }
}

// The whole coordinate is rounded once to hundredths of an arc-second and then split, so a carry
// moves into seconds, minutes and degrees instead of showing 60. For example, 5930.50833 is 59
// degrees plus 30.50833/60, which gives 21423050 hundredths, then 50 hundredths, 30 seconds, 30
// minutes and 59 degrees.
std::string FormatCoordinate(bool Latitude, int Sign, double Value) {
    const double degrees = static_cast<double>(Trunc(Value / 100));
    const double decimal = degrees + Frac(Value / 100) * 100 / 60;
    int64_t h = Round(decimal * 3600 * 100); // hundredths of an arc-second
    const char* hemisphere = Sign < 0 ? (Latitude ? "S" : "W") : (Latitude ? "N" : "E");
    const std::string hundredths = TwoDigits(h % 100);
    h /= 100;
    const std::string seconds = TwoDigits(h % 60);
    h /= 60;
    const std::string minutes = TwoDigits(h % 60);
    h /= 60;
    return IntToStr(h) + "°" + minutes + "'" + seconds + "." + hundredths + "\"" + hemisphere;
}

THistoryRow HistoryRow(const std::string& Line, const THistoryRowOptions& Options) {
    THistoryRow row;
    const size_t mark = Line.find('>');
    // Without a ">" the caption is empty and the whole line is the record.
    row.Caption = mark == std::string::npos ? std::string() : Line.substr(0, mark);
    const std::string record = mark == std::string::npos ? Line : Line.substr(mark + 1);
    // The index as the unit sends it: 4 hexadecimal digits and ">" ("019>" lost a digit).
    int index = -1;
    const bool indexed = THistoryRecord::IndexOfLine(Line, index);
    bool blank = false;
    try {
        THistoryFields fields;
        // A line whose index came damaged names no record for certain: it shows as it came.
        if (indexed && !THistoryRecord::IsEmpty(record) &&
            THistoryRecord::Decode(record, Options.Shell, Options.Build, Options.ThisYear,
                                   fields)) {
            row.SubItems = DecodedTexts(fields, Options);
            // Only a line with a readable index gets here, so the checksum is checked against that
            // index.
            row.SubItems.push_back(THistoryRecord::CheckChecksum(index, record) ? "ДА" : "НЕТ");
        } else {
            blank = true;
            row.Forget = true;
            row.ForgetIndex = indexed ? index : -1;
        }
    } catch (const std::exception&) {
        blank = true; // a text that could not be built: the row shows only what is certain
    }
    if (blank) {
        // The blanks stand for every column but the caption and the raw record (Columns - 2: 7 of
        // 9, 11 of 13). Assign replaces any texts a throw left half built, so the row keeps its
        // width.
        row.SubItems.assign(Options.Columns > 2 ? Options.Columns - 2 : 0, " ");
    }
    row.SubItems.push_back(record);
    return row;
}
