#pragma once
// Check list boxes: a list box whose items carry a check box each.
//
// The user ticks or clears an item's box by clicking the box or by pressing Space on the current
// item; each such change fires OnClickCheck after the state changed (a click on the box of an
// item that is not the current one makes it current first, with its OnClick). Setting Checked
// from code fires nothing. An item's state moves with the item when items are inserted, deleted,
// exchanged, moved or sorted; a new item starts unticked. The boxes are the platform's own: an
// owner-drawn check list draws its boxes in OnDrawItem.

#include "platform/stdctrls/ListBox.h"

#include <string>
#include <vector>

class TCheckListBox : public TCustomListBox {
    Q4_CLASS(TCheckListBox, TCustomListBox)
public:
    explicit TCheckListBox(TComponent* owner);
    ~TCheckListBox() override;
    static void DeclareProperties(TPropertyList& p);

    // False outside the items.
    bool Checked(int index) const;
    void SetChecked(int index, bool on);

    TNotifyEvent OnClickCheck;

protected:
    // The user changed an item's box.
    virtual void ClickCheck();
    QWidget* CreateWidget() override;
    void FillWidget() override;

private:
    struct TEntry {
        std::string text;
        TObject* object;
        bool checked;
    };
    std::vector<TEntry> Entries() const;
    // After the items changed: each item takes the state of the same item before.
    void FollowItems();
    void ShowChecks();
    void UserToggled(int row, bool on);

    std::vector<char> checked_;
    std::vector<TEntry> before_;
    bool showing_ = false;
};
