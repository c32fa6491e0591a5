/*
 * Runs the modem's AT dialogue through a port worker. SendText and SendHex write a command and
 * then WaitForText or WaitForHex, which poll the port every 50 ms until the reply matches, the
 * time runs out or Abort is set. Each poll passes everything received so far to CheckModemError
 * and looks for "error". Outside the call, ErrorReplied and WaitEnded keep the count of
 * consecutive error replies; while inCall_ is set, both checks look only at whole lines. Dial sets
 * inCall_, HangUp and EscapeToCommand clear it, and Write records lastWrite_ so EscapeToCommand
 * can keep the guard time.
 */
#include "device/ModemWorker.h"

#include "device/DeviceSettings.h"
#include "device/ReplyCollector.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

// Poll step of the waits, and the longest single sleep in Pause, so an Abort is seen within about
// this time.
constexpr uint32_t kPollMs = 50;
constexpr uint32_t kRetryTextMs = 100;
constexpr uint32_t kRetryHexMs = 10;
// Time allowed for each try: plain AT commands get 4.5 s, while "ATD" waiting for CONNECT gets 50
// s.
constexpr uint32_t kAtLimitMs = 4500;
constexpr uint32_t kDialLimitMs = 50000;
// PulseRts holds RTS low for this long, then high for this long.
constexpr uint32_t kRtsStepMs = 1000;

// The words are lower case: outside the call they are looked up in the lowered reply, inside it
// through TReplyCollector::HasWholeLine.
struct TErrorWord {
    const char* word;
    TModemFailure failure;
    const char* message;
};

// Checked in this order; the first found decides the message. The messages stay letter for
// letter as engineers know them from the log, their two misspellings ("утсановить",
// "ошибока") included.
const TErrorWord kErrorWords[] = {
    {"busy", TModemFailure::Busy, "ОШИБКА! Линия занята(BUSY)!"},
    {"no carrier", TModemFailure::NoCarrier,
     "ОШИБКА! Не могу утсановить соединение или оно разорвано(NO CARRIER)!"},
    {"no dialtone", TModemFailure::NoDialtone, "ОШИБКА! Нет сигнала в линии(NO DIALTONE)!"},
    {"disconnect", TModemFailure::Disconnect, "ОШИБКА! Обрыв Соединения(DISCONNECT)!"},
    {"no answer", TModemFailure::NoAnswer, "ОШИБКА! Нет ответа(NO ANSWER)!"},
};

const char* const kTooManyErrors = "ОШИБКА! Слишком много ошибока от модема!";
// Only a prefix: Dial appends the number and ")!".
const char* const kBadNumber = "ОШИБКА! Недопустимый номер телефона(";

} // namespace

// Borrows the caller's port worker; ownedPort_ stays empty.
TModemWorker::TModemWorker(TComPortWorker& port, const std::string& phoneNumber,
                           bool waitRegistration, TLogWriter* log)
    : log_(log), phoneNumber_(phoneNumber), waitRegistration_(waitRegistration), port_(&port) {}

TModemWorker::TModemWorker(std::unique_ptr<TComPortWorker> port, const std::string& phoneNumber,
                           bool waitRegistration, TLogWriter* log)
    : TModemWorker(*port, phoneNumber, waitRegistration, log) {
    // The delegated constructor took the raw pointer before this move. Moving the unique_ptr keeps
    // the same object, so port_ stays valid for as long as this worker owns it.
    ownedPort_ = std::move(port);
}

TModemWorker::~TModemWorker() = default;

void TModemWorker::Write(const std::string& text) {
    port_->WriteText(text);
    // EscapeToCommand measures its guard silence from this tick.
    lastWrite_ = port_->Ticks();
    wrote_ = true;
}

void TModemWorker::WriteHex(const std::string& text) {
    port_->WriteHex(text);
    lastWrite_ = port_->Ticks();
    wrote_ = true;
}

bool TModemWorker::Pause(uint32_t ms) {
    const uint32_t start = port_->Ticks();
    for (;;) {
        if (Aborted())
            return false;
        // Example with ms = 1100: at spent 1080 it sleeps 20 ms, and at spent 0 it sleeps 50 ms,
        // then checks Abort again.
        const uint32_t spent = TicksBetween(start, port_->Ticks());
        if (spent >= ms)
            return true;
        port_->Clock().Sleep(std::min(ms - spent, kPollMs));
    }
}

