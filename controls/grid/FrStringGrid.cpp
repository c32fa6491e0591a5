/*
 * A string grid that takes part in framing: it sends its messages through the framing part and
 * paints its non-client ring in one of four ways, by the frame style, as a themed line, as a
 * sunken edge or as a plain box. It reserves a margin of 0, 1 or 2 pixels for that ring. Grid
 * lines are painted cell by cell in the grid's own line colours, and the in-place editor is kept
 * in the grid's colour. Loading and component removal go first to the platform grid and then to
 * the framing part.
 */
#include "controls/grid/FrStringGrid.h"

#include "controls/paint/FrColors.h"
#include "controls/storage/FrPublished.h"
#include "platform/graphics/Themes.h"

TFrStringGrid::TFrStringGrid(TComponent* owner) : TStringGrid(owner), TFrFraming(this) {
    // These sizes match the defaults declared for DefaultRowHeight, DefaultColWidth, Height and
    // Width in DeclareProperties.
    SetDefaultRowHeight(18);
    SetDefaultColWidth(60);
    SetBounds(Left(), Top(), 325, 125);
    SetParentColor(false);
}

void TFrStringGrid::DeclareProperties(TPropertyList& p) {
    using G = TFrStringGrid;
    DeclareAboutProperty<G>(p);
    DeclareFramingProperties<G>(p);
    p.Add("BorderStyle", &G::BorderStyle, &G::SetBorderStyle).Default(bsSingle);
    p.Add("Ctl3D", &G::Ctl3D, &G::SetCtl3D).Default(true);
    p.AddFn<G>(
         "DefaultColWidth", [](G* g) { return g->DefaultColWidth(); },
         [](G* g, int v) { g->SetDefaultColWidth(v); })
        .Default(60);
    p.AddFn<G>(
         "DefaultRowHeight", [](G* g) { return g->DefaultRowHeight(); },
         [](G* g, int v) { g->SetDefaultRowHeight(v); })
        .Default(18);
    p.Add("FixedLineColor", &G::FixedLineColor, &G::SetFixedLineColor, TColorTypeInfo())
        .Default(clBtnShadow);
    p.AddFn<G>(
         "Height", [](G* g) { return g->Height(); }, [](G* g, int v) { g->SetHeight(v); })
        .Default(125);
    p.Add("LineColor", &G::LineColor, &G::SetLineColor, TColorTypeInfo()).Default(clBtnFace);
    p.AddFn<G>(
         "Width", [](G* g) { return g->Width(); }, [](G* g, int v) { g->SetWidth(v); })
        .Default(325);
}

void TFrStringGrid::SetLineColor(TColor v) {
    if (v != lineColor_) {
        lineColor_ = v;
        Invalidate();
    }
}

void TFrStringGrid::SetFixedLineColor(TColor v) {
    if (v != fixedLineColor_) {
        fixedLineColor_ = v;
        Invalidate();
    }
}

void TFrStringGrid::SetBorderStyle(TFormBorderStyle v) {
    // Any style other than bsNone is taken as bsSingle, so NonClientMargins only ever sees these
    // two.
    v = v == bsNone ? bsNone : bsSingle;
    if (v != borderStyle_) {
        borderStyle_ = v;
        FrameChanged();
    }
}

void TFrStringGrid::SetCtl3D(bool v) {
    if (v != ctl3D_) {
        ctl3D_ = v;
        FrameChanged();
    }
}

void TFrStringGrid::FrameVisibleChanged() {
    // A visible frame needs Ctl3D, because only then is the margin 2 pixels, the width of the ring
    // PaintGridFrame draws.
    if (FrameVisible())
        SetCtl3D(true);
    Invalidate();
}

TRect TFrStringGrid::NonClientMargins() const {
    // Example: bsSingle with Ctl3D gives 2 on every side, bsSingle without it gives 1, and bsNone
    // gives 0 whatever Ctl3D is.
    const int border = borderStyle_ == bsNone ? 0 : ctl3D_ ? 2 : 1;
    return TRect{border, border, border, border};
}

// ---- painting -----------------------------------------------------------------------------------

