/*
 * Builds the two error texts that need runtime data: the missing-chunk message with its list
 * index, and the zlib description appended to the fixed decompression text.
 */
#include "spreadsheet/png/PngErrors.h"

#include "platform/rtl/Format.h"

EPngChunkMissing::EPngChunkMissing(int index)
    : EPngError(Format(pngtext::ChunkMissing, {index})), index_(index) {}

std::string ZlibErrorText(int code) {
    static const char* const texts[] = {
        "incompatible version (-6)",
        "buffer error (-5)",
        "insufficient memory (-4)",
        "data error (-3)",
        "stream error (-2)",
        "file error (-1)",
        "(0)",
        "stream end (1)",
        "need dictionary (2)",
    };
    if (code < -6 || code > 2)
        return "";
    // The offset maps -6 to entry 0. For example, -3 gives entry 3, "data error (-3)".
    return texts[code + 6];
}

void RaiseZlibError(int code) {
    throw EPNGZLIBError(std::string(pngtext::ZlibError) + ZlibErrorText(code));
}
