/*
 * Keeps one column of a series' point values (X, Y or an extra dimension) in a growable array,
 * with an optional sort order that decides where new values land. The owner (the series) is told
 * when settings, the value source or the order of values change, and its SwapPoints does the
 * swapping when sorting so its other lists move in step. Minimum, maximum, sum and absolute sum
 * are cached and brought up to date lazily: values appended at the end are folded in without a
 * full rescan. Bad indexes raise EChartIndexError, which carries the list's count.
 */
#include "chart/core/ChartValueList.h"

#include "chart/core/ChartErrorBox.h"
#include "chart/util/ChartUtils.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"

#include <algorithm>
#include <cmath>
#include <utility>

EChartIndexError::EChartIndexError(int index, int count)
    : ChartException("List index out of bounds (" + std::to_string(index) + ")"), index_(index),
      count_(count) {}

// Starts with no values, no capacity and the cached figures marked out of date.
TChartValueList::TChartValueList(TChartValueListOwner* owner, std::string name)
    : owner_(owner), name_(std::move(name)) {
    RemoveAll();
}

void TChartValueList::DeclareProperties(TPropertyList& p) {
    using L = TChartValueList;
    p.Add("DateTime", &L::DateTime, &L::SetDateTime).Stored(&L::DateTimeStored);
    // Name and ValueSource are always written, so loading never falls back to a default for them.
    p.Add("Name", &L::Name, &L::SetName).NoDefaultValue(); // always, an empty name included
    p.Add("Order", &L::Order, &L::SetOrder);
    p.Add("ValueSource", &L::ValueSource, &L::SetValueSource).NoDefaultValue(); // always
}

void TChartValueList::DefineProperties(TFiler* filer) {
    TPersistent::DefineProperties(filer);
    // Old descriptions may still hold Multiplier: a value of 1 is read and dropped silently, any
    // other shows the error. Nothing is written back (no writer, not stored).
    filer->DefineProperty(
        "Multiplier",
        [](TReader* reader) {
            if (reader->ReadFloat() != 1)
                ShowChartError("Error: Multiplier property is obsolete.\r"
                               "Modify PlotDefs.inc (enable Multiplier) and recompile.");
        },
        nullptr, false);
}

// Copies the settings only, not the values or the name, and sets the fields directly, so the owner
// gets no change report.
void TChartValueList::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TChartValueList*>(source)) {
        order_ = other->order_;
        dateTime_ = other->dateTime_;
        valueSource_ = other->valueSource_;
        return;
    }
    TPersistent::Assign(source);
}

// limit is exclusive; the raised error reports count_, not limit.
void TChartValueList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw EChartIndexError(index, count_);
}

// Where Order puts value: after the last value that does not go after it, scanning down from the
// end, so that equal values keep their arrival order.
int TChartValueList::InsertPosition(double value) const {
    if (order_ == TChartListOrder::loNone || count_ == 0)
        return count_;
    // Example, ascending [1, 3, 3, 5] and value 3: i stops at 2 (3 > 3 is false), so 3 goes in at
    // 3, after the existing 3s.
    int i = count_ - 1;
    if (order_ == TChartListOrder::loAscending) {
        while (i >= 0 && values_[i] > value)
            --i;
    } else {
        while (i >= 0 && values_[i] < value)
            --i;
    }
    return i + 1;
}

// The caller keeps index within 0 .. count_; capacity_ is counted separately from the vector's own
// and only grows by CapacityStep.
void TChartValueList::Insert(int index, double value) {
    if (count_ == capacity_)
        capacity_ += CapacityStep;
    values_.insert(values_.begin() + index, value);
    ++count_;
    if (index != count_ - 1)
        MarkDirty(); // a value at the end leaves the cached figures valid for the ones before it
}

// Returns where Order placed the value, which is the end only for loNone or a value that sorts
// last.
int TChartValueList::AppendValue(double value) {
    tempValue_ = value;
    return InsertTempValue();
}

int TChartValueList::InsertTempValue() {
    const int index = InsertPosition(tempValue_);
    Insert(index, tempValue_);
    return index;
}

void TChartValueList::InsertValueAt(int index, double value) {
    // count_ itself is allowed, which appends.
    CheckIndex(index, count_ + 1);
    Insert(index, value);
}

void TChartValueList::RemoveAll() {
    count_ = 0;
    capacity_ = 0;
    // Swapping with an empty vector frees the storage, not just the elements.
    std::vector<double>().swap(values_);
    MarkDirty();
}

void TChartValueList::DeleteValue(int index) {
    CheckIndex(index, count_);
    DeleteRange(index, 1);
}

void TChartValueList::DeleteRange(int index, int count) {
    // index may equal count_; the range then clamps to nothing and returns without change.
    // Example: count_ 5, index 3, count 10 removes 2 values.
    CheckIndex(index, count_ + 1);
    if (count < 0)
        throw EChartIndexError(count, count_);
    count = std::min(count, count_ - index);
    if (count == 0)
        return;
    values_.erase(values_.begin() + index, values_.begin() + index + count);
    count_ -= count;
    MarkDirty();
}

