// The series list box: its settings, the chart it lists, the series events it follows and the
// operations on the selected series.

#include "chart/editors/listbox/ChartListBox.h"

#include "chart/control/Chart.h"
#include "chart/control/SeriesFactory.h"
#include "chart/editors/EditorMessages.h"
#include "chart/editors/EditorRoutines.h"
#include "platform/stdctrls/Edit.h"

#include <algorithm>

// A function-local static, so the hook exists on first use and starts empty. While it is empty,
// AddSeries returns null.
TAddSeriesHook& AddSeriesHook() {
    static TAddSeriesHook hook;
    return hook;
}

TChangeSeriesTypeHook& ChangeSeriesTypeHook() {
    static TChangeSeriesTypeHook hook;
    return hook;
}

namespace {

// A series' row: its display title on one line.
std::string RowText(const TChartSeries* series) {
    // A title may hold line separators; each becomes a space so the row stays on one line.
    return ReplaceCharacter(series->DisplayTitle(), TChartSeries::LineSeparator, ' ');
}

} // namespace

// Rows are owner-drawn by DrawRow at a fixed 24 pixels. They are left unsorted so they follow the
// chart's series order, and several can be selected. A click raises OnRefresh.
TChartListBox::TChartListBox(TComponent* owner) : TCustomListBox(owner) {
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(24);
    SetSorted(false);
    SetMultiSelect(true);
    OnDrawItem = [this](TWinControl*, int index, const TRect& rect, TOwnerDrawState state) {
        DrawRow(index, rect, state);
    };
    OnClick = [this](TObject*) {
        if (OnRefresh)
            OnRefresh(this);
    };
}

// destroying_ is set first, so SetChart(nullptr) unhooks the chart without clearing the items of a
// box that is going.
TChartListBox::~TChartListBox() {
    destroying_ = true;
    SetChart(nullptr);
}

void TChartListBox::DeclareProperties(TPropertyList& p) {
    using B = TChartListBox;
    p.Add("AllowAddSeries", &B::AllowAddSeries).Default(true);
    p.Add("AllowDeleteSeries", &B::AllowDeleteSeries).Default(true);
    p.Add("AskDelete", &B::AskDelete).Default(true);
    p.Add("Chart", &B::Chart, &B::SetChart);
    p.Add("CheckStyle", &B::CheckStyle, &B::SetCheckStyle).Default(cbsCheck);
    p.Add("EnableChangeColor", &B::EnableChangeColor).Default(true);
    p.Add("EnableDragSeries", &B::EnableDragSeries).Default(true);
    p.Add("EnableChangeType", &B::EnableChangeType).Default(true);
    p.Add("FontSeriesColor", &B::FontSeriesColor, &B::SetFontSeriesColor).Default(false);
    // Stored against what the box starts with: a standard style, the list box's row height or a
    // single selection comes back from a description.
    p.Redeclare("ItemHeight").Default(24);
    p.Redeclare("MultiSelect").Default(true);
    p.Redeclare("Style").Default(lbOwnerDrawFixed);
    const char* names[] = {"ShowSeriesIcon", "ShowActiveCheck", "ShowSeriesColor",
                           "ShowSeriesTitle"};
    // One Boolean property per column, each getter and setter capturing its own column.
    for (int c = colIcon; c <= colTitle; ++c) {
        const auto column = static_cast<TColumn>(c);
        p.AddFn<B>(
             names[c], [column](B* b) { return b->ShowColumn(column); },
             [column](B* b, bool on) { b->SetShowColumn(column, on); })
            .Default(true);
    }
    p.Add("OnChangeActive", &B::OnChangeActive);
    p.Add("OnChangeColor", &B::OnChangeColor);
    p.Add("OnChangeOrder", &B::OnChangeOrder);
    p.Add("OnDblClickSeries", &B::OnDblClickSeries);
    p.Add("OnOtherItemsChange", &B::OnOtherItemsChange);
    p.Add("OnRefresh", &B::OnRefresh);
    p.Add("OnRemovedSeries", &B::OnRemovedSeries);
}

// ---- the chart ----------------------------------------------------------------------------------

void TChartListBox::SetChart(TCustomChart* chart) {
    // The old chart is unhooked before the new one is taken, so its events and its freeing stop
    // reaching this box.
    if (chart == chart_)
        return;
    if (chart_ != nullptr) {
        chart_->RemoveListener(this);
        chart_->RemoveFreeNotification(this);
    }
    chart_ = chart;
    if (chart_ == nullptr) {
        if (!destroying_)
            Clear();
        return;
    }
    // The free notification lets Notification drop the chart when it is freed. The listener
    // delivers ChartEvent. The fill then selects the first row.
    chart_->FreeNotification(this);
    chart_->AddListener(this);
    FillSeries(nullptr);
}

