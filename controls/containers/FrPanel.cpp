/*
 * Implements the framed panel: its published properties and the settings older descriptions carry,
 * the setters, the area its children share, the repaint after a resize and the enabled-state list.
 * Each look setter goes through Change, which stores the value and invalidates only when it
 * differs; the frame styles and sides also realign the children. Aligning runs AlignControls, then
 * AdjustClientRect, which calls AdjustChildArea, ShrinkByBorders and the padding in that order.
 * BoundsChanged records the previous size, and the WM_SIZE that follows repaints from it.
 * CM_ENABLEDCHANGED, CM_CHILDENABLEDSET and CM_CONTROLLISTCHANGE feed the enabled-state list.
 */
#include "controls/containers/FrPanel.h"

#include "controls/common/FrSystem.h"
#include "controls/containers/FrContainerSupport.h"
#include "controls/containers/FrPanelDockManager.h"
#include "controls/paint/FrColors.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/forms/HintWindow.h"

#include <algorithm>

TFrCustomPanel::TFrCustomPanel(TComponent* owner)
    : TCustomPanel(owner), padding_(std::make_unique<TFrPadding>()) {
    // It keeps csSetCaption: without it this platform does not write the caption, and a panel's
    // caption was lost from its description. The panel paints over the whole widget itself.
    SetControlStyle((ControlStyle() - TControlStyle{csParentBackground}) + TControlStyle{csOpaque});
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    // A panel has its own colour (the windowed control's clBtnFace, no longer the parent's).
    SetParentColor(false);
    // AdjustClientRect applies the padding, so a padding change has to realign the children.
    padding_->OnChange = [this](TObject*) { Realign(); };
    // Both start at the created size, so the first resize has a previous size to compare with.
    size_ = sizeBefore_ = TPoint{Width(), Height()};
}

// Detaches the panel from its frame controller, if it has one.
TFrCustomPanel::~TFrCustomPanel() {
    if (frameController_ != nullptr)
        frameController_->RemoveControl(this);
}

