// The common page's field checks, period normalising and the period in words.

#include "app/pages/common/CommonFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// got holds what a check returned, std::nullopt when the field may stay as typed; want is the
// replacement text expected, or std::nullopt.
struct TCheckCase {
    const char* name;
    std::optional<std::string> got;
    std::optional<std::string> want;
};

// A degrees value over its limit comes back as zeros of the field's width ("95" gives "00", "181"
// gives "000"). The limit itself stays, and a blank or non-digit counts as 0, so it stays too.
TEST(CommonFields, CoordinateFieldChecks) {
    const TCheckCase cases[] = {
        {"latitude 95", CheckDegrees("95", LatitudeLimit, 2), "00"},
        {"latitude 90 stays", CheckDegrees("90", LatitudeLimit, 2), std::nullopt},
        {"latitude blank digit", CheckDegrees(" 9", LatitudeLimit, 2), std::nullopt},
        {"longitude 181", CheckDegrees("181", LongitudeLimit, 3), "000"},
        {"longitude 180 stays", CheckDegrees("180", LongitudeLimit, 3), std::nullopt},
        {"longitude 999", CheckDegrees("999", LongitudeLimit, 3), "000"},
        {"not a number counts as 0", CheckDegrees("x5", LatitudeLimit, 2), std::nullopt},
        {"minutes 60", CheckMinutes("60"), "00"},
        {"minutes 99", CheckMinutes("99"), "00"},
        {"minutes 59 stay", CheckMinutes("59"), std::nullopt},
        {"seconds 61,00", CheckSeconds("61,00"), "00,00"},
        {"seconds 60,50 keep hundredths", CheckSeconds("60,50"), "00,50"},
        {"seconds with a point", CheckSeconds("75.25"), "00,25"},
        {"untyped hundredth digit", CheckSeconds("80,4 "), "00,40"},
        {"seconds 59,99 stay", CheckSeconds("59,99"), std::nullopt},
        {"blank seconds stay", CheckSeconds("  ,  "), std::nullopt},
    };
    // Streaming the name makes a failing row identifiable among the sixteen.
    for (const TCheckCase& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

// True only when the degrees equal the limit, the case where minutes and seconds must go to zero.
TEST(CommonFields, CoordinateLimitClearsMinutesAndSeconds) {
    EXPECT_TRUE(AtCoordinateLimit("90", LatitudeLimit));
    EXPECT_TRUE(AtCoordinateLimit("180", LongitudeLimit));
    EXPECT_FALSE(AtCoordinateLimit("89", LatitudeLimit));
    // "090" reads as 90, which is below the longitude limit of 180, so it is not at the limit.
    EXPECT_FALSE(AtCoordinateLimit("090", LongitudeLimit));
}

// Seconds are held as hundredths; for example, "59,99" is 59*100+99 = 5999.
TEST(CommonFields, SecondsReadWithCommaOrPoint) {
    // Local row type: the text typed and the hundredths expected, or std::nullopt when the text is
    // refused.
    const struct {
        const char* text;
        int hundredths;
    } cases[] = {
        {"30,00", 3000}, {"30.00", 3000}, {" 7,41", 741}, {"07,4 ", 740}, {"7", 700},
        {"00,0000", 0},  {"59,99", 5999}, {"12.5", 1250}, {"7 ,5 ", 750},
    };
    // A blank where a digit would be counts as 0: "07,4 " is 740, "7" alone is 700, and "7 ,5 " is
    // 750.
    for (const auto& c : cases)
        EXPECT_EQ(SecondsHundredths(c.text), c.hundredths) << c.text;
    // Letters, a minus sign or a stray character inside the digits make the text unreadable.
    for (const char* text : {"ab,00", "30,x0", "-1,00", "30,0x5"})
        EXPECT_EQ(SecondsHundredths(text), std::nullopt) << text;
    // SecondsText pads both parts to two digits, so 741 gives "07,41".
    EXPECT_EQ(SecondsText(741), "07,41");
    EXPECT_EQ(SecondsText(0), "00,00");
}

// Normalising caps each part (minutes at 59, hours at 23), caps the total at seven days, and
// raises it to the given minimum. "08:00:00" and "07:00:01" both become "07:00:00", and "00:00:05"
// with the reporting minimum becomes "00:00:10". Blanks read as zeros, and a non-number falls to
// the minimum.
TEST(CommonFields, PeriodNormalising) {
    const struct {
        const char* name;
        TPeriodFields fields;
        int minimum;
        TPeriodFields want;
    } cases[] = {
        {"zero fix period asleep", {"00", "00", "00"}, MinFixMinutesAsleep, {"00", "00", "10"}},
        {"zero fix period in duty", {"00", "00", "00"}, MinFixMinutesAwake, {"00", "00", "01"}},
        {"eight days", {"08", "00", "00"}, MinReportingMinutes, {"07", "00", "00"}},
        {"seven days and a minute", {"07", "00", "01"}, MinReportingMinutes, {"07", "00", "00"}},
        {"seven days", {"07", "00", "00"}, MinReportingMinutes, {"07", "00", "00"}},
        {"five minutes reporting", {"00", "00", "05"}, MinReportingMinutes, {"00", "00", "10"}},
        {"nine minutes reporting", {"00", "00", "09"}, MinReportingMinutes, {"00", "00", "10"}},
        {"minutes above 59", {"00", "00", "75"}, MinFixMinutesAwake, {"00", "00", "59"}},
        {"hours above 23", {"00", "30", "00"}, MinFixMinutesAwake, {"00", "23", "00"}},
        {"set in from the right", {" 1", " 2", " 3"}, MinFixMinutesAwake, {"01", "02", "03"}},
        {"typed over a selection", {"00", "1 ", "3 "}, MinFixMinutesAwake, {"00", "01", "03"}},
        {"blanks only", {"  ", "  ", "  "}, MinReportingMinutes, {"00", "00", "10"}},
        {"not a number", {"0x", "05", "00"}, MinReportingMinutes, {"00", "00", "10"}},
        {"largest inside", {"06", "23", "59"}, MinReportingMinutes, {"06", "23", "59"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalisePeriod(c.fields, c.minimum), c.want) << c.name;
}

// Days count 1440 minutes and hours 60, so 01:02:30 is 1590.
TEST(CommonFields, PeriodInMinutesAndBack) {
    EXPECT_EQ(PeriodMinutes({"01", "02", "30"}), 1440 + 120 + 30);
    // A blank hours field counts as zero: 1440 + 5 = 1445.
    EXPECT_EQ(PeriodMinutes({" 1", "  ", "05"}), 1445);
    // One non-digit makes the whole period unreadable.
    EXPECT_EQ(PeriodMinutes({"01", "a2", "30"}), std::nullopt);
    // 1502 = 1440 + 60 + 2, so it gives 01:01:02; 10080 is exactly seven days.
    EXPECT_EQ(PeriodFromMinutes(1502), (TPeriodFields{"01", "01", "02"}));
    EXPECT_EQ(PeriodFromMinutes(10080), (TPeriodFields{"07", "00", "00"}));
    EXPECT_EQ(PeriodFromMinutes(1), (TPeriodFields{"00", "00", "01"}));
}

// A period goes to the unit only as its fields show once left: numbers, inside its range.
TEST(CommonFields, PeriodToSendOnlyInsideItsRange) {
    // Here "inside its range" means from the given minimum up to MaxPeriodMinutes, with minutes at
    // most 59 and hours at most 23. Unlike NormalisePeriod, nothing is corrected: "00:00:09"
    // against the reporting minimum gives std::nullopt rather than 10.
    const struct {
        TPeriodFields fields;
        int minimum;
        std::optional<int> want;
    } cases[] = {
        {{"01", "02", "30"}, MinReportingMinutes, 1440 + 120 + 30},
        {{" 1", "  ", "05"}, MinReportingMinutes, 1445},
        {{"07", "00", "00"}, MinReportingMinutes, MaxPeriodMinutes},
        {{"00", "00", "10"}, MinReportingMinutes, 10},
        {{"00", "00", "09"}, MinReportingMinutes, std::nullopt},
        {{"00", "00", "01"}, MinFixMinutesAwake, 1},
        {{"07", "00", "01"}, MinReportingMinutes, std::nullopt},
        {{"00", "00", "60"}, MinReportingMinutes, std::nullopt},
        {{"00", "24", "00"}, MinReportingMinutes, std::nullopt},
        {{"00", "a2", "30"}, MinReportingMinutes, std::nullopt},
        {{"", "", ""}, MinFixMinutesAwake, std::nullopt},
    };
    // The failure message joins the three fields with colons to name the row.
    for (const auto& c : cases)
        EXPECT_EQ(PeriodToSend(c.fields, c.minimum), c.want)
            << c.fields.Days << ":" << c.fields.Hours << ":" << c.fields.Minutes;
}

// Leading zero parts are dropped until the first nonzero one, after which every part is shown,
// even 0. Each number loses its leading zero.
TEST(CommonFields, PeriodInWords) {
    EXPECT_EQ(PeriodText({"01", "02", "30"}), "1 сут. 2 час. 30 мин.");
    EXPECT_EQ(PeriodText({"01", "00", "00"}), "1 сут. 0 час. 0 мин.");
    EXPECT_EQ(PeriodText({"00", "02", "05"}), "2 час. 5 мин.");
    EXPECT_EQ(PeriodText({"00", "00", "10"}), "10 мин.");
}

} // namespace
