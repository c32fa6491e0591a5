// Where a series takes its points from: its data sources (other series, series sources), the
// series that follow it (its linked series) and its function. Members of TChartSeries, and the
// chart's default answers about sources (TChartHost).

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/PlotFunction.h"
#include "chart/core/PlotSeriesSource.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/ChartMessages.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/Format.h"

#include <algorithm>

namespace {

// Walks the series source takes its points from, directly or through others; a series met
// twice was walked already (so a circle among other series ends the walk too).
void WalkSources(const TChartSeries* dest, TComponent* source,
                 std::vector<const TChartSeries*>& visited) {
    auto* series = dynamic_cast<TChartSeries*>(source);
    if (series == nullptr || std::find(visited.begin(), visited.end(), series) != visited.end())
        return;
    visited.push_back(series);
    for (int i = 0; i < series->DataSources().Count(); ++i) {
        TComponent* next = series->DataSources()[i];
        // The check is against dest itself: if any series reachable from source already takes
        // points from dest, adding source would close a loop. Example: B takes from A, and A is
        // given B as a source; walking B finds A among B's sources, so the exception is thrown.
        if (next == dest)
            throw ChartException(ChartMsg(msgCircularSeries));
        // Recursion goes through every source of every series reached, so loops through several
        // series are caught too, not just direct ones.
        WalkSources(dest, next, visited);
    }
}

} // namespace

// ---- the chart's answers ------------------------------------------------------------------------

bool TChartHost::AcceptsDataSource(TChartSeries* series, TComponent* component) {
    // A series is accepted first (not the series itself, and accepted by its function); anything
    // else passes only as a series source that reports itself available for this chart.
    if (series->IsUsableSource(component))
        return true;
    auto* source = dynamic_cast<TPlotSeriesSource*>(component);
    return source != nullptr && source->Available(this);
}

void TChartHost::RefuseCircularSource(TChartSeries* dest, TComponent* source) {
    // Host-level hook that defers to the series' own walk; SetDataSourceItem calls it instead of
    // the static one whenever the series is on a chart.
    TChartSeries::RefuseCircularSource(dest, source);
}

void TChartHost::DataSourceRemoved(TChartSeries* series, TComponent* component) {
    auto* source = dynamic_cast<TPlotSeriesSource*>(component);
    // Only the series' first source is handled here; a source that is being destroyed is not told
    // to drop its series. RemoveDataSourceItem checks its list again after this call.
    if (source != nullptr && series->DataSource() == source &&
        !source->ComponentState().Contains(csDestroying))
        source->SetSeries(nullptr);
}

void TChartHost::RefreshSeriesData(TChartSeries* series) {
    // Nothing is refreshed while loading; Loaded calls ReloadFromSource once the stored source
    // names are resolved.
    if (series->ComponentState().Contains(csLoading))
        return;
    // Only the first data source decides how the points are produced.
    TComponent* source = series->DataSource();
    if (auto* sourceSeries = dynamic_cast<TChartSeries*>(source)) {
        series->LoadFromSource(sourceSeries);
    } else if (auto* seriesSource = dynamic_cast<TPlotSeriesSource*>(source)) {
        seriesSource->Refresh();
    } else if (series->Function() == nullptr && !series->ManualData() &&
               series->ComponentState().Contains(csDesigning)) {
        // Sample points appear only at design time, and only with no recognised source, no
        // function and no manual data.
        series->FillSampleValues(series->DefaultSampleCount());
    }
}

// ---- sources ------------------------------------------------------------------------------------

void TChartSeries::RefuseCircularSource(const TChartSeries* dest, TComponent* source) {
    std::vector<const TChartSeries*> visited;
    WalkSources(dest, source, visited);
}

TComponent* TChartSeries::DataSource() const {
    // The first entry of the list counts as the data source; null when the list is empty.
    return dataSources_.Empty() ? nullptr : dataSources_[0];
}

