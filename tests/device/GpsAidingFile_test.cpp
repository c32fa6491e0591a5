#include "device/GpsAidingFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The last GPS-time case maps 29226.0 to week 0, time 0; adding seven days per week lands on the
// start of week 2390.
constexpr double kWeek2390 = 29226.0 + 2390 * 7; // Sunday 2025-10-26 00:00 UTC

std::string SatelliteLine(uint8_t Id, int Satellite) {
    // Almanac frames carry 28 data bytes after the id and satellite bytes, ephemeris frames 90.
    // Data byte i is Satellite * 3 + i, truncated to a byte: satellite 4 starts at 12.
    const size_t size = Id == TGpsFrame::AlmanacId ? 28 : 90;
    TGpsBytes payload{Id, static_cast<uint8_t>(Satellite)};
    for (size_t i = 0; i < size; ++i) {
        payload.push_back(static_cast<uint8_t>(Satellite * 3 + i));
    }
    return TGpsFrame::HexText(TGpsFrame::Build(payload));
}

std::vector<std::string> AidingLines(int Ephemeris) {
    std::vector<std::string> lines{"00 BC 61 4E 09 56", "00 01 73 18"};
    for (int sv = 1; sv <= 32; ++sv) {
        lines.push_back(SatelliteLine(TGpsFrame::AlmanacId, sv));
    }
    for (int sv = 1; sv <= Ephemeris; ++sv) {
        lines.push_back(SatelliteLine(TGpsFrame::EphemerisId, sv));
    }
    return lines;
}

TEST(GpsAidingFile, TimeLineMovesTheWeekBehindTheTimeOfWeek) {
    // The two-byte week "09 56" moves behind the four-byte time of week.
    EXPECT_EQ(TGpsAidingFile::TimeLineText("09 56 00 BC 61 4E"), "00 BC 61 4E 09 56");
}

TEST(GpsAidingFile, GpsTimeFromOneUtcInstant) {
    struct Case {
        double utc;
        uint32_t week;
        uint32_t tow;
        const char* text;
    };
    // utc counts days, so 10.0 / 86400 is ten seconds. The time of week counts hundredths of a
    // second, so ten seconds gives 1000. Half a day into day 6 gives (518400 + 43200) * 100 =
    // 56160000.
    const Case cases[] = {
        {kWeek2390 + 10.0 / 86400, 2390, 1000, "00 00 03 E8 09 56"},
        {kWeek2390, 2390, 0, "00 00 00 00 09 56"},
        // One second before the week changes: the previous week, at its very end.
        {kWeek2390 - 1.0 / 86400, 2389, 604799 * 100, "03 9A D9 9C 09 55"},
        {kWeek2390 + 6 + 0.5, 2390, (6 * 86400 + 43200) * 100, "03 58 EF 00 09 56"},
        {29226.0, 0, 0, "00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        uint32_t week = 0;
        uint32_t tow = 0;
        TGpsAidingFile::GpsTime(c.utc, week, tow);
        EXPECT_EQ(week, c.week) << c.text;
        EXPECT_EQ(tow, c.tow) << c.text;
        EXPECT_EQ(TGpsAidingFile::PositionText(c.utc), c.text);
    }
}

TEST(GpsAidingFile, AlmanacDataFromLinesTwoToThirtyThree) {
    TGpsBytes data;
    const auto lines = AidingLines(3);
    ASSERT_TRUE(TGpsAidingFile::AlmanacData(lines, data));
    ASSERT_EQ(data.size(), 32u * 28);
    // Each satellite's 28 bytes start with its week and status bytes, without the satellite id.
    EXPECT_EQ(data[0], 3);
    EXPECT_EQ(data[28], 6);
    // Satellite 32's last byte is 32 * 3 + 27 = 123.
    EXPECT_EQ(data[31 * 28 + 27], static_cast<uint8_t>(32 * 3 + 27));
}

TEST(GpsAidingFile, AlmanacLinesThatDoNotFitFail) {
    TGpsBytes data;
    auto missing7 = AidingLines(2);
    missing7.erase(missing7.begin() + 2 + 6); // satellite 7: line 8 now holds satellite 8
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(missing7, data));

    auto badPair = AidingLines(0);
    // Column 20 turns one hex pair into a non-hexadecimal one.
    badPair[10][20] = 'X';
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(badPair, data));

    auto badChecksum = AidingLines(0);
    // Flipping one digit of satellite 4's frame leaves its checksum disagreeing.
    badChecksum[5][30] = badChecksum[5][30] == '0' ? '1' : '0';
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(badChecksum, data));

    auto ephemerisInstead = AidingLines(0);
    ephemerisInstead[2] = SatelliteLine(TGpsFrame::EphemerisId, 1);
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(ephemerisInstead, data));

    auto shortFile = AidingLines(0);
    // With no ephemeris, dropping the last line loses satellite 32's almanac.
    shortFile.pop_back();
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(shortFile, data));
}

