/*
 * Carries out the device state, the drawing pass and the projection of TPlotCanvas3D on the
 * attached platform canvas. A pass calls BeginDrawing, which takes the options, works out the
 * oblique factors or the rotation sines and cosines, and attaches either the destination or the
 * off-screen bitmap. SetProjectionCenter then fixes the centre, screen offset, zoom and
 * perspective. Project, ProjectFractional and Unproject all read the fields those two calls set.
 * FinishDrawing copies a buffered drawing out, and RepaintFromBuffer reuses that copy until
 * something marks it stale.
 */
#include "chart/draw/PlotCanvas3D.h"

#include "chart/draw/View3DOptions.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TPlotCanvas3D::TPlotCanvas3D() = default;

TPlotCanvas3D::~TPlotCanvas3D() = default;

// ---- device state -----------------------------------------------------------------------------

TColor TPlotCanvas3D::GetBackgroundColor() {
    return canvas_->BkColor();
}

int TPlotCanvas3D::GetBackgroundMode() {
    return canvas_->BkMode();
}

void TPlotCanvas3D::SetBackgroundColor(TColor color) {
    canvas_->SetBkColor(ColorToRGB(color));
}

void TPlotCanvas3D::SetBackgroundMode(int mode) {
    canvas_->SetBkMode(mode);
}

unsigned TPlotCanvas3D::GetTextAlignment() {
    return canvas_->TextAlign();
}

void TPlotCanvas3D::SetTextAlignment(unsigned flags) {
    canvas_->SetTextAlign(flags);
}

TColor TPlotCanvas3D::GetPixel(int x, int y) {
    return canvas_->Pixel(x, y);
}

void TPlotCanvas3D::SetPixel(int x, int y, TColor color) {
    canvas_->SetPixel(x, y, ColorToRGB(color));
}

TColor TPlotCanvas3D::GetPixelAtDepth(int x, int y, int z) {
    TPoint p = Project(x, y, z);
    return GetPixel(p.X, p.Y);
}

void TPlotCanvas3D::SetPixelAtDepth(int x, int y, int z, TColor color) {
    TPoint p = Project(x, y, z);
    // A pen wider than a pixel draws a dot of its own width, in its own colour.
    if (Pen()->Width() > 1) {
        MoveTo(p.X, p.Y);
        LineTo(p.X, p.Y);
    } else {
        SetPixel(p.X, p.Y, color);
    }
}

// Setting the value it already has changes nothing, so the buffer stays usable; a real change
// marks the buffer stale, and RepaintFromBuffer then refuses it.
void TPlotCanvas3D::SetMonochrome(bool on) {
    if (on == monochrome_)
        return;
    monochrome_ = on;
    dirty_ = true;
    // A canvas without 3D options (taken over, or cut loose from its panel) has no one to tell.
    if (options_ != nullptr)
        options_->NotifyPanel();
}

// Without a bitmap only the flag changes. Turning buffering off drops the bitmap unless
// keepBuffer_ is set, and marks the buffer stale; turning it on sends drawing to the existing
// bitmap at once.
void TPlotCanvas3D::SetBufferedDisplay(bool on) {
    if (on == buffered_)
        return;
    buffered_ = on;
    if (!buffer_)
        return;
    if (!on) {
        if (!keepBuffer_) {
            buffer_.reset();
            dirty_ = true;
        }
    } else {
        AttachCanvas(buffer_->Canvas());
    }
}

// ---- the drawing pass -------------------------------------------------------------------------

TRect TPlotCanvas3D::BeginDrawing(TCanvas* destination, TView3DOptions* options, bool is3D,
                                  const TRect& bounds) {
    // Every pass starts with orthogonal off and zoom 1; SetProjectionCenter raises the zoom from
    // the options, and only in 3D.
    bounds_ = bounds;
    options_ = options;
    if (options != nullptr)
        fontZoom_ = options->FontZoom();
    is3D_ = is3D;
    orthogonal_ = false;
    zoomFactor_ = 1;
    if (is3D && options != nullptr) {
        orthogonal_ = options->Orthogonal();
        if (orthogonal_) {
            // Angles above 90 are mirrored: 120 gives orthoX_ -1 and a = 60, so orthoY_ = tan 60,
            // about 1.732. A cosine under 0.01 (a near 90) would make the tangent huge, so orthoY_
            // falls back to 1.
            double a = options->OrthoAngle();
            if (a > 90) {
                orthoX_ = -1;
                a = 180 - a;
            } else {
                orthoX_ = 1;
            }
            double c = std::cos(a * DegToRad);
            orthoY_ = c < 0.01 ? 1 : std::sin(a * DegToRad) / c;
        }
    }
    if (is3D)
        ComputeRotation();
    // Unbuffered, drawing goes straight to destination in the given bounds. Buffered, it goes to a
    // bitmap of the bounds' size, so the returned rectangle starts at 0,0.
    if (!buffered_) {
        AttachCanvas(destination);
        return bounds;
    }
    // A bounds rectangle without area still gets a one-pixel buffer.
    const int w = std::max(1, bounds.Right - bounds.Left);
    const int h = std::max(1, bounds.Bottom - bounds.Top);
    if (!buffer_)
        buffer_ = std::make_unique<TBitmap>(w, h);
    else if (buffer_->Width() != w || buffer_->Height() != h)
        buffer_->SetSize(w, h);
    // A see-through buffer is wiped to full transparency each pass; otherwise its alpha is marked
    // as ignored.
    if (seeThrough_)
        ClearBuffer();
    else
        buffer_->SetAlphaFormat(afIgnored);
    AttachCanvas(buffer_->Canvas());
    return {0, 0, w, h};
}

