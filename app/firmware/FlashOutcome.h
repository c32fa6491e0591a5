#pragma once
// What the engineer is told when a flashing did not end well: the line naming the step that
// failed (the service flashing's log), and what became of the unit (its memory erased or not,
// left in its bootloader, the line lost), in the update dialog and the service flashing's log
// when the memory may have been erased.

#include "app/firmware/FlashSession.h"

#include <exception>
#include <functional>
#include <string>

// "ОШИБКА! Прошивка не обновлена! " and the step that failed; empty for a success.
std::string FlashFailureLine(TFlashOutcome outcome);

// How the window words an error of the line for the engineer (in Russian, from its kind).
using TFlashErrorWords = std::function<std::string(const std::exception&)>;

// What became of the unit, in one or two sentences: a lost line is said so, with the line's
// error in `words` in brackets after it (without `words`, or for an error it does not word,
// nothing more); the line's own text never shows here.
std::string FlashUnitState(const TFlashResult& result, const TFlashErrorWords& words);
// The same for the log, followed by the line's own text in square brackets.
std::string FlashUnitStateLogged(const TFlashResult& result, const TFlashErrorWords& words);
