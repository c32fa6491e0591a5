/*
 * Turns the modem's Hayes AT traffic into results and connection state on top of the serial port
 * component. SendATCommand writes a command and sets the awaiting state; HandleData then routes
 * incoming bytes to CollectResult, which parses them with ParseHayesReply, clears awaiting and
 * hands the result to HandleHayesAT; WaitResult polls that awaiting state from the caller's
 * thread. State bits in state_ change from both sides: from replies in HandleHayesAT and from the
 * carrier and ring signals in LineSignals. pending_, lastCommand_ and lastResult_ are shared
 * between the event thread and callers and are read and written under mutex_.
 */
#include "device/Modem.h"

#include "device/DeviceError.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Threads.h"

#include <cctype>
#include <vector>

namespace {

// Casts through unsigned char so that characters above 127 never reach std::toupper as negative
// values.
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An AT command line reduced to what names commands: capitals without blanks, without the names
// of extended commands and without dial strings, each character with its place in the line.
struct TATScan {
    std::string chars;
    std::vector<size_t> where;
};

bool CommandMayFollow(char c) {
    return c == ' ' || IsDigit(c) || c == '=' || c == '?' || (c >= 'A' && c <= 'Z');
}

// Example: "at&f dt 555;+cmee=1" scans to "AT&FDT;+=1": the blanks drop, the dial string after D
// is skipped up to its ';', and the name after '+' is skipped up to '='.
TATScan ScanAT(const std::string& line) {
    TATScan scan;
    enum { Normal, SkipToDigit, SkipToQuery, SkipDial } mode = Normal;
    // The mode only changes on characters that are kept, and the character that ends a skip (the
    // digit, '=', '?' or ';') is kept too.
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = Upper(line[i]);
        if (c == ' ')
            continue;
        switch (mode) {
        case SkipToDigit:
            if (!(IsDigit(c) || c == '=' || c == '?'))
                continue;
            mode = Normal;
            break;
        case SkipToQuery:
            if (!(c == '=' || c == '?'))
                continue;
            mode = Normal;
            break;
        case SkipDial:
            if (c != ';')
                continue;
            mode = Normal;
            break;
        case Normal:
            break;
        }
        // Decided before c is appended: a D only starts a dial string where a command may stand,
        // and never inside the leading "AT".
        const bool commandPlace = scan.chars.size() >= 2 && CommandMayFollow(scan.chars.back());
        scan.chars += c;
        scan.where.push_back(i);
        if (c == '#' || c == '-')
            mode = SkipToDigit;
        else if (c == '+')
            mode = SkipToQuery;
        else if (c == 'D' && commandPlace)
            mode = SkipDial;
    }
    return scan;
}

// Index in `scan` of the command `name`, searching from `from`; -1 when absent.
int FindInScan(const TATScan& scan, const std::string& name, size_t from = 2) {
    // Only a line that starts with "AT" is scanned. A name matches only where the character before
    // it may end a command, so a name's letters inside another name's value do not match.
    if (scan.chars.size() < 2 || scan.chars.compare(0, 2, "AT") != 0 || name.empty())
        return -1;
    std::string upper;
    for (char c : name)
        upper += Upper(c);
    // The search starts at 2 at the earliest, so the 'A' of "AT" never matches a search for "A".
    for (size_t i = std::max<size_t>(from, 2); i + upper.size() <= scan.chars.size(); ++i)
        if (scan.chars.compare(i, upper.size(), upper) == 0 && CommandMayFollow(scan.chars[i - 1]))
            return static_cast<int>(i);
    return -1;
}

