/*
 * Menu items form trees under a hidden root item that each TMenu owns. Item setters return early
 * on an unchanged value; otherwise they notify the menu and refresh, in place, the Qt bar of every
 * form showing it. Inserting or removing items instead goes through Changed and MenuChanged, which
 * for a main menu tells its forms. Qt actions are built per item for bars and popups, tagged with
 * the item's address, and a set of live items keeps a triggered action from reaching a freed item.
 * Shortcuts keep the key in the low 12 bits with modifier flags above, and free functions convert
 * them to and from text and read '&' accelerators in captions.
 */
#include "platform/forms/Menus.h"

#include "platform/forms/Forms.h"
#include "platform/forms/MenuActionLink.h"
#include "platform/forms/MenuBar_p.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Strings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

#include <algorithm>
#include <unordered_set>

namespace {
// The items that exist: a Qt action built for an item that has since been freed does nothing.
std::unordered_set<const TMenuItem*>& LiveItems() {
    // Holds addresses only. The constructor inserts and the destructor erases, so membership means
    // the item still exists.
    static std::unordered_set<const TMenuItem*> items;
    return items;
}

// Name of the Qt property under which an entry stores its item's address.
constexpr const char* kItemProperty = "q4MenuItem";

// An item's caption, states, shortcut or hint changed: the menu hears of it, and the entries a
// form's bar shows are brought up to date where they are (nothing is built anew, so an open menu
// stays open and shows the change).
void ItemLooksChanged(TMenuItem* item) {
    // Skipped while the item or its menu is being destroyed, so a tree being torn down raises no
    // OnChange and refreshes no bar.
    if (item->ComponentState().Contains(csDestroying))
        return;
    TMenu* menu = item->GetParentMenu();
    if (menu == nullptr || menu->ComponentState().Contains(csDestroying))
        return;
    if (menu->OnChange)
        menu->OnChange(menu);
    // With no Screen the loop does not run. RefreshMenuBar walks every entry of the bar, so
    // entries of sibling items change too.
    for (int i = 0; Screen != nullptr && i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->Menu() == menu)
            if (QMenuBar* bar = FormMenuBar(*form))
                RefreshMenuBar(bar);
    }
}

// One hook for the whole program; empty until SetPopupMenuHook assigns one.
TPopupMenuHook& PopupHook() {
    static TPopupMenuHook hook;
    return hook;
}

struct KeyName {
    TKeyCode key;
    const char* name;
};
// Names for keys that are not letters, digits or function keys. KeyText and TextToShortCut both
// use this table, so a name read back gives the same key.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},      {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

// Letters and digits are named as themselves, F1 to F24 as "F" plus a number, and the rest from
// the table; any other key gives empty text. For example, VK_F1 + 9 gives "F10".
std::string KeyText(TKeyCode key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key < VK_F1 + 24)
        return "F" + std::to_string(key - VK_F1 + 1);
    for (const KeyName& k : kKeyNames)
        if (k.key == key)
            return k.name;
    return {};
}
} // namespace

TShortCut ShortCut(TKeyCode key, TShiftState shift) {
    // A key with any of bits 12 to 15 set cannot be packed and gives scNone. ShortCutToKey reads
    // the key back from the low 12 bits only.
    if (key & 0xF000)
        return scNone;
    // For example, 'S' with ssCtrl gives 'S' | scCtrl.
    TShortCut s = key;
    if (shift.Contains(ssShift))
        s |= scShift;
    if (shift.Contains(ssCtrl))
        s |= scCtrl;
    if (shift.Contains(ssAlt))
        s |= scAlt;
    return s;
}

void ShortCutToKey(TShortCut sc, TKeyCode& key, TShiftState& shift) {
    // Only Shift, Ctrl and Alt are rebuilt, so any other state of the original shift never comes
    // back.
    key = sc & 0x0FFF;
    shift = {};
    if (sc & scShift)
        shift.Include(ssShift);
    if (sc & scCtrl)
        shift.Include(ssCtrl);
    if (sc & scAlt)
        shift.Include(ssAlt);
}

