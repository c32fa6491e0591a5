/*
 * Paints a colour gradient into a rectangle and holds the settings a chart description stores.
 * Fill chooses between the upright path and a rotated path. The rotated path draws upright into an
 * off-screen bitmap, hands it to the rotation hook and centres it over the target. FillRadial
 * draws concentric ellipses coloured by GradientStepColor. An optional owned sub-gradient is
 * painted over the result inside a transparency block after each upright or FillRadial fill.
 * Setters and Assign report through Changed, which calls OnChange when one is set.
 */
#include "chart/draw/Gradient.h"

#include "chart/draw/DrawLibrary.h"
#include "chart/draw/DrawRoutines.h"
#include "chart/draw/PlotBlend.h"
#include "chart/draw/PlotCanvas3D.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <cmath>

TCustomPlotGradient::TCustomPlotGradient(TNotifyEvent onChange) : OnChange(std::move(onChange)) {}

TCustomPlotGradient::~TCustomPlotGradient() = default;

void TCustomPlotGradient::DeclareProperties(TPropertyList& p) {
    using G = TCustomPlotGradient;
    // Values equal to these defaults are left out of a description; Direction and Visible decide
    // through their own Stored methods.
    p.Add("Angle", &G::Angle, &G::SetAngle).Default(0);
    p.Add("Balance", &G::Balance, &G::SetBalance).Default(50);
    p.Add("Direction", &G::Direction, &G::SetDirection).Stored(&G::DirectionStored);
    p.Add("EndColor", &G::EndColor, &G::SetEndColor, TColorTypeInfo()).Default(clYellow);
    p.Add("MidColor", &G::MidColor, &G::SetMidColor, TColorTypeInfo()).Default(clNone);
    p.Add("RadialX", &G::RadialX, &G::SetRadialX).Default(0);
    p.Add("RadialY", &G::RadialY, &G::SetRadialY).Default(0);
    p.Add("StartColor", &G::StartColor, &G::SetStartColor, TColorTypeInfo()).Default(clWhite);
    p.Add("Visible", &G::Visible, &G::SetVisible).Stored(&G::VisibleStored);
}

