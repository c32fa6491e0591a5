/*
 * Shows a series point's mark text as the chart's hint, on mouse move or on press depending on
 * MouseAction. ChartMouseEvent hands the mouse position to ShowTipAt, which finds the point with
 * PointUnder, builds the text through TipText while the marks wear the tool's Style, and gives it
 * to the application's hint; CancelTip clears it and fires OnCancelHint. When the chart draws on a
 * canvas that keeps tips itself (IChartTipsCanvas), mouse events are ignored and, after each draw,
 * ChartToolEvent registers one tip per visible point instead. MouseDelay and HideDelay read and
 * write the application's hint timings, not state of the tool.
 */
#include "chart/tools/MarksTipTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/axispanel/DrawBrackets.h"
#include "chart/core/SeriesMarks.h"
#include "chart/tools/ToolTexts.h"
#include "platform/forms/Forms.h"

namespace {

// The marks' style changed for a while, put back afterwards (also when a handler raises).
class TMarksStyleScope {
public:
    // The current style is read into was_ before the new one is set, so the destructor puts back
    // the style that was there on entry.
    TMarksStyleScope(TSeriesMarks& marks, TSeriesMarksStyle style)
        : marks_(marks), was_(marks.Style()) {
        marks_.SetStyle(style);
    }
    ~TMarksStyleScope() { marks_.SetStyle(was_); }
    TMarksStyleScope(const TMarksStyleScope&) = delete;
    TMarksStyleScope& operator=(const TMarksStyleScope&) = delete;

private:
    TSeriesMarks& marks_;
    TSeriesMarksStyle was_;
};

// The point under (x, y): of the series, or the first hit among the chart's active series
// from the last to the first.
int PointUnder(TCustomAxisPanel& chart, TChartSeries* only, int x, int y, TChartSeries*& found) {
    // With a series given, only that series is tested, active or not, and found is set even when
    // PointAt misses and returns -1.
    if (only != nullptr) {
        found = only;
        return only->PointAt(x, y);
    }
    // Inactive series are skipped, and the first series with a hit ends the search.
    for (int i = chart.SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* series = chart.SeriesAt(i);
        if (!series->Active())
            continue;
        const int index = series->PointAt(x, y);
        if (index != -1) {
            found = series;
            return index;
        }
    }
    // On a miss found is null, so the caller never keeps a series from an earlier call.
    found = nullptr;
    return -1;
}

} // namespace

// The two delays are stored through the application's hint settings, so their defaults are
// compared with what Application reports.
void TMarksTipTool::DeclareProperties(TPropertyList& p) {
    using T = TMarksTipTool;
    p.Hide("Brush");
    p.Add("MouseAction", &T::MouseAction, &T::SetMouseAction).Default(mtmMove);
    p.Add("Style", &T::Style, &T::SetStyle).Default(smsLabel);
    p.Add("MouseDelay", &T::MouseDelay, &T::SetMouseDelay).Default(500);
    p.Add("HideDelay", &T::HideDelay, &T::SetHideDelay).Default(2500);
    p.Add("OnCancelHint", &T::OnCancelHint);
    p.Add("OnGetText", &T::OnGetText);
}

// Only the action and the style are fields of the tool; the delays live on Application and need no
// copying.
void TMarksTipTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TMarksTipTool*>(source)) {
        mouseAction_ = other->mouseAction_;
        style_ = other->style_;
    }
    TPlotCustomToolSeries::Assign(source);
}

std::string TMarksTipTool::ToolTitleText() const {
    return ToolText(ttMarksTipTitle);
}

std::string TMarksTipTool::ToolSummaryText() const {
    return ToolText(ttMarksTipSummary);
}

// Without an Application the delay reads as 0 and the setter does nothing.
int TMarksTipTool::MouseDelay() const {
    return Application ? Application->HintPause() : 0;
}

void TMarksTipTool::SetMouseDelay(int ms) {
    if (Application)
        Application->SetHintPause(ms);
}

int TMarksTipTool::HideDelay() const {
    return Application ? Application->HintHidePause() : 0;
}

void TMarksTipTool::SetHideDelay(int ms) {
    if (Application)
        Application->SetHintHidePause(ms);
}

// A tool bound to a series uses that series' chart, and null when that chart is not an axis panel;
// otherwise it uses the tool's own panel.
TCustomAxisPanel* TMarksTipTool::TipChart() const {
    if (Series() != nullptr)
        return dynamic_cast<TCustomAxisPanel*>(Series()->ParentChart());
    return Panel();
}

void TMarksTipTool::SetActive(bool value) {
    TPlotCustomToolSeries::SetActive(value);
    // Turning the tool off removes any tip it left on the chart.
    if (!value)
        CancelTip();
}

