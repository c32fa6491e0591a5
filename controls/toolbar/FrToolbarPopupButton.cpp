/*
 * Implements the tool bar's overflow chevron and the button copies shown in its popup. The chevron
 * paints a face (themed rebar parts, a gradient taken from its tool bar, or a flat fill darkened
 * while pressed) plus a drawn arrow glyph, and tracks a press like a push button. When it is
 * released over itself, it builds a popup panel holding a new tool bar styled after its owner bar,
 * with a TFrPopupToolButton copy of each visible tool button that the owner bar cuts off. Clicking
 * a copy records the original with the chevron and closes the popup. Once Popup returns, the panel
 * is freed and the recorded original is clicked.
 */
#include "controls/toolbar/FrToolbarPopupButton.h"

#include "controls/paint/FrColors.h"
#include "controls/paint/FrFrames.h"
#include "controls/paint/FrGradient.h"
#include "controls/paint/FrThemeElements.h"
#include "controls/popup/FrPopupPanel.h"
#include "controls/toolbar/FrToolbar.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Themes.h"

#include <memory>

// ---- the copies ---------------------------------------------------------------------------------

void TFrPopupToolButton::Assign(TPersistent* source) {
    // Anything that is not a tool button goes to the inherited Assign; a tool button becomes the
    // mapped original.
    auto* b = dynamic_cast<TFrToolButton*>(source);
    if (b == nullptr) {
        TFrToolButton::Assign(source);
        return;
    }
    // mapped_ is what Click reports to the chevron, so the original button, not this copy, is the
    // one clicked later.
    mapped_ = b;
    // The style and the group come before Down: a button takes Down only in a group, and a new
    // ToolStyle clears the group (see controls/README.md).
    SetAlignment(b->Alignment());
    SetAllowAllUp(b->AllowAllUp());
    SetBiDiMode(b->BiDiMode());
    SetCaption(b->Caption());
    SetColor(b->Color());
    SetDisabledIndex(b->DisabledIndex());
    SetToolStyle(b->ToolStyle());
    SetGroupIndex(b->GroupIndex());
    SetDown(b->Down());
    SetDownIndex(b->DownIndex());
    SetDropDownMenu(b->DropDownMenu());
    SetEnabled(b->Enabled());
    SetFlat(b->Flat());
    SetFont(b->Font());
    SetParentFont(b->ParentFont());
    SetGradientColorStyle(b->GradientColorStyle());
    SetHint(b->Hint());
    SetHotIndex(b->HotIndex());
    SetImageIndex(b->ImageIndex());
    SetImages(b->Images());
    SetLayout(b->Layout());
    SetParentBiDiMode(b->ParentBiDiMode());
    SetSelectionColorStart(b->SelectionColorStart());
    SetSelectionColorStop(b->SelectionColorStop());
    SetSelectionFrameColor(b->SelectionFrameColor());
    SetShowCaption(b->ShowCaption());
    SetShowHint(b->ShowHint());
    SetParentShowHint(b->ParentShowHint());
    SetTag(b->Tag());
    SetTransparent(b->Transparent());
    SetUseToolbarButtonLayout(b->UseToolbarButtonLayout());
    SetUseToolbarButtonSize(b->UseToolbarButtonSize());
    SetUseToolbarShowCaption(b->UseToolbarShowCaption());
    SetUseToolbarVisualStyle(b->UseToolbarVisualStyle());
    SetVisible(b->Visible());
    SetVisualStyle(b->VisualStyle());
    // Only the size is copied; the copy keeps its own Left and Top.
    SetBounds(Left(), Top(), b->Width(), b->Height());
}

// Does not call the inherited Click: the copy only names its original to the chevron, then lets
// its parent bar close the popup.
void TFrPopupToolButton::Click() {
    if (chevron_ != nullptr)
        chevron_->SetSelectedButton(mapped_);
    if (Parent() != nullptr)
        Parent()->Click(); // the popup tool bar's click closes the popup
}

// ---- the chevron --------------------------------------------------------------------------------

TFrToolbarPopupButton::TFrToolbarPopupButton(TComponent* owner) : TCustomControl(owner) {
    // Not shown while its tool bar is being designed.
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csNoDesignVisible});
    SetBounds(Left(), Top(), ChevronWidth, 25);
}

void TFrToolbarPopupButton::DeclareProperties(TPropertyList& p) {
    using C = TFrToolbarPopupButton;
    p.Add("FrameColor", &C::FrameColor, &C::SetFrameColor, TColorTypeInfo()).Default(clBtnShadow);
}

// Null when the owner is not a tool bar; painting and ShowOverflow both allow for that.
TFrToolbar* TFrToolbarPopupButton::Toolbar() const {
    return dynamic_cast<TFrToolbar*>(Owner());
}

void TFrToolbarPopupButton::SetFrameColor(TColor v) {
    if (v == frameColor_)
        return;
    frameColor_ = v;
    Repaint();
}

