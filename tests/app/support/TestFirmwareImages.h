#pragma once
// Firmware images for the tests, installed into a folder of the test's own (never into the
// program): test images of the right shape, not firmware that runs on a unit. Each file is named
// as the program looks for it (BuiltInImageFileName): a header line ("REV 07.503.090", the same
// for the other flash type, "REV 07.503.088p" for the variant units), then the image as Intel HEX
// records of 16 bytes at consecutive addresses from 0 (a reset vector table, a text naming the
// image, reproducible filler), then the end record; lines end in CR LF.

#include "app/firmware/BuiltInImages.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace apptest {

struct TTestImageSpec {
    int Number; // 1 to 3
    const char* Header;
    size_t Bytes;
    uint32_t Seed;
};

inline const TTestImageSpec kTestImages[] = {
    {1, "REV 07.503.090", 24 * 1024, 0x51A7E001},
    {2, "REV 07.503.090", 24 * 1024, 0x51A7E002},
    {3, "REV 07.503.088p", 20 * 1024, 0x51A7E003},
};

inline std::string TestImageRecord(uint16_t address, uint8_t type, const uint8_t* data,
                                   size_t count) {
    std::string line = ":";
    uint8_t sum = 0;
    const auto put = [&](uint8_t b) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
        sum = static_cast<uint8_t>(sum + b);
    };
    put(static_cast<uint8_t>(count));
    put(static_cast<uint8_t>(address >> 8));
    put(static_cast<uint8_t>(address & 0xFF));
    put(type);
    for (size_t i = 0; i < count; ++i)
        put(data[i]);
    put(static_cast<uint8_t>(0x100 - sum));
    return line + "\r\n";
}

// The whole text of test image `spec`.
inline std::string TestImageText(const TTestImageSpec& spec) {
    std::vector<uint8_t> bytes(spec.Bytes);
    uint32_t state = spec.Seed;
    for (uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(state >> 24);
    }
    // Eight reset and interrupt vectors pointing into the image, then its name.
    for (int v = 0; v < 8; ++v) {
        const uint32_t target = 0x100 + v * 0x40;
        for (int k = 0; k < 4; ++k)
            bytes[v * 4 + k] = static_cast<uint8_t>(target >> (8 * k));
    }
    const std::string name = std::string("QUORVAN-4 test image ") + spec.Header;
    for (size_t i = 0; i < name.size(); ++i)
        bytes[0x40 + i] = static_cast<uint8_t>(name[i]);
    std::string text = std::string(spec.Header) + "\r\n";
    for (size_t at = 0; at < bytes.size(); at += 16)
        text += TestImageRecord(static_cast<uint16_t>(at), 0x00, &bytes[at], 16);
    return text + TestImageRecord(0, 0x01, nullptr, 0);
}

// Installs the test images `numbers` (by default all three) into `folder` (made when missing).
inline void InstallTestFirmwareImages(const std::string& folder,
                                      const std::vector<int>& numbers = {1, 2, 3}) {
    std::filesystem::create_directories(folder);
    for (const TTestImageSpec& spec : kTestImages)
        for (int number : numbers)
            if (number == spec.Number)
                std::ofstream(folder + "/" + BuiltInImageFileName(spec.Number), std::ios::binary)
                    << TestImageText(spec);
}

} // namespace apptest