void TChartSeries::SetDataSource(TComponent* source) {
    // A non-null source replaces the others (clearOthers is true). Null removes only the first
    // source, and removing the first source clears the whole list in RemoveDataSourceItem.
    if (source != nullptr)
        SetDataSourceItem(source, true);
    else if (TComponent* current = DataSource())
        RemoveDataSourceItem(current);
}

bool TChartSeries::FunctionAcceptsSource(TChartSeries* source) const {
    // With no function, any series is accepted.
    return function_ == nullptr || function_->AcceptsSource(source);
}

bool TChartSeries::IsUsableSource(TComponent* component) const {
    auto* series = dynamic_cast<TChartSeries*>(component);
    // A series can never be its own source.
    return series != nullptr && series != this && FunctionAcceptsSource(series);
}

int TChartSeries::SetDataSourceItem(TComponent* source, bool clearOthers) {
    // A null source passes neither check, so it always throws: with a chart the message gets an
    // empty name, without one the parent-chart message is used.
    TChartHost* chart = ParentChart();
    // With a chart, the chart's rules apply and series sources are allowed; without one, only
    // series qualify.
    if (chart != nullptr) {
        if (!chart->AcceptsDataSource(this, source)) {
            const std::string name =
                source == nullptr ? std::string()
                                  : (source->Name().empty() ? source->ClassName() : source->Name());
            throw ChartException(Format(ChartMsg(msgInvalidDataSource), {name}));
        }
    } else if (!IsUsableSource(source)) {
        throw ChartException(ChartMsg(msgParentChartDataSource));
    }
    // The duplicate check comes before the circular walk and the clearing. A source already in the
    // list returns -1 with no reload, and the other sources stay even when clearOthers is set.
    if (dataSources_.IndexOf(source) >= 0)
        return -1;
    // Only series are walked for circles; a series source cannot start a loop through this walk.
    if (dynamic_cast<TChartSeries*>(source) != nullptr) {
        if (chart != nullptr)
            chart->RefuseCircularSource(this, source);
        else
            RefuseCircularSource(this, source);
    }
    // While loading, the list is not cleared, so several stored sources can build up.
    if (clearOthers && !ComponentState().Contains(csLoading))
        dataSources_.Clear();
    const int index = AddDataSourceItem(source);
    ReloadFromSource();
    return index;
}

int TChartSeries::AddDataSourceItem(TComponent* source) {
    // A null source changes nothing and gives -1.
    if (source == nullptr)
        return -1;
    const int index = dataSources_.Append(source);
    // Any added source switches manual data off.
    manualData_ = false;
    // Whatever the source, its destruction reaches this series (a source series that this
    // one no longer follows, after leaving the chart, included).
    source->FreeNotification(this);
    if (auto* series = dynamic_cast<TChartSeries*>(source)) {
        // This series is entered in the source series' linked list once, which is how NotifyLinked
        // on the source reaches it.
        auto& links = series->linkedSeries_;
        if (std::find(links.begin(), links.end(), this) == links.end())
            links.push_back(this);
        return index;
    }
    if (auto* seriesSource = dynamic_cast<TPlotSeriesSource*>(source))
        TakeOverSource(seriesSource);
    return index;
}

void TChartSeries::TakeOverSource(TPlotSeriesSource* source) {
    // series_ is the series the source currently feeds.
    TChartSeries* old = source->series_;
    if (old == this)
        return;
    const bool wasActive = source->Active();
    // The source is switched off during the move, and its earlier Active state is restored at the
    // end.
    source->SetActive(false);
    // The old series lets the source go first, so that leaving it (and its ownership) is not
    // taken for the source's destruction.
    source->series_ = this;
    if (old != nullptr) {
        old->dataSources_.Remove(source); // stops the two hearing of each other's destruction
        // When the old series owned the source, this series inserts it into its own components.
        if (source->Owner() == old)
            InsertComponent(source);
    }
    source->SetActive(wasActive);
}

