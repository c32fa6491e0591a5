// Context menus and tips of the framed list view: the item's menu from a right click on it, the
// focused item's from a right click on blank space, the context-menu key or Shift+F10, the
// list's own menu when no item has the focus, and the tip beside the item under the pointer.

#include "controls/listview/FrListView.h"

#include "platform/forms/Forms.h"
#include "platform/forms/HintWindow.h"

void TFrCustomListView::ItemContextMenu(TPoint at) {
    TPopupMenu* menu = PopupMenu();
    if (OnItemContextMenu)
        OnItemContextMenu(this, ItemFocused(), at, menu);
    if (menu != nullptr) {
        const TPoint screen = ClientToScreen(at);
        menu->SetPopupComponent(this);
        menu->Popup(screen.X, screen.Y);
    }
}

void TFrCustomListView::PopupDefaultMenu(TPoint at) {
    if (PopupMenu() != nullptr && PopupMenu()->AutoPopup()) {
        const TPoint screen = ClientToScreen(at);
        PopupMenu()->SetPopupComponent(this);
        PopupMenu()->Popup(screen.X, screen.Y);
    }
}

void TFrCustomListView::ContextMenuAt(TPoint at) {
    TListItem* focused = ItemFocused();
    if (focused == nullptr || rightClicked_) {
        if (rightClicked_)
            ItemContextMenu(at);
        else
            PopupDefaultMenu(at);
        return;
    }
    // From the keyboard: at the middle of the focused item's icon.
    const TRect icon = ItemDisplayRect(focused, drIcon);
    ItemContextMenu({(icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2});
}

// A right click on an item gives that item's menu (the view has made it the focused one); on
// blank space, the focused item's at the middle of its icon (the view may have cleared the
// selection, the focus stays), or the list's own menu when no item has the focus. From the
// keyboard the focused item's; without a selection or a focused item nothing (the context-menu
// key and Shift+F10 reach KeyDown first, which gives the list's own menu then). A right click is
// answered on this one request alone, so no flag keeps a second menu away.
void TFrCustomListView::ContextMenuRequest(TMessage& message) {
    const bool keyboard = LParamX(message.LParam) == -1 && LParamY(message.LParam) == -1;
    if (keyboard && ComponentState().Contains(csDesigning)) {
        message.Result = 1; // no menu from the keyboard while the list is being designed
        return;
    }
    const TPoint at = keyboard ? TPoint{0, 0}
                               : ScreenToClient({LParamX(message.LParam), LParamY(message.LParam)});
    const bool onItem = !keyboard && HandleAllocated() && GetItemAt(at.X, at.Y) != nullptr;
    if (onItem || (!keyboard && ItemFocused() != nullptr)) {
        rightClicked_ = onItem;
        try {
            ContextMenuAt(at);
        } catch (...) {
            rightClicked_ = false;
            throw;
        }
        rightClicked_ = false;
        message.Result = 1;
        return;
    }
    if (Selected() == nullptr || ItemFocused() == nullptr) {
        if (keyboard)
            message.Result = 1;
        else
            TCustomListView::WndProc(message);
        return;
    }
    if (keyboard)
        ContextMenuAt(at);
    else
        ItemContextMenu(at);
    message.Result = 1;
}

void TFrCustomListView::KeyDown(TKeyCode& key, TShiftState shift) {
    if (IsContextMenuKey(key, shift)) {
        key = 0;
        ContextMenuAt({0, 0});
    }
    TCustomListView::KeyDown(key, shift);
}

// ---- tips ---------------------------------------------------------------------------------------

// The caption of the item under the pointer (as OnInfoTip makes it), in the list's font as it is
// now, 5 pixels right of the item's left edge and 3 above its bottom. Asked on every move of the
// pointer and when it enters the list; shown again when it was hidden or moved, and also when its
// text changed: kept where it stood, a tip went on showing the text of the item it was first
// shown for while another item came under the pointer at the same place (the list scrolled by a
// whole row) or OnInfoTip gave the item another text.
void TFrCustomListView::ShowInfoTip(int x, int y) {
    TListItem* item = HandleAllocated() ? GetItemAt(x, y) : nullptr;
    if (item == nullptr) {
        HideInfoTip();
        return;
    }
    std::string text = item->Caption();
    OnInfoTip(this, item, text);
    // No tips while the list is being designed or while the program is not in front.
    if (ComponentState().Contains(csDesigning) || Application == nullptr ||
        !Application->Active()) {
        HideInfoTip();
        return;
    }
    if (!infoTip_)
        infoTip_ = std::make_unique<THintWindow>(nullptr);
    infoTip_->Font()->Assign(Font());
    const TRect bounds = ItemDisplayRect(item, drBounds);
    const TPoint at = ClientToScreen({bounds.Left + 5, bounds.Bottom - 3});
    TRect r = infoTip_->CalcHintRect(Screen->Width(), text);
    OffsetRect(r, at.X, at.Y);
    if (!infoTip_->IsShowing() || infoTip_->Left() != r.Left || infoTip_->Top() != r.Top ||
        infoTip_->GetText() != text)
        infoTip_->ActivateHint(r, text);
}

void TFrCustomListView::HideInfoTip() {
    if (infoTip_)
        infoTip_->ReleaseHandle();
}
