/*
 * Loads the firmware images from installed files, checks that each is whole, and chooses which one
 * a unit is offered. FromFolders takes the first folder that holds the file and hands its text to
 * FromText. FromText checks the "REV " header, reads the Intel HEX records, and requires 16-byte
 * data records at consecutive addresses from 0. Each failure is kept as a problem text rather than
 * raised, and Blocks cuts a usable image into bootloader blocks.
 */
#include "app/firmware/BuiltInImages.h"

#include "app/firmware/IntelHexFile.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SpecialFolders.h"
#include "platform/rtl/Strings.h"

#include <cstdlib>

namespace {

// A folder as the engineer reads it in a one-line hint: the home folder as "~".
std::string ShownFolder(const std::string& folder) {
    // With HOME unset the prefix is empty and fails the length check, so the folder is shown
    // unchanged.
    const char* home = std::getenv("HOME");
    const std::string prefix = home != nullptr ? std::string(home) + "/" : std::string();
    // The length check keeps a HOME of "/" (prefix "//", size 2) from turning every absolute path
    // into "~/…".
    if (prefix.size() > 2 && folder.compare(0, prefix.size(), prefix) == 0)
        return "~/" + folder.substr(prefix.size());
    return folder;
}

// A whole number of decimal digits, or 0.
int NumberOr0(const std::string& text) {
    // At most nine digits, so std::stoi cannot overflow: 999999999 still fits an int.
    if (text.empty() || text.size() > 9)
        return 0;
    for (char c : text)
        if (c < '0' || c > '9')
            return 0;
    return std::stoi(text);
}

} // namespace

TBuiltInImage TBuiltInImage::FromText(const std::string& text) {
    TBuiltInImage result;
    // Without a line break the whole text is the header, and no records follow.
    const size_t lineEnd = text.find('\n');
    result.header_ = Trim(text.substr(0, lineEnd));
    if (result.header_.rfind("REV ", 0) != 0) {
        result.problem_ = "Образ прошивки отсутствует или не начинается со строки версии.";
        return result;
    }
    std::vector<THexDataRecord> records;
    try {
        ReadIntelHex(lineEnd == std::string::npos ? std::string_view()
                                                  : std::string_view(text).substr(lineEnd + 1),
                     result.image_, &records, 1);
    } catch (const EHexFileError& e) {
        result.problem_ = e.Message();
        return result;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        // Record i must hold the line at i × 16: the third record (i = 2) at address 32, length
        // 16.
        if (records[i].Address != i * kFlashLineBytes || records[i].Length != kFlashLineBytes) {
            result.problem_ = "Загрузка остановлена в строке " + IntToStr(records[i].Line) +
                              ": запись образа не на своём месте (нужны записи по 16 байтов "
                              "подряд с адреса 0).";
            return result;
        }
    }
    result.lines_ = static_cast<int>(records.size());
    result.usable_ = true;
    return result;
}

std::vector<TFlashBlock> TBuiltInImage::Blocks() const {
    std::vector<TFlashBlock> blocks = LineBlocks(image_);
    // When the data lines fill their last group (a multiple of 8), the end record becomes its own
    // empty block numbered by the line count; 8192 lines give block 8192 (0x2000).
    if (usable_ && lines_ % 8 == 0)
        blocks.push_back({static_cast<uint16_t>(lines_), std::string()});
    return blocks;
}

TBuiltInImage TBuiltInImage::FromFolders(int number, const std::vector<std::string>& folders) {
    const std::string name = BuiltInImageFileName(number);
    for (const std::string& folder : folders) {
        if (!FileExists(folder + name))
            continue;
        std::string text;
        try {
            // A file that exists but cannot be read stops the search; the later folders are not
            // tried.
            text = ReadFileBytes(folder + name);
        } catch (const std::exception&) {
            TBuiltInImage unread;
            unread.problem_ = "Образ прошивки " + folder + name + " не читается.";
            return unread;
        }
        TBuiltInImage image = FromText(text);
        // The path is prefixed so the problem text names the file that failed.
        if (!image.usable_)
            image.problem_ = folder + name + ": " + image.problem_;
        return image;
    }
    TBuiltInImage missing;
    missing.problem_ =
        "Образ прошивки для этого устройства не установлен: нет файла " + name + " в ";
    // The folders are joined as "a", "a и b" or "a, b и c".
    for (size_t i = 0; i < folders.size(); ++i)
        missing.problem_ += (i == 0                    ? ""
                             : i + 1 == folders.size() ? " и "
                                                       : ", ") +
                            ShownFolder(folders[i]);
    missing.problem_ += ".";
    return missing;
}

std::string BuiltInImageFileName(int number) {
    switch (number) {
    case 1:
        return "firmware-AT45DB161D.txt";
    case 2:
        return "firmware-M45PE16.txt";
    default:
        // Number 3, and any other number, maps to the build-88 image.
        return "firmware-503.088.txt";
    }
}

std::vector<std::string> FirmwareFolders() {
    // The order matters: the folder beside the program comes first and wins when both hold a file.
    return {ProgramFolder() + "firmware/",
            GetSpecialFolderPath(CSIDL_LOCAL_APPDATA) + "/quorvan4/firmware/"};
}

std::array<TBuiltInImage, 3> LoadBuiltInImages(const std::vector<std::string>& folders) {
    return {TBuiltInImage::FromFolders(1, folders), TBuiltInImage::FromFolders(2, folders),
            TBuiltInImage::FromFolders(3, folders)};
}

std::array<TBuiltInImage, 3> LoadBuiltInImages() {
    return LoadBuiltInImages(FirmwareFolders());
}

TImageVersion ParseImageHeader(const std::string& header) {
    TImageVersion version;
    // Example: "REV 07.503.090" leaves "07.503.090", and after the first "." "503.090", which
    // gives shell 503 and build 90.
    std::string rest = header.size() > 4 ? header.substr(4) : std::string();
    const size_t first = rest.find('.');
    if (first == std::string::npos)
        return version;
    rest = rest.substr(first + 1);
    const size_t second = rest.find('.');
    version.Shell = NumberOr0(rest.substr(0, second));
    version.Build = second == std::string::npos ? 0 : NumberOr0(rest.substr(second + 1));
    return version;
}

std::string ImageCaptionSuffix(const std::string& header) {
    const TImageVersion version = ParseImageHeader(header);
    // Both numbers must be non-zero, so "REV 07.503.088p" (build 0) adds no suffix.
    return version.Shell != 0 && version.Build != 0 ? " (" + header + ")" : std::string();
}

int ChooseBuiltInImage(int unitBuild, bool variantFlag, const std::string& flashType) {
    // Build 88 without the variant flag gets image 3 whatever the flash type.
    if (unitBuild == 88 && !variantFlag)
        return 3;
    if (flashType.find("M45") != std::string::npos)
        return 2;
    return 1;
}
