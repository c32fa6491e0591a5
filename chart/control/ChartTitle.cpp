// The chart's titles: layout, drawing and the strip each takes from the plot rectangle.

#include "chart/control/ChartTitle.h"

#include "chart/control/TitleText.h"
#include "chart/panel/PlotPanel.h"

#include <algorithm>

// Titles start transparent with a blue font. Editing the text lines calls Changed() through the
// list's OnChange.
TChartTitle::TChartTitle(TCustomPlotPanel* parent)
    : TPlotCustomShapePosition(parent), text_(std::make_unique<TStringList>()) {
    defaultTransparent_ = true;
    SetTransparent(true);
    Font()->SetColor(clBlue);
    Font()->SetDefaultColor(clBlue);
    text_->OnChange = [this](TObject*) { Changed(); };
}

TChartTitle::~TChartTitle() = default;

void TChartTitle::DeclareProperties(TPropertyList& p) {
    using S = TChartTitle;
    p.Add("AdjustFrame", &S::AdjustFrame, &S::SetAdjustFrame).Default(true);
    p.Add("Alignment", &S::Alignment, &S::SetAlignment).Default(taCenter);
    p.Add("Text", &S::Text, &S::SetText).Stored(&S::TextStored);
    p.Add("VertMargin", &S::VertMargin, &S::SetVertMargin).Default(5);
}

// The lines go through SetTitleLines into the title's own list; the list object itself is kept.
void TChartTitle::SetText(TStrings* text) {
    SetTitleLines(*text_, text);
}

// Fields are copied without their setters, except the text. A source that is not a title reaches
// only the base Assign.
void TChartTitle::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TChartTitle*>(source)) {
        adjustFrame_ = other->adjustFrame_;
        alignment_ = other->alignment_;
        SetText(other->text_.get());
        vertMargin_ = other->vertMargin_;
    }
    TPlotCustomShapePosition::Assign(source);
}

// A bevel wins over the pen. The pen counts only when visible and not clDefault. Example: no bevel
// and a visible 2-pixel coloured pen give 2.
int TChartTitle::FrameWidth() const {
    if (Bevel() != bvNone)
        return BevelWidth();
    if (Pen()->Visible() && Pen()->Color() != clDefault)
        return Pen()->Width();
    return 0;
}

// Edges count as inside; a hidden title is never clicked.
bool TChartTitle::Clicked(int x, int y) const {
    return Visible() && x >= ShapeRect.Left && x <= ShapeRect.Right && y >= ShapeRect.Top &&
           y <= ShapeRect.Bottom;
}

// Nothing is drawn when the title is hidden, has no lines or has no panel. A placed-automatically
// title starts from the plot rectangle, which titles drawn earlier have already shrunk.
void TChartTitle::Draw() {
    TCustomPlotPanel* panel = Parent();
    if (!Visible() || text_->Count() == 0 || panel == nullptr)
        return;
    TCanvas3D& canvas = *panel->DrawCanvas();
    const int lines = text_->Count();
    const int frame = FrameWidth();
    if (!CustomPosition()) {
        ShapeRect = panel->PlotRect();
        if (onTop_)
            ShapeRect.Top += frame;
    }
    canvas.SelectFont(Font());
    canvas.SetTextAlignment(TA_LEFT);
    const int lineHeight = canvas.CharHeight();
    // Example: 2 lines of height 14 on top, plot top 30, frame 1. The top becomes 31 and the
    // bottom 59; inflating by the frame gives 30..60. A custom title keeps its top and only gets
    // its height.
    if (onTop_ || CustomPosition())
        ShapeRect.Bottom = ShapeRect.Top + lines * lineHeight;
    else
        ShapeRect.Top = ShapeRect.Bottom - lines * lineHeight;
    if (!CustomPosition())
        InflateRect(ShapeRect, frame, frame);
    // The width of "W" serves as padding, half of it on each side of the text.
    const int charWidth = canvas.MeasureTextWidth("W");
    if (adjustFrame_)
        FitWidth(canvas, frame, charWidth);
    DrawShape();
    DrawLines(canvas, frame, lineHeight, charWidth);
    if (!CustomPosition())
        TakeStrip(frame, lineHeight);
}

