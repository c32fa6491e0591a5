// Arbitrary bytes as an Intel HEX firmware file: the reader either refuses the file with its own
// error or gives an image that holds exactly the bytes of its data records, inside the flash; and
// the image written again as plain records reads back the same.

#include "app/firmware/FirmwareImage.h"
#include "app/firmware/IntelHexFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

std::string Record(uint8_t type, uint16_t address, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(data.size()),
                                  static_cast<uint8_t>(address >> 8),
                                  static_cast<uint8_t>(address & 0xFF), type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    uint8_t sum = 0;
    std::string line = ":";
    char hex[3];
    for (uint8_t b : bytes) {
        sum = static_cast<uint8_t>(sum + b);
        std::snprintf(hex, sizeof hex, "%02X", b);
        line += hex;
    }
    std::snprintf(hex, sizeof hex, "%02X", static_cast<uint8_t>(-sum));
    return line + hex + "\r\n";
}

// The image's bytes as data records of up to 16 bytes, each inside its 64 KiB window.
std::string Write(const TFirmwareImage& image) {
    std::string text;
    uint32_t window = 0;
    for (uint32_t a = image.Start(); a < image.End();) {
        if (!image.Has(a)) {
            ++a;
            continue;
        }
        if (a >> 16 != window) {
            window = a >> 16;
            text += Record(4, 0, {static_cast<uint8_t>(window >> 8), static_cast<uint8_t>(window)});
        }
        std::vector<uint8_t> data;
        const uint32_t start = a;
        while (a < image.End() && image.Has(a) && data.size() < 16 && a >> 16 == window)
            data.push_back(image.At(a++));
        text += Record(0, static_cast<uint16_t>(start & 0xFFFF), data);
    }
    return text + Record(1, 0, {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFirmwareImage image;
    std::vector<THexDataRecord> records;
    try {
        ReadIntelHex(text, image, &records);
    } catch (const EHexFileError& e) {
        Check(e.Line() >= 0);
        return 0;
    }

    // Accepted: at least one byte, every record's bytes given once and inside the flash.
    Check(!image.Empty() && !records.empty());
    size_t total = 0;
    for (const auto& r : records) {
        Check(r.Line >= 1 && r.Address + r.Length <= TFirmwareImage::FlashSize);
        for (size_t i = 0; i < r.Length; ++i)
            Check(image.Has(static_cast<uint32_t>(r.Address + i)));
        total += r.Length;
    }
    Check(total == image.ByteCount());
    Check(image.Start() < image.End() && image.End() <= TFirmwareImage::FlashSize);

    // Written again, the image reads back byte for byte.
    TFirmwareImage again;
    ReadIntelHex(Write(image), again);
    Check(again.ByteCount() == image.ByteCount() && again.Start() == image.Start() &&
          again.End() == image.End());
    for (uint32_t a = image.Start(); a < image.End(); ++a)
        Check(again.Has(a) == image.Has(a) && again.At(a) == image.At(a));
    return 0;
}
