/*
 * Checks the built-in firmware images. Installed test images load whole, and their bytes match
 * what the intelhex oracle reads from the same records. A missing or broken file names its file
 * and folders, and the first folder holding a file is used. Only a whole image of consecutive
 * 16-byte records closed by an end record is usable. Usable images split into blocks of eight
 * lines, the end record counted as the last line, and flashing image 1 into a simulated bootloader
 * leaves its bytes in flash. Header parsing, caption suffixes and the choice of image by build,
 * variant flag and flash type are checked case by case.
 */
#include "app/firmware/BuiltInImages.h"
#include "app/firmware/FlashSession.h"
#include "app/firmware/UpdateThread.h"

#include "tests/app/firmware/FirmwareTestSupport.h"
#include "tests/app/support/TestFirmwareImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using fwtest::Record;

TEST(BuiltInImages, InstalledImagesAreReadWholeAndIntelhexReadsThemAlike) {
    const std::string folder = fwtest::TempFolder();
    apptest::InstallTestFirmwareImages(folder + "/firmware");
    const auto images = LoadBuiltInImages({folder + "/firmware/"});
    // Expected headers of images 1 to 3 in order; images 1 and 2 share the same text, and image 3
    // has a letter after its build number.
    const char* const headers[] = {"REV 07.503.090", "REV 07.503.090", "REV 07.503.088p"};
    for (int i = 0; i < 3; ++i) {
        const TBuiltInImage& image = images[i];
        ASSERT_TRUE(image.Usable()) << i + 1 << ": " << image.Problem();
        EXPECT_EQ(image.Header(), headers[i]);
        EXPECT_EQ(image.Image().Start(), 0u);
        // Each data line holds 16 bytes from address 0, so End is Lines() times 16; for example,
        // 1536 lines end at 24576.
        EXPECT_EQ(image.Image().End(), image.Lines() * 16u);
        // The same records without the header line, read by intelhex.
        std::string text;
        // Rebuilds the image as type-0 records of 16 bytes each at offsets line*16, without the
        // header line, which is no record.
        for (int line = 0; line < image.Lines(); ++line) {
            const std::string bytes = image.Image().Bytes(line * 16, 16);
            text += Record(0, line * 16, std::vector<uint8_t>(bytes.begin(), bytes.end())) + "\n";
        }
        const std::string path = folder + "/" + std::to_string(i + 1) + ".hex";
        fwtest::WriteFile(path, text + fwtest::kEnd + "\n");
        // The text compared with the oracle's bin output: a start of 0, a space, then every byte
        // as two lower-case hex digits.
        std::string ours = "0 ";
        for (char c : image.Image().Bytes(0, image.Image().End())) {
            char pair[3];
            // The cast through uint8_t keeps bytes above 0x7F from sign-extending where char is
            // signed.
            std::snprintf(pair, sizeof pair, "%02x", static_cast<uint8_t>(c));
            ours += pair;
        }
        EXPECT_TRUE(ours == fwtest::Oracle("bin " + path)) << i + 1;
    }
    // Images 1 and 2 share a header, so only this shows that their first 4096 bytes really differ.
    EXPECT_NE(images[0].Image().Bytes(0, 4096), images[1].Image().Bytes(0, 4096));
}

TEST(BuiltInImages, AMissingImageNamesFoldersInTheHomeFolderShortly) {
    // The problem is a menu item's hint on one status-bar line: the home folder reads "~".
    const std::string folder = fwtest::TempFolder();
    // HOME is pointed into the temporary folder so the second folder lies under it, then restored
    // right after the call, or unset again if it was unset, so later tests see the old
    // environment.
    const char* home = std::getenv("HOME");
    const std::string saved = home != nullptr ? home : "";
    setenv("HOME", (folder + "/home").c_str(), 1);
    const TBuiltInImage none = TBuiltInImage::FromFolders(
        1, {"/opt/quorvan4/firmware/", folder + "/home/.local/share/q/"});
    if (home != nullptr)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    // Only the path under HOME is shortened to ~; the other folder stays whole, and the two are
    // joined by " и ".
    EXPECT_NE(none.Problem().find(" в /opt/quorvan4/firmware/ и ~/.local/share/q/."),
              std::string::npos)
        << none.Problem();
}

