// The power page's field rules: the threshold's text, reading volts with either
// separator, and the engine state.

#include "app/pages/power/PowerFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The threshold is given in hundredths of a volt and comes out as two zero-padded whole digits, a
// comma and two decimals: 950 gives "09,50" and 5 gives "00,05".
TEST(PowerFields, ThresholdTextKeepsTwoWholeDigitsAndAComma) {
    const std::pair<int, const char*> cases[] = {{1000, "10,00"}, {2350, "23,50"}, {2500, "25,00"},
                                                 {950, "09,50"},  {5, "00,05"},    {9999, "99,99"}};
    for (const auto& [hundredths, text] : cases)
        EXPECT_EQ(ThresholdText(hundredths), text) << hundredths;
}

TEST(PowerFields, VoltsReadWithCommaOrPoint) {
    // A blank left in a field counts as a zero: "1 ,  " reads as 10.0, the same as "10,00". A
    // missing whole part also reads: ",5" gives 0.5.
    const std::pair<const char*, double> numbers[] = {
        {"12,50", 12.5}, {"12.50", 12.5}, {"1 ,  ", 10.0}, {"24", 24.0}, {",5", 0.5}};
    for (const auto& [text, volts] : numbers) {
        double read = -1;
        EXPECT_TRUE(TryVolts(text, read)) << text;
        EXPECT_DOUBLE_EQ(read, volts) << text;
    }
    // Each of these is refused: no text, a separator alone, letters, a unit after the number, a
    // second separator of either kind, or a minus sign.
    for (const char* text : {"", ",", "ab", "12,5V", "1,2,3", "1.2,3", "-5,00"}) {
        double read = -1;
        EXPECT_FALSE(TryVolts(text, read)) << text;
    }
}

TEST(PowerFields, EngineRunsAboveTheThreshold) {
    struct TCase {
        const char* supply;
        const char* threshold;
        std::optional<bool> running;
    };
    // Running means strictly above the threshold, so equal texts give false. Either text may use a
    // point. nullopt comes back when either side does not read as volts.
    const TCase cases[] = {{"24,00", "23,00", true},    {"23,00", "23,00", false},
                           {"12.00", "10,00", true},    {"9.99", "10,00", false},
                           {"", "10,00", std::nullopt}, {"12,00", "ab", std::nullopt}};
    for (const TCase& c : cases)
        EXPECT_EQ(EngineRunning(c.supply, c.threshold), c.running)
            << c.supply << " against " << c.threshold;
}

} // namespace
