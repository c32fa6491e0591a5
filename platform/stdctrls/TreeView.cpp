/*
 * Mirrors a TTreeNodes collection into a QTreeWidget. The nodes are the model: their observer
 * (NodesChanged) adds, deletes, relabels, expands and selects widget rows, with rows_ mapping each
 * node to its row and back. User actions on the widget come back through Qt signals, are written
 * onto the nodes, and return through NodesChanged to fire the events. The mirroring_ flag makes
 * those signal handlers ignore the widget's echoes of changes the code itself is making. Rebuild
 * recreates every row from the nodes when an image list changes or when UpdateWidgetState finds
 * that the row count differs from the node count.
 */
#include "platform/stdctrls/TreeView.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/graphics/ImageList.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

// A node's widget row: its image is asked of the view each time the row shows it.
class TTreeViewRow : public QTreeWidgetItem {
public:
    // The row holds plain pointers to its view and node; rows are deleted when their node is
    // deleted, when the nodes are cleared, and on Rebuild.
    TTreeViewRow(TCustomTreeView* view, TTreeNode* node) : view_(view), node_(node) {}
    QVariant data(int column, int role) const override {
        // The icon is computed on every decoration request rather than stored, so the image hooks
        // run each time the widget paints or measures the row.
        if (column == 0 && role == Qt::DecorationRole)
            return view_->RowIcon(node_);
        return QTreeWidgetItem::data(column, role);
    }

private:
    TCustomTreeView* view_;
    TTreeNode* node_;
};

TCustomTreeView::TCustomTreeView(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TTreeNodes>()),
      rows_(std::make_unique<TTreeViewRows>()) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    // The observer captures this; the destructor removes it before any member goes.
    items_->Observer = [this](TTreeNodes::TChange change, TTreeNode* node) {
        NodesChanged(change, node);
    };
}

TCustomTreeView::~TCustomTreeView() {
    // rows_ is declared after items_, so it is destroyed first; without clearing the observer,
    // nodes deleted as items_ is destroyed would call NodesChanged on a view whose rows are
    // already gone.
    items_->Observer = nullptr;
    rows_->Clear();
}

void TCustomTreeView::DeclareProperties(TPropertyList& p) {
    // Constructed with the focus by Tab and a window colour of its own.
    p.Redeclare("ParentColor").Default(false);
    p.Redeclare("TabStop").Default(true);
    p.AddFn<TCustomTreeView>(
         "AutoExpand", [](TCustomTreeView* t) { return t->AutoExpand(); },
         [](TCustomTreeView* t, bool v) { t->SetAutoExpand(v); })
        .Default(false);
    p.Add("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection)
        .Default(true);
    p.Add("Indent", &TCustomTreeView::Indent, &TCustomTreeView::SetIndent).Default(19);
    p.Add("RightClickSelect", &TCustomTreeView::RightClickSelect,
          &TCustomTreeView::SetRightClickSelect)
        .Default(false);
    // Setting Items assigns into the view's own collection; the view keeps owning its nodes.
    p.Add("Items", &TCustomTreeView::Items, &TCustomTreeView::SetItems);
    p.Add("ReadOnly", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly).Default(false);
    p.Add("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot).Default(true);
    p.Add("ToolTips", &TCustomTreeView::ToolTips, &TCustomTreeView::SetToolTips).Default(true);
    p.Add("OnChange", &TCustomTreeView::OnChange);
    p.Add("OnDeletion", &TCustomTreeView::OnDeletion);
    p.Add("OnExpanded", &TCustomTreeView::OnExpanded);
    p.Add("OnCollapsed", &TCustomTreeView::OnCollapsed);
    p.Add("OnGetImageIndex", &TCustomTreeView::OnGetImageIndex);
    p.Add("OnGetSelectedIndex", &TCustomTreeView::OnGetSelectedIndex);
}

void TCustomTreeView::GetImageIndex(TTreeNode* node) {
    if (OnGetImageIndex)
        OnGetImageIndex(this, node);
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* node) {
    if (OnGetSelectedIndex)
        OnGetSelectedIndex(this, node);
}

QIcon TCustomTreeView::RowIcon(TTreeNode* node) {
    // Both hooks run before the indices are read, so values a handler sets on the node are the
    // ones shown.
    SafeCall(this, [&] {
        GetImageIndex(node);
        GetSelectedIndex(node);
    });
    // One icon per row: the node's image, else its state image.
    return IconOf(images_, node->ImageIndex(), IconOf(stateImages_, node->StateIndex()));
}

void TCustomTreeView::SetShowRoot(bool v) {
    showRoot_ = v;
    UpdateWidgetState();
}

void TCustomTreeView::SetIndent(int v) {
    indent_ = std::max(v, 0);
    UpdateWidgetState();
}

void TCustomTreeView::SetImages(TCustomImageList* v) {
    // Rebuilding gives every row the chance to fetch its icon again from the new list.
    images_ = v;
    if (v != nullptr)
        v->FreeNotification(this);
    Rebuild();
}

void TCustomTreeView::SetStateImages(TCustomImageList* v) {
    stateImages_ = v;
    if (v != nullptr)
        v->FreeNotification(this);
    Rebuild();
}

void TCustomTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Both lists may be the same one.
    const bool images = LetGoOfRemovedList(images_, component, operation);
    const bool stateImages = LetGoOfRemovedList(stateImages_, component, operation);
    // No rebuild while the view itself is being destroyed.
    if ((images || stateImages) && !InDestruction())
        Rebuild();
}

void TCustomTreeView::ShowNode(TTreeNode* node) {
    QTreeWidgetItem* item = rows_->Item(node);
    // Nodes without a row, such as all nodes before the widget exists, are skipped.
    if (item == nullptr)
        return;
    item->setText(0, QStr(node->Text()));
    item->setData(0, kImageRole, node->ImageIndex());
    item->setData(0, kStateRole, node->StateIndex());
    item->setExpanded(node->Expanded());
}

// The row is registered in rows_ before ShowNode, which finds it there; a node whose parent has no
// row is inserted at top level.
void TCustomTreeView::MakeItem(TTreeNode* node) {
    auto* item = new TTreeViewRow(this, node);
    rows_->Add(node, item);
    if (QTreeWidgetItem* parent = node->Parent() ? rows_->Item(node->Parent()) : nullptr)
        parent->insertChild(node->Index(), item);
    else
        static_cast<QTreeWidget*>(Handle())->insertTopLevelItem(node->Index(), item);
    // ShowNode runs after insertion, since QTreeWidgetItem::setExpanded has no effect on an item
    // that is not yet in a tree.
    ShowNode(node);
}

void TCustomTreeView::Rebuild() {
    if (!HandleAllocated())
        return;
    // clear() moves the current item to none and emits currentItemChanged; with mirroring_ set,
    // that is not written back as a selection of nothing.
    mirroring_ = true;
    auto* w = static_cast<QTreeWidget*>(Handle());
    w->clear();
    rows_->Clear();
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->GetNext())
        MakeItem(n);
    // Expansion is applied again once every row is in the widget.
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->GetNext())
        rows_->Item(n)->setExpanded(n->Expanded());
    w->setCurrentItem(rows_->Item(Selected()));
    mirroring_ = false;
}

