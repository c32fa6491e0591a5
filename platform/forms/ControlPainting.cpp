// Painting windowed, custom and graphic controls through a back buffer and canvases.

#include "platform/forms/Controls.h"

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/WidgetBridge.h"
#include "platform/graphics/GraphicsQt_p.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

// ---- painting -----------------------------------------------------------------------------------

void TWinControl::PaintWindow(TCanvas*) {}

// Graphic children are painted in the order of controls_, so a later one covers an earlier one.
// Windowed children are skipped, and so are those hidden while designing. The canvas is flushed
// first, because each child then draws on the same image through a canvas of its own.
void TWinControl::PaintControls(TCanvas* canvas, QImage& surface, TPoint origin) {
    canvas->Flush();
    TRect client = Rect(0, 0, ClientWidth(), ClientHeight());
    for (TControl* c : controls_) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (g == nullptr || !g->Visible() || g->HiddenWhileDesigning())
            continue;
        TRect clip;
        // Bounds and the client rectangle are both in this control's client coordinates, so a
        // child wholly outside the client area is not painted.
        if (!IntersectRect(clip, g->BoundsRect(), client))
            continue;
        // The clip moves into the child's own coordinates. A child at (10, 5) sized 50 x 20, in a
        // client 40 wide, gives the intersection (10, 5, 40, 25); offset, that is (0, 0, 30, 20),
        // so only its left 30 pixels are painted.
        OffsetRect(clip, -g->Left(), -g->Top());
        // The child's top-left pixel in the image is the client origin plus the child's position.
        g->PaintOn(surface, {origin.X + g->Left(), origin.Y + g->Top()}, clip);
    }
}

// There are two paths. A widget that draws itself gets only a transparent overlay of its border
// and graphic children, drawn over what it drew. Otherwise the whole window is painted into the
// back buffer and only area is copied to the widget. A widget of empty size is not painted at all.
void TWinControl::PaintWindowTo(QWidget* widget, const TRect& area) {
    QSize size = widget->size();
    if (size.isEmpty())
        return;
    TRect cr = ClientRect();
    if (!PaintsOwnWidget()) {
        // The widget drew itself; its border (when the control draws one) and the graphic
        // children go over it on a transparent layer.
        const TRect m = NonClientMargins();
        const bool border = m.Left != 0 || m.Top != 0 || m.Right != 0 || m.Bottom != 0;
        bool any = std::any_of(controls_.begin(), controls_.end(), [](TControl* c) {
            return dynamic_cast<TGraphicControl*>(c) != nullptr && c->Visible();
        });
        // With neither a border nor a visible graphic child, there is nothing to put over the
        // widget's own drawing.
        if (!any && !border)
            return;
        QImage layer(size, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        TCanvas canvas;
        TGraphicsQt::SetImage(canvas, &layer);
        if (border)
            SafeCall(this, [&] {
                canvas.Font()->Assign(Font());
                // The canvas travels in WParam. The clip is reset afterwards so that the children
                // are not limited by what the border painting left selected.
                Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(&canvas), 0);
                canvas.SelectClipRegion(nullptr);
            });
        PaintControls(&canvas, layer, {cr.Left, cr.Top});
        // The canvas lets go of the layer before the layer, a local image, goes out of scope.
        TGraphicsQt::SetImage(canvas, nullptr);
        QPainter p(widget);
        p.drawImage(QPoint(0, 0), layer);
        return;
    }
    // A transparent window's buffer starts every paint see-through; what the control leaves
    // untouched shows what was painted under it.
    const QImage::Format format =
        transparentWindow_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // The buffer is kept between paints and is made anew only when the widget's size or the needed
    // format changes. An opaque buffer is not cleared first.
    if (!backBuffer_ || backBuffer_->size() != size || backBuffer_->format() != format)
        backBuffer_ = std::make_unique<QImage>(size, format);
    QImage& buffer = *backBuffer_;
    if (transparentWindow_)
        buffer.fill(Qt::transparent);
    // The whole window is drawn on each paint, whatever area asks for. An exception from any step
    // goes to the application's handler, and the buffer is still shown as far as it was drawn.
    SafeCall(this, [&] {
        TCanvas canvas;
        TGraphicsQt::SetImage(canvas, &buffer);
        canvas.Font()->Assign(Font());
        Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(&canvas), 0);
        canvas.SelectClipRegion(nullptr);
        // After the border, drawing moves to the client origin and is clipped to the client size,
        // so the background and the control cannot paint over the border.
        canvas.SetViewportOrigin({cr.Left, cr.Top});
        canvas.IntersectClipRect(Rect(0, 0, cr.Width(), cr.Height()));
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&canvas), 0);
        Perform(WM_PAINT, reinterpret_cast<WPARAM>(&canvas), 0);
        PaintControls(&canvas, buffer, {cr.Left, cr.Top});
        TGraphicsQt::SetImage(canvas, nullptr);
    });
    QPainter p(widget);
    // Only the asked-for area is copied, at the same place in the buffer and in the widget.
    QRect r(area.Left, area.Top, area.Width(), area.Height());
    p.drawImage(r, buffer, r);
}

