/*
 * Implements the drawing layer's geometric and colour helpers as free functions that keep no state
 * between calls. Turn tests rest on one cross product, computed in long long, which serves both
 * face culling and the hull walk. The colour functions first reduce a colour to RGB with
 * ColorToRGB and then work per channel.
 */
#include "chart/draw/DrawRoutines.h"

#include <algorithm>
#include <cmath>

namespace {

// Cross product of a−b and c−b, widened before multiplying so that large coordinate differences
// cannot overflow int. For a=(0,0), b=(10,0), c=(10,10) it is (−10)·10 − 0·0 = −100.
long long Cross(TPoint a, TPoint b, TPoint c) {
    return static_cast<long long>(a.X - b.X) * (c.Y - b.Y) -
           static_cast<long long>(c.X - b.X) * (a.Y - b.Y);
}

int Channel(int value) {
    return std::clamp(value, 0, 255);
}

} // namespace

bool IsBackFacing(TPoint p0, TPoint p1, TPoint p2) {
    // With Y growing downwards, (0,0),(10,0),(10,10) runs clockwise on screen and gives −100, so
    // clockwise triangles count as back-facing.
    return Cross(p0, p1, p2) < 0;
}

bool IsBackFacing(const TPointList& points, std::size_t i) {
    // at() throws std::out_of_range unless i + 2 is a valid index.
    return IsBackFacing(points.at(i), points.at(i + 1), points.at(i + 2));
}

TRect NormalizeRect(TRect r) {
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
    return r;
}

void RectMiddle(const TRect& r, int& x, int& y) {
    // The sum is taken in long long so Left + Right cannot overflow. Left −3 and Right 0 give −1,
    // truncated towards zero.
    x = static_cast<int>((static_cast<long long>(r.Left) + r.Right) / 2);
    y = static_cast<int>((static_cast<long long>(r.Top) + r.Bottom) / 2);
}

TRect PointsBounds(const TPointList& points) {
    if (points.empty())
        return {};
    // Starting from the first point rather than from zero keeps lists whose coordinates are all
    // positive or all negative correct.
    TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

TRect PointsBoundsExclusive(const TPointList& points) {
    TRect r = PointsBounds(points);
    if (!points.empty()) {
        ++r.Right;
        ++r.Bottom;
    }
    return r;
}

std::array<std::uint8_t, 3> ColorToBytes(TColor color) {
    TColor c = ColorToRGB(color);
    return {GetBValue(c), GetGValue(c), GetRValue(c)};
}

TColor ColorDarker(TColor color, int amount) {
    TColor c = ColorToRGB(color);
    // A channel at or below amount becomes 0: with amount 128, a channel of 100 gives 0 and a
    // channel of 200 gives 72.
    auto down = [amount](int channel) { return amount < channel ? channel - amount : 0; };
    return RGB(static_cast<std::uint8_t>(down(GetRValue(c))),
               static_cast<std::uint8_t>(down(GetGValue(c))),
               static_cast<std::uint8_t>(down(GetBValue(c))));
}

TColor ColorBrighter(TColor color, int amount) {
    TColor c = ColorToRGB(color);
    return RGB(static_cast<std::uint8_t>(Channel(GetRValue(c) + amount)),
               static_cast<std::uint8_t>(Channel(GetGValue(c) + amount)),
               static_cast<std::uint8_t>(Channel(GetBValue(c) + amount)));
}

TColor GreyOf(TColor color) {
    if (color == clNone)
        return color;
    const TColor c = ColorToRGB(color);
    // The mean is truncated: pure red (255,0,0) gives 85.
    const auto m = static_cast<std::uint8_t>((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
    return RGB(m, m, m);
}

bool HullOfPoints(TPointList& points) {
    if (points.size() == 3)
        return true;
    if (points.size() < 3)
        return false;
    std::size_t pivotIndex = 0;
    // The pivot has the smallest Y and the larger X on a tie: of (2,0) and (5,0) the pivot is
    // (5,0).
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPoint& p = points[i];
        const TPoint& q = points[pivotIndex];
        if (p.Y < q.Y || (p.Y == q.Y && p.X > q.X))
            pivotIndex = i;
    }
    const TPoint pivot = points[pivotIndex];
    // The pivot leaves the list by taking the last element's place; the order does not matter
    // because the sort follows.
    points[pivotIndex] = points.back();
    points.pop_back();
    // Keyed by the cosine of the angle seen from the pivot. Points on one ray come farthest
    // first, so that the first point, which the walk never removes, lies on the hull.
    auto key = [&pivot](const TPoint& p) {
        double dx = pivot.X - p.X;
        double dy = pivot.Y - p.Y;
        return dx == 0 && dy == 0 ? 0.0 : dx / std::hypot(dx, dy);
    };
    auto distance = [&pivot](const TPoint& p) {
        return std::hypot(double(pivot.X - p.X), double(pivot.Y - p.Y));
    };
    std::sort(points.begin(), points.end(), [&](const TPoint& a, const TPoint& b) {
        const double ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : distance(a) > distance(b);
    });
    // The walk never steps below the second point, so it never reads before the list.
    std::size_t i = 1;
    while (i < points.size()) {
        const TPoint& a = points[i - 1];
        const TPoint& b = points[i];
        const TPoint& c = i + 1 < points.size() ? points[i + 1] : pivot;
        // Only a strictly negative turn keeps b. A collinear or reversed turn erases b, and
        // stepping back rechecks the previous triple against its new neighbour. Past the last
        // point c is the pivot, so the closing turn is checked before the pivot is appended.
        if (Cross(a, b, c) < 0) {
            ++i;
        } else {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            if (i > 1)
                --i;
        }
    }
    points.push_back(pivot);
    return true;
}
