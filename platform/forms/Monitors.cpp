/*
 * Reports the screen's monitors either from a list set by SetScreenMonitors or, while that list is
 * empty, from Qt's screens. TScreen's count, monitors, work area and size all make that same
 * choice, so a set list replaces the desktop everywhere. The work area and size come from the
 * primary monitor, falling back to 1024×768 when there is no monitor.
 */
#include "platform/forms/Monitors.h"

#include "platform/forms/Controls.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

std::vector<TMonitorInfo>& GivenMonitors() {
    static std::vector<TMonitorInfo> monitors;
    return monitors;
}

TRect RectOf(const QRect& r) {
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

} // namespace

void SetScreenMonitors(std::vector<TMonitorInfo> monitors) {
    // Each given monitor is renumbered by its position, so MonitorNum always matches the index
    // Monitors returns it under.
    for (size_t i = 0; i < monitors.size(); ++i)
        monitors[i].MonitorNum = static_cast<int>(i);
    GivenMonitors() = std::move(monitors);
}

int MonitorIndexOf(const TControl* control) {
    const TWinControl* windowed = dynamic_cast<const TWinControl*>(control);
    // A non-windowed control goes by its parent's window; a control without a parent, or a window
    // not yet created, counts as monitor 0.
    if (windowed == nullptr && control != nullptr)
        windowed = control->Parent();
    if (windowed == nullptr || !windowed->HandleAllocated())
        return 0;
    QScreen* screen = const_cast<TWinControl*>(windowed)->Handle()->screen();
    // indexOf gives -1 for a screen missing from Qt's list, which also falls back to 0.
    const int index = static_cast<int>(QGuiApplication::screens().indexOf(screen));
    return index < 0 ? 0 : index;
}

int TScreen::MonitorCount() const {
    if (!GivenMonitors().empty())
        return static_cast<int>(GivenMonitors().size());
    return static_cast<int>(QGuiApplication::screens().size());
}

TMonitorInfo TScreen::Monitors(int index) const {
    if (index < 0 || index >= MonitorCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    if (!GivenMonitors().empty())
        return GivenMonitors()[static_cast<size_t>(index)];
    QScreen* s = QGuiApplication::screens()[index];
    TMonitorInfo m;
    m.MonitorNum = index;
    m.BoundsRect = RectOf(s->geometry());
    m.WorkareaRect = RectOf(s->availableGeometry());
    m.Primary = s == QGuiApplication::primaryScreen();
    return m;
}

namespace {

// The primary monitor (the first when none is marked so); false when there is none.
bool PrimaryMonitor(const TScreen& screen, TMonitorInfo& primary) {
    const int n = screen.MonitorCount();
    for (int i = 0; i < n; ++i) {
        primary = screen.Monitors(i);
        if (primary.Primary)
            return true;
    }
    // Reached when no monitor is marked primary: the first one then stands in.
    if (n == 0)
        return false;
    primary = screen.Monitors(0);
    return true;
}

} // namespace

TRect TScreen::WorkAreaRect() const {
    TMonitorInfo m;
    return PrimaryMonitor(*this, m) ? m.WorkareaRect : Rect(0, 0, 1024, 768);
}

int TScreen::Width() const {
    TMonitorInfo m;
    return PrimaryMonitor(*this, m) ? m.BoundsRect.Width() : 1024;
}

int TScreen::Height() const {
    TMonitorInfo m;
    return PrimaryMonitor(*this, m) ? m.BoundsRect.Height() : 768;
}
