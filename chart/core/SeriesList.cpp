/*
 * Implements the series list as a vector of pointers it does not own, and the helper that fills a
 * string list from one. Indexed access checks bounds and raises EChartIndexError. Put and Exchange
 * run that same check before they touch the vector.
 */
#include "chart/core/SeriesList.h"

#include "chart/core/ChartSeries.h"
#include "platform/rtl/Classes.h"

#include <algorithm>

TChartSeries* TCustomSeriesList::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EChartIndexError(index, Count());
    return series_[static_cast<size_t>(index)];
}

void TCustomSeriesList::Put(int index, TChartSeries* series) {
    (void)(*this)[index];
    series_[static_cast<size_t>(index)] = series;
}

int TCustomSeriesList::IndexOf(const TChartSeries* series) const {
    const auto it = std::find(series_.begin(), series_.end(), series);
    // Entries are matched by pointer identity; the result is -1 when the series is absent.
    return it == series_.end() ? -1 : static_cast<int>(it - series_.begin());
}

int TCustomSeriesList::Add(TChartSeries* series) {
    series_.push_back(series);
    // Duplicates are allowed, and the new entry's index is returned: 3 for a list that held 3.
    return Count() - 1;
}

void TCustomSeriesList::Remove(const TChartSeries* series) {
    const int index = IndexOf(series);
    // Only the first match is erased; an absent series changes nothing.
    if (index >= 0)
        series_.erase(series_.begin() + index);
}

void TCustomSeriesList::Exchange(int a, int b) {
    (void)(*this)[a];
    (void)(*this)[b];
    std::swap(series_[static_cast<size_t>(a)], series_[static_cast<size_t>(b)]);
}

void SeriesListToStrings(const TCustomSeriesList& list, TStrings* strings, bool useTitles) {
    strings->BeginUpdate();
    try {
        for (int i = 0; i < list.Count(); ++i) {
            TChartSeries* series = list[i];
            // A series being designed is listed unless it is an inner part of another component
            // (a sub-component), whatever its ShowInEditor says.
            const bool designed = series->ComponentState().Contains(csDesigning) &&
                                  !series->ComponentStyle().Contains(csSubComponent);
            if (series->ShowInEditor() || designed)
                strings->AddObject(useTitles ? series->DisplayTitle() : series->Name(), series);
        }
    } catch (...) {
        // EndUpdate must follow BeginUpdate, so an exception from a series call still closes the
        // update before it is thrown on.
        strings->EndUpdate();
        throw;
    }
    strings->EndUpdate();
}