void TCustomTreeView::NodesChanged(TTreeNodes::TChange change, TTreeNode* node) {
    using C = TTreeNodes::TChange;
    const bool widget = HandleAllocated();
    // Set for the whole switch, so signals from the widget changes below are not fed back into the
    // nodes.
    mirroring_ = true;
    switch (change) {
    case C::Added:
        if (widget)
            MakeItem(node);
        break;
    case C::Deleting:
        // Forgetting the node keeps AutoExpand from later collapsing a node that no longer exists.
        if (lastSelected_ == node)
            lastSelected_ = nullptr;
        // OnDeletion runs while the node and its row still exist.
        if (OnDeletion)
            OnDeletion(this, node);
        if (QTreeWidgetItem* item = rows_->Item(node)) {
            delete item;
            rows_->Remove(node);
        }
        break;
    case C::Changed:
        ShowNode(node);
        break;
    case C::Expanded:
    case C::Collapsed:
        if (QTreeWidgetItem* item = rows_->Item(node))
            item->setExpanded(change == C::Expanded);
        // Cleared before the events, so widget signals caused by what the handlers do are handled
        // as usual.
        mirroring_ = false;
        if (change == C::Expanded)
            Expand(node);
        else
            Collapse(node);
        break;
    case C::Selected: {
        if (widget)
            static_cast<QTreeWidget*>(Handle())->setCurrentItem(rows_->Item(node));
        mirroring_ = false;
        TTreeNode* old = lastSelected_;
        // lastSelected_ is updated before the handlers run, so a selection made from inside
        // OnChange sees this node as the previous one.
        lastSelected_ = node;
        if (autoExpand_)
            SelectionMoved(old, node);
        if (OnChange)
            OnChange(this, node);
        break;
    }
    case C::Cleared:
        // Clearing the widget while mirroring_ is set keeps its currentItemChanged from being
        // written back.
        lastSelected_ = nullptr;
        if (widget)
            static_cast<QTreeWidget*>(Handle())->clear();
        rows_->Clear();
        break;
    }
    mirroring_ = false;
}

void TCustomTreeView::Expand(TTreeNode* node) {
    if (OnExpanded)
        OnExpanded(this, node);
}