void TChartValueList::RotateLeft() {
    if (count_ <= 0)
        return;
    std::rotate(values_.begin(), values_.begin() + 1, values_.begin() + count_);
    MarkDirty(); // the figures are the same, but a sum taken in the new order may differ
}

double TChartValueList::ValueAt(int index) const {
    CheckIndex(index, count_);
    return values_[index];
}

void TChartValueList::SetValueAt(int index, double value) {
    CheckIndex(index, count_);
    values_[index] = value;
    MarkDirty();
}

// Exact equality only; the first match from the front wins.
int TChartValueList::IndexOfValue(double value) const {
    return count_ == 0 ? -1 : IndexOfValue(value, 0, count_ - 1);
}

int TChartValueList::IndexOfValue(double value, int first, int last) const {
    first = std::max(first, 0);
    last = std::min(last, count_ - 1);
    for (int i = first; i <= last; ++i)
        if (values_[i] == value)
            return i;
    return -1;
}

void TChartValueList::SwapValues(int a, int b) {
    CheckIndex(a, count_);
    CheckIndex(b, count_);
    std::swap(values_[a], values_[b]);
    MarkDirty();
    // Only a's index is reported, even though b moved too.
    if (owner_)
        owner_->ValueOrderChanged(*this, a);
}

void TChartValueList::FillIndexSequence() {
    for (int i = 0; i < count_; ++i)
        values_[i] = i;
    MarkDirty();
    if (owner_)
        owner_->ValueOrderChanged(*this, 0);
}

int TChartValueList::CompareAt(int a, int b) const {
    const double va = ValueAt(a);
    const double vb = ValueAt(b);
    const int result = va < vb ? -1 : (va > vb ? 1 : 0);
    return order_ == TChartListOrder::loDescending ? -result : result;
}

void TChartValueList::SortByOrder() {
    if (order_ == loNone || count_ < 2)
        return;
    // With an owner, each swap goes through the owner's SwapPoints so colours, labels and other
    // lists move with the values; without one only this list's values swap.
    auto compare = [this](int a, int b) { return CompareAt(a, b); };
    auto swap = [this](int a, int b) {
        if (owner_)
            owner_->SwapPoints(a, b);
        else
            SwapValues(a, b);
    };
    SortByCallbacks(0, count_ - 1, compare, swap);
}

// Continues from 'from' only when it equals the count the cache was built for and still lies
// within the values; otherwise rescans from the first value. Example: figures cached for 3 values,
// 2 appended: from 3, only indexes 3 and 4 are folded in.
void TChartValueList::UpdateStats(int from) {
    count_ = std::min(count_, capacity_);
    if (from <= 0 || from != statsCount_ || from > count_) {
        if (count_ == 0) {
            RefreshStats();
            return;
        }
        minimum_ = maximum_ = sum_ = values_[0];
        sumAbs_ = std::fabs(values_[0]);
        from = 1;
    }
    for (int i = from; i < count_; ++i) {
        const double v = values_[i];
        if (v < minimum_)
            minimum_ = v;
        else if (v > maximum_)
            maximum_ = v;
        sum_ += v;
        sumAbs_ += std::fabs(v);
    }
    statsCount_ = count_;
}

void TChartValueList::RefreshStats() {
    count_ = std::min(count_, capacity_);
    if (count_ <= 0) {
        minimum_ = maximum_ = sum_ = sumAbs_ = 0;
        statsCount_ = 0;
    } else {
        UpdateStats(0);
    }
}

// Does work only when the cached count differs from the current one, which is why these getters
// are not const.
void TChartValueList::EnsureStats() {
    if (statsCount_ != count_)
        UpdateStats(statsCount_);
}

double TChartValueList::Highest() {
    EnsureStats();
    return maximum_;
}

double TChartValueList::Lowest() {
    EnsureStats();
    return minimum_;
}

double TChartValueList::Sum() {
    EnsureStats();
    return sum_;
}

double TChartValueList::SumAbs() {
    EnsureStats();
    return sumAbs_;
}

// A repeated value sends no report; SetValueSource below reports through a separate callback.
void TChartValueList::SetDateTime(bool value) {
    if (dateTime_ == value)
        return;
    dateTime_ = value;
    if (owner_)
        owner_->ValueListChanged(*this);
}

void TChartValueList::SetValueSource(const std::string& value) {
    if (valueSource_ == value)
        return;
    valueSource_ = value;
    if (owner_)
        owner_->ValueSourceChanged(*this);
}

// The list keeps ownership; the returned pointer stays valid while the list is held here.
TChartValueList* TChartValueLists::Add(std::unique_ptr<TChartValueList> list) {
    lists_.push_back(std::move(list));
    return lists_.back().get();
}

TChartValueList* TChartValueLists::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EChartIndexError(index, Count());
    return lists_[static_cast<size_t>(index)].get();
}
