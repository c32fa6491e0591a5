#pragma once
// Collects the reply to one request from the bytes that arrive after it, one byte at a time, and
// says when it is complete (its terminator came) or refused ("ERROR" on a line of its own).
//
// The modem's dialogue and the unit's start-up chatter are matched anywhere: the reply is complete
// once the pattern has arrived, ignoring letter case (on the Windows-1251 bytes). The unit's own
// replies are read line by line: the reply is complete at a line that is just the terminator
// ("OK"), never at the same letters inside a value ("WWW.BOOK.RU"). When such a request names its
// keyword, a line is its own when "keyword>" stands in it (after the line's start or after noise
// that no keyword ends with) or when nothing stands before its ">"; every whole reply that names
// another keyword before ">" (a late reply to an earlier request) is set aside, so that it never
// becomes this request's answer. A set-aside reply runs from its "name>" line up to and including
// its closing "OK" or "ERROR" line; a line of this request's own ends it early.

#include <string>
#include <string_view>

// What ends the wait for a reply, and which of its lines belong to it.
struct TReplyMatch {
    // `pattern` anywhere in the received text, ignoring case; an empty pattern stands for a
    // carriage return. Nothing is set aside.
    TReplyMatch(std::string pattern);
    TReplyMatch(const char* pattern) : TReplyMatch(std::string(pattern)) {}
    // The unit's reply: complete at a line that is just `terminator` (ignoring case and blanks);
    // with a `keyword`, replies that name another keyword are set aside.
    static TReplyMatch UnitReply(std::string terminator, std::string keyword);

    std::string Terminator; // UTF-8
    std::string Keyword;    // empty: any line is the request's own
    bool WholeLine = false;
};

class TReplyCollector {
public:
    explicit TReplyCollector(const TReplyMatch& match);

    // Takes one received byte; true once the reply is complete.
    bool Add(char byte);
    bool Found() const { return found_; }
    // A line of the kept bytes was "ERROR".
    bool Refused() const { return refused_; }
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
    // The keyword a reply line names before its first ">": empty when the line has no ">" or
    // nothing before it.
    static std::string NameOfLine(std::string_view line);
    // Where the value of `keyword` starts in `line`: just after the last "keyword>" (ignoring
    // case) that begins the line or follows a character other than a Latin letter or a digit, so
    // that noise may stand before it but "nspoint>" never answers "point"; npos when none does.
    static size_t ValueStart(std::string_view line, std::string_view keyword);

private:
    void AddAnywhere(char byte);
    void EndLine(char end);
    // The line is this request's own: it names this request's keyword, or nothing, before ">".
    bool IsOwnLine(std::string_view line) const;

    std::string wanted_;  // the terminator, upper case, Windows-1251
    std::string keyword_; // Windows-1251
    bool wholeLine_;
    std::string kept_;
    std::string keptUpper_; // matched anywhere: the kept bytes in upper case
    size_t lineStart_ = 0;  // matched anywhere: where the current line of kept_ starts
    std::string line_;      // read by lines: the line still arriving
    bool skipping_ = false; // inside a set-aside reply
    std::string stale_;
    bool found_ = false;
    bool refused_ = false;
};
