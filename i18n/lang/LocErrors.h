#pragma once
// Errors of the localiser.

#include "platform/rtl/Exception.h"

// Language and identifier errors.
Q4_EXCEPTION(ELanguageError, Exception);

// The most languages one localiser or dispatcher holds; a stored count above it is refused, as each
// language makes a name and a column in every entry.
constexpr int MaxLanguages = 1024;

// Raises ELanguageError unless 1 <= value <= MaxLanguages.
void CheckNumOfLanguages(int value);
