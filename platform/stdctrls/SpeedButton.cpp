/*
 * Implements a button without a widget that paints itself and can belong to a group. Buttons with
 * the same nonzero GroupIndex under the same parent let only one of them be down, and AllowAllUp
 * decides whether that button may come up again. Click and SetDown both raise the other buttons
 * through UpdateGroup, and press_ follows the mouse so that Paint can draw the face sunken while
 * the button is held. The glyph bitmap is owned by the button and asks for a repaint whenever it
 * changes.
 */
#include "platform/stdctrls/SpeedButton.h"

#include "platform/graphics/Bitmap.h"
#include "platform/stdctrls/BevelFrame.h"

#include <algorithm>

TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
    SetBounds(0, 0, 23, 22);
    // The button repaints whenever the glyph's picture changes, whether the change comes through
    // SetGlyph or from an edit made directly to the bitmap.
    glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() {
    // The callback is cleared so that the bitmap, destroyed with glyph_ after this body runs,
    // cannot call into a button that is being torn down.
    glyph_->OnChange = nullptr;
}

void TSpeedButton::DeclareProperties(TPropertyList& p) {
    p.Add("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
    p.Add("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
    p.Add("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
    p.Add("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
    p.Add("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
    p.Add("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
}

void TSpeedButton::SetGlyph(TBitmap* v) {
    // The picture is copied into the owned glyph rather than adopted, and null empties the glyph
    // to 0x0.
    if (v != nullptr)
        glyph_->Assign(v);
    else
        glyph_->SetSize(0, 0);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int v) {
    // Values outside 1..4 are pulled in, so 0 becomes 1 and 7 becomes 4, and the division in
    // PaintGlyph never divides by zero.
    numGlyphs_ = std::clamp(v, 1, 4);
    Invalidate();
}

void TSpeedButton::SetDown(bool v) {
    // A button that belongs to no group can never be down.
    if (groupIndex_ == 0)
        v = false;
    if (v == down_)
        return;
    // During loading this refusal does not apply, so the stored value is taken as it is.
    if (!v && !allowAllUp_ && !InLoading())
        return; // the down button of a group stays down until another one goes down
    down_ = v;
    if (v)
        UpdateGroup();
    Invalidate();
}

void TSpeedButton::UpdateGroup() {
    TWinControl* parent = Parent();
    if (!parent || groupIndex_ == 0)
        return;
    // Only buttons that are down are changed. Their down_ is written directly because SetDown
    // would refuse to raise them when AllowAllUp is off.
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
            other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
            other->down_ = false;
            other->Invalidate();
        }
}

void TSpeedButton::SetGroupIndex(int v) {
    groupIndex_ = v;
    if (groupIndex_ == 0 && down_) {
        down_ = false;
        Invalidate();
    }
}

// The loop below includes this button as well, so a later SetAllowAllUp on any member changes the
// setting for the whole group.
void TSpeedButton::SetAllowAllUp(bool v) {
    allowAllUp_ = v;
    // The group shares the setting.
    if (TWinControl* parent = Parent(); parent && groupIndex_ != 0)
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
                other && other->groupIndex_ == groupIndex_)
                other->allowAllUp_ = v;
}

void TSpeedButton::SetFlat(bool v) {
    flat_ = v;
    Invalidate();
}

void TSpeedButton::Click() {
    // A click on an up grouped button puts it down and raises the others. A click on a down
    // grouped button raises it only with AllowAllUp. OnClick fires in every case through the base
    // Click.
    if (groupIndex_ != 0) {
        if (!down_) {
            down_ = true;
            UpdateGroup();
        } else if (allowAllUp_) {
            down_ = false;
        }
        Invalidate();
    }
    TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    press_.MouseDown(*this, button, true);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    press_.MouseUp(*this, button);
}

void TSpeedButton::Paint() {
    TCanvas* c = Canvas();
    TRect r = Rect(0, 0, Width(), Height());
    const bool sunken = down_ || press_.Pressed();
    // The face is highlighted only while the button is down and not held, so a button being
    // pressed shows the plain face, drawn sunken.
    c->Brush()->SetColor(down_ && !press_.Pressed() ? clBtnHighlight : clBtnFace);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
    ButtonFrame(c, r, sunken, flat_);
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(Font());
    if (!Enabled())
        c->Font()->SetColor(clGrayText);
    TRect t = Rect(0, 0, Width(), Height());
    if (sunken)
        OffsetRect(t, 1, 1);
    if (const int glyph = PaintGlyph(c, t); glyph > 0) {
        if (Caption().empty()) {
            DrawKeyboardFocus(*this, *c);
            return;
        }
        // With t spanning 0..100 and a glyph 20 pixels wide, the caption's left edge is
        // (0+100+20)/2+2 = 62.
        t.Left = (t.Left + t.Right + glyph) / 2 + 2;
        c->TextRect(t, Caption(), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    } else {
        c->TextRect(t, Caption(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DrawKeyboardFocus(*this, *c);
}

int TSpeedButton::PaintGlyph(TCanvas* c, const TRect& r) {
    if (glyph_->Empty())
        return 0;
    const int w = glyph_->Width() / numGlyphs_;
    const int h = glyph_->Height();
    if (w <= 0)
        return 0;
    // The second picture is used only when the button is disabled and the glyph holds more than
    // one picture; otherwise the first picture is used.
    const int cell = !Enabled() && numGlyphs_ > 1 ? 1 : 0;
    const int textWidth = Caption().empty() ? 0 : c->TextWidth(Caption()) + 4;
    // The glyph and caption are centred together: a 16-pixel glyph with a 40-pixel caption (36 +
    // 4) in 0..100 puts the glyph at x = (100-16-40)/2 = 22.
    const int x = (r.Left + r.Right - w - textWidth) / 2;
    const int y = (r.Top + r.Bottom - h) / 2;
    // The glyph's bottom-left pixel gives the colour that lets the face show through.
    const TColor see = glyph_->Canvas()->Pixel(0, h - 1);
    // The source x of the picture is cell*w, so the disabled picture of a two-picture glyph 32
    // pixels wide starts at x 16.
    c->TransparentBlt(x, y, w, h, glyph_->Canvas(), cell * w, 0, w, h, see);
    return w;
}
