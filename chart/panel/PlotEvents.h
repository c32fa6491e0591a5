#pragma once
// What a chart panel tells the objects that listen to it (tools, editors): mouse presses, moves
// and releases, changes of the 3D view, and the series events of the axis panel. A listener
// implements IChartEventListener and is added to the panel's listener list; it must leave the
// list (TCustomPlotPanel::RemoveListener) before it is freed.

#include "platform/classes/Interface.h"
#include "platform/forms/Controls.h"

#include <cstdint>
#include <vector>

class TCustomPlotPanel;

enum TPanelMouseEventKind : std::uint8_t { pmkDown, pmkUp, pmkMove };

class TPlotEvent {
public:
    virtual ~TPlotEvent() = default;
    // The panel that sends the event (set by the panel when it sends it).
    TCustomPlotPanel* Sender = nullptr;
};

class TPlotMouseEvent : public TPlotEvent {
public:
    TPlotMouseEvent(TPanelMouseEventKind kind, TMouseButton button, TShiftState shift, int x, int y)
        : Kind(kind), Button(button), Shift(shift), X(x), Y(y) {}
    TPanelMouseEventKind Kind;
    TMouseButton Button;
    TShiftState Shift;
    // Client pixels.
    int X;
    int Y;
};

// The 3D view was switched on or off.
class TPlotView3DEvent : public TPlotEvent {};

// What listens to a panel. The panel's list holds a counted reference to each listener while it
// is in the list; a listener that belongs to an owner (a tool, a list box, an editor) keeps the
// answers given here and is not counted.
class IChartEventListener : public IInterface {
public:
    static constexpr TGUID IID{
        0x6A0B2F41, 0x7C3D, 0x4E15, {0x9B, 0x2A, 0x51, 0x0D, 0x3C, 0x84, 0x6E, 0x17}};
    virtual void ChartEvent(TPlotEvent& event) = 0;
    HRESULT QueryInterface(const TGUID& iid, void** object) override;
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }
};

// The listeners of a panel in the order they joined. Sending goes over a copy of the list and
// passes over a listener that left meanwhile, so a listener may remove itself or another one
// while it is being told.
class TPlotEventListeners {
public:
    TPlotEventListeners() = default;
    TPlotEventListeners(const TPlotEventListeners&) = delete;
    TPlotEventListeners& operator=(const TPlotEventListeners&) = delete;
    // Lets go of every listener still in the list.
    ~TPlotEventListeners() { Clear(); }
    // The listener's index; one already present keeps its place. The list takes a reference.
    int Add(IChartEventListener* listener);
    // The former index, or -1 when it was not in the list. The list's reference is released.
    int Remove(IChartEventListener* listener);
    // Releases every listener and empties the list.
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    IChartEventListener* Items(int index) const {
        return items_.at(static_cast<std::size_t>(index));
    }
    bool Contains(const IChartEventListener* listener) const;
    // Tells each listener in order until stop answers true after one of them.
    template <class Stop> void Send(TPlotEvent& event, Stop stop) const {
        const std::vector<IChartEventListener*> snapshot = items_;
        for (IChartEventListener* listener : snapshot) {
            if (!Contains(listener))
                continue;
            listener->ChartEvent(event);
            if (stop())
                return;
        }
    }

private:
    std::vector<IChartEventListener*> items_;
};
