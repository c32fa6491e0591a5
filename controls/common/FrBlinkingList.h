#pragma once
// TFrBlinkingControlsList: the one list of controls that blink (labels, status panes) and the
// one timer that drives them, so that every blinking control of the program blinks in step.
// Each tick flips the blink state and asks every member (the blink query message); those that
// answer 1 get the blink state message with the new state. The state shows the blink colour for
// BlinkIntervalOn and the normal colour for BlinkIntervalOff.
//
// The intervals are the list's (500 ms each when it is made), so every blinking control shares
// them; each tick sets the timer to the interval of the phase it starts, so a change takes effect
// from the next tick on.

#include "platform/rtl/Events.h"

#include <memory>
#include <vector>

class TControl;
class TTimer;

constexpr unsigned CM_BLINKQUERY = 0xB3E8;
constexpr unsigned CM_BLINKSTATE = 0xB3E9;

class TFrBlinkingControlsList {
public:
    TFrBlinkingControlsList();
    ~TFrBlinkingControlsList();
    TFrBlinkingControlsList(const TFrBlinkingControlsList&) = delete;
    TFrBlinkingControlsList& operator=(const TFrBlinkingControlsList&) = delete;

    void Add(TControl* control);
    void Remove(TControl* control);
    int Count() const { return static_cast<int>(controls_.size()); }
    int BlinkState() const { return state_; }
    // One step of the timer (also called by tests instead of waiting).
    void Tick();
    unsigned TimerInterval() const;

    // The process-wide list: a blinking-capable control joins when it is made and leaves when it
    // is destroyed; the list exists while it has members.
    static TFrBlinkingControlsList* Instance();
    static void Join(TControl* control);
    static void Leave(TControl* control);

    // The process-wide list's intervals in milliseconds (500 while there is no list). Setting
    // one with no list changes nothing; 0 is taken as 1 (a timer of 0 would stop for good).
    static unsigned IntervalOn();
    static void SetIntervalOn(unsigned ms);
    static unsigned IntervalOff();
    static void SetIntervalOff(unsigned ms);

private:
    int state_ = 1;
    unsigned intervalOn_ = 500;
    unsigned intervalOff_ = 500;
    std::unique_ptr<TTimer> timer_;
    std::vector<TControl*> controls_;
};
