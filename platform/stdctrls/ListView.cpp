/*
 * Shows a list of items with optional columns in a flat tree widget, with TListColumns and
 * TListItems holding the state. Callbacks installed in the constructor pass column and item
 * changes to ShowColumns and ItemsChanged, which copy them into the widget's rows and header. The
 * widget's signals (edits and checks, selection, header clicks and resizes) copy the user's
 * changes back. The mirroring_ and showingColumns_ flags mark writes the view makes itself, so the
 * signals those writes cause are not taken as the user's. Display settings are reapplied by
 * UpdateWidgetState, and settings shown in each row by Rebuild.
 */
#include "platform/stdctrls/ListView.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/CodePage.h"
#include "platform/stdctrls/ListViewWidget_p.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

TCustomListView::TCustomListView(TComponent* owner)
    : TWinControl(owner), columns_(std::make_unique<TListColumns>(this)),
      items_(std::make_unique<TListItems>()) {
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
    columns_->Observer = [this](TListColumn*) {
        // Column changes made while showingColumns_ is set come from ShowColumns or a user resize
        // and are not shown again.
        if (!showingColumns_)
            ShowColumns();
    };
    items_->Observer = [this](TListItems::TChange change, TListItem* item) {
        ItemsChanged(change, item);
    };
    items_->CheckChanging = [this](TListItem* item, bool checked) {
        // While loading, every check change is allowed and CheckChanged is not called.
        return InLoading() || CanChangeCheck(item, checked);
    };
    items_->CheckChanged = [this](TListItem* item) {
        if (!InLoading())
            CheckChanged(item);
    };
    items_->Compare = [this](TListItem* a, TListItem* b) {
        int result = 0;
        // OnCompare decides the order when set, with result starting at 0; otherwise the captions
        // are compared with AnsiCompareText.
        if (OnCompare)
            OnCompare(this, a, b, 0, result);
        else
            result = AnsiCompareText(a->Caption(), b->Caption());
        return result;
    };
}

TCustomListView::~TCustomListView() {
    // These callbacks capture this, and the owned lists are destroyed only after this body, so the
    // callbacks are cleared first.
    columns_->Observer = nullptr;
    items_->Observer = nullptr;
    items_->CheckChanging = nullptr;
    items_->CheckChanged = nullptr;
}

