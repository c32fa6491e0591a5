#pragma once
// The error of a text box or note whose text, a note's author, or formatting runs are more than
// its records hold: the text and author lengths are 16-bit character counts, and the runs go in
// one continuation record of at most 8,224 bytes, 8 to a run (other readers take the runs from
// that one record only and lose the shapes behind any more). Writing is refused before its
// first byte.

#include "platform/rtl/Exception.h"

#include <cstddef>

class ETextObjectTooLong : public Exception {
public:
    // What is over the limit.
    enum TPart { tpText, tpAuthor, tpRuns };

    ETextObjectTooLong(TPart part, size_t length, size_t limit);
    const char* ClassName() const noexcept override { return "ETextObjectTooLong"; }

    TPart Part() const noexcept { return part_; }
    // How many characters (runs) were given, and how many the record holds.
    size_t Length() const noexcept { return length_; }
    size_t Limit() const noexcept { return limit_; }

    // The most characters (runs) the records hold for that part.
    static size_t LimitOf(TPart part);
    // Raises the error when length passes the part's limit.
    static void Check(TPart part, size_t length);

private:
    TPart part_;
    size_t length_;
    size_t limit_;
};