std::string TrimmedRight(const std::string& text) {
    size_t e = text.size();
    while (e > 0 && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(0, e);
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

// The order matters: the index of each word is its result code, and the numeric table in
// ResultOfLine points into it.
constexpr const char* kResultWords[] = {"OK",    "CONNECT",     "RING", "NO CARRIER",
                                        "ERROR", "NO DIALTONE", "BUSY", "NO ANSWER"};

// The result word of a line, with its code; false when the line holds no result.
bool ResultOfLine(const std::string& line, std::string& word, int& code) {
    if (line.empty())
        return false;
    // Only the first character is looked at, so a numeric result is one digit; digits 5 and 9 give
    // "UNKNOWN".
    if (IsDigit(line[0])) {
        // Numeric results: 0-4 as the words, 6 no dial tone, 7 busy, 8 no answer.
        static constexpr int kNumeric[] = {0, 1, 2, 3, 4, -1, 5, 6, 7, -1};
        const int index = kNumeric[line[0] - '0'];
        if (index < 0) {
            word = "UNKNOWN";
            code = hrUnknown;
        } else {
            word = kResultWords[index];
            code = index;
        }
        return true;
    }
    // A word matches as a prefix, and the whole line becomes the text, so "CONNECT 9600" keeps its
    // speed.
    for (int i = 0; i < 8; ++i) {
        const std::string w = kResultWords[i];
        if (line.compare(0, w.size(), w) == 0) {
            word = line;
            code = i;
            return true;
        }
    }
    return false;
}

} // namespace

// Example: "ATI\r\r\nModel\r\n\r\nOK\r\n" loses its LFs, splits into "ATI", "Model" and "OK", and
// gives Command "ATI", Response "Model\r\n", ResultText "OK" and code 0.
bool ParseHayesReply(const std::string& text, const std::string& lastCommand, THayesAT& at) {
    at = THayesAT{};
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\n')
            clean += c;
    // A reply is complete only once its last line has ended, so a partial line gives false and
    // CollectResult keeps the text for the next read.
    if (clean.empty() || clean.back() != '\r')
        return false;

    // Lines without their CR; empty lines (CR CR) carry nothing.
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t i = 0; i < clean.size(); ++i)
        if (clean[i] == '\r') {
            if (i > begin)
                lines.push_back(clean.substr(begin, i - begin));
            begin = i + 1;
        }
    std::string word;
    int code = hrNone;
    // The result word must be the last non-empty line; a result word earlier in the text does not
    // count.
    if (lines.empty() || !ResultOfLine(lines.back(), word, code))
        return false;

    at.ResultText = word;
    at.ResultCode = code;
    size_t first = 0;
    std::string head = lines.front();
    // Leading control characters, such as a CR left over from the previous reply, are removed
    // before the echo is recognised.
    size_t skip = 0;
    while (skip < head.size() && static_cast<unsigned char>(head[skip]) < ' ')
        ++skip;
    head.erase(0, skip);
    // The first line counts as an echo only when at least one more line follows it; otherwise the
    // last command sent stands in as Command, except after "A/".
    if (lines.size() > 1 &&
        (SameText(head.substr(0, 2), "AT") || SameText(head.substr(0, 2), "A/"))) {
        at.Command = head;
        first = 1;
    } else if (!SameText(lastCommand, "A/")) {
        at.Command = lastCommand;
    }
    for (size_t i = first; i + 1 < lines.size(); ++i)
        at.Response += lines[i] + "\r\n";
    return true;
}

std::string ResultCodesOn(const std::string& command) {
    std::string text = command;
    const TATScan scan = ScanAT(text);
    // Each "Q1" in the scan is turned back into "Q0" in the original text; where maps the '1' to
    // its place in the line, so spacing and case elsewhere stay as they were.
    for (int at = FindInScan(scan, "Q1"); at >= 0; at = FindInScan(scan, "Q1", at + 2))
        text[scan.where[at + 1]] = '0';
    return text;
}

int FindATCommand(const std::string& line, const std::string& name) {
    const TATScan scan = ScanAT(line);
    const int at = FindInScan(scan, name);
    // The index found in the scan is mapped back through where to a position in the original line.
    return at < 0 ? -1 : static_cast<int>(scan.where[at]);
}

// TModemSettings

void TModemSettings::Assign(TPersistent* source) {
    // A source of another class goes to the inherited Assign.
    if (auto* same = dynamic_cast<TModemSettings*>(source))
        Assign(*same);
    else
        inherited::Assign(source);
}

void TModemSettings::Assign(const TModemSettings& source) {
    if (&source == this)
        return;
    initString_ = source.initString_;
    resetString_ = source.resetString_;
    dialNumber_ = source.dialNumber_;
    dialType_ = source.dialType_;
    connectType_ = source.connectType_;
    speed_ = source.speed_;
    waitRings_ = source.waitRings_;
}

// A value not in the list is ignored and the speed stays as it was.
void TModemSettings::SetSpeed(int value) {
    static constexpr int kSpeeds[] = {0,     2400,  4800,  7200,  9600,  12000, 14400, 16800, 19200,
                                      21600, 24000, 26400, 28800, 31200, 33600, 56000, 57600};
    for (int speed : kSpeeds)
        if (speed == value) {
            speed_ = value;
            return;
        }
}

