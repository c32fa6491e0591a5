
#include "tests/device/HistoryGpsLink/LinkFixture.h"

#include "device/DeviceError.h"
#include "device/HistoryCache.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// What the simulated unit holds for records First.., in ring order.
Lines RingLines(THistoryGpsLink& link, int First, int Count) {
    Lines lines;
    link.Ring([&](THistoryRing& ring) {
        for (int i = 0; i < Count; ++i) {
            const int index = (First + i) % THistoryRing::RingSize;
            lines.push_back(THistoryRecord::Line(index, ring.Record(index)));
        }
    });
    return lines;
}

TEST(DevQuorvanHistoryLink, ReadAcrossTheWrapPointOfAFullRing) {
    THistoryGpsLink link;
    link.Ring([](THistoryRing& ring) { ring.Fill(2LL * THistoryRing::RingSize + 12); });

    TStringList list;
    ASSERT_TRUE(link.Dev().ReadHistory(65490, 32, list));
    EXPECT_EQ(link.ReadLines(), (Lines{"+readFFD2FFDF", "+read00000011"}));
    EXPECT_EQ(list.ToVector(), RingLines(link, 65490, 32));
    EXPECT_EQ(list.NameValueSeparator(), '>');
    EXPECT_EQ(list.Names(14), "0000");

    // Paging back and forth costs nothing once read.
    link.Sim().ClearRecords();
    ASSERT_TRUE(link.Dev().ReadHistory(65490, 32, list));
    ASSERT_TRUE(link.Dev().ReadHistory(0, 10, list));
    EXPECT_TRUE(link.Sim().UnitLines().empty());
    EXPECT_EQ(list.ToVector(), RingLines(link, 0, 10));

    // The last index alone does not wrap.
    ASSERT_TRUE(link.Dev().ReadHistory(65503, 1, list));
    EXPECT_TRUE(link.ReadLines().empty()); // cached already
    link.Dev().ForgetHistoryRecord(65503);
    ASSERT_TRUE(link.Dev().ReadHistory(65503, 1, list));
    EXPECT_EQ(link.ReadLines(), Lines{"+readFFDFFFDF"});
}

// A page of 32 records at the line's real rate (about a second of reply).
TEST(DevQuorvanHistoryLink, PageAtTheLineRate) {
    THistoryGpsLink link;
    link.Sim().SetPacing(true);
    link.Ring([](THistoryRing& ring) { ring.Fill(100); });
    TStringList list;
    ASSERT_TRUE(link.Dev().ReadHistory(64, 32, list));
    EXPECT_EQ(link.ReadLines(), Lines{"+read0040005F"});
    EXPECT_EQ(list.ToVector(), RingLines(link, 64, 32));
}

TEST(DevQuorvanHistoryLink, MissingRunsAroundCachedRecords) {
    THistoryGpsLink link;
    link.Ring([](THistoryRing& ring) { ring.Fill(50); });
    TStringList list;
    ASSERT_TRUE(link.Dev().ReadHistoryRange(5, 5, list));
    ASSERT_TRUE(link.Dev().ReadHistoryRange(8, 8, list));
    std::string line;
    EXPECT_TRUE(link.Dev().FindCachedRecord(8, line));
    EXPECT_FALSE(link.Dev().FindCachedRecord(7, line));
    link.Sim().ClearRecords();

    ASSERT_TRUE(link.Dev().ReadHistory(4, 6, list));
    EXPECT_EQ(link.ReadLines(), (Lines{"+read00040004", "+read00060007", "+read00090009"}));
    EXPECT_EQ(list.ToVector(), RingLines(link, 4, 6));
}

TEST(DevQuorvanHistoryLink, RecordWithLineNoiseIsShownButFetchedAgain) {
    THistoryGpsLink link;
    link.Ring([](THistoryRing& ring) {
        ring.Fill(40);
        ring.CorruptOnce(33);
    });
    TStringList list;
    ASSERT_TRUE(link.Dev().ReadHistory(32, 4, list));
    int index = 0;
    std::string_view record;
    const std::string noisy = list[1];
    ASSERT_TRUE(THistoryRecord::ParseLine(noisy, index, record));
    EXPECT_FALSE(TDevQuorvan::CheckHistoryChecksum(index, std::string(record)));

    link.Sim().ClearRecords();
    ASSERT_TRUE(link.Dev().ReadHistory(32, 4, list));
    EXPECT_EQ(link.ReadLines(), Lines{"+read00210021"});
    EXPECT_EQ(list.ToVector(), RingLines(link, 32, 4));
}

