/*
 * Shows a short line drawn with the linked chart pen as a button's symbol, and opens the pen
 * dialog on click. Click goes through RunButtonDialog, which makes the dialog when none is held,
 * shows it modally and frees it afterwards, then repaints and raises the button's click after OK.
 * DrawSymbol selects the pen into the canvas while TSampleWidth caps its width at MaxSampleWidth
 * for the duration of the drawing.
 */
#include "chart/editors/ButtonPen.h"

#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/editors/ButtonDialog.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/PenDialog.h"

#include <utility>

namespace {

constexpr int MaxSampleWidth = 6;

// Draws the sample at most MaxSampleWidth wide without telling the pen's owner: the pen's width
// and change notification are put back whatever happens while drawing.
class TSampleWidth {
public:
    // Pens up to MaxSampleWidth are left alone. For a wider pen OnChange is detached before the
    // width changes, so the owner is not told; for example width 10 draws at 6 and goes back to
    // 10.
    explicit TSampleWidth(TChartPen& pen) : pen_(pen), width_(pen.Width()) {
        if (width_ <= MaxSampleWidth)
            return;
        onChange_ = std::exchange(pen_.OnChange, nullptr);
        pen_.SetWidth(MaxSampleWidth);
        narrowed_ = true;
    }
    ~TSampleWidth() {
        if (!narrowed_)
            return;
        // The width is restored before OnChange is reattached, so the restoring step is not
        // reported either.
        pen_.SetWidth(width_);
        pen_.OnChange = std::move(onChange_);
    }
    TSampleWidth(const TSampleWidth&) = delete;
    TSampleWidth& operator=(const TSampleWidth&) = delete;

private:
    TChartPen& pen_;
    int width_;
    TNotifyEvent onChange_;
    bool narrowed_ = false;
};

} // namespace

TButtonPen::TButtonPen(TComponent* owner) : TPlotButton(owner) {}

void TButtonPen::LinkPen(TChartPen* pen) {
    // An empty property name links the pen object itself rather than one of its properties.
    BindProperty(pen, "");
    Invalidate();
}

TChartPen* TButtonPen::LinkedPen() const {
    return dynamic_cast<TChartPen*>(LinkedObject());
}

void TButtonPen::Click() {
    TChartPen* pen = LinkedPen();
    // Without a linked pen the button acts as a plain button.
    if (pen == nullptr) {
        TPlotButton::Click();
        return;
    }
    // The button's own click still finds the dialog in Dialog().
    RunButtonDialog<TPenDialog>(
        dialog_, savedOnDestroy_,
        [this, pen] {
            TPenDialog* dialog = CreateEditorDialog<TPenDialog>(this);
            dialog->Pen = pen;
            return dialog;
        },
        [this] {
            Repaint();
            TPlotButton::Click();
        });
}

void TButtonPen::DrawSymbol(TPlotCanvas3D& canvas) {
    TChartPen* pen = LinkedPen();
    if (!Enabled() || pen == nullptr)
        return;
    // sample lives until the function returns, so the width is restored on both return paths,
    // including the one for an invisible pen.
    TSampleWidth sample(*pen);
    canvas.Brush()->SetStyle(bsClear);
    canvas.SelectPen(pen);
    if (!pen->Visible())
        return;
    // An 11-pixel line at mid-height near the right edge; for a button 80 wide it runs from 63 to
    // 74.
    const int y = Height() / 2;
    canvas.MoveTo(Width() - 17, y);
    canvas.LineTo(Width() - 6, y);
}
