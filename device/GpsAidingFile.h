#pragma once
// The text file that carries a GPS receiver's aiding data from one unit to another.
//
// One frame or value per line:
//   0      time of week (4 bytes, hundredths of a second) then week (2 bytes), as hex pairs
//   1      clock drift, 4 bytes as hex pairs (exactly 11 characters)
//   2-33   the almanac frames of satellites 1 to 32, each a whole frame in hex text
//   34 on  the ephemeris frames, in satellite order
// A receiver without the almanac of some satellite gives fewer almanac frames: its file has the
// later lines moved up (the first ephemeris frames stand among the almanac's lines).

#include "device/GpsFrame.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

class TDevQuorvan;

// What keeps a load from writing anything into the receiver: a file that cannot be read, one too
// short to hold a frame, and a drift line of the wrong length. A damaged almanac or ephemeris
// line is no such fault: the write it belongs to stops there (see TGpsLoadResult).
enum class TGpsFileFault {
    None,
    Missing,    // the file does not exist
    Unreadable, // it cannot be read (Error holds why)
    TooShort,   // fewer than three lines (the clock lines and at least one frame)
    TooLong,    // a file far too big to be a receiver's (Bytes): not even read
    // Line 2 (counted from 1) is not 11 characters long: found once the pass-through is open and
    // the receiver switched to binary, which are both undone again; nothing is written.
    BadDrift,
};

struct TGpsFileProblem {
    TGpsFileFault Fault = TGpsFileFault::None;
    int Line = 0;             // the line at fault, counted from 1 as an editor shows it; 0: none
    int Lines = 0;            // the file's lines (TooShort)
    int64_t Bytes = 0;        // the file's size, when it was too big to read (TooLong)
    std::exception_ptr Error; // why the file could not be read (Unreadable)
    explicit operator bool() const { return Fault != TGpsFileFault::None; }
};

// Why a file's almanac lines (3 to 34) are not the almanac of satellites 1 to 32 in order, which
// is the only almanac the receiver takes. Line 0: the file ends before (Lines holds its lines).
struct TGpsAlmanacGap {
    int Line = 0;                // the first line not holding its satellite's almanac (from 1)
    int Satellite = 0;           // the satellite whose almanac belongs there
    int Found = 0;               // the satellite of the frame found there
    bool FoundEphemeris = false; // that frame is an ephemeris frame, not an almanac frame
    bool Elsewhere = false;      // the satellite's almanac stands on another of the almanac lines
    int Lines = 0;               // the file's lines
    int Almanacs = 0;            // almanac frames among the almanac lines
    explicit operator bool() const { return Satellite != 0; }
};

// What loading a file did, filled in as the load goes (so that it tells how far a load got that
// a stop ended). Nothing at all was sent when the pass-through was refused or Problem is set
// without it being opened; a drift line at fault (BadDrift) opened it and wrote nothing.
struct TGpsLoadResult {
    TGpsFileProblem Problem;
    bool PassThroughRefused = false; // the unit refused "GPSACCESS_ON"
    bool OpenUnanswered = false;     // nothing at all came back to it
    bool PassThroughOpened = false;  // the unit took "GPSACCESS_ON"
    bool Almanac = false;            // the almanac went to the receiver
    TGpsAlmanacGap AlmanacGap;       // why it did not (the file was sound)
    // Lines among the almanac's that hold ephemeris frames (counted from 1): not written, as the
    // ephemeris is taken from line 35 on.
    std::vector<int> EphemerisInAlmanacLines;
    int EphemerisLines = 0; // lines from 35 on
    int EphemerisSent = 0;  // set-ephemeris frames sent, from line 35 on
    bool Ephemeris = false; // the ephemeris went to the receiver whole (the file held some)
    // Where the ephemeris write stopped: the line (from 1) that is no sound ephemeris frame, and
    // the satellite of the almanac frame it holds instead (0: the line is damaged, no sound
    // frame at all); 0: it did not stop. No line from there on was written.
    int EphemerisStopLine = 0;
    int EphemerisStopSatellite = 0;
    bool Initialised = false;      // the receiver got the file's drift and the GPS time
    bool PassThroughClosed = true; // the unit confirmed "GPSACCESS_OFF" (when it was opened)
    // Nothing at all came back to "GPSACCESS_OFF": the unit stopped answering, and what went to
    // the receiver before is not known to have reached it.
    bool CloseUnanswered = false;
    // Both written, and the unit out of pass-through again.
    bool Ok() const { return Almanac && Ephemeris && PassThroughClosed; }
};

