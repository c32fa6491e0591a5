// The chart canvas's depth shapes: faces, boxes, ellipses and spheres, cylinders and cones,
// pyramids and frustums, solid pie slices, arrows, the clip to a box's outline and pictures laid
// on a plane. Every vertex is projected; faces turned away from the viewer are left out, and side
// faces are shaded darker from the colour the brush had when the shape started.

#include "chart/draw/DrawRoutines.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/PlotCanvas3D.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// (c3 - c2) x (c1 - c2): positive when the quad c0..c3 faces the viewer.
long long Facing(const TPoint* c) {
    // The operands are widened to 64 bits, so the two products of screen-coordinate differences
    // cannot overflow int before they are subtracted.
    return static_cast<long long>(c[3].X - c[2].X) * (c[1].Y - c[2].Y) -
           static_cast<long long>(c[1].X - c[2].X) * (c[3].Y - c[2].Y);
}

} // namespace

// This is the base colour for every shaded side: the brush colour when the brush is solid,
// otherwise the background colour. Callers read it once, before any SelectDarkerBrush call, so
// each side is darkened from the same base and not from a brush another side has already darkened.
TColor TPlotCanvas3D::StartColor() {
    return Brush()->Style() == bsSolid ? Brush()->Color() : GetBackgroundColor();
}

// The four points are projected into Corners in the order given and then filled. That order sets
// the winding which the facing tests read, so swapping two arguments flips a face's visibility
// test.
void TPlotCanvas3D::CornerQuad(TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D d) {
    Corners[0] = Project(a.X, a.Y, a.Z);
    Corners[1] = Project(b.X, b.Y, b.Z);
    Corners[2] = Project(c.X, c.Y, c.Z);
    Corners[3] = Project(d.X, d.Y, d.Z);
    FillCornerQuad();
}

// A face in the plane y = top, running left to right across and z0 to z1 in depth, for example the
// top or bottom of a bar.
void TPlotCanvas3D::HorizontalFace(int left, int top, int right, int z0, int z1) {
    CornerQuad({left, top, z0}, {right, top, z0}, {right, top, z1}, {left, top, z1});
}

// A face in the plane x = left, running top to bottom and z0 to z1 in depth.
void TPlotCanvas3D::SideFace(int left, int top, int bottom, int z0, int z1) {
    CornerQuad({left, top, z0}, {left, top, z1}, {left, bottom, z1}, {left, bottom, z0});
}

// ---- boxes --------------------------------------------------------------------------------------

