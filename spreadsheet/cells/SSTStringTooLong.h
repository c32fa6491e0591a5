#pragma once
// The error of a text that a shared string cannot hold: an entry counts its characters and its
// formatting runs in 16 bits, so neither may pass 65535. The table is left as it was.

#include "platform/rtl/Exception.h"

#include <cstddef>

class ESSTStringTooLong : public Exception {
public:
    // What is over the limit.
    enum TPart { spCharacters, spRuns };

    ESSTStringTooLong(TPart part, size_t length, size_t limit);
    const char* ClassName() const noexcept override { return "ESSTStringTooLong"; }

    TPart Part() const noexcept { return part_; }
    // How many characters (runs) were given, and how many an entry holds.
    size_t Length() const noexcept { return length_; }
    size_t Limit() const noexcept { return limit_; }

private:
    TPart part_;
    size_t length_;
    size_t limit_;
};