// What reading a receiver into a file did, filled in as it goes.
struct TGpsSaveResult {
    bool PassThroughRefused = false; // the unit refused "GPSACCESS_ON": nothing was read
    bool OpenUnanswered = false;     // nothing at all came back to it
    bool PassThroughOpened = false;  // the unit took "GPSACCESS_ON"
    bool Clock = false;              // the clock was read (without it nothing is written)
    bool Almanac = false;            // the almanac of all 32 satellites was read
    std::vector<int> MissingAlmanac; // the satellites whose almanac did not come whole
    std::vector<int> DamagedAlmanac; // among them, those whose frame came damaged on the line
    // Nothing at all came back to the almanac poll while the unit answered the requests after
    // it: the line lost the reply, which says nothing of what the receiver holds.
    bool AlmanacUnanswered = false;
    bool Ephemeris = false;       // no ephemeris frame came broken
    int EphemerisFrames = 0;      // the ephemeris frames read
    bool Saved = false;           // the file was written whole
    std::exception_ptr SaveError; // why it could not be written (nothing of it is left)
    // A file of that name was there and is left as it was: nothing was read to write into it,
    // or the line failed the save (a frame came damaged, the unit left the switch-off
    // unanswered), and what came then never replaces a file.
    bool KeptOldFile = false;
    bool PassThroughClosed = true; // the unit confirmed "GPSACCESS_OFF" (when it was opened)
    // Nothing at all came back to "GPSACCESS_OFF": the unit stopped answering at some point, so
    // the file may lack what the receiver had.
    bool CloseUnanswered = false;
    // Everything read, the file written, and the unit out of pass-through again.
    bool Ok() const { return Almanac && Ephemeris && Saved && PassThroughClosed; }
};

class TGpsAidingFile {
public:
    TGpsAidingFile() = delete;

    static constexpr size_t TimeLine = 0;
    static constexpr size_t DriftLine = 1;
    static constexpr size_t AlmanacFirstLine = 2;
    static constexpr size_t EphemerisFirstLine = 34;
    static constexpr size_t DriftLength = 11;
    // The fewest lines a load sends anything for: the clock lines and one frame.
    static constexpr size_t MinLines = 3;
    // A file larger than this is not read at all: a receiver's file is about 20 KB. A file of
    // gigabytes picked by mistake would otherwise be read whole into memory, exhausting it (the
    // program ends) before a line of it is looked at.
    static constexpr int64_t MaxFileBytes = 1 << 20;

    // Line 0 from the receiver's clock reply "WW WW TT TT TT TT": "TT TT TT TT WW WW".
    static std::string TimeLineText(const std::string& WeekAndTime);

    // GPS week and time of week (hundredths of a second, whole seconds) of a UTC instant given
    // in days since 1899-12-30. Both come from the same UTC instant, so they agree across the
    // change of the week. Leap seconds are not added (the receiver tolerates the difference).
    static void GpsTime(TDateTime Utc, uint32_t& Week, uint32_t& TimeOfWeek);

    // "TT TT TT TT WW WW": the time of week and week of a UTC instant as hex pairs.
    static std::string PositionText(TDateTime Utc);