void TPlotCanvas3D::BoxShape(int l, int r, int t, int b, int z0, int z1, bool darkSides) {
    const TColor start = StartColor();
    // A clear brush draws outlines only, so every face is drawn and none is culled.
    const bool all = Brush()->Style() == bsClear;
    // This projects the corners without filling them, so a facing test can decide whether the face
    // is drawn at all.
    auto corners = [this](TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D d) {
        Corners[0] = Project(a.X, a.Y, a.Z);
        Corners[1] = Project(b.X, b.Y, b.Z);
        Corners[2] = Project(c.X, c.Y, c.Z);
        Corners[3] = Project(d.X, d.Y, d.Z);
    };
    auto shade = [&](int amount) {
        if (darkSides)
            SelectDarkerBrush(start, amount);
    };
    // Front, or the back when the front turns away.
    corners({l, t, z0}, {r, t, z0}, {r, b, z0}, {l, b, z0});
    const bool front = Facing(Corners) > 0;
    // The front is drawn at the unshaded start colour; when it turns away, the back face at z1
    // takes its place, and a clear brush draws both.
    if (front || all)
        FillCornerQuad();
    if (!front || all)
        CornerQuad({l, t, z1}, {r, t, z1}, {r, b, z1}, {l, b, z1});
    // The right side (x = r) takes DarkSideAmount, like the left side.
    corners({r, t, z0}, {r, t, z1}, {r, b, z1}, {r, b, z0});
    if (all || Facing(Corners) > 0) {
        shade(DarkSideAmount);
        FillCornerQuad();
    }
    // The left side shares the right side's corner order. Its test is a cross product taken about
    // corner 0 rather than corner 2.
    corners({l, t, z0}, {l, t, z1}, {l, b, z1}, {l, b, z0});
    // c aliases Corners, so both tests below read whatever corners() stored last.
    const TPoint* c = Corners;
    if (all || static_cast<long long>(c[3].X - c[0].X) * (c[1].Y - c[0].Y) -
                       static_cast<long long>(c[1].X - c[0].X) * (c[3].Y - c[0].Y) >
                   0) {
        shade(DarkSideAmount);
        FillCornerQuad();
    }
    // The top face (y = t) is tested with a cross product about corner 1 and takes
    // DarkerSideAmount. The brush stays darkened after each shade() call, and with darkSides false
    // every face uses the current brush.
    corners({l, t, z0}, {r, t, z0}, {r, t, z1}, {l, t, z1});
    if (all || static_cast<long long>(c[2].Y - c[1].Y) * (c[0].X - c[1].X) -
                       static_cast<long long>(c[2].X - c[1].X) * (c[0].Y - c[1].Y) >
                   0) {
        shade(DarkerSideAmount);
        FillCornerQuad();
    }
    // The bottom lists its corners in the opposite winding to the top, so it is drawn when Facing
    // is negative.
    corners({l, b, z0}, {l, b, z1}, {r, b, z1}, {r, b, z0});
    if (all || Facing(Corners) < 0) {
        shade(DarkerSideAmount);
        FillCornerQuad();
    }
}

// ---- ellipses -----------------------------------------------------------------------------------

void TPlotCanvas3D::EllipseAtDepth(int x0, int y0, int x1, int y1, int z) {
    // The orthogonal view comes first, also while rotation is frozen (the corners then stay as
    // they are); only a flat chart's ellipse takes the extra pixel.
    if (orthogonal_) {
        const TPoint a = Project(x0, y0, z);
        const TPoint b = Project(x1, y1, z);
        Ellipse(a.X, a.Y, b.X, b.Y);
        return;
    }
    if (!is3D_) {
        // A flat chart draws the ellipse directly, one pixel wider and taller than the given
        // corners.
        Ellipse(x0, y0, x1 + 1, y1 + 1);
        return;
    }
    // Integer halving: with x0 = 10 and x1 = 21, cx = 15 and rx = 5.
    const int cx = (x0 + x1) / 2;
    const int cy = (y0 + y1) / 2;
    const int rx = (x1 - x0) / 2;
    const int ry = (y1 - y0) / 2;
    // Point 0 is the bottom of the ellipse (cx, y1). Points 1..63 use angles i·2π/63, with sin for
    // X and cos for Y, so angle 0 is also the bottom and point 63 returns to it, closing the ring.
    TPointList points(64);
    points[0] = Project(cx, y1, z);
    for (int i = 1; i < 64; ++i) {
        const double a = i * 2 * kPi / 63;
        points[i] = ProjectFractional(cx + std::sin(a) * rx, cy + std::cos(a) * ry, z);
    }
    if (Brush()->Style() != bsClear) {
        // A fan of triangles from the centre, without outlines.
        const TPoint centre = Project(cx, cy, z);
        // The pen is cleared so the fan's inner triangle edges are not stroked, then restored for
        // the outline below.
        const TPenStyle old = Pen()->Style();
        Pen()->SetStyle(psClear);
        for (int i = 0; i < 63; ++i)
            Polygon({centre, points[i], points[i + 1]});
        Pen()->SetStyle(old);
    }
    // The outline is the 64-point polyline, closed because its last point comes back to the
    // bottom.
    if (Pen()->Style() != psClear)
        Polyline(points);
}

