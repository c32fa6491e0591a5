// The list view's widget and header, and what the view offers through them: item and header
// geometry, the focused item, caption editing and the header drawn by the control.

#include "platform/stdctrls/ListViewWidget_p.h"

#include "platform/graphics/GraphicsQt_p.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdlib>

// ---- the widget ---------------------------------------------------------------------------------

namespace {

// Draws each cell as the style does, then, with GridLines, a silver line at its right and bottom.
class TGridLineDelegate : public QStyledItemDelegate {
public:
    // Keeps the view so that GridLines is read at every paint: switching it needs only a repaint,
    // not a new delegate.
    TGridLineDelegate(TCustomListView* view, QObject* parent)
        : QStyledItemDelegate(parent), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The style draws the cell first, so the grid lines lie over its background and selection.
        QStyledItemDelegate::paint(painter, option, index);
        if (!view_->GridLines())
            return;
        painter->save();
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        const QRect r = option.rect;
        // QRect's right() and bottom() are the last pixels inside the cell, so the lines stay
        // within it: a cell at x 0 with width 100 gets its line at x 99.
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->restore();
    }

private:
    TCustomListView* view_;
};

} // namespace

TListViewWidget::TListViewWidget(TCustomListView* view)
    : TWidgetBridge<QTreeWidget>(view), view_(view) {
    // Both are parented to the widget, so Qt frees them with it.
    setHeader(new TListViewHeader(view, this));
    setItemDelegate(new TGridLineDelegate(view, this));
}

QTreeWidgetItem* TListViewWidget::Row(const TListItem* item) const {
    const int index = item != nullptr ? item->Index() : -1;
    // An item's Index is its top-level row; a null item or a negative index gives null, as does an
    // index past the rows, for which topLevelItem returns null.
    return index >= 0 ? topLevelItem(index) : nullptr;
}

bool TListViewWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (LinkedControl() == nullptr || !index.isValid() || index.column() != 0)
        return QTreeWidget::edit(index, trigger, event);
    // editItem passes AllEditTriggers; any other trigger starts an edit only when it is enabled in
    // editTriggers(). While an edit is already running, the call goes straight to the base (to
    // commit or close it).
    const bool starting = trigger == AllEditTriggers || (editTriggers() & trigger) != 0;
    if (starting && state() != EditingState) {
        const int row = index.row();
        if (view_->ReadOnly() || row >= view_->Items()->Count())
            return false;
        // Stays false unless CanEdit sets it, so the edit is refused when the call does not
        // complete.
        bool allowed = false;
        SafeCall(view_, [&] { allowed = view_->CanEdit(view_->Items()->Item(row)); });
        if (!allowed)
            return false;
    }
    return QTreeWidget::edit(index, trigger, event);
}

// ---- the header ---------------------------------------------------------------------------------

TListViewHeader::TListViewHeader(TCustomListView* view, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), view_(view) {
    setMouseTracking(true);
    // Only a resize during a press counts, so a drag reports HeaderResized once, on release;
    // resizes made by code are not reported.
    connect(this, &QHeaderView::sectionResized, this, [this] {
        if (pressed_)
            resized_ = true;
    });
    connect(this, &QHeaderView::sectionHandleDoubleClicked, this,
            [this] { SafeCall(view_, [this] { view_->HeaderResized(); }); });
}

void TListViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!view_->OwnerDrawsHeader() || !rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Only the hot section can be drawn hot or pressed; the pressed state belongs to whichever
    // section is hot.
    const THeaderSectionState state = logicalIndex != hot_ ? hssNormal
                                      : pressed_           ? hssPressed
                                                           : hssHot;
    // The section is drawn into a white image whose canvas origin is moved by the section's place,
    // so the view draws in header coordinates. A section spanning x 120 to 199 gets Rect(120, 0,
    // 200, h), and x 120 lands on the image's column 0.
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    SafeCall(view_, [&] {
        TCanvas canvas;
        TGraphicsQt::SetImage(canvas, &image);
        canvas.SetViewportOrigin({-rect.left(), -rect.top()});
        canvas.Font()->Assign(view_->Font());
        view_->DrawHeaderSection(&canvas, logicalIndex,
                                 Rect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1),
                                 state);
        // The image is detached before the canvas goes out of scope.
        TGraphicsQt::SetImage(canvas, nullptr);
    });
    painter->drawImage(rect.topLeft(), image);
}

