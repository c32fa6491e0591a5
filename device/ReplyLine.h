#pragma once
// What one line of a unit's reply is, for the request waiting for it. The collector (which lines
// belong to the request, where its reply ends) and the command object (which value a reply holds)
// follow this one rule.
//
// Line noise is an ASCII character that is no letter and no digit: a control character, a blank,
// a mark such as "#" or "~". No keyword, word ("OK", "ERROR") or record index of the unit's begins
// with one, so noise may stand at a line's start before any of them; a byte above 0x7F may be a
// letter of a Cyrillic text and is never noise.
//
// A line holding ">" is a value line. It is the request's own when "keyword>" stands in it (at
// the line's start or after a character other than a Latin letter or a digit, so that noise may
// stand before it but "nspoint>" never answers "point"), when the name before its first ">" ends
// in the keyword and in no longer keyword of the unit (a letter of noise before the name:
// "Aperiodgsm>000A"), when nothing but noise stands before its first ">", or when the request
// names no keyword; any other value line is another keyword's (a late reply to an earlier
// request). A line without ">" is the terminator when, after the noise at its start and before
// the noise at its end, it is just the terminator ("#~OK" and "OK#" are the unit's "OK" with line
// noise), a refusal when it is so just "ERROR" (ignoring blanks and case), and text otherwise. So
// a value never ends or refuses a reply, whatever letters it holds ("OK", "error"), and neither
// does a text whose letters run up to "OK" ("BOOK", "WWW.BOOK.RU"): a letter is no noise. A
// request whose whole answer is its terminator (a write, a session word) has no value to lose:
// for it a line that ends in the terminator is the terminator, whatever stands before it ("AOK",
// a byte of noise above 0x7F before "OK"). A raw request (the bootloader's dialogue) hands its
// whole reply back as it came, so no value of it can be cut: any line without ">" that holds the
// terminator ends it ("0008 OK", the block number and its confirmation on one line).
//
// A read of history records names a range of the ring instead of a keyword: a value line is its
// own when the 4 hexadecimal digits before its ">" (at the line's start or after noise that no
// name ends with) are an index of that range, and another request's when they are an index
// outside it or when its name is a keyword's ("point>0064"). Every other line that holds more
// than noise answers the range: a record damaged on the way (a character lost, one that is no
// hexadecimal digit), also in its index ("00#5>", "025>") or its ">" lost: the unit sent it for
// this range, and its reader shows it as it came and asks the record again later. A text whose
// letters name a keyword never answers it.

#include <string>
#include <string_view>
#include <vector>

enum class TReplyLineKind { Own, Other, Terminator, Refusal, Text };

// Where the terminator may stand on a line without ">" for the line to end the reply: alone
// between noise (a reply that reads a value), at the line's end (a reply that is the terminator
// alone: "AOK"), or anywhere in it (a raw request's reply: "0008 OK").
enum class TTerminatorAt { Alone, LineEnd, Within };

struct TReplyLine {
    TReplyLineKind Kind = TReplyLineKind::Text;
    // An own line that names the keyword (or the index of a record of the range): its value
    // follows the line's last "keyword>".
    bool Named = false;
    // The line answers the request: an own value line (for a range of records, any line of the
    // range), or a text a unit sends in place of a value (a bootloader's "BootLdr v1.0"), which
    // holds more than noise.
    bool Answer = false;
    // Own: the rest of the line after its last "keyword>" (or, when it names none, after its first
    // ">"), trimmed; for a range of records, the record's line from its index on ("0044>..."),
    // trimmed; any other kind: the trimmed line.
    std::string Value;
};

class TReplyLineRule {
public:
    // `keyword` and `terminator` in the encoding of the lines read; with no keyword every value
    // line is the request's own. `at` says where the terminator may stand on its line.
    TReplyLineRule(std::string_view keyword, std::string_view terminator,
                   TTerminatorAt at = TTerminatorAt::Alone);
    // The reply to a read of the history records First to Last.
    static TReplyLineRule Records(int first, int last, std::string_view terminator);

    TReplyLine Read(std::string_view line) const;
    // Every line of `reply`, the last one too when it has not ended.
    std::vector<TReplyLine> ReadAll(std::string_view reply) const;

    static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
    // Line noise (see above).
    static bool IsNoise(char c);
    // The line from its first character that is no noise on.
    static std::string_view AfterNoise(std::string_view line);
    // The line without the noise at its start and at its end.
    static std::string_view Core(std::string_view line);
    // The line is just `word` between the noise at its start and its end, ignoring blanks and
    // case; a value line (one holding ">") never is, whatever its value.
    static bool IsWord(std::string_view line, std::string_view word);
    // The line is this request's terminator (see above).
    bool IsTerminator(std::string_view line) const;
    // The text names a keyword, not a record's index: it holds a Latin letter that is no
    // hexadecimal digit, as every keyword of the unit does.
    static bool NamesKeyword(std::string_view text);
    // The keyword a line names before its first ">", the noise before it left out: empty when
    // the line has no ">" or nothing but noise before it.
    static std::string NameOfLine(std::string_view line);
    // Where the value of `keyword` starts in `line`: just after the last "keyword>" (ignoring
    // case) that begins the line or follows a character other than a Latin letter or a digit;
    // npos when none does.
    static size_t ValueStart(std::string_view line, std::string_view keyword);

    // Calls `take(line, ended)` for every line of `text`, the last one too when it has not ended
    // (a line ends at a carriage return or a line feed); stops at the first line for which it
    // returns true, and says whether one did.
    template <typename TTake> static bool AnyLine(std::string_view text, TTake take) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = start;
            while (end < text.size() && !IsLineEnd(text[end]))
                ++end;
            if (take(text.substr(start, end - start), end < text.size()))
                return true;
            start = end + 1;
        }
        return false;
    }

private:
    // A value line of a read of records.
    void ReadRecordLine(std::string_view line, TReplyLine& read) const;

    std::string keyword_;
    std::string terminator_; // upper case
    TTerminatorAt at_ = TTerminatorAt::Alone;
    int first_ = -1; // a read of records First to Last; -1: a keyword's request
    int last_ = -1;
};
