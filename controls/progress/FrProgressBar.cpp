/*
 * A windowless progress bar that turns a count of parts done out of a total into a percentage and
 * paints it off-screen. Setters store a value only when it differs and then repaint, or invalidate
 * for the flat colour, its adjustment and theme awareness. SetTotalParts and SetPartsComplete feed
 * SetPercent, which raises OnChange. Paint calls PaintFrame, which draws either the themed trough
 * or the panel border and returns the inner rectangle, and then PaintBar, which draws the style
 * that BarStyle picks inside it. While a description is read, the part setters only store values,
 * so the stored Percent stands as read.
 */
#include "controls/progress/FrProgressBar.h"

#include "controls/paint/FrBars.h"
#include "controls/storage/FrPublished.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Themes.h"

#include <algorithm>
#include <memory>

std::uint16_t ProgressPercent(std::uint32_t parts, std::uint32_t total) {
    // Widened to 64 bits because MaxProgressParts times 100 does not fit in 32. Example: 1 of 8
    // gives scaled 100, q 12, remainder 4, twice 8, which equals total, and 12 is even, so 12.5
    // stays at 12.
    const std::uint64_t scaled = std::uint64_t{parts} * 100u;
    std::uint64_t q = scaled / total;
    const std::uint64_t twice = (scaled % total) * 2u;
    // A remainder above half rounds up. An exact half rounds up only from an odd quotient: 23 of
    // 40 gives q 57 and twice 40, so the result is 58.
    if (twice > total || (twice == total && (q & 1u) != 0))
        ++q;
    // Below 100 whenever parts is no more than total, which SetPartsComplete keeps, so the
    // narrowing cast loses nothing on that path.
    return static_cast<std::uint16_t>(q);
}

// Opaque: Paint covers the whole client rectangle, so nothing needs to be erased behind it.
TFrCustomProgressBar::TFrCustomProgressBar(TComponent* owner) : TGraphicControl(owner) {
    controlStyle_.Include(csOpaque);
    // The same 200 by 24 that TFrProgressBar declares as the Width and Height defaults.
    SetBounds(0, 0, 200, 24);
}

TFrCustomProgressBar::~TFrCustomProgressBar() {
    // Leaves the controller it was attached to. Notification has already cleared the pointer if
    // the controller went first.
    if (frameController_ != nullptr)
        frameController_->RemoveControl(this);
}

void TFrCustomProgressBar::DeclareProperties(TPropertyList& p) {
    // Only the drag and dock set. TFrProgressBar declares the bar's own properties.
    DeclareInertProperties<TFrCustomProgressBar>(p, false);
}

void TFrCustomProgressBar::ContextPopup(TPoint mousePos, bool& handled) {
    if (inert_.OnContextPopup)
        inert_.OnContextPopup(this, mousePos, handled);
}