// width = charWidth + frame + widest line. Left and right alignment keep the aligned edge. A
// centred custom title is first sized from its left edge and then re-centred on that box, so its
// left edge moves by about half the extra width.
void TChartTitle::FitWidth(TPlotCanvas& canvas, int frame, int charWidth) {
    int widest = 0;
    for (int i = 0; i < text_->Count(); ++i)
        widest = std::max(widest, canvas.MeasureTextWidth(text_->Get(i)));
    const int width = charWidth + frame + widest;
    switch (alignment_) {
    case taLeftJustify:
        ShapeRect.Right = ShapeRect.Left + width;
        break;
    case taRightJustify:
        ShapeRect.Left = ShapeRect.Right - width;
        break;
    case taCenter: {
        if (CustomPosition())
            ShapeRect.Right = ShapeRect.Left + width;
        const int centre = (ShapeRect.Left + ShapeRect.Right) / 2;
        // Integer halving: a width of 101 leaves the centred rectangle 100 wide.
        ShapeRect.Left = centre - width / 2;
        ShapeRect.Right = centre + width / 2;
        break;
    }
    }
}

void TChartTitle::DrawLines(TPlotCanvas& canvas, int frame, int lineHeight, int charWidth) {
    // Text over a solid brush would fill its cell.
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(cbmTransparent);
    canvas.SetTextAlignment(TA_LEFT);
    const int lines = text_->Count();
    // Tagged text is drawn in one call at one y from the left padding, whatever the alignment.
    if (TextFormat() == ttfHtml) {
        const int y = onTop_ ? ShapeRect.Top + frame : ShapeRect.Bottom - lineHeight - frame;
        canvas.TextOutTagged(ShapeRect.Left + charWidth / 2, y, text_->Text(), true);
        return;
    }
    for (int i = 0; i < lines; ++i) {
        const std::string line = text_->Get(i);
        const int y = onTop_
                          ? ShapeRect.Top + frame + i * lineHeight
                          : ShapeRect.Bottom - lineHeight - (frame + (lines - 1 - i) * lineHeight);
        int x = ShapeRect.Left + charWidth / 2;
        if (alignment_ == taRightJustify)
            x = ShapeRect.Right - canvas.MeasureTextWidth(line) - charWidth / 2;
        else if (alignment_ == taCenter)
            x = (ShapeRect.Left + ShapeRect.Right) / 2 - canvas.MeasureTextWidth(line) / 2;
        canvas.TextOut(x, y, line);
    }
}

// The gap is VertMargin plus the frame, plus the shadow's vertical size for an opaque title with a
// shadow.
void TChartTitle::TakeStrip(int frame, int lineHeight) {
    TCustomPlotPanel* panel = Parent();
    int gap = vertMargin_ + frame;
    if (!Transparent() && ShadowVisible())
        gap += Shadow()->VertSize();
    // A fixed plot rectangle is left as it is.
    if (panel->FixedPlotRect())
        return;
    TRect plot = panel->PlotRect();
    if (onTop_)
        plot.Top = ShapeRect.Bottom + gap;
    else
        plot.Bottom = ShapeRect.Bottom - gap - text_->Count() * lineHeight;
    panel->SetPlotRect(plot);
    // The rectangle is marked unfixed after setting it, then the plot size is recalculated from
    // it.
    panel->SetFixedPlotRect(false);
    panel->RecalcPlotSize();
}

TChartFootTitle::TChartFootTitle(TCustomPlotPanel* parent) : TChartTitle(parent) {
    // A foot title lays out from the plot's bottom upward, in red italics.
    onTop_ = false;
    Font()->SetColor(clRed);
    Font()->SetDefaultColor(clRed);
    Font()->SetStyle(TFontStyles{fsItalic});
    Font()->SetDefaultStyle(TFontStyles{fsItalic});
}
