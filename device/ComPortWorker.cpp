/*
 * Turns one TXComm component into a request/reply channel. SendText and SendHex each loop over
 * tries: drain leftover input, write the command, then wait in WaitForText or WaitForHex. Those
 * waits poll the input queue byte by byte through ReadOne and call PollPause between looks. Text
 * replies pass through a TTextByteFilter and a TReplyCollector and are converted from
 * Windows-1251, while hex replies are spelled as "XX " triples. The atomic sent_ and received_
 * counters feed Traffic, and the worker's own time limits and pauses all run on clock_.
 */
#include "device/ComPortWorker.h"

#include "device/util/Helpers.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

constexpr uint32_t kPollMs = 50;
// Applies after every SendText on an open port, whether the reply was found or not.
constexpr uint32_t kPauseAfterTextMs = 400;
constexpr uint32_t kHexByteGapMs = 2;

// Finds `pattern` (already upper case) in the upper-case text, looking only where a match
// could include the newest `added` bytes.
bool EndsWithin(const std::string& upper, const std::string& pattern, size_t added) {
    // An empty pattern never matches here; WaitForHex handles the no-pattern case itself.
    if (pattern.empty() || upper.size() < pattern.size())
        return false;
    // Example: pattern "90 00 " (6 chars), one new byte (3 chars), reply 30 chars long: reach 9,
    // so the search starts at 21. An earlier match would have been found by an earlier call.
    const size_t reach = pattern.size() + added;
    const size_t from = upper.size() > reach ? upper.size() - reach : 0;
    return upper.find(pattern, from) != std::string::npos;
}

} // namespace

TComPortWorker::TComPortWorker(const std::string& portName, bool fast, TLogWriter* log)
    : comm_(std::make_unique<TXComm>()), log_(log), clock_(&TWorkerClock::System()) {
    comm_->DataControl().SetDataBits(db8);
    comm_->DataControl().SetParity(paNone);
    comm_->DataControl().SetStopBits(sb1);
    comm_->SetFlowControl(fcNone);
    // Sets the event character to 13, the carriage return that SendText appends to each command.
    comm_->EventChars().SetEventChar(13);
    comm_->Buffers().SetInputTimeout(500);
    comm_->Buffers().SetOutputTimeout(500);
    comm_->SetDeviceName(portName);
    comm_->SetBaudRate(fast ? br115200 : br19200);
}

TComPortWorker::~TComPortWorker() = default;

void TComPortWorker::Close() {
    if (IsOpen())
        comm_->Close();
}

// Close only acts on an open port, so this also opens a port that was never open.
void TComPortWorker::Reopen() {
    Close();
    comm_->Open();
}

void TComPortWorker::Log(const std::string& line) {
    if (log_)
        log_->WriteLine(line);
}

bool TComPortWorker::SendText(const std::string& command, std::string& reply,
                              const TReplyMatch& match, int tries, uint32_t timeoutMs, bool strict,
                              bool log, const TRetryGate& retry) {
    reply.clear();
    if (!IsOpen())
        return false;
    const std::string line = command + "\r";
    bool result = false;
    bool answered = false; // the try before brought a byte
    // The gate is asked before every try after the first, and is told whether the previous try
    // brought any byte.
    for (int attempt = 0; attempt < tries && IsOpen(); ++attempt) {
        if (attempt > 0 && retry && !retry(answered))
            break;
        DrainInput();
        reply.clear();
        WriteText(line);
        if (log)
            Log("#com<-: " + Trim(line));
        // ReadOne raises received_ for each byte it reads and DrainInput does not, so the
        // difference counts only bytes read as this try's reply.
        const uint64_t before = received_.load();
        const bool found = WaitForText(reply, timeoutMs, match);
        answered = received_.load() != before;
        if (log)
            Log("@com->: " + reply);
        // A refusal is never an answer, whatever else came with it.
        const bool refused = TReplyCollector::IsRefusal(reply);
        if (found && !refused) {
            result = true;
            break;
        }
        // The last try decides: any other reply counts unless the caller is strict.
        result = !reply.empty() && !strict && !refused;
    }
    clock_->Sleep(kPauseAfterTextMs);
    return result;
}

