/*
 * Gives a framed panel's dock tree a caption strip and a close glyph for each docked client, and
 * repaints them when clicks, commands or focus changes touch the panel. The constructor hooks the
 * panel's window procedure outside design time and the destructor restores the saved procedure
 * only when the hook was set. PaintDockFrame and CloseButtonRect both switch on the panel's
 * ShowDockClientCaptions, so the painted glyph and the close button's place come from the same
 * CloseGlyphRect. The strip runs along a zone's top, or down its left side with the text turned 90
 * degrees when GrabberOnLeft holds.
 */
#include "controls/containers/FrPanelDockManager.h"

#include "controls/common/FrSystem.h"
#include "controls/containers/FrPanel.h"

#include <memory>

namespace {

// The close letter of the symbol font at 8 points: a cross two pixels wide in an 11-pixel cell,
// two pixels in from the cell's top-left corner.
constexpr int kGlyphOffset = 2;
// Seven rows of eight characters; each 'X' is one pixel, rows going down and columns going right.
constexpr const char* kCloseGlyph[] = {
    "XX    XX", //
    " XX  XX ", //
    "  XXXX  ", //
    "   XX   ", //
    "  XXXX  ", //
    " XX  XX ", //
    "XX    XX", //
};

} // namespace

// The colour is resolved to RGB once for all pixels; with x = 10 and y = 20 the first row's first
// pixel lands at (12, 22).
void PaintCloseGlyph(TCanvas* canvas, int x, int y, TColor color) {
    const TColor rgb = ColorToRGB(color);
    int row = 0;
    for (const char* line : kCloseGlyph) {
        for (int col = 0; line[col] != '\0'; ++col)
            if (line[col] == 'X')
                canvas->SetPixel(x + kGlyphOffset + col, y + kGlyphOffset + row, rgb);
        ++row;
    }
}

TFrPanelDockManager::TFrPanelDockManager(TFrCustomPanel* panel)
    : TDockTree(panel, kGrabberSize), panel_(panel) {
    captionFont_.SetName("Verdana");
    captionFont_.SetSize(8);
    // At design time nothing is hooked and hooked_ stays false, so the destructor leaves the
    // window procedure alone.
    if (!panel->ComponentState().Contains(csDesigning)) {
        previousWndProc_ = panel->WindowProc();
        // The lambda captures this, so the hook may only live as long as the manager; the
        // destructor puts the previous procedure back.
        panel->SetWindowProc([this](TMessage& m) { HookedWndProc(m); });
        hooked_ = true;
    }
}

TFrPanelDockManager::~TFrPanelDockManager() {
    if (hooked_)
        panel_->SetWindowProc(previousWndProc_);
}

void TFrPanelDockManager::HookedWndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_COMMAND:
    case WM_MOUSEACTIVATE:
        panel_->Invalidate();
        break;
    case CM_FOCUSCHANGED:
        // A client taking or losing the focus from the keyboard changes its caption's colours.
        if (panel_->DockClientCount() > 0)
            panel_->Invalidate();
        break;
    default:
        break;
    }
    // Every message still reaches the previous procedure after the repaint request, so the hook
    // only adds repaints.
    previousWndProc_(message);
}

bool TFrPanelDockManager::GrabberOnLeft() const {
    return panel_->Align() == alTop || panel_->Align() == alBottom;
}

TRect TFrPanelDockManager::CloseGlyphRect(const TRect& zone) const {
    // An 11-pixel square to match the glyph's cell: a zone at (0, 0) gives (1, 1, 12, 12); on a
    // top strip a zone whose Right is 200 gives (185, 1, 198, 12).
    if (GrabberOnLeft())
        return Rect(zone.Left + 1, zone.Top + 1, zone.Left + 12, zone.Top + 12);
    return Rect(zone.Right - 15, zone.Top + 1, zone.Right - 2, zone.Top + 12);
}

TRect TFrPanelDockManager::CloseButtonRect(TControl* control, const TRect& rect) const {
    // Without captions the dock tree's own close button place is kept, matching its own frame
    // painting.
    if (!panel_->ShowDockClientCaptions())
        return TDockTree::CloseButtonRect(control, rect);
    return CloseGlyphRect(rect);
}

void TFrPanelDockManager::PaintDockFrame(TCanvas* canvas, TControl* control, const TRect& rect) {
    if (panel_->ShowDockClientCaptions())
        PaintCaptionStrip(canvas, control, rect);
    else
        TDockTree::PaintDockFrame(canvas, control, rect);
}

void TFrPanelDockManager::PaintCaptionStrip(TCanvas* canvas, TControl* control, const TRect& rect) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // A client with no window of its own is always painted as active.
    const bool active = windowed == nullptr || windowed->Focused();
    const std::string text = control->GetText();
    const TRect glyph = CloseGlyphRect(rect);
    canvas->Font()->Assign(&captionFont_);
    canvas->Font()->SetColor(active ? clCaptionText : clInactiveCaptionText);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(active ? clActiveCaption : clInactiveCaption);
    if (!GrabberOnLeft()) {
        const TRect strip = Rect(rect.Left, rect.Top, rect.Right, rect.Top + kGrabberSize);
        canvas->FillRect(strip);
        canvas->Brush()->SetStyle(bsClear);
        // Clipped to the strip; the close glyph is drawn over a text that runs under it.
        canvas->TextRect(strip, strip.Left + 2, strip.Top, text);
    } else {
        const TRect strip = Rect(rect.Left, rect.Top, rect.Left + kGrabberSize, rect.Bottom);
        canvas->FillRect(strip);
        canvas->Brush()->SetStyle(bsClear);
        // The rotated font only lends its attributes to the canvas font, so it can be freed at the
        // end of this branch.
        const std::unique_ptr<TFont> rotated = CreateRotatedFont(captionFont_, 90);
        canvas->Font()->Assign(rotated.get());
        canvas->Font()->SetColor(clCaptionText);
        const unsigned align = canvas->SetTextAlign(TA_BASELINE);
        // With TA_BASELINE the origin sits near the strip's bottom-right corner, and the text runs
        // upwards from there, clipped to the strip.
        canvas->TextRect(strip, strip.Right - 2, strip.Bottom - 3, text);
        canvas->SetTextAlign(align);
    }
    // The glyph takes the canvas font's current colour, so it matches the caption text painted
    // just before.
    PaintCloseGlyph(canvas, glyph.Left, glyph.Top, canvas->Font()->Color());
    // Leaves the brush solid for whatever paints on this canvas next.
    canvas->Brush()->SetStyle(bsSolid);
}
