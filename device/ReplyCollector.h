#pragma once
// Collects the reply to one request from the bytes that arrive after it, one byte at a time, and
// says when it is complete (its terminator came) or refused ("ERROR" on a line of its own).
//
// The modem's dialogue and the unit's start-up chatter are matched anywhere (TPatternCollector):
// the reply is complete once the pattern has arrived, ignoring letter case (on the Windows-1251
// bytes). The unit's own replies are read line by line (TLineCollector), each line as
// TReplyLineRule reads it: the reply is complete at a line that is just the terminator ("OK"),
// line noise before it allowed ("#~OK"), never at the same letters inside a value or a text
// ("WWW.BOOK.RU"); noise after the terminator is left out as before it ("OK#"), and for a request
// whose whole answer is the terminator (a write) any line that ends in it counts ("AOK"). When
// such a request names its keyword, a line is its own when "keyword>" stands
// in it (after the line's start or after noise that no keyword ends with) or when nothing but
// noise stands before its ">"; every whole reply that names
// another keyword before ">" (a late reply to an earlier request) is set aside, so that it never
// becomes this request's answer. A set-aside reply runs from its "name>" line up to and including
// its closing "OK" or "ERROR" line; a line of this request's own ends it early. A request that
// reads a value (a getter, a history range) is answered by a value line before its terminator, so a
// terminator that comes before any value line of its own is a late answer to an earlier command
// (a write or a session word answered "OK" past its time limit) and is set aside as well. A read
// of history records names its range in place of a keyword: a line is its own when it names an
// index of the range, and any such line answers it, a record damaged on the way too.

#include "device/LineCollector.h"
#include "device/PatternCollector.h"
#include "device/ReplyLine.h"

#include <string>
#include <string_view>
#include <variant>

// What ends the wait for a reply, and which of its lines belong to it.
struct TReplyMatch {
    // `pattern` anywhere in the received text, ignoring case; an empty pattern stands for a
    // carriage return. Nothing is set aside.
    TReplyMatch(std::string pattern);
    TReplyMatch(const char* pattern) : TReplyMatch(std::string(pattern)) {}
    // The unit's reply: complete at a line that is just `terminator` (ignoring case and blanks);
    // with a `keyword`, replies that name another keyword are set aside. With `needsValue` the
    // terminator completes the reply only after a value line of the request's own or a text.
    static TReplyMatch UnitReply(std::string terminator, std::string keyword,
                                 bool needsValue = false);
    // The unit's reply to a request whose answer is the terminator alone (a write, a session
    // word): a line that ends in the terminator completes it, whatever stands before.
    static TReplyMatch TerminatorReply(std::string terminator, std::string keyword);
    // The unit's reply to a raw request (the bootloader's dialogue), handed back whole: a line
    // that holds the terminator anywhere completes it ("0008 OK").
    static TReplyMatch RawReply(std::string terminator);
    // The unit's reply to a read of the history records First to Last: every reply line of
    // another range or keyword is set aside, and the terminator completes the reply only after a
    // line of the range (a record, whole or damaged on the way).
    static TReplyMatch RecordRange(std::string terminator, int first, int last);

    std::string Terminator; // UTF-8
    std::string Keyword;    // empty: any line is the request's own
    bool WholeLine = false;
    bool NeedsValue = false; // a terminator before anything of the request's own is set aside
    TTerminatorAt TerminatorAt = TTerminatorAt::Alone; // where it stands on its line
    int First = -1;                                    // a read of records First to Last; -1: none
    int Last = -1;
};

class TReplyCollector {
public:
    explicit TReplyCollector(const TReplyMatch& match);

    // Takes one received byte; true once the reply is complete.
    bool Add(char byte);
    bool Found() const;
    // A line of the kept bytes was "ERROR".
    bool Refused() const;
    // The kept bytes, as received; a line still arriving is among them unless it may belong to a
    // set-aside reply.
    std::string Bytes() const;
    // The whole lines set aside since the last call.
    std::string TakeStale();

    // True when a line of `reply` (the last one too, ended or not) is "ERROR", ignoring blanks
    // and case.
    static bool IsRefusal(std::string_view reply);
    // True when a line of `text` that has ended (by a carriage return or a line feed) is `word`,
    // ignoring blanks and case.
    static bool HasWholeLine(std::string_view text, std::string_view word);
    // True when `reply` holds a whole value line: a ">" followed, later on, by a line end.
    static bool HasValueLine(std::string_view reply);
    // See TReplyLineRule.
    static std::string NameOfLine(std::string_view line) {
        return TReplyLineRule::NameOfLine(line);
    }
    static size_t ValueStart(std::string_view line, std::string_view keyword) {
        return TReplyLineRule::ValueStart(line, keyword);
    }

private:
    std::variant<TPatternCollector, TLineCollector> collector_;
};
