/*
 * Parses a masked edit's text into an int by skipping blanks and adding up its digits, and
 * MaskedNumber falls back to 0.
 */
#include "app/pages/MaskedNumber.h"

#include <cstdint>

bool TryMaskedNumber(const std::string& text, int& number) {
    int64_t value = 0;
    for (const char c : text) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // The check runs after every digit, so the 64-bit sum never overflows.
        if (value > INT32_MAX)
            return false;
    }
    number = static_cast<int>(value);
    return true;
}

int MaskedNumber(const std::string& text) {
    int number = 0;
    return TryMaskedNumber(text, number) ? number : 0;
}
