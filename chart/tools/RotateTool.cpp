/*
 * Turns a chart's 3D view while the configured mouse button drags across it: horizontal movement
 * changes the rotation and vertical movement the elevation, scaled by the chart's size and Speed.
 * A press saves the screen cursor, each move computes steps and applies them through
 * ApplyRotation, and a release puts the cursor and repainting back. With a visible pen, repainting
 * is off during the drag and a box outline is drawn over the buffer instead. With Inertia above 0,
 * a timer keeps applying the last steps after release, and each chart tool event shrinks them
 * until they rest.
 */
#include "chart/tools/RotateTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/tools/ToolDrawing.h"
#include "chart/tools/ToolTexts.h"
#include "chart/util/ChartUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Timer.h"

#include <cmath>

namespace {

// Steps this small count as stopped.
constexpr double kRestingStep = 0.01;

// Wraps by one turn only: 370 gives 10, -5 gives 355, and 360 itself stays 360.
double WrapDegrees(double angle) {
    if (angle > 360)
        return angle - 360;
    if (angle < 0)
        return angle + 360;
    return angle;
}

// The standard canvas turns the rotation round the circle in the step's direction.
double TurnRotation(double rotation, double step) {
    if (step == 0)
        return rotation;
    const double sum = rotation + step;
    // From 350 with step 20 the sum 370 becomes 10; from 5 with step -10 the sum -5 becomes 355.
    if (step > 0 && sum > 360)
        return sum - 360;
    if (step < 0 && sum < 0)
        return sum + 360;
    return sum;
}

// The standard canvas looks at the chart from above only: 270 (straight down) to 360 (level).
double TurnElevation(double elevation, double step) {
    // Clamped, not wrapped: 350 with step 20 stops at 360, and 280 with step -30 stops at 270.
    if (step > 0)
        return std::min(elevation + step, 360.0);
    if (step < 0)
        return std::max(elevation + step, 270.0);
    return elevation;
}

} // namespace

TRotateTool::TRotateTool(TComponent* owner) : TPlotCustomTool(owner), cursor_(crPlotHand) {
    // Stored against what the tool starts with: a black pen in copy mode comes back so.
    Pen()->SetDefaultVisible(false);
    Pen()->SetDefaultMode(pmXor);
    Pen()->SetDefaultColor(clWhite);
}

// A tool freed in mid-drag still stops its timer and puts back the cursor and the repainting it
// saved.
TRotateTool::~TRotateTool() {
    StopInertia();
    RestoreCursor();
    RestoreRepaint();
}

void TRotateTool::DeclareProperties(TPropertyList& p) {
    using T = TRotateTool;
    // The outline is drawn with a clear brush, so only the pen is offered.
    p.Hide("Brush");
    p.Add("Button", &T::Button, &T::SetButton).Default(mbLeft);
    p.Add("Cursor", &T::Cursor, &T::SetCursor).Default(crPlotHand);
    p.Add("Inertia", &T::Inertia, &T::SetInertia).Default(0);
    p.Add("Inverted", &T::Inverted, &T::SetInverted).Default(false);
    p.Add("Pen", &T::Pen, &T::SetPen);
    p.Add("Speed", &T::Speed, &T::SetSpeed).Default(50);
    p.Add("Style", &T::Style, &T::SetStyle).Default(rsAll);
    p.Add("OnRotate", &T::OnRotate);
}

void TRotateTool::Assign(TPersistent* source) {
    // The rotate settings are copied only from another rotate tool; every source still goes
    // through the base Assign.
    if (auto* other = dynamic_cast<TRotateTool*>(source)) {
        button_ = other->button_;
        inertia_ = other->inertia_;
        inverted_ = other->inverted_;
        speed_ = other->speed_;
        style_ = other->style_;
    }
    TPlotCustomTool::Assign(source);
}

std::string TRotateTool::ToolTitleText() const {
    return ToolText(ttRotateTitle);
}

std::string TRotateTool::ToolSummaryText() const {
    return ToolText(ttRotateSummary);
}

