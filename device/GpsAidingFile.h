#pragma once
// The text file that carries a GPS receiver's aiding data from one unit to another.
//
// One frame or value per line:
//   0      time of week (4 bytes, hundredths of a second) then week (2 bytes), as hex pairs
//   1      clock drift, 4 bytes as hex pairs (exactly 11 characters)
//   2-33   the almanac frames of satellites 1 to 32, each a whole frame in hex text
//   34 on  the ephemeris frames, in satellite order

#include "device/GpsFrame.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

class TDevQuorvan;

// What makes an aiding file unfit to load, found before anything is sent to the receiver.
enum class TGpsFileFault {
    None,
    Missing,        // the file does not exist
    Unreadable,     // it cannot be read (Error holds why)
    TooShort,       // fewer lines than the clock lines and the almanac of all 32 satellites
    BadTimeLine,    // line 1 is not six hexadecimal byte pairs
    BadDrift,       // line 2 is not four hexadecimal byte pairs (11 characters)
    BadAlmanac,     // an almanac line is not a well-formed almanac frame
    WrongSatellite, // an almanac line holds the almanac of another satellite than its own
    BadEphemeris,   // a line after the almanac is not a well-formed ephemeris frame
};

struct TGpsFileProblem {
    TGpsFileFault Fault = TGpsFileFault::None;
    int Line = 0;             // the line at fault, counted from 1 as an editor shows it; 0: none
    int Satellite = 0;        // the satellite the line is for (BadAlmanac, WrongSatellite)
    int Found = 0;            // the satellite whose almanac the line holds (WrongSatellite)
    int Lines = 0;            // the file's lines (TooShort)
    std::exception_ptr Error; // why the file could not be read (Unreadable)
    explicit operator bool() const { return Fault != TGpsFileFault::None; }
};

// What loading a file did. Nothing at all was sent when Problem is set or the pass-through was
// refused.
struct TGpsLoadResult {
    TGpsFileProblem Problem;
    bool PassThroughRefused = false; // the unit refused "GPSACCESS_ON"
    bool Almanac = false;            // the almanac went to the receiver
    bool Ephemeris = false;          // the ephemeris went to the receiver (the file held some)
    bool Ok() const { return Almanac && Ephemeris; }
};

class TGpsAidingFile {
public:
    TGpsAidingFile() = delete;

    static constexpr size_t TimeLine = 0;
    static constexpr size_t DriftLine = 1;
    static constexpr size_t AlmanacFirstLine = 2;
    static constexpr size_t EphemerisFirstLine = 34;
    static constexpr size_t DriftLength = 11;

    // Line 0 from the receiver's clock reply "WW WW TT TT TT TT": "TT TT TT TT WW WW".
    static std::string TimeLineText(const std::string& WeekAndTime);

    // GPS week and time of week (hundredths of a second, whole seconds) of a UTC instant given
    // in days since 1899-12-30. Both come from the same UTC instant, so they agree across the
    // change of the week. Leap seconds are not added (the receiver tolerates the difference).
    static void GpsTime(TDateTime Utc, uint32_t& Week, uint32_t& TimeOfWeek);

    // "TT TT TT TT WW WW": the time of week and week of a UTC instant as hex pairs.
    static std::string PositionText(TDateTime Utc);

    // The 32 x 28 almanac bytes of lines 2 to 33. False, with Data incomplete, at the first line
    // that is not the well-formed almanac frame of its satellite (line i holds satellite i - 1).
    static bool AlmanacData(const std::vector<std::string>& Lines, TGpsBytes& Data);

    // The 90 ephemeris bytes of one ephemeris line, or false when the line is not one
    // well-formed ephemeris frame.
    static bool EphemerisData(const std::string& Line, TGpsBytes& Data);

    // Reads the receiver's clock, almanac and ephemeris through the unit into FileName (lines
    // end with CR LF). The receiver is switched back to text and the pass-through is always
    // closed, whatever fails (an error is raised again after "GPSACCESS_OFF" went out). Without a
    // clock reading nothing is written, since the frames would move up into lines 0 and 1. True
    // when the clock, the whole almanac and the ephemeris were read and the file was written.
    static bool Save(TDevQuorvan& Dev, const std::string& FileName);

    // The first fault of an aiding file's lines, checked whole: line 0 six hex pairs, line 1 four
    // (11 characters), lines 2-33 the well-formed almanac frames of satellites 1 to 32 in order,
    // every later line a well-formed ephemeris frame of a satellite 1 to 32. Blank lines at the
    // end are no fault (an editor may leave them).
    static TGpsFileProblem Check(const std::vector<std::string>& Lines);

    // Writes an aiding file into the receiver: the almanac, the ephemeris (when the file holds
    // any), then the drift of line 1 with the GPS time of Utc; line 0 is not used. The file is
    // checked whole first: a missing, unreadable or damaged file sends nothing at all, not even
    // "GPSACCESS_ON", and says what is wrong where. The receiver is switched back to text
    // whenever it was switched to binary, and the pass-through is always closed.
    static TGpsLoadResult LoadFile(TDevQuorvan& Dev, const std::string& FileName, TDateTime Utc);
    // True when both the almanac and the ephemeris were written.
    static bool Load(TDevQuorvan& Dev, const std::string& FileName, TDateTime Utc) {
        return LoadFile(Dev, FileName, Utc).Ok();
    }
    static bool Load(TDevQuorvan& Dev, const std::string& FileName) {
        return Load(Dev, FileName, NowUTC());
    }
};
