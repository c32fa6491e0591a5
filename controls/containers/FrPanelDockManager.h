#pragma once
// TFrPanelDockManager: the dock manager of a framed panel that is a docking site. It lays the
// docked clients out as the platform's dock tree does, with a 14-pixel grabber on the left of each
// client in a panel aligned to the top or the bottom edge and on top of it otherwise. While the
// panel's ShowDockClientCaptions is on, each grabber is a caption strip: the client's text in the
// caption font, in the active caption colours when the client has the focus (or has no window of
// its own) and in the inactive ones otherwise, turned to read upwards on a left grabber, with a
// close glyph at its end. Otherwise the dock tree paints its own grabbers.
//
// The manager hooks the panel's window procedure (outside design time) so that a press on the
// panel or on a docked client, a command from a client and every focus change repaint the
// captions; it puts the previous procedure back when it goes.

#include "platform/forms/DockTree.h"
#include "platform/graphics/Graphics.h"

class TFrCustomPanel;

class TFrPanelDockManager : public TDockTree {
public:
    static constexpr int kGrabberSize = 14;

    explicit TFrPanelDockManager(TFrCustomPanel* panel);
    ~TFrPanelDockManager() override;

    TFrCustomPanel* Panel() const { return panel_; }
    // "Verdana", 8 points.
    TFont* CaptionFont() { return &captionFont_; }
    // The close glyph's place in a client's zone.
    TRect CloseGlyphRect(const TRect& zone) const;

protected:
    // On the left of the clients in a panel aligned to the top or the bottom edge, else on top;
    // the clients stand the grabber's 14 pixels further right or further down.
    bool GrabberOnLeft() const override;
    void PaintDockFrame(TCanvas* canvas, TControl* control, const TRect& rect) override;
    TRect CloseButtonRect(TControl* control, const TRect& rect) const override;

private:
    void HookedWndProc(TMessage& message);
    void PaintCaptionStrip(TCanvas* canvas, TControl* control, const TRect& rect);

    TFrCustomPanel* panel_;
    TFont captionFont_;
    TWndMethod previousWndProc_;
    bool hooked_ = false;
};

// The close glyph (a cross, 8 x 7 pixels, two pixels wide) drawn in `color` as a symbol font's
// close letter of 8 points would stand in a cell whose top-left corner is (x, y).
void PaintCloseGlyph(TCanvas* canvas, int x, int y, TColor color);
