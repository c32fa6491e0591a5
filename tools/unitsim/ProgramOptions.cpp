/*
 * Turns command-line arguments into TProgramOptions, stopping at the first bad argument with a
 * message in Error. ParseProgramOptions walks the arguments once, with each branch setting one
 * option. Numeric values go through ReadNumber, which takes plain decimal digits up to a cap, and
 * lists go through ReadNumbers. Bootloader values go to ReadBootValue and the history damage
 * switches to ReadDamagedRecords. For single-value options the last occurrence wins, while
 * --version, --flash and --set append to Options.Values in order. --version also selects the
 * record layout through VersionHasNewerRecordLayout.
 */
#include "tools/unitsim/ProgramOptions.h"

#include "tools/unitsim/HistoryRing.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <type_traits>

const char* const UnitSimUsage =
    R"(usage: quorvan4-unitsim [options]

Serves a simulated QUORVAN-4 unit and prints the path to connect to as its first line.

line:
  --device PATH        serve this serial device instead of a new pseudo-terminal
  --link PATH          make PATH a symbolic link to the line while serving
  --no-pacing          write as fast as possible instead of at 19200 bit/s
  --pace-input         take in the PC's bytes at the line rate too (a long line takes its wire
                       time to arrive)
  --modem              a GSM modem answers first; the unit is reached by dialling it
  --trace              print every chunk that crosses the line to standard error
unit:
  --version TEXT       firmware version text (default "REV 07.503.090"); the history records
                       take the layout of this version
  --flash NAME         flash type: AT45DB161D (default) or M45PE16
  --set KEY=VALUE      stored value of a setting (e.g. --set object=0123)
  --supply V1,V2,...   supply voltage readings to report in turn (hex, e.g. 04B0,04C4)
  --powered-up MS      a freshly powered unit: "AT" when the line is opened, "AT+CFUN=1" MS later
  --history N          N track records written since the last erase (default 0: empty); from
                       the ring's 65504 on it has wrapped, the oldest records overwritten
  --record-noise N,N   the first read of these history records (indexes from 0) sends each
                       with "#" in place of its 41st character, as line noise would
  --record-cut N,N     the first read of these history records sends each with its 31st
                       character lost
  --index-noise N,N    the first read of these history records sends each with "#" in place
                       of its index's third character ("00#5>")
  --index-cut N,N      the first read of these history records sends each with its index's
                       first character lost ("025>")
  --mark-lost N,N      the first read of these history records sends each without the ">"
                       after its index
  --read-cut N         every history read sends only its first N records and no "OK" (a reply
                       that breaks off on the line)
  --read-cut-inside C  with --read-cut, the reply breaks off after the first C characters of the
                       record after them (inside its line)
  --gps-no-almanac N,N the GPS receiver has no almanac for these satellites (1 to 32)
  --gps-ephemeris N    the GPS receiver has ephemeris for satellites 1 to N (0 to 32) instead of
                       its usual few
  --gps-lose-almanac   the receiver's whole reply to the first almanac poll is lost on the line
                       (the replies after it come as ever)
reply shape:
  --no-echo            answer ">value" instead of "keyword>value"
  --setter-ok          answer a write with "OK" only
