/*
 * Shows "page of pages" text in an annotation, formatted from the chart's current page and page
 * count, with two triangular buttons inside the box that turn the page. CalcShapeBounds widens a
 * self-sizing box for the buttons and GetTextOffset shifts the text away from them. PreviousButton
 * and NextButton compute the triangles from ShapeRect as last laid out, so GetBounds is called
 * before any hit test. DrawButton shifts them by the panel's bounds, and presses on them go to the
 * chart's Pages.
 */
#include "chart/tools/PageNumTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/axispanel/ChartPage.h"
#include "chart/draw/ChartMessages.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/tools/PageButtonGradient.h"
#include "chart/tools/ToolTexts.h"
#include "chart/util/HitTests.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

namespace {

// Room the two buttons add to a box that sizes itself: each button's width and 4 pixels.
constexpr int kButtonGap = 4;

} // namespace

// Each owned pen and gradient repaints the tool when it changes; the format starts as the
// library's page text.
TPageNumTool::TPageNumTool(TComponent* owner)
    : TAnnotationTool(owner),
      buttonPen_(std::make_unique<TChartPen>([this](TObject*) { Repaint(); })),
      enabledButton_(std::make_unique<TEnabledButtonGradient>([this](TObject*) { Repaint(); })),
      disabledButton_(std::make_unique<TDisabledButtonGradient>([this](TObject*) { Repaint(); })),
      format_(ChartMsg(msgPageOfPages)) {}

TPageNumTool::~TPageNumTool() {
    buttonPen_.reset();
    disabledButton_.reset();
    enabledButton_.reset();
}

void TPageNumTool::DeclareProperties(TPropertyList& p) {
    using T = TPageNumTool;
    p.Add("ButtonPen", &T::ButtonPen, &T::SetButtonPen);
    p.Add("ButtonWidth", &T::ButtonWidth, &T::SetButtonWidth).Default(12);
    p.Add("DisabledButton", &T::DisabledButton, &T::SetDisabledButton);
    p.Add("EnabledButton", &T::EnabledButton, &T::SetEnabledButton);
    // The format is stored only when it differs from the library's page text, which FormatStored
    // checks.
    p.Add("Format", &T::Format, &T::SetFormat).NoDefaultValue().Stored(&T::FormatStored);
    p.Add("ShowButtons", &T::ShowButtons, &T::SetShowButtons).Default(true);
}

void TPageNumTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TPageNumTool*>(source)) {
        buttonWidth_ = other->buttonWidth_;
        buttonPen_->Assign(other->buttonPen_.get());
        enabledButton_->Assign(other->enabledButton_.get());
        disabledButton_->Assign(other->disabledButton_.get());
        format_ = other->format_;
        showButtons_ = other->showButtons_;
    }
    TAnnotationTool::Assign(source);
}

std::string TPageNumTool::ToolTitleText() const {
    return ToolText(ttPageNumTitle);
}

std::string TPageNumTool::ToolSummaryText() const {
    return ToolText(ttPageNumSummary);
}

void TPageNumTool::SetButtonPen(TChartPen* pen) {
    buttonPen_->Assign(pen);
}

void TPageNumTool::SetDisabledButton(TPlotGradient* gradient) {
    disabledButton_->Assign(gradient);
}

void TPageNumTool::SetEnabledButton(TPlotGradient* gradient) {
    enabledButton_->Assign(gradient);
}

void TPageNumTool::SetFormat(const std::string& format) {
    // An equal text returns without a repaint.
    if (format == format_)
        return;
    format_ = format;
    Repaint();
}

bool TPageNumTool::FormatStored() const {
    return format_ != ChartMsg(msgPageOfPages);
}

// ---- pages --------------------------------------------------------------------------------------

int TPageNumTool::CurrentPage() const {
    TCustomAxisPanel* chart = Chart();
    // Without a chart the tool reads page 1 of 1, so neither button is usable.
    return chart != nullptr ? chart->Pages()->Current() : 1;
}

int TPageNumTool::PageCount() const {
    TCustomAxisPanel* chart = Chart();
    return chart != nullptr ? chart->PageCount() : 1;
}

std::string TPageNumTool::GetText() const {
    const int current = CurrentPage(), count = PageCount();
    try {
        // With "Page %d of %d", page 2 and 5 pages, the text is "Page 2 of 5".
        return ::Format(format_, {current, count});
    } catch (const EConvertError&) {
        // A format that cannot take the two page numbers (another kind of placeholder, a third
        // argument) shows the library's page text rather than failing every painting.
        return ::Format(ChartMsg(msgPageOfPages), {current, count});
    }
}

// ---- layout -------------------------------------------------------------------------------------

