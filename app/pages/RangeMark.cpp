#include "app/pages/RangeMark.h"

#include "platform/forms/Controls.h"
#include "platform/graphics/Graphics.h"

const char* const OutOfRangeWords = "Значение вне допустимого диапазона: ";
const char* const BroughtIntoRangeWords = "Значение приведено к допустимому диапазону: ";

void MarkRange(TControl& label, const std::string& hint) {
    label.Font()->SetColor(clRed);
    label.SetHint(hint);
    label.SetShowHint(true);
}

void MarkOutOfRange(TControl& label, const std::string& range) {
    if (!label.Hint().empty() && !HasRangeHint(label))
        return;
    MarkRange(label, OutOfRangeWords + range);
}

void ClearRangeMark(TControl& label) {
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
    const std::string& hint = label.Hint();
    return hint.rfind(OutOfRangeWords, 0) == 0 || hint.rfind(BroughtIntoRangeWords, 0) == 0;
}
