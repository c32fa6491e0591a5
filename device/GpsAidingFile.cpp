#include "device/GpsAidingFile.h"

#include "device/ComPortWorker.h"
#include "device/DevQuorvan.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGpsEpoch = 29226.0; // 1980-01-06 00:00 UTC in days since 1899-12-30
constexpr int64_t kSecondsPerWeek = 7 * 86400;

// Runs one of the pass-through's switches, a request the unit must answer "OK": its result, and
// in Answered whether anything at all came back (a unit that stopped answering sends nothing).
template <typename TSwitch> bool Switch(TDevQuorvan& Dev, TSwitch Request, bool& Answered) {
    TComPortWorker* port = Dev.Port();
    const uint64_t before = port != nullptr ? port->Traffic().Received : 0;
    const bool ok = Request();
    Answered = ok || port == nullptr || port->Traffic().Received != before;
    return ok;
}

// The pass-through between "GPSACCESS_ON" and "GPSACCESS_OFF". Run performs the steps; whatever
// they do (fail, raise, or a stop raised by the request gate), the receiver is switched back to
// text when it was switched to binary and the steps did not switch it back, and "GPSACCESS_OFF"
// goes out; an error the steps raised is raised again after it. The switches back pass no gate.
class TPassThrough {
public:
    explicit TPassThrough(TDevQuorvan& Dev) : dev_(Dev) {}

    void ToBinary() {
        dev_.GpsSwitchToBinary();
        binary_ = true;
    }
    void ToText() {
        binary_ = false;
        dev_.GpsSwitchToNmea();
    }
    // Closed: the unit confirmed "GPSACCESS_OFF"; Unanswered: nothing at all came back to it. Both
    // are set also when the steps raise.
    template <typename TSteps> void Run(TSteps Steps, bool& Closed, bool& Unanswered) {
        try {
            Steps();
        } catch (...) {
            try {
                if (binary_) {
                    ToText();
                }
            } catch (...) {
                // The first error is the one to report.
            }
            try {
                Close(Closed, Unanswered);
            } catch (...) {
            }
            throw;
        }
        Close(Closed, Unanswered);
    }

private:
    void Close(bool& Closed, bool& Unanswered) {
        // A switch-off that raises (the line gone) got no answer either.
        Closed = false;
        Unanswered = true;
        bool answered = true;
        Closed = Switch(
            dev_, [this] { return dev_.GpsAccessOff(); }, answered);
        Unanswered = !answered;
    }

    TDevQuorvan& dev_;
    bool binary_ = false;
};

// "GPSACCESS_ON"; when the unit refuses it, "GPSACCESS_OFF" all the same (a unit that took the
// switch without saying so is not left in pass-through). Answered: anything came back to it.
bool OpenPassThrough(TDevQuorvan& Dev, bool& Answered) {
    if (Switch(
            Dev, [&] { return Dev.GpsAccessOn(); }, Answered)) {
        return true;
    }
    Dev.GpsAccessOff();
    return false;
}

// Opens the pass-through and runs Steps(pass) inside it, recording in Result whether the unit
// refused it (or did not answer), took it, and confirmed its closing (or did not answer).
template <typename TResult, typename TSteps>
void InPassThrough(TDevQuorvan& Dev, TResult& Result, TSteps Steps) {
    bool answered = true;
    if (!OpenPassThrough(Dev, answered)) {
        Result.PassThroughRefused = true;
        Result.OpenUnanswered = !answered;
        return;
    }
    Result.PassThroughOpened = true;
    TPassThrough pass(Dev);
    pass.Run([&] { Steps(pass); }, Result.PassThroughClosed, Result.CloseUnanswered);
}

// A line's frame, when it is a well-formed almanac or ephemeris frame of a satellite 1 to 32.
struct TSatelliteFrame {
    uint8_t Id = 0;
    int Satellite = 0;
    TGpsBytes Payload;
};

bool ReadSatelliteFrame(const std::string& Line, TSatelliteFrame& Frame) {
    TGpsBytes& payload = Frame.Payload;
    if (!TGpsFrame::ParseFrameText(Line, payload) || payload.size() < 2) {
        return false;
    }
    const bool almanac =
        payload[0] == TGpsFrame::AlmanacId && payload.size() == TGpsFrame::AlmanacLength;
    const bool ephemeris =
        payload[0] == TGpsFrame::EphemerisId && payload.size() == TGpsFrame::EphemerisLength;
    if ((!almanac && !ephemeris) || payload[1] < 1 || payload[1] > TGpsFrame::SatelliteCount) {
        return false;
    }
    Frame.Id = payload[0];
    Frame.Satellite = payload[1];
    return true;
}

// The satellites 1 to 32 whose almanac frame is not among the lines read (from line 2 on).
std::vector<int> MissingAlmanac(const TStringList& Lines) {
    std::vector<bool> found(TGpsFrame::SatelliteCount + 1, false);
    for (int i = static_cast<int>(TGpsAidingFile::AlmanacFirstLine); i < Lines.Count(); ++i) {
        TSatelliteFrame frame;
        if (ReadSatelliteFrame(Lines[i], frame)) {
            found[frame.Satellite] = true;
        }
    }
    std::vector<int> missing;
    for (int sv = 1; sv <= TGpsFrame::SatelliteCount; ++sv) {
        if (!found[sv]) {
            missing.push_back(sv);
        }
    }
    return missing;
}

