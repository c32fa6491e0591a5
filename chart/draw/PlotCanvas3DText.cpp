// The chart canvas's 2D primitives and text: each primitive is the platform canvas call of the same
// name; text adds the chart font's shadow, outline, gradient and picture.

#include "chart/draw/ChartPen.h"
#include "chart/draw/DrawLibrary.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/PlotBlend.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/draw/PlotFont.h"
#include "chart/draw/Shadow.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A null font, a hidden shadow or a zero offset in both directions all count as no shadow.
bool HasVisibleShadow(const TPlotFont* font) {
    const TPlotShadow* s = font ? font->ShadowIfAny() : nullptr;
    return s != nullptr && s->Visible() && (s->HorizSize() != 0 || s->VertSize() != 0);
}

} // namespace

// ---- primitives -------------------------------------------------------------------------------

void TPlotCanvas3D::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    canvas_->Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TPlotCanvas3D::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    canvas_->Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TPlotCanvas3D::Ellipse(int x0, int y0, int x1, int y1) {
    canvas_->Ellipse(x0, y0, x1, y1);
}

void TPlotCanvas3D::Rectangle(int x0, int y0, int x1, int y1) {
    canvas_->Rectangle(x0, y0, x1, y1);
}

void TPlotCanvas3D::RoundRect(int x0, int y0, int x1, int y1, int w, int h) {
    canvas_->RoundRect(x0, y0, x1, y1, w, h);
}

void TPlotCanvas3D::MoveTo(int x, int y) {
    canvas_->MoveTo(x, y);
}

void TPlotCanvas3D::LineTo(int x, int y) {
    canvas_->LineTo(x, y);
}

void TPlotCanvas3D::Polyline(const TPointList& points) {
    canvas_->Polyline(points);
}

void TPlotCanvas3D::Polygon(const TPointList& points) {
    canvas_->Polygon(points);
}

void TPlotCanvas3D::FillRect(const TRect& r) {
    canvas_->FillRect(r);
}

// This draws the four Corners exactly as the last projection left them.
void TPlotCanvas3D::FillCornerQuad() {
    Polygon({Corners[0], Corners[1], Corners[2], Corners[3]});
}

void TPlotCanvas3D::DrawGraphic(int x, int y, TPicture* picture) {
    if (picture != nullptr && !picture->Empty())
        canvas_->Draw(x, y, picture->Graphic());
}

// Unlike DrawGraphic, only a null picture is skipped here, not an empty one.
void TPlotCanvas3D::StretchGraphic(const TRect& r, TPicture* picture) {
    if (picture != nullptr)
        canvas_->StretchDraw(r, picture->Graphic());
}

void TPlotCanvas3D::RingSector(int cx, int cy, int rx, int ry, double start, double end,
                               double holePercent) {
    // Y is subtracted, so increasing angles run counter-clockwise on screen.
    auto at = [cx, cy](double a, double radiusX, double radiusY) {
        return TPoint{RoundEven(std::cos(a) * radiusX) + cx, cy - RoundEven(std::sin(a) * radiusY)};
    };
    const double ix = rx * holePercent * 0.01;
    const double iy = ry * holePercent * 0.01;
    const TPoint outerStart = at(start, rx, ry);
    const TPoint outerEnd = at(end, rx, ry);
    const TPoint innerStart = at(start, ix, iy);
    const TPoint innerEnd = at(end, ix, iy);
    // The pen is moved to the outer start before the path begins, so ArcTo starts the outline
    // there.
    canvas_->MoveTo(outerStart.X, outerStart.Y);
    canvas_->BeginPath();
    canvas_->ArcTo(cx - rx, cy - ry, cx + rx, cy + ry, outerStart.X, outerStart.Y, outerEnd.X,
                   outerEnd.Y);
    // The inner arc runs clockwise from the end angle back to the start, tracing the ring's
    // outline back. With holePercent 0, both inner points are the centre.
    if (innerStart != innerEnd) {
        const int irx = RoundEven(ix);
        const int iry = RoundEven(iy);
        // The previous arc direction is saved and restored, so later arcs are not affected.
        const int old = canvas_->SetArcDirection(AD_CLOCKWISE);
        canvas_->ArcTo(cx - irx, cy - iry, cx + irx, cy + iry, innerEnd.X, innerEnd.Y, innerStart.X,
                       innerStart.Y);
        canvas_->SetArcDirection(old);
    } else {
        // No hole: the outline runs through the centre, a pie slice.
        canvas_->LineTo(innerStart.X, innerStart.Y);
    }
    canvas_->EndPath();
    canvas_->StrokeAndFillPath();
}

