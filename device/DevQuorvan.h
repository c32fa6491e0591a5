#pragma once
// TDevQuorvan: the unit's command object. Every setting of the unit is a "+" keyword; this class
// turns a setting into its command line and the unit's reply into a value, over the cable's
// COM-port worker or, when one is given, the GSM-modem worker of a data call.
//
// A request reports failure by its result after its tries; nothing is raised for a missing reply.
// On failure a request's value is always empty, on both links, so that no error text can be shown
// as a setting and written back to the unit. A refusal ("ERROR" on a line of its own) is a
// failure on both links.
//
// A reply ends at a line that is just "OK", never at those letters inside a value ("BOOK"), and
// a value is the text after "keyword>" up to the end of its line, whatever it holds ("OK",
// "error", "busy"). A line is the reply when "keyword>" stands in it, so noise before it on the
// line is left out; a late reply that names another keyword is skipped. Setters, the history
// erase and the pass-through switches need the unit's "OK"; a getter on the cable also takes, on
// its last try, a whole value line that came without "OK" (and says so in the log); over the
// modem it fails. A text setter never sends an empty value: the bare keyword would be a read. The
// service phones send an empty text as one blank, which the unit stores as empty; the others
// refuse it (a blank is stored as a blank).

#include "device/DeviceSettings.h"
#include "device/HistoryCache.h"
#include "device/HistoryRecord.h"
#include "device/RetryGate.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TComPortWorker;
class TModemWorker;
class TStrings;

class TDevQuorvan {
public:
    // Either worker may be absent; the modem worker, when given, carries every request.
    TDevQuorvan(TModemWorker* Modem, TComPortWorker* Port);
    ~TDevQuorvan();
    TDevQuorvan(const TDevQuorvan&) = delete;
    TDevQuorvan& operator=(const TDevQuorvan&) = delete;

    // The word that ends the unit's answer to a request ("OK").
    static const std::string ReplyEnd;

    TComPortWorker* Port() const { return port_; }
    TModemWorker* Modem() const { return modem_; }
    // History records already read during this connection.
    THistoryCache& Cache() { return cache_; }
    // Runs before each request (a setting, a history range, a receiver frame) goes out, on the
    // thread that sends it. It may raise: then nothing is sent and the caller gets the exception,
    // so that an owner can stop a long series of requests between two of them. Empty: none.
    void SetRequestGate(std::function<void()> Gate) { gate_ = std::move(Gate); }
    // Asked before each further try of a request that passes the request gate, once a try went
    // unanswered, with whether that try brought any byte back: false makes that try the last, so
    // that a stopped command sends no new try to a unit that answers nothing. The requests that
    // pass no gate (switching the receiver back) keep all their tries. Empty: every try goes.
    void SetRetryGate(TRetryGate Gate) { retryGate_ = std::move(Gate); }
    // Whether a caller may send a new request for what a request brought damaged: what the retry
    // gate says of a try that brought nothing, since the request itself has ended (true without
    // a gate).
    bool MayTryAgain() const { return !retryGate_ || retryGate_(false); }

    // ---- requests ----------------------------------------------------------------------------
    // "+" and the keyword (with its value already appended); the two cable-session words go out
    // bare. The worker adds the carriage return.
    static std::string BuildCommand(const std::string& Keyword);
    // The value inside a reply, trimmed, never more than one line, its lines read as the workers
    // read them (TReplyLineRule): the rest of the line after the last "keyword>" of the first line
    // holding one; without one, the rest of the first line whose ">" has nothing before it (any
    // line's first ">" when Keyword is empty); in a reply without any ">", the last line with text
    // before its "OK" line.
    static std::string ExtractReplyValue(const std::string& Reply,
                                         const std::string& Keyword = std::string());

