/*
 * Lays out series that are drawn inside a circle or ellipse instead of on axes. While the series
 * is active on a chart, it saves the chart's own 3D view options once and applies its own. When it
 * leaves, it hands the saved copy to another active circled series, so only the last one to go
 * gives the chart its options back. The Circled and custom radius setters change every circled
 * series on the chart whose class this series inherits from. Before values are drawn,
 * ComputeCircle fits the circle into the chart rectangle, leaving room for marks and optionally
 * making it round; AngleToPos then maps angles to pixels around its centre.
 */
#include "chart/series/CircledSeries.h"

#include "chart/control/Chart.h"
#include "chart/core/MarksCallout.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/PlotCanvas.h"
#include "platform/forms/Forms.h"

#include <cmath>

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;

} // namespace

TCircledShadow::TCircledShadow(TNotifyEvent onChange) : TPlotShadow(std::move(onChange)) {
    SetDefaults(TCircledSeries::DefaultShadowColor, 3);
}

TCircledSeries::TCircledSeries(TComponent* owner) : TChartSeries(owner) {
    // One repaint callback serves both the shadow and the gradient.
    const TNotifyEvent changed = [this](TObject*) { Repaint(); };
    shadow_ = std::make_unique<TCircledShadow>(changed);
    gradient_ = std::make_unique<TPlotGradient>(changed);
    calcVisiblePoints_ = false;
    XValues()->SetName(ChartMsg(msgValueAngle));
}

TCircledSeries::~TCircledSeries() {
    // The chart gets its view options back (not while it is being freed itself).
    SwapView3DOptions(true);
    savedOptions_.reset();
    gradient_.reset();
    shadow_.reset();
}

void TCircledSeries::DeclareProperties(TPropertyList& p) {
    using S = TCircledSeries;
    // No axes, no depth, no position values.
    for (const char* name :
         {"Brush", "ColorEachPoint", "Depth", "HorizAxis", "VertAxis", "XValues", "YValues"})
        p.Hide(name);
    p.Add("Circled", &S::Circled, &S::SetCircled).Default(false);
    p.Add("CustomXRadius", &S::CustomXRadius, &S::SetCustomXRadius).Default(0);
    p.Add("CustomYRadius", &S::CustomYRadius, &S::SetCustomYRadius).Default(0);
    p.Add("Shadow", &S::Shadow, &S::SetShadow);
}

void TCircledSeries::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TCircledSeries*>(source)) {
        circled_ = s->circled_;
        // SetRotationAngle keeps rotation_ in radians in step. The fields are copied directly, so,
        // unlike the setters, only this series changes.
        SetRotationAngle(s->rotationAngle_);
        customXRadius_ = s->customXRadius_;
        customYRadius_ = s->customYRadius_;
        circleBackColor_ = s->circleBackColor_;
        gradient_->Assign(s->gradient_.get());
        shadow_->Assign(s->shadow_.get());
    }
    TChartSeries::Assign(source);
}

TCustomChart* TCircledSeries::Chart() const {
    return dynamic_cast<TCustomChart*>(ParentChart());
}

// ---- view options -------------------------------------------------------------------------------

void TCircledSeries::SetActive(bool value) {
    TChartSeries::SetActive(value);
    // Activating applies this series' view options; deactivating gives them back.
    SwapView3DOptions(!Active());
}

void TCircledSeries::SetParentChart(TChartHost* chart) {
    // Leaving the chart gives its options back whether or not the series is active.
    if (chart == nullptr)
        RestoreView3DOptions();
    if (chart == ParentChart())
        return;
    TChartSeries::SetParentChart(chart);
    if (ParentChart() != nullptr)
        SwapView3DOptions(false);
}

void TCircledSeries::SwapView3DOptions(bool restore) {
    TCustomChart* chart = Chart();
    // Nothing is swapped without a chart, while the chart is being destroyed, or when its canvas
    // renders true 3D.
    if (chart == nullptr || chart->ChartDestroying() || chart->View3DOptions() == nullptr)
        return;
    if (TCanvas3D* canvas = chart->DrawCanvas(); canvas != nullptr && canvas->RendersTrue3D())
        return;
    const bool destroying = ComponentState().Contains(csDestroying);
    // A restore request for a series that is still active and not being destroyed is treated as a
    // request to apply. The chart's options are copied only once.
    if (!restore || (Active() && !destroying)) {
        if (savedOptions_)
            return;
        // Another circled series already holds the chart's own options: the chart shows that
        // series' view, and a copy taken now would hold no options of the chart's.
        if (OtherCircledSeries(
                [](const TCircledSeries& s) { return s.savedOptions_ != nullptr; }) != nullptr) {
            ApplyOwn3DOptions();
            return;
        }
        savedOptions_ = std::make_unique<TView3DOptions>();
        savedOptions_->Assign(chart->View3DOptions());
        ApplyOwn3DOptions();
    } else {
        RestoreView3DOptions();
    }
}

