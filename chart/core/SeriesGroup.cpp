/*
 * Keeps named groups of chart series as items of a collection that knows its chart. Each group
 * holds its members in a series list that does not own them and is tied to that chart. When a
 * description is read, the members arrive only as names in pendingNames_ and stay there until
 * ResolveSeries turns them back into series. A group's Active state is worked out from its members
 * on every call and is not kept in a field.
 */
#include "chart/core/SeriesGroup.h"

#include "chart/core/ChartSeries.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/Strings.h"

namespace {

// A collection that is not a TSeriesGroups gives no chart, so the group's list then has no owner
// and ResolveSeries can search only lookupRoot.
TChartHost* ChartOf(TCollection* collection) {
    auto* groups = dynamic_cast<TSeriesGroups*>(collection);
    return groups ? groups->Chart() : nullptr;
}

} // namespace

TSeriesGroup::TSeriesGroup(TCollection* collection)
    : TCollectionItem(collection), series_(ChartOf(collection)) {
    // The number comes from the collection's Count() when the group is made; with no collection
    // the name is "Group1".
    name_ = "Group" + std::to_string(collection ? collection->Count() : 1);
}

void TSeriesGroup::DeclareProperties(TPropertyList& p) {
    using G = TSeriesGroup;
    p.Add("Active", &G::Active, &G::SetActive).Default(gaYes);
    p.Add("Name", &G::Name, &G::SetName).NoDefaultValue(); // a new group's is "GroupN"
}

void TSeriesGroup::DefineProperties(TFiler* filer) {
    TCollectionItem::DefineProperties(filer);
    filer->DefineProperty(
        "Series",
        [this](TReader* reader) {
            // Reading only collects the names and leaves series_ as it is; ResolveSeries turns the
            // names into members later.
            pendingNames_.clear();
            reader->ReadListBegin();
            while (!reader->EndOfList())
                pendingNames_.push_back(reader->ReadString());
            reader->ReadListEnd();
        },
        [this](TWriter* writer) {
            writer->WriteListBegin();
            for (int i = 0; i < series_.Count(); ++i)
                writer->WriteString(series_[i]->Name());
            writer->WriteListEnd();
        },
        !series_.Empty());
}

void TSeriesGroup::Assign(TPersistent* source) {
    // Active is not copied, since it follows from the copied members.
    if (auto* other = dynamic_cast<TSeriesGroup*>(source)) {
        name_ = other->name_;
        series_.Assign(other->series_);
        return;
    }
    TCollectionItem::Assign(source);
}

TSeriesGroupActive TSeriesGroup::Active() const {
    int active = 0;
    for (int i = 0; i < series_.Count(); ++i)
        if (series_[i]->Active())
            ++active;
    // With no members both active and Count() are 0, so this test wins and an empty group reports
    // gaYes; with 2 of 3 members active the result is gaSome.
    if (active == series_.Count())
        return gaYes;
    return active == 0 ? gaNo : gaSome;
}

void TSeriesGroup::SetActive(TSeriesGroupActive value) {
    // gaSome names no single state to set, and a state the group already has needs no change.
    // Otherwise every member is switched, so gaNo on an empty group does nothing.
    if (value == gaSome || value == Active())
        return;
    for (int i = 0; i < series_.Count(); ++i)
        series_[i]->SetActive(value == gaYes);
}

namespace {

// The series of that name: one of the chart's, else a component of lookupRoot.
TChartSeries* SeriesNamed(const std::string& name, TChartHost* chart, TComponent* lookupRoot) {
    if (chart != nullptr)
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (TChartSeries* series = chart->SeriesAt(i); SameText(series->Name(), name))
                return series;
    // This is reached only when no chart series matches; a component of that name that is not a
    // series gives nullptr.
    return lookupRoot != nullptr ? dynamic_cast<TChartSeries*>(lookupRoot->FindComponent(name))
                                 : nullptr;
}

} // namespace

void TSeriesGroup::ResolveSeries(TComponent* lookupRoot) {
    // A group that read no names keeps its members untouched.
    if (pendingNames_.empty())
        return;
    // Names are resolved in the order they were read. A name found nowhere is dropped, and a name
    // listed twice adds its series twice.
    series_.Clear();
    for (const std::string& name : pendingNames_)
        if (TChartSeries* series = SeriesNamed(name, series_.Owner(), lookupRoot))
            series_.Add(series);
    // Clearing the names means a second call leaves the resolved members alone.
    pendingNames_.clear();
}

TSeriesGroups::TSeriesGroups(TChartHost* chart, TPersistent* owner)
    : TCollection(TSeriesGroup::StaticClass(), owner), chart_(chart) {}

// Groups are searched in index order, so a series held by several groups reports the lowest index.
int TSeriesGroups::Contains(const TChartSeries* series) const {
    for (int i = 0; i < Count(); ++i)
        if (Group(i)->Series().IndexOf(series) >= 0)
            return i;
    return -1;
}

void TSeriesGroups::ResolveSeries(TComponent* lookupRoot) {
    for (int i = 0; i < Count(); ++i)
        Group(i)->ResolveSeries(lookupRoot);
}

void TSeriesGroups::RemoveSeries(const TChartSeries* series) {
    for (int i = 0; i < Count(); ++i) {
        TCustomSeriesList& members = Group(i)->Series();
        // Remove takes out only the first occurrence, so the loop repeats until no copy of the
        // series is left in this group.
        while (members.IndexOf(series) >= 0)
            members.Remove(series);
    }
}