void TFrCustomPanel::DeclareProperties(TPropertyList& p) {
    using C = TFrCustomPanel;
    // The platform's bevels are not used (the frames below take their place), and no framed
    // container publishes the cursor, hint, action or key events of the platform's controls.
    for (const char* name : {"BevelInner", "BevelOuter", "Cursor", "Hint", "Action", "OnKeyDown",
                             "OnKeyPress", "OnKeyUp"})
        p.Hide(name);
    // Color has no default of its own: it is stored only when ParentColor is off and the colour is
    // not clBtnFace.
    p.Add("Color", &C::Color, &C::SetColor, TColorTypeInfo()).Stored(&C::IsColorStored);
    // Each Default below equals the field's initial value in the header (ParentColor false matches
    // the constructor). Keep the two in step when changing either.
    p.Add("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
    p.Add("AlignmentVertical", &C::AlignmentVertical, &C::SetAlignmentVertical).Default(avCenter);
    p.Add("BorderColor", &C::BorderColor, &C::SetBorderColor, TColorTypeInfo()).Default(clBtnFace);
    p.Add("BorderHighlight", &C::BorderHighlight, &C::SetBorderHighlight, TColorTypeInfo())
        .Default(clBtnHighlight);
    p.Add("BorderInner", &C::BorderInner, &C::SetBorderInner).Default(fsNone);
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsRaised);
    p.Add("BorderShadow", &C::BorderShadow, &C::SetBorderShadow, TColorTypeInfo())
        .Default(clBtnShadow);
    p.Add("BorderSides", &C::BorderSides, &C::SetBorderSides).Default(AllSides);
    p.Add("FlatColor", &C::FlatColor, &C::SetFlatColor, TColorTypeInfo()).Default(clBtnShadow);
    p.Add("FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).Default(30);
    p.Add("FrameController", &C::FrameController, &C::SetFrameController);
    p.Add("FrameControllerNotifications", &C::FrameControllerNotifications,
          &C::SetFrameControllerNotifications)
        .Default(AllFrameControllerNotifications);
    p.Add("FullRepaint", &C::FullRepaint, &C::SetFullRepaint).Default(true);
    p.Add("Locked", &C::Locked, &C::SetLocked).Default(false);
    p.Add("GradientColorStyle", &C::GradientColorStyle, &C::SetGradientColorStyle)
        .Default(gcsSystem);
    p.Add("GradientColorStart", &C::GradientColorStart, &C::SetGradientColorStart, TColorTypeInfo())
        .Default(clWhite);
    p.Add("GradientColorStop", &C::GradientColorStop, &C::SetGradientColorStop, TColorTypeInfo())
        .Default(clBtnFace);
    p.Add("GradientDirection", &C::GradientDirection, &C::SetGradientDirection)
        .Default(gdHorizontalEnd);
    p.Add("GridColor", &C::GridColor, &C::SetGridColor, TColorTypeInfo()).Default(clBtnShadow);
    p.Add("GridStyle", &C::GridStyle, &C::SetGridStyle).Default(gsDots);
    p.Add("GridXSize", &C::GridXSize, &C::SetGridXSize).Default(8);
    p.Add("GridYSize", &C::GridYSize, &C::SetGridYSize).Default(8);
    p.Add("Padding", &C::Padding, &C::SetPadding);
    p.Add("PaintClientArea", &C::PaintClientArea, &C::SetPaintClientArea).Default(true);
    p.Add("ShowDockClientCaptions", &C::ShowDockClientCaptions, &C::SetShowDockClientCaptions)
        .Default(true);
    p.Add("ShowGrid", &C::ShowGrid, &C::SetShowGrid).Default(false);
    p.Add("TextMargin", &C::TextMargin, &C::SetTextMargin).Default(0);
    p.Add("TextMarginVertical", &C::TextMarginVertical, &C::SetTextMarginVertical).Default(0);
    p.Add("Transparent", &C::Transparent, &C::SetTransparent).Default(false);
    p.Add("VisualStyle", &C::VisualStyle, &C::SetVisualStyle).Default(vsWinXP);
    p.Add("WordWrap", &C::WordWrap, &C::SetWordWrap).Default(true);
    p.Add("OnPaint", &C::OnPaint);
    DeclareInertProperties<C>(p, true);
}

// Reads three names older descriptions may hold. No writer is given, so none of them is ever
// written back.
void TFrCustomPanel::DefineProperties(TFiler* filer) {
    TCustomPanel::DefineProperties(filer);
    // Settings of older descriptions.
    filer->DefineProperty(
        "FrameSides", [](TReader* reader) { reader->SkipValue(); }, nullptr, false);
    filer->DefineProperty(
        "ThemeAware", [](TReader* reader) { SkipBooleanProperty(*reader); }, nullptr, false);
    filer->DefineProperty(
        "UseGradients",
        [this](TReader* reader) {
            // Only a true value changes anything; a false one leaves the visual style as it is.
            if (reader->ReadBoolean())
                SetVisualStyle(vsGradient);
        },
        nullptr, false);
}

TPoint TFrCustomPanel::ClientCursorPos() const {
    return ScreenToClient(GetCursorPos());
}

// ---- setters ------------------------------------------------------------------------------------

void TFrCustomPanel::SetAlignmentVertical(TAlignmentVertical v) {
    Change(alignmentVertical_, v);
}
void TFrCustomPanel::SetBorderColor(TColor v) {
    Change(borderColor_, v);
}
// The frame styles and sides decide how far ShrinkByBorders moves in, so a change here also
// realigns the children.
void TFrCustomPanel::SetBorderInner(TFrameStyleEx v) {
    ChangeAndRealign(borderInner_, v);
}
void TFrCustomPanel::SetBorderOuter(TFrameStyleEx v) {
    ChangeAndRealign(borderOuter_, v);
}
void TFrCustomPanel::SetBorderSides(TSides v) {
    ChangeAndRealign(borderSides_, v);
}
void TFrCustomPanel::SetBorderHighlight(TColor v) {
    Change(borderHighlight_, v);
}
void TFrCustomPanel::SetBorderShadow(TColor v) {
    Change(borderShadow_, v);
}
void TFrCustomPanel::SetFlatColor(TColor v) {
    Change(flatColor_, v);
}
void TFrCustomPanel::SetFlatColorAdjustment(int v) {
    Change(flatColorAdjustment_, v);
}
void TFrCustomPanel::SetGradientColorStyle(TFrGradientColorStyle v) {
    Change(gradientColorStyle_, v);
}
void TFrCustomPanel::SetGradientColorStart(TColor v) {
    // Only the gradient colours and direction also invalidate the transparent children; the other
    // look setters repaint just the panel.
    if (Change(gradientColorStart_, v))
        InvalidateTransparentChildren(this);
}
void TFrCustomPanel::SetGradientColorStop(TColor v) {
    if (Change(gradientColorStop_, v))
        InvalidateTransparentChildren(this);
}
void TFrCustomPanel::SetGradientDirection(TGradientDirection v) {
    if (Change(gradientDirection_, v))
        InvalidateTransparentChildren(this);
}
void TFrCustomPanel::SetGridColor(TColor v) {
    Change(gridColor_, v);
}
void TFrCustomPanel::SetGridStyle(TFrGridStyle v) {
    Change(gridStyle_, v);
}
// Grid sizes are 16-bit unsigned values.
void TFrCustomPanel::SetGridXSize(int v) {
    // For example, -5 is stored as 0 and 70000 as 65535.
    Change(gridXSize_, std::clamp(v, 0, 0xFFFF));
}
void TFrCustomPanel::SetGridYSize(int v) {
    Change(gridYSize_, std::clamp(v, 0, 0xFFFF));
}
void TFrCustomPanel::SetPaintClientArea(bool v) {
    Change(paintClientArea_, v);
}
void TFrCustomPanel::SetShowGrid(bool v) {
    Change(showGrid_, v);
}
void TFrCustomPanel::SetTextMargin(int v) {
    Change(textMargin_, v);
}
void TFrCustomPanel::SetTextMarginVertical(int v) {
    Change(textMarginVertical_, v);
}
void TFrCustomPanel::SetWordWrap(bool v) {
    Change(wordWrap_, v);
}
void TFrCustomPanel::SetVisualStyle(TFrVisualStyle v) {
    Change(visualStyle_, v);
}

void TFrCustomPanel::SetTransparent(bool v) {
    if (!Change(transparent_, v))
        return;
    // Transparent means not opaque: csOpaque is dropped while transparent and restored otherwise.
    // Every child is then invalidated, because what shows behind it has changed.
    SetControlStyle(v ? ControlStyle() - TControlStyle{csOpaque}
                      : ControlStyle() + TControlStyle{csOpaque});
    InvalidateChildren();
}

// Only the direct children, counted by ControlCount.
void TFrCustomPanel::InvalidateChildren() {
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Invalidate();
}

void TFrCustomPanel::SetFrameController(TFrFrameController* v) {
    SwitchFrameController(this, frameController_, v);
}

void TFrCustomPanel::Notification(TComponent* component, TOperation operation) {
    TCustomPanel::Notification(component, operation);
    // Base handling runs first; on removal, ForgetRemovedController compares the component with
    // frameController_.
    if (operation == opRemove)
        ForgetRemovedController(frameController_, component);
}

// Example for alBottom: Top 300 and Height 100; a new height of 150 gives top 300 + 100 - 150 =
// 250, so the bottom edge stays at 400.
void TFrCustomPanel::SetBounds(int left, int top, int width, int height) {
    // A panel docked to the bottom (right) edge keeps that edge when it grows or shrinks.
    if (Align() == alBottom && height != Height())
        top = Top() + Height() - height;
    if (Align() == alRight && width != Width())
        left = Left() + Width() - width;
    TCustomPanel::SetBounds(left, top, width, height);
}

// ---- frames and children ------------------------------------------------------------------------

namespace {
// fsNone takes no width and fsFlat one pixel. fsStatus and fsPopup take the bevel width, and every
// other style takes two.
int FrameWidth(TFrameStyleEx style, int bevelWidth) {
    switch (style) {
    case fsNone:
        return 0;
    case fsFlat:
        return 1;
    case fsStatus:
    case fsPopup:
        return bevelWidth;
    default:
        return 2;
    }
}
} // namespace

TRect TFrCustomPanel::ShrinkByBorders(TRect rect, bool includeBorderWidth) const {
    if (includeBorderWidth)
        InflateRect(rect, -BorderWidth(), -BorderWidth());
    // Outer frame, then inner frame, and only on the sides in borderSides_. Example: fsRaised
    // outer (2) and fsFlat inner (1) on all sides turn (0, 0, 100, 50) into (3, 3, 97, 47).
    for (TFrameStyleEx style : {borderOuter_, borderInner_}) {
        const int w = FrameWidth(style, BevelWidth());
        if (borderSides_.Contains(sdLeft))
            rect.Left += w;
        if (borderSides_.Contains(sdTop))
            rect.Top += w;
        if (borderSides_.Contains(sdRight))
            rect.Right -= w;
        if (borderSides_.Contains(sdBottom))
            rect.Bottom -= w;
    }
    return rect;
}

// Only the border width here; TFrCustomGroupBox overrides this to take its caption off too.
void TFrCustomPanel::AdjustChildArea(TRect& rect) {
    InflateRect(rect, -BorderWidth(), -BorderWidth());
}

void TFrCustomPanel::AdjustClientRect(TRect& rect) {
    AdjustChildArea(rect);
    rect = ShrinkByBorders(rect, false);
    padding_->Apply(rect);
    // A rectangle too small for the frames and padding becomes empty rather than inverted.
    // Example: 3 pixels of frame on each side of a 4-wide panel gives left 3 and right 1, and
    // right becomes 3.
    rect.Right = std::max(rect.Left, rect.Right);
    rect.Bottom = std::max(rect.Top, rect.Bottom);
}

bool TFrCustomPanel::CanAutoSize(int& newWidth, int& newHeight) {
    if (!TCustomPanel::CanAutoSize(newWidth, newHeight))
        return false;
    // What the panel keeps for itself on the far sides, measured on a rectangle large enough
    // that nothing is clamped.
    constexpr int kLarge = 1 << 20;
    // Only the right and bottom margins are added, read as kLarge minus inner's far edges.
    // Example: BorderWidth 2 and fsRaised outer give inner.Right = kLarge - 4, so newWidth grows
    // by 4.
    TRect inner = Rect(0, 0, kLarge, kLarge);
    AdjustClientRect(inner);
    newWidth += kLarge - inner.Right;
    newHeight += kLarge - inner.Bottom;
    return true;
}

void TFrCustomPanel::AlignControls(TControl* changed, TRect& rect) {
    AdjustClientRect(rect);
    // Past the platform panel, whose bevels and border are already taken into account here.
    TCustomControl::AlignControls(changed, rect);
}

std::unique_ptr<IDockManager> TFrCustomPanel::CreateDockManager() {
    SetDoubleBuffered(true);
    return std::make_unique<TFrPanelDockManager>(this);
}

void TFrCustomPanel::GradientColors(TColor& start, TColor& stop) const {
    // gcsCustom is the only style that uses the start and stop properties; every other style takes
    // its colours from PanelGradientColors.
    if (gradientColorStyle_ == gcsCustom) {
        start = gradientColorStart_;
        stop = gradientColorStop_;
    } else {
        PanelGradientColors(gradientColorStyle_, start, stop);
    }
}

void TFrCustomPanel::FlatFrameColors(TColor& color, int& adjustment) const {
    // A gradient look with a non-custom colour style takes its frame colour from the colour style,
    // with no adjustment. Every other case uses FlatColor and FlatColorAdjustment.
    if (visualStyle_ == vsGradient && gradientColorStyle_ != gcsCustom) {
        color = PanelGradientFrameColor(gradientColorStyle_);
        adjustment = 0;
    } else {
        color = flatColor_;
        adjustment = flatColorAdjustment_;
    }
}

void TFrCustomPanel::FramingChanged() {
    // Nothing happens without a controller or while its frame is hidden.
    if (frameController_ == nullptr || !frameController_->FrameVisible())
        return;
    // The frame fields are written directly, not through their setters, so there is no repaint per
    // field and only the single Invalidate at the end.
    if (notifications_.Contains(fcpFrameStyle))
        borderOuter_ = frameController_->FrameStyle();
    if (notifications_.Contains(fcpFrameSides))
        borderSides_ = frameController_->FrameSides();
    if (notifications_.Contains(fcpFrameColor)) {
        flatColor_ = frameController_->FrameColor();
        flatColorAdjustment_ = 0;
    }
    if (notifications_.Contains(fcpColor))
        SetColor(frameController_->Color());
    if (notifications_.Contains(fcpParentColor))
        SetParentColor(frameController_->ParentColor());
    // The highlight and shadow are worked out only after the colour and ParentColor are applied,
    // so they follow the colour the panel ends up with.
    if (notifications_.Contains(fcpColor)) {
        borderHighlight_ = LightenColor(Color(), 100);
        borderShadow_ = DarkenColor(Color(), 50);
    }
    Invalidate();
}

// ---- messages and the enabled-state list --------------------------------------------------------

void TFrCustomPanel::ContextPopup(TPoint mousePos, bool& handled) {
    // Only the inert_ handler runs here; when it is unset, handled stays as it came in.
    if (inert_.OnContextPopup)
        inert_.OnContextPopup(this, mousePos, handled);
}

bool TFrCustomPanel::CanResize(int& newWidth, int& newHeight) {
    bool resize = true;
    // With no OnCanResize set, the resize is allowed.
    if (inert_.OnCanResize)
        inert_.OnCanResize(this, newWidth, newHeight, resize);
    return resize;
}

void TFrCustomPanel::ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth,
                                       int& maxHeight) {
    if (inert_.OnConstrainedResize)
        inert_.OnConstrainedResize(this, minWidth, minHeight, maxWidth, maxHeight);
}