std::string ShortCutToText(TShortCut sc) {
    // An unnamed key gives empty text even when modifiers are set. Prefixes always come in the
    // order Shift, Ctrl, Alt, so Ctrl and Shift with S gives "Shift+Ctrl+S".
    std::string name = KeyText(sc & 0x0FFF);
    if (name.empty())
        return {};
    std::string prefix;
    if (sc & scShift)
        prefix += "Shift+";
    if (sc & scCtrl)
        prefix += "Ctrl+";
    if (sc & scAlt)
        prefix += "Alt+";
    return prefix + name;
}

TShortCut TextToShortCut(const std::string& text) {
    TShortCut mods = 0;
    std::string rest = text;
    // Prefixes are stripped in any order and any letter case until none is left. For example,
    // "ctrl+SHIFT+f5" gives scCtrl | scShift with rest "f5". Each pass lowercases a fresh copy
    // because rest has shrunk.
    for (;;) {
        std::string lower = LowerCase(rest);
        if (lower.rfind("shift+", 0) == 0) {
            mods |= scShift;
            rest.erase(0, 6);
        } else if (lower.rfind("ctrl+", 0) == 0) {
            mods |= scCtrl;
            rest.erase(0, 5);
        } else if (lower.rfind("alt+", 0) == 0) {
            mods |= scAlt;
            rest.erase(0, 4);
        } else {
            break;
        }
    }
    // Searches codes 1 to 255 for a name equal to rest, ignoring case; the first match wins. An
    // empty or unknown rest gives scNone even when modifiers were read.
    for (unsigned k = 1; k < 0x100; ++k) {
        std::string name = KeyText(static_cast<TKeyCode>(k));
        if (!name.empty() && SameText(name, rest))
            return static_cast<TShortCut>(k | mods);
    }
    return scNone;
}

char32_t GetHotkey(const std::string& caption) {
    // Works in UCS-4, so the accelerator may be any character, not only ASCII.
    QList<uint> s = QString::fromStdString(caption).toUcs4();
    // "&&" is a literal ampersand and is skipped, and a trailing '&' has no character to give. For
    // example, "Save &As" gives 'A' and "R&&D" gives 0.
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != U'&')
            continue;
        if (s[i + 1] == U'&') {
            ++i;
            continue;
        }
        return static_cast<char32_t>(s[i + 1]);
    }
    return 0;
}

bool IsAccelerator(char32_t typed, const std::string& caption) {
    const char32_t hotkey = GetHotkey(caption);
    // Zero on either side never matches. Case folding lets a typed 'a' match "&Apply".
    if (typed == 0 || hotkey == 0)
        return false;
    return QString::fromUcs4(&typed, 1).toCaseFolded() ==
           QString::fromUcs4(&hotkey, 1).toCaseFolded();
}

// Drops each single '&' and keeps one '&' for each "&&", byte by byte. For example, "R&&&D" gives
// "R&D".
std::string StripHotkey(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

// ---- TMenuItem ----------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
    LiveItems().insert(this);
}

TMenuItem::~TMenuItem() {
    // Erased first, so for the rest of the teardown its entries resolve to null and clicking them
    // does nothing.
    LiveItems().erase(this);
    // Each child is popped and its parent_ cleared before Free, so the child's destructor neither
    // searches this vector nor notifies through this dying item.
    while (!items_.empty()) {
        TMenuItem* child = items_.back();
        items_.pop_back();
        child->parent_ = nullptr;
        child->Free();
    }
    if (parent_ != nullptr) {
        std::erase(parent_->items_, this);
        parent_->Changed();
    }
}