// TCustomModem

// Marks the component's own reads and writes, which the command-state read lock lets through:
// the component collects its results by reading in the command state, and a lock on its own
// reads would make every result read there raise code 5, so that no command could succeed.
class TCustomModem::TOwnIO {
public:
    // A counter rather than a flag, so nested or concurrent own reads and writes keep the lock
    // open until the last one ends.
    explicit TOwnIO(TCustomModem& modem) : modem_(modem) { modem_.ownIO_.fetch_add(1); }
    ~TOwnIO() { modem_.ownIO_.fetch_sub(1); }

private:
    TCustomModem& modem_;
};

TCustomModem::TCustomModem(TComponent* owner) : TCustomComm(owner) {}

TCustomModem::~TCustomModem() {
    // A destructor must not throw, so a failing close is swallowed here.
    if (IsOpen()) {
        try {
            TCustomModem::Close();
        } catch (...) {
        }
    }
}

int TCustomModem::LockState() const {
    int state = TCustomComm::LockState();
    // Bit 2 locks reads and writes only from outside the component while in command state.
    if (HasState(msCommand) && ownIO_.load() == 0)
        state |= 2;
    return state;
}

void TCustomModem::Open() {
    TCustomComm::Open();
    // Stale state, counters and a partial reply from an earlier session would confuse the first
    // result, so they are reset on open.
    state_.store(0);
    ownCommand_.store(false);
    ownIO_.store(0);
    std::lock_guard lock(mutex_);
    pending_.clear();
}

void TCustomModem::Close() {
    CheckOpen();
    try {
        if (IsConnected())
            HangUp();
        if (HasState(msConnected)) {
            ClearState(msConnected);
            DoDisconnect();
        }
    } catch (...) {
        // A port that fails while hanging up is still closed.
        TCustomComm::Close();
        throw;
    }
    TCustomComm::Close();
}

unsigned TCustomModem::ModemStatus() {
    CheckOpen();
    unsigned lines = 0;
    // A failed line query reports no lines at all, so the modem then counts as absent and as
    // disconnected.
    if (Device()->GetModemLines(lines) != 0)
        return 0;
    return ((lines & mlCTS) ? mdCTS : 0) | ((lines & mlDSR) ? mdDSR : 0) |
           ((lines & mlRing) ? mdRing : 0) | ((lines & mlCarrier) ? mdCarrier : 0);
}

bool TCustomModem::IsModemPresent() {
    return IsOpen() && (ModemStatus() & mdDSR);
}

bool TCustomModem::IsConnected() {
    return IsOpen() && (ModemStatus() & mdCarrier);
}

int TCustomModem::ModemState() {
    return IsModemPresent() ? (state_.load() | msPresent) : 0;
}

std::string TCustomModem::EscapeSequence() const {
    return std::string(3, static_cast<char>(escapeChar_.load()));
}

// Refused below 300 baud or without DSR. Commands of other callers get result codes switched on
// (Q1 to Q0) so that their results can be waited for; own commands go out unchanged.
bool TCustomModem::SendATCommand(const std::string& command) {
    if (BaudValue() < 300 || !IsModemPresent())
        return false;
    const bool own = ownCommand_.load();
    std::string text = own ? command : ResultCodesOn(command);
    const bool escape = escapeChar_.load() != 0 && text == EscapeSequence();
    // The escape sequence and "A/" go out without a line end; any other command gets CR LF.
    if (!escape && !SameText(text, "A/"))
        text += "\r\n";
    {
        std::lock_guard lock(mutex_);
        lastCommand_ = command;
        pending_.clear();
    }
    bool written = false;
    {
        TOwnIO io(*this);
        // Input is purged before msAwaiting is set so that earlier bytes are not taken as this
        // command's reply.
        PurgeInput();
        PurgeOutput();
        SetState(msAwaiting);
        try {
            written = SendString(text);
        } catch (...) {
            ClearState(msAwaiting);
            throw;
        }
    }
    if (!written) {
        ClearState(msAwaiting);
        return false;
    }
    if (!own) {
        if (FindATCommand(command, "D") >= 0) {
            const std::string trimmed = TrimmedRight(command);
            // A dial string ending in ';' returns to command state after dialing, so only a dial
            // without it starts the connecting state.
            if (trimmed.empty() || trimmed.back() != ';')
                DoConnecting(ctDial);
        } else if (FindATCommand(command, "A") >= 0) {
            DoConnecting(ctDirect);
        }
    }
    return true;
}