faults:
  --silent             never answer
  --silent-after N     answer the first N command lines, then nothing more while the line stays
                       open (the cable pulled at the unit's end of an adapter)
  --delay MS           every reply starts MS later
  --garbage            send noise bytes before every reply
  --cut N              send only the first N bytes of every reply
  --error              refuse every command with "ERROR"
  --drop-ok            leave out the closing "OK"
  --ok-as TEXT         send every closing "OK" line as TEXT instead ("OK#", "AOK"; bytes as
                       given), only in replies to --ok-as-for KEYWORD when that is given
  --ok-as-for KEYWORD  the request (keyword or bare word) whose "OK" --ok-as changes
  --name-noise TEXT    put TEXT before the keyword of every value line ("A": "Aperiodgsm>000A")
  --split MS           send every reply in two parts MS apart
  --refuse KEYWORD     refuse this one request (keyword or bare word) with "ERROR"
  --late KEYWORD       answer this one request late (--late-by MS, default 3500) and send the
                       reply again later (--repeat-after MS, default 500; 0: once)
  --vanish KEYWORD     this one request pulls the cable: the line closes unanswered (a unit
                       lost in the middle of a run)
bootloader ("+BL" enters it; see tools/unitsim/README.md):
  --boot-times MS,MS,MS,MS[,MS]
                       milliseconds to enter, erase, program a block, restart and (the fifth)
                       check the sums of "+EE" before its answer (default 0)
  --boot-silent        the bootloader never answers
  --boot-erase-error   the erase is refused with "ERROR"
  --boot-error-block N the block numbered N (4 hex digits, e.g. 0010) is refused with "ERROR"
  --boot-power-cut N   the power goes while programming the block after N programmed ones
  --boot-power-back MS after the power cut the power comes back MS later, once (the unit
                       starts in its bootloader)
  --boot-start         the unit starts in its bootloader (a flashing that broke off left it
                       there)
  --updated-version T  the version text the unit reports after a flashing that ended well
modem (with --modem):
  --reg-status N       registration status once registered: 1 home (default), 5 roaming
  --reg-polls N        answer the first N registration queries with status 2
  --dial-delay MS      time from dialling to the result (default 300); a character sent while
                       dialling ends the dial with "NO CARRIER"
  --dial-result WORD   end every dial with WORD (BUSY, "NO CARRIER", "NO DIALTONE", "NO ANSWER", ERROR)
  --guard MS           escape guard time around "+++" (default 1000; 0: none)
  --hangup-after N     the call drops when line N+1 is sent
  --refuse-hangup      answer "ATH" with "ERROR" and keep the call up

The unit's GPS receiver is always there behind "GPSACCESS_ON", with a clock, a whole almanac and
the ephemeris of a few satellites.
)";

namespace {

// A cap on numeric values that keeps every parsed number within int range before the casts.
constexpr long long kMaxNumber = 100'000'000;
// Ten times round the ring is as many records as anyone pages through.
constexpr long long kMaxHistory = 10LL * THistoryRing::RingSize;

// Only the digits 0-9 are accepted, so signs, spaces and an empty text fail; an overflowing text
// makes strtoll return LLONG_MAX, which the Max test then rejects.
bool ReadNumber(const std::string& Text, long long Max, long long& Value) {
    if (Text.empty() ||
        !std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    char* end = nullptr;
    const long long value = std::strtoll(Text.c_str(), &end, 10);
    if (*end != '\0' || value > Max) {
        return false;
    }
    Value = value;
    return true;
}

// The leading decimal digits of Text from Pos on as a number, moving Pos past them; -1 without.
int DigitsAt(const std::string& Text, size_t& Pos) {
    // Consumption stops once the value reaches 100000, so at most six digits are read ("1234567"
    // yields 123456 and leaves the "7").
    int value = -1;
    while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9' && value < 100000) {
        value = (value < 0 ? 0 : value * 10) + (Text[Pos] - '0');
        ++Pos;
    }
    return value;
}

// Every name listed here is dispatched to ReadBootValue, which treats any name other than the
// first four as --updated-version.
bool IsBootValueOption(const std::string& Arg) {
    return Arg == "--boot-times" || Arg == "--boot-error-block" || Arg == "--boot-power-cut" ||
           Arg == "--boot-power-back" || Arg == "--updated-version";
}

bool ReadBootTimes(const std::string& Text, TBootTimes& Times);

// The value of one of the bootloader's options; false with a message when it is not valid.
bool ReadBootValue(const std::string& Arg, const std::string& Value, TProgramOptions& Options,
                   std::string& Error) {
    if (Arg == "--boot-times") {
        if (ReadBootTimes(Value, Options.BootTimes))
            return true;
        Error = "--boot-times needs four or five whole numbers: ENTER,ERASE,BLOCK,RESTART[,END]";
        return false;
    }
    if (Arg == "--boot-error-block") {
        // Base 16 with exactly four characters: "0010" gives 16 and "00G0" fails at the "G";
        // explicit signs are rejected.
        char* end = nullptr;
        const long block = std::strtol(Value.c_str(), &end, 16);
        if (Value.size() != 4 || *end != '\0' || block < 0 || Value[0] == '-' || Value[0] == '+') {
            Error = "--boot-error-block needs a block number of 4 hex digits";
            return false;
        }
        Options.Boot.ErrorBlock = static_cast<int>(block);
        return true;
    }
    if (Arg == "--boot-power-cut" || Arg == "--boot-power-back") {
        long long count = 0;
        if (!ReadNumber(Value, kMaxNumber, count)) {
            Error = Arg + " needs a whole number from 0 to " + std::to_string(kMaxNumber) +
                    ", not \"" + Value + "\"";
            return false;
        }
        (Arg == "--boot-power-cut" ? Options.Boot.PowerCutAfter : Options.Boot.PowerBackMs) =
            static_cast<int>(count);
        return true;
    }
    // Any text is accepted, including an empty one.
    Options.VersionAfterUpdate = Value;
    return true;
}

// "ENTER,ERASE,BLOCK,RESTART" or "ENTER,ERASE,BLOCK,RESTART,END" in milliseconds.
bool ReadBootTimes(const std::string& Text, TBootTimes& Times) {
    // The field count comes from the commas: "1,2,3,4" is 4 and "1,2,3,4,5,6" is 6, which is
    // rejected before any field is read.
    const size_t count = static_cast<size_t>(std::count(Text.begin(), Text.end(), ',')) + 1;
    if (count != 4 && count != 5)
        return false;
    // Fields are written into a copy, so on failure Times is untouched; with four fields EndMs
    // keeps its earlier value.
    TBootTimes read = Times;
    int* const fields[] = {&read.EnterMs, &read.EraseMs, &read.BlockMs, &read.RestartMs,
                           &read.EndMs};
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        // The last field has no comma after it, so find returns npos and min clamps the end to the
        // text's size.
        const size_t comma = std::min(Text.find(',', start), Text.size());
        long long value = 0;
        if (!ReadNumber(Text.substr(start, comma - start), kMaxNumber, value))
            return false;
        *fields[i] = static_cast<int>(value);
        start = comma + 1;
    }
    Times = read;
    return true;
}