void TFrToolbarPopupButton::WndProc(TMessage& message) {
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1; // the face covers everything
        return;
    }
    TCustomControl::WndProc(message);
}

namespace {

// A null bar, another visual style, or disabled theme services all take the unthemed drawing path.
bool ThemedWinXP(const TFrToolbar* bar) {
    return bar != nullptr && bar->VisualStyle() == vsWinXP && ThemeServicesEnabled();
}

// The themed glyph's colour: that of the theme's combo-box drop-down arrow, read back from the
// button drawn into a bitmap; an arrow close to the window colour would vanish on the face, so
// the dark 3D shadow stands in for it.
TColor ThemedGlyphColor() {
    // The bitmap is one pixel larger than the 16x20 button drawn into it, and (8, 10) is the
    // middle of that button.
    TBitmap bitmap(17, 21, pfDevice);
    PaintThemedComboDropDownButton(bitmap.Canvas(), Rect(0, 0, 16, 20));
    const TColor color = bitmap.Canvas()->Pixel(8, 10);
    return ColorsAreSimilar(color, clWindow) ? cl3DDkShadow : color;
}

} // namespace

void TFrToolbarPopupButton::Paint() {
    const TRect r = Rect(0, 0, Width(), Height());
    // The themed rebar chevron brings its own glyph, so the arrow is drawn only on the unthemed
    // faces.
    PaintChevronFace(Canvas(), r, down_);
    if (!ThemedWinXP(Toolbar()))
        PaintChevronGlyph(Canvas(), r);
}

void TFrToolbarPopupButton::PaintChevronFace(TCanvas* canvas, const TRect& r, bool down) {
    const TFrToolbar* bar = Toolbar();
    if (ThemedWinXP(bar)) {
        PaintThemedRebarBackground(canvas, r);
        PaintThemedRebarChevron(canvas, r, down);
        return;
    }
    const TColor color = bar != nullptr ? bar->Color() : clBtnFace;
    // The frame is drawn in frameColor_, and the fills below cover only the inner rect that
    // PaintBox returns.
    const TRect inside = PaintBox(canvas, r, frameColor_);
    if (bar != nullptr && bar->VisualStyle() == vsGradient) {
        TColor start = bar->GradientColorStart(), stop = bar->GradientColorStop();
        // Preset styles replace the bar's own start and stop colours; gcsCustom keeps them.
        if (bar->GradientColorStyle() != gcsCustom)
            PanelGradientColors(bar->GradientColorStyle(), start, stop);
        // PaintGradient receives stop before start, and swapping them while down runs the pressed
        // face's gradient the other way.
        if (down)
            std::swap(start, stop);
        PaintGradient(canvas, inside, bar->GradientDirection(), 1, stop, start);
        return;
    }
    canvas->Brush()->SetStyle(bsSolid);
    // With no bar, the colour is clBtnFace, and a pressed face is darkened by 20.
    canvas->Brush()->SetColor(down ? DarkenColor(color, 20) : color);
    canvas->FillRect(inside);
}

void TFrToolbarPopupButton::PaintChevronGlyph(TCanvas* canvas, const TRect& r) {
    // m is the horizontal centre, and c is the arrow's tip row, 4 pixels above the bottom and one
    // lower while down; at height 25 that is row 21, or 22 when pressed.
    const int m = r.Left + (r.Right - r.Left) / 2;
    const int c = r.Bottom - 4 + (down_ ? 1 : 0);
    const bool themed = ThemeServicesEnabled();
    // The pen style and brush colour are saved here and put back at the end.
    const TPenStyle penStyle = canvas->Pen()->Style();
    const TColor brushColor = canvas->Brush()->Color();
    canvas->Pen()->SetStyle(psClear);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(themed ? ThemedGlyphColor() : clBlack);
    if (themed) {
        // Themed: a 7-pixel bar at row c-6 over a polygon running from the tip at (m, c) up to row
        // c-4.
        canvas->FillRect(Rect(m - 3, c - 6, m + 4, c - 5));
        canvas->Polygon(
            {{m, c}, {m - 3, c - 4}, {m, c - 4}, {m, c - 3}, {m + 1, c - 4}, {m + 4, c - 4}});
    } else {
        // Unthemed: a 7-pixel bar at row c-5, a one-row gap, then rows 1, 3, 5 and 7 pixels wide
        // from the tip at row c up to row c-3.
        canvas->FillRect(Rect(m - 3, c - 5, m + 4, c - 4));
        canvas->FillRect(Rect(m, c, m + 1, c + 1));
        canvas->FillRect(Rect(m - 1, c - 1, m + 2, c));
        canvas->FillRect(Rect(m - 2, c - 2, m + 3, c - 1));
        canvas->FillRect(Rect(m - 3, c - 3, m + 4, c - 2));
    }
    canvas->Pen()->SetStyle(penStyle);
    canvas->Brush()->SetColor(brushColor);
}

void TFrToolbarPopupButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    pressed_ = true; // by any button
    down_ = true;
    Repaint();
}

void TFrToolbarPopupButton::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (!pressed_)
        return;
    // While pressed, down_ follows whether the pointer is over the button, so dragging off and
    // back re-arms the release.
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    if (inside != down_) {
        down_ = inside;
        Repaint();
    }
}

void TFrToolbarPopupButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    // A release that did not start with a press on the chevron does nothing.
    if (!pressed_)
        return;
    pressed_ = false;
    // A release away from the button drops the press without showing the popup.
    if (!down_)
        return;
    down_ = false;
    // The popup is shown, closed and acted on before the face is repainted up.
    ShowOverflow();
    Repaint();
}

void TFrToolbarPopupButton::ShowOverflow() {
    TFrToolbar* source = Toolbar();
    TCustomForm* form = GetParentForm();
    // There is no popup without an owning tool bar and a form to hold the panel.
    if (source == nullptr || form == nullptr)
        return;
    // The panel has no owner and goes before the chosen button is clicked: owned by the chevron
    // and freed after the click, a click handler that frees the tool bar (with the chevron and
    // the panel it owns) left the panel to be freed a second time.
    auto panel = std::make_unique<TFrPopupPanel>(nullptr);
    // The popup bar and the copies parented to it are owned by the panel and go with it at
    // panel.reset().
    auto* bar = new TFrToolbar(panel.get());
    bar->SetAlign(alNone);
    bar->SetBorderOuter(fsFlat);
    bar->SetBorderSides(AllSides);
    bar->SetParent(panel.get());
    bar->SetBackground(source->Background());
    bar->SetBiDiMode(source->BiDiMode());
    bar->SetButtonHeight(source->ButtonHeight());
    bar->SetButtonLayout(source->ButtonLayout());
    bar->SetButtonWidth(source->ButtonWidth());
    // A gradient source gives the popup bar a clWindow colour; otherwise the bar takes the
    // source's colour.
    bar->SetColor(source->VisualStyle() == vsGradient ? clWindow : source->Color());
    bar->SetGradientColorStart(source->GradientColorStart());
    bar->SetGradientColorStop(source->GradientColorStop());
    bar->SetGradientColorStyle(source->GradientColorStyle());
    bar->SetGradientDirection(source->GradientDirection());
    bar->SetImages(source->Images());
    bar->SetRowHeight(source->RowHeight());
    bar->SetShowButtonCaptions(source->ShowButtonCaptions());
    bar->SetShowHint(source->ShowHint());
    bar->SetTextOptions(source->TextOptions());
    bar->SetVisualStyle(source->VisualStyle());
    // The width leaves room for three buttons plus 8 pixels.
    bar->SetWidth(source->ButtonWidth() * 3 + 8);
    // Only the tool buttons that were cut off.
    TFrToolbarControlList& list = source->ToolbarControls();
    for (int i = 0; i < list.Count(); ++i) {
        auto* button = dynamic_cast<TFrToolButton*>(list.Items(i).Control);
        // Only visible tool buttons that the source bar cuts off at its margin get a copy;
        // controls of other kinds are skipped.
        if (button == nullptr || !button->Visible() || !source->CutOff(button))
            continue;
        auto* copy = new TFrPopupToolButton(bar);
        copy->SetChevron(this);
        copy->Assign(button);
        copy->OnClick = button->OnClick;
        copy->SetParent(bar);
    }
    panel->SetParent(form);
    panel->Font()->SetName(Font()->Name());
    panel->Font()->SetColor(Font()->Color());
    // Shrinking a 100x100 rect gives each border's thickness; with 2-pixel borders, inner is (2,
    // 2, 98, 98) and the panel becomes 4 pixels wider and higher than the bar.
    const TRect inner = panel->ShrinkByBorders(Rect(0, 0, 100, 100), true);
    bar->SetBounds(inner.Left, inner.Top, bar->Width(), bar->Height());
    panel->SetBounds(0, 0, bar->Width() + inner.Left + (100 - inner.Right),
                     bar->Height() + inner.Top + (100 - inner.Bottom));
    bar->SetVisible(true);
    TFrPopupPanel* owner = panel.get();
    // A copy's Click forwards to this bar, so this handler closes the popup.
    bar->OnClick = [owner](TObject*) { owner->ClosePopup(); };
    // Cleared first, so only a copy clicked during this popup can set a choice.
    selected_ = nullptr;
    panel->Popup(this);
    // The choice is kept in a local, and selected_ is cleared before the panel is freed.
    TFrToolButton* chosen = selected_;
    selected_ = nullptr;
    panel.reset();
    if (chosen != nullptr)
        chosen->Click();
}
