/*
 * A panel that owns three bitmap buttons, OK, Cancel and Help, addressed by index 1 to 3, and lays
 * them out as a row or a column according to its Align. The constructor creates them through
 * BuildButtons. The bar's properties either forward to the buttons (colours and hot tracking to
 * all three, read back from OK) or go through indexed accessors that give a neutral value for an
 * index outside 1 to 3. Each change that affects size or placement runs AdjustBarSize, which sets
 * the bar's height or width, and then PlaceButtons, which positions the visible buttons and
 * shrinks hidden ones to nothing. A click runs the button's action and then the matching OnClick
 * event.
 */
#include "controls/buttons/FrDialogButtons.h"

#include "controls/buttons/FrButtonKinds.h"
#include "controls/paint/FrFrames.h"
#include "controls/storage/FrPublished.h"
#include "platform/classes/Reader.h"
#include "platform/forms/ControlActionLinks.h"
#include "platform/forms/Forms.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace {

// Button indices, 1-based as in Button() and the indexed properties.
constexpr int kOk = 1, kCancel = 2; // 3 is the Help button
// Pixels between neighbouring buttons and between the outermost button and the bar's edge.
constexpr int kGap = 8;

// Declares the three properties of one indexed value (index 1, 2, 3), with their defaults when
// given (else they are always stored).
template <class V, class G, class S>
void AddIndexed(TPropertyList& p, const char* const (&names)[3], G get, S set,
                std::initializer_list<V> defaults = {}) {
    // Each getter and setter lambda captures its own index, so one pair of member functions serves
    // all three properties.
    for (int i = 1; i <= 3; ++i) {
        TPropInfo& info = p.AddFn<TFrDialogButtons>(
            names[i - 1], [get, i](TFrDialogButtons* d) -> V { return (d->*get)(i); },
            [set, i](TFrDialogButtons* d, V v) { (d->*set)(i, v); });
        if constexpr (std::is_same_v<V, std::string>) {
            info.NoDefaultValue(); // the captions are always stored, empty ones included
        } else if constexpr (!std::is_pointer_v<V>) {
            if (defaults.size() == 3)
                info.Default(*(defaults.begin() + (i - 1)));
        }
    }
}

} // namespace

TFrDialogButtons::TFrDialogButtons(TComponent* owner) : TFrCustomPanel(owner) {
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
    SetHeight(36);
    // Calls the panel's SetAlign rather than the bar's own, which would relayout before the
    // buttons exist. BuildButtons sizes and places them once they do.
    TFrCustomPanel::SetAlign(alBottom);
    SetBorderOuter(fsNone);
    BuildButtons();
}