void TCustomModem::WaitResult(uint32_t timeoutMs, THayesAT& at) {
    {
        std::lock_guard lock(mutex_);
        lastResult_ = THayesAT{};
    }
    at = THayesAT{};
    CheckOpen();
    bool awaitingEscape = false;
    // Waiting for the escape sequence's result is allowed while still in data state; it is that
    // result that brings the command state.
    if (HasState(msAwaiting)) {
        std::lock_guard lock(mutex_);
        awaitingEscape = escapeChar_.load() != 0 && lastCommand_ == EscapeSequence();
    }
    if (!HasState(msCommand) && !awaitingEscape)
        RaiseCommError(sModemCommandState, DEVICE_MODEMCMDSTATE);
    if (HasState(msAwaiting)) {
        waitState_.store(-2);
        const uint32_t start = GetTickCount();
        const bool mainThread = IsMainThread();
        // A timeout of 0 waits without limit; the wait also ends when the port closes or DSR
        // drops, and at returns an empty result then.
        while (HasState(msAwaiting)) {
            if (timeoutMs != 0 && TicksSince(start) >= timeoutMs)
                break;
            if (!IsOpen() || !IsModemPresent())
                break;
            // Results arrive through the event thread, handed over to the main thread when the
            // port synchronises its events; the main thread's windows go on meanwhile, and the
            // wait ends when the program is asked to end.
            if (mainThread) {
                // Message processing in slices of 10 ms keeps the main thread's windows working;
                // other threads sleep on resultArrived_ for 50 ms at a time.
                if (!ProcessMainThreadMessages(10))
                    break;
            } else {
                resultArrived_.WaitFor(50);
            }
        }
        waitState_.store(-1);
    }
    std::lock_guard lock(mutex_);
    at = lastResult_;
}

bool TCustomModem::OwnCommand(const std::string& command, THayesAT& at) {
    // ownCommand_ keeps Q1 as written, suppresses the connecting events of dial and answer
    // commands and keeps OnHayesAT silent; both it and the event suspension are undone on every
    // path.
    ownCommand_.store(true);
    SuspendEvents(true);
    bool ok = false;
    try {
        if (SendATCommand(command)) {
            WaitResult(OwnCommandTimeoutMs, at);
            // Only OK counts as success; any other result, a timeout or a failed send gives false.
            ok = at.ResultCode == hrOK;
        }
    } catch (...) {
        SuspendEvents(false);
        ownCommand_.store(false);
        throw;
    }
    SuspendEvents(false);
    ownCommand_.store(false);
    return ok;
}

bool TCustomModem::SetSRegister(int reg, int value) {
    CheckOpen();
    if (!HasState(msCommand))
        RaiseCommError(sModemCommandState, DEVICE_MODEMCMDSTATE);
    // Registers 3 and 4 are forced to 13 and 10, and a nonzero register 2 to 43, whatever the
    // caller passed.
    if (reg == 3)
        value = 13;
    else if (reg == 4)
        value = 10;
    else if (reg == 2 && value != 0)
        value = 43;
    // At least three digits, the value as it is: a value the modem cannot hold goes out whole,
    // so that the modem refuses it rather than storing another one.
    THayesAT at;
    // Example: register 0 set to 2 goes out as "ATS0=002".
    if (!OwnCommand("ATS" + std::to_string(reg) + "=" + Format("%.3d", {value}), at))
        return false;
    if (reg == 2)
        escapeChar_.store(static_cast<uint8_t>(value));
    // Setting register 0 only changes the ring-waiting state while no call stands: nonzero starts
    // it with a ctWait connecting event, zero ends one that runs.
    if (reg == 0 && !HasState(msConnected)) {
        if (value != 0) {
            SetState(msWaitRings);
            DoConnecting(ctWait);
        } else if (HasState(msWaitRings)) {
            ClearState(msWaitRings);
            DoDisconnecting();
        }
    }
    return true;
}