// ---- text -------------------------------------------------------------------------------------

int TPlotCanvas3D::MeasureTextWidth(const std::string& text) {
    // The shadow offset widens the text whichever way it points: 40 pixels with a shadow of −3
    // gives 43.
    int w = canvas_->TextWidth(text);
    if (HasVisibleShadow(currentFont_))
        w += std::abs(currentFont_->ShadowIfAny()->HorizSize());
    return w;
}

int TPlotCanvas3D::MeasureTextHeight(const std::string& text) {
    int h = canvas_->TextHeight(text);
    if (HasVisibleShadow(currentFont_))
        h += std::abs(currentFont_->ShadowIfAny()->VertSize());
    return h;
}

// The UTF-16 text is converted to UTF-8 and measured like narrow text.
int TPlotCanvas3D::MeasureWideTextWidth(const std::u16string& text) {
    return MeasureTextWidth(Utf16ToUtf8(text));
}

int TPlotCanvas3D::MeasureWideTextHeight(const std::u16string& text) {
    return MeasureTextHeight(Utf16ToUtf8(text));
}

TRect TPlotCanvas3D::TextRectangle(int x, int y, const std::string& text) {
    const int w = MeasureTextWidth(text);
    const int h = MeasureTextHeight(text);
    // Values above 7 have 8 taken off. After that, only TA_RIGHT and TA_CENTER move the box, and
    // anything else is placed to the right of x. The box always extends down from y.
    unsigned align = GetTextAlignment();
    if (align > 7)
        align -= 8;
    if (align == TA_RIGHT)
        return {x - w, y, x, y + h};
    if (align == TA_CENTER)
        return {x - w / 2, y, x + w / 2, y + h};
    return {x, y, x + w, y + h};
}

void TPlotCanvas3D::DrawTextShadow(int& x, int& y, const std::string& text) {
    TPlotShadow& shadow = *currentFont_->ShadowIfAny();
    const int h = shadow.HorizSize();
    const int v = shadow.VertSize();
    // For a negative offset the shadow stays at the original point and the text moves the other
    // way: with h = −3 at x = 100, the shadow is at 100 and the text at 103. x and y are
    // references, so TextOut draws at the moved point.
    const int sx = h >= 0 ? x + h : x;
    const int sy = v >= 0 ? y + v : y;
    if (h < 0)
        x -= h;
    if (v < 0)
        y -= v;
    std::unique_ptr<TPlotBlend> blend;
    // A transparent shadow is drawn inside a blend covering its own text box, which is closed at
    // the end.
    if (shadow.Transparency() > 0)
        blend = BeginTransparency(TextRectangle(sx, sy, text), shadow.Transparency());
    TFont* font = Font();
    const TColor fontColor = font->Color();
    // The font takes the shadow colour only for this one call.
    font->SetColor(shadow.Color());
    DeviceTextOut(sx, sy, text);
    font->SetColor(fontColor);
    // Only while drawing into the buffer: one kept while the chart is drawn elsewhere (a bitmap
    // of it) is the screen's, and blurring it would leave the other picture's shadow sharp.
    if (shadow.Smooth() && shadow.SmoothBlur() > 0 && buffer_ && buffered_ && ShadowBlurHook()) {
        // The blur box uses the text's own extent without the shadow, placed by the same alignment
        // rules as TextRectangle, widened one pixel to the left and clamped to the buffer.
        const TSize plain = canvas_->TextExtent(text);
        unsigned align = GetTextAlignment();
        if (align > 7)
            align -= 8;
        int left = sx;
        if (align == TA_RIGHT)
            left -= plain.cx;
        else if (align == TA_CENTER)
            left -= plain.cx / 2;
        ShadowBlurHook()(*buffer_, std::max(0, left - 1), std::max(0, sy),
                         std::min(buffer_->Width() - 1, left + plain.cx),
                         std::min(buffer_->Height() - 1, sy + plain.cy - 1), shadow.SmoothBlur());
        // After the blur, the background mode is set to transparent.
        SetBackgroundMode(cbmTransparent);
    }
    if (blend)
        EndTransparency(std::move(blend));
}

