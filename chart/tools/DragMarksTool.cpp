/*
 * Lets the user drag series marks with the mouse. A press looks for a mark under the pointer,
 * either in the tool's own series or in the chart's series from the last one back. It remembers
 * that series and the mark index, and registers for free notification so that removing the series
 * clears them. Each move shifts the mark's stored position and arrow tip by the mouse delta and
 * redraws the chart. Release fires OnDraggedMark and ends the drag.
 */
#include "chart/tools/DragMarksTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesMarks.h"
#include "chart/tools/ToolTexts.h"
#include "platform/graphics/Cursors.h"

void TDragMarksTool::DeclareProperties(TPropertyList& p) {
    using T = TDragMarksTool;
    // Nothing is painted with a brush, so Brush is hidden.
    p.Hide("Brush");
    p.Add("OnDraggedMark", &T::OnDraggedMark);
    p.Add("OnDraggingMark", &T::OnDraggingMark);
}

std::string TDragMarksTool::ToolTitleText() const {
    return ToolText(ttDragMarksTitle);
}

std::string TDragMarksTool::ToolSummaryText() const {
    return ToolText(ttDragMarksSummary);
}

void TDragMarksTool::Notification(TComponent* component, TOperation operation) {
    TPlotCustomToolSeries::Notification(component, operation);
    // Drops the dragged series when it is destroyed, so later events never reach it.
    if (operation == opRemove && component == markSeries_) {
        markSeries_ = nullptr;
        markIndex_ = -1;
    }
}

int TDragMarksTool::MarkAt(int x, int y, bool visibleOnly, TChartSeries*& series) const {
    // A press takes a mark of the tool's own series whether that series is active or not; the
    // chart's series, and the mouse shape over any, count only when active.
    const bool activeOnly = visibleOnly || Series() == nullptr;
    const auto test = [&](TChartSeries* s) {
        if ((activeOnly && !s->Active()) || (visibleOnly && !s->Marks()->Visible()))
            return -1;
        return s->Marks()->MarkAt(x, y);
    };
    series = nullptr;
    // With its own series the tool looks there alone and returns that result, even -1, without
    // trying the chart's series.
    if (Series() != nullptr) {
        const int index = test(Series());
        if (index != -1)
            series = Series();
        return index;
    }
    TCustomAxisPanel* chart = Panel();
    if (chart == nullptr)
        return -1;
    // Searched from the last series back; the first hit wins, and series stays null when nothing
    // is hit.
    for (int i = chart->SeriesCount() - 1; i >= 0; --i) {
        const int index = test(chart->SeriesAt(i));
        if (index != -1) {
            series = chart->SeriesAt(i);
            return index;
        }
    }
    return -1;
}

void TDragMarksTool::DragTo(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomAxisPanel* chart = Panel();
    // Without a stored position entry for the index, nothing moves but the last point is still
    // updated. Example: last point (100, 50), now (104, 47): Left +4, Top −3, and the arrow tip
    // moves by the same amount, so it stays on the mark.
    if (TSeriesMarkPosition* position = markSeries_->Marks()->Positions().EntryAt(markIndex_)) {
        const int dx = x - lastX_;
        const int dy = y - lastY_;
        // Custom keeps the mark at the place it was dragged to.
        position->Custom = true;
        position->Left += dx;
        position->Top += dy;
        position->ArrowTo.X += dx;
        position->ArrowTo.Y += dy;
    }
    lastX_ = x;
    lastY_ = y;
    chart->MouseCancelled = true;
    chart->Invalidate();
    if (OnDraggingMark)
        OnDraggingMark(this, markIndex_, button, shift, x, y);
}

void TDragMarksTool::ChartMouseEvent(int kind, TMouseButton button, TShiftState shift, int x,
                                     int y) {
    TCustomAxisPanel* chart = Panel();
    if (chart == nullptr)
        return;
    // A series taken off the chart during the drag ends it.
    if (markIndex_ != -1 && (markSeries_ == nullptr || markSeries_->ParentChart() != chart))
        markIndex_ = -1;
    switch (kind) {
    case kMouseDown: {
        TChartSeries* series = nullptr;
        const int index = MarkAt(x, y, false, series);
        if (index != -1) {
            // Stops notification from an earlier, different series before taking the new one.
            if (markSeries_ != nullptr && markSeries_ != series)
                markSeries_->RemoveFreeNotification(this);
            markSeries_ = series;
            markSeries_->FreeNotification(this);
            markIndex_ = index;
            lastX_ = x;
            lastY_ = y;
            chart->MouseCancelled = true;
        }
        break;
    }
    case kMouseMove:
        if (markIndex_ != -1) {
            DragTo(button, shift, x, y);
        } else {
            TChartSeries* series = nullptr;
            // Without a drag, a visible mark of an active series under the pointer shows the hand
            // shape.
            if (MarkAt(x, y, true, series) != -1) {
                chart->SetChartCursor(crHandPoint);
                chart->MouseCancelled = true;
            }
        }
        break;
    case kMouseUp:
        // OnDraggedMark fires only when a drag was in progress.
        if (markIndex_ != -1 && OnDraggedMark)
            OnDraggedMark(this, markIndex_, button, shift, x, y);
        markIndex_ = -1;
        break;
    default:
        break;
    }
}
