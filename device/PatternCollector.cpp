/*
 * Keeps every byte it is given, checks the kept bytes' tail against the upper-cased pattern, and
 * checks each line as it ends for a lone ERROR.
 */
#include "device/PatternCollector.h"

#include "device/ReplyLine.h"
#include "platform/rtl/CodePage.h"

TPatternCollector::TPatternCollector(std::string_view pattern)
    : wanted_(Cp1251UpperCase(pattern)) {}

void TPatternCollector::Add(char byte) {
    kept_ += byte;
    // Only the last wanted_.size() bytes are compared, so the byte that completes the pattern sets
    // found_; an empty pattern is found at the first byte.
    if (!found_ && kept_.size() >= wanted_.size() &&
        Cp1251UpperCase(std::string_view(kept_).substr(kept_.size() - wanted_.size())) == wanted_)
        found_ = true;
    if (TReplyLineRule::IsLineEnd(byte)) {
        if (TReplyLineRule::IsWord(std::string_view(kept_).substr(lineStart_), "ERROR"))
            refused_ = true;
        lineStart_ = kept_.size();
    }
}
