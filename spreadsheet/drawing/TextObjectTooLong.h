#pragma once
// The error of a text box or note whose text, or a note's author, is longer than its record can
// count: both lengths are 16-bit words, so neither may pass 65535 characters. Writing stops there.

#include "platform/rtl/Exception.h"

#include <cstddef>

class ETextObjectTooLong : public Exception {
public:
    // What is over the limit.
    enum TPart { tpText, tpAuthor };

    ETextObjectTooLong(TPart part, size_t length, size_t limit);
    const char* ClassName() const noexcept override { return "ETextObjectTooLong"; }

    TPart Part() const noexcept { return part_; }
    // How many characters were given, and how many the record holds.
    size_t Length() const noexcept { return length_; }
    size_t Limit() const noexcept { return limit_; }

    // Raises the error when length passes the 16-bit count.
    static void Check(TPart part, size_t length);

private:
    TPart part_;
    size_t length_;
    size_t limit_;
};