void TCustomListView::DeclareProperties(TPropertyList& p) {
    // Constructed with the focus by Tab and a window colour of its own.
    p.Redeclare("ParentColor").Default(false);
    p.Redeclare("TabStop").Default(true);
    p.Add("AllocBy", &TCustomListView::AllocBy, &TCustomListView::SetAllocBy).Default(0);
    p.Add("Checkboxes", &TCustomListView::Checkboxes, &TCustomListView::SetCheckboxes)
        .Default(false);
    p.Add("ColumnClick", &TCustomListView::ColumnClick, &TCustomListView::SetColumnClick)
        .Default(true);
    p.Add("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns);
    p.Add("GridLines", &TCustomListView::GridLines, &TCustomListView::SetGridLines).Default(false);
    p.Add("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection)
        .Default(true);
    p.Add("Items", &TCustomListView::Items, &TCustomListView::SetItems);
    p.Add("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect)
        .Default(false);
    p.Add("ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly).Default(false);
    p.Add("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect).Default(false);
    p.Add("SortType", &TCustomListView::SortType, &TCustomListView::SetSortType).Default(stNone);
    p.Add("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle).Default(vsIcon);
    p.Add("OnColumnClick", &TCustomListView::OnColumnClick);
    p.Add("OnCompare", &TCustomListView::OnCompare);
    p.Add("OnEdited", &TCustomListView::OnEdited);
    p.Add("OnEditing", &TCustomListView::OnEditing);
    p.Add("OnInfoTip", &TCustomListView::OnInfoTip);
    p.Add("OnSelectItem", &TCustomListView::OnSelectItem);
}

void TCustomListView::SetHideSelection(bool v) {
    hideSelection_ = v;
    UpdateWidgetState();
}

void TCustomListView::SetReadOnly(bool v) {
    if (v == readOnly_)
        return;
    readOnly_ = v;
    UpdateWidgetState();
    // The editable flag is set per row in ShowItem, so the rows are rebuilt as well as the widget
    // settings.
    Rebuild();
}

void TCustomListView::ColClick(TListColumn* column) {
    if (OnColumnClick)
        OnColumnClick(this, column);
}

bool TCustomListView::CanEdit(TListItem* item) {
    bool allow = true;
    if (OnEditing)
        OnEditing(this, item, allow);
    return allow;
}

void TCustomListView::Edited(TListItem* item, std::string& text) {
    if (OnEdited)
        OnEdited(this, item, text);
}

bool TCustomListView::CanChangeCheck(TListItem*, bool) {
    return true;
}

void TCustomListView::CheckChanged(TListItem*) {}

void TCustomListView::SetViewStyle(TViewStyle v) {
    viewStyle_ = v;
    UpdateWidgetState();
}

void TCustomListView::SetCheckboxes(bool v) {
    checkboxes_ = v;
    // The check boxes are part of each row, so only a rebuild is needed.
    Rebuild();
}

void TCustomListView::SetGridLines(bool v) {
    gridLines_ = v;
    UpdateWidgetState();
}

void TCustomListView::SetRowSelect(bool v) {
    rowSelect_ = v;
    UpdateWidgetState();
}

void TCustomListView::SetColumnClick(bool v) {
    columnClick_ = v;
    UpdateWidgetState();
}

void TCustomListView::SetMultiSelect(bool v) {
    // The selection mode is kept by the item list, and UpdateWidgetState reads it from there.
    items_->MultiSelect = v;
    UpdateWidgetState();
}

void TCustomListView::SetSmallImages(TCustomImageList* v) {
    smallImages_ = v;
    // Registers for a notification so Notification learns when the image list is freed.
    if (v != nullptr)
        v->FreeNotification(this);
    Rebuild();
}

void TCustomListView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // When the freed component was the small-image list, the rows are rebuilt, except while the
    // view itself is being destroyed.
    if (LetGoOfRemovedList(smallImages_, component, operation) && !InDestruction())
        Rebuild();
}

bool TCustomListView::AlphaSort() {
    // Sorts with the same Compare callback the constructor installed; always returns true.
    items_->CustomSort(items_->Compare);
    return true;
}

void TCustomListView::ShowColumns() {
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QTreeWidget*>(Handle());
    showingColumns_ = true;
    // At least one column exists even when none is defined, so the captions have column 0; the
    // header labels are then empty.
    const int n = std::max(columns_->Count(), 1);
    w->setColumnCount(n);
    // Records that the columns were shown for this widget; CreateWidget resets it for each new
    // widget.
    columnsShown_ = true;
    QStringList labels;
    for (int i = 0; i < columns_->Count(); ++i)
        labels << QStr(columns_->Items(i)->Caption());
    w->setHeaderLabels(labels);
    for (int i = 0; i < columns_->Count(); ++i) {
        TListColumn* c = columns_->Items(i);
        w->setColumnWidth(i, c->Width());
        // taRightJustify gives right, taCenter centred and anything else left alignment, always
        // centred vertically.
        const Qt::Alignment a = c->Alignment() == taRightJustify ? Qt::AlignRight
                                : c->Alignment() == taCenter     ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
        w->headerItem()->setTextAlignment(i, a | Qt::AlignVCenter);
    }
    showingColumns_ = false;
    // The rows are rebuilt to fill the new column count.
    Rebuild();
}

void TCustomListView::ShowItem(int index) {
    auto* w = static_cast<QTreeWidget*>(Handle());
    QTreeWidgetItem* row = w->topLevelItem(index);
    TListItem* item = items_->Item(index);
    // topLevelItem gives null for an index without a row, and nothing is shown then.
    if (!row)
        return;
    // Blocking the signals keeps these writes from reaching RowChanged through itemChanged.
    QSignalBlocker block(w);
    row->setText(0, QStr(item->Caption()));
    for (int i = 0; i < item->SubItems()->Count(); ++i)
        row->setText(i + 1, QStr(item->SubItems()->Get(i)));
    // Cells past the sub-items are emptied; with one sub-item in four columns, column 0 shows the
    // caption, column 1 the sub-item, and columns 2 and 3 are blank.
    for (int i = item->SubItems()->Count() + 1; i < w->columnCount(); ++i)
        row->setText(i, QString());
    for (int i = 0; i < columns_->Count(); ++i) {
        TListColumn* c = columns_->Items(i);
        const Qt::Alignment a = c->Alignment() == taRightJustify ? Qt::AlignRight
                                : c->Alignment() == taCenter     ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
        row->setTextAlignment(i, a | Qt::AlignVCenter);
    }
    row->setFlags(readOnly_ ? row->flags() & ~Qt::ItemIsEditable
                            : row->flags() | Qt::ItemIsEditable);
    row->setData(0, kImageRole, item->ImageIndex());
    row->setData(0, kStateRole, item->StateIndex());
    row->setIcon(0, IconOf(smallImages_, item->ImageIndex()));
    if (checkboxes_)
        row->setCheckState(0, item->Checked() ? Qt::Checked : Qt::Unchecked);
    else
        row->setData(0, Qt::CheckStateRole, QVariant());
    // The row's selection follows the item's, so the rebuilt view keeps the model's selection.
    row->setSelected(item->Selected());
}

void TCustomListView::Rebuild() {
    if (!HandleAllocated())
        return;
    // Set so the selection handler and OnSelectItem ignore what the rebuild does.
    mirroring_ = true;
    auto* w = static_cast<QTreeWidget*>(Handle());
    QSignalBlocker block(w);
    w->clear();
    for (int i = 0; i < items_->Count(); ++i) {
        w->addTopLevelItem(new QTreeWidgetItem());
        ShowItem(i);
    }
    mirroring_ = false;
}

void TCustomListView::ItemsChanged(TListItems::TChange change, TListItem* item) {
    using C = TListItems::TChange;
    // OnSelectItem fires for every selection change of the model that is not a mirroring write,
    // even before the widget exists.
    if (change == C::Selected && !mirroring_ && OnSelectItem)
        OnSelectItem(this, item, item->Selected());
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QTreeWidget*>(Handle());
    mirroring_ = true;
    switch (change) {
    case C::Added: {
        QSignalBlocker block(w);
        // The row goes in at the item's own index, keeping rows and items in the same order.
        w->insertTopLevelItem(item->Index(), new QTreeWidgetItem());
        ShowItem(item->Index());
        break;
    }
    case C::Deleting: {
        QSignalBlocker block(w);
        // This change comes before the item is removed, so its index still names its row.
        delete w->takeTopLevelItem(item->Index());
        break;
    }
    case C::Changed:
    case C::Selected:
        ShowItem(item->Index());
        break;
    case C::Cleared: {
        QSignalBlocker block(w);
        w->clear();
        break;
    }
    case C::Reset:
        // Cleared first because Rebuild sets and clears the flag itself.
        mirroring_ = false;
        Rebuild();
        break;
    }
    mirroring_ = false;
}

QWidget* TCustomListView::CreateWidget() {
    auto* w = new TListViewWidget(this);
    // A new widget has not shown its columns yet; UpdateWidgetState sees this and calls
    // ShowColumns.
    columnsShown_ = false;
    w->setRootIsDecorated(false);
    w->setUniformRowHeights(true);
    // Columns keep the widths they are given; the view does not stretch the last one.
    w->header()->setStretchLastSection(false);
    QObject::connect(
        w, &QTreeWidget::itemChanged, guard_.get(), [this, w](QTreeWidgetItem* row, int column) {
            const int index = w->indexOfTopLevelItem(row);
            // Only column 0 carries the caption and the check box, so changes to the other cells
            // are not read back; rows outside the items are ignored.
            if (mirroring_ || column != 0 || index < 0 || index >= items_->Count())
                return;
            SafeCall(this, [&] {
                RowChanged(index, row->checkState(0) == Qt::Checked, StdStr(row->text(0)));
            });
        });
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, guard_.get(), [this, w] {
        if (mirroring_)
            return;
        SafeCall(this, [&] {
            // Each item whose selection differs from its row is updated, so every SetSelected is a
            // real change.
            for (int i = 0; i < items_->Count() && i < w->topLevelItemCount(); ++i) {
                const bool sel = w->topLevelItem(i)->isSelected();
                if (items_->Item(i)->Selected() != sel)
                    items_->Item(i)->SetSelected(sel);
            }
        });
    });
    QObject::connect(w->header(), &QHeaderView::sectionClicked, guard_.get(), [this](int section) {
        // Clicks are ignored while ColumnClick is off, and on the filler column shown when no
        // columns are defined.
        if (!columnClick_ || section >= columns_->Count())
            return;
        SafeCall(this, [&] { ColClick(columns_->Items(section)); });
    });
    QObject::connect(w->header(), &QHeaderView::sectionResized, guard_.get(),
                     [this, w](int section, int, int size) {
                         // Only the user's resizing goes back to the column.
                         if (showingColumns_ || section >= columns_->Count() || !w->isVisible())
                             return;
                         // Set so the column's callback does not call ShowColumns back for the new
                         // width.
                         showingColumns_ = true;
                         columns_->Items(section)->SetWidth(size);
                         showingColumns_ = false;
                     });
    return w;
}

// The user checked a box or edited a caption in the widget. A change the view refuses is put
// back.
void TCustomListView::RowChanged(int index, bool checked, const std::string& caption) {
    TListItem* item = items_->Item(index);
    // The check state is taken from the row only while check boxes are shown.
    if (checkboxes_)
        item->SetChecked(checked);
    std::string text = caption;
    if (text != item->Caption()) {
        // Edited may change the text, and the possibly changed text becomes the caption.
        Edited(item, text);
        item->SetCaption(text);
    }
    // The handlers may have deleted or moved items, so the row is redrawn only if the same item is
    // still at that index; redrawing puts back any change the item did not take.
    if (index < items_->Count() && items_->Item(index) == item) {
        mirroring_ = true;
        ShowItem(index);
        mirroring_ = false;
    }
}

void TCustomListView::UpdateWidgetState() {
    TWinControl::UpdateWidgetState();
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QTreeWidget*>(Handle());
    // The header is shown only in vsReport.
    w->setHeaderHidden(viewStyle_ != vsReport);
    w->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    ApplyViewColors(w, Color(), Font()->Color(), hideSelection_);
    w->setSelectionMode(items_->MultiSelect ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
    w->setSelectionBehavior(rowSelect_ ? QAbstractItemView::SelectRows
                                       : QAbstractItemView::SelectItems);
    w->header()->setSectionsClickable(columnClick_);
    // Read-only turns off every edit trigger; otherwise a double click, the edit key or a click on
    // a selected item starts editing.
    w->setEditTriggers(readOnly_
                           ? QAbstractItemView::NoEditTriggers
                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
    w->viewport()->update(); // grid lines come and go with the cells' drawing
    // A new window shows the columns even when their count is its own one: a single column
    // was left at the window's default width and without its caption.
    if (!columnsShown_ || w->columnCount() != std::max(columns_->Count(), 1))
        ShowColumns();
    else if (w->topLevelItemCount() != items_->Count())
        Rebuild();
}

void TCustomListView::WndProc(TMessage& message) {
    if (!KeepArrowKeys(message))
        TWinControl::WndProc(message);
}