// Writes what a save read into FileName, whole or not at all. A save the line failed (a frame
// damaged on the way, or the unit silent at the switch-off, so that what came may be cut short)
// writes only a file that is not there yet: it never replaces one, which may be the engineer's
// good file. What the receiver itself did not give (an almanac it lacks) or a switch-off the unit
// refused after the reads came whole does not keep an old file: saving twice into one name
// overwrites it.
void WriteRead(const std::string& FileName, TStringList& Lines, TGpsSaveResult& Result) {
    const bool lineFailed = !Result.DamagedAlmanac.empty() || Result.AlmanacUnanswered ||
                            !Result.Ephemeris || Result.CloseUnanswered;
    if (lineFailed && FileExists(FileName)) {
        Result.KeptOldFile = true;
        return;
    }
    try {
        Lines.SetLineBreak("\r\n");
        WriteFileAtomic(FileName, Lines.Text());
        Result.Saved = true;
    } catch (const Exception&) {
        Result.SaveError = std::current_exception();
    }
}

// A save that never came to write (nothing read, a stop before the reads ended) leaves a file of
// that name as it was, as one the line failed does.
void NoteKeptFile(const std::string& FileName, TGpsSaveResult& Result) {
    if (!Result.Saved && !Result.SaveError && FileExists(FileName)) {
        Result.KeptOldFile = true;
    }
}

TGpsFileProblem ProblemAt(TGpsFileFault Fault, size_t Index) {
    TGpsFileProblem problem;
    problem.Fault = Fault;
    problem.Line = static_cast<int>(Index) + 1;
    return problem;
}

TGpsFileProblem ProblemOfLength(TGpsFileFault Fault, size_t Lines) {
    TGpsFileProblem problem;
    problem.Fault = Fault;
    problem.Lines = static_cast<int>(Lines);
    return problem;
}

// Drops the blank lines at the end of a file (an editor may leave them). Taken as lines, the
// first of them would end the ephemeris write after every frame had gone, and a file loaded
// whole would be told as failed (a plainly wrong result).
void DropBlankEnd(TStringList& Lines) {
    while (Lines.Count() > 0 && Trim(Lines[Lines.Count() - 1]).empty()) {
        Lines.Delete(Lines.Count() - 1);
    }
}

