#pragma once
// A page's label marked for its value's range: red, with a hint that names the allowed range.
// The colour and the hint go together: a mark is put on and taken off whole, and the page base
// clears both when it resets its labels' colours.

#include <string>

class TControl;

// The hint's words before the range: the value is kept outside it (as the unit holds it), or what
// the operator typed was brought into it.
extern const char* const OutOfRangeWords; // "Значение вне допустимого диапазона: "
extern const char* const BroughtIntoRangeWords; // "Значение приведено к допустимому диапазону: "
// A whole-number field's value that is no number ("12ab") or none at all, before what it must
// hold ("целое число от 0 до 65535").
extern const char* const NotANumberWords; // "Значение не число: нужно "
extern const char* const NoNumberWords;   // "Значение не задано: нужно "

// Red, with `hint` shown as the label's hint.
void MarkRange(TControl& label, const std::string& hint);
// A value kept outside its range (OutOfRangeWords and `range`), unless the label tells another
// reason already (a refused or failed request, a setting not read): that one stays.
void MarkOutOfRange(TControl& label, const std::string& range);
// A whole-number field's `text` kept as it is outside `range` (as MarkOutOfRange), told for what
// it is: no number at all (letters, an empty field) or a number outside the range.
void MarkNumberOutOfRange(TControl& label, const std::string& text, const std::string& range);
// A whole-number field's label after its value changed hands: `text`, which the setting's writer
// takes as a number of min..max or not (`taken`), marked when it does not (MarkNumberOutOfRange,
// with that range), unless the setting is not read (`notRead`: its own mark stays); else the
// mark of a value kept outside its range taken off.
void MarkWholeNumber(TControl& label, const std::string& text, bool taken, int min, int max,
                     bool notRead);
// Whether `text` is written as a whole number: digits, with a sign before them or not.
bool WrittenAsNumber(const std::string& text);
// Takes a range mark off: the window-text colour and no hint. A label that carries no range mark
// (no hint) keeps its colour, the outcome of its last request.
void ClearRangeMark(TControl& label);
bool HasRangeMark(const TControl& label);
// Takes a range's mark off (HasRangeHint), leaving any other hint, such as a refused value's
// reason, with its colour.
void ClearRangeHint(TControl& label);
// Takes the mark of a value kept outside its range off (MarkOutOfRange, MarkNumberOutOfRange),
// leaving any other, such as a value brought into its range, which goes with its value.
void ClearOutOfRangeMark(TControl& label);
// Whether the label's hint is a range's (not the reason a value was refused).
bool HasRangeHint(const TControl& label);