void TFrDialogButtons::DeclareProperties(TPropertyList& p) {
    using D = TFrDialogButtons;
    // The bar's own list: of the panel's names only these, with the panel's events.
    HideInheritedExcept<TFrCustomPanel>(
        p, "Align Color Ctl3D DragCursor DragMode Font FullRepaint "
           "GradientColorStyle GradientColorStart GradientColorStop "
           "GradientDirection Locked ParentColor ParentFont ParentShowHint "
           "PopupMenu ShowHint TabOrder TabStop Visible VisualStyle OnClick "
           "OnDblClick OnContextPopup OnMouseActivate OnMouseDown OnMouseMove "
           "OnMouseUp OnMouseWheel OnMouseEnter OnMouseLeave OnDragDrop "
           "OnDragOver OnStartDrag OnEndDrag OnDockDrop OnDockOver OnGetSiteInfo "
           "OnUnDock OnStartDock OnEndDock OnEnter OnExit OnResize OnCanResize "
           "OnConstrainedResize OnPaint");
    AddIndexed<TBasicAction*>(p, {"ActionOk", "ActionCancel", "ActionHelp"}, &D::ButtonAction,
                              &D::SetButtonAction);
    p.Add("Align", &D::Align, &D::SetAlign).Default(alBottom);
    p.Add("ButtonColor", &D::ButtonColor, &D::SetButtonColor, TColorTypeInfo()).Default(clBtnFace);
    p.Add("ButtonFrameColor", &D::ButtonFrameColor, &D::SetButtonFrameColor, TColorTypeInfo())
        .Default(cl3DDkShadow);
    AddIndexed<std::string>(p, {"CaptionOk", "CaptionCancel", "CaptionHelp"}, &D::ButtonCaption,
                            &D::SetButtonCaption);
    AddIndexed<bool>(p, {"EnableOk", "EnableCancel", "EnableHelp"}, &D::ButtonEnabled,
                     &D::SetButtonEnabled, {true, true, true});
    // Both CancelCancel and OKDefault default to true, matching what BuildButtons sets on Cancel
    // and OK.
    p.Add("CancelCancel", &D::CancelCancel, &D::SetCancelCancel).Default(true);
    p.Add("HighlightColor", &D::HighlightColor, &D::SetHighlightColor, TColorTypeInfo())
        .Default(clHighlight);
    p.Add("HotTrack", &D::HotTrack, &D::SetHotTrack).Default(false);
    p.Add("HotTrackColor", &D::HotTrackColor, &D::SetHotTrackColor, TColorTypeInfo())
        .Default(static_cast<TColor>(0x00149BF0));
    p.Add("HotTrackColorType", &D::HotTrackColorType, &D::SetHotTrackColorType).Default(htctActual);
    AddIndexed<int>(p, {"ModalResultOk", "ModalResultCancel", "ModalResultHelp"},
                    &D::ButtonModalResult, &D::SetButtonModalResult);
    p.Add("OKDefault", &D::OKDefault, &D::SetOKDefault).Default(true);
    p.Add("ShowDivider", &D::ShowDivider, &D::SetShowDivider).Default(false);
    p.Add("ShowGlyphs", &D::ShowGlyphs, &D::SetShowGlyphs).Default(false);
    AddIndexed<bool>(p, {"ShowOKButton", "ShowCancelButton", "ShowHelpButton"}, &D::ButtonVisible,
                     &D::SetButtonVisible, {true, true, false});
    AddIndexed<int>(p, {"WidthOk", "WidthCancel", "WidthHelp"}, &D::ButtonWidth, &D::SetButtonWidth,
                    {75, 75, 75});
    p.Add("OnClickOk", &D::OnClickOk);
    p.Add("OnClickCancel", &D::OnClickCancel);
    p.Add("OnClickHelp", &D::OnClickHelp);
    // Matches the SetHeight(36) in the constructor.
    p.Redeclare("Height").Default(36);
}

// Reads an old FrameFlat value into HotTrack. No writer is passed, so the value is only read,
// never written back.
void TFrDialogButtons::DefineProperties(TFiler* filer) {
    TFrCustomPanel::DefineProperties(filer);
    // Older descriptions name the hot-tracking look "FrameFlat".
    filer->DefineProperty(
        "FrameFlat", [this](TReader* reader) { SetHotTrack(reader->ReadBoolean()); }, nullptr,
        false);
}

void TFrDialogButtons::BuildButtons() {
    // All three widths start from defaultButtonWidth_. SetButtonWidth changes them later, one by
    // one.
    widths_.fill(defaultButtonWidth_);
    const TBitBtnKind kinds[] = {bkOK, bkCancel, bkHelp};
    for (int i = 1; i <= 3; ++i) {
        auto* b = new TFrBitBtn(this);
        b->SetParent(this);
        b->SetBounds(0, 0, widths_[i - 1], buttonHeight_);
        b->SetCaption(BitBtnKindCaption(kinds[i - 1]));
        // The captured index tells ButtonClicked which button fired.
        b->OnClick = [this, i](TObject*) { ButtonClicked(i); };
        buttons_[i - 1] = b;
    }
    buttons_[0]->SetModalResult(mrOk);
    buttons_[0]->SetDefault(true);
    buttons_[1]->SetModalResult(mrCancel);
    buttons_[1]->SetCancel(true);
    // Help starts hidden, matching the ShowHelpButton default of false.
    buttons_[2]->SetVisible(false);
    // buttons_ is filled now, so AdjustBarSize and PlaceButtons no longer return early.
    AdjustBarSize();
    PlaceButtons();
}

