/*
 * Builds the ESSTStringTooLong message from the part that is over its limit, the given count and
 * the limit, and keeps all three.
 */
#include "spreadsheet/cells/SSTStringTooLong.h"

#include <string>

namespace {

std::string Describe(ESSTStringTooLong::TPart part, size_t length, size_t limit) {
    // Any part other than spCharacters reads as formatting runs.
    const char* what = part == ESSTStringTooLong::spCharacters ? " characters" : " formatting runs";
    return "A text of " + std::to_string(length) + what + " is too long for a shared string (" +
           std::to_string(limit) + " at most)";
}

} // namespace

ESSTStringTooLong::ESSTStringTooLong(TPart part, size_t length, size_t limit)
    : Exception(Describe(part, length, limit)), part_(part), length_(length), limit_(limit) {}
