// What the texts of a flashing that did not end well say of the unit's memory, by the step it
// ended in and what the flashing that left the unit in its bootloader left known: an erase the
// unit did not confirm leaves the memory only perhaps erased, however often it is tried again,
// until an erase is confirmed.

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
        const char* state; // how the unit's memory is told
        std::vector<const char*> never;
    } cases[] = {
        {"an erase refused",
         Ended(foEraseFailed, fsErase, M::Untouched),
         M::MaybeErased,
         "Память устройства могла быть стёрта: устройство осталось в режиме загрузчика и может "
         "не работать",
         {"стёрта прежней попыткой", "не стиралась"}},
        {"the erase refused again",
         Ended(foEraseFailed, fsErase, M::MaybeErased),
         M::MaybeErased,
         "Память устройства могла быть стёрта: ",
         {"Память устройства стёрта", "нет (память стёрта)", "прошивки в нём нет"}},
        {"no bootloader after a refused erase",
         Ended(foNoBootloader, fsCheck, M::MaybeErased),
         M::MaybeErased,
         "Память устройства могла быть стёрта прежней попыткой перепрошивки: ",
         {"не стиралась", "Память устройства стёрта"}},
        {"stopped before the erase after a refused one",
         Ended(foStopped, fsEnter, M::MaybeErased),
         M::MaybeErased,
         "могла быть стёрта прежней попыткой",
         {"не стиралась"}},
        {"an erase refused after one confirmed",
         Ended(foEraseFailed, fsErase, M::Erased),
         M::Erased,
         "Память устройства стёрта прежней попыткой перепрошивки",
         {"могла быть"}},
        {"a block refused after a refused erase",
         Ended(foWriteFailed, fsWrite, M::MaybeErased),
         M::Erased,
         "Память устройства стёрта, а новая прошивка записана не вся",
         {"могла быть"}},
        {"the end sums refused",
         Ended(foFinishFailed, fsFinish, M::Untouched),
         M::Erased,
         "Память устройства стёрта, новая прошивка записана",
         {"могла быть"}},
        {"no bootloader",
         Ended(foNoBootloader, fsCheck, M::Untouched),
         M::Untouched,
         "память устройства не стиралась, прошивка в нём прежняя",
         {"стёрта"}},
        {"done after a refused erase",
         Ended(foDone, fsRestart, M::MaybeErased),
         M::Untouched,
         "",
         {"стёрта"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.Memory(), c.memory);
        EXPECT_EQ(c.result.MayBeErased(), c.memory != M::Untouched);
        const std::string state = FlashUnitState(c.result, {});
        if (*c.state == '\0')
            EXPECT_EQ(state, "");
        else
            EXPECT_TRUE(Holds(state, c.state)) << state;
        for (const char* wrong : c.never)
            EXPECT_FALSE(Holds(state, wrong)) << wrong << " in " << state;
    }
}

} // namespace