// A reply to an earlier request that comes while a range is read is set aside, as on the settings
// path: the late "point" of the pointer read (its retry's copy), and the late reply of an earlier
// range. The range's own records, which come after it, are the read's reply.
TEST(DevQuorvanHistoryLink, ALateReplyOfAnEarlierRequestIsNeverARecord) {
    for (TLinkKind kind : {lkCable, lkModem}) {
        SCOPED_TRACE(kind == lkCable ? "cable" : "modem");
        THistoryGpsLink link(kind == lkModem);
        link.Ring([](THistoryRing& ring) { ring.Fill(100); });
        const int limit = kind == lkCable ? 3000 : 4500;
        // Every reply takes a second; "point" comes 0.3 s past its limit (answering the retry)
        // and again 0.6 s later, while the range waits for its own records.
        TUnitFaults faults;
        faults.DelayMs = 1000;
        faults.LateKeyword = "point";
        faults.LateMs = limit + 300 - faults.DelayMs;
        faults.RepeatMs = 600;
        link.Sim().SetFaults(faults);
        int32_t point = -1;
        ASSERT_TRUE(link.Dev().GetPointCount(point));
        ASSERT_EQ(point, 100);
        TStringList list;
        EXPECT_TRUE(link.Dev().ReadHistory(68, 32, list)) << link.Sim().WireDump();
        EXPECT_EQ(list.ToVector(), RingLines(link, 68, 32)) << link.Sim().WireDump();
        EXPECT_TRUE(link.Log().Has("Пропущен ответ на другой запрос: point>0064"));

        // A range read answered past its limit: its late copy comes while the next range waits.
        faults = TUnitFaults{};
        faults.LateKeyword = "read";
        faults.LateMs = 2500 + 300;
        faults.RepeatMs = 600;
        link.Sim().SetFaults(faults);
        ASSERT_TRUE(link.Dev().ReadHistoryRange(10, 11, list));
        ASSERT_EQ(list.ToVector(), RingLines(link, 10, 2));
        link.Sim().SetFaults(TUnitFaults{});
        EXPECT_TRUE(link.Dev().ReadHistoryRange(20, 21, list)) << link.Sim().WireDump();
        EXPECT_EQ(list.ToVector(), RingLines(link, 20, 2)) << link.Sim().WireDump();
        std::string line;
        EXPECT_FALSE(link.Dev().FindCachedRecord(12, line));
    }
}

