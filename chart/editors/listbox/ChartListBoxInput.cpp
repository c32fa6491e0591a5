// The series list box and the user: clicks on the columns, double clicks, the cursor, dragging a
// title onto another row, the keys, and renaming a series in an edit over its title.

#include "chart/editors/listbox/ChartListBox.h"

#include "chart/control/Chart.h"
#include "chart/editors/ButtonColor.h"
#include "platform/forms/Messages.h"
#include "platform/stdctrls/Edit.h"

namespace {

// The key code after F1. It starts a rename in KeyUp and ends one in the title edit.
constexpr unsigned short VK_F2 = VK_F1 + 1;

} // namespace

void TChartListBox::WndProc(TMessage& message) {
    // A double click's position is taken from LParam before the base handles the message, because
    // DblClick receives no coordinates. DoubleClickAt reads it later.
    if (message.Msg == WM_LBUTTONDBLCLK)
        dblClickAt_ = {LParamX(message.LParam), LParamY(message.LParam)};
    TCustomListBox::WndProc(message);
}

void TChartListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomListBox::MouseDown(button, shift, x, y);
    // A click anywhere ends an open rename and keeps the typed title.
    if (titleEdit_ != nullptr && titleEdit_->Visible())
        EndRename(true);
    if (CurrentRow() < 0)
        return;
    const int row = ItemAtPos({x, y});
    // A click in the active column switches that row's series. A plain left click on the title
    // starts a drag, but not right after a double click.
    if (row >= 0 && InColumn(colActive, x)) {
        SwitchActive(row);
    } else if (row >= 0 && InColumn(colTitle, x) && EnableDragSeries && button == mbLeft &&
               !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !ignoreNextDrag_) {
        BeginDrag(false);
    }
    // DblClick sets this flag so the mouse-down that follows it starts no drag. Every mouse-down
    // clears it again.
    ignoreNextDrag_ = false;
    if (OnOtherItemsChange)
        OnOtherItemsChange(this);
}

void TChartListBox::SwitchActive(int row) {
    TChartSeries* series = SeriesAt(row);
    // In radio style every other row's series is deactivated and this one activated. In check
    // style the state is toggled.
    if (checkStyle_ == cbsRadio) {
        for (int other = 0; other < Count(); ++other)
            if (other != row)
                SeriesAt(other)->SetActive(false);
        series->SetActive(true);
    } else {
        series->SetActive(!series->Active());
    }
    // Only a series with no parent chart makes the box repaint itself here.
    if (series->ParentChart() == nullptr)
        Invalidate();
    if (OnChangeActive)
        OnChangeActive(this, series);
}

void TChartListBox::DblClick() {
    ignoreNextDrag_ = true;
    TCustomListBox::DblClick();
    // The point used is the one WndProc stored for this double click.
    DoubleClickAt(dblClickAt_);
}

void TChartListBox::DoubleClickAt(TPoint at) {
    const int row = ItemAtPos(at);
    // Acts only on a row that is selected in multi-select mode, or on the current row otherwise.
    if (row < 0 || (MultiSelect() ? !Selected(row) : row != ItemIndex()))
        return;
    TChartSeries* series = SeriesAt(row);
    // The icon column changes the type of the selected series, the colour column edits the colour,
    // and the title column raises OnDblClickSeries with the row.
    if (InColumn(colIcon, at.X)) {
        if (EnableChangeType)
            ChangeTypeOfSelected();
    } else if (InColumn(colColor, at.X)) {
        // Only a series whose legend shows its colour offers it: recolouring a pie would take
        // the colours of its slices away.
        TColor color = series->SeriesColor();
        // The colour is applied only when EditColorVar returns true.
        if (EnableChangeColor && series->LegendUsesSeriesColor() && EditColorVar(this, color)) {
            series->SetSeriesColor(color);
            // Turning off per-point colours lets the one chosen colour cover every point.
            series->SetColorEachPoint(false);
            if (OnChangeColor)
                OnChangeColor(this, series);
        }
    } else if (InColumn(colTitle, at.X)) {
        if (OnDblClickSeries)
            OnDblClickSeries(this, row);
    }
}