void TChartSeries::RemoveDataSourceItem(TComponent* source) {
    // Nothing happens during this series' own destruction, and a source not in the list is
    // ignored.
    if (ComponentState().Contains(csDestroying) || source == nullptr)
        return;
    if (dataSources_.IndexOf(source) < 0)
        return;
    // Taken before the chart's hook runs, since the hook may change the list.
    const bool first = DataSource() == source;
    if (ParentChart() != nullptr)
        ParentChart()->DataSourceRemoved(this, source);
    // The chart's hook may have let the source go already.
    if (dataSources_.IndexOf(source) >= 0) {
        // Removing the first source clears the whole list; removing a later one drops only that
        // one. Example: sources [A, B, C]; removing A leaves [], removing B leaves [A, C].
        if (first)
            dataSources_.Clear();
        else
            dataSources_.Remove(source);
    }
    // The reload reflects what is left: remaining sources, sample values or no points.
    ReloadFromSource();
}

void TChartSeries::SourceDropped(TComponent* source) {
    // A source series stops sending this series its point events.
    if (auto* series = dynamic_cast<TChartSeries*>(source))
        series->RemoveLinkedSeries(this);
    // A series source still connected to this series keeps hearing of its destruction.
    auto* seriesSource = dynamic_cast<TPlotSeriesSource*>(source);
    if (seriesSource == nullptr || seriesSource->Series() != this)
        source->RemoveFreeNotification(this);
}

void TChartSeries::RemoveLinkedSeries(TChartSeries* series) {
    // Erase-remove deletes every occurrence of the series, not just the first.
    linkedSeries_.erase(std::remove(linkedSeries_.begin(), linkedSeries_.end(), series),
                        linkedSeries_.end());
}

void TChartSeries::UnlinkFromSources() {
    // Only the link lists of source series change; this series' own source list stays as it is.
    for (int i = 0; i < dataSources_.Count(); ++i)
        if (auto* series = dynamic_cast<TChartSeries*>(dataSources_[i]))
            series->RemoveLinkedSeries(this);
}

void TChartSeries::ReleaseSources() {
    UnlinkFromSources();
    // The first source is read before the list is cleared, because DataSource reads that list.
    auto* seriesSource = dynamic_cast<TPlotSeriesSource*>(DataSource());
    dataSources_.Clear();
    if (seriesSource != nullptr && seriesSource->Series() == this) {
        // Ownership is read before disconnecting; only a source owned by this series is deleted,
        // and one owned elsewhere is only disconnected.
        const bool owned = seriesSource->Owner() == this;
        seriesSource->SetSeries(nullptr);
        if (owned)
            delete seriesSource;
    }
    // The series fed by this one forget it (their points stay).
    while (!linkedSeries_.empty()) {
        TChartSeries* linked = linkedSeries_.back();
        linkedSeries_.pop_back();
        // The entry is removed straight from the follower's list, so no RemoveDataSourceItem or
        // reload runs in that series.
        linked->dataSources_.Remove(this);
    }
}

// ---- reloading and the linked series ------------------------------------------------------------

void TChartSeries::ReloadFromSource() {
    // While an update is open or the series is off a chart, points stay as they are until a later
    // reload.
    if (updateDepth_ > 0 || ParentChart() == nullptr)
        return;
    ParentChart()->RefreshSeriesData(this);
}

