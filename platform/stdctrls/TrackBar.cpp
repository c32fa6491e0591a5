/*
 * Maps a track bar's properties onto a QSlider. Min, Max and Position live in a TBarRange whose
 * change callback pushes the state to the slider and fires OnChange. The other setters clamp their
 * value and push the state the same way. The slider's valueChanged signal feeds back into
 * SetPosition, while UpdateWidgetState blocks the slider's signals as it writes, so a refresh
 * never echoes back as a position change.
 */
#include "platform/stdctrls/TrackBar.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

// The range starts at 0..10 with position 0, matching the declared defaults; its callback both
// refreshes the slider and fires OnChange, so a SetPosition from code fires OnChange just as
// dragging does.
TTrackBar::TTrackBar(TComponent* owner)
    : TWinControl(owner), range_(0, 10, [this] {
          UpdateWidgetState();
          if (OnChange)
              OnChange(this);
      }) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::DeclareProperties(TPropertyList& p) {
    p.Redeclare("TabStop").Default(true);
    p.Add("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
    p.Add("Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0);
    p.Add("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
    p.Add("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).Default(trHorizontal);
    p.Add("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
    p.Add("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1);
    p.Add("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).Default(tsAuto);
    p.Add("Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0);
    p.Add("OnChange", &TTrackBar::OnChange);
}

void TTrackBar::SetMin(int v) {
    range_.SetMin(v);
    UpdateWidgetState();
}

void TTrackBar::SetMax(int v) {
    range_.SetMax(v);
    UpdateWidgetState();
}

void TTrackBar::SetPosition(int v) {
    range_.SetPosition(v);
}

void TTrackBar::SetPageSize(int v) {
    // A negative page size becomes 0, and a line size below 1 becomes 1 (0 gives 1), so an arrow
    // key always moves the thumb.
    pageSize_ = std::max(v, 0);
    UpdateWidgetState();
}

void TTrackBar::SetLineSize(int v) {
    lineSize_ = std::max(v, 1);
    UpdateWidgetState();
}

void TTrackBar::SetTickStyle(TTickStyle v) {
    tickStyle_ = v;
    UpdateWidgetState();
}

void TTrackBar::SetFrequency(int v) {
    frequency_ = std::max(v, 0);
    UpdateWidgetState();
}

void TTrackBar::SetOrientation(TTrackBarOrientation v) {
    if (v == orientation_)
        return;
    orientation_ = v;
    // Turning the bar swaps its width and height, so the default 150x45 becomes 45x150; while
    // loading, the bounds are kept as they were read.
    if (!InLoading())
        SetBounds(Left(), Top(), Height(), Width());
    UpdateWidgetState();
}

QWidget* TTrackBar::CreateWidget() {
    auto* w = new TWidgetBridge<QSlider>(this);
    // The connection is tied to guard_'s object, so it is dropped when the guard goes, which
    // happens before the other members are destroyed.
    QObject::connect(w, &QSlider::valueChanged, guard_.get(),
                     [this](int value) { SafeCall(this, [&] { SetPosition(value); }); });
    return w;
}

void TTrackBar::UpdateWidgetState() {
    TWinControl::UpdateWidgetState();
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QSlider*>(Handle());
    // Without the blocker, setRange and setValue would emit valueChanged and run SetPosition from
    // inside a refresh.
    QSignalBlocker block(w);
    w->setOrientation(orientation_ == trVertical ? Qt::Vertical : Qt::Horizontal);
    // The classic vertical bar has its minimum at the top.
    w->setInvertedAppearance(orientation_ == trVertical);
    // Keys and the wheel are inverted along with the appearance, so Up still moves toward Min at
    // the top.
    w->setInvertedControls(orientation_ == trVertical);
    // The range is set before the value, because QSlider clamps setValue to the range it has at
    // that moment.
    w->setRange(range_.Min(), range_.Max());
    w->setPageStep(pageSize_);
    w->setSingleStep(lineSize_);
    // Both tsNone and tsManual give no ticks.
    w->setTickPosition(tickStyle_ == tsAuto ? QSlider::TicksBelow : QSlider::NoTicks);
    w->setTickInterval(frequency_);
    w->setValue(range_.Position());
}

void TTrackBar::WndProc(TMessage& message) {
    if (!KeepArrowKeys(message))
        TWinControl::WndProc(message);
}
