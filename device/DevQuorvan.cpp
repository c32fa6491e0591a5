/*
 * Turns each of the unit's settings into one request and sends it through Send. Send is the only
 * place that picks the link (the modem worker when given, otherwise the port worker), the reply
 * match and what the cable may accept when no try brought "OK". Keyword getters go through Query,
 * which keeps lastReply_ and lastValue_ for LastReply and LastValue. Setters go through SetValue,
 * text setters first through Sendable. Bare commands go through Command, and the raw dialogue
 * through SendCommand and its slow forms. Send resets lastRefused_ for each request, so
 * LastRequestRefused describes only the latest one.
 */
#include "device/DevQuorvan.h"

#include "device/ComPortWorker.h"
#include "device/ModemWorker.h"
#include "device/ReplyCollector.h"
#include "device/ReplyLine.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// Tries for keyword reads, setters, bare commands and SendSlowCommandRetry; SendCommand and
// SendSlowCommand make one try only.
constexpr int kTries = 3;
// The usual read and write limits: 4.5 s over the modem and kCableTimeoutMs (3 s) on the cable.
constexpr int kModemTimeoutMs = 4500;
constexpr int kCableTimeoutMs = 3000;
// "lookign" is read with 3 s on both links, shorter than the usual modem limit.
constexpr int kLookIgnTimeoutMs = 3000;
// Raw-command limits, used for both links alike; the slow form gives the unit 15 s.
constexpr int kCommandTimeoutMs = 4500;
constexpr int kSlowCommandTimeoutMs = 15000;

// The field name shared by the "activetime" and "activetim1" refusals in Sendable's log lines.
const char* const kFixTimeField = "Максимальное время для GPS фиксации";

// "alphon" and "ing" take their index as one hex digit; an index outside 0..15 names no keyword:
// written with two digits ("alphon10"), the unit would read keyword "alphon1" with a "0" before
// its value, and overwrite another phone with a wrong number.
std::string IndexedKeyword(const char* keyword, int index) {
    // An empty keyword tells the callers (the alarm and service phone accessors) to send nothing
    // and return false.
    if (index < 0 || index > 15) {
        return std::string();
    }
    // One hex digit, so indexes 0..15 map to sixteen distinct keywords.
    return keyword + IntToHex(index, 1);
}

} // namespace

// The terminator given to every request built in this file.
const std::string TDevQuorvan::ReplyEnd = "OK";

TDevQuorvan::TDevQuorvan(TModemWorker* Modem, TComPortWorker* Port) : port_(Port), modem_(Modem) {}

TDevQuorvan::~TDevQuorvan() = default;

std::string TDevQuorvan::BuildCommand(const std::string& Keyword) {
    // Only these two exact, upper-case words go out bare; any other text, "cable connect"
    // included, gets "+" in front. Example: "periodgsm003C" becomes "+periodgsm003C".
    if (Keyword == "CABLE CONNECT" || Keyword == "CABLE DISCONNECT") {
        return Keyword;
    }
    return "+" + Keyword;
}

std::string TDevQuorvan::ExtractReplyValue(const std::string& Reply, const std::string& Keyword) {
    const std::vector<TReplyLine> lines =
        TReplyLineRule(Keyword, TDevQuorvan::ReplyEnd).ReadAll(Reply);
    // A line that names the keyword wins even when an unnamed value line comes before it.
    const auto named =
        std::find_if(lines.begin(), lines.end(), [](const TReplyLine& line) { return line.Named; });
    if (named != lines.end()) {
        return named->Value;
    }
    const auto kind = [](TReplyLineKind k) {
        return [k](const TReplyLine& line) { return line.Kind == k; };
    };
    // No line names the keyword: the first line whose ">" has nothing before it.
    const auto own = std::find_if(lines.begin(), lines.end(), kind(TReplyLineKind::Own));
    if (own != lines.end()) {
        return own->Value;
    }
    // Only another keyword's value lines: no value of this one.
    if (std::any_of(lines.begin(), lines.end(), kind(TReplyLineKind::Other))) {
        return std::string();
    }
    // No value line: the last line with text before the terminator line.
    const auto terminator =
        std::find_if(lines.begin(), lines.end(), kind(TReplyLineKind::Terminator));
    // Walks back from the line just before the terminator line. Example: lines "abc", "", "OK"
    // give "abc".
    const auto text = std::find_if(std::make_reverse_iterator(terminator), lines.rend(),
                                   [](const TReplyLine& line) { return !line.Value.empty(); });
    // Without a terminator line the result stays empty, even if text lines came.
    return terminator != lines.end() && text != lines.rend() ? text->Value : std::string();
}