TEST(BuiltInImages, TheProgramCarriesNoImageAndTakesTheFirstFolderHoldingOne) {
    const std::string folder = fwtest::TempFolder();
    const std::string beside = folder + "/program/firmware/";
    const std::string data = folder + "/data/quorvan4/firmware/";
    // Nothing installed: no image, and each says which file it wants and where.
    for (int number = 1; number <= 3; ++number) {
        // With no file in either folder, each of the three numbers is unusable, and its problem
        // names its file and both folders searched.
        const TBuiltInImage none = TBuiltInImage::FromFolders(number, {beside, data});
        EXPECT_FALSE(none.Usable());
        EXPECT_NE(none.Problem().find(BuiltInImageFileName(number)), std::string::npos);
        EXPECT_NE(none.Problem().find(beside), std::string::npos) << none.Problem();
        EXPECT_NE(none.Problem().find(data), std::string::npos) << none.Problem();
    }
    EXPECT_EQ(BuiltInImageFileName(1), "firmware-AT45DB161D.txt");
    EXPECT_EQ(BuiltInImageFileName(2), "firmware-M45PE16.txt");
    EXPECT_EQ(BuiltInImageFileName(3), "firmware-503.088.txt");
    // The user's data folder serves when the program's folder has none; the program's folder
    // comes first when both have one.
    apptest::InstallTestFirmwareImages(data, {2});
    EXPECT_TRUE(TBuiltInImage::FromFolders(2, {beside, data}).Usable());
    EXPECT_FALSE(TBuiltInImage::FromFolders(1, {beside, data}).Usable());
    std::filesystem::create_directories(beside);
    // An 8-line file with a different header in the program's folder: getting that header back
    // shows this folder is read before the data folder, which still holds a valid image 2.
    fwtest::WriteFile(beside + BuiltInImageFileName(2),
                      "REV 07.503.091\r\n" + fwtest::LinesFile(8));
    EXPECT_EQ(TBuiltInImage::FromFolders(2, {beside, data}).Header(), "REV 07.503.091");
    // A broken file is not passed over for another: it says what is wrong with it.
    fwtest::WriteFile(beside + BuiltInImageFileName(2), "REV 07.503.091\r\n:10000000");
    const TBuiltInImage broken = TBuiltInImage::FromFolders(2, {beside, data});
    EXPECT_FALSE(broken.Usable());
    // rfind from position 0 tests that the problem starts with the file's path and a colon.
    EXPECT_EQ(broken.Problem().rfind(beside + BuiltInImageFileName(2) + ": ", 0), 0u)
        << broken.Problem();
}

