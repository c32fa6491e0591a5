#include "tests/app/gps/GpsTestSupport.h"

#include "device/GpsFrame.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using gpstest::TGpsBench;
using gpstest::TTempFolder;
using TBytes = TGpsReceiverModel::TBytes;

// Every transfer takes its label's earlier outcome off while it runs.
const std::vector<std::string> kSaved = {"controls=false", "save=clWindowText", "save=clBlue",
                                         "controls=true"};

// The page reads a receiver into a file and loads the file into a receiver that lost its data:
// the receiver gets back the same almanac and ephemeris. Commands run off the user-interface
// thread, which alone reads the file names.
TEST(GpsPageCommands, SaveThenLoadRestoresTheReceiversData) {
    TTempFolder folder;
    TGpsBench bench;
    std::vector<TBytes> almanac(32);
    std::vector<TBytes> ephemeris;
    bench.Gps([&](TGpsReceiverModel& gps) {
        gps.SetClock(2390, 12345678, 95000);
        for (int sv = 1; sv <= 32; ++sv) {
            almanac[sv - 1] = gps.Almanac(sv);
            if (!gps.Ephemeris(sv).empty()) {
                ephemeris.push_back(gps.Ephemeris(sv));
            }
        }
    });
    bench.View().Names = {folder.File("aiding.txt"), folder.File("aiding.txt")};

    bench.RunCommand([](TGpsOperations& ops) { ops.SaveAlmanac(); });
    EXPECT_EQ(bench.TakeQueued(), kSaved);
    EXPECT_EQ(bench.Host().Disabled, 1);
    EXPECT_EQ(bench.Host().Enabled, 1);
    // Line 0: time of week then week; line 1: the drift; 32 almanac frames; the ephemeris.
    TStringList lines;
    lines.LoadFromFile(folder.File("aiding.txt"));
    ASSERT_EQ(lines.Count(), 34 + static_cast<int>(ephemeris.size()));
    EXPECT_EQ(lines[0], "00 BC 61 4E 09 56");
    EXPECT_EQ(lines[1].size(), 11u);
    for (int sv = 1; sv <= 32; ++sv) {
        EXPECT_EQ(lines[1 + sv].substr(0, 17), "A0 A2 00 1E 0E " + IntToHex(sv, 2));
    }
    EXPECT_EQ(lines[34].substr(0, 14), "A0 A2 00 5C 0F");
    EXPECT_NE(ReadFileBytes(folder.File("aiding.txt")).find("B0 B3\r\n"), std::string::npos);

    bench.Gps([](TGpsReceiverModel& gps) { gps.ClearData(); });
    bench.RunCommand([](TGpsOperations& ops) { ops.LoadAlmanac(); });
    EXPECT_EQ(bench.TakeQueued(), (std::vector<std::string>{"controls=false", "load=clWindowText",
                                                            "load=clBlue", "controls=true"}));
    bench.Gps([&](TGpsReceiverModel& gps) {
        for (int sv = 1; sv <= 32; ++sv) {
            EXPECT_EQ(gps.Almanac(sv), almanac[sv - 1]) << sv;
        }
        EXPECT_EQ(gps.WrittenEphemeris(), ephemeris);
        // The drift of the file, then the time of week and week of the host's clock (Sunday
        // 00:00:10 UTC of week 2390: 1000 hundredths).
        const TBytes init = gps.InitData();
        ASSERT_EQ(init.size(), 25u);
        EXPECT_EQ(TBytes(init.begin() + 17, init.begin() + 23),
                  (TBytes{0x00, 0x00, 0x03, 0xE8, 0x09, 0x56}));
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });
    const std::vector<std::thread::id> ui(2, std::this_thread::get_id());
    EXPECT_EQ(bench.View().NameReaders, ui);
}