void TFrCustomPanel::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSEENTER: // a panel being designed takes no notice of the pointer entering
        if (ComponentState().Contains(csDesigning))
            return;
        break;
    case CM_ENABLEDCHANGED:
        // The base handler runs first, so Enabled() already gives the new state inside
        // EnabledChanged.
        TCustomPanel::WndProc(message);
        EnabledChanged();
        return;
    case CM_CHILDENABLEDSET:
        // Handled entirely here; the base handler never sees it.
        ChildEnabledSet(reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
        return;
    case CM_CONTROLLISTCHANGE:
        TCustomPanel::WndProc(message);
        // When LParam is zero, every entry for the control in WParam is erased from the
        // enabled-state list.
        if (message.LParam == 0) {
            auto* gone = reinterpret_cast<TControl*>(message.WParam);
            std::erase_if(enabledStates_, [gone](const auto& e) { return e.first == gone; });
        }
        return;
    case WM_SIZE:
        // sizeBefore_ was set by BoundsChanged before this message; the base handler still runs
        // afterwards.
        RepaintResized(sizeBefore_);
        break;
    case WM_THEMECHANGED: // the colour scheme may be another now
        TCustomPanel::WndProc(message);
        XPColorScheme = ReadXPColorScheme();
        return;
    case WM_ERASEBKGND:
        // A transparent panel that paints its client area erases with the parent's background on
        // the canvas in WParam. Result 1 marks the erase as done; otherwise the base handler
        // erases.
        if (transparent_ && paintClientArea_) {
            PaintParentBackground(this, reinterpret_cast<TCanvas*>(message.WParam), true);
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TCustomPanel::WndProc(message);
}

void TFrCustomPanel::BoundsChanged() {
    // A move that keeps the size leaves sizeBefore_ alone, so RepaintResized always compares with
    // the last different size.
    if (Width() != size_.X || Height() != size_.Y) {
        sizeBefore_ = size_;
        size_ = TPoint{Width(), Height()};
    }
    TCustomPanel::BoundsChanged();
}

void TFrCustomPanel::SetFullRepaint(bool v) {
    // Not passed through Change, so setting it repaints nothing; the platform is told through
    // SetRepaintWholeOnResize.
    fullRepaint_ = v;
    SetRepaintWholeOnResize(v);
}

void TFrCustomPanel::RepaintResized(TPoint before) {
    // A set caption always repaints the whole panel.
    if (fullRepaint_ || !Caption().empty()) {
        Invalidate();
        return;
    }
    // The frame as it stood at the smaller of the two sizes: growing, where it was; shrinking,
    // where it comes to stand.
    const TRect inner = ShrinkByBorders(
        Rect(0, 0, std::min(before.X, Width()), std::min(before.Y, Height())), true);
    // Example: 100 wide growing to 120, with 2-pixel frames and no border width: inner.Right is
    // 98, so x from 97 to 120 is invalidated, covering the old right frame and the new strip. The
    // height did not change, so no bottom strip is invalidated.
    const TPoint margin = RepaintMarginSize();
    if (Width() != before.X)
        InvalidateRect(Rect(inner.Right - margin.X, 0, Width(), Height()));
    if (Height() != before.Y)
        InvalidateRect(Rect(0, inner.Bottom - margin.Y, Width(), Height()));
}

void TFrCustomPanel::EnabledChanged() {
    // No repaint while the panel is loading.
    if (!InLoading())
        Repaint();
    // While this is set, ChildEnabledSet records nothing, so the panel's own changes to its
    // children are not mistaken for the program's.
    settingChildren_ = true;
    if (!Enabled()) {
        enabledStates_.clear();
        // The list is rebuilt from scratch, and every state is recorded before any child is
        // disabled.
        for (int i = 0; i < ControlCount(); ++i)
            enabledStates_.emplace_back(Controls(i), Controls(i)->Enabled());
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetEnabled(false);
    } else {
        // Children recorded as disabled stay disabled; every other child, listed or not, is
        // enabled. The list is kept until the next time the panel is disabled.
        for (int i = 0; i < ControlCount(); ++i)
            if (!RecordedDisabled(Controls(i)))
                Controls(i)->SetEnabled(true);
    }
    settingChildren_ = false;
}

void TFrCustomPanel::ChildEnabledSet(TControl* child, bool value) {
    // Only what code asks of a child while the panel keeps it disabled needs remembering.
    if (settingChildren_ || Enabled() || child == nullptr)
        return;
    auto it = std::find_if(enabledStates_.begin(), enabledStates_.end(),
                           [child](const auto& e) { return e.first == child; });
    // A child already listed has its entry updated; one not yet listed (for example, added while
    // the panel was disabled) is appended.
    if (it != enabledStates_.end())
        it->second = value;
    else
        enabledStates_.emplace_back(child, value);
}

bool TFrCustomPanel::RecordedDisabled(const TControl* child) const {
    auto it = std::find_if(enabledStates_.begin(), enabledStates_.end(),
                           [child](const auto& e) { return e.first == child; });
    // A child missing from the list does not count as disabled.
    return it != enabledStates_.end() && !it->second;
}