// ---- turning ------------------------------------------------------------------------------------

void TRotateTool::ApplyRotation(double elevationStep, double rotationStep) {
    TCustomAxisPanel* panel = Panel();
    if (panel == nullptr)
        return;
    TView3DOptions* view = panel->View3DOptions();
    view->SetOrthogonal(false);
    // rsElevation turns only the elevation, rsRotation only the rotation, any other style both.
    const bool turnRotation = style_ != rsElevation;
    const bool turnElevation = style_ != rsRotation;
    TCanvas3D* canvas = panel->DrawCanvas();
    // A canvas rendering true 3D lets both angles go all the way round; the standard canvas below
    // keeps the elevation between 270 and 360.
    if (canvas != nullptr && canvas->RendersTrue3D()) {
        if (turnRotation)
            view->SetRotationValue(WrapDegrees(view->RotationValue() + rotationStep));
        if (turnElevation)
            view->SetElevationValue(WrapDegrees(view->ElevationValue() + elevationStep));
        return;
    }
    if (turnRotation)
        view->SetRotationValue(TurnRotation(view->RotationValue(), rotationStep));
    if (turnElevation)
        view->SetElevationValue(TurnElevation(view->ElevationValue(), elevationStep));
}

void TRotateTool::StartInertia() {
    if (!timer_) {
        timer_ = std::make_unique<TTimer>(nullptr);
        timer_->SetEnabled(false);
        timer_->SetInterval(1);
        timer_->SetOnTimer([this](TObject*) { InertiaTick(); });
    }
    timer_->SetEnabled(true);
}

void TRotateTool::StopInertia() {
    if (timer_)
        timer_->SetEnabled(false);
}

void TRotateTool::InertiaTick() {
    // The timer is off while the step is applied and on again after it; during a drag the tick
    // leaves it off, and the release starts it again.
    StopInertia();
    if (dragging_)
        return;
    ApplyRotation(elevationStep_, rotationStep_);
    StartInertia();
}

void TRotateTool::ChartToolEvent(TChartToolEventKind kind) {
    TPlotCustomTool::ChartToolEvent(kind);
    if (inertia_ <= 0)
        return;
    const bool rotationResting = std::fabs(rotationStep_) <= kRestingStep;
    const bool elevationResting = std::fabs(elevationStep_) <= kRestingStep;
    if (rotationResting && elevationResting) {
        StopInertia();
        return;
    }
    // Each event takes (100 - Inertia) per thousand off each step: Inertia 50 slows by 0.05, so a
    // step of 2 becomes 1.9; a step no bigger than kRestingStep becomes 0, and once both rest the
    // timer stops.
    const double slowing = (100 - inertia_) * 0.001;
    const auto slow = [slowing](double& step, bool resting) {
        step = resting ? 0 : step - step * slowing;
    };
    slow(rotationStep_, rotationResting);
    slow(elevationStep_, elevationResting);
}

// ---- the outline --------------------------------------------------------------------------------

void TRotateTool::DrawOutline(TCanvas3D& canvas) {
    TCustomAxisPanel* panel = Panel();
    const TRect r = panel->PlotRect();
    const int depth = panel->Depth3D();
    canvas.SelectPenColored(Pen(), Pen()->Color());
    canvas.Brush()->SetStyle(bsClear);
    TPenModeScope mode(canvas, Pen()->Mode());
    // Front face at depth 0, back face at the chart's 3D depth, and four lines joining their
    // corners make a box.
    canvas.RectangleAtDepth(r, 0);
    canvas.RectangleAtDepth(r, depth);
    canvas.DepthLine(r.Left, r.Top, 0, depth);
    canvas.DepthLine(r.Right, r.Top, 0, depth);
    canvas.DepthLine(r.Left, r.Bottom, 0, depth);
    canvas.DepthLine(r.Right, r.Bottom, 0, depth);
}

