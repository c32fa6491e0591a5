// The chart's mouse: tools hear every press, move, release and wheel turn first; a press clicks
// the part under it (its handlers may keep the press for themselves) and else starts a zoom or a
// scroll drag; the wheel scrolls the vertical axes.

#include "chart/control/Chart.h"

// Checked only by WheelScroll. When false, the wheel no longer scrolls any chart's axes, but tools
// still hear wheel events.
bool WheelScrollEnabled = true;

namespace {

// Tool event kinds of the wheel.
constexpr int kWheelDown = 0;
// These are the kind values passed to ChartWheelEvent. DoMouseWheel sends kWheelTurn with the real
// delta; DoMouseWheelDown and DoMouseWheelUp send their kinds with delta 0.
constexpr int kWheelTurn = 1;
constexpr int kWheelUp = 2;

// One wheel notch scrolls the vertical axes by this many percent of their range.
constexpr double kWheelScrollPercent = 3;

} // namespace

// Tools are told in list order and inactive ones are skipped. A tool that sets MouseCancelled
// stops the tools after it. The flag is not cleared here, so callers read it and reset it.
void TCustomChart::BroadcastMouse(int kind, TMouseButton button, TShiftState shift, int x, int y) {
    TChartTools& tools = *Tools();
    for (int i = 0; i < tools.Count(); ++i) {
        TPlotCustomTool* tool = tools[i];
        if (!tool->Active())
            continue;
        tool->ChartMouseEvent(kind, button, shift, x, y);
        if (MouseCancelled)
            break;
    }
}

void TCustomChart::BroadcastWheel(int kind, int delta, TPoint mousePos) {
    // Wheel positions arrive in screen coordinates; tools receive client coordinates.
    const TPoint at = ScreenToClient(mousePos);
    TChartTools& tools = *Tools();
    for (int i = 0; i < tools.Count(); ++i) {
        TPlotCustomTool* tool = tools[i];
        if (!tool->Active())
            continue;
        tool->ChartWheelEvent(kind, delta, at.X, at.Y);
        if (MouseCancelled)
            break;
    }
}

// ---- presses ------------------------------------------------------------------------------------

void TCustomChart::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The plain panel's handling (OnMouseDown, the listeners): the drags start here, after the
    // click handlers had their say, not in the extended panel's handling.
    TCustomPlotPanel::MouseDown(button, shift, x, y);
    // A press the base handling cancelled, or one arriving during a zoom or pan drag, reaches
    // neither tools nor parts. This return leaves MouseCancelled set; MouseUp clears it.
    if (MouseCancelled || Zoom()->Active || PanningState()->Active)
        return;
    BroadcastMouse(kMouseDown, button, shift, x, y);
    if (!MouseCancelled)
        ClickPart(button, shift, x, y);
    // Cleared here so the next press starts uncancelled.
    MouseCancelled = false;
}

// MouseCancelled is preset to true, so the handler keeps the press by leaving it and gives it up
// by setting it false. Without a handler the answer is false.
bool TCustomChart::BackgroundClick(TMouseButton button, TShiftState shift, int x, int y) {
    if (!OnClickBackground)
        return false;
    MouseCancelled = true;
    OnClickBackground(this, button, shift, x, y);
    return MouseCancelled;
}