void TChartListBox::Notification(TComponent* component, TOperation operation) {
    TCustomListBox::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == chart_) {
        // The chart is going: it tells nothing more, and its listener list goes with it.
        chart_ = nullptr;
        if (!destroying_)
            Clear();
    }
    // The edit is forgotten once freed, so it is never used after that.
    if (component == titleEdit_)
        titleEdit_ = nullptr;
}

void TChartListBox::SetParent(TWinControl* parent) {
    TCustomListBox::SetParent(parent);
    // A shown box with an item index but no rows has its index reset to -1.
    if (parent != nullptr && Showing() && ItemIndex() >= 0 && Count() == 0)
        SetItemIndex(-1);
}

// Rows are rebuilt from the series that ShowInEditor. keep stays selected if it is still listed;
// otherwise the first row is selected. OnOtherItemsChange is raised before OnRefresh.
void TChartListBox::FillSeries(TChartSeries* keep) {
    Items()->Clear();
    if (chart_ != nullptr) {
        for (int i = 0; i < chart_->SeriesCount(); ++i) {
            TChartSeries* series = chart_->SeriesAt(i);
            if (series->ShowInEditor())
                Items()->AddObject(RowText(series), series);
        }
        // The check style follows the legend only while the legend shows check boxes.
        FollowLegendStyle();
    }
    int row = keep != nullptr ? Items()->IndexOfObject(keep) : -1;
    if (row < 0 && Count() > 0)
        row = 0;
    ClearSelection();
    SetItemIndex(row);
    SetSelected(row, true);
    if (OnOtherItemsChange)
        OnOtherItemsChange(this);
    if (OnRefresh)
        OnRefresh(this);
}

void TChartListBox::FollowLegendStyle() {
    if (chart_ != nullptr && chart_->Legend()->CheckBoxes())
        SetCheckStyle(chart_->Legend()->CheckBoxesStyle());
}

void TChartListBox::ChartEvent(TPlotEvent& event) {
    if (destroying_)
        return;
    // A 3D change only repaints.
    if (dynamic_cast<TPlotView3DEvent*>(&event) != nullptr) {
        Invalidate();
        return;
    }
    auto* e = dynamic_cast<TPlotSeriesEvent*>(&event);
    if (e == nullptr)
        return;
    switch (e->Kind) {
    case sekAdd:
    case sekSwap:
        // An add or a swap rebuilds every row, keeping the current series selected.
        FillSeries(SelectedSeries());
        break;
    case sekRemove:
        // A removal deletes just that series' row.
        RemoveRow(e->Series);
        break;
    case sekChangeTitle: {
        const int row = Items()->IndexOfObject(e->Series);
        if (row < 0)
            break;
        auto* series = static_cast<TChartSeries*>(e->Series);
        if (Sorted()) {
            // A sorted list takes no text in place: the row goes in again where it belongs.
            Items()->Delete(row);
            Items()->AddObject(RowText(series), series);
        } else {
            Items()->Put(row, RowText(series));
        }
        break;
    }
    // An active change can come from the legend, so the check style is followed again before the
    // repaint.
    case sekChangeActive:
        FollowLegendStyle();
        Invalidate();
        break;
    case sekChangeColor:
        Invalidate();
        break;
    case sekDataChanged:
        break;
    }
}

// A series without a row raises no OnRemovedSeries.
void TChartListBox::RemoveRow(TCustomChartSeries* series) {
    const int row = Items()->IndexOfObject(series);
    if (row < 0)
        return;
    Items()->Delete(row);
    if (OnRemovedSeries)
        OnRemovedSeries(this, series);
}

// ---- settings -----------------------------------------------------------------------------------

void TChartListBox::SetCheckStyle(TCheckBoxesStyle style) {
    if (style == checkStyle_)
        return;
    checkStyle_ = style;
    // Switching to radio while the parent is showing keeps the first active listed series and
    // deactivates every later active one. For example, with rows 1 and 2 active, row 2 is set
    // inactive. Series without a row are not touched.
    if (style == cbsRadio && Parent() != nullptr && Parent()->Showing()) {
        bool first = true;
        for (int row = 0; row < Count(); ++row) {
            TChartSeries* series = SeriesAt(row);
            if (series == nullptr || !series->Active())
                continue;
            if (!first)
                series->SetActive(false);
            first = false;
        }
    }
    Invalidate();
}