// Without a clock reading the file would be unusable: the save fails and writes nothing.
TEST(GpsPageCommands, FailedClockReadFailsTheSave) {
    TTempFolder folder;
    TGpsBench bench;
    bench.Gps([](TGpsReceiverModel& gps) { gps.SetAnswerClock(false); });
    bench.View().Names.Save = folder.File("aiding.txt");
    bench.RunCommand([](TGpsOperations& ops) { ops.SaveAlmanac(); });
    EXPECT_EQ(bench.TakeQueued(), (std::vector<std::string>{"controls=false", "save=clWindowText",
                                                            "save=clRed", "controls=true"}));
    EXPECT_FALSE(FileExists(folder.File("aiding.txt")));
    bench.Gps([](TGpsReceiverModel& gps) { EXPECT_FALSE(gps.PassThrough()); });
}

void WriteLines(const std::string& file, const std::vector<std::string>& lines) {
    TStringList list;
    list.AddStrings(lines);
    list.SetLineBreak("\r\n");
    list.SaveToFile(file);
}

// The receiver's almanac as file lines (time, drift, 32 almanac frames).
std::vector<std::string> AlmanacLines(TGpsBench& bench) {
    std::vector<std::string> lines = {"00 00 00 00 09 56", "00 01 73 18"};
    bench.Gps([&](TGpsReceiverModel& gps) {
        for (int sv = 1; sv <= 32; ++sv) {
            TBytes payload = gps.Almanac(sv);
            payload.insert(payload.begin(), {0x0E, static_cast<uint8_t>(sv)});
            lines.push_back(TGpsFrame::HexText(TGpsReceiverModel::Frame(payload)));
        }
    });
    return lines;
}

// A file with the almanac and no ephemeris writes the almanac and the receiver's time, and
// still counts as failed; the log and the label's hint say why.
TEST(GpsPageCommands, AlmanacWithoutEphemerisIsWrittenButFails) {
    TTempFolder folder;
    TGpsBench bench;
    const std::vector<std::string> lines = AlmanacLines(bench);
    ASSERT_EQ(lines.size(), 34u);
    WriteLines(folder.File("almanac.txt"), lines);
    bench.View().Names.Load = folder.File("almanac.txt");
    bench.RunCommand([](TGpsOperations& ops) { ops.LoadAlmanac(); });
    EXPECT_EQ(bench.TakeQueued(), (std::vector<std::string>{"controls=false", "load=clWindowText",
                                                            "load=clRed", "controls=true"}));
    const std::string why = "В файле «" + folder.File("almanac.txt") +
                            "» нет эфемерид: в приёмник записаны только альманахи.";
    EXPECT_EQ(bench.Host().Logged, std::vector<std::string>{why});
    EXPECT_EQ(bench.View().LoadMark()->Hint(), why);
    bench.Gps([](TGpsReceiverModel& gps) {
        std::vector<int> ids;
        for (const TBytes& payload : gps.Received()) {
            ids.push_back(payload.at(0));
        }
        EXPECT_EQ(ids, (std::vector<int>{0x82, 0x80, 0x81}));
        EXPECT_EQ(gps.AlmanacWrites(), 1);
        EXPECT_FALSE(gps.PassThrough());
    });
}