bool TCustomModem::EnterCommandState() {
    // While connected, the escape sequence is sent and HandleHayesAT sets msCommand when it
    // answers OK; the return value shows whether that happened.
    if (HasState(msConnected) && !HasState(msCommand) && escapeChar_.load() != 0) {
        THayesAT at;
        OwnCommand(EscapeSequence(), at);
    } else if (!HasState(msConnected) && !HasState(msCommand) && IsModemPresent()) {
        // store, not SetState: outside a call the command state replaces every other state bit.
        state_.store(msCommand);
        DoChangeCmdState();
    }
    return HasState(msCommand);
}

void TCustomModem::HangUp() {
    if (HasState(msWaitRings)) {
        // Outside the command state register 0 cannot be set, and the ring wait then goes on.
        if (HasState(msCommand))
            SetSRegister(0, 0);
        return;
    }
    if (HasState(msConnecting)) {
        DoDisconnecting();
        // Any character ends a call being set up.
        {
            TOwnIO io(*this);
            SetState(msAwaiting);
            // If the write fails, msAwaiting is cleared at once so the following wait returns
            // without a result.
            if (!SendString("\r\n\x1b"))
                ClearState(msAwaiting);
        }
        // The result ends the connecting state (HandleHayesAT). Outside the command state the
        // wait raises code 256, as every wait for a result there does.
        THayesAT at;
        ownCommand_.store(true);
        try {
            WaitResult(OwnCommandTimeoutMs, at);
        } catch (...) {
            ownCommand_.store(false);
            throw;
        }
        ownCommand_.store(false);
        return;
    }
    if (HasState(msConnected)) {
        SetState(msDisconnecting);
        DoDisconnecting();
        THayesAT at;
        // "ATH" goes out even when the escape found no command state: its wait then raises code
        // 256, so that the caller learns that the call still stands.
        try {
            EnterCommandState();
            // A carrier drop reported by LineSignals may already have cleared msConnected and
            // fired OnDisconnect; the check stops it from being reported twice.
            if (OwnCommand("ATH", at) && HasState(msConnected)) {
                ClearState(msConnected);
                DoDisconnect();
            }
        } catch (...) {
            ClearState(msDisconnecting);
            throw;
        }
        ClearState(msDisconnecting);
    }
}

THayesAT TCustomModem::LastResult() const {
    std::lock_guard lock(mutex_);
    return lastResult_;
}

void TCustomModem::DoConnect() {
    if (OnConnect)
        OnConnect(this);
}

void TCustomModem::DoDisconnect() {
    if (OnDisconnect)
        OnDisconnect(this);
}

void TCustomModem::DoConnecting(TConnectType type) {
    // The state is set before OnConnecting runs, so the handler already sees the connecting state.
    SetState(msConnecting);
    if (OnConnecting)
        OnConnecting(this, type);
}

void TCustomModem::DoDisconnecting() {
    if (OnDisconnecting)
        OnDisconnecting(this);
}

void TCustomModem::DoChangeCmdState() {
    if (OnChangeCmdState)
        OnChangeCmdState(this);
}

void TCustomModem::HandleCommEvent(TDeviceEvents events) {
    LineSignals(events);
    TCustomComm::HandleCommEvent(events);
}

void TCustomModem::LineSignals(TDeviceEvents events) {
    const bool carrierChange = events.Contains(deRLSD);
    const bool ring = events.Contains(deRing);
    // A carrier change and a ring in the same event are both ignored.
    if (carrierChange && !ring) {
        if (ModemStatus() & mdCarrier) {
            // The command state at connection time is saved so that it comes back when the carrier
            // drops.
            savedCommandState_ = HasState(msCommand);
            ClearState(msCommand | msConnecting | msWaitRings);
            SetState(msConnected);
            DoConnect();
        } else if (HasState(msConnected)) {
            if (savedCommandState_)
                SetState(msCommand);
            else
                ClearState(msCommand);
            // HangUp has already fired OnDisconnecting when it set msDisconnecting; this fires it
            // only for a call that ended by itself.
            if (!HasState(msDisconnecting))
                DoDisconnecting();
            ClearState(msConnected | msDisconnecting);
            DoDisconnect();
        }
    } else if (ring && !carrierChange) {
        if (HasState(msCommand) && OnRing)
            OnRing(this);
    }
}

