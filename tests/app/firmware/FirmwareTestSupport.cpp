/*
 * Helpers for the firmware tests build Intel HEX records and whole line files of generated bytes,
 * make unique temporary folders, write files in binary, and run a Python intelhex script as an
 * oracle. The flashing rig starts a simulated unit, opens a port worker on it, optionally dials
 * through a simulated modem, and wraps the device in a boot link. Its bootloader is reached only
 * through the simulator's Access call.
 */
#include "tests/app/firmware/FirmwareTestSupport.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace fwtest {

// Layout: byte count, offset high and low byte, type, data, then a checksum making all bytes sum
// to zero modulo 256; for example, Record(1, 0, {}) sums to 1 and gives :00000001FF. Offsets keep
// only their low 16 bits.
std::string Record(int type, int offset, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(data.size()),
                                  static_cast<uint8_t>(offset >> 8),
                                  static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    bytes.push_back(static_cast<uint8_t>(-sum));
    std::string text = ":";
    for (uint8_t b : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

std::string LinesFile(int lines, int seed) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        std::vector<uint8_t> data;
        for (uint32_t a = i * 16u; a < i * 16u + 16; ++a)
            data.push_back(LinesByte(a, seed));
        text += Record(0, (i * 16) & 0xFFFF, data) + "\r\n";
        if ((i + 1) % 4096 == 0 && i + 1 < lines) // the next 64 KiB
            text += Record(4, 0, {0, static_cast<uint8_t>((i + 1) / 4096)}) + "\r\n";
    }
    return text + kEnd + "\r\n";
}

std::string TempFolder() {
    static std::atomic<int> serial{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("q4-firmware-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(path);
    return path.string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode writes CR bytes exactly as given, which the CRLF and LF-only cases rely on.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Oracle(const std::string& arguments) {
    const std::string command =
        "/usr/bin/python3 " Q4_SOURCE_DIR "/tests/app/firmware/intelhex_oracle.py " + arguments;
    std::string out;
    // If popen fails, the output stays empty.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    // Trailing line ends are dropped so the output compares with strings built without them.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

namespace {

TUnitSimOptions RigOptions(bool pacing, bool modem) {
    TUnitSimOptions options;
    options.Pacing = pacing;
    // Pacing applies to input and output alike.
    options.PaceInput = pacing;
    options.Modem = modem;
    return options;
}

} // namespace

TFlashRig::TFlashRig(bool pacing, bool modem) : sim_(RigOptions(pacing, modem)) {
    // The bootloader is built on the simulator's unit before the simulator starts.
    sim_.Access(
        [this](TSimUnit& unit, TSimModem*) { boot_ = std::make_unique<TSimBootloader>(unit); });
    sim_.Start();
    port_ = std::make_unique<TComPortWorker>(sim_.Path(), false, nullptr);
    port_->SetClock(clock_);
    port_->Reopen();
    if (modem) {
        TModemOptions modemOptions;
        modemOptions.DialDelayMs = 0;
        modemOptions.GuardMs = 0;
        sim_.SetModemOptions(modemOptions);
        modem_ = std::make_unique<TModemWorker>(*port_, "+79001234567", false, nullptr);
        // The steps run in order and any failure throws, so no rig exists with a modem that did
        // not connect.
        if (!modem_->ResetModem() || !modem_->CheckModem() || !modem_->SetBearer() ||
            !modem_->Dial())
            throw Exception("the simulated modem did not connect");
    }
    // Without a modem, the device is given a null modem pointer.
    dev_ = std::make_unique<TDevQuorvan>(modem_.get(), port_.get());
    // Cleared after the port opening and any dial-up, so later records hold none of that setup.
    sim_.ClearRecords();
    link_ = std::make_unique<TDevBootLink>(*dev_);
}

TFlashRig::~TFlashRig() {
    // Torn down in reverse of construction: the link before the device it wraps, the device before
    // the modem and port it was given, and the bootloader only after the simulator stops.
    link_.reset();
    dev_.reset();
    modem_.reset();
    port_.reset();
    sim_.Stop();
    boot_.reset();
}

void TFlashRig::Boot(const std::function<void(TSimBootloader&)>& action) {
    // The action runs on the bootloader inside sim_.Access, the same way the constructor reached
    // the unit.
    sim_.Access([&](TSimUnit&, TSimModem*) { action(*boot_); });
}

std::vector<uint8_t> TFlashRig::Flash() {
    std::vector<uint8_t> flash;
    Boot([&](TSimBootloader& boot) { flash = boot.Flash(); });
    return flash;
}

} // namespace fwtest
