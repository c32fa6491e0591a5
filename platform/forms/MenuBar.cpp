// The Qt side of menus: entries kept up to date in place, hints of the entry in use, and the keys
// that open a form's menu bar.

#include "platform/forms/MenuBar_p.h"

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>

#include <functional>

namespace {

constexpr TKeyCode kF10 = VK_F1 + 9;

void ShowEntryHint(QAction* entry) {
    if (Application == nullptr)
        return;
    const TMenuItem* item = entry != nullptr ? MenuItemOfEntry(entry) : nullptr;
    const std::string hint = item != nullptr ? GetLongHint(item->Hint()) : std::string();
    SafeCall(Application, [&hint] { Application->SetHint(hint); });
}

QKeySequence KeysOf(TShortCut shortCut) {
    if (shortCut == scNone)
        return {};
    TKeyCode key;
    TShiftState shift;
    ShortCutToKey(shortCut, key, shift);
    return QKeySequence(QtKeyFromVirtualKey(key) |
                        static_cast<int>(QtModifiersFromShiftState(shift)));
}

// The visible, enabled item of the bar whose caption has the accelerator, in any letter case.
const TMenuItem* HotkeyItem(const TMainMenu& menu, char32_t hotkey) {
    for (int i = 0; i < menu.Items()->Count(); ++i) {
        const TMenuItem* item = menu.Items()->Items(i);
        if (item->Visible() && item->Enabled() && IsAccelerator(hotkey, item->Caption()))
            return item;
    }
    return nullptr;
}

// The first entry of a menu the keyboard would stop at: enabled if any is, else the first shown
// (so that its hint still says why it cannot be used).
QAction* FirstEntry(const QMenu& menu) {
    QAction* first = nullptr;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (a->isEnabled())
            return a;
        if (first == nullptr)
            first = a;
    }
    return first;
}

// The application's style, except that a disabled entry can be the one in use (under the mouse
// or stopped at by the arrows), as on the desktop the program was designed for: its hint is what
// says why it cannot be chosen. Choosing it still does nothing.
class TMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QStyle* MenuStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new TMenuStyle;
        style->setParent(qApp); // goes with the application
    }
    return style.data();
}

bool& AltAlone() {
    static bool alone = false;
    return alone;
}

} // namespace

void ShowItemOnEntry(const TMenuItem& item, QAction* entry) {
    entry->setText(QString::fromStdString(item.Caption()));
    entry->setSeparator(item.IsLine());
    if (QMenu* sub = entry->menu())
        sub->setTitle(entry->text());
    entry->setEnabled(item.Enabled());
    entry->setVisible(item.Visible());
    entry->setCheckable(item.Checked() || item.RadioItem() || item.AutoCheck());
    entry->setChecked(item.Checked());
    // Shown beside the caption; the form's key handling runs it.
    entry->setShortcut(KeysOf(item.ShortCut()));
    entry->setShortcutContext(Qt::WidgetShortcut);
    entry->setStatusTip(QString::fromStdString(GetLongHint(item.Hint())));
}

void FollowEntryHints(QWidget* menuOrBar) {
    if (auto* bar = qobject_cast<QMenuBar*>(menuOrBar)) {
        QObject::connect(bar, &QMenuBar::hovered, bar, &ShowEntryHint);
        return;
    }
    auto* menu = qobject_cast<QMenu*>(menuOrBar);
    if (menu == nullptr)
        return;
    menu->setStyle(MenuStyle());
    QObject::connect(menu, &QMenu::hovered, menu, &ShowEntryHint);
    QObject::connect(menu, &QMenu::aboutToHide, menu, [] {
        // Another menu of the bar may be dropping down in its place.
        QTimer::singleShot(0, qApp, [] {
            if (QApplication::activePopupWidget() == nullptr && Application != nullptr)
                SafeCall(Application, [] { Application->SetHint(""); });
        });
    });
}

QMenuBar* FormMenuBar(TCustomForm& form) {
    if (!form.HandleAllocated())
        return nullptr;
    // A bar let go of with its menu may still wait to be deleted beside the form's new one.
    for (QMenuBar* bar : form.Handle()->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
        if (!bar->isHidden())
            return bar;
    return nullptr;
}

void RefreshMenuBar(QMenuBar* bar) {
    const std::function<void(const QList<QAction*>&)> refresh = [&](const QList<QAction*>& list) {
        for (QAction* entry : list) {
            if (const TMenuItem* item = MenuItemOfEntry(entry))
                ShowItemOnEntry(*item, entry);
            if (QMenu* sub = entry->menu())
                refresh(sub->actions());
        }
    };
    refresh(bar->actions());
}

bool OpenMenuBar(TCustomForm& form, char32_t hotkey) {
    QMenuBar* bar = FormMenuBar(form);
    if (bar == nullptr || form.Menu() == nullptr || !bar->isVisible())
        return false;
    const TMenuItem* wanted = hotkey != 0 ? HotkeyItem(*form.Menu(), hotkey) : nullptr;
    if (hotkey != 0 && wanted == nullptr)
        return false;
    for (QAction* entry : bar->actions()) {
        if (entry->isSeparator() || !entry->isVisible() || !entry->isEnabled())
            continue;
        if (wanted != nullptr && MenuItemOfEntry(entry) != wanted)
            continue;
        // Dropped down with its first entry selected, the arrows, Enter and Esc work on it at
        // once; Left and Right go on to the neighbouring menus of the bar.
        bar->setActiveAction(entry);
        if (QMenu* sub = entry->menu(); sub != nullptr && sub->activeAction() == nullptr)
            if (QAction* first = FirstEntry(*sub))
                sub->setActiveAction(first);
        return true;
    }
    return false;
}

bool MenuBarKeyDown(TCustomForm& form, TKeyCode key, TShiftState shift) {
    const TShiftState mods = shift * TShiftState{ssShift, ssCtrl, ssAlt};
    if (key == VK_MENU) {
        AltAlone() = !mods.Contains(ssShift) && !mods.Contains(ssCtrl);
        return false;
    }
    AltAlone() = false;
    return key == kF10 && mods.Empty() && OpenMenuBar(form, 0);
}

bool MenuBarKeyUp(TCustomForm& form, TKeyCode key) {
    if (key != VK_MENU || !AltAlone())
        return false;
    AltAlone() = false;
    return OpenMenuBar(form, 0);
}

void ForgetMenuBarKeys() {
    AltAlone() = false;
}