// A sphere is drawn as a flat ellipse (a circle) at depth z, with its radius turned to an int by
// RoundEven, and no shading.
void TPlotCanvas3D::SphereShape(int x, int y, int z, double radius) {
    const int r = RoundEven(radius);
    EllipseAtDepth(x - r, y - r, x + r, y + r, z);
}

// ---- cylinders and cones ------------------------------------------------------------------------

void TPlotCanvas3D::CylinderShape(bool vertical, int left, int top, int right, int bottom, int z0,
                                  int z1, bool darkSides) {
    // At 100 percent the narrow end has the full radius, so the cone becomes a cylinder.
    ConeShape(vertical, left, top, right, bottom, z0, z1, darkSides, 100);
}

void TPlotCanvas3D::ConeShape(bool vertical, int left, int top, int right, int bottom, int z0,
                              int z1, bool darkSides, int conePercent) {
    // cylinderSides_ sets how many sides the ring has. Index 0 of each array below is unused, and
    // points run 1..n.
    const int n = cylinderSides_;
    const double step = 2 * kPi / n;
    const TColor start = StartColor();
    if (conePercent == 0)
        conePercent = DefaultConePercent;
    const int rz = (z1 - z0) / 2;
    const int cz = (z0 + z1) / 2;
    // r is the half-extent across the shape and rz the half-depth. The narrow end scales both: r =
    // 20 at 50 percent gives rn = 10.
    const int r = vertical ? (right - left) / 2 : (bottom - top) / 2;
    const int centre = vertical ? (left + right) / 2 : (top + bottom) / 2;
    const int rn = RoundEven(r * conePercent * 0.01);
    const int rzn = RoundEven(rz * conePercent * 0.01);
    // Points 1..n of the base and of the narrow end, as (across, depth) pairs.
    std::vector<int> baseAcross(n + 1), baseDepth(n + 1), narrowAcross(n + 1), narrowDepth(n + 1);
    for (int i = 1; i <= n; ++i) {
        // The index offset (4 when vertical, 5 when not) shifts where point 1 sits on the ring.
        const double a = (i - (vertical ? 4 : 5)) * step;
        baseAcross[i] = centre + RoundEven(std::sin(a) * r);
        baseDepth[i] = cz - RoundEven(std::cos(a) * rz);
        narrowAcross[i] = centre + RoundEven(std::sin(a) * rn);
        narrowDepth[i] = cz - RoundEven(std::cos(a) * rzn);
    }
    // Vertical shapes have the narrow end at y = top and the base at y = bottom. Horizontal ones
    // have the narrow end at x = right and the base at x = left.
    auto at = [&](bool narrow, int i) {
        const int across = narrow ? narrowAcross[i] : baseAcross[i];
        const int depth = narrow ? narrowDepth[i] : baseDepth[i];
        return vertical ? Project(across, narrow ? top : bottom, depth)
                        : Project(narrow ? right : left, across, depth);
    };
    // Side faces turned away are skipped. The rest are darkened by k steps of 256/(2n): with n =
    // 16 the step is 8, so k = 14 darkens by 112.
    auto side = [&](int i0, int i1, int k) {
        const TPointList quad{at(true, i0), at(false, i0), at(false, i1), at(true, i1)};
        if (IsBackFacing(quad[0], quad[1], quad[2]))
            return;
        if (darkSides)
            SelectDarkerBrush(start, (256 / (2 * n)) * k);
        Polygon(quad);
    };
    for (int i = 2; i <= n; ++i)
        side(i - 1, i, i - 2);
    // The closing side from point n back to point 1 takes the same shade as the side before it.
    side(n, 1, n - 2);
    if (darkSides)
        SelectDarkerBrush(start, DarkerSideAmount);
    TPointList cap(n);
    // Only a horizontal shape whose test triangle in the plane x = 0 turns away gets its cap at
    // the base (x = left). There the narrow points are scaled back to full size, for example by 2
    // at 50 percent.
    const bool capAtBase =
        !vertical && IsBackFacing(Project(0, 0, 0), Project(0, 10, 0), Project(0, 10, 10));
    const double scale = conePercent == 0 ? 1 : 100.0 / conePercent;
    for (int i = 1; i <= n; ++i) {
        if (capAtBase)
            cap[i - 1] = Project(left, centre + RoundEven((narrowAcross[i] - centre) * scale),
                                 cz + RoundEven((narrowDepth[i] - cz) * scale));
        else
            cap[i - 1] = at(true, i);
    }
    // The cap is drawn last, so it paints over any sides it overlaps.
    Polygon(cap);
}

