/*
 * Implements a bar that, when dragged with the left mouse button, resizes the sibling it sits
 * against. MouseDown finds that sibling with ResizedControl and records where the drag started and
 * how big the sibling was then. MouseMove turns the distance moved into a new size, kept at
 * MinSize or more and within the room left in the parent. MouseUp ends the drag and fires OnMoved,
 * and SetAlign keeps the cursor matched to the alignment.
 */
#include "platform/stdctrls/Splitter.h"

#include <algorithm>

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
}

void TSplitter::DeclareProperties(TPropertyList& p) {
    // The default is alLeft, which matches the constructor, so only a different alignment is
    // written.
    p.AddFn<TSplitter>(
         "Align", [](TSplitter* s) { return s->Align(); },
         [](TSplitter* s, TAlign a) { s->SetAlign(a); })
        .Default(alLeft);
    // The cursor follows the side the splitter is aligned to; only another one is written.
    p.Redeclare("Cursor").NoDefaultValue().Stored(&TSplitter::IsCursorStored);
    p.Add("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
}

TCursor TSplitter::AlignCursor() const {
    return Horizontal() ? crHSplit : crVSplit;
}

// A cursor equal to the one the alignment gives is not stored, because SetAlign sets it again when
// the description is read.
bool TSplitter::IsCursorStored() const {
    return Cursor() != AlignCursor();
}

void TSplitter::SetAlign(TAlign align) {
    TControl::SetAlign(align);
    // The cursor is set after the base call so that AlignCursor sees the new alignment.
    SetCursor(AlignCursor());
}

TControl* TSplitter::ResizedControl() const {
    if (Parent() == nullptr)
        return nullptr;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        // The loop skips the bar itself, hidden controls and any control aligned to another side.
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        // A left-aligned bar at Left 100 takes the sibling whose Left + Width is 100. A
        // right-aligned bar at Left 300 that is 3 wide takes the sibling whose Left is 303.
        const bool touches = Align() == alLeft     ? c->Left() + c->Width() == Left()
                             : Align() == alRight  ? c->Left() == Left() + Width()
                             : Align() == alTop    ? c->Top() + c->Height() == Top()
                             : Align() == alBottom ? c->Top() == Top() + Height()
                                                   : false;
        // The first match in the parent's control order is the one returned.
        if (touches)
            return c;
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    resized_ = ResizedControl();
    // When there is no sibling to resize, resized_ stays null and the move and up handlers do
    // nothing.
    if (resized_ == nullptr)
        return;
    downAt_ = ParentPos(x, y);
    // downAt_ and startSize_ stay fixed for the whole drag, so each move works out the size from
    // the start of the drag rather than from the last move.
    startSize_ = Horizontal() ? resized_->Width() : resized_->Height();
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (resized_ == nullptr || Parent() == nullptr)
        return;
    int delta = ParentPos(x, y) - downAt_;
    // For right and bottom bars the sibling lies beyond the bar, so moving towards the parent's
    // start has to make the sibling grow.
    if (Align() == alRight || Align() == alBottom)
        delta = -delta;
    // The rest of the parent keeps at least MinSize too.
    const TRect client = Parent()->ClientRect();
    // With a client width of 400, a start size of 100, a bar 3 wide and MinSize 30, room is 267,
    // so a delta of 300 only reaches 100+267 = 367. A negative room counts as 0.
    const int room = (Horizontal() ? client.Width() : client.Height()) - startSize_ -
                     (Horizontal() ? Width() : Height()) - minSize_;
    // The size is never below minSize_: a delta of -90 from a start size of 100 gives 30, not 10.
    const int size = std::max(minSize_, startSize_ + std::min(delta, std::max(room, 0)));
    if (Horizontal()) {
        // A right-aligned sibling keeps its right edge fixed and moves its left edge.
        const int left =
            Align() == alRight ? resized_->Left() + resized_->Width() - size : resized_->Left();
        resized_->SetBounds(left, resized_->Top(), size, resized_->Height());
    } else {
        const int top =
            Align() == alBottom ? resized_->Top() + resized_->Height() - size : resized_->Top();
        resized_->SetBounds(resized_->Left(), top, resized_->Width(), size);
    }
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (resized_ == nullptr || button != mbLeft)
        return;
    // OnMoved fires only for a left-button release that ends a drag which found a sibling.
    resized_ = nullptr;
    if (OnMoved)
        OnMoved(this);
}

void TSplitter::Paint() {
    // The bar shows its parent's colour: only its cursor tells it apart.
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}
