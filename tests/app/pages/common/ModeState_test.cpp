// The mode state machine and the three questions before the deep sleep.

#include "app/pages/common/ModeState.h"

#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Each triple has exactly one button set; ModeName's captions below tie them to duty, sleep with
// constant fixing and sleep without it.
const TModeButtons kDuty{true, false, false};
const TModeButtons kWithFix{false, true, false};
const TModeButtons kSleep{false, false, true};

TEST(ModeState, LookOfEachMode) {
    const struct {
        const char* name;
        TModeButtons mode;
        bool antiTheft;
        // The look is compared whole. Anti-theft changes only the third field, and only for sleep
        // with fixing; the first field is 10 only for plain sleep.
        TModeLook want;
    } cases[] = {
        {"duty", kDuty, false, {1, false, false, false}},
        {"duty with anti-theft down", kDuty, true, {1, false, false, false}},
        {"sleep with fixing", kWithFix, false, {1, true, true, true}},
        {"sleep with fixing and anti-theft", kWithFix, true, {1, true, false, true}},
        {"sleep", kSleep, false, {10, true, false, true}},
        {"sleep with anti-theft", kSleep, true, {10, true, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModeLook(c.mode, c.antiTheft), c.want) << c.name;
}

// Answers the questions in turn from a list and records them.
struct TScriptedQuestions {
    // Answers are taken front first; once the list is empty every further question gets mrCancel,
    // so a script that ends early reads as a refusal.
    std::deque<int> Answers;
    // Every question text is recorded, including those answered by the empty-list fallback, so the
    // counts below include them.
    std::vector<std::string> Asked;
    TModeQuestions Questions() {
        const auto answer = [this](const std::string& text) {
            Asked.push_back(text);
            if (Answers.empty())
                return static_cast<int>(mrCancel);
            const int a = Answers.front();
            Answers.pop_front();
            return a;
        };
        // One lambda serves both callbacks, so answers follow the order of the calls whichever
        // kind is asked. It captures this, so the TScriptedQuestions must outlive the returned
        // questions.
        return {answer, answer};
    }
};

// The period is set verbatim into the warning, followed by " !".
const char* const kPeriod = "1 сут. 2 час. 30 мин.";

TEST(ModeState, DeepSleepAsksThreeTimes) {
    // The warning takes mrOk where the other two questions take mrYes.
    TScriptedQuestions q{{mrYes, mrOk, mrYes}, {}};
    // Only this change, into plain sleep from another mode while connected, asks anything among
    // the cases shown.
    EXPECT_EQ(DecideModeChange(kDuty, kSleep, true, kPeriod, q.Questions()), TModeChange::Send);
    EXPECT_EQ(
        q.Asked,
        (std::vector<std::string>{
            "Вы уверены, что хотите перевести устройство в спящий режим?",
            "ВНИМАНИЕ! Устройство не будет доступно в течение 1 сут. 2 час. 30 мин. !", "Точно?"}));
}

TEST(ModeState, AnyOtherAnswerRestoresThePreviousMode) {
    const struct {
        const char* name;
        std::deque<int> answers;
        size_t asked;
    } cases[] = {
        {"no at first", {mrNo}, 1},
        {"cancel at first", {mrCancel}, 1},
        {"cancel at the warning", {mrYes, mrCancel}, 2},
        {"no at last", {mrYes, mrOk, mrNo}, 3},
        {"cancel at last", {mrYes, mrOk, mrCancel}, 3},
    };
    for (const auto& c : cases) {
        // The first answer that does not confirm ends the questions at once, which the asked
        // counts show: "cancel at the warning" stops at two.
        TScriptedQuestions q{c.answers, {}};
        EXPECT_EQ(DecideModeChange(kWithFix, kSleep, true, kPeriod, q.Questions()),
                  TModeChange::Restore)
            << c.name;
        EXPECT_EQ(q.Asked.size(), c.asked) << c.name;
    }
}

TEST(ModeState, OtherChangesAreSentWithoutQuestions) {
    const struct {
        const char* name;
        TModeButtons from;
        TModeButtons to;
        bool connected;
        TModeChange want;
    } cases[] = {
        {"duty to sleep with fixing", kDuty, kWithFix, true, TModeChange::Send},
        {"sleep to duty", kSleep, kDuty, true, TModeChange::Send},
        {"already asleep", kSleep, kSleep, true, TModeChange::Send},
        {"not connected", kDuty, kSleep, false, TModeChange::Keep},
    };
    for (const auto& c : cases) {
        // With no answers, any question would be recorded and get mrCancel, so an empty Asked
        // proves none was asked.
        TScriptedQuestions q;
        EXPECT_EQ(DecideModeChange(c.from, c.to, c.connected, kPeriod, q.Questions()), c.want)
            << c.name;
        EXPECT_TRUE(q.Asked.empty()) << c.name;
    }
}

// A settings file with another mode than the unit's: the question names what differs, the mode by
// its button's caption.
TEST(ModeState, TheFileModeQuestionNamesWhatDiffers) {
    EXPECT_EQ(ModeName(kDuty), "Дежурный режим");
    EXPECT_EQ(ModeName(kWithFix), "Спящий режим с постоянной фиксацией");
    EXPECT_EQ(ModeName(kSleep), "Спящий режим без постоянной фиксации");
    const std::string ask =
        "Перевести устройство в режим из файла? Иначе на странице останется режим устройства.";
    const struct {
        TModeButtons unit, file;
        bool antiTheftDiffers, fileAntiTheft;
        std::string asked;
    } cases[] = {
        {kDuty, kSleep, false, false,
         "В файле настроек режим «Спящий режим без постоянной фиксации», а устройство работает в "
         "режиме «Дежурный режим».\n" +
             ask},
        {kWithFix, kWithFix, true, true,
         "В файле настроек противоугонный режим включён, а на устройстве выключен.\n" + ask},
        {kSleep, kWithFix, true, false,
         "В файле настроек режим «Спящий режим с постоянной фиксацией», а устройство работает в "
         "режиме «Спящий режим без постоянной фиксации».\nВ файле настроек противоугонный режим "
         "выключен, а на устройстве включён.\n" +
             ask},
    };
    // The mode line comes only when the names differ, as in the second case; it precedes the
    // anti-theft line, each ending in a newline, then the fixed question.
    for (const auto& c : cases)
        EXPECT_EQ(FileModeQuestion(ModeName(c.unit), ModeName(c.file), c.antiTheftDiffers,
                                   c.fileAntiTheft),
                  c.asked);
}

} // namespace