void TDevQuorvan::LogLine(const std::string& Line) {
    if (port_ != nullptr) {
        port_->Log(Line);
    }
}

// The gate may raise; Send has already cleared Reply by then, so a stopped request leaves the
// caller an empty reply and sends nothing.
void TDevQuorvan::PassGate() const {
    if (gate_) {
        gate_();
    }
}

bool TDevQuorvan::Send(const TRequest& Request, std::string& Reply) {
    Reply.clear();
    if (Request.Gated) {
        PassGate();
    }
    // A read is answered by its value line first: an "OK" before it is an earlier command's.
    // A request answered by the terminator alone takes a line ending in it ("AOK"); a raw
    // request, whose reply goes back whole, a line holding it ("0008 OK").
    const TReplyMatch match =
        Request.First >= 0
            ? TReplyMatch::RecordRange(Request.Terminator, Request.First, Request.Last)
        : Request.Rule == rrNeedTerminator
            ? TReplyMatch::TerminatorReply(Request.Terminator, Request.Keyword)
        : Request.Rule == rrAnyReply ? TReplyMatch::RawReply(Request.Terminator)
                                     : TReplyMatch::UnitReply(Request.Terminator, Request.Keyword,
                                                              Request.Rule == rrValueLine);
    // everyTry is a default-constructed gate, which the header treats as empty (every try goes),
    // so ungated requests such as the switches back keep all their tries. It is static so that the
    // reference `retry` stays valid for the whole send.
    static const TRetryGate everyTry;
    const TRetryGate& retry = Request.Gated ? retryGate_ : everyTry;
    // Cleared before either link is tried, so a request that finds no worker reports no refusal.
    lastRefused_ = false;
    // Over the modem the worker's result stands as it is: no reply without "OK" is taken here, and
    // a refusal counts only when the send failed.
    if (modem_ != nullptr) {
        const bool ok = modem_->SendText(Request.Command, Reply, match, Request.Tries,
                                         Request.ModemTimeoutMs, Request.Log, retry);
        lastRefused_ = !ok && TReplyCollector::IsRefusal(Reply);
        return ok;
    }
    // With neither worker nothing is sent: false with an empty Reply.
    if (port_ == nullptr) {
        return false;
    }
    if (port_->SendText(Request.Command, Reply, match, Request.Tries, Request.CableTimeoutMs, true,
                        Request.Log, retry)) {
        return true;
    }
    // Set from the last try's reply, before deciding whether the cable accepts it.
    lastRefused_ = TReplyCollector::IsRefusal(Reply);
    // No try brought the terminator: the cable may take the last try's reply.
    const bool taken = !TReplyCollector::IsRefusal(Reply) &&
                       ((Request.Rule == rrAnyReply && !Reply.empty()) ||
                        (Request.Rule == rrValueLine && TReplyCollector::HasValueLine(Reply)));
    if (taken) {
        // Units omit "OK" for some commands, so this stays a success, but the operator should
        // see it.
        LogLine("Внимание: ответ без \"" + Request.Terminator + "\" принят на команду " +
                Trim(Request.Command));
    }
    return taken;
}