bool TPageNumTool::ButtonsOnLeft() const {
    // A box at a custom position counts as left-anchored, like the two left positions.
    return Shape()->CustomPosition() || Position() == ppLeftTop || Position() == ppLeftBottom;
}

int TPageNumTool::GetTextOffset() {
    if (!showButtons_)
        return 0;
    // With the default width 12, left-justified text moves 16 pixels right and right-justified
    // text 16 pixels left; centred text stays.
    switch (TextAlignment()) {
    case taLeftJustify:
        return buttonWidth_ + kButtonGap;
    case taRightJustify:
        return -(buttonWidth_ + kButtonGap);
    default:
        return 0;
    }
}

TRect TPageNumTool::CalcShapeBounds(int& lines) {
    TRect box = TAnnotationTool::CalcShapeBounds(lines);
    if (Chart() == nullptr)
        return box;
    // The room is 2 * 12 + 2 * 4 = 32 pixels with the default width; a left-anchored box grows to
    // the right, any other grows to the left so its right edge stays.
    if (AutoSize() && showButtons_) {
        const int room = 2 * buttonWidth_ + 2 * kButtonGap;
        if (ButtonsOnLeft())
            box.Right += room;
        else
            box.Left -= room;
    }
    // ShapeRect is kept so that the button triangles follow the new box.
    Shape()->ShapeRect = box;
    return box;
}

TPointList TPageNumTool::PreviousButton() const {
    const TRect& r = Shape()->ShapeRect;
    // The triangle points left: for a box with Left 100, Top 10 and Bottom 30 and width 12, the
    // corners are (103,20), (115,14) and (115,26).
    const int x = r.Left + 3;
    return {{x, (r.Top + r.Bottom) / 2},
            {x + buttonWidth_, r.Top + 4},
            {x + buttonWidth_, r.Bottom - 4}};
}

TPointList TPageNumTool::NextButton() const {
    const TRect& r = Shape()->ShapeRect;
    // The mirror of the previous button, with its tip 4 pixels in from the right edge.
    const int x = r.Right - 4;
    return {{x, (r.Top + r.Bottom) / 2},
            {x - buttonWidth_, r.Top + 4},
            {x - buttonWidth_, r.Bottom - 4}};
}

// ---- drawing and mouse --------------------------------------------------------------------------

void TPageNumTool::DrawAnnotation() {
    TAnnotationTool::DrawAnnotation();
    if (!showButtons_)
        return;
    // The previous button is usable past the first page, the next one before the last.
    DrawButton(PreviousButton(), CurrentPage() > 1);
    DrawButton(NextButton(), CurrentPage() < PageCount());
}

void TPageNumTool::DrawButton(const TPointList& points, bool usable) {
    TCustomAxisPanel& chart = *Chart();
    TCanvas3D& canvas = *chart.DrawCanvas();
    // The buttons are laid out in the chart's own coordinates, like the box.
    const TRect& bounds = chart.PanelBounds();
    TPointList shifted = points;
    for (TPoint& p : shifted) {
        p.X += bounds.Left;
        p.Y += bounds.Top;
    }
    canvas.SelectPenColored(buttonPen_.get(), buttonPen_->Color());
    canvas.GradientPolygon(shifted, usable ? *enabledButton_ : *disabledButton_);
}

bool TPageNumTool::OnUsableButton(int x, int y) {
    // The bounds are refreshed first, so the triangles match the box as it is now.
    GetBounds();
    return (CurrentPage() > 1 && PointInsidePolygon({x, y}, PreviousButton())) ||
           (CurrentPage() < PageCount() && PointInsidePolygon({x, y}, NextButton()));
}

void TPageNumTool::ChartMouseEvent(int kind, TMouseButton button, TShiftState shift, int x, int y) {
    TCustomAxisPanel* chart = Chart();
    if (showButtons_ && chart != nullptr) {
        if (kind == kMouseDown && button == mbLeft) {
            GetBounds();
            const TPoint at{x, y};
            // A press on a button is the button's, whether or not the page can turn: it
            // neither clicks the annotation nor starts the chart's zoom or scroll.
            if (PointInsidePolygon(at, PreviousButton())) {
                chart->MouseCancelled = true;
                chart->Pages()->PreviousPage();
                return;
            }
            if (PointInsidePolygon(at, NextButton())) {
                chart->MouseCancelled = true;
                chart->Pages()->NextPage();
                return;
            }
        } else if (kind == kMouseMove) {
            // The hand appears only over a usable button; over an unusable one the move goes on to
            // the annotation.
            if (OnUsableButton(x, y)) {
                chart->SetChartCursor(crHandPoint);
                chart->MouseCancelled = true;
                return;
            }
        }
    }
    // Every other event, including presses outside the buttons and presses with other buttons, is
    // handled as a plain annotation.
    TAnnotationTool::ChartMouseEvent(kind, button, shift, x, y);
}
