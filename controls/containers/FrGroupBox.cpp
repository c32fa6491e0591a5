/*
 * Draws a captioned group frame on top of the panel. The group style decides how far the child
 * area is pushed in, where the caption's rectangle lies and which painting path Paint takes.
 * CaptionRect measures the caption in the control's font; the frame leaves that rectangle out and
 * the caption is painted into it. Only the custom style reacts to the frame controller and paints
 * as a plain panel. A font change realigns the children because the insets depend on the text
 * height, and the caption's accelerator moves focus to the first child.
 */
#include "controls/containers/FrGroupBox.h"

#include "controls/common/FrSystem.h"
#include "controls/containers/FrContainerSupport.h"
#include "controls/paint/FrGradient.h"
#include "controls/storage/FrPublished.h"
#include "platform/forms/Menus.h"
#include "platform/graphics/Themes.h"

TFrCustomGroupBox::TFrCustomGroupBox(TComponent* owner) : TFrCustomPanel(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csSetCaption, csDoubleClicks});
    SetBorderOuter(fsNone);
    SetBorderInner(fsNone);
    SetAlignment(taLeftJustify);
    SetAlignmentVertical(avTop);
    // 105 matches the Height default declared below, so an unchanged height is not written.
    SetHeight(105);
}

void TFrCustomGroupBox::DeclareProperties(TPropertyList& p) {
    using C = TFrCustomGroupBox;
    // The group box's own list: of the panel's names only these.
    HideInheritedExcept<TFrCustomPanel>(
        p, "Align Alignment Anchors BevelWidth BiDiMode BorderColor BorderInner "
           "BorderOuter BorderSides BorderWidth Caption Color Constraints Ctl3D "
           "DockSite DragCursor DragKind DragMode Enabled FlatColor "
           "FlatColorAdjustment Font FrameController FrameControllerNotifications "
           "GradientColorStyle GradientColorStart GradientColorStop "
           "GradientDirection Padding ParentBiDiMode ParentColor ParentCtl3D "
           "ParentFont ParentShowHint PopupMenu ShowDockClientCaptions ShowHint "
           "TabOrder TabStop Transparent Visible VisualStyle OnClick "
           "OnContextPopup OnDblClick OnDockDrop OnDockOver OnDragDrop OnDragOver "
           "OnEndDock OnEndDrag OnEnter OnExit OnGetSiteInfo OnMouseActivate "
           "OnMouseDown OnMouseEnter OnMouseLeave OnMouseMove OnMouseUp OnPaint "
           "OnResize OnStartDock OnStartDrag OnUnDock");
    DeclareAboutProperty<C>(p);
    // The height a new group box starts with is not written.
    p.Redeclare("Height").Default(105);
    p.Add("Alignment", &C::Alignment, &C::SetAlignment).Default(taLeftJustify);
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsNone);
    p.Add("GroupStyle", &C::GroupStyle, &C::SetGroupStyle).Default(gsFlat);
}

void TFrCustomGroupBox::SetGroupStyle(TFrGroupBoxStyle v) {
    ChangeAndRealign(groupStyle_, v);
}

// The themed look needs both the XP visual style and active theme services.
bool TFrCustomGroupBox::Themed() const {
    return VisualStyle() == vsWinXP && ThemeServicesEnabled();
}

int TFrCustomGroupBox::FontTextHeight(const std::string& sample) {
    // The canvas takes the control's font first, so the height is measured in that font.
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    return canvas->TextHeight(sample);
}

void TFrCustomGroupBox::AdjustChildArea(TRect& rect) {
    TFrCustomPanel::AdjustChildArea(rect);
    const int h = FontTextHeight("Yy");
    switch (groupStyle_) {
    case gsStandard:
    case gsFlat: {
        // Standard and flat, with h 16 and BorderWidth 0: a is 7, so the top moves down 16, then
        // every side moves in by 2 (standard) or 1 (flat). With BorderWidth 10, a is below 10 and
        // the top moves down only 7.
        const int a = h / 2 - 1;
        rect.Top += a >= BorderWidth() ? h - BorderWidth() : a;
        const int d = groupStyle_ == gsStandard ? 2 : 1;
        InflateRect(rect, -d, -d);
        break;
    }
    case gsCustom:
        // The custom style leaves room for the caption only when there is one.
        if (!Caption().empty())
            rect.Top += h;
        InflateRect(rect, -2, -2);
        break;
    case gsTopLine:
        rect.Top += h;
        break;
    case gsBanner:
        rect.Top += h + 8;
        break;
    case gsUnderline:
        rect.Top += h + 4;
        break;
    }
}

