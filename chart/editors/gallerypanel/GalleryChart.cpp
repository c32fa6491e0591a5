/*
 * Implements the gallery's sample chart and the list that holds a panel's samples. The constructor
 * gives the chart its gallery look and routes OnAfterDraw to AfterDraw. AfterDraw redraws
 * supersampled when Smooth is on, then draws the drop-down arrow. The mouse handlers record the
 * last position, which the panel checks against ArrowHotSpot on a click to open the sub-gallery;
 * mouse enter and leave draw and erase a hover frame. The drawingSmooth_ flag is set only inside
 * TSmoothScope; while it is set, AfterDraw neither starts another smooth pass nor draws the arrow.
 */
#include "chart/editors/gallerypanel/GalleryChart.h"

#include "chart/draw/PlotCanvas3D.h"
#include "chart/editors/gallerypanel/GalleryPanel.h"
#include "chart/imaging/Resample.h"
#include "platform/forms/Messages.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

#include <algorithm>

namespace {

// The gallery look of an axis, which a description of the chart is stored against.
void GalleryAxis(TChartAxis* axis) {
    axis->SetDefaultLabelStyle(talValue);
    axis->Grid()->SetDefaultSmallDots(true);
    axis->Grid()->SetDefaultSmallSpace(3);
    TPlotFont* font = axis->LabelsFont();
    font->SetSize(7);
    font->SetDefaultSize(7);
    font->SetColor(clGray);
    font->SetDefaultColor(clGray);
}

void GalleryWall(TChartWall* wall) {
    wall->SetColor(clWhite);
    wall->SetSize(4);
    wall->Pen()->SetColor(clGray);
    wall->Gradient()->SetVisible(true);
    wall->Gradient()->SetStartColor(clGray);
    wall->Gradient()->SetEndColor(clSilver);
}

// Puts back what the supersampled drawing changes, also when the drawing raises: the title's
// visibility and rectangle (then the title drawn once at that place), the margins, the flag.
class TSmoothScope {
public:
    TSmoothScope(TGalleryChart& chart, bool& flag)
        : chart_(chart), flag_(flag), titleRect_(chart.Title()->ShapeRect),
          titleVisible_(chart.Title()->Visible()) {
        // Set in the constructor and cleared last in the destructor, so the flag spans the whole
        // supersampled drawing.
        flag_ = true;
    }
    ~TSmoothScope() {
        TChartTitle* title = chart_.Title();
        title->SetVisible(titleVisible_);
        title->ShapeRect = titleRect_;
        // A failing title draw is swallowed, since the destructor may run while another exception
        // is already leaving.
        try {
            // The title keeps its full-size font: drawn on top at the place it had.
            title->SetCustomPosition(true);
            title->Draw();
        } catch (...) {
        }
        // Custom position is turned off again and the rectangle restored once more, so later
        // layouts place the title as usual.
        title->SetCustomPosition(false);
        title->ShapeRect = titleRect_;
        chart_.ResetMargins();
        flag_ = false;
    }
    TSmoothScope(const TSmoothScope&) = delete;
    TSmoothScope& operator=(const TSmoothScope&) = delete;

private:
    TGalleryChart& chart_;
    bool& flag_;
    TRect titleRect_;
    bool titleVisible_;
};

} // namespace

TGalleryChart::TGalleryChart(TComponent* owner) : TCustomChart(owner) {
    Legend()->SetVisible(false);
    GalleryAxis(LeftAxis());
    GalleryAxis(BottomAxis());
    Title()->Font()->SetColor(clNavy);
    Zoom()->SetDefaultAnimated(true);
    TView3DOptions* view = View3DOptions();
    view->SetDefaultLook(false, 55, 90);
    const TChartGalleryPanel* panel = Panel();
    // A panel with focus rotation turns each sample to 335 degrees, the same angle the panel's
    // plain look gives unselected samples.
    if (panel != nullptr && panel->FocusRotation()) {
        view->SetRotation(335);
        view->SetElevation(350);
    }
    SetChart3DPercent(100);
    SetClipPoints(false);
    Frame()->SetVisible(false);
    SetBevelWidth(2);
    SetBevelOuter(bvNone);
    GalleryWall(LeftWall());
    GalleryWall(BottomWall());
    // Every drawing of the chart ends in AfterDraw.
    OnAfterDraw = [this](TObject*) { AfterDraw(); };
    // The margins follow the 3D state the look has just set.
    ResetMargins();
}