bool TDevQuorvan::Query(const std::string& Keyword, std::string& Value, int ModemTimeoutMs,
                        int CableTimeoutMs) {
    // All three are cleared first, so a failed getter leaves Value, LastValue and LastReply empty
    // unless a reply came.
    Value.clear();
    lastValue_.clear();
    lastReply_.clear();
    std::string reply;
    const bool sent = Send({BuildCommand(Keyword), Keyword, TDevQuorvan::ReplyEnd, kTries,
                            ModemTimeoutMs, CableTimeoutMs, rrValueLine, true},
                           reply);
    // Kept whether or not the request succeeded, so a caller can quote a refusal or a reply
    // without "OK".
    lastReply_ = reply;
    if (!sent) {
        return false;
    }
    // A success can still give an empty value, for instance when the only value line names another
    // keyword.
    Value = ExtractReplyValue(reply, Keyword);
    lastValue_ = Value;
    return true;
}

bool TDevQuorvan::QueryParam(const std::string& Keyword, std::string& Value) {
    return Query(Keyword, Value, kModemTimeoutMs, kCableTimeoutMs);
}

// Uses one limit for both links, and updates neither lastReply_ nor lastValue_. With Extract false
// the caller gets the whole reply.
bool TDevQuorvan::QueryParamTimeout(const std::string& Command, std::string& Reply, int TimeoutMs,
                                    bool Extract) {
    std::string reply;
    // The reply's lines may name anything before ">" (history records name their index).
    if (!Send({BuildCommand(Command), "", TDevQuorvan::ReplyEnd, kTries, TimeoutMs, TimeoutMs,
               rrValueLine, true},
              reply)) {
        Reply.clear();
        return false;
    }
    Reply = Extract ? ExtractReplyValue(reply) : reply;
    return true;
}

// Number is written only when both the query and the parse succeed; a value that does not parse
// makes the result false even though the unit answered. Example: "003C" with Hex gives 60.
bool TDevQuorvan::QueryInt(const std::string& Keyword, int32_t& Number, bool Hex) {
    std::string value;
    if (!QueryParam(Keyword, value)) {
        return false;
    }
    int32_t number = 0;
    if (!(Hex ? ReadHexValue(value, number) : ReadDecimalValue(value, number))) {
        return false;
    }
    Number = number;
    return true;
}

// The value is appended directly to the keyword: "object" and "0012" go out as "+object0012",
// while the reply may name the bare keyword.
bool TDevQuorvan::SetValue(const std::string& Keyword, const std::string& Value) {
    std::string ignored;
    return Send({BuildCommand(Keyword + Value), Keyword, TDevQuorvan::ReplyEnd, kTries,
                 kModemTimeoutMs, kCableTimeoutMs, rrNeedTerminator, true},
                ignored);
}

// The value is checked exactly as given and sent unchanged, so a value the unit gave back
// round-trips byte for byte.
bool TDevQuorvan::SetParam(const std::string& Keyword, const std::string& Value,
                           const std::string& Field) {
    return Sendable(Value, Field) && SetValue(Keyword, Value);
}

// Checks in order: empty, control characters, then Windows-1251. The first failure logs once and
// stops the request. The converted bytes are thrown away; the conversion only decides whether the
// text can go.
bool TDevQuorvan::Sendable(const std::string& Text, const std::string& Field) {
    const std::string field = "Поле \"" + Field + "\"";
    // The bare keyword would be a read: the unit would keep its value and answer as for a write.
    if (Text.empty()) {
        LogLine(field + " не может быть пустым: значение не передано");
        return false;
    }
    if (HasControlCharacters(Text)) {
        LogLine(field + ": значение содержит управляющие символы и не передано");
        return false;
    }
    // The line carries Windows-1251; a character outside it cannot reach the unit.
    std::string bytes;
    // Only the success of the conversion is used here; Text itself is what SetValue sends.
    if (!TryUtf8ToCp1251(Text, bytes)) {
        LogLine(field + ": значение содержит символы вне кодировки Windows-1251 и не передано");
        return false;
    }
    return true;
}

