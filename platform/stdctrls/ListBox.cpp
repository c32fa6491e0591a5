/*
 * Shows a string list in a QListWidget, keeping the items, the current index and one selection
 * flag per item as the source of truth and copying them into the widget. FillWidget,
 * ApplySelection and SetItemIndex write that state into the widget under the filling_ flag. The
 * widget's signals and ReadSelection copy the user's changes back only while filling_ is clear. A
 * viewport event filter lets the widget act on each mouse event first, then fires any deferred
 * Click and forwards the event in client coordinates, or routes it to a drag of items inside the
 * list. The setters apply selection mode, delegate and contents to the widget only once it exists.
 */
#include "platform/stdctrls/ListBox.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/stdctrls/OwnerDraw_p.h"
#include "platform/stdctrls/StringsProperty.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

TCustomListBox::TCustomListBox(TComponent* owner)
    : TCustomListControl(owner), items_(std::make_unique<TStringList>()) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    // Click comes from the selection (see the header), never from the mouse release as well.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    // Runs on every change to the strings. An index at or past the new count is dropped. The flags
    // are reset to all zero only when the count differs, so replacing three items with three
    // others keeps the selection by position.
    items_->OnChange = [this](TObject*) {
        if (itemIndex_ >= items_->Count())
            itemIndex_ = -1;
        if (static_cast<int>(selected_.size()) != items_->Count())
            selected_.assign(static_cast<std::size_t>(items_->Count()), 0);
        FillWidget();
    };
}

TCustomListBox::~TCustomListBox() {
    // The handler captures this, and the string list is destroyed only after this body, so the
    // handler is cleared first.
    items_->OnChange = nullptr;
}

