#include "device/GpsAidingFile.h"
#include "device/GpsFrame.h"

#include "tests/device/HistoryGpsLink/LinkFixture.h"
#include "tests/support/FileSizeLimit.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TBytes = TGpsReceiverModel::TBytes;

constexpr TDateTime kSunday10s = 29226.0 + 2390 * 7 + 10.0 / 86400; // week 2390, 00:00:10 UTC

class TTempDir {
public:
    TTempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("q4-gps-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path_);
    }
    ~TTempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Raw(const TBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The position in the PC's traffic of each marker, which must appear in this order.
void ExpectOrder(const std::string& sent, const std::vector<std::string>& markers) {
    size_t from = 0;
    for (const auto& m : markers) {
        const size_t at = sent.find(m, from);
        ASSERT_NE(at, std::string::npos)
            << TGpsFrame::HexText(reinterpret_cast<const uint8_t*>(m.data()), m.size());
        from = at + m.size();
    }
}

// When the PC's byte at Offset of everything it sent reached the unit.
TWireLog::TClock::time_point SentAt(const std::vector<TWireLog::TEntry>& Wire, size_t Offset) {
    size_t end = 0;
    TWireLog::TClock::time_point last{};
    for (const auto& e : Wire) {
        if (e.Direction == TWireLog::wdFromPc) {
            end += e.Bytes.size();
            last = e.Time;
            if (Offset < end) {
                break;
            }
        }
    }
    return last;
}

// How often `part` stands in `text`.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

double Ms(TWireLog::TClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Milliseconds between the PC's last byte of First and its first byte of Next (the first of each
// after the previous marker): how long the PC listened after sending First.
double ListenedMs(const std::vector<TWireLog::TEntry>& Wire, const std::string& First,
                  const std::string& Next) {
    std::string sent;
    for (const auto& e : Wire) {
        if (e.Direction == TWireLog::wdFromPc) {
            sent += e.Bytes;
        }
    }
    const size_t first = sent.find(First);
    const size_t next = first == std::string::npos ? first : sent.find(Next, first + First.size());
    if (next == std::string::npos) {
        return -1;
    }
    return Ms(SentAt(Wire, next) - SentAt(Wire, first + First.size() - 1));
}

const std::string kOn = "GPSACCESS_ON\r";
const std::string kBinary = "$PSRF100,0,9600,8,0,0*0D\r";
const std::string kOff = "GPSACCESS_OFF\r";
const std::string kPollClock = Raw(TGpsFrame::PollClockStatus());
const std::string kPollAlmanac = Raw(TGpsFrame::PollAlmanac());
const std::string kPollEphemeris = Raw(TGpsFrame::PollEphemeris());
const std::string kToNmea = Raw(TGpsFrame::SwitchToNmea());
// The heads of the set-almanac, set-ephemeris and initialisation frames.
const std::string kSetAlmanac = Raw({0xA0, 0xA2, 0x03, 0x81, 0x82});
const std::string kSetEphemeris = Raw({0xA0, 0xA2, 0x00, 0x5B, 0x95});
const std::string kInit = Raw({0xA0, 0xA2, 0x00, 0x19, 0x80});

// Reads a receiver's data into a file and writes the file into a receiver that lost its data: the
// receiver ends up with the same almanac and is given the same ephemeris, in satellite order.
TEST(DevQuorvanGpsLink, SaveAndLoadRoundTrip) {
    TTempDir dir;
    const std::string file = dir.File("aiding.txt");
    THistoryGpsLink link;
    std::vector<TBytes> almanac(32);
    std::vector<TBytes> ephemeris;
    link.Gps([&](TGpsReceiverModel& gps) {
        gps.SetClock(2390, 12345678, 95000);
        // End-marker bytes inside the data must not cut a frame short.
        TBytes sv3 = gps.Almanac(3);
        sv3[6] = 0xB0;
        sv3[7] = 0xB3;
        gps.SetAlmanac(3, sv3);
        TBytes e13 = gps.Ephemeris(13);
        e13[40] = 0xB0;
        e13[41] = 0xB3;
        gps.SetEphemeris(13, e13);
        gps.SetChatter(true);
        for (int sv = 1; sv <= 32; ++sv) {
            almanac[sv - 1] = gps.Almanac(sv);
            if (!gps.Ephemeris(sv).empty()) {
                ephemeris.push_back(gps.Ephemeris(sv));
            }
        }
    });

    ASSERT_TRUE(TGpsAidingFile::Save(link.Dev(), file));
    ExpectOrder(link.Sim().FromPc(),
                {kOn, kBinary, kPollClock, kPollAlmanac, kPollEphemeris, kToNmea, kOff});
    // Each poll is followed by its listening window: clock 3 s, almanac 3 s, ephemeris 9 s.
    const auto saveWire = link.Sim().Wire();
    EXPECT_GE(ListenedMs(saveWire, kPollClock, kPollAlmanac), 2950);
    EXPECT_GE(ListenedMs(saveWire, kPollAlmanac, kPollEphemeris), 2950);
    EXPECT_GE(ListenedMs(saveWire, kPollEphemeris, kToNmea), 8950);
    TStringList lines;
    lines.LoadFromFile(file);
    ASSERT_EQ(lines.Count(), 34 + static_cast<int>(ephemeris.size()));
    EXPECT_EQ(lines[0], "00 BC 61 4E 09 56");
    EXPECT_EQ(lines[1], "00 01 73 18");
    EXPECT_EQ(lines[4].substr(0, 17), "A0 A2 00 1E 0E 03");
    EXPECT_EQ(lines[4].size(), 38u * 3 - 1);
    EXPECT_EQ(lines[34].substr(0, 17), "A0 A2 00 5C 0F 02");
    EXPECT_NE(ReadFile(file).find("B0 B3\r\nA0 A2"), std::string::npos); // CR LF line ends
    link.Gps([](TGpsReceiverModel& gps) {
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
        gps.SetChatter(false);
        gps.ClearData();
    });

    link.Sim().ClearRecords();
    ASSERT_TRUE(TGpsAidingFile::Load(link.Dev(), file, kSunday10s));
    ExpectOrder(link.Sim().FromPc(),
                {kOn, kBinary, kSetAlmanac, kSetEphemeris, kInit, kToNmea, kOff});
    // Written frames are followed by half a second each.
    const auto loadWire = link.Sim().Wire();
    EXPECT_GE(ListenedMs(loadWire, kSetAlmanac, kSetEphemeris), 450);
    EXPECT_GE(ListenedMs(loadWire, kInit, kToNmea), 450);
    // The 905 bytes of the set-almanac frame go out 2 ms apart.
    const size_t almanacAt = link.Sim().FromPc().find(kSetAlmanac);
    ASSERT_NE(almanacAt, std::string::npos);
    EXPECT_GE(Ms(SentAt(loadWire, almanacAt + 904) - SentAt(loadWire, almanacAt)), 904 * 2 - 50);
    link.Gps([&](TGpsReceiverModel& gps) {
        EXPECT_EQ(gps.BadFrames(), 0);
        EXPECT_EQ(gps.AlmanacWrites(), 1);
        for (int sv = 1; sv <= 32; ++sv) {
            EXPECT_EQ(gps.Almanac(sv), almanac[sv - 1]) << sv;
        }
        EXPECT_EQ(gps.WrittenEphemeris(), ephemeris);
        // Fixed position, the file's drift, then time of week 1000 and week 2390 of the clock.
        const TBytes init = gps.InitData();
        ASSERT_EQ(init.size(), 25u);
        EXPECT_EQ(TBytes(init.begin() + 13, init.begin() + 23),
                  (TBytes{0x00, 0x01, 0x73, 0x18, 0x00, 0x00, 0x03, 0xE8, 0x09, 0x56}));
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });
}

// Without a clock reading the file's layout would shift: nothing is written and the save fails,
// but the receiver is put back to text and the pass-through closed.
TEST(DevQuorvanGpsLink, FailedClockReadWritesNoFile) {
    TTempDir dir;
    const std::string file = dir.File("aiding.txt");
    THistoryGpsLink link;
    link.Gps([](TGpsReceiverModel& gps) { gps.SetAnswerClock(false); });
    EXPECT_FALSE(TGpsAidingFile::Save(link.Dev(), file));
    EXPECT_FALSE(std::filesystem::exists(file));
    const std::string sent = link.Sim().FromPc();
    ExpectOrder(sent, {kOn, kBinary, kPollClock, kToNmea, kOff});
    EXPECT_EQ(sent.find(kPollAlmanac), std::string::npos);
    link.Gps([](TGpsReceiverModel& gps) {
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });
}

// A receiver without the almanac of satellite 7: the file is written with what was read (31
// almanac lines, so the later lines move up) and the save reports failure. Loading it into a
// receiver: line 8 then holds satellite 8, so no almanac is written; the ephemeris is taken from
// index 34 on as it stands (the first ephemeris frame, moved up to index 33, is not written); the
// receiver still gets its time, is switched back to text, and the pass-through is closed.
TEST(DevQuorvanGpsLink, MissingAlmanacSatellite) {
    TTempDir dir;
    const std::string file = dir.File("aiding.txt");
    THistoryGpsLink link;
    std::vector<TBytes> ephemeris;
    link.Gps([&](TGpsReceiverModel& gps) {
        gps.SetAlmanac(7, {});
        for (int sv = 1; sv <= 32; ++sv) {
            if (!gps.Ephemeris(sv).empty()) {
                ephemeris.push_back(gps.Ephemeris(sv));
            }
        }
    });
    TGpsSaveResult saved;
    TGpsAidingFile::Save(link.Dev(), file, saved);
    EXPECT_FALSE(saved.Ok());
    EXPECT_TRUE(saved.Saved);
    EXPECT_FALSE(saved.Almanac);
    EXPECT_EQ(saved.MissingAlmanac, std::vector<int>{7});
    EXPECT_EQ(saved.EphemerisFrames, static_cast<int>(ephemeris.size()));
    TStringList lines;
    lines.LoadFromFile(file);
    ASSERT_EQ(lines.Count(), 2 + 31 + static_cast<int>(ephemeris.size()));
    EXPECT_EQ(lines[8].substr(0, 17), "A0 A2 00 1E 0E 08");
    EXPECT_EQ(lines[33].substr(0, 14), "A0 A2 00 5C 0F");
    EXPECT_FALSE(link.Dev().GpsWriteAlmanac(lines));

    link.Gps([](TGpsReceiverModel& gps) { gps.ClearData(); });
    link.Sim().ClearRecords();
    const TGpsLoadResult result = TGpsAidingFile::LoadFile(link.Dev(), file, kSunday10s);
    EXPECT_FALSE(result.Problem);
    EXPECT_FALSE(result.Almanac);
    EXPECT_EQ(result.AlmanacGap.Line, 9);
    EXPECT_EQ(result.AlmanacGap.Satellite, 7);
    EXPECT_EQ(result.AlmanacGap.Found, 8);
    EXPECT_FALSE(result.AlmanacGap.Elsewhere);
    EXPECT_EQ(result.EphemerisInAlmanacLines, std::vector<int>{34});
    EXPECT_EQ(result.EphemerisSent, static_cast<int>(ephemeris.size()) - 1);
    EXPECT_TRUE(result.Ephemeris);
    EXPECT_TRUE(result.Initialised);
    EXPECT_TRUE(result.PassThroughClosed);
    ExpectOrder(link.Sim().FromPc(), {kOn, kBinary, kSetEphemeris, kInit, kToNmea, kOff});
    EXPECT_EQ(link.Sim().FromPc().find(kSetAlmanac), std::string::npos);
    link.Gps([&](TGpsReceiverModel& gps) {
        EXPECT_EQ(gps.BadFrames(), 0);
        EXPECT_EQ(gps.AlmanacWrites(), 0);
        EXPECT_EQ(gps.WrittenEphemeris(),
                  std::vector<TBytes>(ephemeris.begin() + 1, ephemeris.end()));
        EXPECT_EQ(gps.InitData().size(), 25u);
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });
}

// The file is written whole or not at all: a disk that takes only part of it leaves the old file
// as it was and no part of the new one; a folder that is not there gets no file. The read itself
// went through, and the receiver and the unit are put back as ever.
TEST(DevQuorvanGpsLink, AFileThatCannotBeWrittenLeavesNothingCut) {
    TTempDir dir;
    const std::string file = dir.File("aiding.txt");
    {
        std::ofstream old(file, std::ios::binary);
        old << "old";
    }
    THistoryGpsLink link;
    TGpsSaveResult result;
    {
        // A full disk, as far as this process goes: nothing beyond 4 KiB.
        const TFileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.Set());
        TGpsAidingFile::Save(link.Dev(), file, result);
    }
    EXPECT_TRUE(result.Clock);
    EXPECT_TRUE(result.Almanac);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(result.SaveError);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(ReadFile(file), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.File(""))) {
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "a temporary file was left";
    ExpectOrder(link.Sim().FromPc(),
                {kOn, kBinary, kPollClock, kPollAlmanac, kPollEphemeris, kToNmea, kOff});

    const std::string nowhere = dir.File("absent/aiding.txt");
    TGpsAidingFile::Save(link.Dev(), nowhere, result);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(result.SaveError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("absent")));
    link.Gps([](TGpsReceiverModel& gps) {
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });
}

// A stop raised by the request gate ends a transfer between two frames: nothing more is read or
// written, but the receiver is switched back to text and the pass-through closed, the result
// tells how far it got, and the stop reaches the caller.
TEST(DevQuorvanGpsLink, AStopBetweenFramesStillClosesThePassThrough) {
    struct EStop : std::runtime_error {
        EStop() : std::runtime_error("stopped") {}
    };
    TTempDir dir;
    THistoryGpsLink link;
    link.Gps([](TGpsReceiverModel& gps) { gps.SetEphemerisCount(8); });
    const std::string file = dir.File("aiding.txt");
    ASSERT_TRUE(TGpsAidingFile::Save(link.Dev(), file));
    // Gated requests: "GPSACCESS_ON", the binary switch, then the frames.
    int passed = 0;
    int stopAt = 0;
    link.Dev().SetRequestGate([&] {
        if (++passed == stopAt)
            throw EStop();
    });

    // A load stopped before its third ephemeris frame.
    link.Gps([](TGpsReceiverModel& gps) { gps.ClearData(); });
    link.Sim().ClearRecords();
    passed = 0;
    stopAt = 6; // on, binary, almanac, two ephemeris frames
    TGpsLoadResult load;
    EXPECT_THROW(TGpsAidingFile::LoadFile(link.Dev(), file, kSunday10s, load), EStop);
    EXPECT_TRUE(load.Almanac);
    EXPECT_EQ(load.EphemerisLines, 8);
    EXPECT_EQ(load.EphemerisSent, 2);
    EXPECT_FALSE(load.Initialised);
    EXPECT_TRUE(load.PassThroughOpened);
    EXPECT_TRUE(load.PassThroughClosed);
    ExpectOrder(link.Sim().FromPc(), {kOn, kBinary, kSetAlmanac, kSetEphemeris, kToNmea, kOff});
    EXPECT_EQ(link.Sim().FromPc().find(kInit), std::string::npos);
    link.Gps([](TGpsReceiverModel& gps) {
        EXPECT_EQ(gps.WrittenEphemeris().size(), 2u);
        EXPECT_TRUE(gps.InitData().empty());
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });

    // A save stopped before the ephemeris poll writes no file.
    link.Sim().ClearRecords();
    passed = 0;
    stopAt = 5; // on, binary, clock, almanac
    const std::string other = dir.File("other.txt");
    TGpsSaveResult save;
    EXPECT_THROW(TGpsAidingFile::Save(link.Dev(), other, save), EStop);
    EXPECT_TRUE(save.Clock);
    EXPECT_FALSE(save.Saved);
    EXPECT_FALSE(std::filesystem::exists(other));
    ExpectOrder(link.Sim().FromPc(), {kOn, kBinary, kPollClock, kPollAlmanac, kToNmea, kOff});
    EXPECT_EQ(link.Sim().FromPc().find(kPollEphemeris), std::string::npos);

    // Stopped before anything: not even the pass-through is asked for.
    link.Sim().ClearRecords();
    passed = 0;
    stopAt = 1;
    EXPECT_THROW(TGpsAidingFile::LoadFile(link.Dev(), file, kSunday10s, load), EStop);
    EXPECT_FALSE(load.PassThroughOpened);
    EXPECT_EQ(link.Sim().FromPc(), "");
    link.Gps([](TGpsReceiverModel& gps) { EXPECT_FALSE(gps.PassThrough()); });
}

// "GPSACCESS_OFF" that the unit leaves unanswered (it stopped answering) or does not confirm is
// no closed pass-through, and no transfer that ends so went through whole: a save, a load, and a
// load a stop ended. The result tells silence from a switch-off not confirmed.
TEST(DevQuorvanGpsLink, ASwitchOffNotConfirmedIsNoTransferDone) {
    TTempDir dir;
    THistoryGpsLink link;
    link.Gps([](TGpsReceiverModel& gps) { gps.SetEphemerisCount(4); });
    const auto faultAt = [&](bool silent) {
        TUnitFaults faults;
        (silent ? faults.SilentKeyword : faults.RefuseKeyword) = "GPSACCESS_OFF";
        link.Sim().SetFaults(faults);
        link.Sim().ClearRecords();
    };
    // The unit answers again: its switch-off closes the pass-through.
    const auto answerAgain = [&] {
        link.Gps([](TGpsReceiverModel& gps) { EXPECT_TRUE(gps.PassThrough()); });
        link.Sim().SetFaults({});
        EXPECT_TRUE(link.Dev().GpsAccessOff());
    };
    const std::string file = dir.File("aiding.txt");
    faultAt(true);
    TGpsSaveResult save;
    TGpsAidingFile::Save(link.Dev(), file, save);
    EXPECT_TRUE(save.Saved);
    EXPECT_FALSE(save.PassThroughClosed);
    EXPECT_TRUE(save.CloseUnanswered);
    EXPECT_FALSE(save.Ok());
    EXPECT_EQ(Count(link.Sim().FromPc(), kOff), 3u);
    answerAgain();

    struct EStop : std::runtime_error {
        EStop() : std::runtime_error("stopped") {}
    };
    const struct Case {
        const char* name;
        bool silent; // nothing comes back, else "ERROR"
        bool stop;   // a stop before the third ephemeris frame
    } cases[] = {
        {"silent", true, false}, {"refused", false, false}, {"silent, stopped", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faultAt(c.silent);
        int passed = 0;
        link.Dev().SetRequestGate([&] {
            if (c.stop && ++passed == 6) // on, binary, almanac, two ephemeris frames
                throw EStop();
        });
        TGpsLoadResult load;
        if (c.stop)
            EXPECT_THROW(TGpsAidingFile::LoadFile(link.Dev(), file, kSunday10s, load), EStop);
        else
            TGpsAidingFile::LoadFile(link.Dev(), file, kSunday10s, load);
        link.Dev().SetRequestGate(nullptr);
        EXPECT_TRUE(load.Almanac);
        EXPECT_EQ(load.Ephemeris, !c.stop);
        EXPECT_TRUE(load.PassThroughOpened);
        EXPECT_FALSE(load.PassThroughClosed);
        EXPECT_EQ(load.CloseUnanswered, c.silent);
        EXPECT_FALSE(load.Ok());
        EXPECT_EQ(Count(link.Sim().FromPc(), kOff), 3u);
        answerAgain();
    }
}

TEST(DevQuorvanGpsLink, BrokenClockFrameIsNoReading) {
    THistoryGpsLink link;
    link.Gps([](TGpsReceiverModel& gps) { gps.CutNext(0x07); });
    ASSERT_TRUE(link.Dev().GpsAccessOn());
    link.Dev().GpsSwitchToBinary();
    std::string week, drift;
    EXPECT_FALSE(link.Dev().GpsReadClock(week, drift));
    EXPECT_TRUE(link.Dev().GpsReadClock(week, drift));
    EXPECT_EQ(drift, "00 01 73 18");
    link.Dev().GpsSwitchToNmea();
    EXPECT_TRUE(link.Dev().GpsAccessOff());
}

TEST(DevQuorvanGpsLink, RefusedAccessIsNoPassThrough) {
    for (bool modem : {false, true}) {
        THistoryGpsLink link(modem);
        TUnitFaults faults;
        faults.RefuseKeyword = "GPSACCESS_ON";
        faults.DelayMs = 120;
        link.Sim().SetFaults(faults);
        EXPECT_FALSE(link.Dev().GpsAccessOn()) << (modem ? "modem" : "cable");
        link.Sim().SetFaults({});
        EXPECT_TRUE(link.Dev().GpsAccessOn());
        EXPECT_TRUE(link.Dev().GpsAccessOff());
    }
}

// The receiver's almanac and the ephemeris of its first satellites, as file lines.
std::vector<std::string> ReceiverLines(THistoryGpsLink& link, int ephemeris) {
    std::vector<std::string> lines = {"00 00 00 00 09 56", "00 01 73 18"};
    link.Gps([&](TGpsReceiverModel& gps) {
        const auto frame = [](uint8_t id, int sv, const TBytes& data) {
            TBytes payload = data;
            payload.insert(payload.begin(), {id, static_cast<uint8_t>(sv)});
            return TGpsFrame::HexText(TGpsReceiverModel::Frame(payload));
        };
        for (int sv = 1; sv <= 32; ++sv) {
            lines.push_back(frame(0x0E, sv, gps.Almanac(sv)));
        }
        for (int sv = 1; sv <= ephemeris; ++sv) {
            lines.push_back(frame(0x0F, sv, gps.Ephemeris(sv)));
        }
    });
    return lines;
}

std::string SaveLines(const TTempDir& dir, const std::string& name,
                      const std::vector<std::string>& text) {
    TStringList lines;
    lines.AddStrings(text);
    lines.SaveToFile(dir.File(name));
    return dir.File(name);
}

// One hex digit of a frame's data changed: the frame no longer agrees with its own checksum.
void Damage(std::string& line) {
    char& digit = line[40];
    digit = digit == '0' ? '1' : '0';
}

// A load writes what the file holds up to its first malformed line: the almanac only when all
// 32 of its lines are sound (a line whose checksum disagrees is damaged, not sent under a
// checksum made afresh), the ephemeris frame by frame up to the first line that is no sound
// ephemeris frame, then the receiver's time; the receiver is switched back to text and the
// pass-through closed in every case.
TEST(DevQuorvanGpsLink, ALoadWritesUpToTheFirstMalformedLine) {
    TTempDir dir;
    THistoryGpsLink link;
    link.Gps([](TGpsReceiverModel& gps) { gps.SetEphemerisCount(6); });
    const std::vector<std::string> sound = ReceiverLines(link, 6);
    std::vector<TBytes> ephemeris;
    std::vector<TBytes> almanac;
    link.Gps([&](TGpsReceiverModel& gps) {
        for (int sv = 1; sv <= 32; ++sv) {
            almanac.push_back(gps.Almanac(sv));
        }
        for (int sv = 1; sv <= 6; ++sv) {
            ephemeris.push_back(gps.Ephemeris(sv));
        }
    });
    const struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> change;
        bool almanac;
        int almanacGapLine; // counted from 1
        size_t ephemerisSent;
        int stopLine; // counted from 1
        int stopSatellite;
    } cases[] = {
        {"sound", [](auto&) {}, true, 0, 6, 0, 0},
        {"a damaged almanac line", [](auto& l) { Damage(l[12]); }, false, 13, 6, 0, 0},
        {"an almanac line that is no frame", [](auto& l) { l[2] = "A0 A2 00 1E 0E 01 B0 B3"; },
         false, 3, 6, 0, 0},
        {"a damaged ephemeris line in the middle", [](auto& l) { Damage(l[36]); }, true, 0, 2, 37,
         0},
        {"a pair that is not hexadecimal", [](auto& l) { l[37][60] = 'Z'; }, true, 0, 3, 38, 0},
        {"a damaged last line", [](auto& l) { Damage(l[39]); }, true, 0, 5, 40, 0},
        {"an almanac frame among the ephemeris", [](auto& l) { l[38] = l[6]; }, true, 0, 4, 39, 5},
        {"blank lines at the end",
         [](auto& l) {
             l.insert(l.end(), {"", " "});
         },
         true, 0, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = sound;
        c.change(lines);
        const std::string file = SaveLines(dir, "aiding.txt", lines);
        link.Gps([](TGpsReceiverModel& gps) {
            gps.ClearData();
            gps.ClearRecords();
        });
        link.Sim().ClearRecords();
        const TGpsLoadResult result = TGpsAidingFile::LoadFile(link.Dev(), file, kSunday10s);
        EXPECT_FALSE(result.Problem);
        EXPECT_EQ(result.Almanac, c.almanac);
        EXPECT_EQ(result.AlmanacGap.Line, c.almanacGapLine);
        EXPECT_EQ(result.EphemerisLines, 6);
        EXPECT_EQ(result.EphemerisSent, static_cast<int>(c.ephemerisSent));
        EXPECT_EQ(result.Ephemeris, c.stopLine == 0);
        EXPECT_EQ(result.EphemerisStopLine, c.stopLine);
        EXPECT_EQ(result.EphemerisStopSatellite, c.stopSatellite);
        EXPECT_TRUE(result.Initialised);
        EXPECT_TRUE(result.PassThroughClosed);
        EXPECT_EQ(result.Ok(), c.almanac && c.stopLine == 0);
        ExpectOrder(link.Sim().FromPc(), {kOn, kBinary, kInit, kToNmea, kOff});
        link.Gps([&](TGpsReceiverModel& gps) {
            EXPECT_EQ(gps.BadFrames(), 0);
            EXPECT_EQ(gps.AlmanacWrites(), c.almanac ? 1 : 0);
            if (c.almanac) {
                for (int sv = 1; sv <= 32; ++sv) {
                    EXPECT_EQ(gps.Almanac(sv), almanac[sv - 1]) << sv;
                }
            }
            // Exactly the frames before the stop, as the file holds them.
            EXPECT_EQ(gps.WrittenEphemeris(),
                      std::vector<TBytes>(ephemeris.begin(),
                                          ephemeris.begin() + static_cast<long>(c.ephemerisSent)));
            EXPECT_EQ(gps.InitData().size(), 25u);
            EXPECT_FALSE(gps.PassThrough());
            EXPECT_FALSE(gps.Binary());
        });
    }
}

// The drift line: of the wrong length, the pass-through is opened and the receiver switched to
// binary and back, and nothing is written; of 11 characters that are not hexadecimal, the almanac
// and the ephemeris are written and the conversion error reaches the caller once the receiver is
// back in text and the pass-through closed.
TEST(DevQuorvanGpsLink, ADriftLineAtFault) {
    TTempDir dir;
    THistoryGpsLink link;
    link.Gps([](TGpsReceiverModel& gps) { gps.SetEphemerisCount(3); });
    std::vector<std::string> lines = ReceiverLines(link, 3);
    for (const std::string drift : {"00 01 73", "00 01 73 18 ", "00 01 73 18 00"}) {
        SCOPED_TRACE(drift);
        lines[1] = drift;
        link.Gps([](TGpsReceiverModel& gps) { gps.ClearRecords(); });
        link.Sim().ClearRecords();
        TGpsLoadResult result;
        TGpsAidingFile::LoadFile(link.Dev(), SaveLines(dir, "drift.txt", lines), kSunday10s,
                                 result);
        EXPECT_EQ(result.Problem.Fault, TGpsFileFault::BadDrift);
        EXPECT_EQ(result.Problem.Line, 2);
        EXPECT_TRUE(result.PassThroughOpened);
        EXPECT_TRUE(result.PassThroughClosed);
        EXPECT_FALSE(result.Almanac);
        EXPECT_EQ(result.EphemerisSent, 0);
        EXPECT_FALSE(result.Initialised);
        EXPECT_FALSE(result.Ok());
        ExpectOrder(link.Sim().FromPc(), {kOn, kBinary, kToNmea, kOff});
        link.Gps([](TGpsReceiverModel& gps) {
            ASSERT_EQ(gps.Received().size(), 1u);
            EXPECT_EQ(gps.Received()[0].at(0), 0x81); // back to text, nothing else
            EXPECT_FALSE(gps.PassThrough());
            EXPECT_FALSE(gps.Binary());
        });
    }

    lines[1] = "XX 01 73 18";
    link.Gps([](TGpsReceiverModel& gps) { gps.ClearRecords(); });
    link.Sim().ClearRecords();
    TGpsLoadResult result;
    EXPECT_THROW(
        TGpsAidingFile::LoadFile(link.Dev(), SaveLines(dir, "hex.txt", lines), kSunday10s, result),
        EConvertError);
    EXPECT_TRUE(result.Almanac);
    EXPECT_EQ(result.EphemerisSent, 3);
    EXPECT_FALSE(result.Initialised);
    EXPECT_TRUE(result.PassThroughClosed);
    ExpectOrder(link.Sim().FromPc(), {kOn, kBinary, kSetAlmanac, kSetEphemeris, kToNmea, kOff});
    EXPECT_EQ(link.Sim().FromPc().find(kInit), std::string::npos);
    link.Gps([](TGpsReceiverModel& gps) {
        EXPECT_EQ(gps.AlmanacWrites(), 1);
        EXPECT_EQ(gps.WrittenEphemeris().size(), 3u);
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });
}

// A file that cannot be read, or is too short to hold a frame, reaches neither the unit's
// pass-through nor the receiver, and the result names what is wrong. A file far too big is not
// even read (read whole, a file of gigabytes would exhaust the memory).
TEST(DevQuorvanGpsLink, FilesThatCannotBeReadSendNothing) {
    TTempDir dir;
    THistoryGpsLink link;
    const std::vector<std::string> sound = ReceiverLines(link, 0);
    std::string ephemeris;
    link.Gps([&](TGpsReceiverModel& gps) {
        TBytes payload = gps.Ephemeris(2);
        payload.insert(payload.begin(), {0x0F, 2});
        ephemeris = TGpsFrame::HexText(TGpsReceiverModel::Frame(payload));
    });
    // An ephemeris line copied on to 2 MiB.
    const std::string huge = dir.File("huge.txt");
    {
        std::ofstream out(huge, std::ios::binary);
        for (const std::string& line : sound) {
            out << line << "\r\n";
        }
        while (out.tellp() < 2 * 1024 * 1024) {
            out << ephemeris << "\r\n";
        }
    }
    const struct {
        std::string file;
        TGpsFileFault fault;
        int lines;
    } cases[] = {
        {SaveLines(dir, "short.txt", {"00 00 00 00 09 56", "00 01 73 18"}), TGpsFileFault::TooShort,
         2},
        {SaveLines(dir, "blank.txt", {"00 00 00 00 09 56", "00 01 73 18", "", ""}),
         TGpsFileFault::TooShort, 2},
        {huge, TGpsFileFault::TooLong, 0},
        {dir.File("missing.txt"), TGpsFileFault::Missing, 0},
    };
    for (const auto& c : cases) {
        link.Sim().ClearRecords();
        const TGpsLoadResult result = TGpsAidingFile::LoadFile(link.Dev(), c.file, kSunday10s);
        EXPECT_EQ(result.Problem.Fault, c.fault) << c.file;
        EXPECT_EQ(result.Problem.Lines, c.lines) << c.file;
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.PassThroughOpened);
        EXPECT_EQ(link.Sim().FromPc(), "") << c.file;
    }
    link.Gps([](TGpsReceiverModel& gps) {
        EXPECT_TRUE(gps.Received().empty());
        EXPECT_FALSE(gps.PassThrough());
    });
    EXPECT_GE(TGpsAidingFile::LoadFile(link.Dev(), huge, kSunday10s).Problem.Bytes,
              2 * 1024 * 1024);

    // Line 0, which a load never sends, may hold anything: the file goes to the receiver.
    std::vector<std::string> edited = sound;
    edited[0] = "сохранён 12.05";
    edited.push_back(ephemeris);
    link.Sim().ClearRecords();
    const TGpsLoadResult loaded =
        TGpsAidingFile::LoadFile(link.Dev(), SaveLines(dir, "edited.txt", edited), kSunday10s);
    EXPECT_FALSE(loaded.Problem);
    EXPECT_TRUE(loaded.Almanac);
    EXPECT_EQ(loaded.EphemerisSent, 1);
    EXPECT_TRUE(loaded.Initialised);
}

// Over a data call the same frames go through the modem worker.
TEST(DevQuorvanGpsLink, ClockOverTheModemLink) {
    THistoryGpsLink link(true);
    ASSERT_TRUE(link.Dev().GpsAccessOn());
    link.Dev().GpsSwitchToBinary();
    std::string week, drift;
    ASSERT_TRUE(link.Dev().GpsReadClock(week, drift));
    EXPECT_EQ(week, "09 56 00 BC 61 4E");
    link.Dev().GpsSwitchToNmea();
    EXPECT_TRUE(link.Dev().GpsAccessOff());
    ExpectOrder(link.Sim().FromPc(), {kOn, kBinary, kPollClock, kToNmea, kOff});
}

} // namespace
