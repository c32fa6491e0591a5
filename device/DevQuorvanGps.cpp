/*
 * Drives the unit's GPS receiver over the device link. Text commands sent with Send turn GPS
 * access on and off and switch the receiver to binary. Binary frames built by TGpsFrame poll or
 * set the clock, almanac and ephemeris, initialise the data source and switch back to NMEA. Every
 * frame passes through SendFrame as hex text, using whichever link is present, and each operation
 * has a pair of time limits, one per link. Replies are parsed by TGpsFrame, and data to write
 * comes from aiding-file lines converted by TGpsAidingFile.
 */
#include "device/ComPortWorker.h"
#include "device/DevQuorvan.h"
#include "device/GpsAidingFile.h"
#include "device/GpsFrame.h"
#include "device/ModemWorker.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"

#include <vector>

namespace {

// One try for the mode switches; only GPSACCESS_OFF is tried more often (kAccessOffTries).
constexpr int kSwitchTries = 1;
constexpr int kAccessOffTries = 3;

// Time limits, modem link then cable link.
struct TLimits {
    int Modem;
    int Cable;
};
// Milliseconds, handed to whichever link sends; ephemeris polling gets the longest limit on both
// links, writes the shortest.
constexpr TLimits kSwitchLimits{4500, 3000};
constexpr TLimits kClockLimits{4500, 3000};
constexpr TLimits kAlmanacLimits{3000, 3000};
constexpr TLimits kEphemerisLimits{9000, 9000};
constexpr TLimits kWriteLimits{500, 500};

} // namespace

bool TDevQuorvan::SendFrame(const TGpsBytes& Frame, std::string& Reply, int ModemTimeoutMs,
                            int CableTimeoutMs, bool Gated) {
    // Cleared first, so a send that finds no link leaves an empty reply for the parsers.
    Reply.clear();
    if (Gated) {
        PassGate();
    }
    const std::string command = TGpsFrame::HexText(Frame);
    // The modem worker is tried before the port, so with both set the cable is not used; with
    // neither, the result is false.
    if (modem_ != nullptr) {
        return modem_->SendHex(command, Reply, "", 1, static_cast<uint32_t>(ModemTimeoutMs));
    }
    if (port_ != nullptr) {
        return port_->SendHex(command, Reply, "", 1, static_cast<uint32_t>(CableTimeoutMs));
    }
    return false;
}

bool TDevQuorvan::GpsAccessOn() {
    std::string reply;
    return Send({"GPSACCESS_ON", "", TDevQuorvan::ReplyEnd, kSwitchTries, kSwitchLimits.Modem,
                 kSwitchLimits.Cable, rrNeedTerminator, true},
                reply);
}

bool TDevQuorvan::GpsSwitchToBinary() {
    std::string reply;
    return Send({"$PSRF100,0,9600,8,0,0*0D", "", TDevQuorvan::ReplyEnd, kSwitchTries,
                 kSwitchLimits.Modem, kSwitchLimits.Cable, rrAnyReply, true},
                reply);
}

bool TDevQuorvan::GpsReadClock(std::string& WeekAndTime, std::string& Drift) {
    std::string reply;
    // The send's result is not checked: success rests on what ParseClockStatus makes of the reply,
    // which stays empty when no link is set.
    SendFrame(TGpsFrame::PollClockStatus(), reply, kClockLimits.Modem, kClockLimits.Cable);
    return TGpsFrame::ParseClockStatus(reply, WeekAndTime, Drift);
}

bool TDevQuorvan::GpsReadAlmanac(TStrings& List) {
    std::vector<int> damaged;
    bool answered = false;
    // Keeps only the overall result; the damaged indices and the answered flag are dropped.
    return GpsReadAlmanac(List, damaged, answered);
}

bool TDevQuorvan::GpsReadAlmanac(TStrings& List, std::vector<int>& Damaged, bool& Answered) {
    // Cleared so indices from an earlier call are not reported again; List itself is not cleared
    // and only gains frames.
    Damaged.clear();
    std::string reply;
    SendFrame(TGpsFrame::PollAlmanac(), reply, kAlmanacLimits.Modem, kAlmanacLimits.Cable);
    // The reply is the received bytes as hex text: blanks alone are no byte.
    Answered = reply.find_first_not_of(" \r\n") != std::string::npos;
    std::vector<std::string> frames;
    // Frames are added to List even when ParseAlmanac reports that not all of them came whole.
    const bool all = TGpsFrame::ParseAlmanac(reply, frames, &Damaged);
    List.AddStrings(frames);
    return all;
}

bool TDevQuorvan::GpsReadEphemeris(TStrings& List) {
    std::string reply;
    SendFrame(TGpsFrame::PollEphemeris(), reply, kEphemerisLimits.Modem, kEphemerisLimits.Cable);
    std::vector<std::string> frames;
    const bool whole = TGpsFrame::ParseEphemeris(reply, frames);
    List.AddStrings(frames);
    return whole;
}

bool TDevQuorvan::GpsWriteAlmanac(const TStrings& List) {
    TGpsBytes data;
    if (!TGpsAidingFile::AlmanacData(List.ToVector(), data)) {
        return false;
    }
    std::string reply;
    // Neither the reply nor the send result is checked: true means only that the list converted.
    SendFrame(TGpsFrame::SetAlmanac(data), reply, kWriteLimits.Modem, kWriteLimits.Cable);
    return true;
}

bool TDevQuorvan::GpsWriteEphemeris(const TStrings& List, int& Sent) {
    Sent = 0;
    // Lines before EphemerisFirstLine are skipped, and each later line becomes one SetEphemeris
    // frame. The loop stops at the first line that fails to convert, and Sent counts the frames
    // handed to SendFrame before it: with lines k and k+1 good and k+2 bad, Sent is 2.
    for (int i = static_cast<int>(TGpsAidingFile::EphemerisFirstLine); i < List.Count(); ++i) {
        TGpsBytes data;
        if (!TGpsAidingFile::EphemerisData(List[i], data)) {
            return false;
        }
        std::string reply;
        SendFrame(TGpsFrame::SetEphemeris(data), reply, kWriteLimits.Modem, kWriteLimits.Cable);
        ++Sent;
    }
    return true;
}

bool TDevQuorvan::GpsInitDataSource(const std::string& Aiding) {
    TGpsBytes aiding;
    // A malformed aiding text, or one that is not exactly ten bytes long, raises EConvertError
    // instead of returning false.
    if (!TGpsFrame::ParseHexText(Aiding, aiding) || aiding.size() != 10) {
        throw EConvertError("'" + Aiding + "' is not ten hexadecimal byte values");
    }
    std::string reply;
    return SendFrame(TGpsFrame::InitDataSource(aiding), reply, kWriteLimits.Modem,
                     kWriteLimits.Cable);
}

bool TDevQuorvan::GpsSwitchToNmea() {
    std::string reply;
    // Gated is false here, so PassGate is not called before this frame.
    return SendFrame(TGpsFrame::SwitchToNmea(), reply, kSwitchLimits.Modem, kSwitchLimits.Cable,
                     false);
}

bool TDevQuorvan::GpsAccessOff() {
    std::string reply;
    return Send({"GPSACCESS_OFF", "", TDevQuorvan::ReplyEnd, kAccessOffTries, kSwitchLimits.Modem,
                 kSwitchLimits.Cable, rrNeedTerminator, true, false},
                reply);
}
