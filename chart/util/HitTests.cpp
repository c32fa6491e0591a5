/*
 * Geometry on integer pixel points for hit testing: distances to segments, an exact on-segment
 * test, even-odd polygon containment with the triangle shapes built on it, ellipse containment,
 * and a point pulled back along a line. Each function stands alone and keeps no state.
 */
#include "chart/util/HitTests.h"

#include "chart/draw/ChartTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double DistanceToSegment(TPoint p, TPoint a, TPoint b) {
    const double px = p.X, py = p.Y;
    if (a == b)
        return std::hypot(px - a.X, py - a.Y);
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // t is p's projection onto the line as a fraction of a-b: below 0 the nearest point is a,
    // above 1 it is b. For a (0,0), b (10,0) and p (15,3), t is 1.5, so the result is hypot(5, 3).
    const double t = ((px - a.X) * dx + (py - a.Y) * dy) / (dx * dx + dy * dy);
    if (t < 0)
        return std::hypot(px - a.X, py - a.Y);
    if (t > 1)
        return std::hypot(px - b.X, py - b.Y);
    // Across the segment: the cross product is exact in pixels, so a point on the line measures
    // 0 (the foot point a + t (b - a) can miss it by a rounding error).
    const double cross = dx * (py - a.Y) - dy * (px - a.X);
    return std::fabs(cross) / std::sqrt(dx * dx + dy * dy);
}

bool PointNearSegment(TPoint p, TPoint a, TPoint b, int tolerance) {
    // With tolerance 0, any point up to one pixel from the segment counts as near.
    return p == a || p == b || DistanceToSegment(p, a, b) <= tolerance + 1;
}

bool PointOnSegment(TPoint p, TPoint a, TPoint b) {
    if (p.X < std::min(a.X, b.X) || p.X > std::max(a.X, b.X) || p.Y < std::min(a.Y, b.Y) ||
        p.Y > std::max(a.Y, b.Y))
        return false;
    // Within the segment's box, p is on it when a-b and a-p point the same way.
    const std::int64_t cross = static_cast<std::int64_t>(b.X - a.X) * (p.Y - a.Y) -
                               static_cast<std::int64_t>(b.Y - a.Y) * (p.X - a.X);
    // The products are taken in 64 bits, so large coordinates do not overflow the exact zero test.
    return cross == 0;
}

bool PointInsidePolygon(TPoint p, const std::vector<TPoint>& points) {
    bool inside = false;
    const std::size_t n = points.size();
    // j trails i by one and starts at the last point, so every edge, the closing one included, is
    // tested once.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint& a = points[i];
        const TPoint& b = points[j];
        // The half-open height test counts a vertex at the ray's height for only one of its two
        // edges. It also skips horizontal edges, so the division by b.Y - a.Y never sees zero.
        if (((p.Y >= a.Y && p.Y < b.Y) || (p.Y >= b.Y && p.Y < a.Y)) &&
            p.X < static_cast<double>(b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

bool PointInsideTriangle(TPoint p, int x0, int x1, int y0, int y1) {
    return PointInsidePolygon(p, {{x0, y0}, {(x0 + x1) / 2, y1}, {x1, y0}});
}

bool PointInsideSideTriangle(TPoint p, int y0, int y1, int x0, int x1) {
    return PointInsidePolygon(p, {{x1, y0}, {x0, (y0 + y1) / 2}, {x1, y1}});
}

bool PointInsideEllipse(TPoint p, int left, int top, int right, int bottom) {
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    const double rx2 = static_cast<double>(cx - left) * (cx - left);
    const double ry2 = static_cast<double>(cy - top) * (cy - top);
    // A box narrower than two pixels rounds a radius to 0: left 0 and right 1 give cx 0 and rx2 0.
    if (rx2 == 0 || ry2 == 0)
        return false;
    const double dx = p.X - cx, dy = p.Y - cy;
    return dx * dx / rx2 + dy * dy / ry2 <= 1;
}

double Hypotenuse(double a, double b) {
    return std::sqrt(a * a + b * b);
}

TPoint PointBackFromEnd(TPoint from, TPoint to, int distance) {
    // A vertical line gets its answer directly, without trigonometry.
    if (from.X == to.X)
        return {to.X, from.Y < to.Y ? to.Y - distance : to.Y + distance};
    const double a = std::atan2(to.Y - from.Y, to.X - from.X);
    // Steps back from to along the unit direction times distance: from (0,0) to (10,0) with
    // distance 3 this gives (7,0).
    return {to.X - RoundEven(distance * std::cos(a)), to.Y - RoundEven(distance * std::sin(a))};
}
