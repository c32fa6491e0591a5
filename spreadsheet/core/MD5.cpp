/*
 * Computes MD5 over a context the caller holds. MD5Init sets the chaining values and clears the
 * counters, MD5Update counts bits and compresses each full 64-byte block into State, and MD5Output
 * copies State out as little-endian bytes. MD5Digest runs the whole sequence and appends the
 * padding itself.
 */
#include "spreadsheet/core/MD5.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr uint8_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

} // namespace

void TMD5::HashBlock(uint32_t state[4], const uint8_t block[64]) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 |
               uint32_t(block[i * 4 + 2]) << 16 | uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // Each of the 64 steps rotates a, b, c and d and picks a message word g. Steps 0 to 15 take
    // the words in order; in round two, for example, step 16 takes word 1 and step 17 takes word
    // 6.
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t next = b + std::rotl(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5Init(TMD5Context& context) {
    std::memset(&context, 0, sizeof context);
    context.State[0] = 0x67452301;
    context.State[1] = 0xefcdab89;
    context.State[2] = 0x98badcfe;
    context.State[3] = 0x10325476;
}

void MD5Update(TMD5Context& context, const uint8_t* data, int length) {
    if (length <= 0)
        return;
    // The bytes already buffered follow from the bit count: fill is the byte count modulo 64.
    int fill = static_cast<int>((context.CountLow >> 3) & 63);
    const uint32_t bits = static_cast<uint32_t>(length) << 3;
    context.CountLow += bits;
    // An unsigned wrap of the low word carries into the high word; the next line adds the bits of
    // length * 8 that do not fit in 32 bits.
    if (context.CountLow < bits)
        ++context.CountHigh;
    context.CountHigh += static_cast<uint32_t>(length) >> 29;
    // A partly filled buffer is topped up first. Example: with fill 40 and 100 new bytes, one
    // block is compressed with 24 of them, another with the next 64, and 12 stay buffered.
    while (length > 0) {
        const int take = std::min(64 - fill, length);
        std::memcpy(context.Buffer + fill, data, static_cast<size_t>(take));
        fill += take;
        data += take;
        length -= take;
        if (fill == 64) {
            TMD5::HashBlock(context.State, context.Buffer);
            fill = 0;
        }
    }
}

void MD5Output(TMD5Context& context) {
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            context.Digest[i * 4 + k] = static_cast<uint8_t>(context.State[i] >> (8 * k));
}

std::array<uint8_t, 16> MD5Digest(const uint8_t* data, int length) {
    TMD5Context context;
    MD5Init(context);
    MD5Update(context, data, length);
    const uint64_t bits = static_cast<uint64_t>(length) * 8;
    const int fill = length % 64;
    uint8_t pad[128] = {0x80};
    // The padding makes the total a multiple of 64, with the 8 length bytes last. Example: length
    // 60 gives fill 60 and padLength 60, so 68 bytes are added and the total is 128; length 3 adds
    // 61 bytes to reach 64.
    const int padLength = (fill < 56 ? 56 : 120) - fill;
    for (int k = 0; k < 8; ++k)
        pad[padLength + k] = static_cast<uint8_t>(bits >> (8 * k));
    MD5Update(context, pad, padLength + 8);
    MD5Output(context);
    std::array<uint8_t, 16> digest;
    std::memcpy(digest.data(), context.Digest, 16);
    return digest;
}