void TListViewHeader::SetHot(int section) {
    // Repaints only when the hot section actually changes.
    if (section != hot_) {
        hot_ = section;
        viewport()->update();
    }
}

bool TListViewHeader::PassesThrough(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // Starts as HTCLIENT, so the header keeps the mouse unless HeaderHitTest answers
    // HTTRANSPARENT.
    LRESULT hit = HTCLIENT;
    SafeCall(view_, [&] { hit = view_->HeaderHitTest({p.x(), p.y()}); });
    if (hit != HTTRANSPARENT)
        return false;
    // An ignored event goes on to the parent widget.
    e->ignore();
    return true;
}

void TListViewHeader::mouseMoveEvent(QMouseEvent* e) {
    if (PassesThrough(e))
        return;
    // Hot tracking stops while the button is down, so the section being pressed stays the one
    // drawn pressed during a drag.
    if (!pressed_)
        SetHot(logicalIndexAt(e->position().toPoint()));
    QHeaderView::mouseMoveEvent(e);
}

void TListViewHeader::mousePressEvent(QMouseEvent* e) {
    if (PassesThrough(e))
        return;
    pressed_ = e->button() == Qt::LeftButton;
    // Each press starts a new drag with no resize seen.
    resized_ = false;
    viewport()->update();
    QHeaderView::mousePressEvent(e);
}

void TListViewHeader::mouseReleaseEvent(QMouseEvent* e) {
    if (PassesThrough(e))
        return;
    // The base finishes any resize first; the flag is copied and the state reset before
    // HeaderResized runs, so its handler sees the header at rest.
    QHeaderView::mouseReleaseEvent(e);
    const bool resized = resized_;
    pressed_ = resized_ = false;
    SetHot(logicalIndexAt(e->position().toPoint()));
    viewport()->update();
    if (resized)
        SafeCall(view_, [this] { view_->HeaderResized(); });
}

void TListViewHeader::mouseDoubleClickEvent(QMouseEvent* e) {
    if (PassesThrough(e))
        return;
    QHeaderView::mouseDoubleClickEvent(e);
}

void TListViewHeader::leaveEvent(QEvent* e) {
    SetHot(-1);
    QHeaderView::leaveEvent(e);
}

// ---- the view's geometry ------------------------------------------------------------------------

namespace {

TListViewWidget* WidgetOfView(TCustomListView* view) {
    // Geometry methods below take the view's handle as its list view widget.
    return static_cast<TListViewWidget*>(view->Handle());
}

// Client coordinates from the viewport's: the header lies above the viewport.
TRect ToClient(TCustomListView* view, const QRect& r) {
    // Adds the header's height and makes right and bottom exclusive: a row at viewport top 0 with
    // height 18 under a 22-pixel header becomes top 22, bottom 40.
    const int top = view->HeaderHeight();
    return Rect(r.left(), r.top() + top, r.right() + 1, r.bottom() + 1 + top);
}

} // namespace

TListItem* TCustomListView::ItemFocused() {
    QTreeWidget* w = WidgetOfView(this);
    const int index = w->indexOfTopLevelItem(w->currentItem());
    return index >= 0 && index < items_->Count() ? items_->Item(index) : nullptr;
}

void TCustomListView::SetItemFocused(TListItem* item) {
    QTreeWidget* w = WidgetOfView(this);
    mirroring_ = true;
    // NoUpdate moves the current item without changing the selection; mirroring_ is true only
    // during this call.
    w->setCurrentItem(WidgetOfView(this)->Row(item), 0, QItemSelectionModel::NoUpdate);
    mirroring_ = false;
}

TListItem* TCustomListView::GetItemAt(int x, int y) {
    QTreeWidget* w = WidgetOfView(this);
    // Subtracting the header's height turns client coordinates into viewport ones, the reverse of
    // ToClient.
    const int index = w->indexOfTopLevelItem(w->itemAt(x, y - HeaderHeight()));
    return index >= 0 && index < items_->Count() ? items_->Item(index) : nullptr;
}

