// A million points sorted by a value list's order: the library's SortByOrder against the
// reference, the quicksort the value list once kept inlined in its own source (a template over
// its compare and swap, no function objects between them), driving the same list through the
// same CompareAt and swap. Both run in every iteration on the same shuffled values, taking
// turns at going first; the counters give each time and the ratio library / reference (below 1:
// the library is faster).
//   BM_SortValueList   a value list without a series: its values move alone
//   BM_SortSeries      the X list of a series: every swap moves the whole point (X, Y, colour)

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kPoints = 1000000;

// The reference: the value list's own inlined quicksort before it called the chart utilities'
// routine through std::function.
template <class Compare, class Swap>
void SortRange(int first, int last, Compare& compare, Swap& swap) {
    std::vector<std::pair<int, int>> pending{{first, last}};
    while (!pending.empty()) {
        const auto [l, r] = pending.back();
        pending.pop_back();
        int i = l, j = r, m = l + (r - l) / 2;
        while (i < j) {
            while (compare(i, m) < 0)
                ++i;
            while (compare(m, j) < 0)
                --j;
            if (i < j) {
                swap(i, j);
                if (i == m)
                    m = j;
                else if (j == m)
                    m = i;
            }
            if (i <= j) {
                ++i;
                --j;
            }
        }
        if (i < r)
            pending.emplace_back(i, r);
        if (l < j)
            pending.emplace_back(l, j);
    }
}

std::vector<double> Shuffled() {
    std::mt19937_64 rng(20261212);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    std::vector<double> out(kPoints);
    for (double& v : out)
        v = value(rng);
    return out;
}

// Each iteration fills `list` (untimed) and sorts it by the library, fills it again and sorts
// it by the reference; `swap` exchanges two points as the library's sort does.
template <class Fill, class Swap>
void Measure(benchmark::State& state, TChartValueList& list, Fill fill, Swap swap) {
    auto compare = [&list](int a, int b) { return list.CompareAt(a, b); };
    double library = 0, reference = 0;
    bool libraryFirst = true;
    for (auto _ : state) {
        double mine = 0;
        for (int pass = 0; pass < 2; ++pass) {
            fill();
            const auto start = std::chrono::steady_clock::now();
            const bool libraryPass = (pass == 0) == libraryFirst;
            if (libraryPass)
                list.SortByOrder();
            else
                SortRange(0, list.Count() - 1, compare, swap);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            (libraryPass ? mine : reference) += seconds;
            benchmark::DoNotOptimize(list.ValueAt(kPoints / 2));
        }
        libraryFirst = !libraryFirst;
        library += mine;
        state.SetIterationTime(mine);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["library_ms"] = 1000 * library / n;
    state.counters["reference_ms"] = 1000 * reference / n;
    state.counters["ratio"] = library / reference;
}

void BM_SortValueList(benchmark::State& state) {
    const std::vector<double> values = Shuffled();
    TChartValueList list(nullptr, "X");
    const auto fill = [&] {
        list.RemoveAll();
        list.SetOrder(TChartListOrder::loNone);
        for (double v : values)
            list.AppendValue(v);
        list.SetOrder(TChartListOrder::loAscending);
    };
    Measure(state, list, fill, [&list](int a, int b) { list.SwapValues(a, b); });
}
BENCHMARK(BM_SortValueList)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SortSeries(benchmark::State& state) {
    const std::vector<double> values = Shuffled();
    TChartSeries series(nullptr);
    TChartValueList& x = *series.XValues();
    const auto fill = [&] {
        series.ClearValues();
        x.SetOrder(TChartListOrder::loNone);
        for (size_t i = 0; i < values.size(); ++i)
            series.AddXYValue(values[i], static_cast<double>(i));
        x.SetOrder(TChartListOrder::loAscending);
    };
    Measure(state, x, fill, [&series](int a, int b) { series.SwapPoints(a, b); });
}
BENCHMARK(BM_SortSeries)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