void TChartListBox::MouseMove(TShiftState shift, int x, int y) {
    TCustomListBox::MouseMove(shift, x, y);
    // No cursor change is made while a drag is running.
    if (Dragging())
        return;
    TCursor cursor = crDefault;
    const bool designing = ComponentState().Contains(csDesigning);
    // The hand cursor shows only over the icon or colour column of a row, and only when that edit
    // is enabled. It never shows at design time or outside the rows.
    if (!designing && Count() > 0 && ItemAtPos({x, y}) >= 0 && ClientRect().Contains({x, y})) {
        if (InColumn(colIcon, x))
            cursor = EnableChangeType ? crHandPoint : crDefault;
        else if (InColumn(colActive, x))
            cursor = crDefault;
        else if (InColumn(colColor, x))
            cursor = EnableChangeColor ? crHandPoint : crDefault;
    }
    SetCursor(cursor);
}

void TChartListBox::DragOver(TObject* source, int x, int y, bool& accept) {
    TCustomListBox::DragOver(source, x, y, accept);
    // Only drags started in this box are accepted, and only while series dragging is enabled.
    accept = EnableDragSeries && source == this;
}

void TChartListBox::DragDrop(TObject* source, int x, int y) {
    TCustomListBox::DragDrop(source, x, y);
    // The dragged row is the current one and the target is the row under the drop point. The two
    // are swapped, not moved: dropping row 0 on row 2 exchanges them and leaves row 1 in place.
    const int from = CurrentRow();
    const int to = ItemAtPos({x, y});
    if (from < 0 || to < 0 || to == from)
        return;
    // The series are read before the exchange, so first is the dragged series and second the
    // target.
    TChartSeries* first = SeriesAt(from);
    TChartSeries* second = SeriesAt(to);
    Items()->Exchange(from, to);
    if (chart_ != nullptr)
        chart_->SwapSeries(first, second);
    if (OnChangeOrder)
        OnChangeOrder(this, first, second);
    if (CanFocus())
        SetFocus();
    // The dragged series is selected again at its new row.
    SelectSeries({first});
    Refreshed();
}

void TChartListBox::KeyUp(TKeyCode& key, TShiftState shift) {
    TCustomListBox::KeyUp(key, shift);
    // Insert adds a series, Delete removes the selected ones, and F2 renames the selected series;
    // each key acts only when allowed.
    if (key == VK_INSERT && AllowAddSeries)
        AddSeries();
    else if (key == VK_DELETE && AllowDeleteSeries)
        DeleteSelected();
    else if (key == VK_F2 && SelectedSeries() != nullptr)
        StartRename();
}

// ---- renaming -----------------------------------------------------------------------------------

void TChartListBox::StartRename() {
    TChartSeries* series = SelectedSeries();
    if (series == nullptr || !ShowColumn(colTitle))
        return;
    // The edit is made once and reused for later renames.
    if (titleEdit_ == nullptr) {
        titleEdit_ = new TEdit(this);
        titleEdit_->FreeNotification(this);
        titleEdit_->OnKeyDown = [this](TObject*, TKeyCode& key, TShiftState) {
            // Return, Up, Down and F2 keep the typed title; Escape drops it.
            if (key == VK_RETURN || key == VK_UP || key == VK_DOWN || key == VK_F2)
                EndRename(true);
            else if (key == VK_ESCAPE)
                EndRename(false);
        };
        // Enter and Escape end the rename without a beep.
        titleEdit_->OnKeyPress = [](TObject*, char16_t& key) {
            if (key == u'\r' || key == 27)
                key = 0;
        };
    }
    titleEdit_->SetParent(this);
    // The series is remembered so the title goes to the one chosen here, even if the selection
    // changes.
    renamed_ = series;
    titleEdit_->SetText(Items()->Get(CurrentRow()));
    const TRect row = ItemRect(CurrentRow());
    // The edit covers the title cell, starting 2 pixels left of the column as the drawing does,
    // and is one pixel taller than the row.
    titleEdit_->SetBounds(ColumnLeft(colTitle) - 2, row.Top, ColumnWidth(colTitle),
                          row.Height() + 1);
    titleEdit_->Show();
    if (titleEdit_->CanFocus())
        titleEdit_->SetFocus();
}

void TChartListBox::EndRename(bool store) {
    // Does nothing when no rename is open, so extra calls from MouseDown or the edit's keys are
    // harmless.
    if (titleEdit_ == nullptr || !titleEdit_->Visible())
        return;
    titleEdit_->Hide();
    // The series may have gone while the edit was open.
    if (store && renamed_ != nullptr && Items()->IndexOfObject(renamed_) >= 0)
        renamed_->SetTitle(titleEdit_->GetText());
    renamed_ = nullptr;
    // Focus goes back to the box, and the repaint shows the new title.
    if (CanFocus())
        SetFocus();
    Invalidate();
}