void TComPortWorker::PollPause(uint32_t ms) {
    // A zero wait only looks once. It is where a hung-up port raises its read error instead of the
    // loop sleeping out the limit.
    if (IsOpen())
        comm_->WaitForInput(0);
    clock_->Sleep(ms);
}

bool TComPortWorker::ReadOne(uint8_t& byte) {
    if (comm_->Read(&byte, 1, comm_->Buffers().InputTimeout()) != 1)
        return false;
    ++received_;
    return true;
}

bool TComPortWorker::WaitForText(std::string& reply, uint32_t timeoutMs, const TReplyMatch& match) {
    reply.clear();
    const uint32_t start = Ticks();
    TReplyCollector collector(match);
    TTextByteFilter filter;
    // The port is polled at least once, even when the clock ticks on before the first look.
    bool polled = false;
    while (!collector.Found() && !collector.Refused() && IsOpen() &&
           (!polled || TicksBetween(start, Ticks()) <= timeoutMs)) {
        polled = true;
        // Stops reading as soon as the reply is complete or refused, leaving later bytes queued
        // for the next DrainInput.
        while (!collector.Found() && !collector.Refused() && IsOpen() && comm_->QueueCount(0) > 0) {
            uint8_t byte = 0;
            if (!ReadOne(byte))
                break;
            if (filter.Keep(byte))
                collector.Add(static_cast<char>(byte));
        }
        const std::string stale = collector.TakeStale();
        if (!stale.empty())
            Log("Пропущен ответ на другой запрос: " + Trim(Cp1251ToUtf8(stale)));
        if (!collector.Found() && !collector.Refused())
            PollPause(kPollMs);
    }
    // Converted even on time-out, so the caller gets the partial reply for its log and its
    // non-strict check.
    reply = Cp1251ToUtf8(collector.Bytes());
    return collector.Found() && !collector.Refused();
}

bool TComPortWorker::SendHex(const std::string& command, std::string& reply,
                             const std::string& pattern, int tries, uint32_t timeoutMs) {
    reply.clear();
    if (!IsOpen())
        return false;
    // The trailing blank matches the "XX " layout HexOfBytes produces; BytesOfHex trims it away
    // again.
    const std::string frame = Trim(command) + " ";
    // The result is discarded: the call only raises EConvertError for a malformed command before
    // any try writes.
    HexCommandBytes(frame);
    for (int attempt = 0; attempt < tries && IsOpen(); ++attempt) {
        DrainInput();
        reply.clear();
        WriteHex(frame);
        Log("#com<-: " + Trim(frame));
        const bool found = WaitForHex(reply, timeoutMs, pattern);
        // Normalised to one trailing blank, so an empty reply becomes " ". Only a found pattern
        // succeeds; there is no strict mode and no closing pause.
        reply = Trim(reply) + " ";
        Log("@com->: " + reply);
        if (found)
            return true;
    }
    return false;
}

bool TComPortWorker::WaitForHex(std::string& reply, uint32_t timeoutMs,
                                const std::string& pattern) {
    reply.clear();
    const uint32_t start = Ticks();
    const std::string wanted = UpperCase(pattern);
    bool polled = false;
    while (IsOpen() && (!polled || TicksBetween(start, Ticks()) <= timeoutMs)) {
        polled = true;
        while (IsOpen() && comm_->QueueCount(0) > 0) {
            uint8_t byte = 0;
            if (!ReadOne(byte))
                break;
            // Each byte adds three characters, hence the 3 passed to EndsWithin.
            reply += HexOfBytes(std::string(1, static_cast<char>(byte)));
            if (EndsWithin(reply, wanted, 3))
                return true;
        }
        // A full search once per poll, in addition to the tail search after each byte.
        if (!wanted.empty() && reply.find(wanted) != std::string::npos)
            return true;
        PollPause(kPollMs);
    }
    // With no pattern nothing ends the wait early: the whole window is the reply.
    return wanted.empty() && polled;
}