// Text drawn between BeginPath and EndPath is recorded as a path instead of pixels.
void TPlotCanvas3D::RecordTextPath(int x, int y, const std::string& text) {
    canvas_->BeginPath();
    DeviceTextOut(x, y, text);
    canvas_->EndPath();
}

bool TPlotCanvas3D::DrawTextEffects(int x, int y, const std::string& text) {
    TPlotFont* font = currentFont_;
    TChartHiddenPen* outline = font->OutLineIfAny();
    TPlotFontGradient* gradient = font->GradientIfAny();
    TPlotPicture* picture = font->PictureIfAny();
    const bool outlined = outline != nullptr && outline->Visible();
    const bool gradientFill = gradient != nullptr && gradient->Visible();
    const bool pictureFill = picture != nullptr && picture->Graphic() != nullptr;
    // false tells TextOut to draw the text plainly.
    if (!outlined && !gradientFill && !pictureFill)
        return false;
    if (outlined)
        SelectPenColored(outline, outline->Color());
    else
        Pen()->SetStyle(psClear);
    // The fill brush is forced to a solid colour in the font colour, with no bitmap.
    Brush()->SetBitmap(nullptr);
    Brush()->SetStyle(bsSolid);
    Brush()->SetColor(Font()->Color());
    SetBackgroundMode(cbmTransparent);
    RecordTextPath(x, y, text);
    if (gradientFill || pictureFill) {
        // With a gradient outline, the path is widened, so the gradient fills only the outline,
        // and nothing is stroked afterwards.
        if (gradientFill && gradient->Outline())
            canvas_->WidenPath();
        SaveClip();
        // The clip becomes the text path combined with the current clip, and the fill inside it
        // covers only the glyphs. The clip is restored afterwards.
        canvas_->SelectClipPath(RGN_AND);
        const TRect r = TextRectangle(x, y, text);
        if (gradientFill)
            gradient->Fill(*this, r, 0);
        else
            canvas_->StretchDraw(r, picture->Filtered());
        RemoveClip();
        if (gradientFill && gradient->Outline())
            return true;
        if (outlined) {
            // Selecting the clip path consumes it, so the path is recorded again for the outline.
            // The clear brush keeps the stroke from painting over the fill.
            RecordTextPath(x, y, text);
            Brush()->SetStyle(bsClear);
        }
    }
    if (!outlined)
        return true;
    // With font colour clNone only the outline is stroked.
    if (Font()->Color() == clNone)
        canvas_->StrokePath();
    else
        canvas_->StrokeAndFillPath();
    return true;
}

void TPlotCanvas3D::TextOut(int x, int y, const std::string& text) {
    // The shadow comes first and may move x and y. Then the effects draw the text, or the plain
    // device call does.
    if (HasVisibleShadow(currentFont_))
        DrawTextShadow(x, y, text);
    if (currentFont_ != nullptr && DrawTextEffects(x, y, text))
        return;
    DeviceTextOut(x, y, text);
}