// A reply that holds no line of the range (another keyword's value, a record of another range,
// text, a bare "OK") is a failed try: the next try is made, and a read whose tries all end so
// fails with nothing listed or kept. A reply holding only a damaged record of the range is the
// unit's answer: listed as it came after one try, kept nowhere.
TEST(DevQuorvanHistoryLink, AReplyWithoutALineOfTheRangeIsAFailedTry) {
    THistoryGpsLink link;
    link.Ring([](THistoryRing& ring) { ring.Fill(100); });
    const std::string record16 = RingLines(link, 16, 1)[0];
    const struct Case {
        const char* name;
        std::string reply;
    } cases[] = {
        {"another keyword's value", "point>0064\r\nOK\r\n"},
        {"a record of another range", record16 + "\r\nOK\r\n"},
        {"text", "ready\r\nOK\r\n"},
        {"no record at all", "OK\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.Dev().Cache().Clear();
        link.Sim().ClearRecords();
        link.Sim().ScriptReply(c.reply);
        TStringList list;
        EXPECT_TRUE(link.Dev().ReadHistoryRange(32, 33, list));
        EXPECT_EQ(list.ToVector(), RingLines(link, 32, 2));
        EXPECT_EQ(link.ReadLines(), (Lines{"+read00200021", "+read00200021"}));
    }

    link.Dev().Cache().Clear();
    link.Sim().ClearRecords();
    for (const Case& c : cases)
        if (c.reply != "OK\r\n")
            link.Sim().ScriptReply(c.reply);
    TStringList list;
    EXPECT_FALSE(link.Dev().ReadHistory(32, 2, list));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(link.Dev().Cache().Count(), 0u);
    EXPECT_EQ(link.ReadLines().size(), 3u);

    const std::string damaged = "0020>" + RingLines(link, 32, 1)[0].substr(5, 40);
    link.Sim().ClearRecords();
    link.Sim().ScriptReply(damaged + "\r\nOK\r\n");
    EXPECT_TRUE(link.Dev().ReadHistoryRange(32, 33, list));
    EXPECT_EQ(list.ToVector(), Lines{damaged});
    EXPECT_EQ(link.ReadLines(), Lines{"+read00200021"});
    EXPECT_EQ(link.Dev().Cache().Count(), 0u);
}

// Records damaged on the way (a character that is no hexadecimal digit, a character lost) are
// the unit's all the same: each is listed as it came, in its place, and kept nowhere, so the next
// read asks those two again while the sound records around them cost nothing.
TEST(DevQuorvanHistoryLink, ADamagedRecordIsListedAsItCameAndAskedAgain) {
    for (TLinkKind kind : {lkCable, lkModem}) {
        SCOPED_TRACE(kind == lkCable ? "cable" : "modem");
        THistoryGpsLink link(kind == lkModem);
        std::string sound20, sound25, replaced, shortened;
        link.Ring([&](THistoryRing& ring) {
            ring.Fill(50);
            sound20 = ring.Record(20);
            sound25 = ring.Record(25);
            replaced = sound20;
            replaced[40] = '#';
            shortened = sound25;
            shortened.erase(30, 1);
            ring.SetRecord(20, replaced);
            ring.SetRecord(25, shortened);
        });
        TStringList list;
        ASSERT_TRUE(link.Dev().ReadHistory(18, 32, list)) << link.Sim().WireDump();
        EXPECT_EQ(link.ReadLines(), Lines{"+read00120031"});
        ASSERT_EQ(list.Count(), 32);
        EXPECT_EQ(list.ToVector(), RingLines(link, 18, 32));
        EXPECT_EQ(list[2], "0014>" + replaced);
        EXPECT_EQ(list[7], "0019>" + shortened);
        std::string line;
        EXPECT_FALSE(link.Dev().FindCachedRecord(20, line));
        EXPECT_FALSE(link.Dev().FindCachedRecord(25, line));
        EXPECT_EQ(link.Dev().Cache().Count(), 30u);

        link.Ring([&](THistoryRing& ring) {
            ring.SetRecord(20, sound20);
            ring.SetRecord(25, sound25);
        });
        link.Sim().ClearRecords();
        ASSERT_TRUE(link.Dev().ReadHistory(18, 32, list));
        EXPECT_EQ(link.ReadLines(), (Lines{"+read00140014", "+read00190019"}));
        EXPECT_EQ(list.ToVector(), RingLines(link, 18, 32));
        EXPECT_EQ(link.Dev().Cache().Count(), 32u);
    }
}

// Line noise on a record's index ("00#4>", "019>", the ">" lost) leaves the line one the unit sent
// for the range: it is listed as it came, in its place, nothing is set aside, and the "OK" after
// it ends the read at once, also when it is the block's last line (before, the line was set aside,
// its record had no row, and as the last line it took the "OK" with it, so that the read waited
// out its try and asked the block again). The next read asks those records alone.
TEST(DevQuorvanHistoryLink, ALineWithANoisyIndexIsListedAndItsRecordAskedAgain) {
    THistoryGpsLink link;
    using D = THistoryRing::TDamage;
    link.Ring([](THistoryRing& ring) {
        ring.Fill(50);
        ring.DamageOnce(20, D::IndexNotHex);
        ring.DamageOnce(25, D::IndexLost);
        ring.DamageOnce(49, D::MarkLost);
    });
    Lines expected = RingLines(link, 18, 32);
    expected[2] = THistoryRing::Damaged(expected[2], D::IndexNotHex);
    expected[7] = THistoryRing::Damaged(expected[7], D::IndexLost);
    expected[31] = THistoryRing::Damaged(expected[31], D::MarkLost);
    TStringList list;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(link.Dev().ReadHistory(18, 32, list)) << link.Sim().WireDump();
    // One try: the block's limit is 32 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(list.ToVector(), expected);
    EXPECT_EQ(link.ReadLines(), Lines{"+read00120031"});
    EXPECT_FALSE(link.Log().Has("Пропущен ответ"));
    EXPECT_TRUE(THistoryCache::MissingRuns(18, 32, list.ToVector()).empty());

    link.Sim().ClearRecords();
    ASSERT_TRUE(link.Dev().ReadHistory(18, 32, list));
    EXPECT_EQ(link.ReadLines(), (Lines{"+read00140014", "+read00190019", "+read00310031"}));
    EXPECT_EQ(list.ToVector(), RingLines(link, 18, 32));
}

// A unit whose replies break off half way through the block: every try brings the first records
// and no "OK", and the cable takes the last try's; the records that did not come are missing from
// the list (MissingRuns names them) and kept nowhere, so the next read asks for them alone.
TEST(DevQuorvanHistoryLink, ARangeCutShortListsWhatCameAndAsksTheRestAgain) {
    THistoryGpsLink link;
    link.Ring([](THistoryRing& ring) {
        ring.Fill(8);
        ring.SetReadCut(2);
    });
    TStringList list;
    ASSERT_TRUE(link.Dev().ReadHistory(0, 4, list)) << link.Sim().WireDump();
    EXPECT_EQ(link.ReadLines(), (Lines{"+read00000003", "+read00000003", "+read00000003"}));
    EXPECT_EQ(list.ToVector(), RingLines(link, 0, 2));
    EXPECT_EQ(THistoryCache::MissingRuns(0, 4, list.ToVector()),
              (std::vector<std::pair<int, int>>{{2, 3}}));

    link.Ring([](THistoryRing& ring) { ring.SetReadCut(0); });
    link.Sim().ClearRecords();
    ASSERT_TRUE(link.Dev().ReadHistory(0, 4, list));
    EXPECT_EQ(link.ReadLines(), Lines{"+read00020003"});
    EXPECT_EQ(list.ToVector(), RingLines(link, 0, 4));
}

TEST(DevQuorvanHistoryLink, EraseClearsTheCache) {
    THistoryGpsLink link;
    link.Ring([](THistoryRing& ring) { ring.Fill(10); });
    TStringList list;
    ASSERT_TRUE(link.Dev().ReadHistory(0, 10, list));
    link.Sim().ClearRecords();

    ASSERT_TRUE(link.Dev().EraseHistory());
    EXPECT_EQ(link.Sim().UnitLines(), Lines{"+erase"});
    ASSERT_TRUE(link.Dev().ReadHistory(0, 10, list));
    EXPECT_EQ(link.ReadLines(), Lines{"+read00000009"});
    EXPECT_TRUE(THistoryRecord::IsEmpty(list.ValueFromIndex(0)));
}

TEST(DevQuorvanHistoryLink, RefusedEraseKeepsTheCacheAndTheRecords) {
    for (bool modem : {false, true}) {
        THistoryGpsLink link(modem);
        link.Ring([](THistoryRing& ring) { ring.Fill(10); });
        TStringList list;
        ASSERT_TRUE(link.Dev().ReadHistory(0, 10, list));
        link.Sim().ClearRecords();
        TUnitFaults faults;
        faults.RefuseKeyword = "erase";
        faults.DelayMs = 120; // after the modem worker's first look, as the unit answers
        link.Sim().SetFaults(faults);

        EXPECT_FALSE(link.Dev().EraseHistory());
        EXPECT_EQ(link.Sim().UnitLines(), (Lines{"+erase", "+erase", "+erase"}));
        std::string line;
        EXPECT_TRUE(link.Dev().FindCachedRecord(9, line));
        int erases = -1;
        link.Ring([&](THistoryRing& ring) { erases = ring.Erases(); });
        EXPECT_EQ(erases, 0);
    }
}

// The cable is pulled while a page of 32 records comes in: the read ends with the port's error
// at once instead of waiting out its 32 s.
TEST(DevQuorvanHistoryLink, UnpluggedMidReplyEndsTheReadAtOnce) {
    for (bool modem : {false, true}) {
        THistoryGpsLink link(modem);
        link.Sim().SetPacing(true);
        link.Ring([](THistoryRing& ring) { ring.Fill(100); });
        std::thread unplug([&] {
            link.Sim().WaitToPc("0042>", 10'000);
            link.Sim().Stop();
        });
        TStringList list;
        const auto start = std::chrono::steady_clock::now();
        try {
            link.Dev().ReadHistoryRange(64, 95, list);
            ADD_FAILURE() << "the read went on after the unplug";
        } catch (const EDeviceError& e) {
            EXPECT_EQ(e.ErrorCode, DEVICE_READFAILED);
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        unplug.join();
        EXPECT_LT(ms, 5000) << (modem ? "modem" : "cable");
    }
}

TEST(DevQuorvanHistoryLink, WritePointerAndUnsentPointer) {
    THistoryGpsLink link;
    link.Ring([](THistoryRing& ring) { ring.Fill(THistoryRing::RingSize + 0x1234); });
    int32_t point = -1;
    ASSERT_TRUE(link.Dev().GetPointCount(point));
    EXPECT_EQ(point, 0x1234);
    ASSERT_TRUE(link.Dev().SetNsPoint("01A0"));
    link.Ring([](THistoryRing& ring) { EXPECT_EQ(ring.Unsent(), 0x01A0); });
    std::string unsent;
    ASSERT_TRUE(link.Dev().GetNsPoint(unsent));
    EXPECT_EQ(unsent, "01A0");
}

// The records the simulator encodes decode to the points it encoded, in both layouts.
TEST(DevQuorvanHistoryLink, DecodedRecordsMatchTheUnitsTrack) {
    struct Case {
        bool newer;
        int build;
    };
    for (const Case c : {Case{true, 90}, Case{false, 69}}) {
        THistoryGpsLink link;
        link.Ring([&](THistoryRing& ring) {
            ring.SetNewerLayout(c.newer);
            ring.Fill(20);
        });
        TStringList list;
        ASSERT_TRUE(link.Dev().ReadHistory(0, 20, list));
        ASSERT_EQ(list.Count(), 20);
        for (int i = 0; i < list.Count(); ++i) {
            const THistoryRing::TPoint p = THistoryRing::PointOf(i);
            const std::string record = list.ValueFromIndex(i);
            ASSERT_TRUE(TDevQuorvan::CheckHistoryChecksum(i, record)) << i;
            THistoryFields f;
            ASSERT_TRUE(TDevQuorvan::DecodeHistoryRecord(record, 503, c.build, f)) << i;
            EXPECT_DOUBLE_EQ(f.Latitude, p.Latitude / 100000.0) << i;
            EXPECT_DOUBLE_EQ(f.Longitude, p.Longitude / 100000.0) << i;
            EXPECT_EQ(f.Supply, p.Supply) << i;
            EXPECT_EQ(f.LayoutByteText, std::to_string(p.Signal)) << i;
            EXPECT_EQ(f.ByteText, std::to_string(p.Satellites)) << i;
            EXPECT_EQ(f.RecordType, p.Type) << i;
            EXPECT_NEAR(f.Speed, p.Speed / 1000.0 * 1.852, 1e-9) << i;
            int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
            DecodeDateTime(f.DateTime, year, month, day, hour, minute, second, ms);
            EXPECT_EQ(year % 100, p.Year) << i;
            EXPECT_EQ(month, p.Month) << i;
            EXPECT_EQ(day, p.Day) << i;
            EXPECT_EQ(hour * 3600 + minute * 60 + second, p.Hour * 3600 + p.Minute * 60 + p.Second)
                << i;
        }
    }
}

} // namespace