// "7" or "7,9": satellite numbers 1 to 32.
// A comma-separated list of whole numbers from Min to Max, such as "7" or "7,9".
bool ReadNumbers(const std::string& Text, long long Min, long long Max, std::vector<int>& Numbers) {
    // Each item between commas must be a number from Min to Max, so an empty text or a trailing
    // comma ("7,") fails on the empty item.
    size_t start = 0;
    while (start <= Text.size()) {
        const size_t comma = std::min(Text.find(',', start), Text.size());
        long long number = 0;
        if (!ReadNumber(Text.substr(start, comma - start), Max, number) || number < Min) {
            return false;
        }
        Numbers.push_back(static_cast<int>(number));
        start = comma + 1;
    }
    return true;
}

// The damage a history switch names (--record-noise and the like); none for any other switch.
std::optional<THistoryRing::TDamage> DamageOfSwitch(const std::string& Arg) {
    using D = THistoryRing::TDamage;
    // Each history damage switch is mapped to the damage kind that THistoryRing applies for it.
    static const std::pair<const char*, D> switches[] = {
        {"--record-noise", D::NotHex},     {"--record-cut", D::Lost},
        {"--index-noise", D::IndexNotHex}, {"--index-cut", D::IndexLost},
        {"--mark-lost", D::MarkLost},
    };
    for (const auto& [name, damage] : switches)
        if (Arg == name)
            return damage;
    return std::nullopt;
}

// The indexes of --record-noise and the like, each to be sent damaged so.
bool ReadDamagedRecords(const std::string& Text, THistoryRing::TDamage Damage,
                        TProgramOptions& Options) {
    std::vector<int> indexes;
    // The indexes are collected locally first, so a bad list adds nothing to DamagedRecords.
    if (!ReadNumbers(Text, 0, THistoryRing::LastIndex, indexes)) {
        return false;
    }
    for (int index : indexes) {
        Options.DamagedRecords.emplace_back(index, Damage);
    }
    return true;
}

} // namespace

