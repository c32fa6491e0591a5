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
    const TReplyLine read = rule_.Read(line);
    const TReplyLineKind kind = read.Kind;
    if (kind == TReplyLineKind::Other || (skipping_ && kind != TReplyLineKind::Own)) {
        stale_ += line;
        skipping_ = kind != TReplyLineKind::Terminator && kind != TReplyLineKind::Refusal;
        return;
    }
    if (needsValue_ && !answerSeen_ && kind == TReplyLineKind::Terminator) {
        // An "OK" with nothing before it answers an earlier command, not this read.
        stale_ += line;
        return;
    }
    // A value line, or a text the unit answers in place of one (a bootloader's "BootLdr v1.0").
    answerSeen_ = answerSeen_ || kind == TReplyLineKind::Own ||
                  (kind == TReplyLineKind::Text && !read.Value.empty());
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
