#pragma once
// A GSM modem on a COM port: its AT dialogue (reset, check, registration, bearer, dial,
// hang-up) and, once the data call stands, the unit's "+" protocol over the call. Sits on a
// TComPortWorker, which it uses for writing and for reading what is queued, and watches every
// reply for the modem's result words: an error word raises TModemException at once, and the
// modem's third "error" reply in a row does too, counted one a reply whenever in its wait it
// comes. In the data call an "error" reply is the unit's refusal of one request: it fails that
// request and is not counted; like the modem's words, it counts there only as a whole line, never
// inside a value ("Terror12"). Abort (from any thread) ends every wait and loop within one poll.

#include "device/ComPortWorker.h"
#include "device/LogWriter.h"

#include "platform/rtl/Exception.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// What the modem reported, or why the modem worker gave up.
enum class TModemFailure {
    Busy,          // "BUSY": the number called is busy
    NoCarrier,     // "NO CARRIER": no call could be made, or the call ended
    NoDialtone,    // "NO DIALTONE": the modem has no network
    Disconnect,    // "DISCONNECT": the call was cut
    NoAnswer,      // "NO ANSWER": the number called did not answer
    TooManyErrors, // the modem answered "ERROR" three times in a row
    BadNumber,     // the phone number holds what cannot be dialled
};

// A modem failure: the operator's words as the message, the failure as a typed field.
class TModemException : public Exception {
public:
    TModemException(TModemFailure failure, std::string message)
        : Exception(std::move(message)), failure_(failure) {}
    const char* ClassName() const noexcept override { return "TModemException"; }
    TModemFailure Failure() const noexcept { return failure_; }

private:
    TModemFailure failure_;
};

class TModemWorker {
public:
    // On a port worker that stays with the caller (who keeps it alive longer than this worker).
    TModemWorker(TComPortWorker& port, const std::string& phoneNumber, bool waitRegistration,
                 TLogWriter* log);
    // On a port worker of its own.
    TModemWorker(std::unique_ptr<TComPortWorker> port, const std::string& phoneNumber,
                 bool waitRegistration, TLogWriter* log);
    ~TModemWorker();
    TModemWorker(const TModemWorker&) = delete;
    TModemWorker& operator=(const TModemWorker&) = delete;

    // Sends `command` and a carriage return; true only when the reply `match` describes is
    // complete (a pattern such as "OK", or the unit's reply read by lines). Reads and checks
    // pending input for error words before each try, sleeps 100 ms after a failed one. Replies
    // that `match` sets aside (late, to an earlier request) are logged and skipped. `retry`, when
    // given, is asked before every try after the first, with whether the try just made brought
    // any byte: false makes that try the last.
    bool SendText(const std::string& command, std::string& reply, const TReplyMatch& match,
                  int tries, uint32_t timeoutMs, bool log, const TRetryGate& retry = {});
    bool SendHex(const std::string& command, std::string& reply, const std::string& pattern,
                 int tries, uint32_t timeoutMs);
    bool WaitForText(std::string& reply, uint32_t timeoutMs, const TReplyMatch& match);
    bool WaitForHex(std::string& reply, uint32_t timeoutMs, const std::string& pattern);

    // Raises TModemException when `reply` holds one of the modem's error words: anywhere before
    // the data call, only as a whole line of its own while the call stands (the unit's values
    // may hold the same letters: a password "busybee").
    void CheckModemError(const std::string& reply);
    // Counts one reply: true when it holds "error", and the third such reply in a row raises
    // TModemException; a reply without "error" starts the count again.
    bool CountErrorReply(const std::string& reply);
    // Unless aborted, reads what is queued and checks it for error words.
    void CheckPending();

    bool ResetModem();
    bool CheckModem();
    // True once the network reports the modem registered, at home or roaming.
    bool CheckRegistration();
    bool SetBearer();
    // Dials PhoneNumber; raises TModemException, sending nothing, when the number holds anything
    // but dial characters.
    bool Dial();
    // "ATH"; true when the modem answered "OK". `Reply` receives the modem's last answer.
    bool HangUp(std::string& Reply);
    bool HangUp() {
        std::string reply;
        return HangUp(reply);
    }

    // Returns the modem to command state: "+++" with a guard time of silence before and after,
    // so that the modem takes it as an escape and not as data. False when aborted.
    bool EscapeToCommand();
    // RTS low for 1 s, then high for 1 s (each step skipped once aborted).
    void PulseRts();
    void ClearRts();

    const std::string& GetPhoneNumber() const { return phoneNumber_; }
    bool GetWaitRegistration() const { return waitRegistration_; }
    int ErrorCount() const { return errorCount_; }
    // Dialled and connected, and not yet escaped, hung up or dropped.
    bool InCall() const { return inCall_; }
    TComPortWorker* Port() const { return port_; }

    void Abort() { aborted_.store(true); }
    void ClearAbort() { aborted_.store(false); }
    bool Aborted() const { return aborted_.load(); }

    // A number that can go after "ATD" without breaking the command: no line end or other
    // control character (it would start another command), no ";" (a voice call), nothing outside
    // Windows-1251. Anything else the modem decides on ("8-000-111-22-33", "+7(912)5551234").
    static bool IsDialableNumber(const std::string& number);

    // Guard time kept around "+++" (a Hayes modem's default is 1 s).
    static constexpr uint32_t EscapeGuardMs = 1100;

private:
    void Write(const std::string& text);
    void WriteHex(const std::string& text);
    // Sleeps `ms` in steps short enough to notice Abort; false when aborted.
    bool Pause(uint32_t ms);
    static bool HoldsError(const std::string& reply);
    // A wait ended on an error reply (false, counted outside the call) or otherwise (`found`,
    // the count starting again outside the call).
    bool ErrorReplied(const std::string& reply);
    bool WaitEnded(bool found);

    std::unique_ptr<TComPortWorker> ownedPort_; // empty when the port worker is borrowed
    TLogWriter* log_;
    std::string phoneNumber_;
    bool waitRegistration_;
    int errorCount_ = 0;
    bool inCall_ = false;
    TComPortWorker* port_;
    std::atomic<bool> aborted_{false};
    uint32_t lastWrite_ = 0;
    bool wrote_ = false;
};