// For commands without a value, such as the cable-session words and "mflag"; the unit's "OK" is
// needed.
bool TDevQuorvan::Command(const std::string& Command, const std::string& Keyword, int Tries,
                          int ModemTimeoutMs, int CableTimeoutMs) {
    std::string ignored;
    return Send({BuildCommand(Command), Keyword, TDevQuorvan::ReplyEnd, Tries, ModemTimeoutMs,
                 CableTimeoutMs, rrNeedTerminator, true},
                ignored);
}

bool TDevQuorvan::SetText(const std::string& Keyword, const std::string& Text, const char* Field) {
    return Sendable(Text, Field) && SetValue(Keyword, Text);
}

bool TDevQuorvan::SetClearableText(const std::string& Keyword, const std::string& Text,
                                   const char* Field) {
    // ClearableTextValue turns an empty text into the one blank the unit stores as empty, so
    // Sendable's empty check no longer refuses it.
    return SetText(Keyword, ClearableTextValue(Text), Field);
}

// Width is the digit count passed to IntToHex: 4 for the periods, 2 for the flag bytes, "allogic"
// and "timegpres".
bool TDevQuorvan::SetHexParam(const std::string& Keyword, uint32_t Number, int Width) {
    return SetValue(Keyword, IntToHex(Number, Width));
}

// Raw commands (the bootloader's dialogue) return whatever came; only a refusal fails them.
bool TDevQuorvan::SendCommand(const std::string& Command, std::string& Reply, bool Log) {
    // One try, and any non-empty reply that is not a refusal is accepted on the cable, so Reply
    // must be judged by the caller.
    return Send({BuildCommand(Command), "", TDevQuorvan::ReplyEnd, 1, kCommandTimeoutMs,
                 kCommandTimeoutMs, rrAnyReply, Log},
                Reply);
}

bool TDevQuorvan::SendSlowCommand(const std::string& Command, std::string& Reply, bool Log) {
    return Send({BuildCommand(Command), "", TDevQuorvan::ReplyEnd, 1, kSlowCommandTimeoutMs,
                 kSlowCommandTimeoutMs, rrAnyReply, Log},
                Reply);
}

// The same as SendSlowCommand, but with kTries tries.
bool TDevQuorvan::SendSlowCommandRetry(const std::string& Command, std::string& Reply, bool Log) {
    return Send({BuildCommand(Command), "", TDevQuorvan::ReplyEnd, kTries, kSlowCommandTimeoutMs,
                 kSlowCommandTimeoutMs, rrAnyReply, Log},
                Reply);
}

bool TDevQuorvan::CableConnect() {
    return Command("CABLE CONNECT", "CABLE CONNECT", kTries, kModemTimeoutMs, kCableTimeoutMs);
}

bool TDevQuorvan::CableDisconnect() {
    return Command("CABLE DISCONNECT", "CABLE DISCONNECT", kTries, kModemTimeoutMs,
                   kCableTimeoutMs);
}

// Sends "+mflag" with the lower-case keyword, while GetMFlags reads "MFLAG"; each keeps its own
// spelling.
bool TDevQuorvan::ResetMFlags() {
    return Command("mflag", "mflag", kTries, kModemTimeoutMs, kCableTimeoutMs);
}

// ---- settings ---------------------------------------------------------------------------------

bool TDevQuorvan::GetObjectNumber(int32_t& Number) {
    return QueryInt("object", Number, false);
}

bool TDevQuorvan::SetObjectNumber(int32_t Number) {
    // The object number is decimal, padded to four digits: 12 goes out as "+object0012".
    // GetObjectNumber reads it back as decimal.
    return SetValue("object", Format("%.4d", {Number}));
}