TRect TCustomListView::ItemDisplayRect(TListItem* item, TDisplayCode code) {
    TListViewWidget* w = WidgetOfView(this);
    QTreeWidgetItem* row = w->Row(item);
    if (row == nullptr)
        return TRect{};
    QRect cell = w->visualItemRect(row); // the first column's cell
    if (cell.isEmpty())
        return TRect{};
    if (code == drBounds || code == drSelectBounds) {
        // The whole row; without RowSelect only the caption selects.
        if (code == drBounds || rowSelect_)
            cell.setRight(w->header()->length() - w->header()->offset() - 1);
        return ToClient(this, cell);
    }
    // With a 13-pixel indicator and 16-pixel icons, check is 17 and icon 18; for a cell starting
    // at 0, drIcon spans 17 to 35 and drLabel starts at 35. Without an icon, drIcon has no width.
    const int icon = row->icon(0).isNull() ? 0 : w->iconSize().width() + 2;
    const int check = checkboxes_ ? w->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4 : 0;
    QRect part = cell;
    if (code == drIcon) {
        part.setLeft(cell.left() + check);
        part.setWidth(icon);
    } else {
        part.setLeft(cell.left() + check + icon);
    }
    return ToClient(this, part);
}

int TCustomListView::HeaderHeight() {
    QTreeWidget* w = WidgetOfView(this);
    if (w->isHeaderHidden())
        return 0;
    // As the view lays its header out.
    return std::max(w->header()->minimumHeight(), w->header()->sizeHint().height());
}

TRect TCustomListView::HeaderSectionRect(int index) {
    QHeaderView* h = WidgetOfView(this)->header();
    if (index < 0 || index >= h->count())
        return TRect{};
    // sectionViewportPosition already allows for horizontal scrolling.
    const int left = h->sectionViewportPosition(index);
    return Rect(left, 0, left + h->sectionSize(index), HeaderHeight());
}

void TCustomListView::InvalidateHeader() {
    if (HandleAllocated())
        WidgetOfView(this)->header()->viewport()->update();
}

void TCustomListView::Invalidate() {
    TWinControl::Invalidate();
    if (HandleAllocated())
        WidgetOfView(this)->viewport()->update();
}

int TCustomListView::ViewWidth() {
    if (!HandleAllocated())
        return ClientWidth();
    QTreeWidget* w = WidgetOfView(this);
    QScrollBar* bar = w->verticalScrollBar();
    // isVisibleTo is used rather than isVisible, so the answer also holds before the widget itself
    // is shown.
    return ClientWidth() - (bar->isVisibleTo(w) ? bar->sizeHint().width() : 0);
}

TListItem* TCustomListView::TopItem() {
    QTreeWidget* w = WidgetOfView(this);
    // A point just inside the viewport's top-left corner falls on the first row shown.
    const int index = w->indexOfTopLevelItem(w->itemAt(2, 1));
    return index >= 0 && index < items_->Count() ? items_->Item(index) : nullptr;
}

void TCustomListView::Scroll(int dx, int dy) {
    QTreeWidget* w = WidgetOfView(this);
    // The horizontal move happens even when there are no rows or dy is 0.
    w->horizontalScrollBar()->setValue(w->horizontalScrollBar()->value() + dx);
    // The view scrolls by whole rows: dy in pixels, rounded to rows.
    const int row = w->topLevelItemCount() > 0 ? w->visualItemRect(w->topLevelItem(0)).height() : 0;
    if (row <= 0 || dy == 0)
        return;
    // Rounds to the nearest row, with at least one: with 18-pixel rows, dy 25 gives 1, dy 30 gives
    // 2 and dy -5 gives -1. The first row's height stands for every row.
    const int rows = (std::abs(dy) + row / 2) / row;
    QScrollBar* bar = w->verticalScrollBar();
    bar->setValue(bar->value() + (dy < 0 ? -1 : 1) * std::max(rows, 1));
}

void TCustomListView::EditCaption(TListItem* item) {
    TListViewWidget* w = WidgetOfView(this);
    // editItem goes through edit with AllEditTriggers, so the ReadOnly and CanEdit checks apply
    // here too.
    if (QTreeWidgetItem* row = w->Row(item))
        w->editItem(row, 0);
}

bool TCustomListView::IsEditing() {
    return HandleAllocated() && WidgetOfView(this)->Editing();
}

// Draws nothing, leaving the section as the white image that was filled.
void TCustomListView::DrawHeaderSection(TCanvas*, int, const TRect&, THeaderSectionState) {}

LRESULT TCustomListView::HeaderHitTest(TPoint) {
    // By default the header takes the mouse everywhere.
    return HTCLIENT;
}
