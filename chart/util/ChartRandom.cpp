/*
 * One process-wide Mersenne Twister sits behind a mutex and is created on first use with seed 0.
 * Every seeding and every draw takes the lock, and the seed is kept next to the generator so
 * ChartRandSeed can report it.
 */
#include "chart/util/ChartRandom.h"

#include <chrono>
#include <mutex>
#include <random>

namespace {

struct TSequence {
    std::mutex lock;
    std::mt19937 generator{0};
    std::uint32_t seed = 0;
};

TSequence& Sequence() {
    static TSequence sequence;
    return sequence;
}

} // namespace

void RandomizeChartRandom() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The upper half of the tick count is folded into the lower half before the cast to 32 bits,
    // so those bits still vary the seed.
    SetChartRandSeed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

void SetChartRandSeed(std::uint32_t seed) {
    TSequence& s = Sequence();
    std::lock_guard<std::mutex> guard(s.lock);
    s.seed = seed;
    s.generator.seed(seed);
}

std::uint32_t ChartRandSeed() {
    TSequence& s = Sequence();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.seed;
}

int ChartRandom(int range) {
    if (range < 1)
        return 0;
    TSequence& s = Sequence();
    std::lock_guard<std::mutex> guard(s.lock);
    return std::uniform_int_distribution<int>(0, range - 1)(s.generator);
}
