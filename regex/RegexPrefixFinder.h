#pragma once
// Finds the places whose bytes fit a prefix scan. Where the keys' sets are byte ranges it tests
// sixteen places at a time, with the compiler's vector extensions (plain C++ on every target),
// and looks closer only at the places where the keys fit; elsewhere it goes place by place.

#include "regex/RegexProgram.h"

namespace regex_program {

// The first place p in [from, last] whose bytes p[0], ..., p[scan.length - 1] are members of the
// scan's sets, or nullptr. Reads no byte past last + scan.length, which must be readable.
const uint8_t* FindPrefix(const PrefixScan& scan, const uint8_t* from, const uint8_t* last);

} // namespace regex_program
