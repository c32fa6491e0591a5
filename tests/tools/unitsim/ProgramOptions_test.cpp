/*
 * Checks ParseProgramOptions, which fills a TProgramOptions from an argument list and returns
 * false with a message in its error string when it refuses one. The tests read every option into
 * its group (line, faults, modem, shape, boot, boot times, GPS and history switches), check the
 * defaults an empty list leaves, match each refusal's exact message, and check how
 * VersionHasNewerRecordLayout picks the record layout from a firmware version string.
 */
#include "tools/unitsim/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(ProgramOptions, ReadsEveryKindOfOption) {
    TProgramOptions o;
    std::string error;
    // Flags such as "--no-pacing" take no value; every other option takes the next argument, even
    // one with spaces or one that starts with a digit.
    ASSERT_TRUE(ParseProgramOptions({"--no-pacing",     "--link",
                                     "/tmp/u",          "--modem",
                                     "--version",       "REV 07.503.060",
                                     "--flash",         "M45PE16",
                                     "--set",           "object=0123",
                                     "--set",           "GAPN=a=b",
                                     "--supply",        "04B0,,04C4",
                                     "--history",       "70000",
                                     "--delay",         "25",
                                     "--cut",           "0",
                                     "--refuse",        "erase",
                                     "--late",          "object",
                                     "--vanish",        "periodgsm",
                                     "--silent-after",  "6",
                                     "--late-by",       "3300",
                                     "--repeat-after",  "0",
                                     "--dial-result",   "NO CARRIER",
                                     "--hangup-after",  "3",
                                     "--refuse-hangup", "--setter-ok"},
                                    o, error))
        << error;
    EXPECT_FALSE(o.Line.Pacing);
    EXPECT_EQ(o.Line.Link, "/tmp/u");
    EXPECT_TRUE(o.Line.Modem);
    // Values keep the order they came in: "--version" is stored under "v", a "typepan" of "00"
    // follows though no option here names it, and "--set" splits at the first '=', so "GAPN=a=b"
    // keeps "a=b".
    const std::vector<std::pair<std::string, std::string>> values = {
        {"v", "REV 07.503.060"}, {"typepan", "00"}, {"object", "0123"}, {"GAPN", "a=b"}};
    EXPECT_EQ(o.Values, values);
    // The empty item between the two commas is dropped.
    EXPECT_EQ(o.Supply, (std::vector<std::string>{"04B0", "04C4"}));
    EXPECT_EQ(o.HistoryRecords, 70000);
    // Build 060 of 07.503 is below 070, where the newer layout starts, as the last test shows.
    EXPECT_FALSE(o.NewerRecordLayout); // build 60 stores the older layout
    EXPECT_EQ(o.Faults.DelayMs, 25);
    EXPECT_EQ(o.Faults.CutAfter, 0);
    EXPECT_EQ(o.Faults.RefuseKeyword, "erase");
    EXPECT_EQ(o.Faults.LateKeyword, "object");
    EXPECT_EQ(o.Faults.VanishKeyword, "periodgsm");
    EXPECT_EQ(o.Faults.SilentAfter, 6);
    EXPECT_EQ(o.Faults.LateMs, 3300);
    EXPECT_EQ(o.Faults.RepeatMs, 0);
    EXPECT_EQ(o.Modem.DialResult, "NO CARRIER");
    EXPECT_EQ(o.Modem.HangUpAfterLines, 3);
    EXPECT_TRUE(o.Modem.RefuseHangUp);
    // "--setter-ok" turns this switch off.
    EXPECT_FALSE(o.Shape.SetterEchoesValue);
    EXPECT_FALSE(o.Help);
}

TEST(ProgramOptions, DefaultsServeAnEmptyRingInTheNewerLayout) {
    TProgramOptions o;
    std::string error;
    ASSERT_TRUE(ParseProgramOptions({}, o, error));
    // With no options the ring is empty, and the newer layout, pacing and a PoweredUpMs of -1 are
    // the defaults.
    EXPECT_EQ(o.HistoryRecords, 0);
    EXPECT_TRUE(o.NewerRecordLayout);
    EXPECT_TRUE(o.Line.Pacing);
    EXPECT_EQ(o.PoweredUpMs, -1);
    // The same object is parsed again; "-h" is the short help flag.
    ASSERT_TRUE(ParseProgramOptions({"-h"}, o, error));
    EXPECT_TRUE(o.Help);
}