bool TDevQuorvan::GetPeriodGsm(int32_t& Minutes) {
    // The periods are read and written as hexadecimal, four digits on writing.
    return QueryInt("periodgsm", Minutes, true);
}
bool TDevQuorvan::SetPeriodGsm(uint32_t Minutes) {
    return SetHexParam("periodgsm", Minutes, 4);
}
bool TDevQuorvan::GetPeriodGps(int32_t& Minutes) {
    return QueryInt("periodgps", Minutes, true);
}
bool TDevQuorvan::SetPeriodGps(uint32_t Minutes) {
    return SetHexParam("periodgps", Minutes, 4);
}
bool TDevQuorvan::GetPeriodGs1(int32_t& Minutes) {
    return QueryInt("periodgs1", Minutes, true);
}
bool TDevQuorvan::SetPeriodGs1(uint32_t Minutes) {
    return SetHexParam("periodgs1", Minutes, 4);
}
bool TDevQuorvan::GetPeriodGp1(int32_t& Minutes) {
    return QueryInt("periodgp1", Minutes, true);
}
bool TDevQuorvan::SetPeriodGp1(uint32_t Minutes) {
    return SetHexParam("periodgp1", Minutes, 4);
}

bool TDevQuorvan::GetActiveTime(std::string& Code) {
    return QueryParam("activetime", Code);
}

bool TDevQuorvan::SetActiveTime(const std::string& Code) {
    return SetText("activetime", Code, kFixTimeField);
}

bool TDevQuorvan::GetActiveTim1(std::string& Code) {
    return QueryParam("activetim1", Code);
}

bool TDevQuorvan::SetActiveTim1(const std::string& Code) {
    return SetText("activetim1", Code, kFixTimeField);
}

bool TDevQuorvan::GetDontSleep(std::string& Code) {
    return QueryParam("dontsleep", Code);
}

bool TDevQuorvan::SetDontSleep(bool Duty, bool SleepWithFix, bool Sleep) {
    const std::string code = DontSleepValue(Duty, SleepWithFix, Sleep);
    // An empty code means the three flags have no code, and then nothing is sent.
    return !code.empty() && SetValue("dontsleep", code);
}

bool TDevQuorvan::GetWakeFr(std::string& Value) {
    return QueryParam("wakefr", Value);
}
bool TDevQuorvan::SetWakeFr(bool On) {
    return SetValue("wakefr", OnOffValue(On));
}

bool TDevQuorvan::GetZone(TZoneCoordinates& Coordinates, bool& Enabled) {
    std::string value;
    // False both when the read fails and when its value does not parse; Coordinates and Enabled
    // are then whatever ParseZoneValue left.
    return QueryParam("zone", value) && ParseZoneValue(value, Coordinates, Enabled);
}

bool TDevQuorvan::SetZone(bool Enabled, const TZoneBounds& Bounds) {
    return SetValue("zone", ZoneValue(Enabled, Bounds));
}

bool TDevQuorvan::GetDZoneSleep(std::string& Value) {
    return QueryParam("dzonesleep", Value);
}

// The one on/off keyword the other way round: "FF" switches on once.
bool TDevQuorvan::SetDZoneSleep(bool Once) {
    return SetValue("dzonesleep", Once ? "FF" : "00");
}

bool TDevQuorvan::GetFlags(const std::string& Keyword, TFlagArray& Flags, bool FirstTwo) {
    std::string value;
    if (!QueryParam(Keyword, value)) {
        return false;
    }
    int32_t number = 0;
    // With FirstTwo only the first two characters are parsed: "0F12" gives 0x0F.
    if (!ReadHexValue(FirstTwo ? value.substr(0, 2) : value, number)) {
        return false;
    }
    Flags = FlagArrayFromNumber(static_cast<uint32_t>(number));
    return true;
}

bool TDevQuorvan::GetZAct(TFlagArray& Flags) {
    return GetFlags("zact", Flags, false);
}
bool TDevQuorvan::SetZAct(const TFlagArray& Flags) {
    return SetHexParam("zact", FlagArrayToByte(Flags), 2);
}
bool TDevQuorvan::GetZRen(TFlagArray& Flags) {
    return GetFlags("zren", Flags, false);
}
bool TDevQuorvan::SetZRen(const TFlagArray& Flags) {
    return SetHexParam("zren", FlagArrayToByte(Flags), 2);
}
bool TDevQuorvan::GetFlagAct(TFlagArray& Flags) {
    return GetFlags("flagact", Flags, true);
}
bool TDevQuorvan::SetFlagAct(const TFlagArray& Flags) {
    return SetHexParam("flagact", FlagArrayToByte(Flags), 2);
}
bool TDevQuorvan::GetFlagRen(TFlagArray& Flags) {
    return GetFlags("flagren", Flags, true);
}
bool TDevQuorvan::SetFlagRen(const TFlagArray& Flags) {
    return SetHexParam("flagren", FlagArrayToByte(Flags), 2);
}