void TFrProgressBar::DeclareProperties(TPropertyList& p) {
    using C = TFrCustomProgressBar;
    // The bar's own list: of the platform's names and the drag and dock set only these.
    HideInheritedExcept<TFrCustomProgressBar>(
        p, "Align Anchors Constraints DragKind Font ParentFont ParentShowHint "
           "PopupMenu ShowHint Visible OnClick OnContextPopup OnDblClick "
           "OnEndDock OnMouseActivate OnMouseDown OnMouseMove OnMouseUp "
           "OnStartDock");
    DeclareAboutProperty<C>(p);
    // The size a new bar starts with is not written.
    p.Redeclare("Width").Default(200);
    p.Redeclare("Height").Default(24);
    // Each default here matches the member initialiser in the header, so a bar left as created
    // writes none of these values.
    p.Add("BackColor", &C::BackColor, &C::SetBackColor, TColorTypeInfo()).Default(clWhite);
    p.Add("BackColorStop", &C::BackColorStop, &C::SetBackColorStop, TColorTypeInfo())
        .Default(clBtnFace);
    p.Add("BarColor", &C::BarColor, &C::SetBarColor, TColorTypeInfo()).Default(clHighlight);
    p.Add("BarColorStop", &C::BarColorStop, &C::SetBarColorStop, TColorTypeInfo())
        .Default(clHotLight);
    p.Add("BarStyle", &C::BarStyle, &C::SetBarStyle).Default(bsTraditional);
    p.Add("BevelWidth", &C::BevelWidth, &C::SetBevelWidth).Default(1);
    p.Add("BorderColor", &C::BorderColor, &C::SetBorderColor, TColorTypeInfo()).Default(clBtnFace);
    p.Add("BorderInner", &C::BorderInner, &C::SetBorderInner).Default(fsNone);
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsLowered);
    p.Add("BorderWidth", &C::BorderWidth, &C::SetBorderWidth);
    p.Add("FlatColor", &C::FlatColor, &C::SetFlatColor, TColorTypeInfo()).Default(clBtnShadow);
    p.Add("FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).Default(30);
    p.Add("FrameControllerNotifications", &C::FrameControllerNotifications,
          &C::SetFrameControllerNotifications)
        .Default(TFrFrameControllerNotifications::FromBits(AllFrameControllerNotifications));
    p.Add("FrameController", &C::FrameController, &C::SetFrameController);
    p.Add("GradientDirection", &C::GradientDirection, &C::SetGradientDirection)
        .Default(gdHorizontalCenter);
    p.Add("InteriorOffset", &C::InteriorOffset, &C::SetInteriorOffset);
    p.Add("NumSegments", &C::NumSegments, &C::SetNumSegments).Default(20);
    p.Add("Orientation", &C::Orientation, &C::SetOrientation).Default(orHorizontal);
    // Descriptions hold the parts before the percent and the total (see SetPartsComplete).
    p.Add("PartsComplete", &C::PartsComplete, &C::SetPartsComplete);
    // Read back as it was written. While loading, SetPartsComplete and SetTotalParts leave
    // percent_ alone, so this is the value the loaded bar shows.
    p.Add("Percent", &C::Percent, &C::SetPercent);
    p.Add("ShowPercent", &C::ShowPercent, &C::SetShowPercent).Default(true);
    p.Add("ThemeAware", &C::ThemeAware, &C::SetThemeAware).Default(true);
    p.Add("TotalParts", &C::TotalParts, &C::SetTotalParts);
    p.Add("OnChange", &C::OnChange);
}

template <class T> bool TFrCustomProgressBar::Store(T& field, const T& value) {
    // Returns whether the field changed; callers skip their repaint and event on false.
    if (field == value)
        return false;
    field = value;
    return true;
}

void TFrCustomProgressBar::SetBackColor(TColor value) {
    if (Store(backColor_, value))
        Repaint();
}

void TFrCustomProgressBar::SetBackColorStop(TColor value) {
    if (Store(backColorStop_, value))
        Repaint();
}

void TFrCustomProgressBar::SetBarColor(TColor value) {
    if (!Store(barColor_, value))
        return;
    // The percent text is drawn with the canvas font that Paint copies from Font(), so it shows in
    // the bar colour.
    Font()->SetColor(value);
    Repaint();
}

void TFrCustomProgressBar::SetBarColorStop(TColor value) {
    if (Store(barColorStop_, value))
        Repaint();
}

void TFrCustomProgressBar::SetBarStyle(TBarStyle value) {
    if (!Store(barStyle_, value))
        return;
    // Not while a description is read: both are stored themselves, ShowPercent only when off,
    // so an LED bar whose percentage was switched on again came back without it.
    if (!InLoading()) {
        // Leaving the LED style turns the percent text back on and sets the offset to 0, whatever
        // they held before.
        showPercent_ = value != bsLED;
        interiorOffset_ = value == bsLED ? 1 : 0;
    }
    Repaint();
}

void TFrCustomProgressBar::SetBevelWidth(int value) {
    // Never below 1.
    if (Store(bevelWidth_, std::max(value, 1)))
        Repaint();
}

void TFrCustomProgressBar::SetBorderColor(TColor value) {
    if (Store(borderColor_, value))
        Repaint();
}

void TFrCustomProgressBar::SetBorderInner(TFrameStyleEx value) {
    if (Store(borderInner_, value))
        Repaint();
}

void TFrCustomProgressBar::SetBorderOuter(TFrameStyleEx value) {
    if (Store(borderOuter_, value))
        Repaint();
}

