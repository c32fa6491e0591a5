#pragma once
// The chart library's one pseudo-random sequence, which sample values are drawn from. The
// control's start seeds it from the clock (RandomizeChartRandom), so sample data differs from run
// to run; a test that needs the same values every time sets a seed of its own after the start.

#include <cstdint>

// Seeds the sequence from a high-resolution clock.
void RandomizeChartRandom();
// Seeds the sequence: the same seed gives the same numbers.
void SetChartRandSeed(std::uint32_t seed);
// The seed last given (by either of the two above).
std::uint32_t ChartRandSeed();
// A number from 0 to range - 1 (0 for a range below 1).
int ChartRandom(int range);