void TGalleryChart::DeclareProperties(TPropertyList& p) {
    // Stored against the gallery look the constructor gives (margins as in 3D).
    p.Redeclare("BevelOuter").Default(bvNone);
    p.Redeclare("BevelWidth").Default(2);
    p.Redeclare("Chart3DPercent").Default(100);
    p.Redeclare("ClipPoints").Default(false);
    p.Redeclare("MarginLeft").Default(kMargin3D);
    p.Redeclare("MarginRight").Default(kMargin3D);
}

TChartGalleryPanel* TGalleryChart::Panel() const {
    return dynamic_cast<TChartGalleryPanel*>(Owner());
}

void TGalleryChart::SetSmooth(bool on) {
    // Repaints only on a real change.
    if (on == smooth_)
        return;
    smooth_ = on;
    Invalidate();
}

void TGalleryChart::ResetMargins() {
    const int margin = View3D() ? kMargin3D : kMargin2D;
    // Sides 0 to 3 all get the same margin.
    for (int side = 0; side < 4; ++side)
        SetMargin(side, margin);
}

// ---- the arrow ----------------------------------------------------------------------------------

TRect TGalleryChart::ArrowHotSpot() const {
    // The spot runs 12 pixels right and up from the arrow's first corner moved down 8: with
    // corners (4, 92), (11, 92), (7, 96) it is {4, 88, 16, 100}.
    TPoint p[3];
    ArrowPoints(p);
    const int x = p[0].X, y = p[0].Y + 8;
    return {x, y - 12, x + 12, y};
}

void TGalleryChart::ArrowPoints(TPoint (&points)[3]) const {
    const bool border = Border()->Visible();
    // The arrow stands clear of the border and the shadow: a border 2 wide and a shadow of 3 put
    // its top 13 pixels above the bottom edge, with x at 6.
    int a = border ? Border()->Width() : 0;
    if (Shadow()->Size() > 0)
        a += Shadow()->Size();
    int x = 4 + (border ? Border()->Width() : 0);
    if (smooth_) {
        // Both offsets are halved in Smooth mode: 6 and 5 become 3 and 2.
        x /= 2;
        a /= 2;
    }
    const int y = Height() - a;
    points[0] = {x, y - 8};
    points[1] = {x + 7, y - 8};
    points[2] = {x + 3, y - 4};
}

void TGalleryChart::DrawArrow() {
    TPoint p[3];
    ArrowPoints(p);
    TCanvas3D* canvas = DrawCanvas();
    // NotXor with a clear pen inverts a black-filled triangle; the pen is set back to copy and
    // solid afterwards.
    canvas->Pen()->SetMode(pmNotXor);
    canvas->Pen()->SetStyle(psClear);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBlack);
    canvas->Polygon({p[0], p[1], p[2]});
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetStyle(psSolid);
    arrowDrawn_ = true;
}

// ---- drawing ------------------------------------------------------------------------------------

void TGalleryChart::AfterDraw() {
    // Cleared at the start of each drawing, so ArrowDrawn reports the latest one.
    arrowDrawn_ = false;
    // Smooth redraws once per drawing; while drawingSmooth_ is set, this method goes no further,
    // so there is no second pass and no arrow.
    if (smooth_ && !drawingSmooth_)
        SmoothRedraw();
    if (drawingSmooth_)
        return;
    const TChartGalleryPanel* panel = Panel();
    // The arrow needs the visible gradient that the panel's selected look turns on, and a panel
    // that offers sub-galleries.
    if (HasGradient() && Gradient()->Visible() && panel != nullptr && panel->DisplaySub())
        DrawArrow();
}

