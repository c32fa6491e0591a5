/*
 * Marks a label red with a hint that names a value's range, and takes such marks off again. The
 * hint's text is the only state: its leading words (the four constants below) tell a value kept
 * outside its range from one brought into it, and any other non-empty hint is taken as another
 * reason that the range marks must not replace. The mark functions leave such a hint alone.
 * ClearOutOfRangeMark and ClearRangeHint each check the kind of hint before calling
 * ClearRangeMark, which clears whatever hint is there.
 */
#include "app/pages/RangeMark.h"

#include "app/pages/PageValues.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Strings.h"

const char* const OutOfRangeWords = "Значение вне допустимого диапазона: ";
const char* const BroughtIntoRangeWords = "Значение приведено к допустимому диапазону: ";
const char* const NotANumberWords = "Значение не число: нужно ";
const char* const NoNumberWords = "Значение не задано: нужно ";

namespace {

bool StartsWith(const std::string& text, const char* head) {
    // rfind starting at position 0 can match only at the start, so this is a prefix test.
    return text.rfind(head, 0) == 0;
}

// The hint of a value kept as it is outside its range, in any of its forms.
bool HasOutOfRangeHint(const TControl& label) {
    const std::string& hint = label.Hint();
    return StartsWith(hint, OutOfRangeWords) || StartsWith(hint, NotANumberWords) ||
           StartsWith(hint, NoNumberWords);
}

} // namespace

void MarkRange(TControl& label, const std::string& hint) {
    label.Font()->SetColor(clRed);
    label.SetHint(hint);
    label.SetShowHint(true);
}

void MarkOutOfRange(TControl& label, const std::string& range) {
    // An empty hint or a range hint may be replaced; any other hint, such as a refusal's reason,
    // stays with its colour.
    if (!label.Hint().empty() && !HasRangeHint(label))
        return;
    MarkRange(label, OutOfRangeWords + range);
}

bool WrittenAsNumber(const std::string& text) {
    // Traced: "-12" skips the sign and passes, while "+" and "" both leave nothing after the sign
    // and fail. There is no limit on length, so "99999999999" counts as written as a number even
    // though it does not fit an int.
    const size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (first == text.size())
        return false;
    for (size_t i = first; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

void MarkNumberOutOfRange(TControl& label, const std::string& text, const std::string& range) {
    if (!label.Hint().empty() && !HasRangeHint(label))
        return;
    // An empty edit and letters are told apart. With range "от 0 до 65535", an empty text gives
    // NoNumberWords, then "целое число от 0 до 65535".
    if (text.empty())
        MarkRange(label, NoNumberWords + std::string("целое число ") + range);
    else if (!WrittenAsNumber(text))
        MarkRange(label, NotANumberWords + std::string("целое число ") + range);
    else
        MarkRange(label, OutOfRangeWords + range);
}

void MarkWholeNumber(TControl& label, const std::string& text, bool taken, int min, int max,
                     bool notRead) {
    // For a setting that was not read, only an out-of-range mark is taken off; the not-read hint
    // starts with none of the range words, so it stays.
    if (!notRead && !taken)
        MarkNumberOutOfRange(label, text, "от " + IntToStr(min) + " до " + IntToStr(max));
    else
        ClearOutOfRangeMark(label);
}

void ClearOutOfRangeMark(TControl& label) {
    if (HasOutOfRangeHint(label))
        ClearRangeMark(label);
}

void ClearRangeMark(TControl& label) {
    // HasRangeMark only tests for a non-empty hint, so this clears any hint; callers pick the kind
    // first.
    if (!HasRangeMark(label))
        return;
    label.SetHint("");
    label.Font()->SetColor(clWindowText);
}

void ClearRangeHint(TControl& label) {
    if (HasRangeHint(label))
        ClearRangeMark(label);
}

bool HasRangeMark(const TControl& label) {
    return !label.Hint().empty();
}

bool HasRangeHint(const TControl& label) {
    return HasOutOfRangeHint(label) || StartsWith(label.Hint(), BroughtIntoRangeWords);
}
