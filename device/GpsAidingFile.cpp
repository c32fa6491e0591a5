#include "device/GpsAidingFile.h"

#include "device/DevQuorvan.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <cmath>

namespace {

constexpr double kGpsEpoch = 29226.0; // 1980-01-06 00:00 UTC in days since 1899-12-30
constexpr int64_t kSecondsPerWeek = 7 * 86400;

// Runs Steps between "GPSACCESS_ON" and "GPSACCESS_OFF": the switch-off goes out whatever the
// steps do; an error they raise is raised again after it.
template <typename TSteps> void InPassThrough(TDevQuorvan& Dev, TSteps Steps) {
    try {
        Steps();
    } catch (...) {
        try {
            Dev.GpsAccessOff();
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
    Dev.GpsAccessOff();
}

// Reads the almanac line of satellite Sv: BadAlmanac when it is no well-formed almanac frame,
// WrongSatellite (Found set) when it holds another satellite's.
TGpsFileFault ReadAlmanacLine(const std::string& Line, int Sv, TGpsBytes& Payload, int& Found) {
    if (!TGpsFrame::ParseFrameText(Line, Payload) || Payload.size() != TGpsFrame::AlmanacLength ||
        Payload[0] != TGpsFrame::AlmanacId) {
        return TGpsFileFault::BadAlmanac;
    }
    Found = Payload[1];
    return Found == Sv ? TGpsFileFault::None : TGpsFileFault::WrongSatellite;
}

// A line of exactly Count hexadecimal byte pairs.
bool IsHexPairs(const std::string& Line, size_t Count) {
    TGpsBytes bytes;
    return TGpsFrame::ParseHexText(Line, bytes) && bytes.size() == Count;
}

TGpsFileProblem ProblemAt(TGpsFileFault Fault, size_t Index, int Satellite = 0, int Found = 0) {
    TGpsFileProblem problem;
    problem.Fault = Fault;
    problem.Line = static_cast<int>(Index) + 1;
    problem.Satellite = Satellite;
    problem.Found = Found;
    return problem;
}

// The lines without the blank ones at the end.
size_t UsedLines(const std::vector<std::string>& Lines) {
    size_t count = Lines.size();
    while (count > 0 && Trim(Lines[count - 1]).empty()) {
        --count;
    }
    return count;
}

} // namespace

std::string TGpsAidingFile::TimeLineText(const std::string& WeekAndTime) {
    const std::string week = WeekAndTime.substr(0, 5);
    const std::string time = WeekAndTime.size() > 5 ? Trim(WeekAndTime.substr(5)) : std::string();
    return time + " " + week;
}

void TGpsAidingFile::GpsTime(TDateTime Utc, uint32_t& Week, uint32_t& TimeOfWeek) {
    // Whole seconds since the GPS epoch; the millisecond rounding keeps a time such as 00:00:10
    // from falling to 00:00:09.999 through the fraction of a day.
    const int64_t ms = std::llround((Utc - kGpsEpoch) * 86400000.0);
    int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    if (seconds < 0) {
        seconds = 0;
    }
    Week = static_cast<uint32_t>(seconds / kSecondsPerWeek);
    TimeOfWeek = static_cast<uint32_t>(seconds % kSecondsPerWeek * 100);
}

std::string TGpsAidingFile::PositionText(TDateTime Utc) {
    uint32_t week = 0;
    uint32_t tow = 0;
    GpsTime(Utc, week, tow);
    const uint8_t bytes[] = {static_cast<uint8_t>(tow >> 24), static_cast<uint8_t>(tow >> 16),
                             static_cast<uint8_t>(tow >> 8),  static_cast<uint8_t>(tow),
                             static_cast<uint8_t>(week >> 8), static_cast<uint8_t>(week)};
    return TGpsFrame::HexText(bytes, sizeof bytes);
}

bool TGpsAidingFile::AlmanacData(const std::vector<std::string>& Lines, TGpsBytes& Data) {
    Data.clear();
    Data.reserve(TGpsFrame::SatelliteCount * TGpsFrame::AlmanacDataSize);
    for (int sv = 1; sv <= TGpsFrame::SatelliteCount; ++sv) {
        const size_t line = AlmanacFirstLine + sv - 1;
        TGpsBytes payload;
        int found = 0;
        if (line >= Lines.size() ||
            ReadAlmanacLine(Lines[line], sv, payload, found) != TGpsFileFault::None) {
            return false;
        }
        Data.insert(Data.end(), payload.begin() + 2, payload.end());
    }
    return true;
}

bool TGpsAidingFile::EphemerisData(const std::string& Line, TGpsBytes& Data) {
    TGpsBytes payload;
    if (!TGpsFrame::ParseFrameText(Line, payload) || payload.size() != TGpsFrame::EphemerisLength ||
        payload[0] != TGpsFrame::EphemerisId || payload[1] < 1 ||
        payload[1] > TGpsFrame::SatelliteCount) {
        return false;
    }
    Data.assign(payload.begin() + 2, payload.end());
    return true;
}

bool TGpsAidingFile::Save(TDevQuorvan& Dev, const std::string& FileName) {
    bool done = false;
    if (!Dev.GpsAccessOn()) {
        Dev.GpsAccessOff();
        return false;
    }
    InPassThrough(Dev, [&] {
        Dev.GpsSwitchToBinary();
        std::string weekAndTime;
        std::string drift;
        if (Dev.GpsReadClock(weekAndTime, drift)) {
            TStringList lines;
            lines.Add(TimeLineText(weekAndTime));
            lines.Add(drift);
            const bool almanac = Dev.GpsReadAlmanac(lines);
            const bool ephemeris = Dev.GpsReadEphemeris(lines);
            bool saved = false;
            try {
                lines.SetLineBreak("\r\n");
                lines.SaveToFile(FileName);
                saved = true;
            } catch (const Exception&) {
                saved = false;
            }
            done = almanac && ephemeris && saved;
        }
        Dev.GpsSwitchToNmea();
    });
    return done;
}

TGpsFileProblem TGpsAidingFile::Check(const std::vector<std::string>& Lines) {
    // Line by line from the top, so that the first line at fault is named; a file that ends too
    // early is told after the lines it has.
    const size_t count = UsedLines(Lines);
    if (count > TimeLine && !IsHexPairs(Lines[TimeLine], 6)) {
        return ProblemAt(TGpsFileFault::BadTimeLine, TimeLine);
    }
    if (count > DriftLine &&
        (Lines[DriftLine].size() != DriftLength || !IsHexPairs(Lines[DriftLine], 4))) {
        return ProblemAt(TGpsFileFault::BadDrift, DriftLine);
    }
    for (int sv = 1; sv <= TGpsFrame::SatelliteCount; ++sv) {
        const size_t line = AlmanacFirstLine + sv - 1;
        if (line >= count) {
            break;
        }
        TGpsBytes payload;
        int found = 0;
        const TGpsFileFault fault = ReadAlmanacLine(Lines[line], sv, payload, found);
        if (fault != TGpsFileFault::None) {
            return ProblemAt(fault, line, sv, found);
        }
    }
    if (count < EphemerisFirstLine) {
        TGpsFileProblem problem;
        problem.Fault = TGpsFileFault::TooShort;
        problem.Lines = static_cast<int>(count);
        return problem;
    }
    for (size_t line = EphemerisFirstLine; line < count; ++line) {
        TGpsBytes data;
        if (!EphemerisData(Lines[line], data)) {
            return ProblemAt(TGpsFileFault::BadEphemeris, line);
        }
    }
    return {};
}

TGpsLoadResult TGpsAidingFile::LoadFile(TDevQuorvan& Dev, const std::string& FileName,
                                        TDateTime Utc) {
    TGpsLoadResult result;
    TStringList lines;
    try {
        if (!FileExists(FileName)) {
            result.Problem.Fault = TGpsFileFault::Missing;
            return result;
        }
        lines.LoadFromFile(FileName);
    } catch (const Exception&) {
        result.Problem.Fault = TGpsFileFault::Unreadable;
        result.Problem.Error = std::current_exception();
        return result;
    }
    // Nothing reaches the receiver from a file that is not sound from its first line to its last.
    result.Problem = Check(lines.ToVector());
    if (result.Problem) {
        return result;
    }
    while (lines.Count() > 0 && Trim(lines[lines.Count() - 1]).empty()) {
        lines.Delete(lines.Count() - 1);
    }
    if (!Dev.GpsAccessOn()) {
        Dev.GpsAccessOff();
        result.PassThroughRefused = true;
        return result;
    }
    InPassThrough(Dev, [&] {
        Dev.GpsSwitchToBinary();
        result.Almanac = Dev.GpsWriteAlmanac(lines);
        if (lines.Count() > static_cast<int>(EphemerisFirstLine)) {
            result.Ephemeris = Dev.GpsWriteEphemeris(lines);
        }
        Dev.GpsInitDataSource(lines[static_cast<int>(DriftLine)] + " " + PositionText(Utc));
        // Back to text in every case: a receiver left in binary gives the unit no positions.
        Dev.GpsSwitchToNmea();
    });
    return result;
}