    bool QueryParam(const std::string& Keyword, std::string& Value);
    // The value text of the last getter that succeeded, as the unit gave it (every getter reads
    // through QueryParam); empty after a getter that failed. A page keeps it to send the setting
    // back exactly as the unit holds it.
    const std::string& LastValue() const { return lastValue_; }
    // The whole reply of the last getter as it came (its last try's), whether it was taken or
    // not: empty when nothing came back. A caller quotes it when a getter failed, and tells a
    // refusal ("ERROR") from a unit that did not answer.
    const std::string& LastReply() const { return lastReply_; }
    // The last request failed with the unit's refusal ("ERROR") on its last try; false when it
    // went through, or when its last try brought nothing or a reply cut short or damaged.
    bool LastRequestRefused() const { return lastRefused_; }
    // "+" Keyword Value: a setting sent back as a value text the unit gave (LastValue); needs the
    // unit's "OK". An empty value (the bare keyword would be a read), one holding a control
    // character or a character outside Windows-1251 is not sent: false, and the log names the
    // setting as `Field` (the field as the engineer knows it).
    bool SetParam(const std::string& Keyword, const std::string& Value, const std::string& Field);
    bool QueryParamTimeout(const std::string& Command, std::string& Reply, int TimeoutMs,
                           bool Extract);
    bool QueryInt(const std::string& Keyword, int32_t& Number, bool Hex);
    bool SetHexParam(const std::string& Keyword, uint32_t Number, int Width);
    bool SendCommand(const std::string& Command, std::string& Reply, bool Log);
    bool SendSlowCommand(const std::string& Command, std::string& Reply, bool Log);
    bool SendSlowCommandRetry(const std::string& Command, std::string& Reply, bool Log);
    bool CableConnect();
    bool CableDisconnect();
    bool ResetMFlags();

    // ---- settings ----------------------------------------------------------------------------
    bool GetObjectNumber(int32_t& Number); // "object"
    bool SetObjectNumber(int32_t Number);
    bool GetPeriodGsm(int32_t& Minutes); // "periodgsm"
    bool SetPeriodGsm(uint32_t Minutes);
    bool GetPeriodGps(int32_t& Minutes); // "periodgps"
    bool SetPeriodGps(uint32_t Minutes);
    bool GetPeriodGs1(int32_t& Minutes); // "periodgs1"
    bool SetPeriodGs1(uint32_t Minutes);
    bool GetPeriodGp1(int32_t& Minutes); // "periodgp1"
    bool SetPeriodGp1(uint32_t Minutes);
    // Text setters refuse an empty value before sending anything (and say so in the log); the
    // service phone sends it as one blank.
    bool GetActiveTime(std::string& Code); // "activetime": "FFFF", "012C", "0258", "0384"
    bool SetActiveTime(const std::string& Code);
    bool GetActiveTim1(std::string& Code); // "activetim1"
    bool SetActiveTim1(const std::string& Code);
    bool GetDontSleep(std::string& Code); // "dontsleep": "00", "0F", "FF"
    bool SetDontSleep(bool Duty, bool SleepWithFix, bool Sleep);
    bool GetWakeFr(std::string& Value); // "wakefr", anti-theft mode
    bool SetWakeFr(bool On);
    bool GetZone(TZoneCoordinates& Coordinates, bool& Enabled); // "zone"
    bool SetZone(bool Enabled, const TZoneBounds& Bounds);
    bool GetDZoneSleep(std::string& Value); // "dzonesleep"
    bool SetDZoneSleep(bool Once);
    bool GetZAct(TFlagArray& Flags); // "zact"
    bool SetZAct(const TFlagArray& Flags);
    bool GetZRen(TFlagArray& Flags); // "zren"
    bool SetZRen(const TFlagArray& Flags);
    bool GetFlagAct(TFlagArray& Flags); // "flagact"
    bool SetFlagAct(const TFlagArray& Flags);
    bool GetFlagRen(TFlagArray& Flags); // "flagren"
    bool SetFlagRen(const TFlagArray& Flags);
    bool GetMFlags(TEventFlagArray& Trigger, TEventFlagArray& Restore); // "MFLAG"
    bool GetGprsApn(std::string& Text);                                 // "GAPN"
    bool SetGprsApn(const std::string& Text);
    bool GetGprsPhone(std::string& Text); // "gphone"
    bool SetGprsPhone(const std::string& Text);
    bool GetGprsName(std::string& Text); // "gprsname"
    bool SetGprsName(const std::string& Text);
    bool GetGprsPassword(std::string& Text); // "gprspswd"
    bool SetGprsPassword(const std::string& Text);
    bool GetIpAddress(std::string& Text); // "IPadr"
    bool SetIpAddress(const std::string& Text);
    bool GetIpPort(int32_t& Port);             // "IPport"
    bool SetIpPort(int32_t Port);              // refuses a port outside 0..65535
    bool GetServerPassword(std::string& Text); // "servpswd"
    bool SetServerPassword(const std::string& Text);
    bool GetGprsEnabled(bool& On); // "gprsena"
    bool SetGprsEnabled(bool On);
    bool GetActiveGsm(int32_t& Seconds);           // "activegsm"
    bool SetActiveGsm(const std::string& Seconds); // raises EConvertError for a bad number
    bool GetTimeGpRes(int32_t& Minutes);           // "timegpres"
    bool SetTimeGpRes(uint32_t Minutes);
    bool GetAlarmLogic(int& Item); // "allogic"
    bool SetAlarmLogic(int Item, int Kind, bool Flag);
    bool GetAlarmPhone(int Index, std::string& Text); // "alphon" + one hex digit
    bool SetAlarmPhone(int Index, const std::string& Text);
    bool GetServicePhone(int Index, std::string& Text); // "ing" + one hex digit
    bool SetServicePhone(int Index, const std::string& Text);
    bool GetServicePhonesEnabled(bool& On); // "enaing"
    bool SetServicePhonesEnabled(bool On);
    bool GetDontCharge(std::string& Value); // "dontcharge"
    bool SetDontCharge(bool On);
    bool GetEdgeIgn(std::string& Value);       // "edgeign", hundredths of a volt in hex
    bool SetEdgeIgn(const std::string& Volts); // raises EConvertError for a bad number
    bool GetCurSupp(std::string& Value);       // "cursupp"
    bool GetLookIgn(std::string& Value);       // "lookign"
    bool SetLookIgn(bool On);
    bool GetPanelType(std::string& Value); // "typepan"
    bool GetPGps(std::string& Value);      // "PGPS", the keep-alive query
    bool GetPointCount(int32_t& Point);    // "point", the history write pointer
    bool GetNsPoint(std::string& Value);   // "nspoint"
    bool SetNsPoint(const std::string& Value);
    bool GetVersionText(std::string& Text); // "v"

