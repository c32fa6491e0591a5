#include "device/LineCollector.h"

TLineCollector::TLineCollector(std::string_view terminator, std::string_view keyword,
                               bool needsValue)
    : rule_(keyword, terminator), needsValue_(needsValue) {}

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
    const TReplyLineKind kind = rule_.Read(line).Kind;
    if (kind == TReplyLineKind::Other || (skipping_ && kind != TReplyLineKind::Own)) {
        stale_ += line;
        skipping_ = kind != TReplyLineKind::Terminator && kind != TReplyLineKind::Refusal;
        return;
    }
    if (needsValue_ && !valueSeen_ && kind == TReplyLineKind::Terminator) {
        // An "OK" with no value before it answers an earlier command, not this read.
        stale_ += line;
        return;
    }
    valueSeen_ = valueSeen_ || kind == TReplyLineKind::Own;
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