// Each chart-level handler runs with MouseCancelled preset to true, and the flag's value
// afterwards is whether the press was handled. For the legend, ClickItem's answer stands only when
// OnClickLegend is unset. The legend never starts a drag.
void TCustomChart::ClickPart(TMouseButton button, TShiftState shift, int x, int y) {
    const TChartClickedPart part = PartAt(x, y, true);
    bool handled = false;
    bool drag = false;
    switch (part.Part) {
    case cpLegend:
        handled = legend_->ClickItem(part.PointIndex);
        if (OnClickLegend) {
            MouseCancelled = true;
            OnClickLegend(this, button, shift, x, y);
            handled = MouseCancelled;
        }
        break;
    case cpAxis:
        if (OnClickAxis) {
            MouseCancelled = true;
            OnClickAxis(this, part.AAxis, button, shift, x, y);
            handled = MouseCancelled;
        }
        drag = true;
        break;
    case cpSeries: {
        // The series' own handler sees the flag preset to false, so it must set it to keep the
        // press. OnClickSeries, when set, decides in its place.
        MouseCancelled = false;
        TChartSeries* series = part.ASeries;
        // A press carrying ssDouble goes to OnDblClick instead of OnClick.
        const TSeriesClick& own = shift.Contains(ssDouble) ? series->OnDblClick : series->OnClick;
        if (own)
            own(series, part.PointIndex, button, shift, x, y);
        handled = MouseCancelled;
        if (OnClickSeries) {
            MouseCancelled = true;
            OnClickSeries(this, series, part.PointIndex, button, shift, x, y);
            handled = MouseCancelled;
        }
        drag = true;
        break;
    }
    case cpTitle:
    case cpSubTitle:
    case cpFoot:
    case cpSubFoot:
        if (OnClickTitle) {
            TChartTitle* title = part.Part == cpTitle      ? title_.get()
                                 : part.Part == cpSubTitle ? subTitle_.get()
                                 : part.Part == cpFoot     ? foot_.get()
                                                           : subFoot_.get();
            MouseCancelled = true;
            OnClickTitle(this, title, button, shift, x, y);
            handled = MouseCancelled;
        }
        drag = true;
        break;
    case cpChartRect:
        handled = BackgroundClick(button, shift, x, y);
        drag = true;
        break;
    case cpSeriesMarks:
    case cpAxisTitle:
    case cpNone:
        break;
    }
    // A zoom or scroll drag starts only from axes, series, titles or the chart rectangle, when no
    // handler kept the press and axes are in use.
    if (drag && !handled && AxesInUse())
        StartDrag(button, shift, x, y);
    // Any unhandled press, marks and empty space included, is offered to the background handler.
    if (!handled)
        BackgroundClick(button, shift, x, y);
}

// ---- moves and releases -------------------------------------------------------------------------

void TCustomChart::MouseMove(TShiftState shift, int x, int y) {
    TCustomPlotPanel::MouseMove(shift, x, y);
    // A chart being designed keeps its tools out of the moves, which belong to the designer.
    if (!ComponentState().Contains(csDesigning))
        BroadcastMouse(kMouseMove, mbLeft, shift, x, y);
    // MouseCancelled may be left from a tool here or from an earlier press.
    if (MouseCancelled)
        return;
    // A running zoom or pan follows the pointer. Otherwise, when HitTestSeries reports nothing
    // under it, the saved cursor is put back.
    if (Zoom()->Active || PanningState()->Active)
        DragTo(x, y);
    else if (!HitTestSeries(x, y))
        SetCursor(SavedCursor());
}

void TCustomChart::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Cleared first so a cancelled press cannot block the release. The drag ends before tools hear
    // the release.
    MouseCancelled = false;
    TCustomPlotPanel::MouseUp(button, shift, x, y);
    EndDrag(button, x, y);
    BroadcastMouse(kMouseUp, button, shift, x, y);
}

// ---- the wheel ----------------------------------------------------------------------------------

bool TCustomChart::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // The base handling's answer is returned; tools hear the turn whatever it was.
    const bool handled = TCustomAxisPanel::DoMouseWheel(shift, wheelDelta, mousePos);
    BroadcastWheel(kWheelTurn, wheelDelta, mousePos);
    return handled;
}

bool TCustomChart::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    const bool handled = TCustomAxisPanel::DoMouseWheelDown(shift, mousePos);
    // The axes scroll before tools hear the notch.
    WheelScroll(true);
    BroadcastWheel(kWheelDown, 0, mousePos);
    return handled;
}

bool TCustomChart::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    const bool handled = TCustomAxisPanel::DoMouseWheelUp(shift, mousePos);
    WheelScroll(false);
    BroadcastWheel(kWheelUp, 0, mousePos);
    return handled;
}

// Works only when panning allows vertical movement; horizontal axes are skipped. Example: an axis
// from 0 to 200 moves by 200·3/100 = 6. Wheel down passes +6 to ScrollAxis and wheel up passes −6.
void TCustomChart::WheelScroll(bool down) {
    const TPanningMode panning = AllowPanning();
    if (!WheelScrollEnabled || (panning != pmVertical && panning != pmBoth))
        return;
    for (int i = 0; i < AxisCount(); ++i) {
        TChartAxis* axis = AxisAt(i);
        if (axis->Horizontal())
            continue;
        const double delta = (axis->Maximum() - axis->Minimum()) * kWheelScrollPercent / 100;
        ScrollAxis(axis, down ? delta : -delta, false);
    }
}
