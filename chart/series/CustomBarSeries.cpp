// The bar family's settings and the counting every bar series does before a drawing.

#include "chart/series/CustomBarSeries.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/MarksCallout.h"
#include "chart/core/SeriesMarks.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The gradient, shadow and tick lines each get a notifier that repaints this series when they
// change. The gradient starts visible, and the marks start visible with a callout length of 20.
TCustomBarSeries::TCustomBarSeries(TComponent* owner) : TChartSeries(owner) {
    const TNotifyEvent changed = [this](TObject* sender) { SubObjectChanged(sender); };
    gradient_ = std::make_unique<TBarSeriesGradient>(changed);
    gradient_->SetDefaultVisible(true);
    shadow_ = std::make_unique<TPlotShadow>(changed);
    shadow_->SetDefaults(static_cast<TColor>(0x808080), 0);
    tickLines_ = std::make_unique<TChartHiddenPen>(changed);
    Marks()->SetDefaultVisible(true);
    Marks()->Callout()->SetDefaultLength(20);
    drawBetweenPoints_ = false;
}

// The owned objects go before the base, as they were made to notify this series.
TCustomBarSeries::~TCustomBarSeries() {
    shadow_.reset();
    tickLines_.reset();
    gradient_.reset();
}

void TCustomBarSeries::DeclareProperties(TPropertyList& p) {
    using S = TCustomBarSeries;
    // BarBrush stands for it.
    p.Hide("Brush");
    // These defaults match the field initialisers in the header, for example BarWidthPercent 70
    // and MultiBar mbSide. A value equal to its default is not written, so change both places
    // together.
    p.Add("AutoBarSize", &S::AutoBarSize, &S::SetAutoBarSize).Default(false);
    p.Add("AutoMarkPosition", &S::AutoMarkPosition, &S::SetAutoMarkPosition).Default(true);
    p.Add("BarBrush", &S::BarBrush, &S::SetBarBrush);
    p.Add("BarPen", &S::BarPen, &S::SetBarPen);
    p.Add("BarStyle", &S::BarStyle, &S::SetBarStyle).Default(bsRectangle);
    p.Add("BarWidthPercent", &S::BarWidthPercent, &S::SetBarWidthPercent).Default(70);
    p.Add("BevelSize", &S::BevelSize, &S::SetBevelSize).Default(1);
    p.Add("Dark3D", &S::Dark3D, &S::SetDark3D).Default(true);
    p.Add("DarkPen", &S::DarkPen, &S::SetDarkPen).Default(0);
    p.Add("DepthPercent", &S::DepthPercent, &S::SetDepthPercent).Default(100);
    p.Add("Gradient", &S::Gradient, &S::SetGradient);
    p.Add("MultiBar", &S::MultiBar, &S::SetMultiBar).Default(mbSide);
    p.Add("OffsetPercent", &S::OffsetPercent, &S::SetOffsetPercent).Default(0);
    p.Add("Shadow", &S::Shadow, &S::SetShadow);
    p.Add("SideMargins", &S::SideMargins, &S::SetSideMargins).Default(true);
    p.Add("StackGroup", &S::StackGroup, &S::SetStackGroup).Default(0);
    p.Add("TickLines", &S::TickLines, &S::SetTickLines);
    p.Add("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    p.Add("UseYOrigin", &S::UseYOrigin, &S::SetUseYOrigin).Default(true);
    // YOrigin has no declared default and is written only when it is not zero.
    p.Add("YOrigin", &S::YOrigin, &S::SetYOrigin).Stored(&S::YOriginStored);
    p.Add("OnGetBarStyle", &S::OnGetBarStyle);
}

// The gradient, shadow and tick lines are copied through their own Assign, so this series keeps
// its own objects and their repaint notifiers. The base Assign runs for any source, including one
// that is not a bar series.
void TCustomBarSeries::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TCustomBarSeries*>(source)) {
        autoMarkPosition_ = s->autoMarkPosition_;
        barWidthPercent_ = s->barWidthPercent_;
        barStyle_ = s->barStyle_;
        bevelSize_ = s->bevelSize_;
        customBarWidth_ = s->customBarWidth_;
        dark3D_ = s->dark3D_;
        darkPen_ = s->darkPen_;
        depthPercent_ = s->depthPercent_;
        gradient_->Assign(s->gradient_.get());
        multiBar_ = s->multiBar_;
        offsetPercent_ = s->offsetPercent_;
        yOrigin_ = s->yOrigin_;
        shadow_->Assign(s->shadow_.get());
        sideMargins_ = s->sideMargins_;
        stackGroup_ = s->stackGroup_;
        tickLines_->Assign(s->tickLines_.get());
        transparency_ = s->transparency_;
        useYOrigin_ = s->useYOrigin_;
    }
    TChartSeries::Assign(source);
}