// A damaged file is checked whole before anything is sent: not a byte reaches the unit, the
// receiver keeps what it had, the connection stays, and the engineer is told what is wrong on
// which line (log, message box, the red label's hint).
TEST(GpsPageCommands, ADamagedFileSendsNothingAndSaysWhatIsWrongWhere) {
    TTempFolder folder;
    TGpsBench bench;
    const std::vector<std::string> sound = AlmanacLines(bench);
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> damage;
        std::string words; // after "«file»"
    };
    const Case cases[] = {
        {"drift not hexadecimal", [](auto& l) { l[1] = "XX 01 73 18"; },
         " повреждена строка 2: в ней должен быть уход часов приёмника"},
        {"satellite 7 missing", [](auto& l) { l.erase(l.begin() + 8); },
         " в строке 9 должен быть альманах спутника 7, а в ней альманах спутника 8"},
        {"a damaged almanac", [](auto& l) { l[12][40] = l[12][40] == '0' ? '1' : '0'; },
         " повреждена строка 13: в ней должен быть альманах спутника 11"},
        {"a damaged ephemeris after a sound almanac",
         [](auto& l) { l.push_back("A0 A2 00 5C 0F 01 02 B0 B3"); },
         " повреждена строка 35: в ней должны быть эфемериды спутника"},
        {"the almanac cut short", [](auto& l) { l.resize(20); }, " неполный: в нём строк 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = sound;
        c.damage(lines);
        const std::string file = folder.File("damaged.txt");
        WriteLines(file, lines);
        bench.View().Names.Load = file;
        bench.Host().Logged.clear();
        bench.Sim().ClearRecords();
        bench.Messages.clear();
        bench.RunCommand([](TGpsOperations& ops) { ops.LoadAlmanac(); });
        std::vector<std::string> queued = bench.TakeQueued();
        EXPECT_EQ(queued, (std::vector<std::string>{"controls=false", "load=clWindowText",
                                                    "load=clRed", "controls=true", "message"}));
        EXPECT_EQ(bench.Sim().FromPc(), "");
        ASSERT_EQ(bench.Host().Logged.size(), 1u);
        const std::string& told = bench.Host().Logged[0];
        EXPECT_EQ(told.rfind("Альманахи и эфемериды не загружены: ", 0), 0u) << told;
        EXPECT_NE(told.find("«" + file + "»" + c.words), std::string::npos) << told;
        EXPECT_NE(told.find("В приёмник ничего не передано."), std::string::npos) << told;
        EXPECT_EQ(bench.View().LoadMark()->Hint(), told);
        EXPECT_EQ(bench.Messages, std::vector<std::string>{told});
    }
    bench.Gps([](TGpsReceiverModel& gps) {
        EXPECT_TRUE(gps.Received().empty());
        EXPECT_EQ(gps.AlmanacWrites(), 0);
        EXPECT_TRUE(gps.WrittenEphemeris().empty());
        EXPECT_FALSE(gps.PassThrough());
    });
}

// Files that cannot be loaded, and a refused pass-through, write nothing into the receiver (a
// receiver already switched to binary frames is switched back to text).
TEST(GpsPageCommands, UnloadableFilesAndARefusedPassThroughFail) {
    TTempFolder folder;
    TGpsBench bench;
    WriteLines(folder.File("short.txt"), {"00 00 00 00 09 56", "00 01 73 18"});
    for (const std::string name : {"missing.txt", "short.txt"}) {
        SCOPED_TRACE(name);
        bench.View().Names.Load = folder.File(name);
        bench.RunCommand([](TGpsOperations& ops) { ops.LoadAlmanac(); });
        EXPECT_EQ(bench.TakeQueued(),
                  (std::vector<std::string>{"controls=false", "load=clWindowText", "load=clRed",
                                            "controls=true", "message"}));
    }
    EXPECT_NE(bench.Host().Logged.at(0).find("файл «" + folder.File("missing.txt") + "» не найден"),
              std::string::npos);
    // A sound file the unit will not pass through.
    WriteLines(folder.File("sound.txt"), AlmanacLines(bench));
    bench.View().Names.Load = folder.File("sound.txt");
    TUnitFaults faults;
    faults.RefuseKeyword = "GPSACCESS_ON";
    bench.Sim().SetFaults(faults);
    bench.RunCommand([](TGpsOperations& ops) { ops.LoadAlmanac(); });
    bench.TakeQueued();
    EXPECT_NE(bench.Host().Logged.back().find("устройство не открыло доступ к приёмнику GPS"),
              std::string::npos);
    bench.View().Names.Save = folder.File("saved.txt");
    bench.RunCommand([](TGpsOperations& ops) { ops.SaveAlmanac(); });
    EXPECT_EQ(bench.TakeQueued(), (std::vector<std::string>{"controls=false", "save=clWindowText",
                                                            "save=clRed", "controls=true"}));
    EXPECT_FALSE(FileExists(folder.File("saved.txt")));
    bench.Gps([](TGpsReceiverModel& gps) {
        for (const TBytes& payload : gps.Received()) {
            EXPECT_EQ(payload.at(0), 0x81); // to text
        }
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });
}

} // namespace