    // ---- history (DevQuorvanHistory.cpp) -----------------------------------------------------
    // Reading ranges of records through the record cache, so that paging back and forth fetches
    // no record twice; erasing; checking and decoding a record for the unit's firmware.

    // The last index of the ring (65503).
    static constexpr int HistoryWrapIndex = THistoryRecord::WrapIndex;

    // Fills List with the lines ("IIII>record") of records First to First + Count - 1 in ring
    // order, wrapping past the last index to 0. Cached records cost nothing; each run of missing
    // records is one range request. A failed request ends the read with false, keeping in List
    // what was read before it. List's name-value separator becomes ">".
    bool ReadHistory(int First, int Count, TStrings& List);
    // One "+read" request for records First to Last (never across the end of the ring), limit
    // (Last - First + 1) seconds but at least 2.5 s, 3 tries. List receives the lines of that
    // range the reply holds (index in the range, ">", the record as it came, damaged on the way
    // or not), in reply order; nothing else of the reply is listed (a late reply to an earlier
    // request, another range's record), and a try whose reply holds no line of the range fails.
    // Only records whose checksum is right are cached, so a damaged one is asked again.
    bool ReadHistoryRange(int First, int Last, TStrings& List);
    // The cached line of a record, or false.
    bool FindCachedRecord(int Index, std::string& Line);
    // Drops a record from the cache so that the next read fetches it again.
    void ForgetHistoryRecord(int Index);
    // "+erase" (25 s, 3 tries); the cache is cleared only when the unit confirms.
    bool EraseHistory();
    static bool CheckHistoryChecksum(int Index, const std::string& Record);
    // Decodes a record for the layout of firmware Shell.Build; the two-digit year is taken in the
    // century of the current date. See THistoryRecord::Decode.
    static bool DecodeHistoryRecord(const std::string& Record, int Shell, int Build,
                                    THistoryFields& Fields);

    // ---- GPS receiver pass-through (DevQuorvanGps.cpp) ---------------------------------------
    // "GPSACCESS_ON" hands the line to the receiver, a text sentence switches the receiver to its
    // binary frame protocol, and frames (sent and received as hexadecimal text) then read its
    // clock, almanac and ephemeris or write them back; a frame switches it back to text and
    // "GPSACCESS_OFF" returns the line to the unit. Hex requests listen for their whole time
    // limit, so the limits are also the receiver's reply windows. The two switches back (to text,
    // and "GPSACCESS_OFF") do not pass the request gate: a series stopped between two frames
    // still leaves the receiver in text and the unit out of pass-through.