// ---- pyramids and frustums ----------------------------------------------------------------------

void TPlotCanvas3D::PyramidShape(bool vertical, int l, int t, int r, int b, int z0, int z1,
                                 bool darkSides) {
    const TColor start = StartColor();
    const int zc = (z0 + z1) / 2;
    auto p = [this](int x, int y, int z) { return Project(x, y, z); };
    auto shade = [&](int amount) {
        if (darkSides)
            SelectDarkerBrush(start, amount);
    };
    // The triangle is drawn only when its flag is set, which lets each facing test sit in the
    // call.
    auto tri = [this](TPoint a, TPoint b, TPoint c, bool draw) {
        if (draw)
            Polygon({a, b, c});
    };
    if (vertical) {
        // The apex sits at the top centre, at mid-depth. The base is the face at y = b.
        const TPoint apex = p((l + r) / 2, t, zc);
        const bool up = t < b;
        // When t equals b there are no sides, and only the base may be drawn.
        if (t != b) {
            // The front triangle at z0 is always drawn at the start colour. The left and right
            // triangles are drawn only when their facing test, compared against up, allows it.
            tri(p(l, b, z0), p(r, b, z0), apex, true);
            tri(p(l, b, z0), apex, p(l, b, z1), IsBackFacing(p(l, b, z0), apex, p(l, b, z1)) != up);
            // The darkening set here stays in effect for the right triangle and for the back
            // triangle, which is drawn only when up is true.
            shade(DarkSideAmount);
            tri(p(r, b, z0), apex, p(r, b, z1), IsBackFacing(p(r, b, z0), apex, p(r, b, z1)) == up);
            if (up)
                tri(apex, p(l, b, z1), p(r, b, z1), IsBackFacing(apex, p(l, b, z1), p(r, b, z1)));
        }
        // The base takes DarkerSideAmount and is drawn when its facing test equals up.
        if (IsBackFacing(p(l, b, z0), p(r, b, z0), p(l, b, z1)) == up) {
            shade(DarkerSideAmount);
            HorizontalFace(l, b, r, z0, z1);
        }
        return;
    }
    // Horizontal form: the apex is at x = r, mid-height and mid-depth, and the base is the face at
    // x = l. The top and bottom triangles share DarkerSideAmount, and the base takes
    // DarkSideAmount.
    const TPoint apex = p(r, (t + b) / 2, zc);
    const bool right = l < r;
    if (l != r) {
        tri(p(l, t, z0), p(l, b, z0), apex, true);
        tri(p(l, t, z1), apex, p(l, b, z1), IsBackFacing(p(l, t, z1), apex, p(l, b, z1)) != right);
        shade(DarkerSideAmount);
        tri(p(l, t, z0), apex, p(l, t, z1), IsBackFacing(p(l, t, z0), apex, p(l, t, z1)) != right);
        tri(p(l, b, z1), apex, p(l, b, z0), IsBackFacing(p(l, b, z1), apex, p(l, b, z0)) != right);
    }
    if (IsBackFacing(p(l, t, z0), p(l, b, z0), p(l, t, z1)) == right) {
        shade(DarkSideAmount);
        SideFace(l, t, b, z0, z1);
    }
}

