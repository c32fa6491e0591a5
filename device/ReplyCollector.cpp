/*
 * Turns a TReplyMatch into either a pattern collector or a line collector held in a std::variant,
 * and forwards every call to whichever one is held through std::visit. The static helpers scan a
 * whole text with TReplyLineRule::AnyLine and use no collector.
 */
#include "device/ReplyCollector.h"

#include "platform/rtl/CodePage.h"

namespace {

// WholeLine false picks the pattern collector. Otherwise a First of 0 or more picks the
// record-range rule, and only when it does not are Keyword and TerminatorAt used. Terminator and
// keyword are converted from UTF-8 to Windows-1251 because they are compared with the received
// bytes.
std::variant<TPatternCollector, TLineCollector> CollectorFor(const TReplyMatch& match) {
    const std::string terminator = Utf8ToCp1251(match.Terminator);
    if (!match.WholeLine)
        return TPatternCollector(terminator);
    if (match.First >= 0)
        return TLineCollector(TReplyLineRule::Records(match.First, match.Last, terminator),
                              match.NeedsValue);
    return TLineCollector(
        TReplyLineRule(Utf8ToCp1251(match.Keyword), terminator, match.TerminatorAt),
        match.NeedsValue);
}

} // namespace

TReplyMatch::TReplyMatch(std::string pattern)
    : Terminator(pattern.empty() ? std::string("\r") : std::move(pattern)) {}

TReplyMatch TReplyMatch::UnitReply(std::string terminator, std::string keyword, bool needsValue) {
    TReplyMatch match(std::move(terminator));
    match.Keyword = std::move(keyword);
    match.WholeLine = true;
    match.NeedsValue = needsValue;
    return match;
}

TReplyMatch TReplyMatch::TerminatorReply(std::string terminator, std::string keyword) {
    // Built on UnitReply, so only TerminatorAt differs from a plain unit reply and NeedsValue
    // stays false.
    TReplyMatch match = UnitReply(std::move(terminator), std::move(keyword));
    match.TerminatorAt = TTerminatorAt::LineEnd;
    return match;
}

TReplyMatch TReplyMatch::RawReply(std::string terminator) {
    TReplyMatch match = UnitReply(std::move(terminator), {});
    match.TerminatorAt = TTerminatorAt::Within;
    return match;
}

TReplyMatch TReplyMatch::RecordRange(std::string terminator, int first, int last) {
    TReplyMatch match = UnitReply(std::move(terminator), {}, true);
    // CollectorFor chooses the range rule by First alone: RecordRange(t, -1, 5) falls back to the
    // keyword rule with an empty keyword.
    match.First = first;
    match.Last = last;
    return match;
}

TReplyCollector::TReplyCollector(const TReplyMatch& match) : collector_(CollectorFor(match)) {}

bool TReplyCollector::Add(char byte) {
    // Returns Found so that a caller can stop reading at the very byte that completes the reply.
    std::visit([byte](auto& collector) { collector.Add(byte); }, collector_);
    return Found();
}

bool TReplyCollector::Found() const {
    return std::visit([](const auto& collector) { return collector.Found(); }, collector_);
}

bool TReplyCollector::Refused() const {
    return std::visit([](const auto& collector) { return collector.Refused(); }, collector_);
}

std::string TReplyCollector::Bytes() const {
    return std::visit([](const auto& collector) { return collector.Bytes(); }, collector_);
}

std::string TReplyCollector::TakeStale() {
    return std::visit([](auto& collector) { return collector.TakeStale(); }, collector_);
}

bool TReplyCollector::IsRefusal(std::string_view reply) {
    return TReplyLineRule::AnyLine(
        reply, [](std::string_view line, bool) { return TReplyLineRule::IsWord(line, "ERROR"); });
}

bool TReplyCollector::HasWholeLine(std::string_view text, std::string_view word) {
    // Unlike IsRefusal, a last line that has no line end yet never counts here.
    return TReplyLineRule::AnyLine(text, [word](std::string_view line, bool ended) {
        return ended && TReplyLineRule::IsWord(line, word);
    });
}

bool TReplyCollector::HasValueLine(std::string_view reply) {
    // Only the first '>' is looked at, and any line end after it counts: "v>1\r" gives true, "v>1"
    // gives false.
    const size_t mark = reply.find('>');
    if (mark == std::string_view::npos)
        return false;
    for (size_t i = mark + 1; i < reply.size(); ++i)
        if (TReplyLineRule::IsLineEnd(reply[i]))
            return true;
    return false;
}