namespace {

// The byte length of the UTF-8 character that starts with lead.
std::size_t CharLength(unsigned char lead) {
    // Lead bytes below 0xC0, which include continuation bytes, count as one byte.
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace

// The baseline runs at the font's escapement; each character is drawn on its own at its place
// along it, turned to the glyph orientation about its own reference point. The text's horizontal
// alignment places the whole run.
void TPlotCanvas3D::DeviceTextOut(int x, int y, const std::string& text) {
    TFont* font = Font();
    const int escapement = font->Orientation();
    // With no separate glyph orientation, or one equal to the escapement, the text is a single
    // device call.
    if (!glyphOrientation_ || *glyphOrientation_ == escapement) {
        canvas_->TextOut(x, y, text);
        return;
    }
    const unsigned align = canvas_->TextAlign();
    // Masking with TA_CENTER keeps the horizontal alignment bits. Centred text 60 wide starts 30
    // back along the baseline.
    const unsigned horizontal = align & TA_CENTER;
    const int width = canvas_->TextWidth(text);
    const int start = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0;
    // Escapement is in tenths of a degree.
    const double a = escapement / 10.0 * DegToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The per-character calls are left-aligned without updating the current position, so each one
    // lands at the computed point.
    canvas_->SetTextAlign(align & ~(TA_CENTER | TA_UPDATECP));
    font->SetOrientation(*glyphOrientation_);
    for (std::size_t i = 0; i < text.size();) {
        // The min keeps a truncated final character inside the string.
        const std::size_t n =
            std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const double along = start + canvas_->TextWidth(text.substr(0, i));
        // Y is subtracted, so at escapement 900 (c = 0, s = 1), a character 20 along is drawn at
        // (x, y − 20).
        canvas_->TextOut(x + RoundEven(along * c), y - RoundEven(along * s), text.substr(i, n));
        i += n;
    }
    // The orientation and alignment are put back for later text.
    font->SetOrientation(escapement);
    canvas_->SetTextAlign(align);
}

void TPlotCanvas3D::AngledText(int x, int y, const std::string& text, double angle) {
    // Angles above 360 are reduced, but exact multiples stay at 360: 370 becomes 10 and 720
    // becomes 360. Negative angles are left as they are.
    if (angle > 360)
        angle = std::fmod(angle, 360.0) == 0 ? 360 : std::fmod(angle, 360.0);
    Brush()->SetStyle(bsClear);
    TFont* font = Font();
    // The whole font is copied here and put back after drawing.
    TFont saved;
    saved.Assign(*font);
    font->BeginUpdate();
    // Orientation is in tenths of a degree: 45.5° gives 455.
    font->SetOrientation(RoundEven(angle * 10));
    font->SetQuality(static_cast<TFontQuality>(RotatedTextQuality));
    // Zoomed text scales the point size and sets the pixel height from it: size 10 at zoom 1.5
    // gives 15, which at 96 pixels per inch gives height −20.
    if (zoomText_ && zoomFactor_ != 1) {
        const int size = std::max(1, RoundEven(font->Size() * zoomFactor_));
        font->SetHeight(-MulDiv(size, font->PixelsPerInch(), 72));
    }
    font->EndUpdate();
    // A character angle turns the glyphs apart from the baseline.
    if (characterAngle_ != 0)
        glyphOrientation_ = RoundEven(characterAngle_ * 10);
    // The destructor clears glyphOrientation_ when the function ends, after the font is restored.
    // No later text keeps the character angle, even if drawing throws.
    struct Reset {
        std::optional<int>& orientation;
        ~Reset() { orientation.reset(); }
    } reset{glyphOrientation_};
    TextOut(x, y, text);
    font->Assign(saved);
}

void TPlotCanvas3D::TextOutAtDepth(int x, int y, int z, const std::string& text) {
    const TPoint p = Project(x, y, z);
    // Text at depth is projected first. It is resized only when zoom changes the rounded point
    // size, and the old height is put back afterwards.
    if (!zoomText_ || zoomFactor_ == 1) {
        TextOut(p.X, p.Y, text);
        return;
    }
    TFont* font = Font();
    const int size = std::max(1, RoundEven(font->Size() * zoomFactor_));
    if (size == font->Size()) {
        TextOut(p.X, p.Y, text);
        return;
    }
    const int height = font->Height();
    font->SetHeight(-MulDiv(size, font->PixelsPerInch(), 72));
    TextOut(p.X, p.Y, text);
    font->SetHeight(height);
}