// The base is the full rectangle at y = b. The top is centred on cx and cz, tx wide and tz deep on
// each side of the centre.
void TPlotCanvas3D::FrustumShape(const TRect& rect, int z0, int z1, int tx, int tz) {
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    const int cx = (l + r) / 2;
    const int cz = (z0 + z1) / 2;
    auto base = [&] { HorizontalFace(l, b, r, z0, z1); };
    // With tx = 0 the top is a point and there is no cap: with cx = 50 and tx = 10 the cap spans
    // 40..60.
    auto cap = [&] {
        if (tx != 0)
            HorizontalFace(cx - tx, t, cx + tx, cz - tz, cz + tz);
    };
    // Back and front: the top edge at depth zt, the bottom edge at zb.
    auto depthSide = [&](int zt, int zb) {
        const bool away =
            IsBackFacing(Project(cx + tx, t, zt), Project(r, b, zb), Project(l, b, zb));
        // straight decides whether the face is drawn when it faces the viewer or when it turns
        // away. That choice depends on which edge is deeper and whether t lies above b.
        const bool straight = (zt < zb && zt >= 1 && t < b) || (zb < zt && b < t);
        if (straight ? !away : away)
            Polygon({Project(cx - tx, t, zt), Project(cx + tx, t, zt), Project(r, b, zb),
                     Project(l, b, zb)});
    };
    // Left and right: the top edge at X = xt, the bottom edge at X = xb.
    auto crossSide = [&](int xb, int xt) {
        Corners[0] = Project(xt, t, cz - tz);
        Corners[1] = Project(xt, t, cz + tz);
        Corners[2] = Project(xb, b, z1);
        Corners[3] = Project(xb, b, z0);
        const bool away = IsBackFacing(Corners[3], Corners[2], Corners[1]);
        // As in depthSide, straight flips which facing result draws the face, here by comparing
        // the top and bottom X and the order of t and b.
        const bool straight = (xt < xb && t < b) || (xb < xt && b < t);
        if (straight ? !away : away)
            FillCornerQuad();
    };
    // The end at y = t comes last when t < b, and first otherwise, so the last end drawn paints
    // over the sides.
    if (t < b)
        base();
    else
        cap();
    depthSide(cz + tz, z1);
    // When the top is a point and the box has no depth, only the back depth side is drawn.
    if (tx != 0 || z0 != z1) {
        crossSide(l, cx - tx);
        depthSide(cz - tz, z0);
        crossSide(r, cx + tx);
    }
    if (t < b)
        cap();
    else
        base();
}

// ---- solid pie slices ---------------------------------------------------------------------------

