#include "device/LineCollector.h"

#include <utility>

TLineCollector::TLineCollector(TReplyLineRule rule, bool needsValue)
    : rule_(std::move(rule)), needsValue_(needsValue) {}

void TLineCollector::Add(char byte) {
    if (TReplyLineRule::IsLineEnd(byte))
        EndLine(byte);
    else
        line_ += byte;
}

void TLineCollector::EndLine(char end) {
    std::string line;
    line.swap(line_);
    line += end;
    const TReplyLine read = rule_.Read(line);
    const TReplyLineKind kind = read.Kind;
    if (kind == TReplyLineKind::Other || (skipping_ && kind != TReplyLineKind::Own)) {
        stale_ += line;
        // Another request's reply runs up to its terminator or refusal. Once this request's own
        // answer has begun the unit answers nothing else before this reply's terminator: a line
        // set aside then is that line alone, and never takes the terminator with it.
        skipping_ =
            !answerSeen_ && kind != TReplyLineKind::Terminator && kind != TReplyLineKind::Refusal;
        return;
    }
    if (needsValue_ && !answerSeen_ && kind == TReplyLineKind::Terminator) {
        // An "OK" with nothing before it answers an earlier command, not this read.
        stale_ += line;
        return;
    }
    answerSeen_ = answerSeen_ || read.Answer;
    skipping_ = false;
    kept_ += line;
    found_ = found_ || kind == TReplyLineKind::Terminator;
    refused_ = refused_ || kind == TReplyLineKind::Refusal;
}

std::string TLineCollector::TakeStale() {
    std::string taken;
    taken.swap(stale_);
    return taken;
}
