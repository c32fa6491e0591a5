/*
 * Pulls the version numbers out of the unit's firmware text through chained regex matches, tests a
 * text for a supported firmware or a bootloader reply, and gives the program's own file version;
 * the functions share no state.
 */
#include "device/FirmwareVersion.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Version.h"
#include "regex/Regex.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kTailLimit = 250;

} // namespace

std::string RegexFirstMatch(const std::string& Text, const std::string& Pattern) {
    if (Text.empty()) {
        return std::string();
    }
    TRegex engine;
    engine.SetExpression(Pattern);
    if (!engine.Exec(Text)) {
        return std::string();
    }
    return engine.GetGroupText(0);
}

void ParseFirmwareVersion(const std::string& Text, TFirmwareVersion& Version) {
    Version = TFirmwareVersion();
    Version.Prefix = Copy(Text, 1, 3);
    Version.Separator = Text.size() >= 4 ? Text[3] : 0;
    // A pattern that does not match gives an empty text, which is no number.
    Version.Major = static_cast<uint8_t>(
        StrToInt(RegexFirstMatch(RegexFirstMatch(Text, " [0-9]{2}"), "[0-9]{2}")));
    Version.Shell = static_cast<uint16_t>(
        StrToInt(RegexFirstMatch(RegexFirstMatch(Text, ".[0-9]{3}."), "[0-9]{3}")));
    // For "REV 07.503.090" the nested matches give " 07", then 7, and ".503.", then 503; from
    // character 12 on, "090" gives build 90.
    Version.Build = static_cast<uint16_t>(StrToInt(RegexFirstMatch(Copy(Text, 12), "[0-9]{3}")));
    Version.Tail = Copy(Text, 15, kTailLimit);
}

bool IsModernVersion(const std::string& Text) {
    if (Text.find("REV 07") == std::string::npos) {
        return false;
    }
    const size_t dot = Text.find('.');
    if (dot == std::string::npos) {
        return false;
    }
    int shell = 0;
    // For "REV 07.503.090" the three characters after the dot are "503"; a shorter text gives a
    // shorter piece, and one that is no number gives false.
    return TryStrToInt(Text.substr(dot + 1, 3), shell) && shell > 499;
}

bool IsBootloaderAnswer(const std::string& Reply) {
    return Reply.find(BootloaderAnswer) != std::string::npos;
}

std::string GetFileVersionText(const std::string& FileName) {
    std::error_code error;
    // With the error_code overload a missing file or other failure raises nothing and compares as
    // not equivalent, so the result is empty.
    if (FileName.empty() || !std::filesystem::equivalent(FileName, ProgramFileName(), error)) {
        return std::string();
    }
    return ProgramFileVersion();
}
