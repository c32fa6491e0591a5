/*
 * A windowless gap between tool-bar controls that draws nothing at run time unless grooved, so its
 * parent shows through. At design time an ungrooved spacer draws a dotted outline. A grooved one
 * draws the theme's tool-bar separator when theme services are on, and otherwise a shadow line and
 * a highlight line across its middle. The groove runs along the longer side. Changing Orientation
 * swaps width and height, except while the control is being loaded.
 */
#include "controls/toolbar/FrSpacer.h"

#include "controls/paint/FrThemeElements.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Themes.h"

TFrSpacer::TFrSpacer(TComponent* owner) : TGraphicControl(owner) {
    // Without csOpaque the parent paints the area first, so the parts this control leaves undrawn
    // show what lies behind it.
    SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    SetBounds(Left(), Top(), 8, 25);
}

void TFrSpacer::DeclareProperties(TPropertyList& p) {
    using C = TFrSpacer;
    p.Add("Grooved", &C::Grooved, &C::SetGrooved).Default(false);
    p.Add("Orientation", &C::Orientation, &C::SetOrientation).Default(orHorizontal);
    p.AddFn<C>(
         "Width", [](C* c) { return c->Width(); }, [](C* c, int v) { c->SetWidth(v); })
        .Default(8);
    p.AddFn<C>(
         "Height", [](C* c) { return c->Height(); }, [](C* c, int v) { c->SetHeight(v); })
        .Default(25);
}

void TFrSpacer::SetGrooved(bool v) {
    if (v == grooved_)
        return;
    grooved_ = v;
    Invalidate();
}

void TFrSpacer::SetOrientation(TOrientation v) {
    if (v == orientation_)
        return;
    orientation_ = v;
    if (InLoading())
        return;
    // An 8×25 spacer becomes 25×8. While loading, the stored Width and Height already match the
    // stored orientation, so swapping them there would undo them.
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TFrSpacer::Paint() {
    TCanvas* canvas = Canvas();
    const int l = 0, t = 0, r = Width(), b = Height();
    if (!grooved_) {
        // The gap shows what lies behind it; while designing, a dotted outline shows the gap.
        if (ComponentState().Contains(csDesigning)) {
            canvas->Pen()->SetColor(clBlack);
            canvas->Pen()->SetStyle(psDot);
            canvas->Pen()->SetWidth(1);
            canvas->Brush()->SetStyle(bsClear);
            canvas->Rectangle(Rect(l, t, r, b));
        }
        return;
    }
    if (ThemeServicesEnabled()) {
        // The theme's separator; the one for columns when the spacer lies across.
        PaintThemedToolbarSeparator(canvas, Rect(l, t, r, b), r - l > b - t);
        return;
    }
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    // The groove follows the shape and not orientation_. In a 25×8 spacer, y = 0 + 8/2 - 1 = 3, so
    // the shadow is drawn on row 3 and the highlight on row 4.
    if (r - l > b - t) {
        const int y = t + (b - t) / 2 - 1;
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(l + 1, y);
        canvas->LineTo(r, y);
        canvas->Pen()->SetColor(clBtnHighlight);
        canvas->MoveTo(l + 1, y + 1);
        canvas->LineTo(r, y + 1);
    } else {
        const int x = l + (r - l) / 2 - 1;
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(x, t + 1);
        canvas->LineTo(x, b);
        canvas->Pen()->SetColor(clBtnHighlight);
        canvas->MoveTo(x + 1, t + 1);
        canvas->LineTo(x + 1, b);
    }
}