// Bytes that arrive while a result is awaited are read as a reply and never reach the data
// handlers.
void TCustomModem::HandleData(unsigned received) {
    if (HasState(msAwaiting)) {
        CollectResult();
        return;
    }
    if (HasState(msCommand))
        return; // the modem's own chatter in command state is nobody's data
    TCustomComm::HandleData(received);
}

void TCustomModem::CollectResult() {
    std::string text;
    std::string lastCommand;
    {
        TOwnIO io(*this);
        std::string more;
        ReadString(more);
        std::lock_guard lock(mutex_);
        text = pending_ + more;
        pending_.clear();
        lastCommand = lastCommand_;
    }
    std::string clean;
    for (char c : text)
        if (c != '\n')
            clean += c;

    // keep saves the text with its LFs removed, so the next read is appended to it and parsed
    // again.
    auto keep = [&] {
        // A line that never ends a result (noise, a stream of data) must not grow without
        // bound: only the tail can still hold the result word.
        if (clean.size() > MaxPendingReply)
            clean.erase(0, clean.size() - MaxPendingReply);
        std::lock_guard lock(mutex_);
        pending_ = clean;
    };
    THayesAT at;
    if (!ParseHayesReply(clean, lastCommand, at))
        return keep();

    // More may follow at once: wait one character time for it.
    const uint32_t rate = BaudValue();
    // About ten bits per character: at 9600 baud 10000 / 9600 + 1 = 2 ms, at 300 baud (also used
    // when the rate is 0) 34 ms.
    const int charMs = static_cast<int>(10000 / (rate ? rate : 300) + 1);
    // A result line that is followed at once by more bytes is not taken yet; the whole text is
    // parsed again once those bytes arrive.
    if (Device()->Wait(swReadable, charMs, nullptr) & swReadable || QueueCount(0) > 0)
        return keep();

    // msAwaiting is cleared before the result is handled and the event is set, so a waiter woken
    // by the event sees the wait as ended.
    ClearState(msAwaiting);
    HandleHayesAT(std::move(at));
    resultArrived_.SetEvent();
}

void TCustomModem::HandleHayesAT(THayesAT at) {
    if (HasState(msConnected)) {
        // CONNECT after a command holding O returns to data state; OK after the escape sequence
        // enters command state.
        if (at.ResultCode == hrConnect && FindATCommand(at.Command, "O") >= 0) {
            ClearState(msCommand);
            DoChangeCmdState();
        } else if (at.ResultCode == hrOK && escapeChar_.load() != 0 &&
                   at.Command == EscapeSequence()) {
            SetState(msCommand);
            DoChangeCmdState();
        }
    }
    if (HasState(msConnecting)) {
        int code = at.ResultCode;
        // A carrier that is present makes any result count as CONNECT.
        if (ModemStatus() & mdCarrier)
            code = hrConnect;
        // While waiting for rings the connecting state stays, since it ends only with a call or
        // with register 0 set to zero.
        if (!HasState(msWaitRings)) {
            ClearState(msConnecting);
            if (code != hrConnect)
                DoDisconnecting();
        }
    }
    {
        std::lock_guard lock(mutex_);
        lastResult_ = at;
    }
    // Own commands and suspended events never reach OnHayesAT; lastResult_ is stored either way
    // for WaitResult.
    if (!EventsSuspended() && !ownCommand_.load() && OnHayesAT)
        OnHayesAT(this, at);
}

void TXModem::DeclareProperties(TPropertyList& p) {
    DeclareCommProperties(p);
    using C = TCustomModem;
    p.AddFn<C>(
        "Settings", [](C* c) { return &c->Settings(); },
        [](C* c, TModemSettings* v) {
            // A null value is ignored and the settings stay as they were.
            if (v)
                c->SetSettings(*v);
        });
    p.Add("OnHayesAT", &C::OnHayesAT);
    p.Add("OnConnect", &C::OnConnect);
    p.Add("OnDisconnect", &C::OnDisconnect);
    p.Add("OnConnecting", &C::OnConnecting);
    p.Add("OnDisconnecting", &C::OnDisconnecting);
    p.Add("OnRing", &C::OnRing);
    p.Add("OnChangeCmdState", &C::OnChangeCmdState);
}

void RegisterModemComponents() {
    RegisterCommComponents();
    RegisterClass(TXModem::StaticClass());
}

namespace {
// Registration runs during static initialization, before main.
const bool kModemRegistered = (RegisterModemComponents(), true);
} // namespace