TEST(BuiltInImages, FlashingImageOneWritesExactlyItsBytes) {
    const std::string folder = fwtest::TempFolder();
    apptest::InstallTestFirmwareImages(folder, {1});
    const TBuiltInImage image = TBuiltInImage::FromFolders(1, {folder + "/"});
    ASSERT_TRUE(image.Usable());
    fwtest::TFlashRig rig;
    TFlashObserver quiet;
    // Flashes image 1's blocks through the rig's boot link with a default observer; the outcome
    // text is printed if the run fails.
    const TFlashResult result = TFlashSession(rig.Link(), rig.Clock(), quiet).Run(image.Blocks());
    ASSERT_TRUE(result.Ok()) << result.Outcome;
    const std::vector<uint8_t> flash = rig.Flash();
    const std::string expected = image.Image().Bytes(0, TFirmwareImage::FlashSize);
    EXPECT_TRUE(std::equal(flash.begin(), flash.end(), expected.begin(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
    // 1536 lines fill 192 blocks: the end record goes in a block of its own, with no bytes.
    ASSERT_EQ(image.Lines() % 8, 0);
    rig.Boot([&](TSimBootloader& boot) {
        // Lines()/8 + 1 blocks reach the bootloader: one more than the data needs, the last
        // numbered by the line count and carrying no bytes.
        ASSERT_EQ(boot.Blocks().size(), static_cast<size_t>(image.Lines() / 8 + 1));
        EXPECT_EQ(boot.Blocks().back().Number, image.Lines());
        EXPECT_EQ(boot.Blocks().back().Bytes, 0u);
        EXPECT_EQ(boot.Updates(), 1);
    });
    EXPECT_EQ(rig.Lines().back().rfind("+EE", 0), 0u);
    // The end record's block command comes just before the last line: 1536 in hex is 0600, hence
    // W0600::00 after the '+'.
    EXPECT_EQ(rig.Lines()[rig.Lines().size() - 2], "+W0600::00");
}

TEST(BuiltInImages, OnlyAWholeImageOfConsecutiveLinesIsUsable) {
    const std::string header = "REV 07.503.090\r\n";
    const std::string good = header + fwtest::LinesFile(20);
    struct Case {
        const char* name;
        std::string text;
        bool usable;
    };
    // Records at 0x00 and 0x20 leave the 16 bytes from 0x10 unwritten, a gap.
    std::string misplaced = header + Record(0, 0, std::vector<uint8_t>(16, 1)) + "\r\n" +
                            Record(0, 0x20, std::vector<uint8_t>(16, 2)) + "\r\n" + fwtest::kEnd;
    // Consecutive records of 8 bytes each: no gap, yet not the 16 bytes a line must hold.
    std::string shortLines = header + Record(0, 0, std::vector<uint8_t>(8, 1)) + "\r\n" +
                             Record(0, 8, std::vector<uint8_t>(8, 2)) + "\r\n" + fwtest::kEnd;
    // Cut just before the end record, so the 20 data records keep their CRLF.
    const std::string withoutEnd = good.substr(0, good.find(fwtest::kEnd));
    std::string lfOnly = good;
    // Every CR dropped: lines ending in LF alone stay usable.
    lfOnly.erase(std::remove(lfOnly.begin(), lfOnly.end(), '\r'), lfOnly.end());
    for (const Case& c : {
             Case{"whole", good, true},
             Case{"missing resource", "", false},
             Case{"no header", fwtest::LinesFile(20), false},
             Case{"header only", header, false},
             Case{"cut short", good.substr(0, good.size() / 2), false},
             Case{"a gap", misplaced, false},
             Case{"8-byte records", shortLines, false},
             // The end-of-file record closes an image; only empty lines may follow it.
             Case{"no end record", withoutEnd, false},
             Case{"a record after the end", good + Record(0, 20 * 16, std::vector<uint8_t>(16, 3)),
                  false},
             Case{"empty lines after the end", good + "\r\n\n", true},
             Case{"LF line ends", lfOnly, true},
         }) {
        const TBuiltInImage image = TBuiltInImage::FromText(c.text);
        EXPECT_EQ(image.Usable(), c.usable) << c.name << ": " << image.Problem();
        // A usable image has an empty problem text and an unusable one a non-empty text.
        EXPECT_EQ(image.Problem().empty(), c.usable) << c.name;
    }
    EXPECT_NE(TBuiltInImage::FromText(misplaced).Problem().find("строке 3"), std::string::npos);
    // The file's lines as an editor counts them: the version line and the 20 records.
    EXPECT_EQ(TBuiltInImage::FromText(withoutEnd).Problem(),
              "Загрузка не завершена: файл кончился без записи конца файла, он неполный (строк в "
              "файле: 21).");
}

TEST(BuiltInImages, BlocksOfEightLinesTheEndRecordCountedAsTheLast) {
    // An image of 1 + 80 lines (79 data lines and the end record) goes in 10 blocks numbered
    // 0000, 0008, ..., 0048, the last carrying lines 73 to 80: 7 data lines and the end record.
    // 80 data lines fill 10 blocks, so the end record makes an eleventh of no bytes.
    struct Case {
        int dataLines;
        size_t blocks;
        size_t lastBytes;
        int totalParts;
    };
    // TotalParts is 114 for 79, 80 and 83 data lines, and 105 for 7 and 8, so it does not grow
    // with each added line or block.
    for (const Case& c : {Case{79, 10, 7 * 16, 114}, Case{80, 11, 0, 114},
                          Case{83, 11, 3 * 16, 114}, Case{7, 1, 7 * 16, 105}, Case{8, 2, 0, 105}}) {
        const TBuiltInImage image =
            TBuiltInImage::FromText("REV 07.503.090\r\n" + fwtest::LinesFile(c.dataLines));
        ASSERT_TRUE(image.Usable()) << image.Problem();
        const std::vector<TFlashBlock> blocks = image.Blocks();
        ASSERT_EQ(blocks.size(), c.blocks) << c.dataLines;
        for (size_t j = 0; j < blocks.size(); ++j)
            EXPECT_EQ(blocks[j].Number, j * 8) << c.dataLines;
        EXPECT_EQ(blocks.back().Bytes, image.Image().Bytes(blocks.back().Number * 16, c.lastBytes))
            << c.dataLines;
        EXPECT_EQ(TUpdateThread::TotalParts(image.Lines()), c.totalParts) << c.dataLines;
    }
    // With 80 data lines, the end-record block is number 80, written as 0050 in hex in its
    // command.
    EXPECT_EQ(
        BlockCommand(
            TBuiltInImage::FromText("REV 07.503.090\r\n" + fwtest::LinesFile(80)).Blocks().back()),
        "W0050::00");
}

TEST(BuiltInImages, HeaderVersionCaptionAndChoice) {
    struct Header {
        const char* text;
        int shell, build;
        const char* suffix;
    };
    for (const Header& h :
         {Header{"REV 07.503.090", 503, 90, " (REV 07.503.090)"},
          Header{"REV 07.503.088p", 503, 0, ""}, Header{"REV 07.5x3.090", 0, 90, ""},
          Header{"REV", 0, 0, ""}, Header{"", 0, 0, ""}}) {
        // Shell and build parse on their own: 088p leaves build 0 while shell is 503, and 5x3
        // leaves shell 0 while build is 90; in these cases a caption suffix appears only when both
        // parse.
        const TImageVersion v = ParseImageHeader(h.text);
        EXPECT_EQ(v.Shell, h.shell) << h.text;
        EXPECT_EQ(v.Build, h.build) << h.text;
        EXPECT_EQ(ImageCaptionSuffix(h.text), h.suffix) << h.text;
    }
    struct Choice {
        int build;
        bool variant;
        const char* flash;
        int image;
    };
    // Build 88 without the variant flag picks image 3 on either flash type. With the flag on
    // M45PE16 it picks 2, as does build 90 on M45PE16. Build 60 with the flag on AT45DB161D, and
    // build 89 with no flash text, pick 1.
    for (const Choice& c : {Choice{88, false, "AT45DB161D", 3}, Choice{88, false, "M45PE16", 3},
                            Choice{88, true, "M45PE16", 2}, Choice{90, false, "M45PE16", 2},
                            Choice{60, true, "AT45DB161D", 1}, Choice{89, false, "", 1}})
        EXPECT_EQ(ChooseBuiltInImage(c.build, c.variant, c.flash), c.image)
            << c.build << " " << c.variant << " " << c.flash;
}

} // namespace