void TPlotCanvas3D::PieSliceSolid(int cx, int cy, int rx, int ry, int depthA, int depthB,
                                  double start, double end, bool darkSides, bool drawSides,
                                  int donutPercent, TCustomPlotGradient* gradient) {
    // About one point per two degrees of sweep, capped at 94, plus 2. A 90° slice gives 45 + 2 =
    // 47 points and step = 90°/46. A full circle is capped to 96 points.
    const int m = std::min(RoundEven(std::fabs(end - start) * 180 / kPi / 2), 94) + 2;
    const double step = (end - start) / (m - 1);
    const bool hole = donutPercent > 0;
    const double irx = hole ? rx * donutPercent * 0.01 : 0;
    const double iry = hole ? ry * donutPercent * 0.01 : 0;
    // Without a hole the inner edge collapses to the centre, so the radial sides become triangles.
    auto inner = [&](double a, int z) {
        if (!hole)
            return Project(cx, cy, z);
        return ProjectFractional(cx + std::cos(a) * irx, cy - RoundEven(std::sin(a) * iry), z);
    };
    // top is at depthB and bottom at depthA, with the inner rings matching them.
    TPointList top(m), bottom(m), innerTop(m), innerBottom(m);
    for (int k = 0; k < m; ++k) {
        const double a = start + k * step;
        const double x = cx + rx * std::cos(a);
        const double y = cy - ry * std::sin(a);
        top[k] = ProjectFractional(x, y, depthB);
        bottom[k] = ProjectFractional(x, y, depthA);
        innerTop[k] = inner(a, depthB);
        innerBottom[k] = inner(a, depthA);
    }
    // A brush with a bitmap keeps its pattern, so no shading or colour reset is applied.
    const bool ownColor = Brush()->Bitmap() == nullptr;
    const TColor startColor = StartColor();
    auto shade = [&] {
        if (darkSides && ownColor)
            SelectDarkerBrush(startColor, 32);
    };
    // Only the top face and the outer curved face get the gradient. The inner wall and the radial
    // sides are plain polygons.
    auto fill = [&](const TPointList& points) {
        if (gradient != nullptr)
            GradientPolygon(points, *gradient);
        else
            Polygon(points);
    };
    // The inner wall is innerTop reversed, then innerBottom, forming a closed band. It is drawn
    // first, so later faces paint over it.
    if (hole) {
        TPointList face(innerTop.rbegin(), innerTop.rend());
        face.insert(face.end(), innerBottom.begin(), innerBottom.end());
        shade();
        Polygon(face);
    }
    if (drawSides) {
        auto radial = [&](int k) {
            shade();
            Polygon({innerTop[k], top[k], bottom[k], innerBottom[k]});
        };
        // Each radial end is drawn only on the side of screenX_ where it can be seen: the end at
        // m−1 when it lies left of screenX_, the start when it lies right.
        if (top[m - 1].X < screenX_)
            radial(m - 1);
        if (top[0].X > screenX_)
            radial(0);
    }
    // Amount 0 resets the brush to the unshaded colour before the top face.
    if (ownColor)
        SelectDarkerBrush(startColor, 0);
    TPointList face;
    // With a hole, the top face runs from innerTop[0] along the outer arc and back along the inner
    // arc. Without one, it is the centre followed by the arc.
    if (hole) {
        face.push_back(innerTop[0]);
        face.insert(face.end(), top.begin(), top.end());
        face.insert(face.end(), innerTop.rbegin(), innerTop.rend());
    } else {
        face.push_back(Project(cx, cy, depthB));
        face.insert(face.end(), top.begin(), top.end());
    }
    fill(face);
    // The outer curved face over every run of top points moving right on the screen.
    for (int k = 1; k < m;) {
        if (top[k].X <= top[k - 1].X) {
            ++k;
            continue;
        }
        const int first = k - 1;
        while (k < m && top[k].X > top[k - 1].X)
            ++k;
        TPointList run(top.begin() + first, top.begin() + k);
        // The run's bottom points are added in reverse, from bottom[k−1] down to bottom[first], so
        // each run closes into a band.
        run.insert(run.end(), std::make_reverse_iterator(bottom.begin() + k),
                   std::make_reverse_iterator(bottom.begin() + first));
        shade();
        fill(run);
    }
}

// ---- arrows and the box clip --------------------------------------------------------------------

void TPlotCanvas3D::ArrowShape(bool filled, TPoint from, TPoint to, int headWidth, int headLength,
                               int z, double bodyPercent) {
    const double dx = to.X - from.X;
    // dy is measured upward, the reverse of the Y coordinate. s and c below are the sine and
    // cosine of the arrow's direction.
    const double dy = from.Y - to.Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // A zero-length arrow has no direction and draws nothing.
    if (d == 0)
        return;
    // The head is never longer than the arrow itself.
    const int length = std::min(headLength, RoundEven(d));
    const double s = dy / d;
    const double c = dx / d;
    // Along (u) and across (v) the arrow, and back to the screen.
    auto u = [&](TPoint p) { return p.X * c - p.Y * s; };
    // u and v rotate a point into along and across coordinates, and screen rotates them back,
    // rounds and projects at depth z.
    auto v = [&](TPoint p) { return p.X * s + p.Y * c; };
    auto screen = [&](double uu, double vv) {
        return Project(RoundEven(uu * c + vv * s), RoundEven(-uu * s + vv * c), z);
    };
    const double back = u(to) - length;
    const double vt = v(to);
    // The head's two back corners lie headWidth/2 on each side of the shaft line, length back from
    // the tip.
    const TPoint head1 = screen(back, vt - headWidth / 2.0);
    const TPoint head2 = screen(back, vt + headWidth / 2.0);
    const TPoint tip = Project(to.X, to.Y, z);
    // An outline arrow is the shaft plus two strokes from the projected tip to the head corners.
    if (!filled) {
        SegmentAtDepth(from.X, from.Y, to.X, to.Y, z);
        Segment(tip.X, tip.Y, head2.X, head2.Y);
        Segment(tip.X, tip.Y, head1.X, head1.Y);
        return;
    }
    // w is half the body width, headWidth × bodyPercent / 200: a head 20 wide at 50 percent gives
    // w = 5, a body 10 wide.
    const double w = headWidth * bodyPercent * 0.005;
    const double uf = u(from);
    Polygon({screen(uf, vt + w), screen(uf, vt - w), screen(back, vt - w), head1, tip, head2,
             screen(back, vt + w)});
}

