/*
 * Holds the rectangle of a zoom or pan drag and the chart's zoom settings, with defaults that keep
 * unchanged values out of storage. Activate starts a drag at one point. Check puts the two corners
 * in order so that Rect gives a left-top and right-bottom corner whichever way the mouse went.
 * TPlotZoom registers its settings with the property list. It owns an optional pen and brush that
 * are made when first read and copied by value through Assign.
 */
#include "chart/panel/ZoomPanning.h"

#include <utility>

// Both corners start equal, so the drag begins as a zero-size rectangle.
void TZoomPanning::Activate(int x, int y) {
    X0 = X1 = x;
    Y0 = Y1 = y;
    Active = true;
}

// Each axis is swapped on its own: a drag from (50, 10) to (20, 40) becomes X0 20, X1 50, Y0 10,
// Y1 40.
void TZoomPanning::Check() {
    if (X0 > X1)
        std::swap(X0, X1);
    if (Y0 > Y1)
        std::swap(Y0, Y1);
}

// The white colour matches the Default declared for Color, so an untouched pen stores nothing. The
// handler is attached only after SetColor has run.
TPlotZoomPen::TPlotZoomPen(TNotifyEvent onChange) : TChartPen() {
    SetColor(clWhite);
    OnChange = std::move(onChange);
}

void TPlotZoomPen::DeclareProperties(TPropertyList& p) {
    p.Add("Color", &TPen::Color, &TPen::SetColor, TColorTypeInfo()).Default(clWhite);
}

// A clear style leaves the zoom rectangle unfilled, and both values match the declared defaults.
TPlotZoomBrush::TPlotZoomBrush(TNotifyEvent onChange) : TChartBrush() {
    SetColor(clWhite);
    SetStyle(bsClear);
    OnChange = std::move(onChange);
}

void TPlotZoomBrush::DeclareProperties(TPropertyList& p) {
    p.Add("Color", &TBrush::Color, &TBrush::SetColor, TColorTypeInfo()).Default(clWhite);
    p.Add("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsClear);
}

TPlotZoom::TPlotZoom() = default;

TPlotZoom::~TPlotZoom() = default;

// Each Default matches the field's initial value, so untouched settings are not stored. Animated
// instead asks AnimatedStored, because its default is whatever SetDefaultAnimated last set.
void TPlotZoom::DeclareProperties(TPropertyList& p) {
    p.Add("Allow", &TPlotZoom::Allow).Default(true);
    p.Add("Animated", &TPlotZoom::Animated).Stored(&TPlotZoom::AnimatedStored);
    p.Add("AnimatedSteps", &TPlotZoom::AnimatedSteps).Default(8);
    p.Add("Brush", &TPlotZoom::Brush, &TPlotZoom::SetBrush);
    p.Add("Direction", &TPlotZoom::Direction).Default(tzdBoth);
    p.Add("KeyShift", &TPlotZoom::KeyShift).Default(TShiftState{});
    p.Add("MinimumPixels", &TPlotZoom::MinimumPixels).Default(16);
    p.Add("MouseButton", &TPlotZoom::MouseButton).Default(mbLeft);
    p.Add("Pen", &TPlotZoom::Pen, &TPlotZoom::SetPen);
    p.Add("UpLeftZooms", &TPlotZoom::UpLeftZooms).Default(false);
}

// A source that is not a TPlotZoom goes to TZoomPanning's Assign. The pen and brush go through
// SetPen and SetBrush, so a source without one passes null and frees this object's own.
void TPlotZoom::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TPlotZoom*>(source);
    if (other == nullptr) {
        TZoomPanning::Assign(source);
        return;
    }
    Allow = other->Allow;
    Animated = other->Animated;
    AnimatedSteps = other->AnimatedSteps;
    SetBrush(other->brush_.get());
    Direction = other->Direction;
    KeyShift = other->KeyShift;
    MouseButton = other->MouseButton;
    SetPen(other->pen_.get());
}

// Reading creates the pen, so HasPen is the way to test for one without making it.
TPlotZoomPen* TPlotZoom::Pen() {
    if (!pen_)
        pen_ = std::make_unique<TPlotZoomPen>();
    return pen_.get();
}

// Null frees the pen, and passing the owned pen does nothing. Any other pen's settings are copied
// into this object's pen, which is created if needed. The caller keeps the argument.
void TPlotZoom::SetPen(TPlotZoomPen* pen) {
    if (pen == nullptr)
        pen_.reset();
    else if (pen != pen_.get())
        Pen()->Assign(pen);
}

TPlotZoomBrush* TPlotZoom::Brush() {
    if (!brush_)
        brush_ = std::make_unique<TPlotZoomBrush>();
    return brush_.get();
}

// Same rules as SetPen: null frees, the owned brush is ignored, and any other brush is copied in.
void TPlotZoom::SetBrush(TPlotZoomBrush* brush) {
    if (brush == nullptr)
        brush_.reset();
    else if (brush != brush_.get())
        Brush()->Assign(brush);
}
