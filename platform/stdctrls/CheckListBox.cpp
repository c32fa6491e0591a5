/*
 * Keeps one checked flag per item in checked_, parallel to Items. Before each change to Items the
 * entries are copied into before_. After the change, FollowItems rebuilds checked_ from that copy
 * before the handler already on Items runs. ShowChecks copies the flags into the widget with
 * showing_ set, and a box the user changes comes back through itemChanged to UserToggled and
 * ClickCheck.
 */
#include "platform/stdctrls/CheckListBox.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QListWidget>

#include <map>
#include <utility>

TCheckListBox::TCheckListBox(TComponent* owner) : TCustomListBox(owner) {
    auto* items = static_cast<TStringList*>(Items());
    items->OnChanging = [this](TObject*) { before_ = Entries(); };
    // The handler already installed on Items is kept and runs after FollowItems, so it sees
    // checked_ with one flag per item.
    TNotifyEvent refill = std::move(items->OnChange);
    items->OnChange = [this, refill](TObject* sender) {
        FollowItems();
        refill(sender);
    };
}

TCheckListBox::~TCheckListBox() {
    // The snapshot handler captures this, so it is detached before the object goes.
    static_cast<TStringList*>(Items())->OnChanging = nullptr;
}

void TCheckListBox::DeclareProperties(TPropertyList& p) {
    p.Add("OnClickCheck", &TCheckListBox::OnClickCheck);
}

bool TCheckListBox::Checked(int index) const {
    return index >= 0 && index < static_cast<int>(checked_.size()) &&
           checked_[static_cast<std::size_t>(index)] != 0;
}

void TCheckListBox::SetChecked(int index, bool on) {
    // An index outside the items is ignored.
    if (index < 0 || index >= static_cast<int>(checked_.size()))
        return;
    checked_[static_cast<std::size_t>(index)] = on ? 1 : 0;
    ShowChecks();
}

std::vector<TCheckListBox::TEntry> TCheckListBox::Entries() const {
    std::vector<TEntry> entries;
    const TStrings* items = Items();
    for (int i = 0; i < items->Count(); ++i)
        entries.push_back({items->Get(i), items->GetObject(i), Checked(i)});
    return entries;
}

void TCheckListBox::FollowItems() {
    const TStrings* items = Items();
    const int count = items->Count();
    std::vector<char> checked(static_cast<std::size_t>(count), 0);
    std::vector<char> matched(static_cast<std::size_t>(count), 0);
    // The same text and object, the n-th alike before to the n-th alike now.
    std::map<std::pair<std::string, TObject*>, std::vector<std::size_t>> earlier;
    // Filled from the end, so back() of each list is the earliest match. Sorting [B ticked, A] to
    // [A, B] gives A the flag of old 1 (clear) and B that of old 0 (ticked).
    for (std::size_t i = before_.size(); i-- > 0;)
        earlier[{before_[i].text, before_[i].object}].push_back(i);
    std::vector<char> used(before_.size(), 0);
    for (int i = 0; i < count; ++i) {
        auto it = earlier.find({items->Get(i), items->GetObject(i)});
        if (it == earlier.end() || it->second.empty())
            continue;
        const std::size_t from = it->second.back();
        it->second.pop_back();
        used[from] = 1;
        matched[static_cast<std::size_t>(i)] = 1;
        checked[static_cast<std::size_t>(i)] = before_[from].checked ? 1 : 0;
    }
    // An item given another text in place keeps its state.
    if (static_cast<std::size_t>(count) == before_.size())
        for (std::size_t i = 0, from = 0; i < matched.size(); ++i) {
            if (matched[i])
                continue;
            while (from < used.size() && used[from])
                ++from;
            if (from < used.size()) {
                used[from] = 1;
                checked[i] = before_[from].checked ? 1 : 0;
            }
        }
    checked_ = std::move(checked);
    before_.clear();
}

void TCheckListBox::ClickCheck() {
    if (OnClickCheck)
        OnClickCheck(this);
}

QWidget* TCheckListBox::CreateWidget() {
    QWidget* widget = TCustomListBox::CreateWidget();
    auto* list = static_cast<QListWidget*>(widget);
    QObject::connect(list, &QListWidget::itemChanged, guard_.get(),
                     [this, list](QListWidgetItem* item) {
                         // Changes made by ShowChecks itself are not user clicks.
                         if (showing_)
                             return;
                         // A click on an item's box selects the item too, as a click beside it
                         // does, before the box's change is told.
                         const int row = list->row(item);
                         if (row != ItemIndex())
                             list->setCurrentRow(row);
                         UserToggled(row, item->checkState() == Qt::Checked);
                     });
    return widget;
}

void TCheckListBox::FillWidget() {
    TCustomListBox::FillWidget();
    ShowChecks();
}

void TCheckListBox::ShowChecks() {
    if (!HandleAllocated())
        return;
    auto* list = static_cast<QListWidget*>(Handle());
    showing_ = true;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // Items the list box fills in are made checkable on each pass.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Checked(i) ? Qt::Checked : Qt::Unchecked);
    }
    showing_ = false;
}

void TCheckListBox::UserToggled(int row, bool on) {
    // An unchanged state fires nothing, so a repeated signal for the same box calls ClickCheck
    // once.
    if (row < 0 || row >= static_cast<int>(checked_.size()) || Checked(row) == on)
        return;
    checked_[static_cast<std::size_t>(row)] = on ? 1 : 0;
    SafeCall(this, [this] { ClickCheck(); });
}