void TFrDialogButtons::ButtonClicked(int index) {
    // The button's action first, then the bar's event, unless the action freed the bar: the event
    // was then read from a freed object.
    std::weak_ptr<int> alive = lifeToken_;
    if (TControlActionLink* link = Button(index)->ActionLink())
        link->Execute(Button(index));
    if (alive.expired())
        return;
    // Index 3, or any index other than 1 and 2, selects OnClickHelp.
    const TNotifyEvent& event =
        index == kOk ? OnClickOk : (index == kCancel ? OnClickCancel : OnClickHelp);
    if (event)
        event(this);
}

TBasicAction* TFrDialogButtons::ButtonAction(int index) const {
    TFrBitBtn* b = Button(index);
    return b != nullptr ? b->Action() : nullptr;
}

void TFrDialogButtons::SetButtonAction(int index, TBasicAction* value) {
    if (TFrBitBtn* b = Button(index))
        b->SetAction(value);
}

TFrBitBtn* TFrDialogButtons::Button(int index) const {
    // Out-of-range indices give null. The indexed getters turn that into null, an empty string,
    // false or 0, and the setters into no-ops.
    return index >= 1 && index <= 3 ? buttons_[index - 1] : nullptr;
}

// ---- forwarded properties -----------------------------------------------------------------------

void TFrDialogButtons::SetAlign(TAlign value) {
    if (value == Align())
        return;
    TFrCustomPanel::SetAlign(value);
    AdjustBarSize();
    PlaceButtons();
    Invalidate();
}

TColor TFrDialogButtons::ButtonColor() const {
    // Read from OK only. The setter writes all three buttons, so the buttons agree as long as the
    // colour is set through the bar; the frame colour and hot-tracking properties below work the
    // same way.
    return buttons_[0]->Color();
}

void TFrDialogButtons::SetButtonColor(TColor value) {
    for (TFrBitBtn* b : buttons_)
        b->SetColor(value);
}

TColor TFrDialogButtons::ButtonFrameColor() const {
    return buttons_[0]->FrameColor();
}

void TFrDialogButtons::SetButtonFrameColor(TColor value) {
    for (TFrBitBtn* b : buttons_)
        b->SetFrameColor(value);
}

std::string TFrDialogButtons::ButtonCaption(int index) const {
    TFrBitBtn* b = Button(index);
    return b != nullptr ? b->Caption() : std::string();
}

void TFrDialogButtons::SetButtonCaption(int index, const std::string& value) {
    if (TFrBitBtn* b = Button(index))
        b->SetCaption(value);
}

bool TFrDialogButtons::ButtonEnabled(int index) const {
    TFrBitBtn* b = Button(index);
    return b != nullptr && b->Enabled();
}

void TFrDialogButtons::SetButtonEnabled(int index, bool value) {
    if (TFrBitBtn* b = Button(index))
        b->SetEnabled(value);
}

int TFrDialogButtons::ButtonWidth(int index) const {
    // Returns the stored width, not the button's current Width: a hidden button is shrunk to zero
    // but keeps its width here.
    return Button(index) != nullptr ? widths_[index - 1] : 0;
}

void TFrDialogButtons::SetButtonWidth(int index, int value) {
    if (Button(index) == nullptr)
        return;
    widths_[index - 1] = value;
    AdjustBarSize();
    PlaceButtons();
    Invalidate();
}

bool TFrDialogButtons::ButtonVisible(int index) const {
    TFrBitBtn* b = Button(index);
    return b != nullptr && b->Visible();
}

void TFrDialogButtons::SetButtonVisible(int index, bool value) {
    TFrBitBtn* b = Button(index);
    if (b == nullptr)
        return;
    // The Cancel swap below works both ways: showing Cancel again clears the flag on OK.
    b->SetVisible(value);
    // Escape reaches OK when there is no Cancel button.
    if (index == kCancel)
        buttons_[0]->SetCancel(!value);
    // Visibility changes the widest visible button of a column and every button's place in a row.
    AdjustBarSize();
    PlaceButtons();
}