// The Stored predicates leave out whatever the action supplies. RadioItem and OnClick have none,
// so they are always written.
void TMenuItem::DeclareProperties(TPropertyList& p) {
    using C = TMenuItem;
    p.Add("Action", &C::Action, &C::SetAction);
    p.Add("AutoCheck", &C::AutoCheck, &C::SetAutoCheck)
        .Default(false)
        .Stored(&C::IsAutoCheckStored);
    p.Add("Caption", &C::Caption, &C::SetCaption).Stored(&C::IsCaptionStored);
    p.Add("Checked", &C::Checked, &C::SetChecked).Default(false).Stored(&C::IsCheckedStored);
    p.Add("Enabled", &C::Enabled, &C::SetEnabled).Default(true).Stored(&C::IsEnabledStored);
    p.Add("GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
        .Default(0)
        .Stored(&C::IsGroupIndexStored);
    p.Add("Hint", &C::Hint, &C::SetHint).Stored(&C::IsHintStored);
    p.Add("RadioItem", &C::RadioItem, &C::SetRadioItem).Default(false);
    p.Add("ShortCut", &C::ShortCut, &C::SetShortCut).Default(0).Stored(&C::IsShortCutStored);
    p.Add("Visible", &C::Visible, &C::SetVisible).Default(true).Stored(&C::IsVisibleStored);
    p.Add("OnClick", &C::OnClick);
}

// Setting an equal value returns before any notice.
void TMenuItem::SetCaption(const std::string& v) {
    if (v == caption_)
        return;
    caption_ = v;
    ItemLooksChanged(this);
}

void TMenuItem::SetShortCut(TShortCut v) {
    if (v == shortCut_)
        return;
    shortCut_ = v;
    ItemLooksChanged(this);
}

void TMenuItem::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    ItemLooksChanged(this);
}

void TMenuItem::SetVisible(bool v) {
    if (v == visible_)
        return;
    visible_ = v;
    ItemLooksChanged(this);
}

void TMenuItem::SetHint(const std::string& v) {
    if (v == hint_)
        return;
    hint_ = v;
    ItemLooksChanged(this);
}

// Acts only for radio items. Siblings of the same parent and group index have checked_ cleared
// directly, without their setters, so they raise no notices of their own; the caller's single
// notice refreshes their entries with the rest of the bar.
void TMenuItem::TurnSiblingsOff() {
    if (parent_ == nullptr || !radioItem_)
        return;
    for (TMenuItem* s : parent_->items_)
        if (s != this && s->radioItem_ && s->groupIndex_ == groupIndex_)
            s->checked_ = false;
}

// Checking an item turns the rest of its group off; unchecking touches no sibling.
void TMenuItem::SetChecked(bool v) {
    if (v == checked_)
        return;
    checked_ = v;
    if (v)
        TurnSiblingsOff();
    ItemLooksChanged(this);
}

// Making a checked item a radio item turns its group's others off. Clearing the flag changes
// nothing, because TurnSiblingsOff returns at once for a non-radio item.
void TMenuItem::SetRadioItem(bool v) {
    if (v == radioItem_)
        return;
    radioItem_ = v;
    if (checked_)
        TurnSiblingsOff();
    ItemLooksChanged(this);
}

// A checked item moved to another group turns off the checked radio item of that new group.
void TMenuItem::SetGroupIndex(int v) {
    if (v == groupIndex_)
        return;
    groupIndex_ = v;
    if (checked_)
        TurnSiblingsOff();
    ItemLooksChanged(this);
}

TMenuItem* TMenuItem::Items(int index) const {
    // Out-of-range indexes throw EListError instead of reading past the vector.
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

int TMenuItem::MenuIndex() const {
    return parent_ != nullptr ? parent_->IndexOf(this) : -1;
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

// A null item is ignored. An item that already has a parent throws, and so does inserting this
// item or any of its ancestors, found by walking up from this. The index is clamped, so -5 becomes
// 0 and 99 becomes Count(). A checked item turns its new siblings off.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item == nullptr)
        return;
    if (item->parent_ != nullptr)
        throw EInvalidOperation("Menu inserted twice");
    for (TMenuItem* p = this; p != nullptr; p = p->parent_)
        if (p == item)
            throw EInvalidOperation("A menu item cannot contain itself");
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (item->checked_)
        item->TurnSiblingsOff();
    Changed();
}

// Detaches the item without freeing it, so the caller then owns it. An item that is not a child
// throws.
void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        throw EInvalidOperation("Sub-menu is not in menu");
    items_.erase(it);
    item->parent_ = nullptr;
    Changed();
}