bool TModemWorker::SendText(const std::string& command, std::string& reply,
                            const TReplyMatch& match, int tries, uint32_t timeoutMs, bool log,
                            const TRetryGate& retry) {
    reply.clear();
    const std::string line = command + "\r";
    bool answered = false; // the try before brought a byte
    // `answered` carries over the previous try's outcome, which is what `retry` is shown before
    // the next one.
    for (int attempt = 0; attempt < tries && !Aborted(); ++attempt) {
        if (attempt > 0 && retry && !retry(answered))
            break;
        // Clears out queued input first, so an error word left over from an earlier exchange
        // raises before a new command goes out.
        CheckPending();
        reply.clear();
        Write(line);
        if (log && log_)
            log_->WriteLine("#Modem<-: " + line);
        // The difference in the received-bytes counter shows whether this try brought anything at
        // all, even if it did not match.
        const uint64_t before = port_->Traffic().Received;
        const bool found = WaitForText(reply, timeoutMs, match);
        answered = port_->Traffic().Received != before;
        if (log && log_)
            log_->WriteLine("@Modem->: " + reply);
        if (found)
            return true;
        // Also sleeps after the last failed try, before returning false.
        port_->Clock().Sleep(kRetryTextMs);
    }
    return false;
}

bool TModemWorker::SendHex(const std::string& command, std::string& reply,
                           const std::string& pattern, int tries, uint32_t timeoutMs) {
    reply.clear();
    const std::string frame = Trim(command) + " ";
    TComPortWorker::HexCommandBytes(frame);
    for (int attempt = 0; attempt < tries && !Aborted(); ++attempt) {
        CheckPending();
        reply.clear();
        WriteHex(frame);
        if (log_)
            log_->WriteLine("#Modem<-: " + frame);
        const bool found = WaitForHex(reply, timeoutMs, pattern);
        // Normalised to the trimmed text plus one space, the same form as the frame, on success
        // and on failure alike.
        reply = Trim(reply) + " ";
        if (log_)
            log_->WriteLine("@Modem->: " + reply);
        if (found)
            return true;
        port_->Clock().Sleep(kRetryHexMs);
    }
    return false;
}

bool TModemWorker::WaitForText(std::string& reply, uint32_t timeoutMs, const TReplyMatch& match) {
    reply.clear();
    const uint32_t start = port_->Ticks();
    TReplyCollector collector(match);
    TTextByteFilter filter;
    std::string received;
    // The test uses <=, so a poll can still run at exactly timeoutMs.
    while (TicksBetween(start, port_->Ticks()) <= timeoutMs && !Aborted()) {
        std::string queued;
        port_->ReadText(queued, filter);
        for (char c : queued)
            collector.Add(c);
        // Bytes the collector took as a late reply to an earlier request are logged and left out
        // of `reply`.
        const std::string stale = collector.TakeStale();
        if (!stale.empty() && log_)
            log_->WriteLine("Пропущен ответ на другой запрос: " + Trim(stale));
        // `received` keeps every byte read in this wait, stale ones included, so an error word
        // split across two polls is still found.
        received += queued;
        reply = collector.Bytes();
        CheckModemError(received);
        // In the call the unit's refusal is a line of its own, as on the cable.
        if (inCall_ ? collector.Refused() : HoldsError(reply))
            return ErrorReplied(reply);
        if (collector.Found())
            return WaitEnded(true);
        port_->PollPause(kPollMs);
    }
    return WaitEnded(false);
}

bool TModemWorker::WaitForHex(std::string& reply, uint32_t timeoutMs, const std::string& pattern) {
    reply.clear();
    const uint32_t start = port_->Ticks();
    const std::string wanted = UpperCase(pattern);
    bool polled = false;
    while (TicksBetween(start, port_->Ticks()) <= timeoutMs && !Aborted()) {
        polled = true;
        std::string queued;
        port_->ReadHex(queued);
        reply += queued;
        CheckModemError(reply);
        if (HoldsError(reply))
            return ErrorReplied(reply);
        // An empty pattern never matches here, so such a wait always runs until the timeout.
        if (!wanted.empty() && reply.find(wanted) != std::string::npos)
            return WaitEnded(true);
        port_->PollPause(kPollMs);
    }
    // With an empty pattern the wait counts as a success when it ran at least one poll and was not
    // aborted; it is a timed read of whatever arrives.
    return WaitEnded(wanted.empty() && polled && !Aborted());
}

void TModemWorker::CheckModemError(const std::string& reply) {
    const std::string lower = LowerCase(reply);
    for (const TErrorWord& e : kErrorWords)
        if (inCall_ ? TReplyCollector::HasWholeLine(reply, e.word)
                    : lower.find(e.word) != std::string::npos) {
            inCall_ = false; // whichever word it is, no call stands after it
            throw TModemException(e.failure, e.message);
        }
}

