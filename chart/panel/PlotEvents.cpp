/*
 * Keeps a list of chart event listeners in which each listener appears once and holds one
 * reference per entry: Add takes one only for a new entry, and Remove and Clear give it back. A
 * duplicate Add returns the existing index; Remove of an unknown listener returns -1. Clear
 * empties the list before releasing, so a release that reaches the list finds it already empty.
 */
#include "chart/panel/PlotEvents.h"

#include <algorithm>

HRESULT IChartEventListener::QueryInterface(const TGUID& iid, void** object) {
    // Answers for the listener and the base interface without taking a reference.
    if (iid == IChartEventListener::IID) {
        *object = this;
        return S_OK;
    }
    if (iid == IInterface::IID) {
        *object = static_cast<IInterface*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

int TPlotEventListeners::Add(IChartEventListener* listener) {
    auto it = std::find(items_.begin(), items_.end(), listener);
    if (it != items_.end())
        return static_cast<int>(it - items_.begin());
    items_.push_back(listener);
    listener->_AddRef();
    return Count() - 1;
}

int TPlotEventListeners::Remove(IChartEventListener* listener) {
    auto it = std::find(items_.begin(), items_.end(), listener);
    if (it == items_.end())
        return -1;
    const int index = static_cast<int>(it - items_.begin());
    items_.erase(it);
    listener->_Release();
    return index;
}

void TPlotEventListeners::Clear() {
    std::vector<IChartEventListener*> released;
    released.swap(items_);
    for (IChartEventListener* listener : released)
        listener->_Release();
}

bool TPlotEventListeners::Contains(const IChartEventListener* listener) const {
    return std::find(items_.begin(), items_.end(), listener) != items_.end();
}
