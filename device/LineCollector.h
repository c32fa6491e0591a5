#pragma once
// Collects the unit's reply to a request line by line, as TReplyLineRule reads each line: the reply
// is complete at its terminator line ("OK"), never at the same letters inside a value
// ("WWW.BOOK.RU"), and refused by a refusal line. Every whole reply of another keyword (a late
// reply to an earlier request) is set aside so that it never becomes this request's answer; it
// runs from its "name>" line up to and including its terminator or refusal line, and a line of
// this request's own ends it early; once a line that answers this request was kept, a line set
// aside is that line alone, so that the terminator after it is this request's. For a request that
// reads a value, a terminator line that comes before anything that answers it (its value line, a
// text in its place, a record of the range read) is a late "OK" of an earlier command, or ends a
// reply that holds nothing asked for, and is set aside too.

#include "device/ReplyLine.h"

#include <string>
#include <string_view>

class TLineCollector {
public:
    // `terminator` and `keyword` in Windows-1251; with no keyword only a terminator that comes
    // before any answer (with `needsValue`) is set aside.
    TLineCollector(std::string_view terminator, std::string_view keyword, bool needsValue = false)
        : TLineCollector(TReplyLineRule(keyword, terminator), needsValue) {}
    // Lines read by `rule` (a read of history records sets aside every line of another range).
    TLineCollector(TReplyLineRule rule, bool needsValue);

    void Add(char byte);
    bool Found() const { return found_; }
    bool Refused() const { return refused_; }
    // The kept bytes; the line still arriving is among them unless it may belong to a set-aside
    // reply.
    std::string Bytes() const { return skipping_ ? kept_ : kept_ + line_; }
    // The whole lines set aside since the last call.
    std::string TakeStale();

private:
    void EndLine(char end);

    TReplyLineRule rule_;
    std::string kept_;
    std::string line_;      // the line still arriving
    bool skipping_ = false; // inside a set-aside reply
    bool needsValue_;
    bool answerSeen_ = false; // a line that answers the request was kept
    std::string stale_;
    bool found_ = false;
    bool refused_ = false;
};