bool TDevQuorvan::GetMFlags(TEventFlagArray& Trigger, TEventFlagArray& Restore) {
    int32_t number = 0;
    if (!QueryInt("MFLAG", number, true)) {
        return false;
    }
    // One number read in hex carries both arrays; SplitEventFlags divides it.
    SplitEventFlags(static_cast<uint32_t>(number), Trigger, Restore);
    return true;
}

bool TDevQuorvan::GetGprsApn(std::string& Text) {
    return QueryParam("GAPN", Text);
}
bool TDevQuorvan::SetGprsApn(const std::string& Text) {
    return SetText("GAPN", Text, "Точка доступа GPRS");
}
bool TDevQuorvan::GetGprsPhone(std::string& Text) {
    return QueryParam("gphone", Text);
}
bool TDevQuorvan::SetGprsPhone(const std::string& Text) {
    return SetText("gphone", Text, "Номер телефона GPRS");
}
bool TDevQuorvan::GetGprsName(std::string& Text) {
    return QueryParam("gprsname", Text);
}
bool TDevQuorvan::SetGprsName(const std::string& Text) {
    return SetText("gprsname", Text, "Имя пользователя GPRS");
}
bool TDevQuorvan::GetGprsPassword(std::string& Text) {
    return QueryParam("gprspswd", Text);
}
bool TDevQuorvan::SetGprsPassword(const std::string& Text) {
    return SetText("gprspswd", Text, "Пароль пользователя GPRS");
}
bool TDevQuorvan::GetIpAddress(std::string& Text) {
    return QueryParam("IPadr", Text);
}
bool TDevQuorvan::SetIpAddress(const std::string& Text) {
    return SetText("IPadr", Text, "IP адрес сервера для GPRS соединения");
}
bool TDevQuorvan::GetIpPort(int32_t& Port) {
    return QueryInt("IPport", Port, false);
}

bool TDevQuorvan::SetIpPort(int32_t Port) {
    // A TCP port is 0..65535: any other number names no port, and the unit would keep a server
    // port that no connection can use (a wrong setting written).
    if (Port < 0 || Port > 65535) {
        LogLine("Номер порта " + IntToStr(Port) + " вне пределов 0..65535 и не передан");
        return false;
    }
    return SetValue("IPport", IntToStr(Port));
}

bool TDevQuorvan::GetServerPassword(std::string& Text) {
    return QueryParam("servpswd", Text);
}
bool TDevQuorvan::SetServerPassword(const std::string& Text) {
    return SetText("servpswd", Text, "Пароль для идентификации через GPRS");
}

bool TDevQuorvan::GetGprsEnabled(bool& On) {
    On = false;
    std::string value;
    if (!QueryParam("gprsena", value)) {
        return false;
    }
    // Any "FF" in the value means off; every other value, an empty one included, means on.
    // Example: "00" gives true.
    On = value.find("FF") == std::string::npos;
    return true;
}

bool TDevQuorvan::SetGprsEnabled(bool On) {
    return SetValue("gprsena", OnOffValue(On));
}
bool TDevQuorvan::GetActiveGsm(int32_t& Seconds) {
    return QueryInt("activegsm", Seconds, true);
}

bool TDevQuorvan::SetActiveGsm(const std::string& Seconds) {
    // ActiveGsmValue may raise EConvertError (see the header); then nothing is sent.
    return SetValue("activegsm", ActiveGsmValue(Seconds));
}

bool TDevQuorvan::GetTimeGpRes(int32_t& Minutes) {
    return QueryInt("timegpres", Minutes, true);
}
bool TDevQuorvan::SetTimeGpRes(uint32_t Minutes) {
    return SetHexParam("timegpres", Minutes, 2);
}

