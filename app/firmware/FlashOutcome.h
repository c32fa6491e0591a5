#pragma once
// What the engineer is told when a flashing did not end well, the same words in the update
// dialog, the service flashing's box and the log: the line naming the step that failed, what
// became of the unit (its memory erased or not, left in its bootloader, the bootloader still
// answering or not, the line lost), and what to do next. What to do depends on where it is read:
// in the update dialog, which still holds the line and can flash the unit again at once, or after
// the connection was ended (the service flashing).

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

enum class TFlashAdvicePlace {
    UpdateDialog, // the dialog offers "Повторить перепрошивку" and "Подключиться заново"
    AfterDisconnect, // the connection has ended; the engineer connects again
};

// What to do next.
std::string FlashAdvice(const TFlashResult& result, TFlashAdvicePlace place);

// Whether the unit can be flashed again over the line the failed flashing used: the line still
// stands.
inline bool FlashRepeatable(const TFlashResult& result) {
    return !result.Ok() && !result.LineLost;
}

// What stands for the unit's firmware version once its memory was (or may have been) erased:
// "неизвестна" while it may be erased, "нет (память стёрта)" once it is known to be; empty while
// the firmware it had is still there.
std::string FlashUnitVersionText(const TFlashResult& result);
// The same while `step` runs (`before`: what earlier flashings left known of the memory): from
// the erase on, the version the unit had may no longer be there ("неизвестна" during the erase,
// unless an earlier erase was confirmed; "нет (память стёрта)" while the blocks and the end are
// written). Empty before the erase (nothing changed yet) and during the restart into the new
// firmware.
std::string FlashUnitVersionWhile(TFlashStep step, TFlashMemory before);

// The question before a flashing is given up at `step` (`before`: what earlier flashings left
// known of the memory): whether the unit's memory was erased already, may have been, or not, and
// what that means for the unit.
std::string FlashGiveUpQuestion(TFlashStep step, TFlashMemory before);

// The captions of the update dialog's buttons the advice names.
constexpr const char* RepeatFlashingCaption = "Повторить перепрошивку";
constexpr const char* ConnectAgainCaption = "Подключиться заново";
