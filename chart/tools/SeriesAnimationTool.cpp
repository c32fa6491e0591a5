/*
 * Runs the series animation: Execute snapshots the series' values into a TRun and puts the series
 * in its update state, RunPass sets the points to the start value, and AnimateGroup steps each
 * group towards its values, with Refresh repainting and running messages after each step. Because
 * those messages can free the series or the tool, each run method carries a copy of the shared
 * alive flag and checks it, then run_->Series, before going on. Finish ends every run through Stop
 * and LetGoOfSeries, which writes the snapshot back and ends the update state.
 */
#include "chart/tools/SeriesAnimationTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/tools/ToolTexts.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Timer.h"
#include "platform/rtl/Clock.h"

#include <algorithm>

// The series being animated (none once it went or was swapped for another) and its values.
struct TSeriesAnimationTool::TRun {
    TChartSeries* Series = nullptr;
    std::vector<double> Original;
};

TSeriesAnimationTool::TSeriesAnimationTool(TComponent* owner)
    : TPlotCustomToolSeries(owner), ticks_(GetTickCount), alive_(std::make_shared<bool>(true)) {}

TSeriesAnimationTool::~TSeriesAnimationTool() {
    *alive_ = false;
    // The flag goes false first, so a run still on the stack below the message loop ends without
    // touching the tool; the series gets its values back here and OnStop does not fire.
    if (run_)
        LetGoOfSeries(true);
    stopped_ = true;
}

void TSeriesAnimationTool::DeclareProperties(TPropertyList& p) {
    using T = TSeriesAnimationTool;
    p.Hide("Brush");
    p.Add("Delay", &T::Delay, &T::SetDelay).Default(0);
    p.Add("DrawEvery", &T::DrawEvery, &T::SetDrawEvery).Default(0);
    p.Add("Loop", &T::Loop, &T::SetLoop).Default(salNo);
    p.Add("StartAtMin", &T::StartAtMin, &T::SetStartAtMin).Default(true);
    p.Add("StartValue", &T::StartValue, &T::SetStartValue).Default(0.0);
    p.Add("Steps", &T::Steps, &T::SetSteps).Default(100);
    p.Add("OnStart", &T::OnStart);
    p.Add("OnStep", &T::OnStep);
    p.Add("OnStop", &T::OnStop);
}

std::string TSeriesAnimationTool::ToolTitleText() const {
    return ToolText(ttSeriesAnimationTitle);
}

std::string TSeriesAnimationTool::ToolSummaryText() const {
    return ToolText(ttSeriesAnimationSummary);
}

void TSeriesAnimationTool::SetTicks(TAnimationTicks ticks) {
    // An empty function falls back to the tick count.
    ticks_ = ticks ? std::move(ticks) : TAnimationTicks(GetTickCount);
}

void TSeriesAnimationTool::SetSeries(TChartSeries* value) {
    // The animated series gets its values back; the run sees Series null at its next check and
    // ends.
    if (run_ && value != Series()) {
        LetGoOfSeries(true);
        Repaint();
    }
    TPlotCustomToolSeries::SetSeries(value);
}

void TSeriesAnimationTool::Notification(TComponent* component, TOperation operation) {
    // A series being removed is let go of without writing values or ending its update; the run
    // ends at its next check.
    if (operation == opRemove && run_ && component == run_->Series)
        LetGoOfSeries(false);
    TPlotCustomToolSeries::Notification(component, operation);
}

void TSeriesAnimationTool::Stop() {
    // OnStop fires at most once per run; Execute clears stopped_ again.
    if (stopped_)
        return;
    stopped_ = true;
    if (OnStop)
        OnStop(this);
}

// ---- the run ------------------------------------------------------------------------------------

void TSeriesAnimationTool::RestoreValues() {
    TChartValueList* values = run_->Series->MandatoryValueList();
    // Only as many values as both hold: a snapshot of 5 and a list of 3 restore 3, and points
    // added since keep theirs.
    const int count = std::min(values->Count(), static_cast<int>(run_->Original.size()));
    for (int i = 0; i < count; ++i)
        values->SetValueAt(i, run_->Original[static_cast<std::size_t>(i)]);
}

void TSeriesAnimationTool::LetGoOfSeries(bool restore) {
    TChartSeries* series = run_->Series;
    // Once let go of, nothing more happens, so EndUpdate pairs once with Execute's BeginUpdate.
    if (series == nullptr)
        return;
    if (restore) {
        RestoreValues();
        series->EndUpdate();
    }
    run_->Series = nullptr;
}

void TSeriesAnimationTool::Finish(const std::shared_ptr<bool>& alive) {
    auto release = [this, &alive] {
        if (!*alive)
            return; // the tool's end gave the series back
        LetGoOfSeries(true);
        if (TCustomAxisPanel* panel = Panel())
            panel->Invalidate();
        run_.reset();
    };
    try {
        Stop();
    } catch (...) {
        release();
        throw;
    }
    release();
}