void TChartSeries::LoadFromSource(TChartSeries* source) {
    // The clear and the copies run inside a BeginUpdate/EndUpdate pair. The catch ends the update
    // before rethrowing, so a failing function or copy does not leave the update open.
    BeginUpdate();
    try {
        // Points are always cleared first, so a null source, or one that AcceptsAsSource refuses,
        // leaves the series empty.
        ClearValues();
        if (source != nullptr) {
            if (function_ != nullptr) {
                // The date-time flags of x and y follow the source before the function computes
                // its points.
                xValues_->SetDateTime(source->xValues_->DateTime());
                yValues_->SetDateTime(source->yValues_->DateTime());
                function_->AddPointsFrom(source);
            } else if (AcceptsAsSource(source)) {
                for (int i = 0; i < source->Count(); ++i)
                    CopyPointFrom(source, i);
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TChartSeries::NotifyLinked(int event, int index) {
    // Nothing is sent while an update is open or when no series follows this one.
    if (updateDepth_ > 0 || linkedSeries_.empty())
        return;
    // A copy: a linked series may leave the list while it reacts.
    const std::vector<TChartSeries*> linked = linkedSeries_;
    for (TChartSeries* s : linked) {
        // Each follower's own recalc flags decide which events it reacts to.
        const int options = s->recalcOptions_;
        // Followers with a function get no raw point copies or deletions; they still clear on
        // rOnClear, reload on leReloaded, and reload on order changes with rOnModify.
        const bool computed = s->function_ != nullptr;
        switch (event) {
        case leCleared:
            if (options & rOnClear)
                s->ClearValues();
            break;
        case lePointAdded:
            if ((options & rOnInsert) && !computed)
                s->CopyPointFrom(this, index);
            break;
        case lePointsDeleted:
            if ((options & rOnDelete) && !computed)
                s->SourcePointDeleted(this, index);
            break;
        case leReloaded:
            // A reload reaches every follower, whatever its options.
            s->LoadFromSource(this);
            break;
        case leOrderChanged:
            if (options & rOnModify)
                s->LoadFromSource(this);
            break;
        default:
            break;
        }
    }
}

void TChartSeries::SourcePointDeleted(TChartSeries* sender, int index) {
    // A deletion that names no single point (a range) or a point this series does not have:
    // reload everything rather than delete the wrong point.
    if (index < 0 || index >= Count())
        LoadFromSource(sender);
    else
        DeletePoint(index);
}

// ---- the function -------------------------------------------------------------------------------

void TChartSeries::SetFunction(TPlotFunction* function) {
    // Setting the same function again does nothing, not even a reload.
    if (function == function_)
        return;
    if (function != nullptr && function->parent_ != nullptr && function->parent_ != this)
        function->parent_->ForgetFunction(function);
    TPlotFunction* old = function_;
    function_ = function;
    // The old function is freed only after the new one is in place.
    if (old != nullptr)
        DropFunction(old);
    if (function != nullptr) {
        function->parent_ = this;
        // A function nobody owns belongs to its series from now on.
        if (function->Owner() == nullptr)
            InsertComponent(function);
        manualData_ = false;
    }
    ReloadFromSource();
}

void TChartSeries::ForgetFunction(TPlotFunction* function) {
    if (function_ == function) {
        function_ = nullptr;
        function->parent_ = nullptr;
    }
}

void TChartSeries::DropFunction(TPlotFunction* function) {
    function->parent_ = nullptr;
    // Freed whoever owns it: a function another component owns (the form) leaves that owner's
    // list as it goes.
    function->Free();
}

// ---- stored sources -----------------------------------------------------------------------------

void TChartSeries::DefineDataSources(TFiler* filer) {
    // The names are stored as a list of strings; the last argument stores the list only when there
    // are two or more sources.
    filer->DefineProperty(
        "DataSources",
        [this](TReader* reader) {
            // Reading only collects names; they are resolved later in Loaded, by name, against the
            // owner.
            pendingSourceNames_.clear();
            reader->ReadListBegin();
            while (!reader->EndOfList())
                pendingSourceNames_.push_back(reader->ReadString());
            reader->ReadListEnd();
        },
        [this](TWriter* writer) {
            writer->WriteListBegin();
            for (int i = 0; i < dataSources_.Count(); ++i)
                writer->WriteString(dataSources_[i]->Name());
            writer->WriteListEnd();
        },
        dataSources_.Count() > 1);
}

void TChartSeries::Loaded() {
    TCustomChartSeries::Loaded();
    if (!pendingSourceNames_.empty()) {
        // The names are moved out and cleared, so a second Loaded cannot add them again.
        const std::vector<std::string> names = std::move(pendingSourceNames_);
        pendingSourceNames_.clear();
        // The stored names replace any list built while loading.
        dataSources_.Clear();
        // Names the owner does not have are skipped without error. AddDataSourceItem skips
        // validation, the circular check and a reload for each name; one reload runs at the end.
        for (const std::string& name : names)
            if (TComponent* source = Owner() != nullptr ? Owner()->FindComponent(name) : nullptr)
                AddDataSourceItem(source);
    }
    // This runs even without stored names, making up for the refresh that RefreshSeriesData
    // skipped while loading.
    ReloadFromSource();
}

void TChartSeries::GetChildren(const TGetChildProc& proc, TComponent* root) {
    TCustomChartSeries::GetChildren(proc, root);
    // The function is listed as a child of the series.
    if (function_ != nullptr)
        proc(function_);
}

// ---- assigning ----------------------------------------------------------------------------------

void TChartSeries::AssignSettings(TChartSeries* other) {
    // The current first source is removed first, which clears the whole list.
    SetDataSource(nullptr);
    // When the two series differ in which value list is mandatory, x and y are swapped so
    // mandatory values stay mandatory. Example: this series has yMandatory_ false and the other
    // true, so this x list gets the other's y list.
    const bool exchanged = yMandatory_ != other->yMandatory_;
    xValues_->Assign(exchanged ? other->yValues_ : other->xValues_);
    yValues_->Assign(exchanged ? other->xValues_ : other->yValues_);
    xLabelsSource_ = other->xLabelsSource_;
    colorSource_ = other->colorSource_;
    const int lists = std::min(valueLists_.Count(), other->valueLists_.Count());
    // Further value lists start at index 2 and go only up to the smaller of the two counts.
    for (int i = 2; i < lists; ++i)
        valueLists_[i]->Assign(other->valueLists_[i]);
    marks_->Assign(other->marks_.get());
    color_ = other->color_;
    autoColor_ = other->autoColor_;
    colorEachPoint_ = other->colorEachPoint_;
    valueFormat_ = other->valueFormat_;
    percentFormat_ = other->percentFormat_;
    customHorizAxis_ = other->customHorizAxis_;
    // Each custom axis is copied before its axis setter runs.
    SetHorizAxis(other->horizAxis_);
    customVertAxis_ = other->customVertAxis_;
    SetVertAxis(other->vertAxis_);
    recalcOptions_ = other->recalcOptions_;
    cursor_ = other->cursor_;
    depth_ = other->depth_;
    // The axes are bound again once both are set.
    BindAxes();
}

void TChartSeries::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TChartSeries*>(source);
    // For a non-series or for itself, only the base class assigns.
    if (other == nullptr || other == this) {
        TCustomChartSeries::Assign(source);
        return;
    }
    TCustomChartSeries::Assign(source);
    AssignSettings(other);
    // The other's function is attached only when this series has none.
    if (other->function_ != nullptr && function_ == nullptr)
        other->function_->AttachTo(this);
    manualData_ = other->manualData_;
    const bool contour = Owner() != nullptr && Owner()->ClassNameIs("TContourSeries");
    // Points are copied when the owner is a TContourSeries, the other has no source, or the other
    // has manual data; otherwise this series follows the same sources as the other.
    if (contour || other->DataSource() == nullptr || other->manualData_) {
        // The points themselves: values, own colours and labels as the other series has them.
        const bool designed = other->ComponentState().Contains(csDesigning);
        // Within the copy branch, an other series at design time with no source and no manual data
        // gives no copy.
        if (other->manualData_ || other->DataSource() != nullptr || !designed)
            LoadFromSource(other);
    } else {
        // AddDataSourceItem keeps the other's order, so the first source is the same, and it skips
        // validation, the circular check and a reload per source.
        dataSources_.Clear();
        for (int i = 0; i < other->dataSources_.Count(); ++i)
            AddDataSourceItem(other->dataSources_[i]);
    }
    // A single reload after everything is assigned.
    ReloadFromSource();
}