void TFrCustomProgressBar::SetBorderWidth(int value) {
    // Never negative.
    if (Store(borderWidth_, std::max(value, 0)))
        Repaint();
}

void TFrCustomProgressBar::SetFlatColor(TColor value) {
    // Only invalidated, so the change shows at the next paint rather than at once.
    if (Store(flatColor_, value))
        Invalidate();
}

void TFrCustomProgressBar::SetFlatColorAdjustment(int value) {
    if (Store(flatColorAdjustment_, value))
        Invalidate();
}

void TFrCustomProgressBar::SetGradientDirection(TGradientDirection value) {
    if (Store(gradientDirection_, value))
        Repaint();
}

void TFrCustomProgressBar::SetInteriorOffset(std::uint8_t value) {
    if (Store(interiorOffset_, value))
        Repaint();
}

void TFrCustomProgressBar::SetNumSegments(int value) {
    if (Store(numSegments_, std::clamp(value, 1, 100)))
        Repaint();
}

void TFrCustomProgressBar::SetOrientation(TOrientation value) {
    if (Store(orientation_, value))
        Repaint();
}

// The value given is what is compared with the one stored, before it is clamped: 10 parts of 4
// done reach Percent again (100) though 4 were done already.
void TFrCustomProgressBar::SetPartsComplete(std::uint32_t value) {
    if (value == partsComplete_)
        return;
    // Clamped by the total: with TotalParts 0 every value stores 0, and with total 40, 50 stores
    // 40.
    const std::uint32_t parts = std::min({value, totalParts_, MaxProgressParts});
    partsComplete_ = parts;
    // With no total the percent keeps its old value, and ProgressPercent is never asked to divide
    // by zero.
    if (!InLoading() && totalParts_ != 0)
        SetPercent(ProgressPercent(parts, totalParts_));
}

void TFrCustomProgressBar::SetPercent(std::uint16_t value) {
    if (!Store(percent_, value))
        return;
    // Fired before the repaint, so the handler sees percent_ already updated.
    PercentChanged();
    Repaint();
}

void TFrCustomProgressBar::PercentChanged() {
    if (OnChange)
        OnChange(this, percent_);
}

void TFrCustomProgressBar::SetShowPercent(bool value) {
    if (Store(showPercent_, value))
        Repaint();
}

void TFrCustomProgressBar::SetTotalParts(std::uint32_t value) {
    if (!Store(totalParts_, std::min(value, MaxProgressParts)))
        return;
    // A loaded total keeps the loaded parts and percent.
    if (InLoading())
        return;
    // Example: total 10 with 5 done becomes 20. Parts go to 0, and OnChange fires for 0 because
    // the percent was 50. Had the percent already been 0, nothing would fire.
    partsComplete_ = 0;
    SetPercent(0);
}

void TFrCustomProgressBar::SetThemeAware(bool value) {
    if (Store(themeAware_, value))
        Invalidate();
}

void TFrCustomProgressBar::SetFrameController(TFrFrameController* value) {
    ChangeFrameController(this, frameController_, value);
}

void TFrCustomProgressBar::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    // Drops the pointer so that FramingChanged and the destructor never reach a controller that is
    // gone.
    if (operation == opRemove && component == frameController_)
        frameController_ = nullptr;
}

void TFrCustomProgressBar::FramingChanged() {
    // Only a controller that shows its frame passes its settings on, and each one only if its bit
    // is in notifications_.
    if (frameController_ == nullptr || !frameController_->FrameVisible())
        return;
    if (notifications_.Contains(fcpFrameStyle))
        borderOuter_ = frameController_->FrameStyle();
    if (notifications_.Contains(fcpFrameColor)) {
        flatColor_ = frameController_->FrameColor();
        flatColorAdjustment_ = 0;
    }
    if (notifications_.Contains(fcpColor))
        SetBackColor(frameController_->Color());
    if (notifications_.Contains(fcpParentColor))
        SetParentColor(frameController_->ParentColor());
    Invalidate();
}

void TFrCustomProgressBar::BoundsChanged() {
    TGraphicControl::BoundsChanged();
    // A square bar stays horizontal. 24 by 200 turns vertical; 200 by 24 turns horizontal.
    SetOrientation(Width() < Height() ? orVertical : orHorizontal);
}