void TFrStringGrid::PaintGridFrame(TCanvas* canvas, TFrameStyle style, TSides sides, TColor color) {
    const TRect r = Rect(0, 0, Width(), Height());
    // The whole two-pixel ring is first covered in the fixed and cell colours. Sides left out of
    // `sides`, and the inner pixel a one-pixel fsFlat line leaves, then show no earlier border.
    PaintBevel(canvas, r, FixedColor(), Color(), AllSides, 2);
    if (style == fsFlat)
        PaintSides(canvas, r, color, color, sides);
    else if (style == fsFlatBold)
        PaintBevel(canvas, r, color, color, sides, 2);
    else
        PaintFrameStyleSides(canvas, r, style, sides);
}

void TFrStringGrid::PaintFrame(TCanvas* canvas) {
    if (borderStyle_ == bsNone)
        return;
    // The branches run in order: the frame style when the frame is visible and themes don't draw
    // the border, then the theme's line, the sunken edge, and last a one-pixel box. A visible
    // frame under UseThemes falls to the theme branch.
    if (FrameVisible() && !UseThemes()) {
        const bool hot = FrameHot();
        PaintGridFrame(canvas, hot ? FrameHotStyle() : FrameStyle(), FrameSides(),
                       hot ? FrameHotColor() : FrameColor());
    } else if (ThemeServicesEnabled()) {
        PaintGridFrame(canvas, fsFlat, AllSides, ThemedElementColor(0));
    } else if (ctl3D_) {
        PaintCtl3DSides(canvas, Rect(0, 0, Width(), Height()), AllSides, true);
    } else {
        PaintBox(canvas, Rect(0, 0, Width(), Height()), clWindowFrame);
    }
}

// Lines of a kind switched off are drawn too, in the colour of the cells around them; a line
// colour that would vanish on the grid's colour is darkened.
void TFrStringGrid::DrawCellLines(const TRect& cell, bool fixed, bool vertical, bool horizontal) {
    const int line = GridLineWidth();
    if (line <= 0)
        return;
    TColor on = fixed ? fixedLineColor_ : lineColor_;
    // Only cell lines are darkened; fixed lines keep fixedLineColor_. Colours are compared as RGB,
    // so with both the line colour and the grid colour at clBtnFace the lines are drawn in
    // DarkenColor(clBtnFace, 50).
    if (!fixed && ColorToRGB(lineColor_) == ColorToRGB(Color()))
        on = DarkenColor(lineColor_, 50);
    const TColor off = fixed ? FixedColor() : Color();
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(vertical ? on : off);
    // Both strips reach `line` pixels past the cell and cover the crossing at its bottom right.
    // The horizontal strip is filled second, so its colour wins there.
    c->FillRect(Rect(cell.Right, cell.Top, cell.Right + line, cell.Bottom + line));
    c->Brush()->SetColor(horizontal ? on : off);
    c->FillRect(Rect(cell.Left, cell.Bottom, cell.Right + line, cell.Bottom + line));
}

TInplaceEdit* TFrStringGrid::CreateEditor() {
    TInplaceEdit* editor = TStringGrid::CreateEditor();
    // The editor starts in the grid's colour, and WndProc keeps it in step when that colour
    // changes.
    editor->SetColor(Color());
    return editor;
}

// ---- messages and state -------------------------------------------------------------------------

bool TFrStringGrid::EditorFocused() const {
    return InplaceEditor() != nullptr && InplaceEditor()->Focused();
}

void TFrStringGrid::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // While the in-place editor has focus, pointer enter and leave go only to the platform
        // grid. The framing part never sees them, so the mouse-over state and a hot frame stay as
        // they were.
        if (EditorFocused()) {
            TStringGrid::WndProc(message);
            return;
        }
        break;
    case CM_COLORCHANGED:
        // The editor takes the new colour, and the message still goes on to FramingMessage below.
        if (InplaceEditor() != nullptr)
            InplaceEditor()->SetColor(Color());
        break;
    default:
        break;
    }
    FramingMessage(message, [&] { TStringGrid::WndProc(message); });
}

void TFrStringGrid::Loaded() {
    TStringGrid::Loaded();
    FramingLoaded();
}

void TFrStringGrid::Notification(TComponent* component, TOperation operation) {
    TStringGrid::Notification(component, operation);
    FramingNotification(component, operation);
}