    // Where lines 2 to 33 stop being the almanac frames of satellites 1 to 32 in order (line i
    // holds satellite i - 1); none when they are.
    static TGpsAlmanacGap AlmanacGap(const std::vector<std::string>& Lines);
    // The 32 x 28 almanac bytes of lines 2 to 33. False, with Data incomplete, when AlmanacGap
    // finds one.
    static bool AlmanacData(const std::vector<std::string>& Lines, TGpsBytes& Data);

    // The 90 ephemeris bytes of one ephemeris line, or false when the line is not one
    // well-formed ephemeris frame: hex pairs only, length, end marker and its own checksum right
    // (the write sends the bytes under a checksum made afresh, so a damaged byte would reach the
    // receiver as sound orbit data). The satellite byte is not looked at.
    static bool EphemerisData(const std::string& Line, TGpsBytes& Data);

    // Reads the receiver's clock, almanac and ephemeris through the unit into FileName (lines
    // end with CR LF), filling Result as it goes. The receiver is switched back to text and the
    // pass-through is always closed, whatever fails or stops the reads (an error is raised again
    // after "GPSACCESS_OFF" went out); whether the unit confirmed it, or answered nothing at all,
    // is in Result then too. The file is written once the pass-through is closed, when all three
    // reads were made (a stop after the last one too). Without a clock reading nothing is
    // written, since the frames would move up into lines 0 and 1. The file is written whole or
    // not at all: an old file of that name stays as it was when the new one cannot be written.
    // A save the line failed (a frame that came damaged, an almanac poll that got no reply at
    // all, a switch-off left unanswered by a unit gone silent, after which what came may be cut
    // short) writes only a file that is not there yet, and leaves one that is as it was
    // (KeptOldFile); a save that is not whole for the
    // receiver's own reasons (an almanac it does not have, its switch-off refused after whole
    // reads) writes the file as any other, over an old one too.
    static void Save(TDevQuorvan& Dev, const std::string& FileName, TGpsSaveResult& Result);
    // True when the clock, the whole almanac and the ephemeris were read and the file written.
    static bool Save(TDevQuorvan& Dev, const std::string& FileName) {
        TGpsSaveResult result;
        Save(Dev, FileName, result);
        return result.Ok();
    }

    // Writes an aiding file into the receiver, filling Result as it goes. A missing or unreadable
    // file, one over MaxFileBytes and one of fewer than three lines (blank lines at its end not
    // counted) send nothing at all (Problem). Otherwise: "GPSACCESS_ON"; when the unit takes it,
    // the switch to binary; when line 1 is 11 characters long: the almanac when lines 2 to 33 are
    // the sound almanac frames of satellites 1 to 32 in order (a file without a satellite's
    // almanac has its later lines moved up, and a damaged line is no frame: its almanac is not
    // written, AlmanacGap says why); the ephemeris of lines 34 on, one frame a line, up to the
    // first line that is no sound ephemeris frame (EphemerisStopLine); then the drift of line 1
    // with the GPS time of Utc (line 0 is not used), whose pairs not being hexadecimal raises
    // EConvertError after the writes. A frame is sound only with its own checksum right: each
    // is sent under a checksum made afresh. The receiver is switched back to text whenever it
    // was switched to binary, and the pass-through is always closed, also when a stop or an
    // error ends the load (raised again after "GPSACCESS_OFF").
    static void LoadFile(TDevQuorvan& Dev, const std::string& FileName, TDateTime Utc,
                         TGpsLoadResult& Result);
    static TGpsLoadResult LoadFile(TDevQuorvan& Dev, const std::string& FileName, TDateTime Utc) {
        TGpsLoadResult result;
        LoadFile(Dev, FileName, Utc, result);
        return result;
    }
    // True when both the almanac and the ephemeris were written.
    static bool Load(TDevQuorvan& Dev, const std::string& FileName, TDateTime Utc) {
        return LoadFile(Dev, FileName, Utc).Ok();
    }
    static bool Load(TDevQuorvan& Dev, const std::string& FileName) {
        return Load(Dev, FileName, NowUTC());
    }
};