void TChartListBox::SetFontSeriesColor(bool on) {
    fontSeriesColor_ = on;
    Invalidate();
}

void TChartListBox::SetShowColumn(TColumn column, bool on) {
    columns_[column].visible = on;
    Invalidate();
}

// The sum of the widths of the visible columns before this one, so hidden columns take no room.
int TChartListBox::ColumnLeft(TColumn column) const {
    int left = 0;
    for (int c = colIcon; c < column; ++c)
        if (columns_[c].visible)
            left += columns_[c].width;
    return left;
}

// Both edges count as outside, and a hidden column never holds x.
bool TChartListBox::InColumn(TColumn column, int x) const {
    const int left = ColumnLeft(column);
    return columns_[column].visible && x > left && x < left + columns_[column].width;
}

// ---- the rows and their series ------------------------------------------------------------------

TChartSeries* TChartListBox::SeriesAt(int row) const {
    if (row < 0 || row >= Count())
        return nullptr;
    return static_cast<TChartSeries*>(Items()->Objects(row));
}

TChartSeries* TChartListBox::SelectedSeries() const {
    return SeriesAt(CurrentRow());
}

// With multi-select, the selected rows are collected in row order. When none are selected, the
// current row's series is used and its row is marked selected, so the list and the box agree.
std::vector<TChartSeries*> TChartListBox::SelectedSeriesList() {
    std::vector<TChartSeries*> list;
    if (MultiSelect())
        for (int row = 0; row < Count(); ++row)
            if (Selected(row))
                list.push_back(SeriesAt(row));
    if (list.empty() && SelectedSeries() != nullptr) {
        list.push_back(SelectedSeries());
        SetSelected(CurrentRow(), true);
    }
    return list;
}

void TChartListBox::SelectSeries(const std::vector<TChartSeries*>& series) {
    ClearSelection();
    for (TChartSeries* s : series) {
        const int row = Items()->IndexOfObject(s);
        if (row < 0)
            continue;
        SetItemIndex(row);
        SetSelected(row, true);
    }
}

void TChartListBox::SelectAll() {
    // The designer, when one is attached, would be told that the chart changed.
    TCustomListBox::SelectAll();
}

void TChartListBox::Refreshed() {
    // The designer, when one is attached, would be told that the chart changed.
    if (OnRefresh)
        OnRefresh(this);
}

// ---- operations ---------------------------------------------------------------------------------

TChartSeries* TChartListBox::AddSeries() {
    // The hook gets the owner, the chart and the selected series. A null result adds nothing and
    // changes no selection.
    if (!AddSeriesHook())
        return nullptr;
    TChartSeries* series = AddSeriesHook()(Owner(), chart_, SelectedSeries());
    if (series == nullptr)
        return nullptr;
    SelectSeries({series});
    Refreshed();
    return series;
}

bool TChartListBox::DeleteSelected() {
    // The series are taken first: each one freed takes its row out through its removal event.
    const std::vector<TChartSeries*> doomed = SelectedSeriesList();
    if (doomed.empty())
        return false;
    if (AskDelete) {
        // Several selected rows are named by a general message, and one by its row text.
        const std::string name = MultiSelect() && SelCount() != 1 ? ChartMsg(msgSelectedSeries)
                                                                  : RowText(doomed.front());
        if (!ConfirmDelete(name, this))
            return false;
    }
    // Each free raises the series' removal event, which deletes its row through RemoveRow and
    // raises OnRemovedSeries.
    for (TChartSeries* series : doomed)
        series->Free();
    // The first remaining row becomes the selection.
    if (Count() > 0)
        SelectSeries({SeriesAt(0)});
    Refreshed();
    return true;
}

void TChartListBox::ChangeTypeOfSelected() {
    if (chart_ == nullptr || !ChangeSeriesTypeHook())
        return;
    std::vector<TChartSeries*> series = SelectedSeriesList();
    if (series.empty())
        return;
    TChartSeries* const first = series.front();
    // The hook gets the list's first element and can replace it there. When it has been replaced
    // and a class came back, that class is given to the other selected series. The selection is
    // then set to the list's series.
    const TClass chosen = ChangeSeriesTypeHook()(Owner(), series.front());
    // The first series stays the same object only when the user cancelled: then no other
    // series is changed either (the class answered then is the first series' own).
    if (series.front() != first && chosen != nullptr)
        for (std::size_t i = 1; i < series.size(); ++i)
            ReplaceSeriesClass(series[i], chosen);
    SelectSeries(series);
    Refreshed();
}