void TSeriesAnimationTool::Execute() {
    TChartSeries* series = Series();
    // A call from a message handler during a run returns here.
    if (series == nullptr || run_ || !stopped_)
        return;
    // The local copy keeps the flag readable after the tool, and alive_ with it, is freed.
    const std::shared_ptr<bool> alive = alive_;
    run_ = std::make_unique<TRun>();
    run_->Series = series;
    TChartValueList* values = series->MandatoryValueList();
    run_->Original.reserve(static_cast<std::size_t>(values->Count()));
    for (int i = 0; i < values->Count(); ++i)
        run_->Original.push_back(values->ValueAt(i));
    series->BeginUpdate();
    stopped_ = false;
    try {
        if (OnStart)
            OnStart(this);
        // Without a loop there is one growing pass; with one, passes run with backward_
        // alternating from true until Stop or a lost series, and only a circular loop shrinks, on
        // passes where backward_ is false.
        if (*alive && loop_ == salNo) {
            RunPass(alive, true);
        } else if (*alive) {
            backward_ = true;
            while (!stopped_ && RunPass(alive, backward_))
                backward_ = !backward_;
        }
    } catch (...) {
        // Only a living tool is finished; a freed one gave the series back in its destructor.
        if (*alive)
            Finish(alive);
        throw;
    }
    if (*alive)
        Finish(alive);
}

bool TSeriesAnimationTool::RunPass(const std::shared_ptr<bool>& alive, bool backward) {
    TChartValueList* values = run_->Series->MandatoryValueList();
    const int count = values->Count();
    const double start = startAtMin_ ? values->Lowest() : startValue_;
    for (int i = 0; i < count; ++i)
        values->SetValueAt(i, start);
    if (!Refresh(alive))
        return false;
    // A shrinking pass first shows every point at the start value, then takes each point from its
    // own value down to 0.
    const bool shrink = loop_ == salCircular && !backward;
    // Groups of DrawEvery points, or one of all of them for 0; none below 0.
    const int groupSize = drawEvery_ > 0 ? drawEvery_ : std::max(count, 1);
    // Count 10 with DrawEvery 4 gives groups 0-3, 4-7 and 8-9; an empty series with DrawEvery 0
    // still runs one empty group, so the steps and OnStep happen.
    for (int first = 0;
         drawEvery_ >= 0 && (first < count || (first == 0 && count == 0 && drawEvery_ == 0));
         first += groupSize) {
        const int last = std::min(first + groupSize, count);
        if (!AnimateGroup(alive, first, last, start, shrink))
            return false;
        // Stop during a group puts every value back and ends the pass; Execute's loop then sees
        // stopped_.
        if (stopped_) {
            RestoreValues();
            return Refresh(alive);
        }
    }
    RestoreValues();
    return Refresh(alive);
}

bool TSeriesAnimationTool::AnimateGroup(const std::shared_ptr<bool>& alive, int first, int last,
                                        double start, bool shrink) {
    // Steps 0 would divide by nothing: it runs as one step. Below 0 there is no step to run.
    const int steps = steps_ == 0 ? 1 : steps_;
    for (int k = 0; k <= steps; ++k) {
        // Fetched again each step, with j checked against its count, since handlers and messages
        // may change the series.
        TChartValueList* values = run_->Series->MandatoryValueList();
        // Growing blends start into original: start 2, original 10, Steps 4 and step 1 give f 0.25
        // and value 4; shrinking gives 10 at step 0 and 7.5 at step 1.
        const double f = static_cast<double>(k) / steps;
        for (int j = first; j < last && j < values->Count(); ++j) {
            const double original = run_->Original[static_cast<std::size_t>(j)];
            values->SetValueAt(j, shrink ? original * (steps - k) / steps
                                         : f * original + start - start * f);
        }
        // A copy: the handler may free the tool, and its own function object with it.
        if (const TSeriesAnimationStep step = OnStep)
            step(this, k);
        // The alive check comes first: with the tool gone, run_ must not be read.
        if (!*alive || run_->Series == nullptr || !Refresh(alive))
            return false;
        if (stopped_)
            return true;
    }
    return true;
}

bool TSeriesAnimationTool::Refresh(const std::shared_ptr<bool>& alive) {
    if (TCustomAxisPanel* panel = Panel())
        panel->Invalidate();
    // Without an application object no messages run and Delay is not waited for.
    if (Application != nullptr) {
        if (delay_ > 0) {
            if (!WaitDelay(alive))
                return false;
        } else {
            Application->ProcessMessages();
        }
    }
    // run_ is read only once alive is true, since a freed tool took run_ with it.
    return *alive && run_->Series != nullptr;
}

bool TSeriesAnimationTool::WaitDelay(const std::shared_ptr<bool>& alive) {
    const std::uint32_t begin = ticks_();
    Application->ProcessMessages();
    while (*alive) {
        const std::uint32_t passed = TicksBetween(begin, ticks_());
        if (passed >= static_cast<std::uint32_t>(delay_))
            return true;
        // A timer wakes the waiting message loop when the time is up.
        if (!wake_) {
            wake_ = std::make_unique<TTimer>(nullptr);
            wake_->SetEnabled(false);
            wake_->SetOnTimer([this](TObject*) { wake_->SetEnabled(false); });
        }
        // Delay 50 with 20 passed arms the timer for the remaining 30.
        wake_->SetInterval(static_cast<unsigned>(delay_) - passed);
        wake_->SetEnabled(true);
        Application->HandleMessage();
        // A tool freed inside HandleMessage took wake_ with it, so it is left alone.
        if (*alive)
            wake_->SetEnabled(false);
    }
    return false;
}