void TComPortWorker::DrainInput() {
    if (!IsOpen())
        return;
    // Leftovers of earlier replies (a line end after "OK"): not counted as received.
    std::string dropped;
    // ReadString returns false once the queue is empty; the bytes go through the component's Read
    // but not ReadOne, so received_ is unchanged.
    while (comm_->ReadString(dropped)) {
    }
}

void TComPortWorker::ReadText(std::string& text) {
    TTextByteFilter filter;
    ReadText(text, filter);
}

void TComPortWorker::ReadText(std::string& text, TTextByteFilter& filter) {
    std::string bytes;
    comm_->ReadString(bytes);
    // Counts every raw byte, including those the filter then leaves out.
    received_ += bytes.size();
    text = Cp1251ToUtf8(filter.Kept(bytes));
}

void TComPortWorker::ReadHex(std::string& text) {
    std::string bytes;
    comm_->ReadString(bytes);
    received_ += bytes.size();
    text = HexOfBytes(bytes);
}

void TComPortWorker::WriteText(const std::string& text) {
    std::string bytes;
    // Converted before anything is sent, so a text the code page lacks leaves the line untouched.
    // sent_ counts Windows-1251 bytes, not UTF-8 ones.
    if (!TryUtf8ToCp1251(text, bytes))
        throw EEncodingError("'" + text + "' has characters that cannot be sent to the unit");
    comm_->SendString(bytes);
    sent_ += bytes.size();
}

void TComPortWorker::WriteHex(const std::string& text) {
    // The whole row is checked first, so that a bad pair never leaves half a frame on the line.
    const std::string bytes = HexCommandBytes(text);
    for (const char byte : bytes) {
        comm_->SendByte(static_cast<uint8_t>(byte));
        ++sent_;
        // The gap also follows the last byte.
        clock_->Sleep(kHexByteGapMs);
    }
}

void TComPortWorker::ClearRts() {
    Log("ClrRTS");
    comm_->SetRTS(false);
}

void TComPortWorker::SetRts() {
    Log("SetRTS");
    comm_->SetRTS(true);
}

std::string TComPortWorker::TextOfBytes(const std::string& bytes) {
    TTextByteFilter filter;
    return Cp1251ToUtf8(filter.Kept(bytes));
}

std::string TComPortWorker::HexOfBytes(const std::string& bytes) {
    // Upper-case digits, matching the UpperCase pattern WaitForHex searches for. Example: byte
    // 0xA0 gives "A0 ".
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 0x0F];
        text += ' ';
    }
    return text;
}

std::string TComPortWorker::HexCommandBytes(const std::string& text) {
    std::string bytes;
    if (!BytesOfHex(text, bytes))
        throw EConvertError("'" + Trim(text) + "' is not a valid hexadecimal command");
    return bytes;
}

// Accepts pairs separated by single blanks after trimming; blank or empty text gives true with no
// bytes. Example: "A0A2" fails because the third character is not a blank, and "A" fails for lack
// of a second digit. `bytes` is assigned only on success.
bool TComPortWorker::BytesOfHex(const std::string& text, std::string& bytes) {
    const std::string pairs = Trim(text);
    std::string out;
    size_t i = 0;
    while (i < pairs.size()) {
        if (i + 1 >= pairs.size())
            return false;
        const int high = HexDigitValue(pairs[i]);
        const int low = HexDigitValue(pairs[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        if (i < pairs.size()) {
            if (pairs[i] != ' ')
                return false;
            ++i;
        }
    }
    bytes = std::move(out);
    return true;
}
