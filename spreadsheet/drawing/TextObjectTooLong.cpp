/*
 * Builds the message and limit for a text-object part that is too long, and raises the error from
 * Check. Characters and author are limited to 65,535, the largest 16-bit length. Runs are limited
 * to the record part size over 8 bytes a run: 8,224 / 8 = 1,028.
 */
#include "spreadsheet/drawing/TextObjectTooLong.h"

#include "spreadsheet/records/BIFFStream.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr size_t kWordLimit = std::numeric_limits<uint16_t>::max();
// Bytes of one formatting run.
constexpr size_t kRunBytes = 8;
constexpr size_t kRunsInRecord = static_cast<size_t>(kRecordPartSize) / kRunBytes;

std::string Describe(ETextObjectTooLong::TPart part, size_t length, size_t limit) {
    const std::string most = " (" + std::to_string(limit) + " at most)";
    switch (part) {
    case ETextObjectTooLong::tpText:
        return "A text of " + std::to_string(length) +
               " characters is too long for a drawing's text object" + most;
    case ETextObjectTooLong::tpAuthor:
        return "A note author of " + std::to_string(length) +
               " characters is too long for a drawing's text object" + most;
    case ETextObjectTooLong::tpRuns:
        break;
    }
    // tpRuns falls out of the switch to here.
    return "A text with " + std::to_string(length) +
           " formatting runs is more than a drawing's text object holds" + most;
}

} // namespace

ETextObjectTooLong::ETextObjectTooLong(TPart part, size_t length, size_t limit)
    : Exception(Describe(part, length, limit)), part_(part), length_(length), limit_(limit) {}

size_t ETextObjectTooLong::LimitOf(TPart part) {
    return part == tpRuns ? kRunsInRecord : kWordLimit;
}

// A length equal to the limit passes. For example, 65,535 characters are allowed, while 65,536
// raises with 65536 and 65535 in the message.
void ETextObjectTooLong::Check(TPart part, size_t length) {
    const size_t limit = LimitOf(part);
    if (length > limit)
        throw ETextObjectTooLong(part, length, limit);
}
