// The legend title's size, placement and lines.

#include "chart/control/LegendTitle.h"

#include "chart/control/TitleText.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/draw/Shadow.h"

#include <algorithm>

// A new title is transparent, and defaultTransparent_ records that as its default. Its font is
// bold, both as the current and the default style. Its shadow defaults to silver with size 2.
// Edits to the text list reach Changed().
TLegendTitle::TLegendTitle(TCustomPlotPanel* parent)
    : TPlotShape(parent), text_(std::make_unique<TStringList>()) {
    defaultTransparent_ = true;
    SetTransparent(true);
    Font()->SetStyle(TFontStyles{fsBold});
    Font()->SetDefaultStyle(TFontStyles{fsBold});
    Shadow()->SetDefaults(static_cast<TColor>(0xC0C0C0), 2);
    text_->OnChange = [this](TObject*) { Changed(); };
}

TLegendTitle::~TLegendTitle() = default;

void TLegendTitle::DeclareProperties(TPropertyList& p) {
    using S = TLegendTitle;
    // Text is written only when TextStored answers true.
    p.Add("Text", &S::Text, &S::SetText).Stored(&S::TextStored);
    p.Add("TextAlignment", &S::TextAlignment, &S::SetTextAlignment).Default(taLeftJustify);
    p.Add("TextFormat", &S::TextFormat, &S::SetTextFormat).Default(ttfNormal);
}

// The given lines are copied into the owned list through SetTitleLines.
void TLegendTitle::SetText(TStrings* text) {
    SetTitleLines(*text_, text);
}

// Text and alignment are copied only from another title, but the shape part is always passed to
// TPlotShape::Assign.
void TLegendTitle::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TLegendTitle*>(source)) {
        text_->Assign(*other->text_);
        textAlignment_ = other->textAlignment_;
    }
    TPlotShape::Assign(source);
}

// A hidden pen adds no frame.
int TLegendTitle::FrameWidth() const {
    return Pen()->Visible() ? Pen()->Width() : 0;
}

// Example: 3 lines at a character height of 13 give 39. If the title is opaque with a pen of width
// 1, that becomes 39 + 2 + 2 = 43. An empty list that is transparent gives 0.
int TLegendTitle::TitleHeight(TCanvas3D& canvas) {
    canvas.SelectFont(Font());
    int height = canvas.CharHeight() * text_->Count();
    if (!Transparent())
        height += 2 + 2 * FrameWidth();
    return height;
}

int TLegendTitle::TitleWidth(TCanvas3D& canvas) {
    canvas.SelectFont(Font());
    int widest = 0;
    for (int i = 0; i < text_->Count(); ++i)
        widest = std::max(widest, canvas.MeasureTextWidth(text_->Get(i)));
    int width = widest + canvas.MeasureTextWidth("W");
    if (!Transparent()) {
        width += 2 * FrameWidth();
        if (ShadowVisible())
            width += Shadow()->HorizSize();
    }
    return width;
}

// The title box is inset 2 pixels from the legend's left, top and right, and is as tall as
// TitleHeight.
void TLegendTitle::DrawIn(TCanvas3D& canvas, const TRect& legend) {
    const int height = TitleHeight(canvas);
    ShapeRect = TRect{legend.Left + 2, legend.Top + 2, legend.Right - 2, legend.Top + 2 + height};
    if (!Transparent() && ShadowVisible()) {
        const int h = Shadow()->HorizSize();
        // A horizontal size below 1 moves the left edge inward by its magnitude. For example, -3
        // gives Left + 3. Otherwise the right edge moves in by the size, so the shadow stays
        // inside the legend.
        if (h < 1)
            ShapeRect.Left -= h;
        else
            ShapeRect.Right -= h;
        if (Shadow()->VertSize() < 0)
            ShapeRect.Top -= Shadow()->VertSize();
    }
    DrawShape();
    // The font is selected again because DrawShape may change the canvas font.
    canvas.SelectFont(Font());
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(cbmTransparent);
    canvas.SetTextAlignment(TA_LEFT);
    const int lineHeight = canvas.CharHeight();
    const int w = canvas.MeasureTextWidth("W");
    if (TextFormat() == ttfHtml) {
        // Tagged text lays out its own lines.
        canvas.TextOutTagged(ShapeRect.Left + w / 2, ShapeRect.Top + 1, text_->Text(), true);
        return;
    }
    // Each line sits one pixel below the top, stepped by the character height. It starts half a W
    // in from the left, ends half a W in from the right, or is centred on the box's midpoint.
    for (int i = 0; i < text_->Count(); ++i) {
        const std::string line = text_->Get(i);
        int x = ShapeRect.Left + w / 2;
        if (textAlignment_ == taRightJustify)
            x = ShapeRect.Right - canvas.MeasureTextWidth(line) - w / 2;
        else if (textAlignment_ == taCenter)
            x = (ShapeRect.Left + ShapeRect.Right) / 2 - canvas.MeasureTextWidth(line) / 2;
        canvas.TextOut(x, ShapeRect.Top + 1 + i * lineHeight, line);
    }
}