TRect TFrCustomGroupBox::CaptionRect() {
    // No caption, or the custom style, gives an empty rectangle, so excluding it from clipping
    // removes nothing.
    if (Caption().empty() || groupStyle_ == gsCustom)
        return Rect(0, 0, 0, 0);
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    const TSize size = canvas->TextExtent(StripAccelerators(Caption()));
    // The caption's gap in the frame: from the left, or from the right where the mode mirrors.
    const bool mirrored = UseRightToLeftAlignment();
    switch (groupStyle_) {
    case gsTopLine:
        return mirrored ? Rect(Width() - size.cx - 4, 0, Width() - 4, size.cy)
                        : Rect(0, 0, size.cx + 4, size.cy);
    case gsBanner:
        return Rect(0, 0, Width(), size.cy + 6);
    case gsUnderline:
        return Rect(0, 0, Width(), size.cy + 2);
    // Frame styles, with Width 200 and a 50-wide caption: the gap is 8..58, or 142..192 when
    // mirrored. The top-line style instead uses 0..54, or 146..196 when mirrored.
    default:
        return mirrored ? Rect(Width() - size.cx - 8, 0, Width() - 8, size.cy)
                        : Rect(8, 0, 8 + size.cx, size.cy);
    }
}

unsigned TFrCustomGroupBox::CaptionFormat() const {
    // Single line, aligned by Alignment, then adjusted for the control's bidirectional mode.
    const TAlignment a = Alignment();
    return DrawTextBiDiModeFlags(DT_SINGLELINE | (a == taCenter         ? DT_CENTER
                                                  : a == taRightJustify ? DT_RIGHT
                                                                        : DT_LEFT));
}

// Only the custom style uses the panel's framing, so only it passes frame controller changes on.
void TFrCustomGroupBox::FramingChanged() {
    if (groupStyle_ == gsCustom)
        TFrCustomPanel::FramingChanged();
}

void TFrCustomGroupBox::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_DIALOGCHAR:
        // A handled accelerator sets Result 1 and the panel never sees the message; an unhandled
        // one goes on to the panel.
        if (DialogChar(static_cast<char32_t>(message.WParam))) {
            message.Result = 1;
            return;
        }
        break;
    case CM_FONTCHANGED:
        // The panel handles the font change first. The children are then realigned, because
        // AdjustChildArea depends on the font's text height.
        TFrCustomPanel::WndProc(message);
        Realign();
        Invalidate();
        return;
    default:
        break;
    }
    TFrCustomPanel::WndProc(message);
}

bool TFrCustomGroupBox::DialogChar(char32_t ch) {
    // Only an accelerator of the caption, on a box that can take focus, counts. It is reported as
    // handled even when no child takes the focus.
    if (!IsAccelerator(ch, Caption()) || !CanFocus())
        return false;
    if (TWinControl* first = FindNextControl(nullptr, true, true, false))
        first->SetFocus();
    return true;
}

// ---- painting -----------------------------------------------------------------------------------

// Only gsCustom paints as a panel does, OnPaint at its end; the other looks end with their
// caption.
void TFrCustomGroupBox::Paint() {
    const TRect k = CaptionRect();
    if (Themed() && (groupStyle_ == gsStandard || groupStyle_ == gsFlat)) {
        PaintThemed(k);
        return;
    }
    if (groupStyle_ == gsCustom) {
        PaintPanel();
        return;
    }
    TCanvas* canvas = Canvas();
    // Restoring the saved state undoes the clip exclusion before the caption is drawn into k.
    const int saved = canvas->SaveDC();
    if (!Transparent()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(Rect(0, 0, Width(), Height()));
    } else if (groupStyle_ != gsBanner) {
        canvas->ExcludeClipRect(k);
    }
    PaintFrame(k);
    canvas->RestoreDC(saved);
    if (!Caption().empty())
        PaintGroupCaption(k);
}

// The themed look: the parent's background, the group-box element around the caption, and the
// caption in the theme's text colour. Our stand-in for the element is a one-pixel frame with cut
// corners in the theme's border colour (the shadow colour when disabled).
void TFrCustomGroupBox::PaintThemed(const TRect& k) {
    TCanvas* canvas = Canvas();
    if (!Transparent())
        PaintParentBackground(this, canvas, true);
    // The frame's top line sits at half the text height less one, through the middle of the
    // caption.
    const int y0 = FontTextHeight("Pp") / 2 - 1;
    TColor frame = clBtnShadow;
    // An enabled box takes the theme's edit border colour; a disabled box, or a failed lookup,
    // uses clBtnShadow.
    if (Enabled() && !GetThemeColor(tcEdit, 0, 0, TMT_BORDERCOLOR, frame))
        frame = clBtnShadow;
    const int saved = canvas->SaveDC();
    canvas->ExcludeClipRect(k);
    PaintRoundedFlatSides(canvas, Rect(0, y0, Width(), Height()), frame, AllSides);
    canvas->RestoreDC(saved);
    if (!Caption().empty()) {
        canvas->Font()->Assign(Font());
        canvas->Font()->SetColor(Enabled() ? ThemedElementColor(6) : clGrayText);
        canvas->Brush()->SetStyle(bsClear);
        TRect r = k;
        canvas->DrawText(Caption(), r, CaptionFormat());
        canvas->Brush()->SetStyle(bsSolid);
    }
}