void TMarksTipTool::SetMouseAction(TMarkToolMouseAction value) {
    mouseAction_ = value;
    // A tip shown under the old action is dropped, so it does not linger until the next mouse
    // event.
    CancelTip();
}

void TMarksTipTool::CancelTip() {
    TCustomAxisPanel* chart = TipChart();
    if (chart == nullptr)
        return;
    // The handler fires on every call that finds a chart, even when no tip is showing.
    if (OnCancelHint)
        OnCancelHint(this);
    // The application's hint is cancelled only when the chart had hint text; with an empty hint,
    // only the handler runs and the hint is cleared.
    const bool shown = !chart->Hint().empty();
    chart->SetHint({});
    if (shown && Application)
        Application->CancelHint();
}

std::string TMarksTipTool::TipText(TChartSeries* series, int index) {
    std::string text = series->MarkText(index);
    // The handler gets the mark text by reference and may replace it.
    if (OnGetText)
        OnGetText(this, text);
    return text;
}

void TMarksTipTool::ShowTipAt(int x, int y) {
    TCustomAxisPanel* chart = TipChart();
    TChartSeries* series = nullptr;
    const int index = PointUnder(*chart, Series(), x, y, series);
    // When any other mark tips tool is on the chart, a miss by this one returns without
    // cancelling, so it cannot erase the other's tip; only a sole tool cancels.
    if (index == -1) {
        // Another mark tips tool of the chart may be showing its tip: that one keeps it.
        TChartTools& tools = *chart->Tools();
        for (int i = 0; i < tools.Count(); ++i)
            if (tools[i] != this && dynamic_cast<TMarksTipTool*>(tools[i]) != nullptr)
                return;
        CancelTip();
        return;
    }
    TRepaintSuspension quiet(*chart);
    // The text is built in the tool's Style; the series' own style returns when the method leaves,
    // also on an early return.
    TMarksStyleScope style(*series->Marks(), style_);
    const std::string text = TipText(series, index);
    // The same text as the shown hint changes nothing, so moving within one point does not restart
    // the hint.
    if (text == chart->Hint())
        return;
    // The running hint is cancelled first, then the new one is activated at the mouse point
    // converted to screen coordinates.
    if (Application)
        Application->CancelHint();
    chart->SetShowHint(true);
    chart->SetHint(text);
    if (Application)
        Application->ActivateHint(chart->ClientToScreen({x, y}), text, chart);
}

void TMarksTipTool::ChartMouseEvent(int kind, TMouseButton, TShiftState, int x, int y) {
    TCustomAxisPanel* chart = TipChart();
    // A tips canvas gets its tips in ChartToolEvent, so mouse tips would only duplicate them.
    if (chart == nullptr || dynamic_cast<IChartTipsCanvas*>(chart->DrawCanvas()) != nullptr)
        return;
    // Only a move under mtmMove or a press under mtmClick shows a tip; every other event is
    // ignored.
    if ((kind == kMouseMove && mouseAction_ == mtmMove) ||
        (kind == kMouseDown && mouseAction_ == mtmClick))
        ShowTipAt(x, y);
}

// ---- tips kept by the canvas --------------------------------------------------------------------

void TMarksTipTool::AddTipsTo(IChartTipsCanvas& tips) {
    TCustomAxisPanel* chart = TipChart();
    const auto addSeries = [&](TChartSeries* series) {
        // The scope is entered before the empty check, so a series with no visible points also
        // gets its style back unchanged.
        TMarksStyleScope style(*series->Marks(), style_);
        const int first = series->FirstVisibleIndex();
        const int last = series->LastVisibleIndex();
        if (first < 0)
            return;
        const std::string name = series->NameOrDefault();
        // Each key is the series name, "_" and the point index: a series named Sales with visible
        // points 2 to 4 adds Sales_2, Sales_3 and Sales_4.
        for (int i = first; i <= last; ++i)
            tips.AddTip(name + "_" + std::to_string(i), TipText(series, i));
    };
    if (Series() != nullptr) {
        addSeries(Series());
        return;
    }
    for (int i = 0; i < chart->SeriesCount(); ++i)
        addSeries(chart->SeriesAt(i));
}

void TMarksTipTool::ChartToolEvent(TChartToolEventKind kind) {
    // The base class sees every event first; only an after-draw event on a tips canvas adds tips.
    TPlotCustomToolSeries::ChartToolEvent(kind);
    TCustomAxisPanel* chart = TipChart();
    if (kind != ctkAfterDraw || chart == nullptr)
        return;
    if (auto* tips = dynamic_cast<IChartTipsCanvas*>(chart->DrawCanvas())) {
        TRepaintSuspension quiet(*chart);
        AddTipsTo(*tips);
    }
}
