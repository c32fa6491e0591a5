/*
 * Thin helpers over the platform's fonts, caption text, system version, screen monitors and form
 * reader. None of them keeps state between calls; the version and monitor routines read the
 * current system and screen on each call.
 */
#include "controls/common/FrSystem.h"

#include "platform/classes/Reader.h"
#include "platform/forms/Monitors.h"
#include "platform/graphics/FontInfo.h"
#include "platform/rtl/SystemVersion.h"

#include <cstdint>

std::unique_ptr<TFont> CreateRotatedFont(const TFont& font, int angle) {
    auto rotated = std::make_unique<TFont>();
    rotated->Assign(font);
    // Orientation is given in tenths of a degree, so an angle of 90 becomes 900.
    rotated->SetOrientation(angle * 10);
    return rotated;
}

bool FontIsTrueType(const TFont& font) {
    return FontIsScalable(font);
}

std::string StripAccelerators(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Traced: "a&&b&c&" gives "a&bc&". The doubled sign becomes one, the sign before c is dropped
    // and the trailing sign is kept.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&' || i + 1 == text.size()) {
            out += text[i];
        } else if (text[i + 1] == '&') {
            out += '&';
            ++i; // "&&" is one "&", wherever it stands
        }
    }
    return out;
}

void NotifyDesignerModified(TControl* /*control*/) {
    // Forms are never designed inside the running program: there is nobody to tell.
}

namespace {

bool Is9x(const TOSVersionInfo& v) {
    return v.PlatformId == VER_PLATFORM_WIN32_WINDOWS;
}
bool IsNT(const TOSVersionInfo& v) {
    return v.PlatformId == VER_PLATFORM_WIN32_NT;
}
bool Is(const TOSVersionInfo& v, unsigned major, unsigned minor) {
    return IsNT(v) && v.MajorVersion == major && v.MinorVersion == minor;
}

} // namespace

bool IsWindowsVersion(int kind) {
    const TOSVersionInfo v = GetVersionEx();
    // Kinds 0, 2 and 3 need the 9x platform with a major version of at most 4 and a minor of 0, 10
    // or 90. Kinds 4 to 7 need the NT platform at exactly 5.0, 5.1, 5.2 or 6.0. Any other kind is
    // false.
    switch (kind) {
    case 0:
        return Is9x(v) && v.MajorVersion <= 4 && v.MinorVersion == 0;
    case 1:
        return IsNT(v) && v.MajorVersion <= 4;
    case 2:
        return Is9x(v) && v.MajorVersion <= 4 && v.MinorVersion == 10;
    case 3:
        return Is9x(v) && v.MajorVersion <= 4 && v.MinorVersion == 90;
    case 4:
        return Is(v, 5, 0);
    case 5:
        return Is(v, 5, 1);
    case 6:
        return Is(v, 5, 2);
    case 7:
        return Is(v, 6, 0);
    default:
        return false;
    }
}

bool IsWindowsVersionAtLeast(int kind) {
    // Major and minor are each held to their own bound, not compared as one version number: kind
    // 5 (5.1) is false on 6.0, and kind 6 (5.2) on 6.0 and 6.1.
    const TOSVersionInfo v = GetVersionEx();
    // Kinds 0, 2 and 3 accept either platform.
    const bool any = Is9x(v) || IsNT(v);
    switch (kind) {
    case 0:
        return any && v.MajorVersion >= 4;
    case 1:
        return IsNT(v) && v.MajorVersion >= 4;
    case 2:
        return any && v.MajorVersion >= 4 && v.MinorVersion >= 10;
    case 3:
        return any && v.MajorVersion >= 4 && v.MinorVersion >= 90;
    case 4:
        return IsNT(v) && v.MajorVersion >= 5;
    case 5:
        return IsNT(v) && v.MajorVersion >= 5 && v.MinorVersion >= 1;
    case 6:
        return IsNT(v) && v.MajorVersion >= 5 && v.MinorVersion >= 2;
    case 7:
        return IsNT(v) && v.MajorVersion >= 6;
    default:
        return false;
    }
}

TRect MonitorWorkAreaOf(const TWinControl* control) {
    // With no screen, or no monitors, the work area is an empty rectangle, so WorkAreaWidthOf
    // gives 0.
    if (Screen == nullptr || Screen->MonitorCount() == 0)
        return Rect(0, 0, 0, 0);
    return Screen->Monitors(MonitorIndexOf(control)).WorkareaRect;
}

int WorkAreaWidthOf(const TWinControl* control) {
    return MonitorWorkAreaOf(control).Width();
}

TRect MonitorWorkArea(const TMonitorInfo& monitor) {
    return monitor.WorkareaRect;
}

TRect MonitorBounds(const TMonitorInfo& monitor) {
    return monitor.BoundsRect;
}

std::optional<TMonitorInfo> MonitorAtPoint(TPoint point) {
    if (Screen != nullptr)
        for (int i = 0; i < Screen->MonitorCount(); ++i) {
            TMonitorInfo m = Screen->Monitors(i);
            if (PtInRect(m.BoundsRect, point))
                return m;
        }
    return std::nullopt;
}

std::optional<TMonitorInfo> MonitorNearestPoint(TPoint point) {
    // A monitor that holds the point wins outright; otherwise each monitor is scored by the
    // squared distance from the point to its rectangle.
    if (std::optional<TMonitorInfo> holding = MonitorAtPoint(point))
        return holding;
    std::optional<TMonitorInfo> nearest;
    std::int64_t best = 0;
    for (int i = 0; Screen != nullptr && i < Screen->MonitorCount(); ++i) {
        const TMonitorInfo m = Screen->Monitors(i);
        const TRect& r = m.BoundsRect;
        // Right and Bottom lie outside the rectangle, hence the +1. With Left 0 and Right 100, X
        // 100 gives dx 1 and X 105 gives 6; a point within a side's span gives 0 on that axis.
        const std::int64_t dx = point.X < r.Left     ? r.Left - point.X
                                : point.X >= r.Right ? point.X - r.Right + 1
                                                     : 0;
        const std::int64_t dy = point.Y < r.Top       ? r.Top - point.Y
                                : point.Y >= r.Bottom ? point.Y - r.Bottom + 1
                                                      : 0;
        // The squares are taken in 64 bits, so distant coordinates do not overflow.
        const std::int64_t distance = dx * dx + dy * dy;
        // Only a strictly smaller distance replaces the best, so among equally near monitors the
        // first in screen order is kept.
        if (!nearest || distance < best) {
            nearest = m;
            best = distance;
        }
    }
    return nearest;
}

void SkipBooleanProperty(TReader& reader) {
    reader.ReadBoolean();
}

void SkipIdentProperty(TReader& reader) {
    reader.ReadIdent();
}

void SkipIntegerProperty(TReader& reader) {
    reader.ReadInteger();
}

void SkipStringListProperty(TReader& reader) {
    reader.ReadListBegin();
    while (!reader.EndOfList())
        reader.ReadString();
    reader.ReadListEnd();
}