bool TModemWorker::HoldsError(const std::string& reply) {
    // Case-insensitive and anywhere in the text, so "+CME ERROR: 10" counts.
    return LowerCase(reply).find("error") != std::string::npos;
}

bool TModemWorker::CountErrorReply(const std::string& reply) {
    if (!HoldsError(reply)) {
        errorCount_ = 0;
        return false;
    }
    // Post-increment: the first two error replies move the count 0→1→2 and return true, and the
    // third sees 2 and throws.
    if (errorCount_++ == 2)
        throw TModemException(TModemFailure::TooManyErrors, kTooManyErrors);
    return true;
}

bool TModemWorker::ErrorReplied(const std::string& reply) {
    // In the call the modem passes the unit's words on: "ERROR" is the unit refusing this one
    // request, which fails as it does on the cable. Only the modem's own replies are counted.
    if (!inCall_)
        CountErrorReply(reply);
    return false;
}

bool TModemWorker::WaitEnded(bool found) {
    // Outside the call, any wait that ends without an error reply resets the count, so only
    // consecutive replies add up.
    if (!inCall_)
        errorCount_ = 0;
    return found;
}

void TModemWorker::CheckPending() {
    if (Aborted())
        return;
    std::string queued;
    port_->ReadText(queued);
    CheckModemError(queued);
}

bool TModemWorker::ResetModem() {
    std::string reply;
    // A single try only.
    return SendText("ATZ", reply, "OK", 1, kAtLimitMs, true);
}

bool TModemWorker::CheckModem() {
    std::string reply;
    return SendText("AT", reply, "OK", 2, kAtLimitMs, true);
}

bool TModemWorker::CheckRegistration() {
    std::string reply;
    if (!SendText("AT+CREG?", reply, "OK", 3, kAtLimitMs, true))
        return false;
    std::string compact = LowerCase(reply);
    // Spaces are removed so that "+CREG: 0,1" matches. Only the n=0 form is accepted, with stat 1
    // (home) or 5 (roaming).
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    return compact.find("+creg:0,1") != std::string::npos ||
           compact.find("+creg:0,5") != std::string::npos;
}

bool TModemWorker::SetBearer() {
    std::string reply;
    return SendText("AT+CBST=7,0,1", reply, "OK", 2, kAtLimitMs, true);
}

bool TModemWorker::IsDialableNumber(const std::string& number) {
    std::string bytes;
    return !HasControlCharacters(number) && number.find(';') == std::string::npos &&
           TryUtf8ToCp1251(number, bytes);
}

bool TModemWorker::Dial() {
    // What would break the command stays out of "ATD": a line end would start another command,
    // a ";" would make a voice call. Anything else goes as the engineer wrote it
    // ("8-000-111-22-33"): the modem decides.
    if (!IsDialableNumber(phoneNumber_))
        throw TModemException(TModemFailure::BadNumber, kBadNumber + phoneNumber_ + ")!");
    std::string reply;
    // inCall_ becomes true only when CONNECT arrives within the one 50 s try.
    inCall_ = SendText("ATD " + phoneNumber_, reply, "CONNECT", 1, kDialLimitMs, true);
    return inCall_;
}

bool TModemWorker::HangUp(std::string& Reply) {
    // Cleared before sending, so the reply to ATH is checked as the modem's own words and counted.
    inCall_ = false;
    return SendText("ATH", Reply, "OK", 2, kAtLimitMs, true);
}

bool TModemWorker::EscapeToCommand() {
    if (Aborted())
        return false;
    CheckPending();
    // Silence before: the guard time counts from our last byte to the modem.
    if (wrote_) {
        const uint32_t since = TicksBetween(lastWrite_, port_->Ticks());
        // Example: last byte 300 ms ago, so it pauses 800 ms more. When nothing has been written
        // since construction, no pause comes first.
        if (since < EscapeGuardMs && !Pause(EscapeGuardMs - since))
            return false;
    }
    Write("+++");
    // Silence after: only then does the modem leave data state and answer "OK".
    Pause(EscapeGuardMs);
    // Cleared once "+++" has gone out, whatever the pause after it returned.
    inCall_ = false;
    return true;
}

void TModemWorker::PulseRts() {
    if (Aborted())
        return;
    // Aborted is checked before each step, so an abort between them leaves RTS low.
    port_->ClearRts();
    port_->Clock().Sleep(kRtsStepMs);
    if (Aborted())
        return;
    port_->SetRts();
    port_->Clock().Sleep(kRtsStepMs);
}

void TModemWorker::ClearRts() {
    port_->ClearRts();
}
