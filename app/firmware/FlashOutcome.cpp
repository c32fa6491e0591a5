/*
 * Turns a finished flashing's result into the engineer's Russian text. FlashFailureLine names the
 * failed step from the outcome alone. FlashUnitState takes a sentence on the unit's memory from
 * MemoryState and, for a lost line, adds a remark whose bracketed words come from LineWords.
 * LineWords rethrows the stored exception through the window's `words`. MemoryState goes by
 * TFlashResult::Memory, which merges this flashing with earlier ones, and by the step reached, so
 * one outcome can read differently after an earlier broken flashing. FlashUnitStateLogged adds the
 * raw error text for the log.
 */
#include "app/firmware/FlashOutcome.h"

namespace {

// Tail for a memory whose erase was confirmed; kMayNotWork is the hedged tail for an erase never
// confirmed.
const char* const kLeftInBootloader = "устройство осталось в режиме загрузчика и не работает, пока "
                                      "в него не записана прошивка.";
const char* const kMayNotWork = "устройство осталось в режиме загрузчика и может не работать, "
                                "пока в него не записана прошивка.";
// The memory's state by the step the flashing ended in and what earlier flashings did.
std::string MemoryState(const TFlashResult& result) {
    const TFlashMemory memory = result.Memory();
    // The bootloader-silence sentence is chosen only while the line held: a lost line at "BL" or
    // "v" gets the plain sentence, and FlashUnitState adds the lost-line remark.
    if (memory == TFlashMemory::Untouched)
        return result.Outcome == foNoBootloader && !result.LineLost
                   ? "Загрузчик устройства не ответил, память устройства не стиралась, прошивка "
                     "в нём прежняя."
                   : "Память устройства не стиралась, прошивка в нём прежняя.";
    // Example: a unit left in its bootloader after a confirmed erase (MemoryBefore Erased) fails
    // again at "v" (Step fsCheck). Memory() gives max(Untouched, Erased) = Erased, and this branch
    // blames the earlier attempt rather than this one.
    if (result.Step <= fsErase && result.MemoryBefore == TFlashMemory::Erased)
        return std::string("Память устройства стёрта прежней попыткой перепрошивки, целой прошивки "
                           "в нём нет: ") +
               kLeftInBootloader;
    // Nothing confirmed an erase, now or before: the memory may hold the firmware it had.
    if (memory == TFlashMemory::MaybeErased)
        return result.Step < fsErase
                   ? std::string("Память устройства могла быть стёрта прежней попыткой "
                                 "перепрошивки: ") +
                         kMayNotWork
                   : std::string("Память устройства могла быть стёрта: ") + kMayNotWork;
    // From here the erase was confirmed by this flashing, so Step is fsWrite or fsFinish; a
    // flashing that reached fsRestart is a success and never gets here.
    switch (result.Step) {
    case fsFinish:
        // At fsFinish Run gives foFinishFailed unless the flashing was stopped, so the other
        // wording covers a stop during "EE".
        return result.Outcome == foFinishFailed
                   ? std::string("Память устройства стёрта, новая прошивка записана, но "
                                 "устройство не подтвердило её контрольные суммы: ") +
                         kLeftInBootloader
                   : std::string("Память устройства стёрта, новая прошивка записана, но "
                                 "перепрошивка не завершена: ") +
                         kLeftInBootloader;
    default:
        // The refusal wording needs a live line, because a lost line is told separately by
        // FlashUnitState.
        if (result.Outcome == foWriteFailed && result.Refused && !result.LineLost)
            return std::string("Память устройства стёрта, а новая прошивка записана не вся: "
                               "устройство отказалось принять блок прошивки (ответило ERROR), "
                               "возможно, перезапустившись; ") +
                   kLeftInBootloader;
        return std::string("Память устройства стёрта, а новая прошивка записана не вся: ") +
               kLeftInBootloader;
    }
}

// The line's error in the engineer's words; empty when there is none or it cannot be worded.
std::string LineWords(const TFlashResult& result, const TFlashErrorWords& words) {
    // No stored exception, as when a hang-up word in a reply lost the line, or no wording
    // function: the caller then ends the sentence with a bare period.
    if (!result.Failure || !words)
        return {};
    try {
        // Rethrowing is how the stored exception's type is reached. Anything not derived from
        // std::exception stays unworded.
        std::rethrow_exception(result.Failure);
    } catch (const std::exception& e) {
        return words(e);
    } catch (...) {
    }
    return {};
}

} // namespace

std::string FlashFailureLine(TFlashOutcome outcome) {
    const std::string head = "ОШИБКА! Прошивка не обновлена! ";
    switch (outcome) {
    case foDone:
        return {};
    case foNoBootloader:
        return head + "Не удалось активировать загрузчик.";
    case foEraseFailed:
        return head + "Не удалось стереть содержимое флэш.";
    case foStopped:
        return head + "Перепрошивка прервана.";
    case foWriteFailed:
    case foFinishFailed:
        // Both fall through to the write wording below, as does any value outside the enum.
        break;
    }
    return head + "Не удалось записать строку из файла прошивки.";
}

std::string FlashUnitState(const TFlashResult& result, const TFlashErrorWords& words) {
    if (result.Ok())
        return {};
    std::string state = MemoryState(result);
    // Example: when `words` returns a non-empty text, it is put in brackets after the lost-line
    // sentence; an empty result ends the sentence with just a period.
    if (result.LineLost) {
        const std::string why = LineWords(result, words);
        return state + " Связь с устройством прервалась" +
               (why.empty() ? std::string(".") : " (" + why + ").");
    }
    return state;
}

std::string FlashUnitStateLogged(const TFlashResult& result, const TFlashErrorWords& words) {
    const std::string state = FlashUnitState(result, words);
    // Error is set only when a request raised, so a line lost to a hang-up word adds no brackets.
    return result.Ok() || result.Error.empty() ? state : state + " [" + result.Error + "]";
}
