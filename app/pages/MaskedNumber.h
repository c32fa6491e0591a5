#pragma once
// The number in a masked edit's text ("!99", "!99999"): the digits typed, in order. A blank is a
// position not typed and is skipped, so that "5 " (a digit typed over a selection) and " 5" (a
// digit set in from the right) are both 5, and a text of blanks only is 0. Only digits and blanks
// make a number.

#include <string>

// False for a text with anything but digits and blanks, or a number too large for an int.
bool TryMaskedNumber(const std::string& text, int& number);
// A text that is no number gives 0.
int MaskedNumber(const std::string& text);