TRect TFrCustomProgressBar::PaintFrame(TCanvas* canvas, TRect r) {
    if (ThemeServicesEnabled() && themeAware_) {
        // The trough: a one-pixel border in the theme's edge colour round the back colour.
        TColor edge = clBtnShadow;
        // edge starts as clBtnShadow and is handed to GetThemeColor for the edit border colour.
        GetThemeColor(tcEdit, 0, 0, TMT_BORDERCOLOR, edge);
        canvas->Brush()->SetColor(backColor_);
        canvas->FillRect(r);
        PaintBox(canvas, r, edge);
        // Example: LED with offset 1 shrinks the trough by 2 on each side; traditional with offset
        // 0 shrinks it by 3.
        const int inset = interiorOffset_ + (barStyle_ == bsLED ? 1 : 3);
        InflateRect(r, -inset, -inset);
        return r;
    }
    // Without theming, the whole rectangle is first filled with the border colour, and the panel
    // border is drawn over it.
    canvas->Brush()->SetColor(borderColor_);
    canvas->FillRect(r);
    TPanelBorder border;
    border.Outer = borderOuter_;
    border.Inner = borderInner_;
    border.BorderWidth = borderWidth_;
    border.Sides = AllSides;
    border.BevelWidth = bevelWidth_;
    border.BorderColor = borderColor_;
    border.HighlightColor = clBtnHighlight;
    border.ShadowColor = clBtnShadow;
    border.FlatColor = flatColor_;
    border.FlatColorAdjustment = flatColorAdjustment_;
    border.BackColor = backColor_;
    // Without a parent, clBtnFace stands in as the parent colour.
    border.ParentColor = Parent() != nullptr ? Parent()->Color() : clBtnFace;
    border.Transparent = false;
    border.SquareInner = true;
    r = PaintPanelBorder(canvas, r, border);
    if (interiorOffset_ > 0) {
        // The offset is painted as a ring of back colour inside r, with a pen as wide as the
        // offset; psInsideFrame keeps it inside. The pen and brush are then put back for the bar
        // painters.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetWidth(interiorOffset_);
        canvas->Pen()->SetStyle(psInsideFrame);
        canvas->Pen()->SetColor(backColor_);
        canvas->Rectangle(r);
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Brush()->SetStyle(bsSolid);
    }
    // Shrinks past the ring. With offset 0 the rectangle is unchanged.
    InflateRect(r, -interiorOffset_, -interiorOffset_);
    return r;
}

void TFrCustomProgressBar::PaintBar(TCanvas* canvas, const TRect& r) {
    const bool vertical = orientation_ == orVertical;
    switch (barStyle_) {
    case bsTraditional:
        // LED segments ignore showPercent_. The gradient takes each stop colour before its main
        // colour.
        PaintProgressTraditional(canvas, r, vertical, false, showPercent_, percent_, backColor_,
                                 barColor_);
        break;
    case bsLED:
        PaintProgressSegments(canvas, r, vertical, false, themeAware_, percent_, numSegments_,
                              backColor_, barColor_);
        break;
    case bsGradient:
        PaintProgressGradient(canvas, r, vertical, false, showPercent_, percent_,
                              gradientDirection_, backColorStop_, backColor_, barColorStop_,
                              barColor_);
        break;
    }
}

void TFrCustomProgressBar::Paint() {
    // A control with no area paints nothing and creates no bitmap.
    if (Width() <= 0 || Height() <= 0)
        return;
    // Everything is drawn into a bitmap the size of the control and copied to the screen with one
    // Draw, so a half-painted bar is never shown.
    auto bitmap = std::make_unique<TBitmap>(Width(), Height(), pfDevice);
    TCanvas* canvas = bitmap->Canvas();
    // The percent text uses the control's font, whose colour SetBarColor keeps equal to the bar
    // colour.
    canvas->SetFont(*Font());
    const TRect inside = PaintFrame(canvas, ClientRect());
    PaintBar(canvas, inside);
    Canvas()->Draw(0, 0, bitmap.get());
}