void TPlotCanvas3D::ClipToBox(const TRect& r, int z0, int z1) {
    // A flat chart clips to the rectangle inset by one pixel at the left, top and bottom. The
    // right edge is left as given.
    if (!is3D_) {
        ClipToRect({r.Left + 1, r.Top + 1, r.Right, r.Bottom - 1});
        return;
    }
    const int l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
    // These are the box's eight projected corners, in no outline order. HullOfPoints works on the
    // list before it becomes the clip polygon.
    TPointList corners{Project(l, b, z0),  Project(l, b, z1),  Project(l, t, z1),
                       Project(rr, t, z1), Project(rr, t, z0), Project(rr, b, z0),
                       Project(l, t, z0),  Project(rr, b, z1)};
    HullOfPoints(corners);
    ClipToPolygon(corners, false);
}

// ---- pictures on a plane ------------------------------------------------------------------------

void TCanvas3D::GraphicOnPlane(const TRect& r, TPicture* picture, int fixed, int plane) {
    // A missing or empty graphic draws nothing.
    if (picture == nullptr || picture->Graphic() == nullptr || picture->Graphic()->Empty())
        return;
    TBitmap pixels;
    pixels.Assign(*picture->Graphic());
    pixels.SetPixelFormat(pf32bit);
    const int w = pixels.Width();
    const int h = pixels.Height();
    if (w <= 0 || h <= 0)
        return;
    // Clearing the pen keeps the pixel cells from being outlined.
    Pen()->SetStyle(psClear);
    // The scale is in rectangle units per image pixel: a rectangle 100 wide over an image 50 wide
    // gives 2.
    const double sx = static_cast<double>(r.Right - r.Left) / w;
    const double sy = static_cast<double>(r.Bottom - r.Top) / h;
    // Plane 0 fixes X (a is depth, b is Y), plane 1 fixes Y (b is depth), and any other value
    // fixes Z.
    auto place = [&](int a, int b) {
        switch (plane) {
        case 0:
            return Project(fixed, b, a);
        case 1:
            return Project(a, fixed, b);
        default:
            return Project(a, b, fixed);
        }
    };
    const int a0 = r.Left;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = pixels.ScanLine(y);
        // Both edges of each cell are rounded from the same scale, so neighbouring cells share
        // edges and leave no gaps.
        const int b0 = r.Top + RoundEven(y * sy);
        const int b1 = r.Top + RoundEven((y + 1) * sy);
        for (int x = 0; x < w; ++x) {
            const int x0 = a0 + RoundEven(x * sx);
            const int x1 = a0 + RoundEven((x + 1) * sx);
            // Each pixel's bytes are read as blue, green, red at offsets 0, 1 and 2. The fourth
            // byte is ignored.
            Brush()->SetColor(RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
            Polygon({place(x0, b0), place(x1, b0), place(x1, b1), place(x0, b1)});
        }
    }
}