void TCustomPlotGradient::Assign(TPersistent* source) {
    auto* g = dynamic_cast<TCustomPlotGradient*>(source);
    // A source that is not a gradient goes to the base Assign, and no change notice is sent.
    if (g == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    angle_ = g->angle_;
    balance_ = g->balance_;
    direction_ = g->direction_;
    endColor_ = g->endColor_;
    midColor_ = g->midColor_;
    radialX_ = g->radialX_;
    radialY_ = g->radialY_;
    startColor_ = g->startColor_;
    visible_ = g->visible_;
    // hasMiddle_ travels with midColor_, so a middle colour the source has switched off stays kept
    // but unused here.
    hasMiddle_ = g->hasMiddle_;
    // The sub-gradient is rebuilt from the source's when it has one and freed when it has none.
    // The identity check stops a sub-gradient being assigned onto itself.
    if (g->sub_ != nullptr && g->sub_.get() != sub_.get())
        MakeSubGradient()->Assign(g->sub_.get());
    else if (g->sub_ == nullptr)
        FreeSubGradient();
    // One notice follows all the copies, whether or not anything differed.
    Changed();
}

void TCustomPlotGradient::Changed() {
    if (OnChange)
        OnChange(this);
}

void TCustomPlotGradient::SetMidColor(TColor c) {
    // clNone only switches the middle off; midColor_ keeps its value, so UseMiddle brings the same
    // colour back.
    if (c == clNone) {
        if (!hasMiddle_)
            return;
        hasMiddle_ = false;
    } else {
        if (hasMiddle_ && midColor_ == c)
            return;
        hasMiddle_ = true;
        midColor_ = c;
    }
    Changed();
}

void TCustomPlotGradient::UseMiddle() {
    if (hasMiddle_)
        return;
    hasMiddle_ = true;
    Changed();
}

TSubGradient* TCustomPlotGradient::MakeSubGradient() {
    if (!sub_)
        sub_ = std::make_unique<TSubGradient>(OnChange, 50);
    return sub_.get();
}

void TCustomPlotGradient::FreeSubGradient() {
    sub_.reset();
}

// ---- painting ---------------------------------------------------------------------------------

void TCustomPlotGradient::Fill(TPlotCanvas& canvas, const TRect& r, int roundSize) {
    // Turning needs the image filters' rotation; without it the gradient is drawn upright.
    if (angle_ != 0 && GradientRotateHook())
        FillRotated(canvas, r, roundSize);
    else
        FillUnrotated(canvas, r, roundSize);
}

void TCustomPlotGradient::FillUnrotated(TPlotCanvas& canvas, const TRect& r, int roundSize) {
    TColor start = startColor_;
    TColor end = endColor_;
    TColor mid = MidColor();
    if (canvas.GetMonochrome()) {
        start = GreyOf(start);
        end = GreyOf(end);
        mid = GreyOf(mid);
    }
    if (roundSize > 0)
        canvas.ClipToRoundRect(r, roundSize);
    // For the centre and corner directions split is still true, but the switch's default case
    // fills the whole rectangle from start to end.
    const bool split = mid != clNone && direction_ != gdDiagonalUp &&
                       direction_ != gdDiagonalDown && direction_ != gdRadial;
    if (direction_ == gdRadial) {
        canvas.FillGradientRect(r, start, end, gdRadial, balance_, radialX_, radialY_);
    } else if (split) {
        // The halves meet at the integer middle: Top 10 and Bottom 21 give midY 15, an upper half
        // of 5 rows and a lower half of 6.
        const int midY = r.Top + (r.Bottom - r.Top) / 2;
        const int midX = r.Left + (r.Right - r.Left) / 2;
        const TRect upper{r.Left, r.Top, r.Right, midY};
        const TRect lower{r.Left, midY, r.Right, r.Bottom};
        const TRect left{r.Left, r.Top, midX, r.Bottom};
        const TRect right{midX, r.Top, r.Right, r.Bottom};
        auto fill = [&](const TRect& part, TColor a, TColor b) {
            // Each half is filled with balance 50 rather than the gradient's own Balance.
            canvas.FillGradientRect(part, a, b, direction_, 50, 0, 0);
        };
        switch (direction_) {
        case gdTopBottom:
            fill(upper, mid, end);
            fill(lower, start, mid);
            break;
        case gdBottomTop:
            fill(upper, start, mid);
            fill(lower, mid, end);
            break;
        case gdLeftRight:
            fill(left, mid, end);
            fill(right, start, mid);
            break;
        case gdRightLeft:
            fill(left, start, mid);
            fill(right, mid, end);
            break;
        default: // from the centre or a corner: the middle colour takes no part
            fill(r, start, end);
            break;
        }
    } else {
        canvas.FillGradientRect(r, start, end, direction_, balance_, 0, 0);
    }
    // The round clip is removed before the sub-gradient paints; roundSize is passed on so the
    // sub-gradient clips again itself.
    if (roundSize > 0)
        canvas.RemoveClip();
    FillSubGradient(canvas, r, roundSize);
}

void TCustomPlotGradient::FillSubGradient(TPlotCanvas& canvas, const TRect& r, int roundSize) {
    if (!sub_ || !sub_->Visible())
        return;
    // The transparency block is ended on both paths, rethrowing after the cleanup, so a failing
    // sub fill does not leave the canvas blending.
    auto blend = canvas.BeginTransparency(r, sub_->Transparency());
    try {
        if (sub_->Direction() == gdRadial)
            sub_->FillRadial(canvas, r);
        else
            sub_->Fill(canvas, r, roundSize);
    } catch (...) {
        canvas.EndTransparency(std::move(blend));
        throw;
    }
    canvas.EndTransparency(std::move(blend));
}

void TCustomPlotGradient::FillRotated(TPlotCanvas& canvas, const TRect& r, int roundSize) {
    const double theta = (360 - angle_) * DegToRad;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const int w = r.Right - r.Left;
    const int h = r.Bottom - r.Top;
    int bw, bh;
    // Size of the box that holds the rectangle turned by theta, plus 2 pixels. At 90°, theta is
    // 270°, c is near 0 and s is −1, so w 100 and h 40 give a bitmap 42 wide and 102 high.
    if (s * c > 0) {
        bw = std::abs(RoundEven(w * c + h * s)) + 2;
        bh = std::abs(RoundEven(w * s + h * c)) + 2;
    } else {
        bw = std::abs(RoundEven(w * c - h * s)) + 2;
        bh = std::abs(RoundEven(w * s - h * c)) + 2;
    }
    TPicture picture;
    picture.SetGraphic(std::make_unique<TBitmap>(bw, bh));
    TBitmap& bitmap = *picture.Bitmap();
    {
        // work draws straight onto the bitmap's canvas without buffering, and keeps the target
        // canvas's monochrome setting so the grey conversion still applies.
        TPlotCanvas3D work;
        work.SetBufferedDisplay(false);
        work.BeginDrawing(bitmap.Canvas(), nullptr, false, {0, 0, bw, bh});
        work.SetMonochrome(canvas.GetMonochrome());
        const int saved = angle_;
        // angle_ is held at 0 while the upright fill runs, and is restored, also when that fill
        // throws, before the hook is handed this gradient.
        angle_ = 0;
        try {
            FillUnrotated(work, {0, 0, bw, bh}, roundSize);
        } catch (...) {
            angle_ = saved;
            throw;
        }
        angle_ = saved;
    }
    bitmap.Canvas()->Flush();
    GradientRotateHook()(*this, bitmap);
    canvas.ClipToRect(r);
    // Centres the bitmap on r: with w 100 and a bitmap 42 wide, x is r.Left − (42 − 100)/2 =
    // r.Left + 29. The clip cuts off whatever falls outside r.
    canvas.DrawGraphic(r.Left - (bitmap.Width() - w) / 2, r.Top - (bitmap.Height() - h) / 2,
                       &picture);
    // A clear brush leaves the rotated image showing while r is outlined in the canvas's current
    // pen.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(r);
    canvas.RemoveClip();
}

void TCustomPlotGradient::FillRadial(TPlotCanvas& canvas, const TRect& rect) {
    // Normalised first, so the clip and ring sizes also work for a rectangle given with swapped
    // corners.
    const TRect r = NormalizeRect(rect);
    canvas.ClipToRect(r);
    try {
        Concentric(canvas, r);
    } catch (...) {
        canvas.RemoveClip();
        throw;
    }
    canvas.RemoveClip();
    FillSubGradient(canvas, r, 0);
}

void TCustomPlotGradient::Concentric(TPlotCanvas& canvas, const TRect& r) {
    const int w = r.Right - r.Left;
    const int h = r.Bottom - r.Top;
    // One ring per pixel of the longer side, at most 255, and one fewer when either side is odd: w
    // 100 and h 61 give n 99.
    int n = std::min(255, std::max(w, h));
    if (w % 2 != 0 || h % 2 != 0)
        --n;
    TBrush* brush = canvas.Brush();
    TPen* pen = canvas.Pen();
    // The brush and pen are given back as they were, also when drawing a ring raises.
    struct TRestore {
        TBrush* brush;
        TPen* pen;
        TColor color = brush->Color();
        TBrushStyle brushStyle = brush->Style();
        TPenStyle penStyle = pen->Style();
        ~TRestore() {
            brush->SetColor(color);
            brush->SetStyle(brushStyle);
            pen->SetStyle(penStyle);
        }
    } restore{brush, pen};
    // A monochrome canvas shows the rings in grey, as every other fill does.
    const bool grey = canvas.GetMonochrome();
    const TColor start = grey ? GreyOf(startColor_) : startColor_;
    const TColor end = grey ? GreyOf(endColor_) : endColor_;
    pen->SetStyle(psClear);
    brush->SetStyle(bsSolid);
    brush->SetColor(end);
    // The whole rectangle takes the end colour first, so the corners outside the largest ellipse
    // are painted too.
    canvas.FillRect(r);
    // A rectangle too small for a single ring keeps the end colour (no step to divide by).
    if (n > 0) {
        // The centre is moved by RadialX and RadialY plus one pixel. sx and sy space the rings so
        // that ring n reaches half the width and half the height.
        const double cx = radialX_ + 1 + (r.Left + r.Right) / 2.0;
        const double cy = radialY_ + 1 + (r.Top + r.Bottom) / 2.0;
        const double sx = w / 2.0 / n;
        const double sy = h / 2.0 / n;
        // The largest ring is drawn first, so each smaller ellipse paints over it. With Balance
        // 50, ring n takes the end colour and ring 0 at the centre takes the start colour.
        for (int k = n; k >= 0; --k) {
            brush->SetColor(GradientStepColor(start, end, k, n, balance_, true));
            canvas.Ellipse(RoundEven(cx - sx * k), RoundEven(cy - sy * k), RoundEven(cx + sx * k),
                           RoundEven(cy + sy * k));
        }
    }
}

void TCustomPlotGradient::FillQuad(TPlotCanvas& canvas, const TPointList& corners) {
    // The pen is cleared so the polygon gets no outline, and it is not restored afterwards.
    canvas.Pen()->SetStyle(psClear);
    canvas.GradientPolygon(corners, *this);
}

void TCustomPlotGradient::FillQuadAtDepth(TCanvas3D& canvas, const TPointList& corners, int z) {
    // The 3D canvas projects the corners at depth z, and the result is filled like a flat quad.
    FillQuad(canvas, canvas.ProjectPoints(corners, z));
}

TColor GradientStepColor(TColor start, TColor end, int k, int n, int balance, bool rounded) {
    start = ColorToRGB(start);
    end = ColorToRGB(end);
    // An n of zero or less returns start, so there is no division by zero.
    if (n <= 0)
        return start;
    auto channel = [&](int c0, int c1) {
        // Balance 50 is linear: start 0, end 255, n 4 and k 1 give 64 rounded (RoundEven of 63.75)
        // and 63 truncated.
        if (balance == 50) {
            if (rounded)
                return c0 + RoundEven(static_cast<double>(c1 - c0) / n * k);
            return c0 + (c1 - c0) * k / n;
        }
        // Other balances use a power curve of (k+1)/(n+1) with exponent 0.5 + 0.015·Balance.
        // Balance 0, k 0 and n 3 give (1/4)^0.5 = 0.5, so ring 0 lies halfway rather than at the
        // pure start colour.
        const double p = std::pow(static_cast<double>(k + 1) / (n + 1), 0.5 + 0.015 * balance);
        return c0 + RoundEven((c1 - c0) * p);
    };
    auto clamp = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return RGB(clamp(channel(GetRValue(start), GetRValue(end))),
               clamp(channel(GetGValue(start), GetGValue(end))),
               clamp(channel(GetBValue(start), GetBValue(end))));
}

// ---- the published classes --------------------------------------------------------------------

void TSubGradient::DeclareProperties(TPropertyList& p) {
    // No default: a new sub-gradient starts at 50, so every value is written.
    p.Add("Transparency", &TSubGradient::Transparency, &TSubGradient::SetTransparency);
}

void TSubGradient::Assign(TPersistent* source) {
    // Transparency is copied only from another sub-gradient; every other field goes through the
    // base Assign, which sends the change notice.
    if (auto* g = dynamic_cast<TSubGradient*>(source))
        transparency_ = g->transparency_;
    TCustomPlotGradient::Assign(source);
}

void TPlotGradient::DeclareProperties(TPropertyList& p) {
    p.Add("SubGradient", &TPlotGradient::SubGradient, &TPlotGradient::SetSubGradient)
        .Stored(&TPlotGradient::SubGradientStored);
}

void TPlotGradient::SetSubGradient(TSubGradient* sub) {
    // Null frees the owned sub-gradient and always notifies, even when there was none.
    if (sub == nullptr) {
        FreeSubGradient();
        Changed();
        return;
    }
    TSubGradient* mine = MakeSubGradient();
    // The owned object is kept and takes the source's values; the passed object is not taken over,
    // and passing the owned one changes nothing.
    if (mine != sub) {
        mine->Assign(sub);
        mine->SetTransparency(sub->Transparency());
    }
}

void TPlotFontGradient::DeclareProperties(TPropertyList& p) {
    p.Add("Outline", &TPlotFontGradient::Outline, &TPlotFontGradient::SetOutline).Default(false);
}

void TPlotFontGradient::Assign(TPersistent* source) {
    // Outline comes only from another font gradient; everything else follows the inherited Assign.
    if (auto* g = dynamic_cast<TPlotFontGradient*>(source))
        outline_ = g->outline_;
    TPlotGradient::Assign(source);
}
