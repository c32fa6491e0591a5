#include "app/firmware/FlashOutcome.h"

namespace {

const char* const kLeftInBootloader = "устройство осталось в режиме загрузчика и не работает, пока "
                                      "в него не записана прошивка.";
const char* const kMayNotWork = "устройство осталось в режиме загрузчика и может не работать, "
                                "пока в него не записана прошивка.";
const char* const kPowerCycle = "Если устройство не отвечает, выключите и снова включите его "
                                "питание: оно запустится в режиме загрузчика.";

std::string Quoted(const char* caption) {
    return std::string("«") + caption + "»";
}

// The memory's state by the step the flashing ended in and what earlier flashings did.
std::string MemoryState(const TFlashResult& result) {
    const TFlashMemory memory = result.Memory();
    if (memory == TFlashMemory::Untouched)
        return result.Outcome == foNoBootloader && !result.LineLost
                   ? "Загрузчик устройства не ответил, память устройства не стиралась, прошивка "
                     "в нём прежняя."
                   : "Память устройства не стиралась, прошивка в нём прежняя.";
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
    switch (result.Step) {
    case fsFinish:
        return result.Outcome == foFinishFailed
                   ? std::string("Память устройства стёрта, новая прошивка записана, но "
                                 "устройство не подтвердило её контрольные суммы: ") +
                         kLeftInBootloader
                   : std::string("Память устройства стёрта, новая прошивка записана, но "
                                 "перепрошивка не завершена: ") +
                         kLeftInBootloader;
    default:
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
    if (!result.Failure || !words)
        return {};
    try {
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
        break;
    }
    return head + "Не удалось записать строку из файла прошивки.";
}

std::string FlashUnitState(const TFlashResult& result, const TFlashErrorWords& words) {
    if (result.Ok())
        return {};
    std::string state = MemoryState(result);
    if (result.LineLost) {
        const std::string why = LineWords(result, words);
        return state + " Связь с устройством прервалась" +
               (why.empty() ? std::string(".") : " (" + why + ").");
    }
    if (result.MayBeErased()) {
        if (result.Bootloader == TBootloaderAnswer::Answers)
            state += " Загрузчик устройства отвечает.";
        else if (result.Bootloader == TBootloaderAnswer::Silent)
            state += " Устройство перестало отвечать.";
    }
    return state;
}

std::string FlashUnitStateLogged(const TFlashResult& result, const TFlashErrorWords& words) {
    const std::string state = FlashUnitState(result, words);
    return result.Ok() || result.Error.empty() ? state : state + " [" + result.Error + "]";
}

std::string FlashAdvice(const TFlashResult& result, TFlashAdvicePlace place) {
    if (result.Ok())
        return {};
    const bool erased = result.MayBeErased();
    if (place == TFlashAdvicePlace::AfterDisconnect) {
        if (!erased)
            return "Подключитесь к устройству снова и повторите перепрошивку. Если устройство не "
                   "подключается, выключите и снова включите его питание.";
        return std::string("Подключитесь к устройству снова: программа найдёт его в режиме "
                           "загрузчика и предложит записать в него прошивку из того же файла.") +
               (result.Bootloader == TBootloaderAnswer::Answers ? ""
                                                                : std::string(" ") + kPowerCycle);
    }
    const std::string repeat = Quoted(RepeatFlashingCaption);
    const std::string again = Quoted(ConnectAgainCaption);
    if (result.LineLost)
        return erased ? "Нажмите " + again +
                            ": программа найдёт устройство в режиме загрузчика и предложит "
                            "записать в него этот образ снова."
                      : "Нажмите " + again + " и повторите перепрошивку.";
    if (!erased)
        return "Нажмите " + repeat + " или " + again +
               ". Если устройство не отвечает, выключите и снова включите его питание.";
    if (result.Bootloader == TBootloaderAnswer::Answers)
        return "Нажмите " + repeat + ": образ будет записан в устройство заново.";
    return "Проверьте кабель и питание устройства и нажмите " + repeat + ". " + kPowerCycle;
}

std::string FlashUnitVersionText(const TFlashResult& result) {
    // Short enough for the dialog's line; the failure's text below it says the rest.
    switch (result.Memory()) {
    case TFlashMemory::Untouched:
        return {};
    case TFlashMemory::MaybeErased:
        return "неизвестна";
    case TFlashMemory::Erased:
        break;
    }
    return "нет (память стёрта)";
}

std::string FlashUnitVersionWhile(TFlashStep step, TFlashMemory before) {
    if (step < fsErase || step == fsRestart)
        return {};
    // Were the flashing to end now, this is what would stand for the version.
    TFlashResult now;
    now.Outcome = foStopped;
    now.Step = step;
    now.MemoryBefore = before;
    return FlashUnitVersionText(now);
}

std::string FlashGiveUpQuestion(TFlashStep step, TFlashMemory before) {
    // While the erase runs nothing more is known than that it was asked for: the unit may refuse
    // it, as it may have refused an earlier one.
    const char* state =
        step > fsErase || before == TFlashMemory::Erased
            ? "Память устройства уже стёрта: устройство останется в режиме загрузчика и не будет "
              "работать, пока прошивка не будет записана заново."
        : step == fsErase
            ? "Память устройства стирается: устройство останется в режиме загрузчика и может не "
              "работать, пока прошивка не будет записана заново."
        : before == TFlashMemory::MaybeErased
            ? "Память устройства могла быть стёрта прежней попыткой перепрошивки: устройство "
              "останется в режиме загрузчика и может не работать, пока прошивка не будет "
              "записана заново."
            : "Память устройства ещё не стиралась: прошивка в нём останется прежней.";
    return std::string("Прервать перепрошивку?\n\n") + state;
}