int TFrDialogButtons::ButtonModalResult(int index) const {
    TFrBitBtn* b = Button(index);
    return b != nullptr ? b->ModalResult() : 0;
}

void TFrDialogButtons::SetButtonModalResult(int index, int value) {
    if (TFrBitBtn* b = Button(index))
        b->SetModalResult(value);
}

bool TFrDialogButtons::CancelCancel() const {
    // The Cancel role of the Cancel button itself. SetButtonVisible sets OK's flag separately.
    return buttons_[1]->Cancel();
}

void TFrDialogButtons::SetCancelCancel(bool value) {
    buttons_[1]->SetCancel(value);
}

bool TFrDialogButtons::OKDefault() const {
    return buttons_[0]->Default();
}

void TFrDialogButtons::SetOKDefault(bool value) {
    buttons_[0]->SetDefault(value);
}

bool TFrDialogButtons::HotTrack() const {
    return buttons_[0]->HotTrack();
}

void TFrDialogButtons::SetHotTrack(bool value) {
    for (TFrBitBtn* b : buttons_)
        b->SetHotTrack(value);
}

TColor TFrDialogButtons::HighlightColor() const {
    return buttons_[0]->HighlightColor();
}

void TFrDialogButtons::SetHighlightColor(TColor value) {
    for (TFrBitBtn* b : buttons_)
        b->SetHighlightColor(value);
}

TColor TFrDialogButtons::HotTrackColor() const {
    return buttons_[0]->HotTrackColor();
}

void TFrDialogButtons::SetHotTrackColor(TColor value) {
    for (TFrBitBtn* b : buttons_)
        b->SetHotTrackColor(value);
}

TFrHotTrackColorType TFrDialogButtons::HotTrackColorType() const {
    return buttons_[0]->HotTrackColorType();
}

void TFrDialogButtons::SetHotTrackColorType(TFrHotTrackColorType value) {
    for (TFrBitBtn* b : buttons_)
        b->SetHotTrackColorType(value);
}

void TFrDialogButtons::SetShowDivider(bool value) {
    if (value != showDivider_) {
        showDivider_ = value;
        Invalidate();
    }
}

void TFrDialogButtons::SetShowGlyphs(bool value) {
    if (value == showGlyphs_)
        return;
    showGlyphs_ = value;
    const TBitBtnKind kinds[] = {bkOK, bkCancel, bkHelp};
    for (int i = 0; i < 3; ++i) {
        // Switching off passes null to each button. Switching on reads each kind's resource again
        // rather than using ButtonKindGlyph's cache.
        if (!value) {
            buttons_[i]->SetGlyph(nullptr);
            continue;
        }
        TBitmap glyph;
        // A picture that does not follow the format raises EReadError from here.
        LoadGlyphResource(ButtonKind(kinds[i]).GlyphResource, glyph);
        buttons_[i]->SetGlyph(&glyph);
    }
    Invalidate();
}

// ---- layout -------------------------------------------------------------------------------------

bool TFrDialogButtons::IsRow() const {
    // Top, bottom, client and no alignment lay the buttons out in a row. Left, right and custom
    // alignment lay them out in a column.
    const TAlign a = Align();
    return a == alNone || a == alTop || a == alBottom || a == alClient;
}

void TFrDialogButtons::AdjustBarSize() {
    if (buttons_[0] == nullptr)
        return; // still being made
    const TAlign a = Align();
    // Top or bottom bars get buttonHeight_ + 11 of height. Left or right bars get the widest
    // visible button plus 12, e.g. 75 + 12 = 87, or 12 when none is visible. Other alignments keep
    // their size.
    if (a == alTop || a == alBottom) {
        SetHeight(buttonHeight_ + 11);
    } else if (a == alLeft || a == alRight) {
        int widest = 0;
        for (int i = 0; i < 3; ++i)
            if (buttons_[i]->Visible())
                widest = std::max(widest, widths_[i]);
        SetWidth(widest + 12);
    }
}