void TGalleryChart::SmoothRedraw() {
    if (Width() < 2 || Height() < 2)
        return;
    TCanvas3D* dc = DrawCanvas();
    // The canvas and the rectangle this drawing goes to (the back buffer, or another canvas).
    TCanvas* target = dc->Canvas();
    const TRect bounds = PanelBounds();
    // At least 2 in each direction, even for a degenerate panel rectangle.
    const int w = std::max(2, bounds.Width()), h = std::max(2, bounds.Height());
    // From here until the method returns, the title, margins and flag are changed; the scope then
    // restores them and draws the full-size title over the result.
    TSmoothScope scope(*this, drawingSmooth_);
    LeftAxis()->SetLabels(true);
    BottomAxis()->SetLabels(true);
    // The title is hidden during the doubled drawing; the scope draws it at full size afterwards,
    // so its font is not scaled down with the rest.
    Title()->SetVisible(false);
    SetMargin(1, 30);
    // A bitmap twice the size each way: bounds of 120 by 90 give 240 by 180.
    std::unique_ptr<TBitmap> doubled = CreateBitmapImage(Color(), {0, 0, 2 * w, 2 * h}, pf24bit);
    dc->BeginDrawing(target, View3DOptions(), View3D(), bounds);
    TBitmap small(w, h);
    // Scaled back down to w by h with fast quality, then drawn over the chart's bounds.
    ResampleBitmap(*doubled, small, rqFast);
    target->Draw(bounds.Left, bounds.Top, &small);
}

// ---- the mouse ----------------------------------------------------------------------------------

void TGalleryChart::DrawHoverFrame(bool visible) {
    // When shown, the top and left edges are white and the right and bottom grey; when hidden,
    // both use the chart's colour, which paints the frame out.
    const TColor light = visible ? clWhite : Color();
    const TColor dark = visible ? clGray : Color();
    // Right and Bottom are the last pixel inside the client area.
    const TRect r{0, 0, ClientWidth() - 1, ClientHeight() - 1};
    DrawOverBuffer({0, 0, ClientWidth(), ClientHeight()}, [&](TCanvas3D& dc) {
        dc.Pen()->SetMode(pmCopy);
        dc.Pen()->SetStyle(psSolid);
        dc.Pen()->SetWidth(1);
        dc.Pen()->SetColor(light);
        dc.MoveTo(r.Left, r.Bottom);
        dc.LineTo(r.Left, r.Top);
        dc.LineTo(r.Right, r.Top);
        dc.Pen()->SetColor(dark);
        dc.LineTo(r.Right, r.Bottom);
        dc.LineTo(r.Left, r.Bottom);
    });
}

void TGalleryChart::WndProc(TMessage& message) {
    TCustomChart::WndProc(message);
    if (message.Msg == CM_MOUSEENTER) {
        // A disabled sample (no-drop cursor) gets no frame.
        if (Cursor() != crNoDrop)
            DrawHoverFrame(true);
    } else if (message.Msg == CM_MOUSELEAVE) {
        mousePos_ = {-1, -1};
        DrawHoverFrame(false);
    }
}

void TGalleryChart::MouseMove(TShiftState shift, int x, int y) {
    // Recorded before the base handler runs, so any handler it triggers reads this position.
    mousePos_ = {x, y};
    TCustomChart::MouseMove(shift, x, y);
}

void TGalleryChart::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Recorded before the base handler runs, so the click handlers that select the chart and test
    // the arrow's spot read this position.
    mousePos_ = {x, y};
    TCustomChart::MouseDown(button, shift, x, y);
}

// ---- TChartList ---------------------------------------------------------------------------------

int TChartList::IndexOf(const TGalleryChart* chart) const {
    // -1 when the chart is not in the list.
    const auto it = std::find(charts_.begin(), charts_.end(), chart);
    return it == charts_.end() ? -1 : static_cast<int>(it - charts_.begin());
}

void TChartList::Remove(TGalleryChart* chart) {
    // Removes every occurrence of the chart.
    charts_.erase(std::remove(charts_.begin(), charts_.end(), chart), charts_.end());
}

void TChartList::Clear() {
    // The list is swapped out first, so it is already empty while each chart is freed.
    std::vector<TGalleryChart*> charts;
    charts.swap(charts_);
    for (TGalleryChart* chart : charts)
        chart->Free();
}
