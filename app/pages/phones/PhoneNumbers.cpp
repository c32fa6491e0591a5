/*
 * Holds the phone page's small rules: each number's settings key, the typing limit counted in
 * characters, an all-empty check, a text colour for any background, and saving all ten numbers.
 */
#include "app/pages/phones/PhoneNumbers.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

constexpr char16_t kBackspace = 8;

// Characters, not bytes: a number may hold any letter the operator types.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    // Utf8Next moves i past one whole character, so "Ж1" counts 2 characters although it is 3
    // bytes.
    for (size_t i = 0; i < text.size(); ++count)
        Utf8Next(text, i);
    return count;
}

} // namespace

const char* const PhonesSection = "EnPhones";

std::string PhoneKey(size_t index) {
    // Index 0 gives "EnPhone1".
    return "EnPhone" + IntToStr(static_cast<int64_t>(index + 1));
}

bool PhoneKeyAllowed(const std::string& cell, char16_t key) {
    // At 29 characters one more key is taken; at 30 or more, as after a paste, only backspace is
    // taken.
    return key == kBackspace || CharacterCount(cell) < static_cast<size_t>(MaxPhoneLength);
}

bool NoPhoneNumbers(const TPhoneNumbers& numbers) {
    return std::all_of(numbers.begin(), numbers.end(),
                       [](const std::string& number) { return number.empty(); });
}

TColor ContrastingTextColor(TColor background) {
    const TColor rgb = ColorToRGB(background);
    // These are the BT.601 luma weights, which sum to 1000: white gives 255000 and so black text,
    // pure red gives 76245 and so white text.
    const int lightness = 299 * GetRValue(rgb) + 587 * GetGValue(rgb) + 114 * GetBValue(rgb);
    return lightness >= 128 * 1000 ? clBlack : clWhite;
}

void SavePhoneNumbers(TCustomIniFile& ini, const TPhoneNumbers& numbers) {
    // Every row is written, empty ones as empty strings, so a saved file holds all ten keys.
    for (size_t row = 0; row < numbers.size(); ++row)
        ini.WriteString(PhonesSection, PhoneKey(row), numbers[row]);
}