void TCustomTreeView::Collapse(TTreeNode* node) {
    if (OnCollapsed)
        OnCollapsed(this, node);
}

void TCustomTreeView::SelectionMoved(TTreeNode* old, TTreeNode* node) {
    // If A was selected and its child B is selected now, A is an ancestor of B and stays expanded
    // while B expands; if a node outside A is selected, A collapses.
    if (old != nullptr && old != node) {
        bool leadsThere = false;
        // Walks up from the new node's parent, setting leadsThere once the old node is found among
        // the ancestors.
        for (TTreeNode* p = node ? node->Parent() : nullptr; p != nullptr; p = p->Parent())
            leadsThere = leadsThere || p == old;
        if (!leadsThere)
            old->Collapse(false);
    }
    if (node != nullptr)
        node->Expand(false);
}

void TCustomTreeView::SetHideSelection(bool v) {
    hideSelection_ = v;
    UpdateWidgetState();
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) {
    // Needs the widget: Handle() is cast and used directly.
    return rows_->Node(static_cast<QTreeWidget*>(Handle())->itemAt(x, y));
}

TRect TCustomTreeView::NodeDisplayRect(TTreeNode* node, bool textOnly) {
    auto* w = static_cast<QTreeWidget*>(Handle());
    QTreeWidgetItem* item = rows_->Item(node);
    if (item == nullptr)
        return TRect{};
    QRect r = w->visualItemRect(item);
    // visualItemRect is empty for a row that is not laid out, such as one under a collapsed
    // parent.
    if (r.isEmpty())
        return TRect{};
    if (textOnly) {
        // The text as the view draws it: after the icon, with the style's margin on each side.
        const int margin = w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const int icon = item->icon(0).isNull() ? 0 : w->iconSize().width() + 2 * margin;
        const int text = QFontMetrics(w->font()).horizontalAdvance(item->text(0));
        r.setLeft(r.left() + icon);
        r.setWidth(text + 2 * margin);
    }
    // QRect's right() and bottom() are the last pixels inside, so adding 1 gives the exclusive
    // edges TRect uses.
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

int TCustomTreeView::ScrollPos() {
    // The widget scrolls per item, so this value counts rows, not pixels.
    return static_cast<QTreeWidget*>(Handle())->verticalScrollBar()->value();
}

void TCustomTreeView::SetScrollPos(int row) {
    static_cast<QTreeWidget*>(Handle())->verticalScrollBar()->setValue(row);
}

QWidget* TCustomTreeView::CreateWidget() {
    auto* w = new TWidgetBridge<QTreeWidget>(this);
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    // Maps a widget row back to its node through rows_.
    auto nodeOf = [this](QTreeWidgetItem* item) { return rows_->Node(item); };
    QObject::connect(w, &QTreeWidget::currentItemChanged, guard_.get(),
                     [this, nodeOf](QTreeWidgetItem* current) {
                         if (mirroring_)
                             return;
                         // The selection goes to the nodes, which report it back through
                         // NodesChanged, and that fires OnChange.
                         SafeCall(this, [&] { items_->SetSelected(nodeOf(current)); });
                     });
    QObject::connect(w, &QTreeWidget::itemExpanded, guard_.get(),
                     [this, nodeOf](QTreeWidgetItem* item) {
                         if (mirroring_)
                             return;
                         SafeCall(this, [&] {
                             // The expansion is written onto the node, whose change notification
                             // then fires OnExpanded or OnCollapsed.
                             if (TTreeNode* n = nodeOf(item))
                                 n->SetExpanded(true);
                         });
                     });
    QObject::connect(w, &QTreeWidget::itemCollapsed, guard_.get(),
                     [this, nodeOf](QTreeWidgetItem* item) {
                         if (mirroring_)
                             return;
                         SafeCall(this, [&] {
                             if (TTreeNode* n = nodeOf(item))
                                 n->SetExpanded(false);
                         });
                     });
    return w;
}

void TCustomTreeView::UpdateWidgetState() {
    TWinControl::UpdateWidgetState();
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QTreeWidget*>(Handle());
    w->setIndentation(indent_);
    // Per-item scrolling is what makes ScrollPos and SetScrollPos count rows.
    w->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    ApplyViewColors(w, Color(), Font()->Color(), hideSelection_);
    w->setRootIsDecorated(showRoot_);
    // Nodes added before the widget existed got no row; with 3 such nodes the counts are 0 and 3,
    // so every row is built here.
    if (rows_->Count() != static_cast<size_t>(items_->Count()))
        Rebuild();
}

void TCustomTreeView::WndProc(TMessage& message) {
    if (!KeepArrowKeys(message))
        TWinControl::WndProc(message);
}
