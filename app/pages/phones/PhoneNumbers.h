#pragma once
// The service phone numbers page's rules: ten numbers of at most 30 characters, what a key may do
// to a number, and the numbers' own section of a settings file.

#include <array>
#include <string>

#include "platform/graphics/Color.h"

class TCustomIniFile;

constexpr int ServicePhoneCount = 10;
constexpr int MaxPhoneLength = 30;

// Column 1 of grid rows 1 to 10.
using TPhoneNumbers = std::array<std::string, ServicePhoneCount>;

// Whether a key typed into a cell holding `cell` is taken: backspace always, anything else only
// while the cell holds fewer than 30 characters.
bool PhoneKeyAllowed(const std::string& cell, char16_t key);
// Whether every number is empty.
bool NoPhoneNumbers(const TPhoneNumbers& numbers);

// Black on a light background, white on a dark one (by the colour's perceived lightness).
TColor ContrastingTextColor(TColor background);

// Section "EnPhones", keys "EnPhone1" to "EnPhone10" (empty for an empty row).
extern const char* const PhonesSection;
// The key of the number at `index` (0 to 9).
std::string PhoneKey(size_t index);
void SavePhoneNumbers(TCustomIniFile& ini, const TPhoneNumbers& numbers);