TEST(ProgramOptions, RefusesWhatItCannotServe) {
    struct Case {
        Args args;
        std::string error;
    };
    // Each message must match exactly. History takes 0 to 655040 and times 0 to 100000000; a
    // number too large for any integer gets the same range message, and empty items in lists are
    // refused.
    for (const Case& c : {
             Case{{"--bogus"}, "unknown option --bogus (see --help)"},
             Case{{"--history"}, "--history needs a value"},
             Case{{"--history", "-1"},
                  "--history needs a whole number from 0 to 655040, not \"-1\""},
             Case{{"--history", "655041"},
                  "--history needs a whole number from 0 to 655040, not \"655041\""},
             Case{{"--history", "12x"},
                  "--history needs a whole number from 0 to 655040, not \"12x\""},
             Case{{"--delay", ""}, "--delay needs a whole number from 0 to 100000000, not \"\""},
             Case{{"--delay", "99999999999999999999"},
                  "--delay needs a whole number from 0 to 100000000, not \"99999999999999999999\""},
             Case{{"--flash", "W25"}, "--flash is AT45DB161D or M45PE16"},
             Case{{"--set", "=5"}, "--set needs KEY=VALUE"},
             Case{{"--set", "object"}, "--set needs KEY=VALUE"},
             Case{{"--boot-times", "1,2,3"},
                  "--boot-times needs four or five whole numbers: "
                  "ENTER,ERASE,BLOCK,RESTART[,END]"},
             Case{{"--boot-times", "1,2,3,4,5,6"},
                  "--boot-times needs four or five whole "
                  "numbers: ENTER,ERASE,BLOCK,RESTART[,END]"},
             Case{{"--boot-times", "1,2,,4"},
                  "--boot-times needs four or five whole numbers: "
                  "ENTER,ERASE,BLOCK,RESTART[,END]"},
             Case{{"--boot-error-block", "10"},
                  "--boot-error-block needs a block number of 4 hex digits"},
             Case{{"--boot-error-block", "00G0"},
                  "--boot-error-block needs a block number of 4 hex digits"},
             Case{{"--boot-power-cut", "x"},
                  "--boot-power-cut needs a whole number from 0 to 100000000, not \"x\""},
             Case{{"--boot-times"}, "--boot-times needs a value"},
             Case{{"--gps-no-almanac", "0"},
                  "--gps-no-almanac needs satellite numbers from 1 to 32, as 7 or 7,9"},
             Case{{"--gps-no-almanac", "7,33"},
                  "--gps-no-almanac needs satellite numbers from 1 to 32, as 7 or 7,9"},
             Case{{"--gps-no-almanac", "7,"},
                  "--gps-no-almanac needs satellite numbers from 1 to 32, as 7 or 7,9"},
             Case{{"--record-noise", "65504"},
                  "--record-noise needs history record indexes from 0 to 65503, as 20 or 20,25"},
             Case{{"--record-cut", "20,x"},
                  "--record-cut needs history record indexes from 0 to 65503, as 20 or 20,25"},
             Case{{"--gps-ephemeris", "33"},
                  "--gps-ephemeris needs a whole number from 0 to 32, not \"33\""},
         }) {
        // A fresh object for each case, so no value from an earlier case can mask a refusal.
        TProgramOptions o;
        std::string error;
        // The first argument names the failing case in the test output.
        EXPECT_FALSE(ParseProgramOptions(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

TEST(ProgramOptions, ReadsTheGpsReceiverSwitches) {
    TProgramOptions o;
    std::string error;
    ASSERT_TRUE(ParseProgramOptions({}, o, error));
    // Unset: no satellites lacking an almanac, -1 for the ephemeris option and no almanac loss.
    EXPECT_TRUE(o.GpsNoAlmanac.empty());
    EXPECT_EQ(o.GpsEphemeris, -1);
    EXPECT_FALSE(o.GpsLoseAlmanac);
    ASSERT_TRUE(ParseProgramOptions(
        {"--gps-no-almanac", "7,32", "--gps-ephemeris", "32", "--gps-lose-almanac"}, o, error))
        << error;
    // 32 is accepted as the upper bound of both ranges.
    EXPECT_EQ(o.GpsNoAlmanac, (std::vector<int>{7, 32}));
    EXPECT_EQ(o.GpsEphemeris, 32);
    EXPECT_TRUE(o.GpsLoseAlmanac);
}

TEST(ProgramOptions, ReadsTheDamagedHistoryRecords) {
    TProgramOptions o;
    std::string error;
    ASSERT_TRUE(
        ParseProgramOptions({"--record-noise", "20,65503", "--record-cut", "0", "--index-noise",
                             "5", "--index-cut", "6", "--mark-lost", "7", "--read-cut", "16"},
                            o, error))
        << error;
    using D = THistoryRing::TDamage;
    // Each damage option maps to its own TDamage kind, and a comma list expands to one pair per
    // index, all in the order the options came.
    EXPECT_EQ(o.DamagedRecords, (std::vector<std::pair<int, D>>{{20, D::NotHex},
                                                                {65503, D::NotHex},
                                                                {0, D::Lost},
                                                                {5, D::IndexNotHex},
                                                                {6, D::IndexLost},
                                                                {7, D::MarkLost}}));
    // "--read-cut" sets a count, not a damaged record.
    EXPECT_EQ(o.HistoryReadCut, 16);
}

TEST(ProgramOptions, ReadsTheNoiseAroundTheUnitsWords) {
    TProgramOptions o;
    std::string error;
    ASSERT_TRUE(ParseProgramOptions(
        {"--ok-as", "AOK", "--ok-as-for", "CABLE CONNECT", "--name-noise", "A"}, o, error))
        << error;
    EXPECT_EQ(o.Faults.OkAs, "AOK");
    EXPECT_EQ(o.Faults.OkAsKeyword, "CABLE CONNECT");
    EXPECT_EQ(o.Faults.NameNoise, "A");
}

TEST(ProgramOptions, ReadsTheBootloaderSwitches) {
    TProgramOptions o;
    std::string error;
    ASSERT_TRUE(ParseProgramOptions({"--pace-input", "--boot-times", "100,2500,40,3000",
                                     "--boot-silent", "--boot-erase-error", "--boot-error-block",
                                     "00A8", "--boot-power-cut", "12", "--boot-power-back", "9000",
                                     "--boot-start", "--updated-version", "REV 07.503.091"},
                                    o, error))
        << error;
    EXPECT_TRUE(o.Line.PaceInput);
    EXPECT_EQ(o.BootTimes.EnterMs, 100);
    EXPECT_EQ(o.BootTimes.EraseMs, 2500);
    EXPECT_EQ(o.BootTimes.BlockMs, 40);
    EXPECT_EQ(o.BootTimes.RestartMs, 3000);
    // Four numbers leave EndMs at 0; a fifth sets it, as withEnd shows.
    EXPECT_EQ(o.BootTimes.EndMs, 0);
    TProgramOptions withEnd;
    ASSERT_TRUE(ParseProgramOptions({"--boot-times", "0,0,50,0,4000"}, withEnd, error)) << error;
    EXPECT_EQ(withEnd.BootTimes.BlockMs, 50);
    EXPECT_EQ(withEnd.BootTimes.EndMs, 4000);
    // "--boot-silent" maps to NoAnswer.
    EXPECT_TRUE(o.Boot.NoAnswer);
    EXPECT_TRUE(o.Boot.EraseError);
    // The four hex digits "00A8" read as block 0xA8.
    EXPECT_EQ(o.Boot.ErrorBlock, 0xA8);
    EXPECT_EQ(o.Boot.PowerCutAfter, 12);
    EXPECT_EQ(o.Boot.PowerBackMs, 9000);
    EXPECT_TRUE(o.BootStart);
    EXPECT_EQ(o.VersionAfterUpdate, "REV 07.503.091");
}

TEST(ProgramOptions, RecordLayoutFollowsTheFirmwareVersion) {
    struct Case {
        std::string version;
        bool newer;
    };
    // Going by these cases, within 07 a 503 build of 070 or more, or any higher middle number,
    // gives the newer layout and 502 the older; a suffix after the build is ignored, and a string
    // that doesn't parse falls back to the newer layout.
    for (const Case& c :
         {Case{"REV 07.503.090", true}, Case{"REV 07.503.070", true}, Case{"REV 07.503.069", false},
          Case{"REV 07.503.088_p", true}, Case{"REV 07.502.099", false},
          Case{"REV 07.504.001", true}, Case{"no version", true}, Case{"REV 07.503", true}}) {
        EXPECT_EQ(VersionHasNewerRecordLayout(c.version), c.newer) << c.version;
    }
}

} // namespace