void TPlotCanvas3D::ClearBuffer() {
    buffer_->SetPixelFormat(pf32bit);
    buffer_->SetAlphaFormat(afPremultiplied);
    // BytesPerScanLine includes any row padding; all-zero bytes in a premultiplied 32-bit pixel
    // are fully transparent.
    const auto row = static_cast<std::size_t>(buffer_->BytesPerScanLine());
    for (int y = 0; y < buffer_->Height(); ++y)
        std::memset(buffer_->ScanLine(y), 0, row);
}

void TPlotCanvas3D::ComputeRotation() {
    // The orthogonal view projects with orthoX_ and orthoY_, so it leaves the trig fields as they
    // were. Elevation and rotation are negated; without options all angles are 0 (sines 0, cosines
    // 1). Perspective is cleared here, and only SetProjectionCenter turns it on.
    if (orthogonal_)
        return;
    long double e = 0, r = 0, t = 0;
    if (options_ != nullptr) {
        e = -options_->ElevationValue();
        r = -options_->RotationValue();
        t = options_->Tilt();
    }
    hasPerspective_ = false;
    perspectiveFactor_ = 0;
    const long double k = 3.14159265358979323846L / 180;
    sinE_ = std::sin(e * k);
    cosE_ = std::cos(e * k);
    sinR_ = std::sin(r * k);
    cosR_ = std::cos(r * k);
    sinT_ = std::sin(t * k);
    cosT_ = std::cos(t * k);
    hasTilt_ = t != 0;
}

void TPlotCanvas3D::TakeOverSettings(TCanvas3D& previous) {
    // The options first, so that the monochrome change has a panel to tell.
    options_ = previous.View3DOptions();
    SetMonochrome(previous.GetMonochrome());
}

void TPlotCanvas3D::SetProjectionCenter(int depth, const TRect&, const TRect& chartRect) {
    // The centre is the chart rectangle's midpoint plus the rotation-centre offsets, with half the
    // depth: width 0..400, depth 100 and zero offsets give centreX 200 and centreZ 50. Without
    // options the screen centre equals it.
    centerX_ = (chartRect.Left + chartRect.Right) / 2 + RoundEven(rotationCenterX_);
    centerY_ = (chartRect.Top + chartRect.Bottom) / 2 + RoundEven(rotationCenterY_);
    centerZ_ = RoundEven(depth * 0.5 + rotationCenterZ_);
    screenX_ = centerX_;
    screenY_ = centerY_;
    if (options_ == nullptr)
        return;
    screenX_ += options_->HorizOffset();
    screenY_ += options_->VertOffset();
    if (is3D_) {
        zoomFactor_ = options_->ZoomValue() * 0.01;
        zoomText_ = options_->ZoomText();
    }
    // Perspective 15, zoom 1 and a chart 400 wide give 15 / 150 / 400 = 0.00025; a width under 1
    // counts as 1.
    hasPerspective_ = options_->Perspective() > 0;
    if (hasPerspective_)
        perspectiveFactor_ = options_->Perspective() * zoomFactor_ / 150.0 /
                             std::max(chartRect.Right - chartRect.Left, 1);
}

void TPlotCanvas3D::FinishDrawing(TCanvas* destination, TCanvas* defaultCanvas, const TRect& r) {
    // Once the buffer is copied, it matches the screen, so it is no longer stale. Drawing returns
    // to the default canvas either way.
    if (buffered_ && buffer_) {
        CopyBufferTo(r.Left, r.Top, destination);
        dirty_ = false;
    }
    AttachCanvas(defaultCanvas);
}

bool TPlotCanvas3D::RepaintFromBuffer() {
    // A stale or missing buffer cannot stand in for the drawing; false tells the caller to draw
    // again.
    if (dirty_ || !buffer_)
        return false;
    CopyBufferTo(0, 0, canvas_);
    return true;
}

void TPlotCanvas3D::AdoptBuffer(std::unique_ptr<TBitmap> bitmap) {
    buffer_ = std::move(bitmap);
}

void TPlotCanvas3D::ReleaseBuffer() {
    // canvas_ is cleared when it points into the bitmap being freed.
    if (buffer_ && canvas_ == buffer_->Canvas())
        canvas_ = nullptr;
    buffer_.reset();
}

