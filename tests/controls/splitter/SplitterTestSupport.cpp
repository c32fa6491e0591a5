/*
 * Sets up the application for the splitter tests through a global test environment. It registers
 * the container and splitter controls, turns any message box into a test failure, and installs an
 * application-wide filter that moves the pointer to each press. The helpers send synthetic mouse
 * moves and clicks straight to a control's window, and grab its picture after pending events have
 * run.
 */
#include "SplitterTestSupport.h"

#include "controls/containers/ContainerControls.h"
#include "controls/splitter/SplitterRegistration.h"
#include "tests/controls/support/ControlsTestApp.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace {

// A press happens where the pointer is, and the splitter tests where the pointer is when pressed:
// the tests send their presses without moving it, so it is moved to each press they send.
class PointerFollowsPresses : public QObject {
public:
    // Never consumes an event, because it returns false. For presses and double-clicks aimed at a
    // widget, it maps the event's local position to screen coordinates and moves the pointer
    // there.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (press && widget != nullptr)
            QCursor::setPos(
                widget->mapToGlobal(static_cast<QMouseEvent*>(event)->position().toPoint()));
        return false;
    }
};

[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new controlstest::ApplicationEnvironment("controls-splitter-fonts", [] {
        // A message box fails the current test but still answers mrOk, so the code under test
        // carries on.
        SetMessageBoxHook([](const TMessageBoxRequest& r) {
            ADD_FAILURE() << "message box: " << r.Text;
            return mrOk;
        });
        RegisterContainerControls();
        RegisterSplitterControls();
        auto* filter = new PointerFollowsPresses;
        // Parenting the filter to qApp ties its lifetime to the application.
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }));
} // namespace

namespace splittertest {

void DragTo(TWinControl* c, int x, int y) {
    // No button changes, but the left one is held, so the move reads as a drag. The local and
    // global positions get the same numbers.
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(c->Handle(), &e);
}

void ClickOn(TWinControl* c, int x, int y) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c->Handle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c->Handle(), &release);
}

QImage Grab(TWinControl* control) {
    // Pending events such as paints are processed first, so the grab shows the current state.
    QApplication::processEvents();
    return controlstest::Grab(control);
}

} // namespace splittertest