// Where lines 2 to 33 stop being the almanac of satellites 1 to 32 in order, and why.
TEST(GpsAidingFile, AlmanacGapSaysWhereAndWhy) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> change;
        int line, satellite, found;
        bool ephemeris, elsewhere;
        int almanacs;
    };
    // Line is counted from 1, or 0 when the file has no such line. Found is the satellite the line
    // holds instead. In the resize case, index 20 would hold satellite 19, and only satellites 1
    // to 18 remain.
    const Case cases[] = {
        {"sound", [](auto&) {}, 0, 0, 0, false, false, 32},
        // The receiver had no almanac of satellite 7: the later lines moved up.
        {"satellite 7 missing", [](auto& l) { l.erase(l.begin() + 8); }, 9, 7, 8, false, false, 31},
        {"7 and 8 swapped", [](auto& l) { std::swap(l[8], l[9]); }, 9, 7, 8, false, true, 32},
        {"only 20 almanac frames", [](auto& l) { l.erase(l.begin() + 22, l.begin() + 34); }, 23, 21,
         1, true, false, 20},
        {"the file ends at line 20", [](auto& l) { l.resize(20); }, 0, 19, 0, false, false, 18},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = AidingLines(3);
        c.change(lines);
        const TGpsAlmanacGap gap = TGpsAidingFile::AlmanacGap(lines);
        // A gap is true exactly when it names a satellite.
        EXPECT_EQ(static_cast<bool>(gap), c.satellite != 0) << c.name;
        EXPECT_EQ(gap.Line, c.line) << c.name;
        EXPECT_EQ(gap.Satellite, c.satellite) << c.name;
        EXPECT_EQ(gap.Found, c.found) << c.name;
        EXPECT_EQ(gap.FoundEphemeris, c.ephemeris) << c.name;
        EXPECT_EQ(gap.Elsewhere, c.elsewhere) << c.name;
        EXPECT_EQ(gap.Almanacs, c.almanacs) << c.name;
        EXPECT_EQ(gap.Lines, static_cast<int>(lines.size())) << c.name;
    }
}

// An ephemeris line is written only when it is exactly one ephemeris frame with its own checksum
// right: its data goes out under a checksum made afresh. Its satellite byte is not looked at.
TEST(GpsAidingFile, EphemerisDataOfOneLine) {
    TGpsBytes data;
    ASSERT_TRUE(TGpsAidingFile::EphemerisData(SatelliteLine(TGpsFrame::EphemerisId, 4), data));
    ASSERT_EQ(data.size(), 90u);
    // 4 * 3 = 12: the id and satellite bytes are not part of the data.
    EXPECT_EQ(data[0], 12);
    const std::string sound = SatelliteLine(TGpsFrame::EphemerisId, 4);
    const struct Case {
        const char* name;
        std::string line;
        bool taken;
    } cases[] = {
        {"satellite 0", SatelliteLine(TGpsFrame::EphemerisId, 0), true},
        {"blanks around it", "  " + sound + " ", true},
        {"an almanac frame", SatelliteLine(TGpsFrame::AlmanacId, 4), false},
        {"a pair not hexadecimal", sound.substr(0, 100) + "Z" + sound.substr(101), false},
        {"a data byte changed",
         sound.substr(0, 100) + (sound[100] == '0' ? "1" : "0") + sound.substr(101), false},
        {"cut before its end", sound.substr(0, sound.size() - 6), false},
        {"another frame after it", sound + " " + sound, false},
        {"text before it", "x " + sound, false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        // The same data buffer is reused; only the returned flag is checked per case.
        EXPECT_EQ(TGpsAidingFile::EphemerisData(c.line, data), c.taken) << c.name;
    }
}

} // namespace