void TCustomListBox::DeclareProperties(TPropertyList& p) {
    // Constructed with the focus by Tab and a window colour of its own.
    p.Redeclare("ParentColor").Default(false);
    p.Redeclare("TabStop").Default(true);
    p.Add("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
    p.Add("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
    p.Add("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard);
    p.Add("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).Default(13);
    p.Add("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect)
        .Default(false);
    p.Add("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect)
        .Default(true);
    p.Add("OnDrawItem", &TCustomListBox::OnDrawItem);
    p.Add("OnDragDrop", &TCustomListBox::OnDragDrop);
    p.Add("OnDragOver", &TCustomListBox::OnDragOver);
}

// ---- selection ----------------------------------------------------------------------------------

void TCustomListBox::SetMultiSelect(bool v) {
    multiSelect_ = v;
    // Every flag starts unselected after a mode switch; the single selection held in itemIndex_ is
    // not carried into the flags.
    selected_.assign(static_cast<std::size_t>(items_->Count()), 0);
    if (HandleAllocated())
        UpdateSelectionMode();
    FillWidget();
}

void TCustomListBox::SetExtendedSelect(bool v) {
    extendedSelect_ = v;
    if (HandleAllocated())
        UpdateSelectionMode();
}

void TCustomListBox::UpdateSelectionMode() {
    // The cast relies on Handle() being the QListWidget made by CreateWidget; every caller checks
    // HandleAllocated first.
    auto* w = static_cast<QListWidget*>(Handle());
    w->setSelectionMode(!multiSelect_     ? QAbstractItemView::SingleSelection
                        : extendedSelect_ ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::MultiSelection);
}

bool TCustomListBox::Selected(int index) const {
    if (index < 0 || index >= items_->Count())
        return false;
    // Without MultiSelect the flags are not consulted; the only selected item is ItemIndex.
    if (!multiSelect_)
        return index == itemIndex_;
    return selected_[static_cast<std::size_t>(index)] != 0;
}

void TCustomListBox::SetSelected(int index, bool v) {
    if (index < 0 || index >= items_->Count())
        return;
    // In single mode, selecting makes the item current, and deselecting clears only the current
    // item; deselecting any other item does nothing.
    if (!multiSelect_) {
        if (v)
            SetItemIndex(index);
        else if (index == itemIndex_)
            SetItemIndex(-1);
        return;
    }
    // The OnChange handler keeps one flag per item, so the bounds check above also bounds the
    // vector.
    selected_[static_cast<std::size_t>(index)] = v ? 1 : 0;
    ApplySelection();
}

int TCustomListBox::SelCount() const {
    if (!multiSelect_)
        return itemIndex_ >= 0 ? 1 : 0;
    // Counts flags equal to 1; every writer stores only 0 or 1.
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

void TCustomListBox::SelectAll() {
    if (!multiSelect_)
        return;
    std::fill(selected_.begin(), selected_.end(), 1);
    ApplySelection();
}

void TCustomListBox::ClearSelection() {
    if (!multiSelect_) {
        SetItemIndex(-1);
        return;
    }
    std::fill(selected_.begin(), selected_.end(), 0);
    ApplySelection();
}

void TCustomListBox::ApplySelection() {
    // Setting the selection raises itemSelectionChanged, and filling_ stops its handler from
    // reading the selection back while it is half written.
    if (!HandleAllocated() || filling_)
        return;
    filling_ = true;
    auto* w = static_cast<QListWidget*>(Handle());
    // The loop stops at the shorter of the widget's rows and the flags.
    for (int i = 0; i < w->count() && i < static_cast<int>(selected_.size()); ++i)
        w->item(i)->setSelected(selected_[static_cast<std::size_t>(i)] != 0);
    filling_ = false;
}

void TCustomListBox::ReadSelection() {
    // Only multi mode uses the flags; in single mode the selection reaches itemIndex_ through
    // currentRowChanged.
    if (!HandleAllocated() || !multiSelect_)
        return;
    auto* w = static_cast<QListWidget*>(Handle());
    for (int i = 0; i < w->count() && i < static_cast<int>(selected_.size()); ++i)
        selected_[static_cast<std::size_t>(i)] = w->item(i)->isSelected() ? 1 : 0;
}

// ---- the mouse over the items -------------------------------------------------------------------

// Lets the viewport handle each mouse event first (so the selection follows the mouse), then
// hands it to the control in its client coordinates; while an item is dragged, the drag takes
// the moves and the release.
class TCustomListBox::TViewportMouse : public QObject {
public:
    explicit TViewportMouse(QListWidget* list) : QObject(list), list_(list) {}

protected:
    // Passes the event on unchanged (returns false) when it is not a mouse event, when it comes
    // back through its own sendEvent, when the widget is not linked to a list box, or when the
    // viewport is disabled. Otherwise it delivers the event itself and consumes it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        auto* link = dynamic_cast<TWidgetLink*>(list_);
        auto* box = link ? dynamic_cast<TCustomListBox*>(link->LinkedControl()) : nullptr;
        if (sending_ || box == nullptr || watched != list_->viewport() ||
            !list_->viewport()->isEnabled())
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        // Viewport coordinates plus the viewport's offset give the list widget's coordinates; a
        // point (5,5) in a viewport at (2,2) becomes (7,7).
        const QPointF at = me->position() + QPointF(list_->viewport()->pos());
        const TPoint p{static_cast<int>(at.x()), static_cast<int>(at.y())};
        // A pending or running drag sees the event first; when DragMouse uses it, the viewport
        // never gets it, so the selection does not follow the mouse.
        if (box->drag_ != TDragState::None && box->DragMouse(static_cast<int>(type), p))
            return true;
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        // The press point is the origin of the drag-distance test in DragMouse.
        if (press)
            box->dragStart_ = p;
        // sending_ lets the redelivered event pass straight through the filter, and inPress_ makes
        // currentRowChanged defer Click until the selection has been updated too.
        sending_ = true;
        box->inPress_ = press;
        QCoreApplication::sendEvent(list_->viewport(), event);
        sending_ = false;
        // If handling the event changed the control linked to the widget, box is not touched
        // again.
        if (link->LinkedControl() != box)
            return true;
        box->inPress_ = false;
        box->ReadSelection();
        if (box->clickPending_) {
            box->clickPending_ = false;
            // The weak pointer expires if Click destroys the list box; the event is then consumed
            // without being forwarded.
            std::weak_ptr<int> alive = box->lifeToken_;
            SafeCall(box, [box] { box->Click(); });
            if (alive.expired())
                return true;
        }
        // A copy carrying the client-coordinate position, so the control's own mouse handling gets
        // points in its client area.
        QMouseEvent moved(type, at, me->scenePosition(), me->globalPosition(), me->button(),
                          me->buttons(), me->modifiers());
        box->HandleWidgetEvent(list_, &moved);
        return true;
    }

private:
    QListWidget* list_;
    bool sending_ = false;
};

// ---- dragging items -----------------------------------------------------------------------------

void TCustomListBox::BeginDrag(bool immediate) {
    // Saved so CancelDrag can restore it; only a drag that has started changes the cursor.
    cursorBeforeDrag_ = Cursor();
    drag_ = immediate ? TDragState::Dragging : TDragState::Pending;
}

void TCustomListBox::CancelDrag() {
    if (drag_ == TDragState::Dragging)
        SetCursor(cursorBeforeDrag_);
    drag_ = TDragState::None;
}

bool TCustomListBox::DragMouse(int type, TPoint p) {
    // Releasing before the drag distance was reached abandons the drag, and the release goes on to
    // the viewport as a plain click.
    if (type == QEvent::MouseButtonRelease && drag_ == TDragState::Pending) {
        drag_ = TDragState::None;
        return false;
    }
    if (type == QEvent::MouseMove && drag_ == TDragState::Pending) {
        const int distance = QApplication::startDragDistance();
        // Smaller moves are swallowed. With a distance of 10 and a press at (20,20), a move to
        // (25,28) is swallowed, while a move to (20,31) starts the drag.
        if (std::abs(p.X - dragStart_.X) < distance && std::abs(p.Y - dragStart_.Y) < distance)
            return true;
        drag_ = TDragState::Dragging;
    }
    if (drag_ != TDragState::Dragging)
        return false;
    SafeCall(this, [&] {
        bool accept = false;
        DragOver(this, p.X, p.Y, accept);
        if (type == QEvent::MouseMove) {
            SetCursor(accept ? crDrag : crNoDrop);
            return;
        }
        // Any event other than a move ends the drag, a press or double click as well; CancelDrag
        // runs first, so the cursor and Dragging() are back to normal before DragDrop, which comes
        // only for an accepted release.
        CancelDrag();
        if (accept && type == QEvent::MouseButtonRelease)
            DragDrop(this, p.X, p.Y);
    });
    return true;
}

void TCustomListBox::DragOver(TObject* source, int x, int y, bool& accept) {
    // With no OnDragOver handler every drop is refused; with one, accept starts true and the
    // handler may clear it.
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver)
        OnDragOver(this, source, x, y, accept);
}

void TCustomListBox::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TCustomListBox::SetStyle(TListBoxStyle v) {
    style_ = v;
    if (HandleAllocated())
        UpdateOwnerDraw();
}

void TCustomListBox::SetItemHeight(int v) {
    // Values below 1 become 1, so 0 or -5 gives a height of 1.
    itemHeight_ = std::max(v, 1);
    if (HandleAllocated())
        UpdateOwnerDraw();
}

int TCustomListBox::ItemAtPos(TPoint p) const {
    if (!HandleAllocated())
        return -1;
    auto* w = static_cast<QListWidget*>(const_cast<TCustomListBox*>(this)->Handle());
    // The client point is mapped into the viewport for indexAt; over no item the index is invalid
    // and its row is -1.
    return w->indexAt(w->viewport()->mapFrom(w, QPoint(p.X, p.Y))).row();
}

TRect TCustomListBox::ItemRect(int index) const {
    if (!HandleAllocated() || index < 0 || index >= items_->Count())
        return {};
    auto* w = static_cast<QListWidget*>(const_cast<TCustomListBox*>(this)->Handle());
    const QRect r = w->visualItemRect(w->item(index));
    // The item's rectangle is in viewport coordinates and is moved back into client coordinates.
    const QPoint at = w->viewport()->mapTo(w, r.topLeft());
    return Rect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
}

void TCustomListBox::UpdateOwnerDraw() {
    auto* w = static_cast<QListWidget*>(Handle());
    // lbVirtual is not owner-drawn.
    const bool owner =
        style_ == lbOwnerDrawFixed || style_ == lbOwnerDrawVariable || style_ == lbVirtualOwnerDraw;
    // Checking the installed delegate's type keeps repeated calls from replacing an owner-draw
    // delegate already in place.
    const bool installed = dynamic_cast<TOwnerDrawDelegate*>(w->itemDelegate()) != nullptr;
    if (owner && !installed)
        w->setItemDelegate(new TOwnerDrawDelegate(
            w,
            [this](QPainter* painter, const QRect& rect, int index, TOwnerDrawState state) {
                // Returns false when there is no OnDrawItem handler and true once the handler has
                // painted the item.
                if (!OnDrawItem)
                    return false;
                SafeCall(this, [&] {
                    PaintOwnerDrawnItem(painter, rect, this, canvas_, OnDrawItem, index, state);
                });
                return true;
            },
            [this] { return itemHeight_; }));
    if (!owner && installed)
        w->setItemDelegate(new QStyledItemDelegate(w));
    // Relaid out because the delegate, and with it the item height, may have changed.
    w->doItemsLayout();
    w->viewport()->update();
}

void TCustomListBox::SetItems(TStrings* v) {
    AssignStrings(*items_, v);
}

void TCustomListBox::SetItemIndex(int v) {
    // Anything outside -1 to Count()-1 becomes -1; with three items, 5 gives -1.
    if (v < -1 || v >= items_->Count())
        v = -1;
    itemIndex_ = v;
    // FillWidget itself returns when there is no widget or a fill is running, so only the stored
    // index changes then.
    if (!multiSelect_ || !HandleAllocated() || filling_) {
        FillWidget();
        return;
    }
    // Several items may be selected: only the focus frame moves.
    filling_ = true;
    auto* w = static_cast<QListWidget*>(Handle());
    // NoUpdate moves the current index without touching the selection, and filling_ keeps
    // currentRowChanged from firing Click.
    w->selectionModel()->setCurrentIndex(w->model()->index(v, 0), QItemSelectionModel::NoUpdate);
    filling_ = false;
}

void TCustomListBox::SetSorted(bool v) {
    items_->SetSorted(v);
}

QWidget* TCustomListBox::CreateWidget() {
    auto* w = new TWidgetBridge<QListWidget>(this);
    // guard_ is the connections' context object, so they end when guard_ is destroyed, before the
    // other members.
    QObject::connect(w, &QListWidget::currentRowChanged, guard_.get(), [this](int row) {
        if (filling_)
            return;
        // row is -1 when no item is current.
        itemIndex_ = row;
        // A press moves the current item before the selection: Click waits for both.
        if (inPress_) {
            clickPending_ = true;
            return;
        }
        ReadSelection();
        SafeCall(this, [&] { Click(); });
    });
    QObject::connect(w, &QListWidget::itemSelectionChanged, guard_.get(), [this] {
        if (!filling_)
            ReadSelection();
    });
    w->viewport()->setMouseTracking(true);
    // The filter is a child of the widget and is deleted with it.
    w->viewport()->installEventFilter(new TViewportMouse(w));
    filling_ = false;
    return w;
}

void TCustomListBox::UpdateWidgetState() {
    TWinControl::UpdateWidgetState();
    // Nothing to update before the widget is made (a change in a constructor would otherwise
    // make it there, before a derived list could make its own).
    if (!HandleAllocated())
        return;
    UpdateSelectionMode();
    UpdateOwnerDraw();
    FillWidget();
}

void TCustomListBox::FillWidget() {
    if (!HandleAllocated() || filling_)
        return;
    filling_ = true;
    auto* w = static_cast<QListWidget*>(Handle());
    // The widget is rebuilt from scratch; filling_ keeps the current-row changes during the
    // rebuild from reaching itemIndex_ or Click.
    w->clear();
    for (int i = 0; i < items_->Count(); ++i)
        w->addItem(QStr(items_->Get(i)));
    if (multiSelect_) {
        // Multi mode sets the current row without selecting it. filling_ is cleared before
        // ApplySelection, which returns while it is set.
        w->selectionModel()->setCurrentIndex(w->model()->index(itemIndex_, 0),
                                             QItemSelectionModel::NoUpdate);
        filling_ = false;
        ApplySelection();
        return;
    }
    // In single mode this also selects the row; -1 leaves none current.
    w->setCurrentRow(itemIndex_);
    filling_ = false;
}

void TCustomListBox::WndProc(TMessage& message) {
    if (!KeepArrowKeys(message))
        TWinControl::WndProc(message);
}