bool TDevQuorvan::GetAlarmLogic(int& Item) {
    int32_t number = 0;
    if (!QueryInt("allogic", number, true)) {
        return false;
    }
    // Only the item is decoded from the number; SetAlarmLogic also takes a kind and a flag.
    AlarmLogicItem(static_cast<uint32_t>(number), Item);
    return true;
}

bool TDevQuorvan::SetAlarmLogic(int Item, int Kind, bool Flag) {
    return SetHexParam("allogic", AlarmLogicCode(Item, Kind, Flag), 2);
}

bool TDevQuorvan::GetAlarmPhone(int Index, std::string& Text) {
    Text.clear();
    const std::string keyword = IndexedKeyword("alphon", Index);
    return !keyword.empty() && QueryParam(keyword, Text);
}

bool TDevQuorvan::SetAlarmPhone(int Index, const std::string& Text) {
    const std::string keyword = IndexedKeyword("alphon", Index);
    return !keyword.empty() && SetText(keyword, Text, "Телефон оповещения");
}

bool TDevQuorvan::GetServicePhone(int Index, std::string& Text) {
    Text.clear();
    const std::string keyword = IndexedKeyword("ing", Index);
    return !keyword.empty() && QueryParam(keyword, Text);
}

bool TDevQuorvan::SetServicePhone(int Index, const std::string& Text) {
    const std::string keyword = IndexedKeyword("ing", Index);
    return !keyword.empty() && SetClearableText(keyword, Text, "Инженерные номера");
}

bool TDevQuorvan::GetServicePhonesEnabled(bool& On) {
    int32_t number = 0;
    if (!QueryInt("enaing", number, true)) {
        return false;
    }
    // Only 00 and FF change On; any other number leaves On as the caller set it, and the result is
    // still true.
    if (number == 0x00) {
        On = true;
    } else if (number == 0xFF) {
        On = false;
    }
    return true;
}

bool TDevQuorvan::SetServicePhonesEnabled(bool On) {
    return SetValue("enaing", OnOffValue(On));
}
bool TDevQuorvan::GetDontCharge(std::string& Value) {
    return QueryParam("dontcharge", Value);
}
bool TDevQuorvan::SetDontCharge(bool On) {
    return SetValue("dontcharge", OnOffValue(On));
}
bool TDevQuorvan::GetEdgeIgn(std::string& Value) {
    return QueryParam("edgeign", Value);
}

bool TDevQuorvan::SetEdgeIgn(const std::string& Volts) {
    return SetValue("edgeign", EdgeIgnValue(Volts));
}

bool TDevQuorvan::GetCurSupp(std::string& Value) {
    return QueryParam("cursupp", Value);
}

bool TDevQuorvan::GetLookIgn(std::string& Value) {
    // Goes through Query directly with its own limit; it still updates LastValue and LastReply
    // like the other getters.
    return Query("lookign", Value, kLookIgnTimeoutMs, kLookIgnTimeoutMs);
}

bool TDevQuorvan::SetLookIgn(bool On) {
    return SetValue("lookign", OnOffValue(On));
}

bool TDevQuorvan::GetPanelType(std::string& Value) {
    return QueryParam("typepan", Value);
}
bool TDevQuorvan::GetPGps(std::string& Value) {
    return QueryParam("PGPS", Value);
}
bool TDevQuorvan::GetPointCount(int32_t& Point) {
    return QueryInt("point", Point, true);
}
bool TDevQuorvan::GetNsPoint(std::string& Value) {
    return QueryParam("nspoint", Value);
}

bool TDevQuorvan::SetNsPoint(const std::string& Value) {
    // The read pointer goes back as text, so it passes Sendable's checks and is never sent empty.
    return SetText("nspoint", Value, "Указатель первой неотправленной записи истории");
}

bool TDevQuorvan::GetVersionText(std::string& Text) {
    // The firmware version is read like any other keyword, under the single-letter keyword "v".
    return QueryParam("v", Text);
}
