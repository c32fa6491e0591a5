/*
 * Drops 0x00 always, and drops 0xFF unless a '>' has come on the line now arriving; a carriage
 * return or line feed ends that state.
 */
#include "device/TextByteFilter.h"

bool TTextByteFilter::Keep(uint8_t byte) {
    switch (byte) {
    case 0x00:
        return false;
    case 0xFF:
        return inValue_;
    case '>':
        inValue_ = true;
        return true;
    case '\r':
    case '\n':
        inValue_ = false;
        return true;
    default:
        return true;
    }
}

std::string TTextByteFilter::Kept(std::string_view bytes) {
    std::string kept;
    kept.reserve(bytes.size());
    // Kept runs through Keep and shares its inValue_, so each chunk carries on the line state left
    // by earlier chunks.
    for (char c : bytes)
        if (Keep(static_cast<uint8_t>(c)))
            kept += c;
    return kept;
}
