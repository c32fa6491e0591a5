#pragma once
// The fills of the page-number tool's two buttons: shown, from a start colour to silver. Each is
// stored against the colours and visibility it starts with, so that any change, also one back to
// a plain gradient's own default, comes back from a description.

#include "chart/draw/Gradient.h"

class TPageButtonGradient : public TPlotGradient {
    Q4_CLASS(TPageButtonGradient, TPlotGradient)
public:
    TPageButtonGradient(TColor start, TNotifyEvent onChange);
    // Visible and EndColor (silver) with the defaults they start with.
    static void DeclareProperties(TPropertyList& p);
};

// The fill of a button that can be used: black to silver.
class TEnabledButtonGradient : public TPageButtonGradient {
    Q4_CLASS(TEnabledButtonGradient, TPageButtonGradient)
public:
    explicit TEnabledButtonGradient(TNotifyEvent onChange = {})
        : TPageButtonGradient(clBlack, std::move(onChange)) {}
    static void DeclareProperties(TPropertyList& p);
};

// The fill of a button that cannot be used: white to silver.
class TDisabledButtonGradient : public TPageButtonGradient {
    Q4_CLASS(TDisabledButtonGradient, TPageButtonGradient)
public:
    explicit TDisabledButtonGradient(TNotifyEvent onChange = {})
        : TPageButtonGradient(clWhite, std::move(onChange)) {}
    static void DeclareProperties(TPropertyList& p);
};