void TMenuItem::Delete(int index) {
    Remove(Items(index));
}

// Each Free runs the child's destructor, which erases the child from items_, so the loop shrinks
// to empty.
void TMenuItem::Clear() {
    while (!items_.empty())
        items_.back()->Free();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Comparison ignores '&' markers and letter case, so "&File" finds "file".
TMenuItem* TMenuItem::Find(const std::string& caption) const {
    std::string want = StripHotkey(caption);
    for (TMenuItem* i : items_)
        if (AnsiSameText(StripHotkey(i->caption_), want))
            return i;
    return nullptr;
}

// Walks up to the root and returns its menu_. Only a root that TMenu created has menu_ set here.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    while (i->parent_ != nullptr)
        i = i->parent_;
    return i->menu_;
}

void TMenuItem::Click() {
    // Disabled items do nothing, whether reached from an entry or from IsShortCut.
    if (!enabled_)
        return;
    // The action checks itself (and so the item) when it is AutoCheck.
    if (actionLink_ != nullptr && actionLink_->IsOnExecuteLinked()) {
        actionLink_->Execute(this);
        return;
    }
    // An unchecked item becomes checked, and a checked plain item becomes unchecked. A checked
    // radio item stays checked, because the expression is then true.
    if (autoCheck_)
        SetChecked(!checked_ || (radioItem_ && checked_));
    if (OnClick)
        OnClick(this);
}

// Top-level items report the menu, since their parent is its root; deeper items report their
// parent item.
TComponent* TMenuItem::GetParentComponent() const {
    if (parent_ != nullptr && parent_->menu_ != nullptr)
        return parent_->menu_;
    return parent_;
}

// Streaming attaches the item under an item, or under a menu's root. A parent of any other type is
// ignored.
void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
    else if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent*) {
    for (TMenuItem* i : items_)
        proc(i);
}

// Structural changes (insert, remove, destruction) reach MenuChanged here; property changes go
// through ItemLooksChanged instead.
void TMenuItem::Changed() {
    if (ComponentState().Contains(csDestroying))
        return;
    if (TMenu* m = GetParentMenu(); m != nullptr && !m->ComponentState().Contains(csDestroying))
        m->MenuChanged();
}

// Entries are parented to parentWidget, and an item with children gets a sub-menu built
// recursively. Only leaves connect triggered, and each checks LiveItems so that a freed item is
// never clicked.
QAction* TMenuItem::BuildAction(QWidget* parentWidget) {
    auto* action = new QAction(parentWidget);
    TagMenuEntry(action, this);
    if (!items_.empty()) {
        auto* sub = new QMenu(parentWidget);
        FollowEntryHints(sub);
        for (TMenuItem* i : items_)
            sub->addAction(i->BuildAction(sub));
        action->setMenu(sub);
    }
    ShowItemOnEntry(*this, action);
    if (items_.empty()) {
        QObject::connect(action, &QAction::triggered, action, [this] {
            if (LiveItems().count(this) != 0)
                SafeCall(this, [this] { Click(); });
        });
    }
    return action;
}

void TagMenuEntry(QAction* entry, const TMenuItem* item) {
    // Stored as an integer; MenuItemOfEntry checks LiveItems before returning it as an item.
    entry->setProperty(kItemProperty, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
}

TMenuItem* MenuItemOfEntry(const QAction* entry) {
    const QVariant tag = entry->property(kItemProperty);
    if (!tag.isValid())
        return nullptr;
    auto* item = reinterpret_cast<TMenuItem*>(tag.value<quintptr>());
    return LiveItems().count(item) != 0 ? item : nullptr;
}

// ---- TMenu --------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {
    // Setting menu_ on the root lets GetParentMenu find this menu from any descendant.
    items_->menu_ = this;
}