// ---- TCustomControl -----------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCustomControl::~TCustomControl() = default;

// The surface is flushed before own draws on the same image. The clip, the font and a solid brush
// of the control's colour are set anew on every call, so paint never starts from what an earlier
// paint left.
void TWinControl::PaintOwnCanvas(TCanvas* surface, TCanvas& own,
                                 const std::function<void()>& paint) {
    // The control's own canvas is bound to the surface for the duration, at the client origin.
    QImage* image = TGraphicsQt::Image(*surface);
    TPoint origin = surface->ViewportOrigin();
    surface->Flush();
    TGraphicsQt::SetImage(own, image);
    own.SelectClipRegion(nullptr);
    own.SetViewportOrigin(origin);
    own.IntersectClipRect(Rect(0, 0, ClientWidth(), ClientHeight()));
    own.Font()->Assign(Font());
    own.Brush()->SetColor(Color());
    own.Brush()->SetStyle(bsSolid);
    // own lets go of the image whether paint returns or throws; the exception then goes on to the
    // caller.
    try {
        paint();
    } catch (...) {
        TGraphicsQt::SetImage(own, nullptr);
        throw;
    }
    TGraphicsQt::SetImage(own, nullptr);
}

void TCustomControl::PaintWindow(TCanvas* canvas) {
    // Paint draws on canvas_, which is bound to the window's buffer at the client origin for this
    // call only.
    PaintOwnCanvas(canvas, canvas_, [this] { Paint(); });
}

// ---- TGraphicControl ----------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

// The parent repaints, so the area this control covered no longer shows it.
TGraphicControl::~TGraphicControl() {
    if (Parent() != nullptr)
        Parent()->Invalidate();
}

// The canvas gets a fresh state for each paint: the clip, the control's font, a solid brush of its
// colour and a one-pixel black copy pen. An exception from Paint is reported through SafeCall, so
// the parent's other children still paint, and the canvas lets go of the surface afterwards.
void TGraphicControl::PaintOn(QImage& surface, TPoint origin, const TRect& clip) {
    TGraphicsQt::SetImage(canvas_, &surface);
    canvas_.SelectClipRegion(nullptr);
    canvas_.SetViewportOrigin(origin);
    canvas_.IntersectClipRect(clip);
    canvas_.Font()->Assign(Font());
    canvas_.Brush()->SetColor(Color());
    canvas_.Brush()->SetStyle(bsSolid);
    canvas_.Pen()->SetColor(clBlack);
    canvas_.Pen()->SetStyle(psSolid);
    canvas_.Pen()->SetWidth(1);
    canvas_.Pen()->SetMode(pmCopy);
    SafeCall(this, [this] { Paint(); });
    TGraphicsQt::SetImage(canvas_, nullptr);
}