// The base class is attached first. Then MultiBar and SideMargins are copied directly from the
// first series whose class is this one's or derives from it. Because the setters are bypassed,
// nothing is shared further and nothing repaints. If no such series is found, the series keeps its
// own settings.
void TCustomBarSeries::SetParentChart(TChartHost* chart) {
    TChartSeries::SetParentChart(chart);
    if (!chart)
        return;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* first = dynamic_cast<TCustomBarSeries*>(chart->SeriesAt(i));
        if (first && first->InheritsFrom(ClassType())) {
            multiBar_ = first->multiBar_;
            sideMargins_ = first->sideMargins_;
            break;
        }
    }
}

// An unchanged value returns early. SetSideMargins has no such check, so it always shares and
// repaints.
void TCustomBarSeries::SetMultiBar(TMultiBar value) {
    if (value == multiBar_)
        return;
    multiBar_ = value;
    ShareMultiBar();
}

void TCustomBarSeries::SetSideMargins(bool value) {
    sideMargins_ = value;
    ShareMultiBar();
}

// Every series of this class in the chart shows its bars the same way.
void TCustomBarSeries::ShareMultiBar() {
    // The same three fields are written into this series and into every series of the chart whose
    // class is this one's or derives from it. Visible points are calculated for every mode except
    // mbSelfStack. Applying to this series first covers a series that has no chart.
    auto apply = [this](TCustomBarSeries* s) {
        s->multiBar_ = multiBar_;
        s->sideMargins_ = sideMargins_;
        s->calcVisiblePoints_ = multiBar_ != mbSelfStack;
    };
    apply(this);
    if (TChartHost* chart = ParentChart()) {
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            auto* other = dynamic_cast<TCustomBarSeries*>(chart->SeriesAt(i));
            if (other && other->InheritsFrom(ClassType()))
                apply(other);
        }
    }
    Repaint();
}

// OnGetBarStyle may replace the style per point. Without a handler, BarStyle is used for every
// point.
TBarStyle TCustomBarSeries::StyleOf(int index) {
    TBarStyle style = barStyle_;
    if (OnGetBarStyle)
        OnGetBarStyle(this, index, style);
    return style;
}

// ---- counting ---------------------------------------------------------------------------------

void TCustomBarSeries::PrepareForChartDraw() {
    // A pointSlots_ of -1 means nothing has been counted yet. With no chart the series keeps
    // barCount_ 0, which BarCount() reports as 1.
    orderPosition_ = 1;
    previousCount_ = 0;
    barCount_ = 0;
    pointSlots_ = -1;
    TChartHost* chart = ParentChart();
    if (!chart)
        return;
    std::vector<int> groups;
    bool found = false;
    // Only active series are counted, in chart order. found turns true at this series, so
    // orderPosition_ and previousCount_ grow only for same-kind series before it.
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->SeriesAt(i);
        if (!s->Active())
            continue;
        if (!IsSameKindAs(s)) {
            // Points along this series' position axis: vertical values for vertical bars,
            // horizontal values for horizontal ones.
            if (s->YMandatory() == YMandatory())
                pointSlots_ = std::max(pointSlots_, s->Count());
            continue;
        }
        if (s == this)
            found = true;
        const int n = s->Count();
        // With SideMargins, a non-empty series adds one slot. Example: counts 5 then 3 give 6 and
        // then keep 6. A different-kind series with the same orientation contributes its plain
        // count through the max above.
        if (pointSlots_ == -1 || pointSlots_ < n)
            pointSlots_ = sideMargins_ && n > 0 ? n + 1 : n;
        switch (multiBar_) {
        case mbNone:
        case mbSelfStack:
            barCount_ = 1;
            break;
        // One slot is counted per distinct StackGroup. Example: groups 0, 1, 0 give a barCount_ of
        // 2.
        case mbStacked:
        case mbStacked100: {
            const int group = static_cast<TCustomBarSeries*>(s)->stackGroup_;
            if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
                groups.push_back(group);
                ++barCount_;
                if (!found)
                    ++orderPosition_;
            }
            break;
        }
        case mbSide:
        case mbSideAll:
            ++barCount_;
            if (!found)
                ++orderPosition_;
            break;
        }
        if (!found)
            previousCount_ += n;
    }
    // When stacking, the slot is the 1-based place of this series' group among the groups in order
    // of first appearance. Example: seen 3, 0 with its own group 0 gives 2. A group that is absent
    // (an inactive series) gives the group count plus 1.
    if (Stacking()) {
        const auto it = std::find(groups.begin(), groups.end(), stackGroup_);
        orderPosition_ = static_cast<int>(it - groups.begin()) + 1;
    }
    // A positive points-per-page replaces the counted slots. With mbSelfStack and no paging, the
    // slots equal barCount_, which is 1.
    const int perPage = chart->MaxPointsPerPage();
    if (multiBar_ == mbSelfStack)
        pointSlots_ = perPage != 0 ? perPage : barCount_;
    else if (perPage > 0)
        pointSlots_ = perPage;
}

