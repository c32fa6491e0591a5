#pragma once
// TDockTree: the platform's dock manager. It shares the docking site's area (its client area less
// what AdjustClientRect takes) among the shown dock clients, in one row (side by side) or one
// column (one above the other), in equal parts; the last part takes what the division leaves.
// Each client's part is its zone: a grabber strip, then the client; the strip lies on the left
// of the client in a row and on top of it in a column (GrabberOnLeft). The grabber shows two raised
// grip bars and a close button; a click on the close button hides its client, whose part goes to
// the others until it is shown again.
//
// The row or column is the site's at the first client (a row for a site aligned to the top or
// the bottom edge, else a column); the second client, docked to a side of the first, turns it
// into a row (left, right) or a column (top, bottom). A dock manager of its own (a subclass)
// changes where the grabbers lie (GrabberOnLeft), where the client stands in its zone
// (AdjustDockRect), how the grabber is painted (PaintDockFrame) and where its close button is
// (CloseButtonRect).

#include "platform/forms/Docking.h"

#include <vector>

class TDockTree : public IDockManager {
public:
    explicit TDockTree(TWinControl* dockSite, int grabberSize = 12);
    ~TDockTree() override;

    TWinControl* DockSite() const { return dockSite_; }
    int GrabberSize() const { return grabberSize_; }
    // Whether the zones stand side by side (else one above the other).
    bool SideBySide() const { return sideBySide_; }
    // The shown client whose close button holds the point of the site's client area, or null.
    TControl* CloseButtonAt(TPoint p) const;

    void BeginUpdate() override;
    void EndUpdate() override;
    void InsertControl(TControl* control, TAlign insertAt, TControl* dropControl) override;
    void RemoveControl(TControl* control) override;
    TRect GetControlBounds(TControl* control) const override;
    void ResetBounds(bool force) override;
    void PaintSite(TCanvas* canvas) override;
    void WndProc(TMessage& message) override;

protected:
    // Whether the grabbers lie on the left of the clients, else on top: in a row, on the left.
    virtual bool GrabberOnLeft() const { return sideBySide_; }
    // Where the client stands in its zone: the zone less the grabber.
    virtual void AdjustDockRect(TControl* control, TRect& rect);
    // Paints the grabber of the client whose zone is rect.
    virtual void PaintDockFrame(TCanvas* canvas, TControl* control, const TRect& rect);
    // The close button of the client whose zone is rect.
    virtual TRect CloseButtonRect(TControl* control, const TRect& rect) const;

private:
    struct Zone {
        TControl* control;
        TRect rect;
    };
    // The area the zones share, in the site's client coordinates.
    TRect DockArea() const;
    std::vector<Zone> zones_;
    TWinControl* dockSite_;
    int grabberSize_;
    bool sideBySide_ = false;
    int updateCount_ = 0;
    bool resetPending_ = false;
    TControl* pressedClose_ = nullptr;
};
