#include "device/GpsAidingFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kWeek2390 = 29226.0 + 2390 * 7; // Sunday 2025-10-26 00:00 UTC

std::string SatelliteLine(uint8_t Id, int Satellite) {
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
    EXPECT_EQ(TGpsAidingFile::TimeLineText("09 56 00 BC 61 4E"), "00 BC 61 4E 09 56");
}

TEST(GpsAidingFile, GpsTimeFromOneUtcInstant) {
    struct Case {
        double utc;
        uint32_t week;
        uint32_t tow;
        const char* text;
    };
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
    EXPECT_EQ(data[31 * 28 + 27], static_cast<uint8_t>(32 * 3 + 27));
}

TEST(GpsAidingFile, AlmanacLinesThatDoNotFitFail) {
    TGpsBytes data;
    auto missing7 = AidingLines(2);
    missing7.erase(missing7.begin() + 2 + 6); // satellite 7: line 8 now holds satellite 8
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(missing7, data));

    auto badPair = AidingLines(0);
    badPair[10][20] = 'X';
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(badPair, data));

    auto badChecksum = AidingLines(0);
    badChecksum[5][30] = badChecksum[5][30] == '0' ? '1' : '0';
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(badChecksum, data));

    auto ephemerisInstead = AidingLines(0);
    ephemerisInstead[2] = SatelliteLine(TGpsFrame::EphemerisId, 1);
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(ephemerisInstead, data));

    auto shortFile = AidingLines(0);
    shortFile.pop_back();
    EXPECT_FALSE(TGpsAidingFile::AlmanacData(shortFile, data));
}

// A line that is no frame, or more lines than a receiver gives, is a fault; frames out of their
// places are not (the load writes what the receiver takes of them).
TEST(GpsAidingFile, CheckNamesTheFirstLineAtFault) {
    using F = TGpsFileFault;
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> damage;
        F fault;
        int line;      // counted from 1
        int satellite; // the one whose almanac belongs on the line
        int lines;     // the file's lines (too short, too long)
    };
    const auto flip = [](std::string& line, size_t at) { line[at] = line[at] == '0' ? '1' : '0'; };
    const auto ephemeris = [](int sv) { return SatelliteLine(TGpsFrame::EphemerisId, sv); };
    const Case cases[] = {
        {"sound, with ephemeris", [](auto&) {}, F::None, 0, 0, 0},
        {"sound, almanac only", [](auto& l) { l.resize(34); }, F::None, 0, 0, 0},
        {"blank lines at the end",
         [](auto& l) {
             l.insert(l.end(), {"", "  "});
         },
         F::None, 0, 0, 0},
        // Sound frames out of their places: the receiver lacked the almanac of satellite 7, or
        // gave only some almanac frames, or none.
        {"missing satellite", [](auto& l) { l.erase(l.begin() + 8); }, F::None, 0, 0, 0},
        {"ephemeris where the almanac of 1 stands", [&](auto& l) { l[2] = ephemeris(1); }, F::None,
         0, 0, 0},
        {"almanac of 32 missing, no ephemeris", [](auto& l) { l.resize(33); }, F::None, 0, 0, 0},
        {"the clock lines and one frame", [](auto& l) { l.resize(3); }, F::None, 0, 0, 0},
        {"an almanac among the ephemeris",
         [](auto& l) { l.push_back(SatelliteLine(TGpsFrame::AlmanacId, 5)); }, F::None, 0, 0, 0},
        {"every satellite's ephemeris",
         [&](auto& l) {
             for (int sv = 4; sv <= 32; ++sv)
                 l.push_back(ephemeris(sv));
         },
         F::None, 0, 0, 0},
        {"one line more than a receiver gives",
         [&](auto& l) {
             for (int sv = 4; sv <= 33; ++sv)
                 l.push_back(ephemeris(1 + sv % 32));
         },
         F::None, 0, 0, 0},
        {"an ephemeris line copied over and over",
         [&](auto& l) { l.insert(l.end(), 1000, ephemeris(2)); }, F::None, 0, 0, 0},
        {"two lines", [](auto& l) { l.resize(2); }, F::TooShort, 0, 0, 2},
        {"empty file", [](auto& l) { l.clear(); }, F::TooShort, 0, 0, 0},
        {"time line not hex", [](auto& l) { l[0] = "00 BC 61 4E 09 5G"; }, F::None, 0, 0, 0},
        {"time line of five bytes", [](auto& l) { l[0] = "00 BC 61 4E 09"; }, F::None, 0, 0, 0},
        {"time line empty", [](auto& l) { l[0].clear(); }, F::None, 0, 0, 0},
        {"drift not hex", [](auto& l) { l[1] = "XX 01 73 18"; }, F::BadDrift, 2, 0, 0},
        {"drift of five bytes", [](auto& l) { l[1] = "00 01 73 18 00"; }, F::BadDrift, 2, 0, 0},
        {"drift with a blank at the end", [](auto& l) { l[1] += " "; }, F::BadDrift, 2, 0, 0},
        {"checksum of satellite 4", [&](auto& l) { flip(l[5], 30); }, F::BadAlmanac, 6, 4, 0},
        {"an almanac cut short", [](auto& l) { l[20].resize(40); }, F::BadAlmanac, 21, 19, 0},
        {"an almanac of satellite 0",
         [](auto& l) { l[2] = SatelliteLine(TGpsFrame::AlmanacId, 0); }, F::BadAlmanac, 3, 1, 0},
        {"damaged ephemeris", [&](auto& l) { flip(l[36], 60); }, F::BadEphemeris, 37, 0, 0},
        {"blank line between ephemeris", [](auto& l) { l.insert(l.begin() + 35, ""); },
         F::BadEphemeris, 36, 0, 0},
        {"ephemeris of satellite 0", [&](auto& l) { l.push_back(ephemeris(0)); }, F::BadEphemeris,
         38, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = AidingLines(3);
        c.damage(lines);
        const TGpsFileProblem problem = TGpsAidingFile::Check(lines);
        EXPECT_EQ(problem.Fault, c.fault) << c.name;
        EXPECT_EQ(problem.Line, c.line) << c.name;
        EXPECT_EQ(problem.Satellite, c.satellite) << c.name;
        EXPECT_EQ(problem.Lines, c.lines) << c.name;
    }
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

TEST(GpsAidingFile, EphemerisDataOfOneLine) {
    TGpsBytes data;
    ASSERT_TRUE(TGpsAidingFile::EphemerisData(SatelliteLine(TGpsFrame::EphemerisId, 4), data));
    ASSERT_EQ(data.size(), 90u);
    EXPECT_EQ(data[0], 12);
    EXPECT_FALSE(TGpsAidingFile::EphemerisData(SatelliteLine(TGpsFrame::AlmanacId, 4), data));
    std::string bad = SatelliteLine(TGpsFrame::EphemerisId, 4);
    bad[100] = 'Z';
    EXPECT_FALSE(TGpsAidingFile::EphemerisData(bad, data));
}

} // namespace
