/*
 * Implements a splitter's pane panel and the property object that forwards to it. The pane keeps a
 * pointer to its splitter, taken from its owner or, while a description is read, from the parent
 * it is read into. It passes its run-time mouse messages on to that splitter and tells the
 * splitter when the pane is shown or hidden, so the panes are laid out again. While a description
 * is read, controls placed in the pane are owned by the splitter's owner. TFrPaneData holds
 * nothing itself: each published property reads and writes the pane it was built with, so that
 * pane must be non-null before any property is touched.
 */
#include "controls/splitter/FrSplitterPane.h"

#include "controls/splitter/FrSplitter.h"
#include "platform/classes/Reader.h"
#include "platform/graphics/Canvas.h"

TFrSplitterPane::TFrSplitterPane(TComponent* owner) : TFrCustomPanel(owner) {
    SetBorderOuter(fsNone);
    // Added to the inherited style so the pane can hold child controls and show drag images.
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csDisplayDragImage});
    SetTabStop(false);
    // Null when the owner is not a splitter; ReadState can still set it from the parent being read
    // into.
    splitter_ = dynamic_cast<TFrSplitter*>(owner);
}

void TFrSplitterPane::DeclareProperties(TPropertyList& p) {
    using C = TFrSplitterPane;
    // Declared with the default fsNone, the value the constructor sets, so a pane left without an
    // outer frame stores nothing for it.
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsNone);
}

void TFrSplitterPane::ReadState(TReader* reader) {
    // What a pane holds belongs to the form, not to the splitter the pane belongs to.
    if (auto* splitter = dynamic_cast<TFrSplitter*>(reader->Parent()))
        splitter_ = splitter;
    // The reader's owner is put back on both the normal and the exception path, so components read
    // after the pane keep the reader's usual owner.
    TComponent* savedOwner = reader->Owner();
    // The owner is switched only when there is a splitter and it has an owner; otherwise the
    // reader keeps its own.
    if (splitter_ != nullptr && splitter_->Owner() != nullptr)
        reader->SetOwner(splitter_->Owner());
    try {
        TFrCustomPanel::ReadState(reader);
    } catch (...) {
        reader->SetOwner(savedOwner);
        throw;
    }
    reader->SetOwner(savedOwner);
}

void TFrSplitterPane::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_ENTER:
    case CM_EXIT:
        // When focus enters or leaves, the panel handles the message first and the pane is then
        // repainted.
        TFrCustomPanel::WndProc(message);
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        // However the pane was shown or hidden, the splitter lays its panes out again.
        TFrCustomPanel::WndProc(message);
        // Not called while the pane is being destroyed.
        if (splitter_ != nullptr && !InDestruction())
            splitter_->PaneVisibilityChanged();
        return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // At run time the pane's own surface lets the mouse through to its splitter (a docking
        // site, or a pane being designed, keeps it), with the point moved into the splitter's
        // coordinates.
        if (splitter_ != nullptr && !DockSite() && !ComponentState().Contains(csDesigning)) {
            // LParam holds the point as two signed 16-bit halves, so a point left of or above the
            // pane stays negative. Adding the pane's Left and Top moves it into its parent's
            // client area: a click at (5, 7) in a pane at Left 120, Top 0 arrives as (125, 7).
            const int x = static_cast<short>(message.LParam & 0xFFFF) + Left();
            const int y = static_cast<short>((message.LParam >> 16) & 0xFFFF) + Top();
            // The splitter's result becomes the pane's result, and the panel never handles the
            // message.
            message.Result = splitter_->Perform(message.Msg, message.WParam, MakeLParam(x, y));
            return;
        }
        break;
    default:
        break;
    }
    TFrCustomPanel::WndProc(message);
}

void TFrSplitterPane::Paint() {
    TFrCustomPanel::Paint();
    // Only a pane being designed with neither an outer nor an inner frame is hatched; in every
    // other case the panel's own painting is all.
    if (!ComponentState().Contains(csDesigning) || BorderOuter() != fsNone ||
        BorderInner() != fsNone)
        return;
    TCanvas* canvas = Canvas();
    // The pen and brush styles are saved here and restored at the end, after the hatch and the
    // dotted frame change them.
    const TPenStyle penStyle = canvas->Pen()->Style();
    const TBrushStyle brushStyle = canvas->Brush()->Style();
    const TRect client = ClientRect();
    // With no splitter, or any orientation but orVertical, the hatch uses bsBDiagonal.
    const bool vertical = splitter_ != nullptr && splitter_->Orientation() == orVertical;
    canvas->Pen()->SetStyle(psClear);
    canvas->Brush()->SetColor(static_cast<TColor>(0x808080));
    canvas->Brush()->SetStyle(vertical ? bsFDiagonal : bsBDiagonal);
    canvas->Rectangle(client);
    // Only the first child of the pane's parent gets the dotted frame.
    if (Parent() != nullptr && Parent()->ControlCount() > 0 && Parent()->Controls(0) == this) {
        canvas->Pen()->SetColor(clBlack);
        canvas->Pen()->SetStyle(psDot);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(client);
    }
    canvas->Pen()->SetStyle(penStyle);
    canvas->Brush()->SetStyle(brushStyle);
}

// ---- pane data ----------------------------------------------------------------------------------

void TFrPaneData::DeclareProperties(TPropertyList& p) {
    using C = TFrPaneData;
    p.Add("BorderColor", &C::BorderColor, &C::SetBorderColor, TColorTypeInfo()).Default(clBtnFace);
    p.Add("BorderInner", &C::BorderInner, &C::SetBorderInner).Default(fsNone);
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsNone);
    p.Add("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
    p.Add("Color", &C::Color, &C::SetColor, TColorTypeInfo()).Default(clBtnFace);
    p.Add("FlatColor", &C::FlatColor, &C::SetFlatColor, TColorTypeInfo()).Default(clBtnShadow);
    p.Add("FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).Default(30);
    p.Add("DockSite", &C::DockSite, &C::SetDockSite).Default(false);
    p.Add("ShowDockClientCaptions", &C::ShowDockClientCaptions, &C::SetShowDockClientCaptions)
        .Default(true);
    p.Add("Visible", &C::Visible, &C::SetVisible).Default(true);
    p.Add("Padding", &C::Padding, &C::SetPadding);
}

// A TFrPaneData source is copied through the setters, so each value lands in this object's pane;
// any other source goes to the inherited Assign.
void TFrPaneData::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TFrPaneData*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    SetBorderColor(other->BorderColor());
    SetBorderInner(other->BorderInner());
    SetBorderOuter(other->BorderOuter());
    SetBorderWidth(other->BorderWidth());
    SetColor(other->Color());
    SetFlatColor(other->FlatColor());
    SetFlatColorAdjustment(other->FlatColorAdjustment());
    SetDockSite(other->DockSite());
    SetShowDockClientCaptions(other->ShowDockClientCaptions());
    SetPadding(other->Padding());
    // Visible is set last, so the relayout that a visibility change starts sees the other values
    // already in place.
    SetVisible(other->Visible());
}
