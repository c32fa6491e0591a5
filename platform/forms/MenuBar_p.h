#pragma once
// The Qt side of menus, inside the platform: the entries (QActions) built for menu items and
// brought up to date in place, the application's hint following the entry in use while a menu is
// open, and the keys that open a form's menu bar (F10, Alt pressed and released alone, Alt with a
// caption's accelerator).

#include "platform/forms/Controls.h"

class QAction;
class QMenuBar;
class QWidget;
class TCustomForm;
class TMenuItem;

// Marks an entry as built for the item.
void TagMenuEntry(QAction* entry, const TMenuItem* item);
// The item an entry was built for; null when none, or when the item has been freed since.
TMenuItem* MenuItemOfEntry(const QAction* entry);
// Shows the item's caption, states, shortcut and hint on an entry built for it (and the caption
// as the title of the entry's sub-menu).
void ShowItemOnEntry(const TMenuItem& item, QAction* entry);
// While menus are open the application's hint is the hint of the entry in use (under the mouse
// or the keyboard's selection) of this menu or bar; it is emptied when the last menu closes. A
// disabled entry can be the one in use, so that its hint says why it cannot be chosen.
void FollowEntryHints(QWidget* menuOrBar);

// The form's menu bar, or null when it has none (yet).
QMenuBar* FormMenuBar(TCustomForm& form);
// Brings every entry of the bar and of its sub-menus up to date with its item.
void RefreshMenuBar(QMenuBar* bar);

// Opens the form's menu bar as from the keyboard: the first menu that can open for hotkey 0, else
// the menu whose caption has that accelerator (any letter case). The menu drops down with its
// first entry selected. False when there is no bar or no menu to open.
bool OpenMenuBar(TCustomForm& form, char32_t hotkey);
// A key on its way to a control of the form that belongs to the menu bar: F10 without Shift,
// Ctrl or Alt opens it, and so does Alt released with no other key pressed since it went down.
// True when the key was taken.
bool MenuBarKeyDown(TCustomForm& form, TKeyCode key, TShiftState shift);
bool MenuBarKeyUp(TCustomForm& form, TKeyCode key);
// The keyboard went elsewhere (the window lost the activation): an Alt held down opens nothing.
void ForgetMenuBarKeys();
