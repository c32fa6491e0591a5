/*
 * Keeps one lazily created list of blinking controls behind a static pointer. Join creates the
 * list with its first member, and Leave destroys it, timer included, when the last member leaves.
 * The list's timer calls Tick, which alternates the state between 1 and 0, rearms the timer with
 * the matching interval and sends the state to each member that answers the query with 1. The
 * static interval accessors act on the live list, so setting an interval only has an effect while
 * some control has joined.
 */
#include "controls/common/FrBlinkingList.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Timer.h"

#include <algorithm>

namespace {

constexpr unsigned kDefaultInterval = 500;

std::unique_ptr<TFrBlinkingControlsList>& TheList() {
    static std::unique_ptr<TFrBlinkingControlsList> list;
    return list;
}

} // namespace

// The timer has no owner of its own; timer_ holds it, so it is destroyed together with the list.
TFrBlinkingControlsList::TFrBlinkingControlsList() : timer_(std::make_unique<TTimer>(nullptr)) {
    timer_->SetInterval(intervalOff_);
    timer_->SetOnTimer([this](TObject*) { Tick(); });
    timer_->SetEnabled(true);
}

TFrBlinkingControlsList::~TFrBlinkingControlsList() = default;

void TFrBlinkingControlsList::Add(TControl* control) {
    // A control that joins twice is still listed once, so one Remove takes it out.
    if (std::find(controls_.begin(), controls_.end(), control) == controls_.end())
        controls_.push_back(control);
}

void TFrBlinkingControlsList::Remove(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

unsigned TFrBlinkingControlsList::TimerInterval() const {
    return timer_->Interval();
}

void TFrBlinkingControlsList::Tick() {
    // The state starts at 1, so the first tick gives 0 and arms the off interval.
    state_ = state_ == 1 ? 0 : 1;
    timer_->SetInterval(state_ == 1 ? intervalOn_ : intervalOff_);
    // A member may leave while it is told: walk a copy and skip those that left.
    const std::vector<TControl*> members = controls_;
    for (TControl* c : members) {
        if (std::find(controls_.begin(), controls_.end(), c) == controls_.end())
            continue;
        if (c->Perform(CM_BLINKQUERY, 0, 0) == 1)
            c->Perform(CM_BLINKSTATE, static_cast<WPARAM>(state_), 0);
    }
}

TFrBlinkingControlsList* TFrBlinkingControlsList::Instance() {
    return TheList().get();
}

void TFrBlinkingControlsList::Join(TControl* control) {
    if (!TheList())
        TheList() = std::make_unique<TFrBlinkingControlsList>();
    TheList()->Add(control);
}

void TFrBlinkingControlsList::Leave(TControl* control) {
    if (!TheList())
        return;
    TheList()->Remove(control);
    // The last Leave destroys the list and its timer. The next Join starts afresh at state 1 with
    // 500 ms intervals, and any interval set before is lost.
    if (TheList()->Count() == 0)
        TheList().reset();
}

unsigned TFrBlinkingControlsList::IntervalOn() {
    return TheList() ? TheList()->intervalOn_ : kDefaultInterval;
}

void TFrBlinkingControlsList::SetIntervalOn(unsigned ms) {
    if (TheList())
        TheList()->intervalOn_ = std::max(ms, 1u);
}

unsigned TFrBlinkingControlsList::IntervalOff() {
    return TheList() ? TheList()->intervalOff_ : kDefaultInterval;
}

void TFrBlinkingControlsList::SetIntervalOff(unsigned ms) {
    if (TheList())
        TheList()->intervalOff_ = std::max(ms, 1u);
}