// "REV 07.503.090" gives shell 503 and build 90, which selects the newer layout; "REV 07.503.069"
// and "REV 07.502.999" select the older one, and the generation before the first dot is ignored.
bool VersionHasNewerRecordLayout(const std::string& Version) {
    // "REV 07.503.090": generation, shell, build.
    size_t pos = Version.find('.');
    if (pos == std::string::npos) {
        return true;
    }
    ++pos;
    const int shell = DigitsAt(Version, pos);
    // Text that cannot be read as shell.build, including a version without a dot, falls back to
    // the newer layout.
    if (shell < 0 || pos >= Version.size() || Version[pos] != '.') {
        return true;
    }
    ++pos;
    const int build = DigitsAt(Version, pos);
    if (build < 0) {
        return true;
    }
    return shell > 503 || (shell == 503 && build >= 70);
}

bool ParseProgramOptions(const std::vector<std::string>& Args, TProgramOptions& Options,
                         std::string& Error) {
    // --help only sets a flag, so later arguments are still parsed and an unknown option after it
    // still fails.
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& arg = Args[i];
        std::string value;
        // Advances i past the value it consumes, so the loop's own ++i moves on to the next
        // option.
        auto next = [&]() {
            if (i + 1 >= Args.size()) {
                Error = arg + " needs a value";
                return false;
            }
            value = Args[++i];
            return true;
        };
        // The read value is cast to the target's own type; a per-option max, such as 32 for
        // --gps-ephemeris, narrows the default cap.
        auto number = [&](auto& target, long long max = kMaxNumber) {
            if (!next()) {
                return false;
            }
            long long n = 0;
            if (!ReadNumber(value, max, n)) {
                Error = arg + " needs a whole number from 0 to " + std::to_string(max) +
                        ", not \"" + value + "\"";
                return false;
            }
            target = static_cast<std::remove_reference_t<decltype(target)>>(n);
            return true;
        };
        bool ok = true;
        if (arg == "-h" || arg == "--help") {
            Options.Help = true;
        } else if (arg == "--device") {
            ok = next();
            Options.Line.Device = value;
        } else if (arg == "--link") {
            ok = next();
            Options.Line.Link = value;
        } else if (arg == "--no-pacing") {
            Options.Line.Pacing = false;
        } else if (arg == "--modem") {
            Options.Line.Modem = true;
        } else if (arg == "--trace") {
            Options.Trace = true;
        } else if (arg == "--version") {
            ok = next();
            if (ok) {
                // The version is stored as the "v" value, and the layout is derived from that same
                // text.
                Options.Values.emplace_back("v", value);
                Options.NewerRecordLayout = VersionHasNewerRecordLayout(value);
            }
        } else if (arg == "--flash") {
            ok = next();
            // Only these two exact flash names are accepted, each mapped to its own "typepan"
            // value.
            if (ok && value == "AT45DB161D") {
                Options.Values.emplace_back("typepan", "38");
            } else if (ok && value == "M45PE16") {
                Options.Values.emplace_back("typepan", "00");
            } else if (ok) {
                Error = "--flash is AT45DB161D or M45PE16";
                ok = false;
            }
        } else if (arg == "--set") {
            ok = next();
            const size_t eq = value.find('=');
            // An empty key ("=5") or a missing "=" fails; the value after "=" may be empty.
            if (ok && (eq == std::string::npos || eq == 0)) {
                Error = "--set needs KEY=VALUE";
                ok = false;
            } else if (ok) {
                Options.Values.emplace_back(value.substr(0, eq), value.substr(eq + 1));
            }
        } else if (arg == "--supply") {
            ok = next();
            // Empty items are skipped: "04B0,,04C4" gives two readings, and an empty value gives
            // none without failing.
            size_t start = 0;
            while (ok && start <= value.size()) {
                const size_t comma = std::min(value.find(',', start), value.size());
                if (comma > start) {
                    Options.Supply.push_back(value.substr(start, comma - start));
                }
                start = comma + 1;
            }
        } else if (arg == "--powered-up") {
            ok = number(Options.PoweredUpMs);
        } else if (arg == "--history") {
            // Capped at kMaxHistory, 655040 records.
            ok = number(Options.HistoryRecords, kMaxHistory);
        } else if (arg == "--gps-no-almanac") {
            ok = next() && ReadNumbers(value, 1, 32, Options.GpsNoAlmanac);
            // next() may already have set "needs a value", so the list message is only written
            // when Error is still empty.
            if (!ok && Error.empty()) {
                Error = "--gps-no-almanac needs satellite numbers from 1 to 32, as 7 or 7,9";
            }
        } else if (const auto damage = DamageOfSwitch(arg)) {
            ok = next() && ReadDamagedRecords(value, *damage, Options);
            if (!ok && Error.empty()) {
                Error = arg + " needs history record indexes from 0 to 65503, as 20 or 20,25";
            }
        } else if (arg == "--gps-ephemeris") {
            ok = number(Options.GpsEphemeris, 32);
        } else if (arg == "--gps-lose-almanac") {
            Options.GpsLoseAlmanac = true;
        } else if (arg == "--no-echo") {
            Options.Shape.EchoKeyword = false;
        } else if (arg == "--setter-ok") {
            Options.Shape.SetterEchoesValue = false;
        } else if (arg == "--silent") {
            Options.Faults.Silent = true;
        } else if (arg == "--silent-after") {
            ok = number(Options.Faults.SilentAfter);
        } else if (arg == "--delay") {
            ok = number(Options.Faults.DelayMs);
        } else if (arg == "--garbage") {
            // The noise contains zero bytes, so the length is passed explicitly; without it the
            // string would stop at the first byte.
            Options.Faults.Garbage = std::string("\x00\xFF#\x00~\xFF", 6);
        } else if (arg == "--read-cut") {
            ok = number(Options.HistoryReadCut);
        } else if (arg == "--read-cut-inside") {
            ok = number(Options.HistoryReadCutChars);
        } else if (arg == "--ok-as") {
            ok = next();
            Options.Faults.OkAs = value;
        } else if (arg == "--ok-as-for") {
            ok = next();
            Options.Faults.OkAsKeyword = value;
        } else if (arg == "--name-noise") {
            ok = next();
            Options.Faults.NameNoise = value;
        } else if (arg == "--cut") {
            ok = number(Options.Faults.CutAfter);
        } else if (arg == "--error") {
            Options.Faults.AnswerError = true;
        } else if (arg == "--drop-ok") {
            Options.Faults.DropOk = true;
        } else if (arg == "--split") {
            ok = number(Options.Faults.SplitGapMs);
        } else if (arg == "--refuse") {
            ok = next();
            Options.Faults.RefuseKeyword = value;
        } else if (arg == "--late") {
            ok = next();
            Options.Faults.LateKeyword = value;
        } else if (arg == "--vanish") {
            ok = next();
            Options.Faults.VanishKeyword = value;
        } else if (arg == "--late-by") {
            ok = number(Options.Faults.LateMs);
        } else if (arg == "--repeat-after") {
            ok = number(Options.Faults.RepeatMs);
        } else if (arg == "--pace-input") {
            Options.Line.PaceInput = true;
        } else if (arg == "--boot-silent") {
            Options.Boot.NoAnswer = true;
        } else if (arg == "--boot-erase-error") {
            Options.Boot.EraseError = true;
        } else if (arg == "--boot-start") {
            Options.BootStart = true;
        } else if (IsBootValueOption(arg)) {
            // ReadBootValue writes its own message into Error when the value is invalid.
            ok = next() && ReadBootValue(arg, value, Options, Error);
        } else if (arg == "--reg-status") {
            ok = number(Options.Modem.RegStatus);
        } else if (arg == "--reg-polls") {
            ok = number(Options.Modem.RegPollsBeforeFinal);
        } else if (arg == "--dial-delay") {
            ok = number(Options.Modem.DialDelayMs);
        } else if (arg == "--dial-result") {
            ok = next();
            Options.Modem.DialResult = value;
        } else if (arg == "--guard") {
            ok = number(Options.Modem.GuardMs);
        } else if (arg == "--hangup-after") {
            ok = number(Options.Modem.HangUpAfterLines);
        } else if (arg == "--refuse-hangup") {
            Options.Modem.RefuseHangUp = true;
        } else {
            Error = "unknown option " + arg + " (see --help)";
            ok = false;
        }
        // Options changed by earlier arguments stay changed when a later argument fails.
        if (!ok) {
            return false;
        }
    }
    return true;
}