TMenu::~TMenu() {
    Destroying();
    items_.reset();
}

TMenuItem* TMenu::FindItemByShortCut(TShortCut sc) const {
    // Depth-first, in child order. A hidden or disabled item is skipped together with its whole
    // sub-tree, and the first match wins.
    std::function<TMenuItem*(TMenuItem*)> walk = [&](TMenuItem* item) -> TMenuItem* {
        for (TMenuItem* i : item->items_) {
            if (!i->Visible() || !i->Enabled())
                continue;
            if (i->ShortCut() == sc)
                return i;
            if (TMenuItem* found = walk(i))
                return found;
        }
        return nullptr;
    };
    // scNone finds nothing, so items without a shortcut never match.
    return sc == scNone ? nullptr : walk(items_.get());
}

bool TMenu::IsShortCut(TKeyCode key, TShiftState shift) {
    // Mouse button and double-click states are removed, so a key pressed with a mouse button held
    // still matches.
    TMenuItem* item = FindItemByShortCut(
        ::ShortCut(key, shift - TShiftState{ssLeft, ssRight, ssMiddle, ssDouble}));
    if (item == nullptr)
        return false;
    item->Click();
    return true;
}

void TMenu::GetChildren(const TGetChildProc& proc, TComponent*) {
    for (TMenuItem* i : items_->items_)
        proc(i);
}

void TMenu::MenuChanged() {
    if (OnChange)
        OnChange(this);
}

void TMainMenu::PopulateBar(QMenuBar* bar) {
    // The property marks the bar, so hint connections are made only once however often the bar is
    // repopulated.
    if (!bar->property("q4FollowsHints").toBool()) {
        bar->setProperty("q4FollowsHints", true);
        FollowEntryHints(bar);
    }
    // What the bar showed goes, sub-menus with their entries; each once the event in progress
    // is over, as a handler of one of its entries may be what changed the menu.
    for (QAction* old : bar->actions()) {
        bar->removeAction(old);
        // Only sub-menus and entries owned by the bar are deleted. A sub-menu is hidden first, so
        // an open one closes.
        if (QMenu* sub = old->menu(); sub != nullptr && sub->parent() == bar) {
            sub->hide();
            sub->deleteLater();
        }
        if (old->parent() == bar)
            old->deleteLater();
    }
    for (TMenuItem* i : Items()->items_)
        bar->addAction(i->BuildAction(bar));
}

// Besides OnChange, each form showing this menu is told that its items changed.
void TMainMenu::MenuChanged() {
    TMenu::MenuChanged();
    for (int i = 0; Screen != nullptr && i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f->Menu() == this)
            f->MenuItemsChanged();
    }
}

// ---- TPopupMenu ---------------------------------------------------------------------------------

void TPopupMenu::DeclareProperties(TPropertyList& p) {
    p.Add("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
    p.Add("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    p.Add("OnPopup", &TPopupMenu::OnPopup);
}

TPopupMenuHook SetPopupMenuHook(TPopupMenuHook hook) {
    // Returns the previous hook so that the caller can restore it.
    TPopupMenuHook old = std::move(PopupHook());
    PopupHook() = std::move(hook);
    return old;
}

void TPopupMenu::Popup(int x, int y) {
    // OnPopup runs first, even with a hook. The hook returns the chosen item, or null for none,
    // and that item is clicked here.
    if (OnPopup)
        OnPopup(this);
    if (PopupHook()) {
        if (TMenuItem* chosen = PopupHook()(this, x, y))
            chosen->Click();
        return;
    }
    // Lives on the stack, and its entries are parented to it. exec blocks until it closes, and a
    // triggered entry clicks its item through the connection made in BuildAction.
    QMenu menu;
    FollowEntryHints(&menu);
    for (TMenuItem* i : Items()->items_)
        menu.addAction(i->BuildAction(&menu));
    menu.exec(QPoint(x, y));
}