    // "GPSACCESS_ON" (bare, 1 try, 4.5 s modem / 3 s cable, "OK").
    bool GpsAccessOn();
    // The text sentence that switches the receiver to binary frames at 9600 bit/s (1 try). The
    // receiver does not answer it with "OK", so its result says little.
    bool GpsSwitchToBinary();
    // Polls the clock status. WeekAndTime: "WW WW TT TT TT TT" (week, time of week in hundredths
    // of a second); Drift: "DD DD DD DD". False unless a whole, checksummed clock frame came back.
    bool GpsReadClock(std::string& WeekAndTime, std::string& Drift);
    // Polls the almanac and appends the frames of satellites 1 to 32 to List (one frame text per
    // line); true when all 32 came back whole.
    bool GpsReadAlmanac(TStrings& List);
    // The same; Damaged gets the satellites whose frame came damaged on the line, and Answered
    // whether any byte at all came back to the poll (none: the line failed it, whatever the
    // receiver holds).
    bool GpsReadAlmanac(TStrings& List, std::vector<int>& Damaged, bool& Answered);
    // Polls the ephemeris and appends the frames that came back, in satellite order; satellites
    // without one are skipped. False only when a satellite's frame came back broken.
    bool GpsReadEphemeris(TStrings& List);
    // Lines 2 to 33 of an aiding file (List has at least 34 lines) as one set-almanac frame.
    // Nothing is sent, and the result is false, when one of those lines is not its satellite's
    // almanac frame.
    bool GpsWriteAlmanac(const TStrings& List);
    // One set-ephemeris frame for each line from 34 on; stops, false, at the first line that is
    // not a well-formed ephemeris frame, sending nothing for it. Sent counts the frames sent, as
    // they go (so it holds when a stop ends the series).
    bool GpsWriteEphemeris(const TStrings& List, int& Sent);
    bool GpsWriteEphemeris(const TStrings& List) {
        int sent = 0;
        return GpsWriteEphemeris(List, sent);
    }
    // Initialises the receiver with a fixed approximate position and Aiding: ten hex pairs of
    // clock drift (4), time of week (4, hundredths of a second) and week (2). Raises
    // EConvertError when Aiding is not ten hex pairs.
    bool GpsInitDataSource(const std::string& Aiding);
    // The frame that switches the receiver back to its text protocol (not gated).
    bool GpsSwitchToNmea();
    // "GPSACCESS_OFF" (bare, 3 tries; not gated).
    bool GpsAccessOff();

private:
    // What a request takes as its answer when no try brought the terminator.
    enum TReplyRule {
        rrNeedTerminator, // nothing: the terminator is required
        rrValueLine,      // on the cable, the last try's whole value line; a read: its "OK"
                          // counts only after its value line
        rrAnyReply,       // on the cable, the last try's reply, whatever it holds
    };
    struct TRequest {
        std::string Command; // as it goes out, without the carriage return
        std::string Keyword; // the keyword a reply must name, if it names one; empty: any
        std::string Terminator;
        int Tries;
        int ModemTimeoutMs;
        int CableTimeoutMs;
        TReplyRule Rule;
        bool Log;
        bool Gated = true; // passes the request gate first
        // A read of the history records First to Last: its reply lines name their index, and
        // only lines of that range belong to it (-1: a keyword's request).
        int First = -1;
        int Last = -1;
    };
    bool Send(const TRequest& Request, std::string& Reply);
    // A getter: the value of Keyword's reply.
    bool Query(const std::string& Keyword, std::string& Value, int ModemTimeoutMs,
               int CableTimeoutMs);
    // A setter: Keyword with Value appended; needs the unit's "OK".
    bool SetValue(const std::string& Keyword, const std::string& Value);
    // A bare command (no value to read back) that needs the unit's "OK".
    bool Command(const std::string& Command, const std::string& Keyword, int Tries,
                 int ModemTimeoutMs, int CableTimeoutMs);
    // A text setter: refuses, with a log line naming the page's Field, an empty text and one that
    // cannot cross the line.
    bool SetText(const std::string& Keyword, const std::string& Text, const char* Field);
    // Whether `Text` can go to the unit; the log names the field otherwise.
    bool Sendable(const std::string& Text, const std::string& Field);
    // A text setter of a setting whose keyword has an empty form (a service phone): an empty text
    // goes as one blank.
    bool SetClearableText(const std::string& Keyword, const std::string& Text, const char* Field);
    bool GetFlags(const std::string& Keyword, TFlagArray& Flags, bool FirstTwo);
    // Sends a receiver frame as hexadecimal text and collects what comes back for the whole
    // time limit (no pattern, 1 try); `Gated`: passes the request gate first.
    bool SendFrame(const std::vector<uint8_t>& Frame, std::string& Reply, int ModemTimeoutMs,
                   int CableTimeoutMs, bool Gated = true);
    bool ReadRangeLines(int First, int Last, std::vector<std::string>& Lines);
    void LogLine(const std::string& Line);

    // Runs the request gate, if any.
    void PassGate() const;

    TComPortWorker* port_ = nullptr;
    std::function<void()> gate_;
    TRetryGate retryGate_;
    THistoryCache cache_;
    std::string lastValue_;
    std::string lastReply_;
    bool lastRefused_ = false;
    TModemWorker* modem_ = nullptr;
};