void TPlotCanvas3D::CopyBufferTo(int x, int y, TCanvas* destination) {
    // Copying with no buffer, to nowhere, or onto the buffer itself does nothing.
    if (!buffer_ || destination == nullptr || destination == buffer_->Canvas())
        return;
    destination->BitBlt(x, y, buffer_->Width(), buffer_->Height(), buffer_->Canvas(), 0, 0,
                        cmSrcCopy);
}

// ---- projection -------------------------------------------------------------------------------

// Orthogonal projection is only ever on in 3D, so testing the 3D flag first changes nothing but
// keeps frozen drawing (axis labels, legend) unprojected in the orthogonal view too.
TPoint TPlotCanvas3D::Project(int x, int y, int z) {
    if (!is3D_)
        return {x, y};
    if (orthogonal_) {
        // Each unit of depth shifts x by orthoX_ and y up by orthoY_ before zoom. With centre and
        // screen (200,150), zoom 1 and both factors 1, the point (250,150,10) maps to (260,140).
        return {RoundEven((z * orthoX_ + (x - centerX_)) * zoomFactor_) + screenX_,
                RoundEven(((y - centerY_) - z * orthoY_) * zoomFactor_) + screenY_};
    }
    return Rotate(x - centerX_, y - centerY_, z - centerZ_);
}

TPoint TPlotCanvas3D::ProjectFractional(double x, double y, int z) {
    if (!is3D_)
        return {RoundEven(x), RoundEven(y)};
    if (orthogonal_) {
        return {RoundEven((z * orthoX_ + (x - centerX_)) * zoomFactor_) + screenX_,
                RoundEven(((y - centerY_) - z * orthoY_) * zoomFactor_) + screenY_};
    }
    return Rotate(x - centerX_, y - centerY_, z - centerZ_);
}

// The rotated (not orthogonal) view of a point given relative to the projection centre.
TPoint TPlotCanvas3D::Rotate(long double dx, long double dy, long double dz) const {
    // Rotation about the vertical axis gives u across and t in depth, and elevation turns t into
    // v. With no angles, dz 100 and perspective factor 0.00025, f = 1 / 1.025, about 0.976. Tilt
    // finally turns (u, v) in the screen plane.
    const long double t = dz * cosR_ - dx * sinR_;
    long double f = zoomFactor_;
    if (hasPerspective_)
        f = zoomFactor_ / ((cosE_ * t + dy * sinE_) * perspectiveFactor_ + 1);
    const long double u = dx * cosR_ + dz * sinR_;
    const long double v = dy * cosE_ - sinE_ * t;
    if (!hasTilt_)
        return {RoundEven(static_cast<double>(u * f)) + screenX_,
                RoundEven(static_cast<double>(v * f)) + screenY_};
    return {RoundEven(static_cast<double>((cosT_ * u - sinT_ * v) * f)) + screenX_,
            RoundEven(static_cast<double>((cosT_ * v + sinT_ * u) * f)) + screenY_};
}

void TPlotCanvas3D::Unproject(int& x, int& y, int z) {
    // Zoom 0 would divide by zero, and flat drawing has nothing to undo, so x and y stay as given.
    if (zoomFactor_ == 0 || !is3D_)
        return;
    const double g = 1 / zoomFactor_;
    if (orthogonal_) {
        // Reverses the oblique formula: (260,140) at depth 10, with the figures used in Project,
        // gives back (250,150).
        x = RoundEven(g * (x - screenX_) - z * orthoX_) + centerX_;
        y = RoundEven(g * (y - screenY_) + z * orthoY_) + centerY_;
        return;
    }
    // The exact inverse of the rotation (and tilt) at depth z; perspective is not undone. A view
    // edge-on to the screen (a cosine near 0) leaves the point as it is.
    const long double a = g * (x - screenX_);
    const long double b = g * (y - screenY_);
    const long double u = hasTilt_ ? cosT_ * a + sinT_ * b : a;
    const long double v = hasTilt_ ? cosT_ * b - sinT_ * a : b;
    if (std::fabs(cosR_) < 0.00001L || std::fabs(cosE_) < 0.00001L)
        return;
    // Solves u = dx*cosR + dz*sinR for dx, then v = dy*cosE - sinE*t for dy, reusing the forward
    // t.
    const long double dz = z - centerZ_;
    const long double dx = (u - dz * sinR_) / cosR_;
    const long double t = dz * cosR_ - dx * sinR_;
    const long double dy = (v + sinE_ * t) / cosE_;
    x = RoundEven(static_cast<double>(dx)) + centerX_;
    y = RoundEven(static_cast<double>(dy)) + centerY_;
}

void TPlotCanvas3D::SuspendProjection() {
    // One level only: a second call before ResumeProjection saves false, so each suspend must be
    // paired with one resume.
    savedIs3D_ = is3D_;
    is3D_ = false;
}

void TPlotCanvas3D::ResumeProjection() {
    is3D_ = savedIs3D_;
}
