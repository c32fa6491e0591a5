#pragma once
// The idle poll of a connection: with no command waiting, the supply voltage is read when more
// than 20 whole seconds passed since it was last read, and a keep-alive query goes out when more
// than 60 whole seconds passed since the last one; nothing while the controller is busy. Both
// times start at the poll's creation (the controller's).
//
// Each poll says whether the unit answered it (anything at all, a refusal too). Polls that go
// unanswered SilentPolls times in a row mean a unit that no longer answers while the port stays
// open (the cable pulled at the unit's end of an adapter); a single lost reply on a noisy line
// does not. The connection then ends, told: the window went on showing a unit connected that
// answered nothing, with only a red label (a failure shown as success).

#include <cstdint>
#include <functional>

class TWorkerClock;

class TIdlePoll {
public:
    // Unanswered polls in a row that make a silent unit: with a supply poll every 20 s that is
    // about a minute of silence, and each poll has already had its request's own tries.
    static constexpr int SilentPolls = 3;

    // Each poll returns whether the unit answered it.
    TIdlePoll(TWorkerClock& clock, std::function<bool()> readSupplyVoltage,
              std::function<bool()> keepAlive);
    void Run(bool busy);
    // The unit answered something else meanwhile (a command): the count starts again.
    void Answered() { unanswered_ = 0; }
    // Unanswered polls since the last answered one.
    int Unanswered() const { return unanswered_; }
    bool UnitSilent() const { return unanswered_ >= SilentPolls; }

private:
    void Count(bool answered);

    TWorkerClock& clock_;
    std::function<bool()> readSupplyVoltage_;
    std::function<bool()> keepAlive_;
    uint32_t lastSupply_;
    uint32_t lastKeepAlive_;
    int unanswered_ = 0;
};
