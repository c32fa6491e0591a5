/*
 * Supports the tool-bar tests: a global test environment registers the control kinds and turns any
 * message box into a test failure. Mouse helpers route synthetic Qt events to the widget under a
 * control. Painted and RedSquareImages build reference pictures, and Picture crops the control's
 * area out of a grab of the form.
 */
#include "ToolbarTestSupport.h"

#include "controls/buttons/ButtonsRegistration.h"
#include "controls/containers/ContainerControls.h"
#include "controls/popup/PopupRegistration.h"
#include "controls/toolbar/ToolbarRegistration.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "tests/controls/support/ControlsTestApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {
// The setup lambda runs once, before any test. The hook answers mrOk so the code under test
// carries on after the failure is recorded.
[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new controlstest::ApplicationEnvironment("controls-toolbar-fonts", [] {
        SetMessageBoxHook([](const TMessageBoxRequest& r) {
            ADD_FAILURE() << "message box: " << r.Text;
            return mrOk;
        });
        RegisterContainerControls();
        RegisterFramedButtons();
        RegisterPopupControls();
        RegisterToolbarControls();
    }));

// The widget that receives the mouse over a control, and the point in its coordinates.
QWidget* Target(TControl* c, int& x, int& y) {
    // A windowed control takes the point unchanged. A windowless one is shifted by its Left/Top
    // into its parent's widget, e.g. a button at (30, 2) clicked at (5, 5) becomes (35, 7) on the
    // parent.
    if (auto* wc = dynamic_cast<TWinControl*>(c))
        return wc->Handle();
    x += c->Left();
    y += c->Top();
    return c->Parent()->Handle();
}

void Send(TControl* c, QEvent::Type type, int x, int y, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QWidget* w = Target(c, x, y);
    QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

namespace toolbartest {

// Buttons follow Qt's convention that the held set is the state after the event: a press holds
// Left, a move still holds it, and a release holds none.
void Press(TControl* c, int x, int y) {
    Send(c, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
}
void Move(TControl* c, int x, int y) {
    Send(c, QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
}
void Release(TControl* c, int x, int y) {
    Send(c, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
}

QImage Painted(int w, int h, const std::function<TColor(int)>& ground,
               const std::function<void(TCanvas*)>& draw) {
    TBitmap bitmap(w, h, pfDevice);
    TCanvas* canvas = bitmap.Canvas();
    // Filling one row at a time lets the ground colour differ on every row.
    for (int y = 0; y < h; ++y) {
        canvas->Brush()->SetColor(ground(y));
        canvas->FillRect(Rect(0, y, w, y + 1));
    }
    draw(canvas);
    return TGraphicsQt::Image(bitmap).convertToFormat(QImage::Format_RGB32);
}

std::unique_ptr<TCustomImageList> RedSquareImages() {
    auto images = std::make_unique<TCustomImageList>(16, 16);
    TBitmap picture(16, 16, pf24bit);
    picture.Canvas()->Brush()->SetColor(clFuchsia);
    picture.Canvas()->FillRect(Rect(0, 0, 16, 16));
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect(Rect(4, 4, 12, 12));
    // Fuchsia pixels become the mask, so only the red square is opaque.
    images->AddMasked(picture, clFuchsia);
    return images;
}

QImage Picture(TForm* form, TControl* c) {
    // Waiting events run first so pending paints reach the grab.
    QApplication::processEvents();
    // A control on a nested parent is mapped through that parent to the screen. One placed
    // directly on the form already has form-client coordinates. Subtracting the form's screen
    // origin then gives the offset into the grab.
    const TPoint origin = c->Parent() != nullptr && c->Parent() != form
                              ? c->Parent()->ClientToScreen({c->Left(), c->Top()})
                              : TPoint{c->Left(), c->Top()};
    const TPoint formOrigin = form->ClientToScreen({0, 0});
    return controlstest::Grab(form).copy(origin.X - formOrigin.X, origin.Y - formOrigin.Y,
                                         c->Width(), c->Height());
}

} // namespace toolbartest
