/*
 * Keeps one shared list of series types, reached through PlotSeriesTypes() and released by
 * FreePlotSeriesTypes(). Each type records a series class, an optional function class, pointers to
 * a description and a gallery page, a gallery series count and a variant index. AddSeriesType
 * registers the classes with the class registry, then appends a record; for variant 0 it first
 * looks for an existing record with the same pair. Lookups scan the list in insertion order and
 * return the first match.
 */
#include "chart/control/SeriesTypes.h"

#include "chart/control/LibraryInstance.h"
#include "chart/core/ChartValueList.h"
#include "chart/draw/ChartMessages.h"
#include "platform/classes/ClassRegistry.h"

namespace {

TLibraryInstance<TPlotSeriesTypes> seriesTypes;

} // namespace

// Description and gallery page are held as pointers, so those strings must outlive the type.
TPlotSeriesType::TPlotSeriesType(TClass seriesClass, TClass functionClass,
                                 const std::string* description, const std::string* galleryPage,
                                 int gallerySeriesCount, int variantIndex)
    : seriesClass_(seriesClass), functionClass_(functionClass), description_(description),
      galleryPage_(galleryPage), gallerySeriesCount_(gallerySeriesCount),
      variantIndex_(variantIndex) {}

// Example: with 5 types, index 5 or -1 throws EChartIndexError.
TPlotSeriesType* TPlotSeriesTypes::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EChartIndexError(index, Count());
    return types_[static_cast<std::size_t>(index)].get();
}

// Only types without a function class match, so a series class added only with a function is not
// found here.
TPlotSeriesType* TPlotSeriesTypes::Find(TClass seriesClass) const {
    for (const auto& type : types_)
        if (type->SeriesClass() == seriesClass && type->FunctionClass() == nullptr)
            return type.get();
    return nullptr;
}

// Passing no function class matches the same records as Find.
TPlotSeriesType* TPlotSeriesTypes::FindPair(TClass seriesClass, TClass functionClass) const {
    for (const auto& type : types_)
        if (type->SeriesClass() == seriesClass && type->FunctionClass() == functionClass)
            return type.get();
    return nullptr;
}

// The list takes ownership, and the returned pointer stays owned by it.
TPlotSeriesType* TPlotSeriesTypes::Add(std::unique_ptr<TPlotSeriesType> type) {
    types_.push_back(std::move(type));
    return types_.back().get();
}

TPlotSeriesTypes& PlotSeriesTypes() {
    return seriesTypes.Get();
}

void FreePlotSeriesTypes() {
    seriesTypes.Free();
}

// Null classes are not registered. Only variant 0 reuses an existing pair; any other variant is
// appended even when an identical record exists.
TPlotSeriesType* AddSeriesType(TClass seriesClass, TClass functionClass,
                               const std::string* description, const std::string* galleryPage,
                               int gallerySeriesCount, int variantIndex) {
    if (seriesClass != nullptr)
        RegisterClass(seriesClass);
    if (functionClass != nullptr)
        RegisterClass(functionClass);
    TPlotSeriesTypes& types = PlotSeriesTypes();
    if (variantIndex == 0)
        if (TPlotSeriesType* existing = types.FindPair(seriesClass, functionClass))
            return existing;
    return types.Add(std::make_unique<TPlotSeriesType>(
        seriesClass, functionClass, description, galleryPage, gallerySeriesCount, variantIndex));
}

TPlotSeriesType* AddPlainSeriesType(TClass seriesClass, const std::string* description,
                                    const std::string* galleryPage, int gallerySeriesCount) {
    return AddSeriesType(seriesClass, nullptr, description, galleryPage, gallerySeriesCount, 0);
}

TPlotSeriesType* AddStandardSeriesType(TClass seriesClass, const std::string* description) {
    // Standard types go on the standard gallery page with a gallery series count of 2.
    return AddPlainSeriesType(seriesClass, description, &ChartMsg(msgStandard), 2);
}