// Right-aligned from the bar's right edge, 8 pixels apart and 8 from the edge, 6 from the top;
// where the bar's mode mirrors, the row is mirrored (OK rightmost, Help 8 from the left edge).
void TFrDialogButtons::PlaceRow() {
    const int w = Width();
    auto room = [this](int i) { return buttons_[i]->Visible() ? widths_[i] + kGap : 0; };
    // Example with Width 300 and all widths 75: with Help hidden, room gives 83, 83, 0 and the
    // lefts are 134, 217, 217, so Cancel ends 8 from the edge. With Help shown, the lefts are 51,
    // 134, 217. Help's left ignores visibility because Help is always last, and a hidden Help is
    // zeroed afterwards anyway.
    const int lefts[] = {w - room(0) - room(1) - room(2), w - room(1) - room(2),
                         w - widths_[2] - kGap};
    const bool mirrored = UseRightToLeftAlignment();
    for (int i = 0; i < 3; ++i)
        buttons_[i]->SetBounds(mirrored ? w - lefts[i] - widths_[i] : lefts[i], 6, widths_[i],
                               buttonHeight_);
}

// Stacked from the top, 8 pixels apart, 6 from the left.
void TFrDialogButtons::PlaceColumn() {
    const int h = buttonHeight_;
    const int visible = static_cast<int>(
        std::count_if(buttons_.begin(), buttons_.end(), [](TFrBitBtn* b) { return b->Visible(); }));
    // Cancel sits one slot down only when OK is shown (h + 16 is h + kGap + 8), and Help takes the
    // last visible slot. Example with h = 25: all shown gives 8, 41, 74; with OK hidden, Cancel is
    // at 8 and Help at 41.
    const int tops[] = {8, buttons_[0]->Visible() ? h + 16 : 8, (visible - 1) * (h + kGap) + 8};
    for (int i = 0; i < 3; ++i)
        buttons_[i]->SetBounds(6, tops[i], widths_[i], h);
}

void TFrDialogButtons::PlaceButtons() {
    if (buttons_[0] == nullptr)
        return; // still being made
    if (IsRow())
        PlaceRow();
    else
        PlaceColumn();
    // Hidden buttons get an empty rectangle after placement, so whatever position was computed for
    // them never matters.
    for (TFrBitBtn* b : buttons_)
        if (!b->Visible())
            b->SetBounds(0, 0, 0, 0);
}

void TFrDialogButtons::Loaded() {
    TFrCustomPanel::Loaded();
    // Placed again after streaming, once Align, widths and visibility all hold their loaded
    // values.
    PlaceButtons();
}

void TFrDialogButtons::WndProc(TMessage& message) {
    TFrCustomPanel::WndProc(message);
    // The row's mirroring depends on the bidi mode. During loading, Loaded places the buttons
    // instead.
    if (message.Msg == CM_BIDIMODECHANGED && !InLoading())
        PlaceButtons();
}

void TFrDialogButtons::Resize() {
    TFrCustomPanel::Resize();
    // Row positions are measured from the bar's right edge, so every resize needs them again.
    PlaceButtons();
}

void TFrDialogButtons::Paint() {
    TFrCustomPanel::Paint();
    if (!showDivider_)
        return;
    TSides side;
    // The groove goes on the side away from the edge the bar is aligned to. Top-aligned bars get
    // it at the bottom; bottom, client and unaligned bars get it at the top; custom alignment
    // draws none.
    switch (Align()) {
    case alTop:
        side = TSides{sdBottom};
        break;
    case alLeft:
        side = TSides{sdRight};
        break;
    case alRight:
        side = TSides{sdLeft};
        break;
    case alCustom:
        return;
    default:
        side = TSides{sdTop};
        break;
    }
    PaintFrameStyleSides(Canvas(), ClientRect(), fsGroove, side);
}