// The writes of a load, each up to its first line that is no sound frame: the almanac (lines 2 to
// 33, all or nothing), the ephemeris (lines 34 on, a frame a line), then the drift and GPS time.
void WriteLines(TDevQuorvan& Dev, const TStringList& Lines, TDateTime Utc, TGpsLoadResult& Result) {
    const size_t count = static_cast<size_t>(Lines.Count());
    if (count >= TGpsAidingFile::EphemerisFirstLine) {
        Result.Almanac = Dev.GpsWriteAlmanac(Lines);
    }
    if (count > TGpsAidingFile::EphemerisFirstLine) {
        Result.Ephemeris = Dev.GpsWriteEphemeris(Lines, Result.EphemerisSent);
        const size_t stop =
            TGpsAidingFile::EphemerisFirstLine + static_cast<size_t>(Result.EphemerisSent);
        if (!Result.Ephemeris && stop < count) {
            Result.EphemerisStopLine = static_cast<int>(stop) + 1;
            TSatelliteFrame frame;
            if (ReadSatelliteFrame(Lines[static_cast<int>(stop)], frame) &&
                frame.Id == TGpsFrame::AlmanacId) {
                Result.EphemerisStopSatellite = frame.Satellite;
            }
        }
    }
    Dev.GpsInitDataSource(Lines[static_cast<int>(TGpsAidingFile::DriftLine)] + " " +
                          TGpsAidingFile::PositionText(Utc));
    Result.Initialised = true;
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

TGpsAlmanacGap TGpsAidingFile::AlmanacGap(const std::vector<std::string>& Lines) {
    TGpsAlmanacGap gap;
    gap.Lines = static_cast<int>(Lines.size());
    for (int sv = 1; sv <= TGpsFrame::SatelliteCount; ++sv) {
        const size_t line = AlmanacFirstLine + sv - 1;
        if (line >= Lines.size()) {
            if (!gap) {
                gap.Satellite = sv; // the file ends before this satellite's line
            }
            break;
        }
        TSatelliteFrame frame;
        const bool read = ReadSatelliteFrame(Lines[line], frame);
        const bool almanac = read && frame.Id == TGpsFrame::AlmanacId;
        gap.Almanacs += almanac ? 1 : 0;
        if ((almanac && frame.Satellite == sv) || gap) {
            continue;
        }
        gap.Line = static_cast<int>(line) + 1;
        gap.Satellite = sv;
        gap.Found = read ? frame.Satellite : 0;
        gap.FoundEphemeris = read && !almanac;
    }
    if (gap) {
        const size_t end = std::min(Lines.size(), EphemerisFirstLine);
        for (size_t line = AlmanacFirstLine; line < end && !gap.Elsewhere; ++line) {
            TSatelliteFrame frame;
            gap.Elsewhere = ReadSatelliteFrame(Lines[line], frame) &&
                            frame.Id == TGpsFrame::AlmanacId && frame.Satellite == gap.Satellite;
        }
    }
    return gap;
}

bool TGpsAidingFile::AlmanacData(const std::vector<std::string>& Lines, TGpsBytes& Data) {
    Data.clear();
    if (AlmanacGap(Lines)) {
        return false;
    }
    Data.reserve(TGpsFrame::SatelliteCount * TGpsFrame::AlmanacDataSize);
    for (int sv = 1; sv <= TGpsFrame::SatelliteCount; ++sv) {
        TSatelliteFrame frame;
        ReadSatelliteFrame(Lines[AlmanacFirstLine + sv - 1], frame);
        Data.insert(Data.end(), frame.Payload.begin() + 2, frame.Payload.end());
    }
    return true;
}

bool TGpsAidingFile::EphemerisData(const std::string& Line, TGpsBytes& Data) {
    TGpsBytes payload;
    if (!TGpsFrame::ParseFrameText(Line, payload) || payload[0] != TGpsFrame::EphemerisId ||
        payload.size() != TGpsFrame::EphemerisLength) {
        return false;
    }
    Data.assign(payload.begin() + 2, payload.end());
    return true;
}

void TGpsAidingFile::Save(TDevQuorvan& Dev, const std::string& FileName, TGpsSaveResult& Result) {
    Result = {};
    TStringList lines;
    // The clock, the almanac and the ephemeris were asked for and their replies taken: what came
    // is in `lines`, and the file is written once the pass-through is closed.
    bool read = false;
    try {
        InPassThrough(Dev, Result, [&](TPassThrough& pass) {
            pass.ToBinary();
            std::string weekAndTime;
            std::string drift;
            if (Dev.GpsReadClock(weekAndTime, drift)) {
                Result.Clock = true;
                lines.Add(TimeLineText(weekAndTime));
                lines.Add(drift);
                bool answered = false;
                Result.Almanac = Dev.GpsReadAlmanac(lines, Result.DamagedAlmanac, answered);
                Result.AlmanacUnanswered = !answered;
                Result.MissingAlmanac = MissingAlmanac(lines);
                const int before = lines.Count();
                Result.Ephemeris = Dev.GpsReadEphemeris(lines);
                Result.EphemerisFrames = lines.Count() - before;
                read = true;
            }
            pass.ToText();
        });
    } catch (...) {
        // A stop after the last read (or an error of the switches back) still leaves what came.
        if (read) {
            WriteRead(FileName, lines, Result);
        }
        NoteKeptFile(FileName, Result);
        throw;
    }
    if (read) {
        WriteRead(FileName, lines, Result);
    }
    NoteKeptFile(FileName, Result);
}

void TGpsAidingFile::LoadFile(TDevQuorvan& Dev, const std::string& FileName, TDateTime Utc,
                              TGpsLoadResult& Result) {
    Result = {};
    TStringList lines;
    try {
        if (!FileExists(FileName)) {
            Result.Problem.Fault = TGpsFileFault::Missing;
            return;
        }
        // Not even read when it is far bigger than any receiver's file.
        const int64_t size = FileSize(FileName);
        if (size > MaxFileBytes) {
            Result.Problem.Fault = TGpsFileFault::TooLong;
            Result.Problem.Bytes = size;
            return;
        }
        lines.LoadFromFile(FileName);
    } catch (const Exception&) {
        Result.Problem.Fault = TGpsFileFault::Unreadable;
        Result.Problem.Error = std::current_exception();
        return;
    }
    DropBlankEnd(lines);
    const std::vector<std::string> text = lines.ToVector();
    const size_t count = text.size();
    if (count < MinLines) {
        Result.Problem = ProblemOfLength(TGpsFileFault::TooShort, count);
        return;
    }
    Result.AlmanacGap = AlmanacGap(text);
    for (size_t line = AlmanacFirstLine; line < std::min(count, EphemerisFirstLine); ++line) {
        TSatelliteFrame frame;
        if (ReadSatelliteFrame(text[line], frame) && frame.Id == TGpsFrame::EphemerisId) {
            Result.EphemerisInAlmanacLines.push_back(static_cast<int>(line) + 1);
        }
    }
    Result.EphemerisLines =
        count > EphemerisFirstLine ? static_cast<int>(count - EphemerisFirstLine) : 0;
    InPassThrough(Dev, Result, [&](TPassThrough& pass) {
        pass.ToBinary();
        if (text[DriftLine].size() == DriftLength) {
            WriteLines(Dev, lines, Utc, Result);
        } else {
            Result.Problem = ProblemAt(TGpsFileFault::BadDrift, DriftLine);
        }
        // Back to text in every case: a receiver left in binary gives the unit no positions.
        pass.ToText();
    });
}
