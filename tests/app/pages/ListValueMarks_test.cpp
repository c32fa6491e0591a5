// The words a list's label uses for a value the unit holds that the list does not offer: the
// unit's hexadecimal minutes or seconds as the engineer counts them, after "хранит".

#include "app/pages/ListValueMarks.h"

#include <gtest/gtest.h>

#include <string>

TEST(ListValueMarks, TheUnitsValueIsCountedInTheEngineersWords) {
    const struct {
        std::string (*words)(const std::string&);
        const char* raw;
        const char* expected;
    } cases[] = {
        {HexSecondsWords, "0064", "100 секунд"},
        {HexSecondsWords, "0001", "1 секунду"},
        {HexSecondsWords, "0016", "22 секунды"},
        {HexSecondsWords, "000B", "11 секунд"},
        {HexSecondsWords, "0000", "0 секунд"},
        {HexSecondsWords, "00", "0 секунд"},
        // Whole minutes are told as minutes, as the list's items are.
        {HexSecondsWords, "003C", "1 минуту"},
        {HexSecondsWords, "04B0", "20 минут"},
        {HexSecondsWords, "0F", "15 секунд"},
        {HexSecondsWords, "zz", "значение \"zz\""},
        {HexMinutesWords, "05", "5 минут"},
        {HexMinutesWords, "01", "1 минуту"},
        {HexMinutesWords, "02", "2 минуты"},
        {HexMinutesWords, "0B", "11 минут"},
        {HexMinutesWords, "15", "21 минуту"},
        {HexMinutesWords, "", "значение \"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.words(c.raw), c.expected) << c.raw;
}