void TCircledSeries::RestoreView3DOptions() {
    TCustomChart* chart = Chart();
    if (!savedOptions_ || chart == nullptr || chart->ChartDestroying())
        return;
    // While another circled series of the chart stays active it keeps its view, and the chart's
    // own options pass to it, to be given back when the last one goes.
    if (TCircledSeries* heir = OtherCircledSeries([](const TCircledSeries& s) {
            return s.Active() && !s.ComponentState().Contains(csDestroying);
        })) {
        heir->savedOptions_ = std::move(savedOptions_);
        heir->ApplyOwn3DOptions();
        return;
    }
    // No heir remains, so the chart gets its own options back and the copy is dropped.
    chart->View3DOptions()->Assign(savedOptions_.get());
    savedOptions_.reset();
}

TCircledSeries*
TCircledSeries::OtherCircledSeries(const std::function<bool(const TCircledSeries&)>& match) const {
    // Answers the first other circled series of the same chart that matches, or null.
    if (TChartHost* chart = ParentChart())
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (auto* s = dynamic_cast<TCircledSeries*>(chart->SeriesAt(i));
                s != nullptr && s != this && match(*s))
                return s;
    return nullptr;
}

// ---- settings -----------------------------------------------------------------------------------

// The series of the chart whose class this series belongs to (its own class or an ancestor's).
void TCircledSeries::ChangeSiblings(const std::function<void(TCircledSeries&)>& change) {
    bool self = false;
    // Applies the change to each circled series of the chart whose class this series inherits
    // from.
    if (TChartHost* chart = ParentChart())
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (auto* s = dynamic_cast<TCircledSeries*>(chart->SeriesAt(i));
                s != nullptr && InheritsFrom(s->ClassType())) {
                change(*s);
                self = self || s == this;
            }
    // Without a chart, or when this series is not among them, it still gets the change itself, and
    // only once.
    if (!self)
        change(*this);
}

void TCircledSeries::SetCircled(bool value) {
    ChangeSiblings([value](TCircledSeries& s) {
        s.SetField(s.circled_, value);
        // Switching Circled clears the custom radii, except while loading, so that loaded radii
        // survive.
        if (!s.ComponentState().Contains(csLoading)) {
            s.customXRadius_ = 0;
            s.customYRadius_ = 0;
        }
    });
}

void TCircledSeries::SetCustomXRadius(int value) {
    ChangeSiblings([value](TCircledSeries& s) { s.SetField(s.customXRadius_, value); });
}

void TCircledSeries::SetCustomYRadius(int value) {
    ChangeSiblings([value](TCircledSeries& s) { s.SetField(s.customYRadius_, value); });
}

void TCircledSeries::SetRotationAngle(int value) {
    // The remainder keeps its sign: -450 gives -90.
    SetField(rotationAngle_, value % 360);
    rotation_ = rotationAngle_ * DegreesToRadians;
}

TColor TCircledSeries::CircleBackColorInUse() const {
    TColor color = circleBackColor_;
    // clDefault falls back to white with no chart or when printing. Otherwise it uses the back
    // wall's colour if the wall is opaque, else the chart's colour.
    if (color != clDefault)
        return color;
    TCustomChart* chart = Chart();
    if (chart == nullptr)
        return clWhite;
    if (chart->IsPrinting())
        return clWhite;
    if (!chart->BackWall()->Transparent())
        color = chart->BackWall()->Color();
    if (color == clDefault)
        color = chart->Color();
    return color;
}

void TCircledSeries::PrepareLegendBrush(int, TColor& backColor, TBrushStyle&) {
    backColor = CircleBackColorInUse();
}

// ---- the circle ---------------------------------------------------------------------------------

TRect TCircledSeries::NormalizeCircleRect(TRect r) {
    // An even width and height put the centre on a whole pixel (width 101 becomes 100). Each side
    // is then raised to at least MinCircleSize.
    if ((r.Right - r.Left) % 2 != 0)
        --r.Right;
    if ((r.Bottom - r.Top) % 2 != 0)
        --r.Bottom;
    if (r.Right - r.Left < MinCircleSize)
        r.Right = r.Left + MinCircleSize;
    if (r.Bottom - r.Top < MinCircleSize)
        r.Bottom = r.Top + MinCircleSize;
    return r;
}

