/*
 * Routes PC bytes by state: in command state they build a line that Execute answers through
 * Result, which the host may delay, and in data state they pass through escape detection before
 * RelayToUnit hands them to the unit. A dial schedules its own outcome, which moves the modem
 * online or back to command state. A held "+++" becomes an escape only when a scheduled
 * CheckEscape finds that no byte arrived after it.
 */
#include "tools/unitsim/SimModem.h"

#include "tools/unitsim/SimUnit.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string WithoutBlanks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

} // namespace

TSimModem::TSimModem(TSimHost& host, TSimUnit& unit) : host_(host), unit_(unit) {}

void TSimModem::Feed(std::string_view bytes) {
    const auto now = host_.Now();
    if (state_ == msOnline) {
        FeedOnline(bytes, now);
        return;
    }
    for (char c : bytes) {
        // While dialling, the first byte of the chunk ends the dial, and the scheduled outcome
        // later finds the state changed and does nothing.
        if (state_ == msDialling) {
            // A key typed while dialling ends the dial; the rest of the bytes are dropped.
            state_ = msCommand;
            Result("NO CARRIER");
            break;
        }
        FeedCommand(c);
    }
    lastByte_ = now;
}

void TSimModem::FeedCommand(char c) {
    if (echo_ && !options_.Silent)
        host_.Transmit(std::string(1, c));
    if (c == '\r') {
        std::string line;
        line.swap(line_);
        Execute(line);
    } else if (c != '\n') {
        line_ += c;
        // An overlong line that has no carriage return is thrown away whole, and the bytes after
        // it start a new line.
        if (line_.size() > 256)
            line_.clear();
    }
}

void TSimModem::Result(const std::string& word) {
    if (options_.Silent)
        return;
    if (options_.ResultDelayMs <= 0) {
        host_.Transmit("\r\n" + word + "\r\n");
        return;
    }
    // The word is captured by value because the caller's string may be gone when the delayed
    // result fires.
    host_.Schedule(options_.ResultDelayMs,
                   [this, word] { host_.Transmit("\r\n" + word + "\r\n"); });
}

void TSimModem::Execute(const std::string& typed) {
    // Leading blanks and noise before "AT" are ignored, as a modem hunts for "AT".
    const std::string upper = Upper(typed);
    const size_t at = upper.find("AT");
    if (at == std::string::npos)
        return;
    // It is recorded before the AnswerError check, so refused commands still appear in Commands().
    commands_.push_back(typed.substr(at));
    const std::string cmd = WithoutBlanks(upper.substr(at + 2));
    if (options_.AnswerError) {
        Result("ERROR");
        return;
    }
    if (cmd.empty()) {
        Result("OK");
    } else if (cmd == "Z" || cmd == "Z0") {
        echo_ = false;
        Result("OK");
    } else if (cmd == "E0" || cmd == "E1") {
        echo_ = cmd == "E1";
        Result("OK");
    } else if (cmd == "+CREG?") {
        // With RegPollsBeforeFinal 2, the first two polls report status 2 and the third reports
        // RegStatus.
        const int status = regPolls_ < options_.RegPollsBeforeFinal ? 2 : options_.RegStatus;
        ++regPolls_;
        Result("+CREG: 0," + std::to_string(status) + "\r\n\r\nOK");
    } else if (cmd.rfind("+CBST=", 0) == 0) {
        Result("OK");
    } else if (cmd[0] == 'D') {
        if (callUp_) {
            Result("ERROR");
            return;
        }
        dialled_.push_back(cmd.substr(1));
        state_ = msDialling;
        host_.Schedule(options_.DialDelayMs, [this] {
            if (state_ != msDialling)
                return;
            if (!options_.DialResult.empty()) {
                state_ = msCommand;
                Result(options_.DialResult);
                return;
            }
            state_ = msOnline;
            callUp_ = true;
            pluses_ = 0;
            linesRelayed_ = 0;
            // The guard silence starts at the connect, so a "+++" sent less than GuardMs after
            // "CONNECT" is data.
            lastByte_ = host_.Now();
            Result(options_.ConnectText);
        });
    } else if (cmd == "H" || cmd == "H0") {
        if (options_.RefuseHangUp) {
            Result("ERROR");
            return;
        }
        // This only marks the call down, because Execute runs in command state only.
        callUp_ = false;
        Result("OK");
    } else if (cmd == "O" || cmd == "O0") {
        if (!callUp_) {
            Result("NO CARRIER");
            return;
        }
        state_ = msOnline;
        pluses_ = 0;
        lastByte_ = host_.Now();
        Result(options_.ConnectText);
    } else {
        Result("ERROR");
    }
}

void TSimModem::FeedOnline(std::string_view bytes, TSimHost::TClock::time_point now) {
    const auto guard = std::chrono::milliseconds(options_.GuardMs);
    std::string data;
    for (char c : bytes) {
        ++byteSerial_;
        // Example with GuardMs 1000 after 1.5 s of silence: "+++" leaves pluses_ at 3 and relays
        // nothing, while "a+++" relays all four bytes, because its first "+" follows data in the
        // same chunk.
        if (c == '+' && pluses_ > 0 && pluses_ < 3) {
            ++pluses_;
        } else if (c == '+' && pluses_ == 0 && now - lastByte_ >= guard && data.empty()) {
            pluses_ = 1;
        } else {
            // Not an escape: the held "+" were data after all.
            data.append(static_cast<size_t>(pluses_), '+');
            pluses_ = 0;
            data += c;
        }
    }
    lastByte_ = now;
    // One or two "+" still held at the chunk's end stay out of the relay until the next byte
    // decides them.
    if (!data.empty())
        RelayToUnit(data);
    if (pluses_ == 3) {
        if (options_.GuardMs <= 0) {
            CheckEscape(byteSerial_);
        } else {
            // byteSerial_ counts every online byte, so a changed serial at CheckEscape means data
            // followed the third "+".
            const unsigned serial = byteSerial_;
            host_.Schedule(options_.GuardMs, [this, serial] { CheckEscape(serial); });
        }
    }
}

void TSimModem::CheckEscape(unsigned serial) {
    // Escapes only when nothing followed the third "+" during the guard time.
    if (state_ != msOnline || pluses_ != 3 || serial != byteSerial_)
        return;
    pluses_ = 0;
    state_ = msCommand;
    commands_.push_back("+++");
    Result("OK");
}

void TSimModem::RelayToUnit(std::string_view bytes) {
    if (options_.HangUpAfterLines >= 0) {
        const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\r'));
        // A chunk that would pass the limit is lost whole, including lines before the limit: with
        // HangUpAfterLines 2 and one line already relayed, a chunk holding two lines drops the
        // call.
        if (linesRelayed_ + lines > options_.HangUpAfterLines) {
            // The call drops while this line is on its way: the unit never sees it.
            DropCall();
            return;
        }
        linesRelayed_ += lines;
    }
    unit_.Feed(bytes);
}

void TSimModem::FromUnit(std::string bytes) {
    // Bytes the unit sends while the modem is in command state or dialling are lost, not buffered.
    if (state_ == msOnline && callUp_)
        host_.Transmit(std::move(bytes));
}

void TSimModem::DropCall() {
    // Without a call this does nothing, so a far-end drop after a hang-up sends no second "NO
    // CARRIER".
    if (!callUp_)
        return;
    callUp_ = false;
    state_ = msCommand;
    pluses_ = 0;
    Result("NO CARRIER");
}
