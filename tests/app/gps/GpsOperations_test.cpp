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

// The unit leaves the keyword `silent` unanswered and refuses `refused` (empty: none).
void FaultKeywords(TGpsBench& bench, const std::string& silent, const std::string& refused) {
    TUnitFaults faults;
    faults.SilentKeyword = silent;
    faults.RefuseKeyword = refused;
    bench.Sim().SetFaults(faults);
}

const std::vector<std::string> kSaveFailedAndTold = {"controls=false", "save=clWindowText",
                                                     "save=clRed", "controls=true"};

// A save that writes no file says so and why, in the log and the red label's hint (no box): without
// a clock reading (the file would be unusable), and when the file cannot be written (a folder
// that is not there; on a full disk the same). No file, not even an empty one, is left.
TEST(GpsPageCommands, ASaveThatWritesNoFileSaysWhy) {
    TTempFolder folder;
    TGpsBench bench;
    const struct Case {
        const char* name;
        std::string file;
        bool clock;
        std::string told; // what follows the file's name
    } cases[] = {
        {"no clock reading", folder.File("aiding.txt"), false, ""},
        {"a folder that is not there", folder.File("absent/aiding.txt"), true, "» не записан: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bench.Gps([&](TGpsReceiverModel& gps) { gps.SetAnswerClock(c.clock); });
        bench.View().Names.Save = c.file;
        bench.Host().Logged.clear();
        bench.Messages.clear();
        bench.RunCommand([](TGpsOperations& ops) { ops.SaveAlmanac(); });
        EXPECT_EQ(bench.TakeQueued(), kSaveFailedAndTold);
        // The file is named as the save begins, then what became of it.
        ASSERT_EQ(bench.Host().Logged.size(), 2u);
        EXPECT_EQ(bench.Host().Logged[0],
                  "Чтение альманахов и эфемерид из приёмника GPS в файл «" + c.file + "»...");
        const std::string& told = bench.Host().Logged[1];
        EXPECT_TRUE(bench.Messages.empty());
        EXPECT_EQ(bench.View().SaveMark()->Hint(), told);
        if (c.clock) {
            EXPECT_EQ(told.rfind("Альманахи и эфемериды не сохранены: файл «" + c.file + c.told, 0),
                      0u)
                << told;
        } else {
            EXPECT_EQ(told, "Альманахи и эфемериды не считаны: приёмник GPS не ответил на запрос "
                            "состояния часов. Файл «" +
                                c.file + "» не записан.");
        }
        EXPECT_FALSE(FileExists(c.file));
        bench.Gps([](TGpsReceiverModel& gps) {
            EXPECT_FALSE(gps.PassThrough());
            EXPECT_FALSE(gps.Binary());
        });
    }
    EXPECT_FALSE(DirectoryExists(folder.File("absent")));
}

// A save the line failed never replaces a file of that name: not when the unit answered nothing
// to its switch-off (it stopped answering: what came may be cut short), nor when a frame came
// damaged. The old file stays as it was, the label is red, and the log, the hint and a box say
// that the file was left as it was. A save that is not whole for the receiver's own reasons (an
// almanac it lacks, a switch-off the unit refused after whole reads) replaces the file as a whole
// one does, its label red and the log saying what the file lacks (before, the old file stayed).
// (A file not there yet is written from what came: the device layer's tests and the window's.)
TEST(GpsPageCommands, OnlyASaveTheLineFailedLeavesAnOldFileAsItWas) {
    TTempFolder folder;
    TGpsBench bench;
    int ephemeris = 0;
    bench.Gps([&](TGpsReceiverModel& gps) {
        for (int sv = 1; sv <= 32; ++sv) {
            ephemeris += gps.Ephemeris(sv).empty() ? 0 : 1;
        }
    });
    ASSERT_GT(ephemeris, 0);
    const std::string file = folder.File("aiding.txt");
    const std::string old = "the engineer's good file\r\n";
    const std::string kept = "Файл «" + file +
                             "» оставлен без изменений: пришедшее от приёмника (альманахов: 32 "
                             "из 32, эфемерид: " +
                             std::to_string(ephemeris) +
                             ") может быть неполным, и прежний файл им не заменён.";
    const std::string advice =
        " Приёмник GPS, возможно, остался подключён к линии напрямую (доступ к приёмнику не "
        "закрыт): пока это так, устройство не выполняет команды программы. Выключите и снова "
        "включите питание устройства, подключитесь заново и повторите чтение альманахов и "
        "эфемерид.";
    const struct Case {
        const char* name;
        std::string silent;  // a keyword the unit leaves unanswered
        std::string refused; // a keyword the unit refuses
        bool noAlmanac7;
        bool cutAlmanac; // the first almanac frame comes cut short
        bool replaced;
        std::vector<std::string> queued;
        std::string told;         // empty: the save is whole
        bool lostAlmanac = false; // not a byte of the almanac poll's reply arrives
    } cases[] = {
        {"the switch-off unanswered", "GPSACCESS_OFF", "", false, false, false, kSaveFailedAndTold,
         "Чтение альманахов и эфемерид не подтверждено. Устройство перестало отвечать: на команду "
         "закрытия доступа к приёмнику (GPSACCESS_OFF) ответа нет. " +
             kept + advice},
        {"an almanac frame damaged on the line", "", "", false, true, false, kSaveFailedAndTold,
         "Файл «" + file +
             "» оставлен без изменений: в прочитанном из приёмника альманах спутника 1 пришёл "
             "повреждённым. Данные, повреждённые в линии связи, не записываются поверх файла; "
             "повторите чтение или, чтобы сохранить их, выберите файл с другим именем."},
        {"the switch-off refused", "", "GPSACCESS_OFF", false, false, true, kSaveFailedAndTold,
         "Файл «" + file +
             "» записан. Устройство не подтвердило закрытие доступа к приёмнику "
             "(GPSACCESS_OFF)." +
             advice},
        {"an almanac missing",
         "",
         "",
         true,
         false,
         true,
         {"controls=false", "save=clWindowText", "save=clRed", "controls=true"},
         "Файл «" + file +
             "» записан, но в нём нет альманаха спутника 7 — приёмник его не дал, и альманахи из "
             "такого файла в приёмник не загрузятся."},
        {"whole", "", "", false, false, true, kSaved, ""},
        // The line, not the receiver: before, the file was replaced by one without almanacs
        // ("приёмник их не дал").
        {"the almanac's reply lost on the line", "", "", false, false, false, kSaveFailedAndTold,
         "Файл «" + file +
             "» оставлен без изменений: на запрос альманахов ответ не пришёл, хотя на следующие "
             "запросы устройство ответило, — ответ потерян в линии связи. Пришедшее без "
             "альманахов не записывается поверх файла; повторите чтение или, чтобы сохранить "
             "его, выберите файл с другим именем.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaultKeywords(bench, c.silent, c.refused);
        TBytes almanac7;
        bench.Gps([&](TGpsReceiverModel& gps) {
            almanac7 = gps.Almanac(7);
            if (c.noAlmanac7) {
                gps.SetAlmanac(7, {});
            }
            if (c.cutAlmanac) {
                gps.CutNext(0x0E);
            }
            if (c.lostAlmanac) {
                gps.LoseNextReplyTo(0x92);
            }
        });
        WriteFileAtomic(file, old);
        bench.View().Names.Save = file;
        bench.Host().Logged.clear();
        bench.Messages.clear();
        bench.RunCommand([](TGpsOperations& ops) { ops.SaveAlmanac(); });
        EXPECT_EQ(bench.TakeQueued(), c.queued);
        EXPECT_EQ(ReadFileBytes(file) != old, c.replaced) << "replaced";
        if (!c.told.empty()) {
            EXPECT_EQ(bench.Host().Logged,
                      (std::vector<std::string>{GpsTransferStartText(true, file), c.told}));
            EXPECT_EQ(bench.View().SaveMark()->Hint(), c.told);
        }
        const bool box = c.queued.back() == "message";
        EXPECT_EQ(bench.Messages,
                  box ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        bench.Sim().SetFaults({});
        if (!c.silent.empty() || !c.refused.empty()) {
            EXPECT_TRUE(bench.Dev().GpsAccessOff());
        }
        bench.Gps([&](TGpsReceiverModel& gps) { gps.SetAlmanac(7, almanac7); });
    }
}

// A receiver without the almanac of satellite 7: the file is written and the engineer told that
// its almanac is not whole (log and hint); loading it into another receiver writes no almanac but
// the ephemeris from line 35 on and the time, and says so in the log and the label's hint.
TEST(GpsPageCommands, AFileWithoutASatellitesAlmanacLoadsWhatTheReceiverTakes) {
    TTempFolder folder;
    TGpsBench bench;
    std::vector<TBytes> ephemeris;
    bench.Gps([&](TGpsReceiverModel& gps) {
        gps.SetAlmanac(7, {});
        for (int sv = 1; sv <= 32; ++sv) {
            if (!gps.Ephemeris(sv).empty()) {
                ephemeris.push_back(gps.Ephemeris(sv));
            }
        }
    });
    ASSERT_EQ(ephemeris.size(), 6u);
    const std::string file = folder.File("aiding.txt");
    bench.View().Names = {file, file};
    bench.RunCommand([](TGpsOperations& ops) { ops.SaveAlmanac(); });
    EXPECT_EQ(bench.TakeQueued(), (std::vector<std::string>{"controls=false", "save=clWindowText",
                                                            "save=clRed", "controls=true"}));
    const std::string saved = "Файл «" + file +
                              "» записан, но в нём нет альманаха спутника 7 — приёмник его не дал, "
                              "и альманахи из такого файла в приёмник не загрузятся.";
    EXPECT_EQ(bench.Host().Logged,
              (std::vector<std::string>{GpsTransferStartText(true, file), saved}));
    EXPECT_EQ(bench.View().SaveMark()->Hint(), saved);

    bench.Gps([](TGpsReceiverModel& gps) { gps.ClearData(); });
    bench.Host().Logged.clear();
    bench.RunCommand([](TGpsOperations& ops) { ops.LoadAlmanac(); });
    EXPECT_EQ(bench.TakeQueued(), (std::vector<std::string>{"controls=false", "load=clWindowText",
                                                            "load=clRed", "controls=true"}));
    const std::string loaded =
        "Альманахи из файла «" + file +
        "» не записаны в приёмник: в строке 9 должен быть альманах спутника 7, а в ней альманах "
        "спутника 8: альманаха спутника 7 в файле нет. Приёмник принимает альманахи только всех "
        "32 спутников вместе. Эфемериды из строк 35–39 записаны. Эфемериды из строки 34 не "
        "записаны: эта строка отведена альманахам. Приёмнику переданы уход часов из файла и "
        "текущее время GPS.";
    EXPECT_EQ(
        bench.Host().Logged,
        (std::vector<std::string>{
            "Загрузка альманахов и эфемерид в приёмник GPS из файла «" + file + "»...", loaded}));
    EXPECT_TRUE(bench.Messages.empty());
    EXPECT_EQ(bench.View().LoadMark()->Hint(), loaded);
    // What the box says is what the receiver got (the device layer's tests check the frames).
    bench.Gps([&](TGpsReceiverModel& gps) {
        EXPECT_EQ(gps.AlmanacWrites(), 0);
        EXPECT_EQ(gps.WrittenEphemeris().size(), ephemeris.size() - 1);
        EXPECT_FALSE(gps.InitData().empty());
    });
}

// The engineer's stop (raised by the request gate) ends a transfer between two frames: its end is
// told in the log, the hint and a box, the label turns red, the controls come back, and the stop
// is raised again so that the connection ends. The receiver is back in text, the pass-through
// closed.
TEST(GpsPageCommands, AStoppedTransferTellsHowFarItGot) {
    TTempFolder folder;
    TGpsBench bench;
    bench.Gps([](TGpsReceiverModel& gps) { gps.SetEphemerisCount(6); });
    const std::string file = folder.File("aiding.txt");
    bench.View().Names = {file, file};
    bench.RunCommand([](TGpsOperations& ops) { ops.SaveAlmanac(); });
    bench.TakeQueued();
    int passed = 0;
    int stopAt = 0;
    bench.Dev().SetRequestGate([&] {
        if (++passed >= stopAt)
            throw gpstest::EFakeStop();
    });
    const struct Case {
        const char* name;
        int stopAt; // the gated request that is not sent
        bool load;
        std::string told;
    } cases[] = {
        {"load, before its third ephemeris frame", 6, true,
         "Загрузка альманахов и эфемерид из файла «" + file +
             "» остановлена. В приёмник записаны: альманахи, эфемериды из строк 35–36. Не "
             "записаны: эфемериды из строк 37–40, уход часов и время GPS. Доступ к приёмнику "
             "закрыт (GPSACCESS_OFF)."},
        {"load, before the almanac", 3, true,
         "Загрузка альманахов и эфемерид из файла «" + file +
             "» остановлена. В приёмник ничего не записано. Не записаны: альманахи, эфемериды "
             "из строк 35–40, уход часов и время GPS. Доступ к приёмнику закрыт (GPSACCESS_OFF)."},
        {"save, before the ephemeris poll", 5, false,
         "Чтение альманахов и эфемерид остановлено: файл «" + folder.File("other.txt") +
             "» не записан. Доступ к приёмнику закрыт (GPSACCESS_OFF)."},
    };
    bench.View().Names.Save = folder.File("other.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        passed = 0;
        stopAt = c.stopAt;
        bench.Host().Logged.clear();
        bench.Messages.clear();
        EXPECT_THROW(bench.RunCommand([&](TGpsOperations& ops) {
            c.load ? ops.LoadAlmanac() : ops.SaveAlmanac();
        }),
                     gpstest::EFakeStop);
        const std::string mark = c.load ? "load" : "save";
        EXPECT_EQ(bench.TakeQueued(),
                  (std::vector<std::string>{"controls=false", mark + "=clWindowText",
                                            mark + "=clRed", "controls=true", "message"}));
        EXPECT_EQ(
            bench.Host().Logged,
            (std::vector<std::string>{
                GpsTransferStartText(!c.load, c.load ? file : folder.File("other.txt")), c.told}));
        EXPECT_EQ(bench.Messages, std::vector<std::string>{c.told});
        EXPECT_EQ((c.load ? bench.View().LoadMark() : bench.View().SaveMark())->Hint(), c.told);
        EXPECT_EQ(bench.Host().Enabled, bench.Host().Disabled);
        bench.Gps([](TGpsReceiverModel& gps) {
            EXPECT_FALSE(gps.PassThrough());
            EXPECT_FALSE(gps.Binary());
        });
    }
    EXPECT_FALSE(FileExists(folder.File("other.txt")));
}

void WriteLines(const std::string& file, const std::vector<std::string>& lines) {
    TStringList list;
    list.AddStrings(lines);
    list.SetLineBreak("\r\n");
    list.SaveToFile(file);
}

// The receiver's almanac (message 0x0E) or ephemeris (0x0F) of satellites 1 to `last`, appended
// to `lines` as file lines.
void AddFrameLines(TGpsBench& bench, uint8_t id, int last, std::vector<std::string>& lines) {
    bench.Gps([&](TGpsReceiverModel& gps) {
        for (int sv = 1; sv <= last; ++sv) {
            TBytes payload = id == 0x0E ? gps.Almanac(sv) : gps.Ephemeris(sv);
            payload.insert(payload.begin(), {id, static_cast<uint8_t>(sv)});
            lines.push_back(TGpsFrame::HexText(TGpsReceiverModel::Frame(payload)));
        }
    });
}

// The receiver's almanac as file lines (time, drift, 32 almanac frames).
std::vector<std::string> AlmanacLines(TGpsBench& bench) {
    std::vector<std::string> lines = {"00 00 00 00 09 56", "00 01 73 18"};
    AddFrameLines(bench, 0x0E, 32, lines);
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
    EXPECT_EQ(
        bench.Host().Logged,
        (std::vector<std::string>{GpsTransferStartText(false, folder.File("almanac.txt")), why}));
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

// The receiver's almanac and the ephemeris of satellites 1 to 4 as file lines.
std::vector<std::string> AlmanacAndEphemerisLines(TGpsBench& bench) {
    bench.Gps([](TGpsReceiverModel& gps) { gps.SetEphemerisCount(4); });
    std::vector<std::string> lines = AlmanacLines(bench);
    AddFrameLines(bench, 0x0F, 4, lines);
    return lines;
}

// A damaged file is written up to its damaged line and no further, and the load is red however
// much of it went: the log and the label's hint say what went into the receiver and what did
// not, on which line it stopped and why. The connection stays, and no box is shown.
TEST(GpsPageCommands, ADamagedFileIsWrittenUpToItsDamagedLineAndToldRed) {
    TTempFolder folder;
    TGpsBench bench;
    const std::vector<std::string> sound = AlmanacAndEphemerisLines(bench);
    const std::string file = folder.File("damaged.txt");
    const std::string name = "«" + file + "»";
    const auto flip = [](std::string& line) { line[40] = line[40] == '0' ? '1' : '0'; };
    const std::string time = " Приёмнику переданы уход часов из файла и текущее время GPS.";
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> damage;
        std::string told;
        int almanacWrites;
        size_t ephemeris;
    };
    const Case cases[] = {
        {"a damaged almanac", [&](auto& l) { flip(l[12]); },
         "Альманахи из файла " + name +
             " не записаны в приёмник: в строке 13 должен быть альманах спутника 11, а строка "
             "повреждена: в ней нет исправного кадра альманаха. Приёмник принимает альманахи "
             "только "
             "всех 32 спутников вместе. Эфемериды из строк 35–38 записаны." +
             time,
         0, 4},
        {"a damaged ephemeris in the middle", [&](auto& l) { flip(l[35]); },
         "Альманахи из файла " + name +
             " записаны в приёмник. Эфемериды из строки 35 записаны. Эфемериды со строки 36 не "
             "записаны: строка повреждена, в ней нет исправного кадра эфемерид." +
             time,
         1, 1},
        {"a damaged last line", [](auto& l) { l[37].resize(40); },
         "Альманахи из файла " + name +
             " записаны в приёмник. Эфемериды из строк 35–37 записаны. Эфемериды со строки 38 не "
             "записаны: строка повреждена, в ней нет исправного кадра эфемерид." +
             time,
         1, 3},
        {"a drift line too long", [](auto& l) { l[1] += " 00"; },
         "Альманахи и эфемериды не загружены: в файле " + name +
             " повреждена строка 2: в ней должен быть уход часов приёмника — 4 байта в "
             "шестнадцатеричном виде через пробел, 11 знаков. В приёмник ничего не записано.",
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = sound;
        c.damage(lines);
        WriteLines(file, lines);
        bench.View().Names.Load = file;
        bench.Host().Logged.clear();
        bench.Messages.clear();
        bench.Gps([](TGpsReceiverModel& gps) {
            gps.ClearData();
            gps.ClearRecords();
        });
        bench.RunCommand([](TGpsOperations& ops) { ops.LoadAlmanac(); });
        EXPECT_EQ(bench.TakeQueued(),
                  (std::vector<std::string>{"controls=false", "load=clWindowText", "load=clRed",
                                            "controls=true"}));
        EXPECT_EQ(bench.Host().Logged,
                  (std::vector<std::string>{GpsTransferStartText(false, file), c.told}));
        EXPECT_EQ(bench.View().LoadMark()->Hint(), c.told);
        EXPECT_TRUE(bench.Messages.empty());
        // What the words say is what the receiver got.
        bench.Gps([&](TGpsReceiverModel& gps) {
            EXPECT_EQ(gps.BadFrames(), 0);
            EXPECT_EQ(gps.AlmanacWrites(), c.almanacWrites);
            EXPECT_EQ(gps.WrittenEphemeris().size(), c.ephemeris);
            EXPECT_EQ(gps.InitData().empty(), c.almanacWrites == 0 && c.ephemeris == 0);
            EXPECT_FALSE(gps.PassThrough());
            EXPECT_FALSE(gps.Binary());
        });
    }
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
                                            "controls=true"}));
    }
    EXPECT_NE(bench.Host().Logged.at(1).find("файл «" + folder.File("missing.txt") + "» не найден"),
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
    EXPECT_EQ(bench.TakeQueued(), kSaveFailedAndTold);
    EXPECT_EQ(bench.Host().Logged.back(),
              "Альманахи и эфемериды не считаны: устройство не открыло доступ к приёмнику GPS "
              "(команда GPSACCESS_ON). Файл «" +
                  folder.File("saved.txt") + "» не записан.");
    EXPECT_FALSE(FileExists(folder.File("saved.txt")));
    bench.Gps([](TGpsReceiverModel& gps) {
        for (const TBytes& payload : gps.Received()) {
            EXPECT_EQ(payload.at(0), 0x81); // to text
        }
        EXPECT_FALSE(gps.PassThrough());
        EXPECT_FALSE(gps.Binary());
    });
}

// A switch of the pass-through the unit does not answer is told as such: "GPSACCESS_ON" (nothing
// was sent), and "GPSACCESS_OFF" refused after a load (what went out went, but the receiver may
// still be on the line: red, told with what to do).
TEST(GpsPageCommands, ASwitchTheUnitDoesNotAnswerOrConfirmIsTold) {
    TTempFolder folder;
    TGpsBench bench;
    WriteLines(folder.File("almanac.txt"), AlmanacLines(bench));
    bench.View().Names.Load = folder.File("almanac.txt");
    const std::string file = "«" + folder.File("almanac.txt") + "»";
    const struct Case {
        const char* name;
        std::string silent;
        std::string refused;
        std::string told;
    } cases[] = {
        {"the switch-on unanswered", "GPSACCESS_ON", "",
         "Альманахи и эфемериды не загружены: устройство не ответило на команду открытия доступа к "
         "приёмнику GPS (GPSACCESS_ON). В приёмник ничего не передано."},
        {"the switch-off refused", "", "GPSACCESS_OFF",
         "В файле " + file +
             " нет эфемерид: в приёмник записаны только альманахи. Устройство не подтвердило "
             "закрытие доступа к приёмнику (GPSACCESS_OFF). Приёмник GPS, возможно, остался "
             "подключён к линии напрямую (доступ к приёмнику не закрыт): пока это так, устройство "
             "не выполняет команды программы. Выключите и снова включите питание устройства, "
             "подключитесь заново и повторите загрузку альманахов и эфемерид."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaultKeywords(bench, c.silent, c.refused);
        bench.Host().Logged.clear();
        bench.Messages.clear();
        bench.RunCommand([](TGpsOperations& ops) { ops.LoadAlmanac(); });
        EXPECT_EQ(bench.TakeQueued(),
                  (std::vector<std::string>{"controls=false", "load=clWindowText", "load=clRed",
                                            "controls=true"}));
        EXPECT_EQ(bench.Host().Logged,
                  (std::vector<std::string>{GpsTransferStartText(false, folder.File("almanac.txt")),
                                            c.told}));
        EXPECT_TRUE(bench.Messages.empty());
        EXPECT_EQ(bench.View().LoadMark()->Hint(), c.told);
        bench.Sim().SetFaults({});
        EXPECT_TRUE(bench.Dev().GpsAccessOff());
    }
}

} // namespace
