#include "regex/RegexPrefixFinder.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace regex_program {

namespace {

using Bytes16 = uint8_t __attribute__((vector_size(16)));

Bytes16 Broadcast(uint8_t c) {
    return Bytes16{} + c;
}

// How a key is tested: against 1-3 byte ranges, or (kByte) against a single byte.
constexpr int kByte = 4;

// One key's test: its offset and its ranges as (low, high - low) in every lane.
template <int kShape> struct KeyTest {
    static constexpr int kCount = kShape == kByte ? 1 : kShape;
    int offset;
    Bytes16 low[kCount];
    Bytes16 span[kCount];

    KeyTest(const PrefixScan::KeyRanges& r, int key) : offset(key) {
        for (int i = 0; i < kCount; ++i) {
            low[i] = Broadcast(r.low[i]);
            span[i] = Broadcast(static_cast<uint8_t>(r.high[i] - r.low[i]));
        }
    }

    // 0xFF in the lane of every place of the block at `p` whose key byte is in the ranges.
    Bytes16 Test(const uint8_t* p) const {
        Bytes16 v;
        std::memcpy(&v, p + offset, sizeof v);
        if constexpr (kShape == kByte)
            return reinterpret_cast<Bytes16>(v == low[0]);
        Bytes16 m = reinterpret_cast<Bytes16>(static_cast<Bytes16>(v - low[0]) <= span[0]);
        for (int i = 1; i < kCount; ++i)
            m |= reinterpret_cast<Bytes16>(static_cast<Bytes16>(v - low[i]) <= span[i]);
        return m;
    }
};

// The shape of a key's test.
int ShapeOf(const PrefixScan::KeyRanges& r) {
    return r.count == 1 && r.low[0] == r.high[0] ? kByte : r.count;
}

// The second key of a scan that has only one.
struct NoKey {
    NoKey(const PrefixScan::KeyRanges&, int) {}
    static constexpr int offset = 0;
};

inline bool Fits(const PrefixScan& scan, const uint8_t* p) {
    for (int k = 0; k < scan.length; ++k)
        if (!scan.sets[k][p[k]])
            return false;
    return true;
}

// One bit per lane of the mask, lane 0 in bit 0.
inline uint32_t LaneBits(Bytes16 mask) {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
    uint32_t bits = 0;
    for (int i = 0; i < 16; ++i)
        bits |= (mask[i] & 1u) << i;
    return bits;
#endif
}

// The places at `base` whose bits are set, in order: the first that fits the whole scan, or
// nullptr. `stop` is set when a place lies past `last`.
const uint8_t* FirstFitting(const PrefixScan& scan, uint32_t bits, const uint8_t* base,
                            const uint8_t* last, bool& stop) {
    for (; bits; bits &= bits - 1) {
        const uint8_t* p = base + __builtin_ctz(bits);
        if (p > last) {
            stop = true;
            return nullptr;
        }
        if (Fits(scan, p))
            return p;
    }
    return nullptr;
}

// Goes 32, then 16 places at a time while the bytes read lie within the input; returns the first
// place that fits, or nullptr with `p` at the first place not yet looked at (or past `last`).
// The keys' shapes are compiled in: A for the first key, B for the second (0 = none).
template <int A, int B>
const uint8_t* FindInBlocks(const PrefixScan& scan, const uint8_t*& p, const uint8_t* last) {
    using Second = std::conditional_t<B == 0, NoKey, KeyTest<B == 0 ? 1 : B>>;
    const KeyTest<A> first(scan.ranges[0], scan.keys[0]);
    const Second second(scan.ranges[1], scan.keys[1]);
    auto bitsAt = [&](const uint8_t* q) {
        if constexpr (B == 0)
            return LaneBits(first.Test(q));
        else
            return LaneBits(first.Test(q) & second.Test(q));
    };
    // A block of n places reads n bytes from each key's offset; the last readable byte is at
    // `end`.
    const uint8_t* const end = last + scan.length;
    const std::ptrdiff_t keyReach = std::max(first.offset, second.offset);
    bool stop = false;
    for (; p <= last && end + 1 - p >= keyReach + 32; p += 32) {
        const uint32_t bits = bitsAt(p) | bitsAt(p + 16) << 16;
        if (!bits)
            continue;
        if (const uint8_t* found = FirstFitting(scan, bits, p, last, stop))
            return found;
        if (stop)
            break;
    }
    for (; !stop && p <= last && end + 1 - p >= keyReach + 16; p += 16) {
        if (const uint8_t* found = FirstFitting(scan, bitsAt(p), p, last, stop))
            return found;
    }
    if (stop)
        p = last + 1;
    return nullptr;
}

using BlockFinder = const uint8_t* (*)(const PrefixScan&, const uint8_t*&, const uint8_t*);

// By the first key's shape (1-4) and the second's (0-4).
constexpr BlockFinder kBlockFinders[4][5] = {
    {FindInBlocks<1, 0>, FindInBlocks<1, 1>, FindInBlocks<1, 2>, FindInBlocks<1, 3>,
     FindInBlocks<1, kByte>},
    {FindInBlocks<2, 0>, FindInBlocks<2, 1>, FindInBlocks<2, 2>, FindInBlocks<2, 3>,
     FindInBlocks<2, kByte>},
    {FindInBlocks<3, 0>, FindInBlocks<3, 1>, FindInBlocks<3, 2>, FindInBlocks<3, 3>,
     FindInBlocks<3, kByte>},
    {FindInBlocks<kByte, 0>, FindInBlocks<kByte, 1>, FindInBlocks<kByte, 2>, FindInBlocks<kByte, 3>,
     FindInBlocks<kByte, kByte>},
};

} // namespace

const uint8_t* FindPrefix(const PrefixScan& scan, const uint8_t* from, const uint8_t* last) {
    const uint8_t* p = from;
    const int key = scan.keys[0];
    if (key >= 0 && scan.ranges[0].count > 0) {
        const int second = scan.keys[1] >= 0 ? ShapeOf(scan.ranges[1]) : 0;
        if (const uint8_t* found =
                kBlockFinders[ShapeOf(scan.ranges[0]) - 1][second](scan, p, last))
            return found;
    }
    for (; p <= last; ++p) {
        if (key >= 0 && !scan.sets[key][p[key]])
            continue;
        if (Fits(scan, p))
            return p;
    }
    return nullptr;
}

} // namespace regex_program