void TRotateTool::DrawOutlineOverBuffer(bool reproject) {
    TCustomAxisPanel* panel = Panel();
    DrawOverChart(*panel, false, [this, panel, reproject](TCanvas3D& canvas) {
        // Only the outline after the turn takes the new projection; the erasing draw keeps the old
        // one so it retraces what was drawn before.
        if (reproject)
            canvas.SetProjectionCenter(panel->Depth3D(), panel->PanelBounds(), panel->PlotRect());
        DrawOutline(canvas);
    });
}

// ---- the mouse ----------------------------------------------------------------------------------

void TRotateTool::RestoreCursor() {
    if (savedCursor_ && Screen != nullptr)
        Screen->SetCursor(*savedCursor_);
    // Cleared even without a Screen, so the next press saves afresh.
    savedCursor_.reset();
}

void TRotateTool::RestoreRepaint() {
    if (savedRepaint_) {
        if (TCustomAxisPanel* panel = Panel())
            panel->SetRepaintEnabled(*savedRepaint_);
    }
    savedRepaint_.reset();
}

void TRotateTool::Pressed(int x, int y) {
    StopInertia();
    dragging_ = true;
    oldX_ = x;
    oldY_ = y;
    firstMove_ = true;
    if (cursor_ != crDefault && Screen != nullptr) {
        // Only the first press saves, so a second press without a release keeps the cursor from
        // before the drag.
        if (!savedCursor_)
            savedCursor_ = Screen->Cursor();
        Screen->SetCursor(cursor_);
    }
    Panel()->MouseCancelled = true;
}

void TRotateTool::Moved(int x, int y) {
    TCustomAxisPanel* panel = Panel();
    // Speed 50 gives factor 1, 100 gives 1.5 and 0 gives 0.5.
    const double factor = 1 + (speed_ - 50) * 0.01;
    // A chart without a size has nothing to turn by.
    const int width = panel->Width();
    const int height = panel->Height();
    // A drag across the whole width turns 90 degrees times factor: width 400 and 40 pixels right
    // at Speed 50 give a rotation step of 9. Moving up gives a positive elevation step.
    rotationStep_ = width > 0 ? (x - oldX_) * 90.0 / width * factor : 0;
    elevationStep_ = height > 0 ? (oldY_ - y) * 90.0 / height * factor : 0;
    if (inverted_) {
        rotationStep_ = -rotationStep_;
        elevationStep_ = -elevationStep_;
    }
    const bool outline = Pen()->Visible();
    if (outline) {
        // The first move saves the repainting state and switches it off, with no outline yet to
        // erase; later moves draw the old outline again, which in the default XOR mode erases it.
        if (firstMove_) {
            savedRepaint_ = panel->RepaintEnabled();
            panel->SetRepaintEnabled(false);
        } else {
            DrawOutlineOverBuffer(false);
        }
    }
    firstMove_ = false;
    panel->SetView3D(true);
    ApplyRotation(elevationStep_, rotationStep_);
    // Each step is measured from the previous move, not from the press.
    oldX_ = x;
    oldY_ = y;
    if (outline)
        DrawOutlineOverBuffer(true);
    if (OnRotate)
        OnRotate(this);
}

void TRotateTool::Released() {
    dragging_ = false;
    // With a visible pen the chart repaints. Its repainting comes back only as a move saved it
    // (also when the pen was hidden during the drag): a press and release without a move saved
    // nothing to put back.
    const bool saved = savedRepaint_.has_value();
    RestoreRepaint();
    if (Pen()->Visible() || saved)
        Panel()->Invalidate();
    if (inertia_ > 0)
        StartInertia();
    RestoreCursor();
}

void TRotateTool::ChartMouseEvent(int kind, TMouseButton button, TShiftState, int x, int y) {
    if (Panel() == nullptr)
        return;
    switch (kind) {
    case kMouseDown:
        // A press counts only with the configured button; moves and releases count only during a
        // drag.
        if (button == button_)
            Pressed(x, y);
        break;
    case kMouseMove:
        if (dragging_)
            Moved(x, y);
        break;
    case kMouseUp:
        if (dragging_)
            Released();
        break;
    default:
        break;
    }
}