void TCustomBarSeries::CalcBarSize() {
    // A fixed width wins over every other setting. With no slots or no position axis the width is
    // 0.
    if (customBarWidth_ != 0) {
        barSize_ = customBarWidth_;
        return;
    }
    TChartAxis* axis = PositionAxis();
    if (pointSlots_ <= 0 || !axis) {
        barSize_ = 0;
        return;
    }
    const int size = axis->PixelSize();
    int w;
    if (autoBarSize_) {
        // The pixel size is divided by the axis range plus 2.
        w = RoundEven(size / (axis->InternalMaximum() - axis->InternalMinimum() + 2));
    } else if (axis->Automatic()) {
        // Example: 600 pixels over 6 slots gives w = 100.
        w = size / pointSlots_;
    } else {
        // A manual axis spans the lowest to the highest position plus one average step. Example:
        // positions 0..9 over 10 points give a step of 0.9, so 0 to 9.9 is turned into pixels and
        // then divided by the slots.
        TChartValueList& positions = *NotMandatoryValueList();
        const double low = positions.Lowest(), high = positions.Highest();
        const double step = Count() > 0 ? (high - low) / Count() : 0;
        w = std::abs(PositionPixel(high + step) - PositionPixel(low)) / pointSlots_;
    }
    // Example: a 70 % width of 70 pixels shared by 2 bars gives 35, which the next step raises to
    // 36.
    barSize_ = RoundEven(barWidthPercent_ * 0.01 * w) / BarCount();
    // A positive odd width is raised by one pixel, so every bar width is even.
    if (barSize_ > 0 && barSize_ % 2 == 1)
        ++barSize_;
}

// ---- samples ----------------------------------------------------------------------------------

int TCustomBarSeries::DefaultSampleCount() const {
    // A lone series, or one without a chart, gets 6 samples. Otherwise the first other bar series
    // that has points sets the count, so the sample bars line up.
    TChartHost* chart = ParentChart();
    if (!chart || chart->SeriesCount() <= 1)
        return 6;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* other = dynamic_cast<TCustomBarSeries*>(chart->SeriesAt(i));
        if (other && other != this && other->Count() > 0)
            return other->Count();
    }
    return 6;
}

// The loop looks for another series of exactly this class whose non-mandatory values differ from
// their indices 0, 1, 2 and so on.
void TCustomBarSeries::AddSampleValues(int count, bool onlyMandatory) {
    bool ownPositions = false;
    if (TChartHost* chart = ParentChart()) {
        for (int i = 0; i < chart->SeriesCount() && !ownPositions; ++i) {
            TChartSeries* other = chart->SeriesAt(i);
            if (other == this || other->ClassType() != ClassType() || !other->UsesNotMandatory())
                continue;
            const TChartValueList& positions = *other->NotMandatoryValueList();
            for (int k = 0; k < positions.Count(); ++k) {
                if (positions.ValueAt(k) != k) {
                    ownPositions = true;
                    break;
                }
            }
        }
    }
    // The caller's onlyMandatory is passed on only when such a series exists. Otherwise the
    // samples are made with onlyMandatory true.
    TChartSeries::AddSampleValues(count, ownPositions ? onlyMandatory : true);
}