void TCircledSeries::SetCircleRect(const TRect& r) {
    circleRect_ = NormalizeCircleRect(r);
    circleWidth_ = circleRect_.Right - circleRect_.Left;
    circleHeight_ = circleRect_.Bottom - circleRect_.Top;
    circleXCenter_ = (circleRect_.Left + circleRect_.Right) / 2;
    circleYCenter_ = (circleRect_.Top + circleRect_.Bottom) / 2;
}

void TCircledSeries::ApplyRadii() {
    if (customXRadius_ != 0) {
        xRadius_ = customXRadius_;
        circleWidth_ = 2 * customXRadius_;
    } else {
        xRadius_ = circleWidth_ / 2;
    }
    if (customYRadius_ != 0) {
        yRadius_ = customYRadius_;
        circleHeight_ = 2 * customYRadius_;
    } else {
        yRadius_ = circleHeight_ / 2;
    }
    circleRect_ = {circleXCenter_ - xRadius_, circleYCenter_ - yRadius_, circleXCenter_ + xRadius_,
                   circleYCenter_ + yRadius_};
}

void TCircledSeries::MakeRound(TRect& r, int xr, int yr, double ratio) {
    // Shrinks the larger radius, after scaling by ratio, to match the other. xr 100, yr 80 and
    // ratio 1 move Left and Right in by 20; xr 60, yr 80 move Top and Bottom in by 20.
    const int d = RoundEven(yr * ratio);
    if (xr > d) {
        r.Left += xr - d;
        r.Right -= xr - d;
    } else {
        const int e = yr - RoundEven(xr / ratio);
        r.Top += e;
        r.Bottom -= e;
    }
}

double TCircledSeries::DeviceCorrection() const {
    // The screen's width-to-height ratio, or 1 without a screen. It is divided by the drawing
    // device's aspect ratio when that is known (above 0).
    double screen = 1;
    if (Screen != nullptr && Screen->Height() > 0)
        screen = static_cast<double>(Screen->Width()) / Screen->Height();
    double device = 0;
    if (TCustomChart* chart = Chart(); chart != nullptr && chart->DrawCanvas() != nullptr) {
        if (TCanvas* dc = chart->DrawCanvas()->GetDeviceContext())
            device = TCustomPlotPanel::PlotDeviceAspectRatio(dc);
    }
    return device > 0 ? screen / device : screen;
}

void TCircledSeries::ComputeCircle() {
    TChartHost* chart = ParentChart();
    // Requires a parent chart, which is dereferenced here.
    SetCircleRect(chart->ChartRect());
    TSeriesMarks* marks = Marks();
    if (marks != nullptr && marks->Visible() && markSpace_) {
        int length = marks->Callout()->Length();
        if (marks->Pen()->Visible())
            length += 2 * marks->Pen()->Width();
        const int fontHeight = chart->FontHeight(marks->Font());
        int lines = 0;
        const int w = chart->WidestTextLine(marks->Font(), "W", lines);
        TRect r = circleRect_;
        // Vertically the room is one callout length plus one font line. Horizontally it is the
        // width of "W" plus the widest mark plus the length.
        r.Top += length + fontHeight;
        r.Bottom -= length + fontHeight;
        r.Left += w + chart->WidestMark() + length;
        r.Right -= w + chart->WidestMark() + length;
        SetCircleRect(r);
    } else {
        ShareCircleRect();
    }
    if (circled_) {
        // The radii are applied first so MakeRound works on current values. They are applied again
        // at the end so that custom radii still win over the rounded rectangle.
        ApplyRadii();
        TRect r = circleRect_;
        MakeRound(r, xRadius_, yRadius_, DeviceCorrection());
        SetCircleRect(r);
    }
    ApplyRadii();
}

void TCircledSeries::DoBeforeDrawValues() {
    TChartSeries::DoBeforeDrawValues();
    if (ParentChart() != nullptr)
        ComputeCircle();
}

TPoint TCircledSeries::AngleToPos(double angle, double rx, double ry) const {
    // Angle 0 points right, and angles grow counter-clockwise because Y is subtracted from the
    // centre. With rotation_ 0, an angle of pi/2 gives the top point (centre X, centre Y - ry).
    return {RoundEven(std::cos(angle + rotation_) * rx) + circleXCenter_,
            circleYCenter_ - RoundEven(std::sin(angle + rotation_) * ry)};
}