void TFrCustomGroupBox::PaintFrame(const TRect& k) {
    TCanvas* canvas = Canvas();
    const TRect f = Rect(0, FontTextHeight("Pp") / 2 - 1, Width(), Height());
    // FlatColor adjusted by FlatColorAdjustment and resolved to RGB.
    const TColor flat = ColorToRGB(AdjustColorLightness(FlatColor(), FlatColorAdjustment()));
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(flat);
    auto line = [canvas](int x0, int y0, int x1, int y1) {
        canvas->MoveTo(x0, y0);
        canvas->LineTo(x1, y1);
    };
    switch (groupStyle_) {
    case gsStandard:
        // The standard style follows BorderOuter: none draws a groove, flat a plain box, flat bold
        // a two-pixel bevel, and any other style its own sides.
        if (BorderOuter() == fsNone)
            PaintFrameStyleSides(canvas, f, fsGroove, AllSides);
        else if (BorderOuter() == fsFlat)
            PaintBox(canvas, f, flat);
        else if (BorderOuter() == fsFlatBold)
            PaintBevel(canvas, f, flat, flat, AllSides, 2);
        else
            PaintFrameStyleSides(canvas, f, BorderOuter(), AllSides);
        break;
    case gsTopLine:
        if (BorderOuter() == fsFlat || BorderOuter() == fsFlatBold) {
            line(f.Left + 2, f.Top, f.Right - 2, f.Top);
            if (BorderOuter() == fsFlatBold)
                line(f.Left + 2, f.Top + 1, f.Right - 2, f.Top + 1);
        } else {
            PaintFrameStyleSides(canvas, f, BorderOuter() == fsNone ? fsGroove : BorderOuter(),
                                 TSides{sdTop});
        }
        break;
    case gsFlat:
        // Four lines stopping two pixels short of each corner, plus one pixel set inside each
        // corner, give rounded corners.
        line(f.Left, f.Top + 2, f.Left, f.Bottom - 2);
        line(f.Left + 2, f.Top, f.Right - 2, f.Top);
        line(f.Right - 1, f.Top + 2, f.Right - 1, f.Bottom - 2);
        line(f.Left + 2, f.Bottom - 1, f.Right - 2, f.Bottom - 1);
        canvas->SetPixel(f.Left + 1, f.Top + 1, flat);
        canvas->SetPixel(f.Right - 2, f.Top + 1, flat);
        canvas->SetPixel(f.Right - 2, f.Bottom - 2, flat);
        canvas->SetPixel(f.Left + 1, f.Bottom - 2, flat);
        break;
    case gsBanner:
        PaintBannerFrame(k, flat);
        break;
    case gsUnderline:
        line(k.Left, k.Bottom, k.Right, k.Bottom);
        break;
    case gsCustom:
        break;
    }
}

void TFrCustomGroupBox::PaintBannerFrame(const TRect& k, TColor flat) {
    TCanvas* canvas = Canvas();
    TColor start = GradientColorStart(), stop = GradientColorStop(), outline = flat;
    // Any preset style replaces all three colours from the status bar set; gcsCustom keeps the
    // box's gradient colours and the flat outline.
    if (GradientColorStyle() != gcsCustom)
        StatusBarGradientColors(GradientColorStyle(), stop, start, outline);
    PaintOpenCornerOutline(canvas, k, outline);
    TRect inside = k;
    InflateRect(inside, -1, -1);
    // The gradient fills the inside, one pixel in from the outline.
    PaintGradient(canvas, inside, gdHorizontalEnd, 1, stop, start);
}

void TFrCustomGroupBox::PaintGroupCaption(TRect k) {
    // k is a copy, so the banner's inset stays local to this method.
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    // The banner keeps its gradient behind the text and insets the text by 4 and 1. An opaque box
    // blanks the caption's rectangle over the frame line.
    if (groupStyle_ == gsBanner)
        InflateRect(k, -4, -1);
    else if (!Transparent())
        canvas->FillRect(k);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    // Disabled text is grey. Enabled text takes the theme's colour when themed and the font's own
    // colour otherwise.
    if (!Enabled())
        canvas->Font()->SetColor(clGrayText);
    else if (Themed())
        canvas->Font()->SetColor(ThemedElementColor(6));
    const unsigned flags = CaptionFormat();
    canvas->DrawText(Caption(), k, flags);
    canvas->Brush()->SetStyle(bsSolid);
}
