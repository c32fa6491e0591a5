// What the texts of a flashing that did not end well say of the unit's memory, by the step it
// ended in and what earlier tries of the same unit left known: an erase the unit did not confirm
// leaves the memory only perhaps erased, however often it is tried again, until an erase is
// confirmed.

#include "app/firmware/FlashOutcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = TFlashMemory;

TFlashResult Ended(TFlashOutcome outcome, TFlashStep step, M before) {
    TFlashResult result;
    result.Outcome = outcome;
    result.Step = step;
    result.MemoryBefore = before;
    result.Bootloader = TBootloaderAnswer::Answers;
    return result;
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(FlashOutcome, TheMemoryIsToldAsKnownAcrossTries) {
    const struct Case {
        const char* name;
        TFlashResult result;
        M memory;
        const char* version; // what stands for the unit's version
        const char* state;   // how the unit's memory is told
        std::vector<const char*> never;
    } cases[] = {
        {"an erase refused",
         Ended(foEraseFailed, fsErase, M::Untouched),
         M::MaybeErased,
         "неизвестна",
         "Память устройства могла быть стёрта: устройство осталось в режиме загрузчика и может "
         "не работать",
         {"стёрта прежней попыткой", "не стиралась"}},
        {"the erase refused again",
         Ended(foEraseFailed, fsErase, M::MaybeErased),
         M::MaybeErased,
         "неизвестна",
         "Память устройства могла быть стёрта: ",
         {"Память устройства стёрта", "нет (память стёрта)", "прошивки в нём нет"}},
        {"no bootloader after a refused erase",
         Ended(foNoBootloader, fsCheck, M::MaybeErased),
         M::MaybeErased,
         "неизвестна",
         "Память устройства могла быть стёрта прежней попыткой перепрошивки: ",
         {"не стиралась", "Память устройства стёрта"}},
        {"stopped before the erase after a refused one",
         Ended(foStopped, fsEnter, M::MaybeErased),
         M::MaybeErased,
         "неизвестна",
         "могла быть стёрта прежней попыткой",
         {"не стиралась"}},
        {"an erase refused after one confirmed",
         Ended(foEraseFailed, fsErase, M::Erased),
         M::Erased,
         "нет (память стёрта)",
         "Память устройства стёрта прежней попыткой перепрошивки",
         {"могла быть"}},
        {"a block refused after a refused erase",
         Ended(foWriteFailed, fsWrite, M::MaybeErased),
         M::Erased,
         "нет (память стёрта)",
         "Память устройства стёрта, а новая прошивка записана не вся",
         {"могла быть"}},
        {"the end sums refused",
         Ended(foFinishFailed, fsFinish, M::Untouched),
         M::Erased,
         "нет (память стёрта)",
         "Память устройства стёрта, новая прошивка записана",
         {"могла быть"}},
        {"no bootloader",
         Ended(foNoBootloader, fsCheck, M::Untouched),
         M::Untouched,
         "",
         "память устройства не стиралась, прошивка в нём прежняя",
         {"стёрта"}},
        {"done after a refused erase",
         Ended(foDone, fsRestart, M::MaybeErased),
         M::Untouched,
         "",
         "",
         {"стёрта"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.Memory(), c.memory);
        EXPECT_EQ(c.result.MayBeErased(), c.memory != M::Untouched);
        EXPECT_EQ(FlashUnitVersionText(c.result), c.version);
        const std::string state = FlashUnitState(c.result, {});
        if (*c.state == '\0')
            EXPECT_EQ(state, "");
        else
            EXPECT_TRUE(Holds(state, c.state)) << state;
        for (const char* wrong : c.never)
            EXPECT_FALSE(Holds(state, wrong)) << wrong << " in " << state;
    }
}

// While a repeated flashing runs, the version shown and the question before giving it up follow
// what the earlier tries left known.
TEST(FlashOutcome, TheVersionShownAndTheGiveUpQuestionFollowWhatIsKnown) {
    const struct Case {
        TFlashStep step;
        M before;
        const char* version;
        const char* question;
    } cases[] = {
        {fsEnter, M::Untouched, "", "Память устройства ещё не стиралась: прошивка в нём останется"},
        {fsCheck, M::MaybeErased, "",
         "Память устройства могла быть стёрта прежней попыткой перепрошивки: устройство "
         "останется в режиме загрузчика и может не работать"},
        {fsEnter, M::Erased, "", "Память устройства уже стёрта"},
        {fsErase, M::Untouched, "неизвестна", "Память устройства стирается"},
        {fsErase, M::MaybeErased, "неизвестна", "Память устройства стирается"},
        {fsErase, M::Erased, "нет (память стёрта)", "Память устройства уже стёрта"},
        {fsWrite, M::MaybeErased, "нет (память стёрта)", "Память устройства уже стёрта"},
        {fsRestart, M::MaybeErased, "", "Память устройства уже стёрта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "step " << c.step << ", before " << static_cast<int>(c.before));
        EXPECT_EQ(FlashUnitVersionWhile(c.step, c.before), c.version);
        const std::string question = FlashGiveUpQuestion(c.step, c.before);
        EXPECT_TRUE(Holds(question, std::string("Прервать перепрошивку?\n\n") + c.question))
            << question;
    }
}

} // namespace
