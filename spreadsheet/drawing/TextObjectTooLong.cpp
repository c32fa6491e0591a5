#include "spreadsheet/drawing/TextObjectTooLong.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

std::string Describe(ETextObjectTooLong::TPart part, size_t length, size_t limit) {
    const char* what = part == ETextObjectTooLong::tpText ? "A text of " : "A note author of ";
    return what + std::to_string(length) + " characters is too long for a drawing's text object (" +
           std::to_string(limit) + " at most)";
}

} // namespace

ETextObjectTooLong::ETextObjectTooLong(TPart part, size_t length, size_t limit)
    : Exception(Describe(part, length, limit)), part_(part), length_(length), limit_(limit) {}

void ETextObjectTooLong::Check(TPart part, size_t length) {
    constexpr size_t limit = std::numeric_limits<uint16_t>::max();
    if (length > limit)
        throw ETextObjectTooLong(part, length, limit);
}
